#pragma once

#include <QApplication>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QTimer>
#include <algorithm>

// The real print dialog, accepted as a user accepts it (its own accept, which sets the
// printer up from the dialog), as soon as it is up.
inline void acceptPrintDialogWhenShown(QObject *context, bool *accepted)
{
    *accepted = false;
    auto *poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, accepted] {
        if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            *accepted = true;
            dialog->accept();
        }
    });
    poll->start(50);
}

// The first page's size in points as pdfinfo reads it, the shorter side first; empty when
// pdfinfo cannot read the file.
inline QSizeF pdfPageSizePoints(const QString &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(20000) || info.exitCode() != 0)
        return {};
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"))
                                          .match(QString::fromLocal8Bit(info.readAllStandardOutput()));
    if (!m.hasMatch())
        return {};
    const double a = m.captured(1).toDouble();
    const double b = m.captured(2).toDouble();
    return QSizeF(std::min(a, b), std::max(a, b));
}

// A paper's size in points, the shorter side first.
inline QSizeF paperPoints(double widthMm, double heightMm)
{
    const double a = widthMm * 72 / 25.4;
    const double b = heightMm * 72 / 25.4;
    return QSizeF(std::min(a, b), std::max(a, b));
}
