// A window start: the loads done on the second core before the application exists, and the
// windows' font named so that Qt finds it at once.
#include "core/platform/StartupWarmUp.h"
#include "core/platform/FontAliases.h"
#include "core/platform/UiFont.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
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

    // The family asked for gives the face Qt would have found for the name by its slower
    // search, in every style the windows use: through our alias, by a family's own name, by
    // its name in Japanese, and for a name no font has.
    void familyIsTheSameFace_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
        const QString windowsName = QString::fromUtf16(UiFont::WindowsName);
        for (auto [style, bold, italic] : {std::tuple{"regular", false, false}, std::tuple{"bold", true, false},
                                           std::tuple{"italic", false, true}})
            QTest::addRow("windows alias, %s", style) << windowsName << bold << italic;
        for (const QString &other : windowsFaceNames())
            if (other != windowsName)
                QTest::addRow("windows alias %s", qPrintable(other)) << other << false << false;
        if (!japanese.isEmpty())
            QTest::addRow("installed family") << japanese.first() << false << false;
        if (japanese.contains(u"IPAMincho"_s))
            QTest::addRow("installed family by its Japanese name") << u"IPA明朝"_s << false << false;
        QTest::addRow("no such font") << u"Kazaru No Such Font"_s << false << false;
    }
    void familyIsTheSameFace()
    {
        QFETCH(QString, name);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFont byName(name);
        QFont byFamily(name == QString::fromUtf16(UiFont::WindowsName) ? UiFont::family() : UiFont::familyFor(name));
        for (QFont *font : {&byName, &byFamily}) {
            font->setPixelSize(12);
            font->setBold(bold);
            font->setItalic(italic);
        }
        const QFontInfo expected(byName), actual(byFamily);
        QCOMPARE(actual.family(), expected.family());
        QCOMPARE(actual.styleName(), expected.styleName());
        QCOMPARE(actual.bold(), expected.bold());
        QCOMPARE(actual.italic(), expected.italic());
        // The same glyphs in the same places: a label of the window measures the same.
        const QString label = u"表書き 用紙追加 プリンタ設定 2026/12/17 297×210 ㎜ Kazaru"_s;
        QCOMPARE(QFontMetrics(byFamily).horizontalAdvance(label), QFontMetrics(byName).horizontalAdvance(label));
        QCOMPARE(QFontMetrics(byFamily).height(), QFontMetrics(byName).height());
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
