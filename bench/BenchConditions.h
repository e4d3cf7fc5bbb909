#pragma once

#include "ui/platform/MessageBoxes.h"

#include <QByteArray>
#include <QtGlobal>

// The same conditions as the widget tests: no display, 96 dpi, no print server to wait for;
// a desktop-sized screen, so the window has the size it has for a user (on the offscreen
// platform's default 800 × 800 screen the panel's controls overlap and repaint together).
// Call before the application is created.
inline void useBenchConditions()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KAZARU_BENCH_SCREEN);
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        qputenv("CUPS_SERVER", "/nonexistent/kazaru-no-cups.sock");
}

// A message box during a benchmark means the step did not do what is timed: say so and stop.
inline void stopOnAnyMessage()
{
    MessageBoxes::setResponder([](const MessageRequest &request) {
        qFatal("unexpected message: %s", qPrintable(request.text));
        return QMessageBox::Ok;
    });
}
