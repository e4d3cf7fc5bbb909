// Opening designs from the file manager: the check that hides 関連付け, the per-user
// registration, and the menu command. Every XDG folder points into a temporary directory.
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WidgetTestMain.h"
#include "WindowControls.h"

#include "ui/mainwindow/MainWindow.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/linux/FileAssociation.h"
#include "core/settings/AppSettings.h"
#include "core/settings/SettingsStore.h"

#include <QAction>
#include <QDirIterator>
#include <QStandardPaths>
#include <memory>

using namespace Qt::StringLiterals;
using namespace WindowControls;

namespace {

// Passed to withDefaultApplication() in mimeappsEdit(). The fixture texts further down spell the
// same type out literally, so a change here has to be repeated in them.
const QString Type = u"application/x-kazaru-design"_s;

// The rest of the XDG folders TestEnvironment leaves alone, so the machine's own
// associations never leak in.
class XdgFolders
{
public:
    // m_env is a member, so it is already built when this body runs and root() is usable. The
    // folders are only named here, not created: a test that needs a file in one writes it itself.
    XdgFolders()
    {
        set("XDG_CONFIG_HOME", u"config"_s);
        set("XDG_CONFIG_DIRS", u"etc-xdg"_s);
        set("XDG_DATA_DIRS", u"usr-share"_s);
        // The desktop's name decides which desktop-specific list is consulted, so the value of the
        // running session must not reach the tests. A row that needs one sets it itself.
        qunsetenv("XDG_CURRENT_DESKTOP");
    }
    QString path(const QString &relative) const { return m_env.root() + u'/' + relative; }
    // Everything below the root as relative paths, folders included, so that even an empty folder
    // made by a lookup shows up as a difference.
    QStringList allFiles() const
    {
        QStringList files;
        QDirIterator it(m_env.root(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        // The extra 1 drops the slash after the root: with root "/tmp/ab" (7 characters),
        // "/tmp/ab/config/mimeapps.list" is cut at 8 and becomes "config/mimeapps.list".
        while (it.hasNext())
            files.append(it.next().mid(m_env.root().size() + 1));
        return files;
    }

private:
    void set(const char *name, const QString &relative)
    {
        // qputenv() changes the whole process, so a value stays until the next call replaces or
        // unsets it.
        qputenv(name, path(relative).toLocal8Bit());
    }
    TestEnvironment m_env;
};

} // namespace

// Runs the association code against a fresh folder tree for each test, with message boxes answered
// by a responder instead of a person. The tests go from lookup, through the two text-building
// helpers, to real registration and its failures, and finally to the menu command in a real
// window, which has to agree with what the lookup reports.
class TstFileAssociation : public QObject
{
    Q_OBJECT
    std::unique_ptr<XdgFolders> m_xdg;
    // Requests in the order they were raised: the menu test expects the question at index 0 and
    // the failure message, if there is one, at index 1.
    QList<MessageRequest> m_asked;
    QMessageBox::StandardButton m_answer = QMessageBox::Yes;

private Q_SLOTS:
    // Qt Test calls this before each data row as well as each plain test, so files written for one
    // row are not seen by the next.
    void init()
    {
        m_xdg = std::make_unique<XdgFolders>();
        m_asked.clear();
        m_answer = QMessageBox::Yes;
        MessageBoxes::setResponder([this](const MessageRequest &request) {
            m_asked.append(request);
            // m_answer is given only where the box offers that button. With m_answer at Yes, the
            // Yes/No question gets Yes, while a message without a Yes button gets Ok.
            return request.buttons.testFlag(m_answer) ? m_answer : QMessageBox::Ok;
        });
    }
    // Also runs after a failed check has left a test early, which is why the desktop variable is
    // unset here and not at the end of the test. The responder captures this object and must not
    // outlive the test. Resetting m_xdg destroys the old environment before init() builds another;
    // assigning over a live one would build the new one first.
    void cleanup()
    {
        MessageBoxes::setResponder({});
        qunsetenv("XDG_CURRENT_DESKTOP");
        m_xdg.reset();
    }

