// A page printed on a real print queue (the private CUPS server's PDF printer) lands where
// the card shows it, moved by the print offset. The queue's PDF is rendered at 254 dots per
// inch, a pixel a tenth of a millimetre.
#include "ScriptedDialogs.h"
#include "CalibrationPageCheck.h"
#include "MarginsQueue.h"
#include "PrintDialogPath.h"
#include "PrintQueueOutput.h"
#include "StalledServer.h"
#include "WindowControls.h"
#include "WindowFixture.h"

#include "ui/mainwindow/MainWindow.h"
#include "ui/card/TextItemFrame.h"
#include "ui/card/CardFrame.h"
#include "core/platform/FontAliases.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/NumberEdit.h"
#include "ui/print/CalibrationDialog.h"
#include "ui/print/NameListDialog.h"
#include "ui/print/PrintPreview.h"
#include "core/print/PrinterPapers.h"
#include "ui/print/CurrentPrinter.h"
#include "core/print/PrintServerJob.h"
#include "core/print/PdfPageWriter.h"
#include "core/print/PageCanvas.h"
#include "core/settings/AppSettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QPrintDialog>
#include <QStandardPaths>
#include <QTest>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace WindowControls;

namespace {

QString server() { return qEnvironmentVariable("KAZARU_TEST_CUPS_SERVER"); }

} // namespace

class TstPrintQueue : public QObject
{
    Q_OBJECT
    WindowFixture F;

private Q_SLOTS:
    // Every test prints on the queue's PDF printer and looks at what it wrote.
    void init()
    {
        if (server().isEmpty())
            QSKIP("no private CUPS server: run scripts/test.sh");
        if (geteuid() != 0)
            QSKIP("the PDF printer (cups-pdf) writes its files only when the server runs as root");
        if (QStandardPaths::findExecutable(u"pdftoppm"_s).isEmpty() || QStandardPaths::findExecutable(u"pdfinfo"_s).isEmpty())
            QSKIP("pdftoppm and pdfinfo (poppler-utils) are needed to look at the printed page");
        F.start();
        F.answer = QMessageBox::Yes;
        QCOMPARE(F.window->printer().PrinterName(), u"KazaruPDF"_s);
        F.window->preparePrintEngine();
    }
    void cleanup() { F.stop(); }

    // The preview's print button through the real print dialog: the job goes out on the
    // paper chosen in the printer settings, and the settings still hold it afterwards.
    void printDialogKeepsThePaper_data()
    {
        // The queue prints its own papers as its driver defines them, in whole points: its
        // JIS B5 is 518 × 727 pt where Qt's is 515.9 × 728.5.
        QTest::addColumn<int>("pageSizeId");  // QPageSize::Custom: the user paper 100 × 200 mm
        QTest::newRow("A4") << int(QPageSize::A4);
        QTest::newRow("JIS B5") << int(QPageSize::JisB5);
        QTest::newRow("user paper 100 x 200") << int(QPageSize::Custom);
    }
    void printDialogKeepsThePaper()
    {
        QFETCH(int, pageSizeId);
        const PrintQueueOutput output(server());
        MainWindow &w = *F.window;
        CurrentPrinter &settings = w.printer();
        if (pageSizeId == QPageSize::Custom) {
            QVERIFY(settings.SetUserPaper(u"熨斗 100x200"_s, 1000, 2000));
        } else {
            QString name;
            const PrinterPapers catalogue = settings.catalogueOf(settings.PrinterName());
            for (const PrinterPapers::Paper &paper : catalogue.papers())
                if (!paper.user && paper.size.id() == QPageSize::PageSizeId(pageSizeId))
                    name = paper.name;
            QVERIFY2(!name.isEmpty(), "the queue does not list the paper");
            QVERIFY(settings.applyChoice({settings.PrinterName(), name, QPageLayout::Portrait, QPrinter::Auto}));
        }
        w.applyPaperChange();
        const QSizeF chosen = settings.printer()->pageLayout().fullRect(QPageLayout::Point).size();
        const QSizeF points(qMin(chosen.width(), chosen.height()), qMax(chosen.width(), chosen.height()));
        if (pageSizeId == QPageSize::Custom)
            QVERIFY(qAbs(points.width() - paperPoints(100, 200).width()) <= 1.5);
        const QString paperName = settings.PaperName();
        const QSize paperPixels(settings.PaperWidth(), settings.PaperHeight());
        control<QComboBox>(w, u"cmbOmote"_s)->setEditText(u"御祝"_s);

        bool accepted = false;
        acceptPrintDialogWhenShown(this, &accepted);
        QVERIFY(w.preview().printFromPreview(&w));
        QVERIFY(accepted);

        const QString printed = output.waitForJob();
        QVERIFY2(!printed.isEmpty(), "the queue wrote no PDF within a minute");
        if (output.serverFiltersFailed())
            QSKIP("the print server's filters failed on this machine (see its error_log)");
        const QSizeF page = pdfPageSizePoints(printed);
        QVERIFY2(qAbs(page.width() - points.width()) <= 2.5 && qAbs(page.height() - points.height()) <= 2.5,
                 qPrintable(u"printed on %1 x %2 pt"_s.arg(page.width()).arg(page.height())));
        QCOMPARE(settings.PaperName(), paperName);
        QCOMPARE(QSize(settings.PaperWidth(), settings.PaperHeight()), paperPixels);
    }

