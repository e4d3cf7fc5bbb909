// A design's pair of files and the history of printed designs, without a window.
#include "core/docs/DesignFile.h"
#include "core/model/DesignDocument.h"
#include "ui/docs/DesignFiles.h"
#include "ui/print/CurrentPrinter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TstDesignFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savesThePairOrSaysWhy()
    {
        QTemporaryDir folder;
        DesignDocument document;
        Design design = document.design();
        design.inscription = u"御祝"_s;
        document.reset(design);
        CurrentPrinter none;  // not yet set up: no printer
        QString error;
        QCOMPARE(DesignFiles(document, none).save(folder.filePath(u"a"_s), &error), DesignFiles::Saved::NoPrinter);
        QVERIFY(!QFile::exists(folder.filePath(u"a.kzrp"_s)));

        CurrentPrinter printer;
        printer.useSystemPrinter();  // no print server here: the built-in PDF printer
        const DesignFiles files(document, printer);
        QCOMPARE(files.save(folder.filePath(u"a"_s), &error), DesignFiles::Saved::Written);
        QVERIFY(QFile::exists(folder.filePath(u"a.kzrp"_s)));
        const std::optional<QStringList> lines = DesignFile::readLines(folder.filePath(u"a.kzru"_s), &error);
        QVERIFY(lines);
        QVERIFY(lines->contains(u"TXTOMT御祝"_s));

        // A folder that is not there: the reason and the file are named.
        const QString missing = folder.filePath(u"no/such/b"_s);
        QCOMPARE(files.save(missing, &error), DesignFiles::Saved::Failed);
        QVERIFY2(error.contains(u"b.kzrp"_s), qPrintable(error));
    }

    void keepsPrintedDesignsUpToTheSize()
    {
        QTemporaryDir folder;
        DesignDocument document;
        CurrentPrinter printer;
        printer.useSystemPrinter();
        DesignFiles files(document, printer);
        QVERIFY(QDir(folder.path()).mkpath(u"Rireki"_s));  // the data folder has it from the start
        files.setHistory(folder.filePath(u"Rireki"_s), 2);
        QString error;
        for (int i = 0; i < 3; ++i) {
            Design design = document.design();
            design.inscription = u"御礼%1"_s.arg(i);
            document.reset(design);
            QVERIFY2(files.keepPrinted(&error), qPrintable(error));
            if (i < 2)
                QTest::qWait(1100);  // entries are named by the second
        }
        QCOMPARE(files.history().size(), 2);
        QVERIFY(files.history().first() > files.history().last());  // newest first
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TstDesignFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_designfiles.moc"
