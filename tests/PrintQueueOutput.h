#pragma once

#include <algorithm>

#include "WindowControls.h"

#include "ui/mainwindow/MainWindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

// What the private CUPS server's PDF printer (cups-pdf) writes, in the folder beside its socket.
class PrintQueueOutput
{
public:
    explicit PrintQueueOutput(const QString &serverSocket)
        : m_log(QFileInfo(serverSocket).absolutePath() + u"/log/error_log"_s)
        , m_folder(QFileInfo(serverSocket).absolutePath() + u"/pdf"_s)
        , m_before(m_folder.entryList({u"*.pdf"_s}, QDir::Files))
    {
    }

    // The jobs written since this was made.
    int jobCount() const
    {
        const QStringList names = m_folder.entryList({u"*.pdf"_s}, QDir::Files);
        return int(std::count_if(names.begin(), names.end(), [this](const QString &name) { return !m_before.contains(name); }));
    }

    // The PDF of the next job, once the backend has written it; empty after a minute.
    QString waitForJob() const { return waitForJobs(1).value(0); }

    // The PDFs of the next `count` jobs, in the order the backend wrote them, once it has
    // written them all; fewer after a minute.
    QStringList waitForJobs(int count) const
    {
        QElapsedTimer waited;
        waited.start();
        QStringList done;
        while (done.size() < count && waited.elapsed() < 60000) {
            QTest::qWait(200);
            const QStringList names = m_folder.entryList({u"*.pdf"_s}, QDir::Files, QDir::Time | QDir::Reversed);
            for (const QString &name : names) {
                const QString path = m_folder.filePath(name);
                if (m_before.contains(name) || done.contains(path))
                    continue;
                // The backend is done when the file has something and stops growing
                // (it makes the file empty before its converter starts writing).
                qint64 size = -1;
                while ((size <= 0 || QFileInfo(path).size() != size) && waited.elapsed() < 60000) {
                    size = QFileInfo(path).size();
                    QTest::qWait(500);
                }
                done.append(path);
            }
        }
        return done;
    }

    // A job's page rendered a pixel a tenth of a millimetre (254 dpi) beside `pngBase`; a null
    // image when poppler cannot render it.
    static QImage pageInTenths(const QString &pdf, const QString &pngBase)
    {
        if (QProcess::execute(u"pdftoppm"_s, {u"-r"_s, u"254"_s, u"-png"_s, u"-singlefile"_s, pdf, pngBase}) != 0)
            return QImage();
        return QImage(pngBase + u".png"_s);
    }

    // The queue turns a landscape page upright on the sheet, as any printer does.
    static QImage turnedBackToLandscape(const QImage &page)
    {
        return page.height() > page.width() ? page.transformed(QTransform().rotate(90)) : page;
    }

    // The inscription's column printed where the card has it, moved by the offset (tenths of a
    // millimetre); `page` is rendered at 254 dpi, a pixel a tenth. The queue turns a landscape
    // page upright on the sheet, as any printer does: it is turned back first.
    static void verifyInscription(QImage page, const MainWindow &window, QPoint offset)
    {
        page = turnedBackToLandscape(page);
        QVERIFY(qAbs(page.width() - 2970) <= 2 && qAbs(page.height() - 2100) <= 2);
        QRect ink;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 100)
                    ink |= QRect(x, y, 1, 1);
        const QRect item = WindowControls::inscriptionItem(window)->geometry();
        const int left = window.pixelsToTenths(item.left()) + offset.x();
        const int top = window.pixelsToTenths(item.top()) + offset.y();
        QVERIFY2(ink.left() >= left && ink.right() <= window.pixelsToTenths(item.right()) + offset.x() + 2
                     && ink.top() >= top && ink.top() - top < 40,
                 qPrintable(u"ink at %1,%2 %3x%4, item from %5,%6"_s.arg(ink.x()).arg(ink.y()).arg(ink.width())
                                .arg(ink.height()).arg(left).arg(top)));
    }

    // The print server's own filters broke the job (its PDF is then empty): nothing of ours to
    // check on that machine.
    bool serverFiltersFailed() const
    {
        QFile log(m_log);
        return log.open(QIODevice::ReadOnly) && log.readAll().contains("Job stopped due to filter errors");
    }

private:
    QString m_log;
    QDir m_folder;
    QStringList m_before;
};
