#pragma once

#include "core/settings/AppSettings.h"

#include <QObject>
#include <functional>

// The program's settings, held by whoever runs the program (the main window, a command-line
// job, a test) and handed to what needs them; a change is announced, so every view of the
// settings follows it without being told by the one who changed them.
class SettingsModel : public QObject
{
    Q_OBJECT
public:
    explicit SettingsModel(QObject *parent = nullptr);

    const AppSettings &values() const { return m_values; }
    // Replaces the settings; changed() follows when anything differs.
    void setValues(const AppSettings &values);
    // Changes a copy of the settings and takes it, as setValues() does.
    void edit(const std::function<void(AppSettings &)> &change);

Q_SIGNALS:
    void changed();

private:
    AppSettings m_values;
};
