// 名簿から印刷 in the window: a list of givers printed one noshi each, or several to a
// sheet, into the built-in PDF printer's file; what the PDF gets is checked, not the dialog.
#include "ScriptedDialogs.h"
#include "PrintDialogPath.h"
#include "TestFiles.h"
#include "WindowControls.h"
#include "WindowFixture.h"
#include "WidgetTestMain.h"

#include "core/docs/History.h"
#include "ui/print/NameListDialog.h"
#include "ui/print/CurrentPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace {

int pdfPages(const QString &pdf)
{
    QProcess info;
    info.start(u"pdfinfo"_s, {pdf});
    if (!info.waitForFinished(30000))
        return -1;
    const QRegularExpressionMatch m =
        QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A control of the dialog by its name.
template<typename T> T *in(const QDialog &dialog, const QString &name)
{
    T *found = dialog.findChild<T *>(name);
    if (!found)
        qFatal("The dialog has no control named %s of that kind", qPrintable(name));
    return found;
}

// The text of one page, without blanks.
QString pdfText(const QString &pdf, int page)
{
    QProcess text;
    text.start(u"pdftotext"_s, {u"-raw"_s, u"-f"_s, QString::number(page), u"-l"_s, QString::number(page), pdf, u"-"_s});
    if (!text.waitForFinished(30000))
        return {};
    return QString::fromUtf8(text.readAllStandardOutput()).remove(QRegularExpression(u"\\s"_s));
}

} // namespace

class TstNameListPrint : public QObject
{
    Q_OBJECT

    WindowFixture m_window;
    QString m_list;
    QString m_pdf;

    // Works the dialog with `work` as a person would, from the print menu.
    void withDialog(const std::function<void(NameListDialog &)> &work)
    {
        bool shown = false;
        scriptedDialogs(*m_window.window).nameListDialog = [&](NameListDialog &dialog) {
            shown = true;
            dialog.OnChoosePdf = [this](QWidget *) { return m_pdf; };
            work(dialog);
        };
        WindowControls::control<QAction>(*m_window.window, u"actNameListPrint"_s)->trigger();
        QVERIFY(shown);
    }

private slots:
    void init()
    {
        m_window.start();
        m_window.answer = QMessageBox::Yes;
        m_list = m_window.env->root() + u"/名簿.csv"_s;
        writeBytes(m_list, QByteArray("\xEF\xBB\xBF")
                              + u"氏名,連名,表書き\r\n山田太郎,山田花子,内祝\r\n佐藤一郎,,\r\n鈴木次郎,,\r\n"
                                "高橋三郎,,\r\n田中四郎,,\r\n"_s.toUtf8());
        m_pdf = m_window.env->root() + u"/名簿.pdf"_s;
        QVERIFY(m_window.window->printer().isBuiltInPdfPrinter());
        // The design's own inscription, for the rows without one.
        WindowControls::control<QComboBox>(*m_window.window, u"cmbOmote"_s)->setEditText(u"御祝"_s);
    }
    void cleanup() { m_window.stop(); }

    // Every row a page of its own with its names and inscription (the design's where the
    // row has none), and every row in the history.
    void everyRowIsAPageAndAHistoryEntry()
    {
        const qsizetype before = History::list(m_window.window->historyFolder()).size();
        withDialog([this](NameListDialog &dialog) {
            QVERIFY(dialog.openList(m_list));
            QCOMPARE(in<QTableWidget>(dialog, u"tblRows"_s)->rowCount(), 5);
            in<QPushButton>(dialog, u"btnPrint"_s)->click();
            QCOMPARE(dialog.lastOutcome().pages, 5);
        });
        QCOMPARE(pdfPages(m_pdf), 5);
        QCOMPARE(pdfText(m_pdf, 1), u"山田太郎山田花子内祝"_s);
        QCOMPARE(pdfText(m_pdf, 2), u"佐藤一郎御祝"_s);
        QCOMPARE(pdfText(m_pdf, 5), u"田中四郎御祝"_s);
        QVERIFY2(m_window.asked.last().startsWith(u"5 枚印刷しました。"_s), qPrintable(m_window.asked.last()));
        QCOMPARE(m_window.window->history().size(), before + 5);
        QCOMPARE(m_window.window->design().names, QStringList());  // the window's design is untouched
    }