    // Any non-empty default, wherever the freedesktop rules look for one, counts; and
    // looking never creates anything.
    void isAssociated_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("desktop");
        QTest::addColumn<bool>("associated");
        const QByteArray other = "[Default Applications]\nimage/png=viewer.desktop\n";
        const QByteArray ours = "[Default Applications]\napplication/x-kazaru-design=kazaru.desktop;\n";
        QTest::newRow("nothing anywhere") << QString() << QByteArray() << QByteArray() << false;
        // The lookup has to get past an earlier group and accept blanks around the equals sign.
        QTest::newRow("user, another application") << u"config/mimeapps.list"_s
            << QByteArray("[Added Associations]\nx=y;\n\n[Default Applications]\n"
                          "image/png=a.desktop\napplication/x-kazaru-design = editor.desktop;\n")
            << QByteArray() << true;
        // A lone ";" is a list with no entries, so the key is present but names no application.
        QTest::newRow("user, empty value") << u"config/mimeapps.list"_s
            << QByteArray("[Default Applications]\napplication/x-kazaru-design=;\n") << QByteArray() << false;
        QTest::newRow("user, other types only") << u"config/mimeapps.list"_s << other << QByteArray() << false;
        // An added association says that an application can open the type, not that it is the
        // default, so it does not count. The cache row below does count, although it has no
        // default group either.
        QTest::newRow("only an added association") << u"config/mimeapps.list"_s
            << QByteArray("[Added Associations]\napplication/x-kazaru-design=kazaru.desktop;\n") << QByteArray() << false;
        QTest::newRow("system config folder") << u"etc-xdg/mimeapps.list"_s << ours << QByteArray() << true;
        QTest::newRow("user data folder") << u"data/applications/mimeapps.list"_s << ours << QByteArray() << true;
        QTest::newRow("old defaults.list") << u"usr-share/applications/defaults.list"_s << ours << QByteArray() << true;
        QTest::newRow("desktop database cache") << u"usr-share/applications/mimeinfo.cache"_s
            << QByteArray("[MIME Cache]\napplication/x-kazaru-design=kazaru.desktop;\n") << QByteArray() << true;
        // The desktop's name is lower-cased to form the file name: "KDE" leads to
        // kde-mimeapps.list. The next row keeps the same file but runs as GNOME, and it is
        // ignored.
        QTest::newRow("desktop-specific list") << u"config/kde-mimeapps.list"_s << ours << QByteArray("KDE") << true;
        QTest::newRow("another desktop's list") << u"config/kde-mimeapps.list"_s << ours << QByteArray("GNOME") << false;
    }
    void isAssociated()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, desktop);
        QFETCH(bool, associated);
        if (!file.isEmpty())
            writeBytes(m_xdg->path(file), content);
        if (!desktop.isEmpty())
            qputenv("XDG_CURRENT_DESKTOP", desktop);
        // Listed after the fixture is written and before the lookup, so a difference can only come
        // from IsAssociated() itself.
        const QStringList before = m_xdg->allFiles();
        QCOMPARE(FileAssociation::IsAssociated(), associated);
        QCOMPARE(m_xdg->allFiles(), before);
    }

    // Our default replaces any other for the type; every other line of the user's file stays.
    void mimeappsEdit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Empty input gives both groups, the default one first, with a blank line between them.
        QTest::newRow("no file") << QString()
            << u"[Default Applications]\n" "application/x-kazaru-design=kazaru.desktop;\n\n"
               "[Added Associations]\n" "application/x-kazaru-design=kazaru.desktop;\n"_s;
        // The two groups are treated differently. Under the added associations our entry moves to
        // the front and the others stay, so "a;kazaru;b" becomes "kazaru;a;b"; under the defaults
        // the single value is replaced outright. Comments, other types and the removed group pass
        // through unchanged.
        QTest::newRow("others kept, ours replaced")
            << u"# mine\n[Added Associations]\napplication/x-kazaru-design=a.desktop;kazaru.desktop;b.desktop;\n"
               "image/png=v.desktop;\n\n[Default Applications]\nimage/png=v.desktop\n"
               "application/x-kazaru-design=a.desktop\n\n[Removed Associations]\ntext/plain=x.desktop;\n"_s
            << u"# mine\n[Added Associations]\napplication/x-kazaru-design=kazaru.desktop;a.desktop;b.desktop;\n"
               "image/png=v.desktop;\n\n[Default Applications]\nimage/png=v.desktop\n"
               "application/x-kazaru-design=kazaru.desktop;\n\n[Removed Associations]\ntext/plain=x.desktop;\n"_s;
        // The new key goes before the blank line that closes its group, not after it. The last
        // line is given its missing newline before the absent group is appended; otherwise the
        // header would run on from "k=v".
        QTest::newRow("added at the end of its group, no final newline")
            << u"[Default Applications]\nimage/png=v.desktop\n\n[Other]\nk=v"_s
            << u"[Default Applications]\nimage/png=v.desktop\n" "application/x-kazaru-design=kazaru.desktop;\n\n"
               "[Other]\nk=v\n\n[Added Associations]\n" "application/x-kazaru-design=kazaru.desktop;\n"_s;
    }
    void mimeappsEdit()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        const QString once = FileAssociation::withDefaultApplication(before, Type, u"kazaru.desktop"_s);
        QCOMPARE(once, after);
        // Applying the edit to its own result must change nothing, since registration can be run
        // repeatedly on the same file.
        QCOMPARE(FileAssociation::withDefaultApplication(once, Type, u"kazaru.desktop"_s), after);
    }

    // The executable's path survives both the Exec rules and the string escapes of the file.
    void execQuoting_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << u"/usr/libexec/kazaru/kazaru"_s << u"/usr/libexec/kazaru/kazaru"_s;
        QTest::newRow("japanese") << u"/home/u/熨斗/kazaru"_s << u"/home/u/熨斗/kazaru"_s;
        QTest::newRow("blank") << u"/opt/my apps/kazaru"_s << u"\"/opt/my apps/kazaru\""_s;
        // Two layers: the Exec rules put the path in double quotes and a backslash before $ and ",
        // then the string escape doubles each of those backslashes. The file therefore holds \\$
        // and \\", and the C++ literal doubles them once more.
        QTest::newRow("dollar and quote") << u"/opt/a$b\"c/kazaru"_s << u"\"/opt/a\\\\$b\\\\\"c/kazaru\""_s;
        // A percent sign starts a field code such as %f, so a literal one is doubled. It does not
        // call for quotes.
        QTest::newRow("percent") << u"/opt/100%/kazaru"_s << u"/opt/100%%/kazaru"_s;
        // One backslash becomes two by the Exec rules and four by the string escape, written as
        // eight in this literal.
        QTest::newRow("backslash") << u"/opt/a\\b/kazaru"_s << u"\"/opt/a\\\\\\\\b/kazaru\""_s;
    }
    void execQuoting()
    {
        QFETCH(QString, path);
        QFETCH(QString, written);
        QCOMPARE(FileAssociation::execQuoted(path), written);
        const QString entry = FileAssociation::desktopEntryFor(
            u"[Desktop Entry]\nName=Kazaru\nExec=kazaru %f\nTryExec=kazaru\nMimeType=x;\n"_s, path);
        // arg() fills both %1 places, so Exec and TryExec must carry the same quoted path. The %f
        // is left alone because only a percent sign followed by a digit is a placeholder.
        QCOMPARE(entry, u"[Desktop Entry]\nName=Kazaru\nExec=%1 %f\nTryExec=%1\nMimeType=x;\n"_s.arg(written));
    }

    // Starts from a list that already holds another type's default, so the real file is checked
    // for preservation as well as for the new entry.
    void registerForTheUser()
    {
        writeBytes(m_xdg->path(u"config/mimeapps.list"_s), "[Default Applications]\nimage/png=v.desktop\n");
        QString error;
        QVERIFY2(FileAssociation::RegisterAssociation(&error), qPrintable(error));
        QVERIFY(FileAssociation::IsAssociated());

        const QString xml = QString::fromUtf8(readBytes(m_xdg->path(u"data/mime/packages/kazaru.xml"_s)));
        QVERIFY(xml.contains(u"type=\"application/x-kazaru-design\""_s));
        QVERIFY(xml.contains(u"pattern=\"*.kzru\""_s));
        const QString entry = QString::fromUtf8(readBytes(m_xdg->path(u"data/applications/kazaru.desktop"_s)));
        // The running program here is the test itself, so its own path is expected. The newlines
        // on both sides make the whole line match, not just a part of it.
        QVERIFY2(entry.contains(u"\nExec=%1 %f\n"_s.arg(FileAssociation::execQuoted(QCoreApplication::applicationFilePath()))),
                 qPrintable(entry));
        QVERIFY(entry.contains(u"\nMimeType=application/x-kazaru-design;\n"_s));
        const QString list = QString::fromUtf8(readBytes(m_xdg->path(u"config/mimeapps.list"_s)));
        QVERIFY(list.contains(u"image/png=v.desktop\n"_s));
        QVERIFY(list.contains(u"application/x-kazaru-design=kazaru.desktop;\n"_s));
        // The tool, where installed, has compiled our type into the user's MIME database.
        if (!QStandardPaths::findExecutable(u"update-mime-database"_s).isEmpty())
            QVERIFY(QFileInfo::exists(m_xdg->path(u"data/mime/application/x-kazaru-design.xml"_s)));

        // Again: nothing doubles.
        QVERIFY(FileAssociation::RegisterAssociation(&error));
        // Compared with the text read after the first registration, so a repeated key, group or
        // blank line would fail.
        QCOMPARE(QString::fromUtf8(readBytes(m_xdg->path(u"config/mimeapps.list"_s))), list);
    }

    // A folder that cannot be made reports the system's reason and the path; root or not,
    // a plain file where a folder must go refuses it.
    void refusedWrite_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::newRow("MIME folder") << u"data/mime"_s;
        QTest::newRow("applications folder") << u"data/applications"_s;
        QTest::newRow("config folder") << u"config"_s;
        // Writing a file x below it turns mimeapps.list itself into a folder, so the folder around
        // it is usable but the list cannot be written.
        QTest::newRow("mimeapps.list is a folder") << u"config/mimeapps.list/x"_s;
    }
    void refusedWrite()
    {
        QFETCH(QString, blocker);
        writeBytes(m_xdg->path(blocker), "not a folder");
        QString error;
        QVERIFY(!FileAssociation::RegisterAssociation(&error));
        // Only the last row ends in "/x"; chopping two characters gives "config/mimeapps.list",
        // the path the message has to name. The other rows block the path they name.
        const QString blocked = blocker.endsWith(u"/x"_s) ? blocker.chopped(2) : blocker;
        QVERIFY2(error.contains(QDir::toNativeSeparators(m_xdg->path(blocked))), qPrintable(error));
        // A registration that failed part of the way must not be taken for a finished one, or the
        // menu item would disappear with nothing set up.
        QVERIFY(!FileAssociation::IsAssociated());
    }

    // The menu: the question, then the item and its separator hide on success only.
    void kanrenFromTheMenu_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("yes") << int(QMessageBox::Yes) << false << true;
        QTest::newRow("no") << int(QMessageBox::No) << false << false;
        QTest::newRow("yes, refused") << int(QMessageBox::Yes) << true << false;
    }
    void kanrenFromTheMenu()
    {
        QFETCH(int, answer);
        QFETCH(bool, blocked);
        QFETCH(bool, hidden);
        // Built while nothing is associated, so the item starts out visible. The blocking file is
        // written only once the window is up, so the refusal meets the command and not the
        // start-up.
        MainWindow w{QStringList()};
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *kanren = control<QAction>(w, u"Kanren"_s);
        auto *separator = control<QAction>(w, u"N3"_s);
        QVERIFY(kanren->isVisible() && separator->isVisible());
        QCOMPARE(kanren->text(), u"関連付け"_s);
        if (blocked)
            writeBytes(m_xdg->path(u"config"_s), "not a folder");
        m_answer = QMessageBox::StandardButton(answer);

        // The responder answers without waiting for a person, so the whole command, including any
        // failure message, is over when trigger() returns.
        kanren->trigger();

        QVERIFY(!m_asked.isEmpty());
        QCOMPARE(m_asked[0].title, u"確認"_s);
        QCOMPARE(m_asked[0].text, u"関連付けを行いますか？\r\n関連付けると保存データから直接起動できるようになります。"_s);
        QCOMPARE(m_asked[0].icon, QMessageBox::Information);
        QCOMPARE(m_asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
        // A refusal adds one message after the question; success and a "no" add none.
        QCOMPARE(m_asked.size(), blocked ? 2 : 1);
        if (blocked)
            QVERIFY2(m_asked[1].text.contains(QDir::toNativeSeparators(m_xdg->path(u"config"_s))), qPrintable(m_asked[1].text));
        QCOMPARE(kanren->isVisible(), !hidden);
        QCOMPARE(separator->isVisible(), !hidden);
        // The item is hidden exactly when an association exists, so one column serves for both.
        QCOMPARE(FileAssociation::IsAssociated(), hidden);
        // After a "no", neither the desktop entry nor any other path containing that name may
        // exist.
        if (answer == QMessageBox::No)
            QCOMPARE(m_xdg->allFiles().filter(u"kazaru.desktop"_s), QStringList());
    }

    // At start-up the item shows only while nothing opens designs.
    void startupFollowsTheAssociation()
    {
        // Another application's default hides the item just as ours would. The list has to be in
        // place before the window is constructed, since no command runs afterwards to update the
        // menu.
        writeBytes(m_xdg->path(u"config/mimeapps.list"_s),
                   "[Default Applications]\napplication/x-kazaru-design=other.desktop\n");
        MainWindow w{QStringList()};
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!control<QAction>(w, u"Kanren"_s)->isVisible());
        QVERIFY(!control<QAction>(w, u"N3"_s)->isVisible());
    }
};

KAZARU_WIDGET_TEST_MAIN(TstFileAssociation)
#include "tst_fileassociation.moc"
