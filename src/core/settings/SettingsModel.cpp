/*
 * Holds one settings value and compares before storing, so a changed() handler that writes equal
 * values back starts no loop.
 */
#include "core/settings/SettingsModel.h"

SettingsModel::SettingsModel(QObject *parent)
    : QObject(parent)
{
}

void SettingsModel::setValues(const AppSettings &values)
{
    if (values == m_values)
        return;
    m_values = values;
    Q_EMIT changed();
}

void SettingsModel::edit(const std::function<void(AppSettings &)> &change)
{
    AppSettings next = m_values;
    change(next);
    setValues(next);
}