    // Stopped while the second sheet goes out: exactly two are printed, and the run can go
    // on from the third row.
    void stopAfterTheSecondPagePrintsExactlyTwo()
    {
        withDialog([this](NameListDialog &dialog) {
            QVERIFY(dialog.openList(m_list));
            const QMetaObject::Connection stop =
                connect(&dialog, &NameListDialog::sheetPrinted, &dialog, [&dialog](int pages) {
                    if (pages == 2)
                        dialog.stopRun();
                });
            in<QPushButton>(dialog, u"btnPrint"_s)->click();
            QCOMPARE(dialog.lastOutcome().pages, 2);
            QCOMPARE(in<QSpinBox>(dialog, u"spnFirstRow"_s)->value(), 3);
            QVERIFY2(m_window.asked.last().contains(u"3 行目から続けて"_s), qPrintable(m_window.asked.last()));
            QCOMPARE(pdfPages(m_pdf), 2);
            QCOMPARE(pdfText(m_pdf, 2), u"佐藤一郎御祝"_s);

            // On from there: the other three.
            disconnect(stop);
            in<QPushButton>(dialog, u"btnPrint"_s)->click();
            QCOMPARE(dialog.lastOutcome().pages, 3);
        });
        QCOMPARE(pdfPages(m_pdf), 3);
        QCOMPARE(pdfText(m_pdf, 1), u"鈴木次郎御祝"_s);
    }

    // A small noshi four to an A4 sheet: five rows make two sheets, the places filled row
    // after row; the choice goes with the printer settings.
    void severalToASheet()
    {
        CurrentPrinter &printer = m_window.window->printer();
        printer.setOrientation(QPageLayout::Portrait);
        QVERIFY(printer.SetUserPaper(u"小のし"_s, 1000, 1400));
        m_window.window->applyPaperChange();
        withDialog([this](NameListDialog &dialog) {
            QVERIFY(dialog.openList(m_list));
            in<QCheckBox>(dialog, u"chkSheet"_s)->setChecked(true);
            QCOMPARE(in<QComboBox>(dialog, u"cmbSheetPaper"_s)->currentText(), u"A4"_s);
            QCOMPARE(in<QLabel>(dialog, u"lblSheetFit"_s)->text(), u"横 2 × 縦 2 面"_s);
            in<QPushButton>(dialog, u"btnPrint"_s)->click();
            QCOMPARE(dialog.lastOutcome().pages, 2);
        });
        QCOMPARE(pdfPages(m_pdf), 2);
        const QSizeF sheet = pdfPageSizePoints(m_pdf);
        QVERIFY2(qAbs(sheet.width() - paperPoints(210, 297).width()) <= 1
                     && qAbs(sheet.height() - paperPoints(210, 297).height()) <= 1,
                 qPrintable(u"printed on %1 x %2 pt"_s.arg(sheet.width()).arg(sheet.height())));
        const QString first = pdfText(m_pdf, 1);
        for (const QString &name : {u"山田太郎"_s, u"佐藤一郎"_s, u"鈴木次郎"_s, u"高橋三郎"_s})
            QVERIFY2(first.contains(name), qPrintable(first));
        QVERIFY2(pdfText(m_pdf, 2).contains(u"田中四郎"_s), qPrintable(pdfText(m_pdf, 2)));
        QCOMPARE(printer.sheetChoice(), (SheetChoice{u"A4"_s, 210000, 297000, 50}));
        QCOMPARE(printer.settingsData()->sheet, printer.sheetChoice());
    }

    // Without a list: the design itself, as many as asked.
    void copiesOfTheDesignAlone()
    {
        withDialog([this](NameListDialog &dialog) {
            in<QSpinBox>(dialog, u"spnCopies"_s)->setValue(3);
            in<QPushButton>(dialog, u"btnPrint"_s)->click();
            QCOMPARE(dialog.lastOutcome().pages, 3);
        });
        QCOMPARE(pdfPages(m_pdf), 3);
        QCOMPARE(pdfText(m_pdf, 3), u"御祝"_s);
    }

    // A file that is not a list: the message names it, the list shown stays.
    void aBadListKeepsTheOneShown()
    {
        const QString notText = m_window.env->root() + u"/写真.csv"_s;
        writeBytes(notText, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        withDialog([&](NameListDialog &dialog) {
            QVERIFY(dialog.openList(m_list));
            QVERIFY(!dialog.openList(notText));
            QVERIFY2(m_window.asked.last().contains(u"写真.csv"_s), qPrintable(m_window.asked.last()));
            QCOMPARE(in<QTableWidget>(dialog, u"tblRows"_s)->rowCount(), 5);
        });
    }
};

KAZARU_WIDGET_TEST_MAIN(TstNameListPrint)
#include "tst_namelistprint.moc"
