// The help command (F1) and the About dialog with its mail link.
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WidgetTestMain.h"
#include "WindowControls.h"

#include "ui/mainwindow/MainWindow.h"
#include "ui/platform/MessageBoxes.h"
#include "core/settings/AppSettings.h"
#include "core/settings/SettingsStore.h"
#include "ui/shell/AboutDialog.h"
#include "ui/shell/UrlOpener.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <memory>

using namespace Qt::StringLiterals;
using namespace WindowControls;

namespace {

// Delivers the event synchronously, so the widget has reacted by the time this returns. The event
// can therefore live on the stack; a posted one would have to be on the heap.
void sendEvent(QWidget *target, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(target, &event);
}

// overrideCursor() is null while no override is set, so it is tested before the shape is read.
// Only the top of the cursor stack counts.
bool handShown()
{
    return QGuiApplication::overrideCursor()
           && QGuiApplication::overrideCursor()->shape() == Qt::PointingHandCursor;
}

} // namespace

class TstHelpAbout : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;
    // Declared after m_env so that it is destroyed before it, even if cleanup() has not run.
    std::unique_ptr<MainWindow> w;
    QStringList m_asked;
    QList<QUrl> m_opened;
    bool m_opens = true;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_asked.clear();
        m_opened.clear();
        m_opens = true;
        // Both hooks are in place before the window is built, so nothing it asks or opens while
        // starting escapes the records.
        MessageBoxes::setResponder([this](const MessageRequest &request) {
            m_asked.append(request.text);
            return QMessageBox::Ok;
        });
        // The URL is recorded before the result is given, so a failed opening counts in m_opened
        // too. m_opens is read at each call, which lets a test change it after init().
        UrlOpener::setHandler([this](const QUrl &url) {
            m_opened.append(url);
            return m_opens;
        });
        w = std::make_unique<MainWindow>(QStringList());
        w->resize(1200, 800);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanup()
    {
        // The window goes first, while the hooks and the environment it was built on still exist.
        w.reset();
        // Only what helpFromF1 put beside the test program.
        QFile::remove(MainWindow::helpFile());
        // rmdir takes only an empty folder, so a help folder holding anything else stays.
        QDir().rmdir(QFileInfo(MainWindow::helpFile()).absolutePath());
        // Override cursors are a stack shared by the whole application; a test that stopped
        // halfway would otherwise leave its cursor to the next one.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        UrlOpener::setHandler({});
        MessageBoxes::setResponder({});
        m_env.reset();
    }

    // F1 from any control of the main window opens the manual beside the executable.
    void helpFromF1_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("opens");
        // Messages expected for one key press; the test presses F1 twice and doubles it.
        QTest::addColumn<int>("messages");
        QTest::newRow("manual installed") << true << true << 0;
        QTest::newRow("manual missing") << false << true << 1;
        QTest::newRow("no browser") << true << false << 1;
    }
    void helpFromF1()
    {
        QFETCH(bool, installed);
        QFETCH(bool, opens);
        QFETCH(int, messages);
        const QString help = MainWindow::helpFile();
        // Checked before anything is written, because a mismatch ends the test here and no manual
        // lands in an unexpected place.
        QCOMPARE(help, QCoreApplication::applicationDirPath() + u"/help/index.html"_s);
        if (installed)
            writeBytes(help, "<html></html>");
        m_opens = opens;
        // The cast gives both list elements the same type, which the braced list needs.
        for (QWidget *target : {control(*w, u"cmbOmote"_s), static_cast<QWidget *>(w.get())}) {
            target->activateWindow();
            QTest::keyClick(target, Qt::Key_F1);
        }
        QCOMPARE(m_asked.size(), 2 * messages);
        // With no browser the URL is still handed over, giving two openings and two messages; with
        // the manual missing the opener is never reached.
        QCOMPARE(m_opened.size(), installed ? 2 : 0);
        if (installed)
            QCOMPARE(m_opened[0], QUrl::fromLocalFile(help));
        if (messages)
            QVERIFY2(m_asked[0].contains(QDir::toNativeSeparators(help)), qPrintable(m_asked[0]));
    }

    void aboutFromTheMenu()
    {
        QString name, version;
        QPoint placed;
        // Set up before the trigger because the modal dialog holds trigger() until it is closed.
        // The timer fires inside the dialog's own event loop, copies out what is checked later and
        // presses OK.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<AboutDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            name = dialog->lblName->text();
            version = dialog->lblVer->text();
            placed = dialog->pos();
            dialog->btnOK->click();
        });
        control<QAction>(*w, u"About1"_s)->trigger();
        QCOMPARE(name, u"Kazaru"_s);
        QCOMPARE(version, QStringLiteral(KAZARU_VERSION));
        // Centred on the window with whole-number division: at 1200 × 800 the offset is 443 across
        // and 343 down.
        QCOMPARE(placed, QPoint(w->x() + (w->width() - 314) / 2, w->y() + (w->height() - 113) / 2));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The link shows the hand and turns blue while the mouse is on it; it and the mail
    // picture start a mail to the support address.
    void mailLink()
    {
        AboutDialog dialog(u"hilfe@example.org"_s);
        dialog.setName(u"Kazaru"_s);
        dialog.show();
        const QColor normal = dialog.lblMail->palette().color(QPalette::WindowText);
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));  // whatever was there before

        sendEvent(dialog.lblMail, QEvent::Enter);
        QVERIFY(handShown());
        QCOMPARE(dialog.lblMail->palette().color(QPalette::WindowText), QColor(Qt::blue));
        sendEvent(dialog.lblMail, QEvent::Leave);
        // The wait cursor showing again proves that leaving removed the hand alone and not the
        // cursor beneath it.
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QCOMPARE(dialog.lblMail->palette().color(QPalette::WindowText), normal);

        sendEvent(dialog.imgMail, QEvent::Enter);  // the picture has no hover effect
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

        QTest::mouseClick(dialog.lblMail, Qt::LeftButton);
        QTest::mouseClick(dialog.imgMail, Qt::LeftButton);
        QCOMPARE(m_opened, QList<QUrl>({QUrl(u"mailto:hilfe@example.org"_s), QUrl(u"mailto:hilfe@example.org"_s)}));
        QVERIFY(m_asked.isEmpty());

        // Closed while the mouse is on the link: the hand does not stay.
        sendEvent(dialog.lblMail, QEvent::Enter);
        // No Leave event is sent first, so closing itself has to take the hand away.
        dialog.close();
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Removes the test's own wait cursor; an empty stack afterwards shows that no extra hand
        // was left underneath.
        QGuiApplication::restoreOverrideCursor();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // A site may name its own support address in the settings file; blank means ours.
    void supportAddressFromTheSettingsFile_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("address");
        QTest::newRow("configured") << QByteArray("SUPPORT=hilfe@example.org") << u"hilfe@example.org"_s;
        // The expected address comes from default settings, so it is not repeated here. The value
        // is two spaces, not an empty string.
        QTest::newRow("blank") << QByteArray("SUPPORT=  ") << AppSettings().supportAddress;
        QTest::newRow("missing") << QByteArray() << AppSettings().supportAddress;
    }
    void supportAddressFromTheSettingsFile()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, address);
        writeBytes(m_env->dataFolder() + u"KZRU.INI"_s, "[SETING]\r\nRIREKI=5\r\n" + line + "\r\n");
        AppSettings settings;
        settings.dataFolder = m_env->dataFolder();
        QVERIFY(SettingsStore::LoadSettings(settings));
        // Shows that the file was really read; otherwise the blank and missing rows could pass on
        // the defaults alone.
        QCOMPARE(settings.historySize, 5);
        AboutDialog dialog(settings.supportAddress);
        dialog.show();
        QTest::mouseClick(dialog.lblMail, Qt::LeftButton);
        QCOMPARE(m_opened, QList<QUrl>{QUrl(u"mailto:"_s + address)});
    }
};

KAZARU_WIDGET_TEST_MAIN(TstHelpAbout)
#include "tst_helpabout.moc"
