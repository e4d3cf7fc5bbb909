#pragma once

#include <QCoreApplication>
#include <QGuiApplication>

// A job that runs without a screen (an export on QCoreApplication): Qt has no screen's fonts
// there, so it can neither set a drawing's words nor tell a screen's resolution.
inline bool runsWithoutScreen() { return !qobject_cast<QGuiApplication *>(QCoreApplication::instance()); }
