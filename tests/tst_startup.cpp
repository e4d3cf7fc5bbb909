// A window start: the loads done on the second core before the application exists, and the
// windows' font named so that Qt finds it at once.
#include "app/StartupWarmUp.h"
#include "platform/FontAliases.h"
#include "platform/UiFont.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QTest>
#include <QThread>
#include <dlfcn.h>

using namespace Qt::StringLiterals;

namespace {

// What main() leaves behind when the test starts: warm-up done, then the application.
bool warmUpWasFirst = false;
QString messages;

void keepMessage(QtMsgType, const QMessageLogContext &, const QString &text) { messages += text + u'\n'; }

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // The warm-up thread used Qt (a file, its thread data) before the application was made;
    // the application must still belong to the main thread, or Qt refuses to run widgets.
    void applicationStaysOnTheMainThread()
    {
        QVERIFY(warmUpWasFirst);
        QCOMPARE(qApp->thread(), QThread::currentThread());
        QVERIFY2(!messages.contains(u"main() thread"_s), qPrintable(messages));
    }

    // The printers' plugin is in memory before the window asks for the first printer.
    void printSupportPluginIsLoaded()
    {
        const QString plugin = StartupWarmUp::printSupportPlugin();
        if (plugin.isEmpty())
            QSKIP("Qt's CUPS print support is not installed");
        // Loaded after the fonts, while the test goes on.
        QTRY_VERIFY(dlopen(QFile::encodeName(plugin).constData(), RTLD_LAZY | RTLD_NOLOAD) != nullptr);
    }

    // The family the windows ask for gives the face Qt would have found for the Windows name
    // by its slower search, in every style the windows use.
    void windowsFontIsTheSameFace_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("regular") << false << false;
        QTest::newRow("bold") << true << false;
        QTest::newRow("italic") << false << true;
    }
    void windowsFontIsTheSameFace()
    {
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFont byWindowsName(QString::fromUtf16(UiFont::WindowsName));
        byWindowsName.setPixelSize(12);
        QFont byFamily = UiFont::font(12);
        for (QFont *font : {&byWindowsName, &byFamily}) {
            font->setBold(bold);
            font->setItalic(italic);
        }
        const QFontInfo expected(byWindowsName), actual(byFamily);
        QCOMPARE(actual.family(), expected.family());
        QCOMPARE(actual.styleName(), expected.styleName());
        QCOMPARE(actual.bold(), expected.bold());
        QCOMPARE(actual.italic(), expected.italic());
        // The same glyphs in the same places: a label of the window measures the same.
        const QString label = u"表書き 用紙追加 プリンタ設定 2026/12/17 297×210 ㎜ Kazaru"_s;
        QCOMPARE(QFontMetrics(byFamily).horizontalAdvance(label), QFontMetrics(byWindowsName).horizontalAdvance(label));
        QCOMPARE(QFontMetrics(byFamily).height(), QFontMetrics(byWindowsName).height());
    }
};

int main(int argc, char *argv[])
{
    qInstallMessageHandler(keepMessage);
    // As main() starts a window: the warm-up first, and here it has surely used Qt before
    // the application exists.
    StartupWarmUp warmUp(StartupWarmUp::printSupportPlugin());
    warmUp.waitForFonts();
    warmUpWasFirst = true;
    QApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
