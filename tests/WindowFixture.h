#pragma once

#include "TestEnvironment.h"

#include "ui/mainwindow/MainWindow.h"
#include "ui/platform/MessageBoxes.h"
#include "core/settings/AppSettings.h"

#include <QGuiApplication>
#include <QTest>
#include <functional>
#include <memory>

// The main window on its own private data folder, shown at a desktop size, with every
// message box answered by the test and its text kept.
struct WindowFixture {
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<MainWindow> window;
    QStringList asked;
    QMessageBox::StandardButton answer = QMessageBox::Ok;

    // `prepare` may put files into the new data folder before the window starts.
    void start(const std::function<void(const TestEnvironment &)> &prepare = {})
    {
        env = std::make_unique<TestEnvironment>();
        if (prepare)
            prepare(*env);
        asked.clear();
        MessageBoxes::setResponder([this](const MessageRequest &request) {
            asked.append(request.text);
            return answer;
        });
        window = std::make_unique<MainWindow>(QStringList());
        window->resize(1600, 1000);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void stop()
    {
        window.reset();
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        MessageBoxes::setResponder({});
        env.reset();
    }
};