    // Another printer picked in the print dialog that has no such paper: said so, and
    // nothing printed on some other size.
    void otherPrinterWithoutThePaper()
    {
        addMarginsQueue(server(), u"KazaruMarginsDialog"_s);
        MainWindow &w = *F.window;
        F.answer = QMessageBox::Ok;
        CurrentPrinter &settings = w.printer();
        QVERIFY(settings.SetUserPaper(u"熨斗 100x200"_s, 1000, 2000));
        w.applyPaperChange();

        bool picked = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            for (int i = 0; !dialog && i < 100; ++i) {
                QTest::qWait(50);
                dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            }
            if (!dialog)
                return;
            auto *printers = dialog->findChild<QComboBox *>(u"printers"_s);
            const int other = printers ? printers->findText(u"KazaruMarginsDialog"_s) : -1;
            if (other >= 0) {
                printers->setCurrentIndex(other);
                picked = true;
            }
            dialog->accept();
        });
        QVERIFY(!w.preview().printFromPreview(&w));
        QVERIFY(picked);
        QCOMPARE(F.asked.size(), 1);
        QVERIFY2(F.asked.first().contains(u"熨斗 100x200"_s) && F.asked.first().contains(u"KazaruMarginsDialog"_s),
                 qPrintable(F.asked.first()));
        QCOMPARE(settings.PrinterName(), u"KazaruPDF"_s);
        QCOMPARE(settings.PaperName(), u"熨斗 100x200"_s);
    }

    void printedWhereTheCardShows()
    {
        const PrintQueueOutput output(server());
        MainWindow &w = *F.window;
        control<QComboBox>(w, u"cmbOmote"_s)->setEditText(u"御祝"_s);
        control<QComboBox>(w, u"cmbFontSize"_s)->setCurrentText(u"72"_s);
        control<NumberEdit>(w, u"nedtOfsetX"_s)->setValue(2.0);
        control<NumberEdit>(w, u"nedtOfsetY"_s)->setValue(1.0);

        QVERIFY(w.preview().printPage(*w.printer().printer()));

        const QString printed = output.waitForJob();
        QVERIFY2(!printed.isEmpty(), "the queue wrote no PDF within a minute");
        if (output.serverFiltersFailed())
            QSKIP("the print server's filters failed on this machine (see its error_log)");
        const QImage page = PrintQueueOutput::pageInTenths(printed, F.env->root() + u"/queue"_s);
        QVERIFY(!page.isNull());
        page.save(QDir::currentPath() + u"/printqueue-page.png"_s);
        PrintQueueOutput::verifyInscription(page, w, QPoint(20, 10));
    }

    // 位置調整用紙 on the queue: the page goes out on the printer's paper with the offsets in
    // force, its crosses where the arithmetic expects them moved by those offsets.
    void calibrationPage()
    {
        const PrintQueueOutput output(server());
        MainWindow &w = *F.window;
        control<NumberEdit>(w, u"nedtOfsetX"_s)->setValue(2.0);
        control<NumberEdit>(w, u"nedtOfsetY"_s)->setValue(1.0);
        scriptedDialogs(w).calibrationDialog = [](CalibrationDialog &dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton *>(u"btnPrintPage"_s), Qt::LeftButton);
            dialog.reject();
        };
        control<QAction>(w, u"actCalibration"_s)->trigger();
        QVERIFY(F.asked.isEmpty());  // printed without a complaint

        const QString printed = output.waitForJob();
        QVERIFY2(!printed.isEmpty(), "the queue wrote no PDF within a minute");
        if (output.serverFiltersFailed())
            QSKIP("the print server's filters failed on this machine (see its error_log)");
        const QImage page = PrintQueueOutput::turnedBackToLandscape(
            PrintQueueOutput::pageInTenths(printed, F.env->root() + u"/calibration"_s));
        const QSize a4(2970, 2100);
        QVERIFY(qAbs(page.width() - a4.width()) <= 2 && qAbs(page.height() - a4.height()) <= 2);
        const QImage unmoved = page.copy(QRect(QPoint(20, 10), a4));
        // The PDF printer makes A4 whole points (297.04 mm) and renders it again: 0.2 mm.
        const QStringList faults = crossFaults(unmoved, a4, 2.0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
    }

    // 名簿から印刷 on the queue: a job for each sheet on the noshi's paper; stopped while the
    // second goes out, exactly two jobs; then several noshi to an A4 sheet go out on A4.
    void nameListJobs()
    {
        const PrintQueueOutput output(server());
        MainWindow &w = *F.window;
        CurrentPrinter &settings = w.printer();
        settings.setOrientation(QPageLayout::Portrait);
        QVERIFY(settings.SetUserPaper(u"小のし"_s, 1000, 1400));
        w.applyPaperChange();
        const QString list = F.env->root() + u"/名簿.csv"_s;
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(u"氏名\n山田太郎\n佐藤一郎\n鈴木次郎\n高橋三郎\n"_s.toUtf8());
        file.close();
        scriptedDialogs(w).nameListDialog = [&](NameListDialog &dialog) {
            QVERIFY(dialog.openList(list));
            const QMetaObject::Connection stop = connect(&dialog, &NameListDialog::sheetPrinted, &dialog,
                                                         [&dialog](int pages) {
                                                             if (pages == 2)
                                                                 dialog.stopRun();
                                                         });
            dialog.findChild<QPushButton *>(u"btnPrint"_s)->click();
            QCOMPARE(dialog.lastOutcome().pages, 2);
            disconnect(stop);
            dialog.findChild<QCheckBox *>(u"chkSheet"_s)->setChecked(true);
            dialog.findChild<QSpinBox *>(u"spnFirstRow"_s)->setValue(1);
            dialog.findChild<QPushButton *>(u"btnPrint"_s)->click();
            QCOMPARE(dialog.lastOutcome().pages, 1);
        };
        control<QAction>(w, u"actNameListPrint"_s)->trigger();

        const QStringList printed = output.waitForJobs(3);
        QCOMPARE(printed.size(), 3);
        if (output.serverFiltersFailed())
            QSKIP("the print server's filters failed on this machine (see its error_log)");
        // A third row's job would stand where the sheet's is, on the small paper.
        const QList<QSizeF> expected{paperPoints(100, 140), paperPoints(100, 140), paperPoints(210, 297)};
        for (int job = 0; job < 3; ++job) {
            const QSizeF page = pdfPageSizePoints(printed.at(job));
            QVERIFY2(qAbs(page.width() - expected.at(job).width()) <= 2.5
                         && qAbs(page.height() - expected.at(job).height()) <= 2.5,
                     qPrintable(u"job %1 printed on %2 x %3 pt"_s.arg(job + 1).arg(page.width()).arg(page.height())));
        }
    }
    // A server that stops answering: the job gives up after the answer timeout instead of
    // waiting for good, and a job the server took is known by its number afterwards.
    void jobsToAStalledServerGiveUp()
    {
        const PrintQueueOutput output(server());
        const QString pdf = F.env->root() + u"/page.pdf"_s;
        QString error;
        QVERIFY2(PdfPageWriter::writePage(pdf, QSizeF(1000, 1400), QRectF(0, 0, 1000, 1400), QPoint(),
                                          [](PageCanvas &) {}, &error),
                 qPrintable(error));
        PrintServerJob::Request request{"KazaruPDF", pdf, u"Kazaru"_s, {{"media", "A4"}}};
        const PrintServerJob::Result sent = PrintServerJob::send(request, 5000);
        QCOMPARE(sent.outcome, PrintServerJob::Outcome::Sent);
        QVERIFY(sent.jobId > 0);
        QCOMPARE(PrintServerJob::settle("KazaruPDF", sent.jobId, 5000), PrintServerJob::Fate::WentOut);
        QCOMPARE(PrintServerJob::settle("KazaruPDF", sent.jobId + 1000, 5000), PrintServerJob::Fate::Dropped);
        QCOMPARE(output.waitForJobs(1).size(), 1);
        {
            StalledServer stalled(server());
            QVERIFY(stalled.stalled());
            QElapsedTimer waited;
            waited.start();
            const PrintServerJob::Result unanswered = PrintServerJob::send(request, 800);
            QCOMPARE(unanswered.outcome, PrintServerJob::Outcome::Unanswered);
            QCOMPARE(unanswered.error, PrintServerJob::unansweredMessage());
            QVERIFY2(waited.elapsed() < 10000, qPrintable(QString::number(waited.elapsed())));
            QCOMPARE(PrintServerJob::settle("KazaruPDF", sent.jobId, 800), PrintServerJob::Fate::Unknown);
        }
    }

    // 名簿から印刷 while the server hangs after the first sheet: the window stays live (a
    // timer fires, 中止 is taken), the run ends with the message and the row to go on from,
    // and going on after the server is back prints every row exactly once.
    void nameListRunOutlivesAStalledServer()
    {
        MainWindow &w = *F.window;
        CurrentPrinter &settings = w.printer();
        settings.setOrientation(QPageLayout::Portrait);
        QVERIFY(settings.SetUserPaper(u"小のし"_s, 1000, 1400));
        w.applyPaperChange();
        settings.setJobAnswerTimeout(1500);
        const PrintQueueOutput output(server());
        const QString list = F.env->root() + u"/名簿.csv"_s;
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QStringList names{u"山田太郎"_s, u"佐藤一郎"_s, u"鈴木次郎"_s, u"高橋三郎"_s};
        file.write((u"氏名\n"_s + names.join(u'\n') + u'\n').toUtf8());
        file.close();
        std::unique_ptr<StalledServer> stalled;
        int ticksWhileStalled = 0;
        bool stopTaken = false;
        scriptedDialogs(w).nameListDialog = [&](NameListDialog &dialog) {
            QVERIFY(dialog.openList(list));
            const QMetaObject::Connection stall = connect(&dialog, &NameListDialog::sheetPrinted, &dialog, [&](int pages) {
                if (pages == 1)
                    stalled = std::make_unique<StalledServer>(server());
            });
            QTimer clock;
            connect(&clock, &QTimer::timeout, &dialog, [&] {
                if (!stalled)
                    return;
                ++ticksWhileStalled;
                if (auto *progress = dialog.findChild<QProgressDialog *>(u"dlgPrintProgress"_s);
                    progress && !stopTaken && ticksWhileStalled == 5) {
                    progress->cancel();
                    stopTaken = true;
                }
            });
            clock.start(50);
            dialog.findChild<QPushButton *>(u"btnPrint"_s)->click();
            disconnect(stall);
            clock.stop();
            const PrintRun::Outcome stopped = dialog.lastOutcome();
            QVERIFY(stopped.unanswered);
            QCOMPARE(stopped.pages, 1);
            QCOMPARE(stopped.resumeRow, 1);
            QCOMPARE(dialog.findChild<QSpinBox *>(u"spnFirstRow"_s)->value(), 2);
            QVERIFY(F.asked.last().contains(PrintServerJob::unansweredMessage()));
            QVERIFY(F.asked.last().contains(u"2 行目から続けて印刷できます"_s));
            // While the server still hangs, going on only says so.
            const qsizetype askedBefore = F.asked.size();
            dialog.findChild<QPushButton *>(u"btnPrint"_s)->click();
            QVERIFY(F.asked.size() > askedBefore);
            stalled.reset();
            dialog.findChild<QPushButton *>(u"btnPrint"_s)->click();
            QVERIFY(!dialog.lastOutcome().unanswered);
        };
        control<QAction>(w, u"actNameListPrint"_s)->trigger();
        QVERIFY(ticksWhileStalled > 10);
        QVERIFY(stopTaken);

        const QStringList printed = output.waitForJobs(4);
        QCOMPARE(printed.size(), 4);
        QTest::qWait(3000);  // a fifth job would be a row printed twice
        QCOMPARE(output.jobCount(), 4);
        if (output.serverFiltersFailed())
            QSKIP("the print server's filters failed on this machine (see its error_log)");
        // Each job is named by its list line ("Kazaru 名簿 3 行目"), which the PDF printer
        // writes into the file's name with the bytes of 行 as "_350_241_214".
        QStringList lines;
        for (const QString &pdf : printed) {
            const QRegularExpressionMatch line = QRegularExpression(u"_(\\d+)__350_241_214"_s).match(QFileInfo(pdf).fileName());
            QVERIFY2(line.hasMatch(), qPrintable(pdf));
            lines.append(line.captured(1));
        }
        lines.sort();
        QCOMPARE(lines, (QStringList{u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    }
};

int main(int argc, char *argv[])
{
    // libcups takes its server once, at the first request: the queue's server from the start.
    if (!server().isEmpty())
        qputenv("CUPS_SERVER", server().toLocal8Bit());
    installFontAliases();
    QApplication app(argc, argv);
    TstPrintQueue test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printqueue.moc"
