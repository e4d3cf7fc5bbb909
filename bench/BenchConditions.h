#pragma once

#include <QByteArray>
#include <QtGlobal>

// The same conditions as the widget tests: no display, 96 dpi, no print server to wait for.
// Call before the application is created.
inline void useBenchConditions()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        qputenv("CUPS_SERVER", "/nonexistent/kazaru-no-cups.sock");
}
