#include "core/settings/SettingsModel.h"

SettingsModel::SettingsModel(QObject *parent)
    : QObject(parent)
{
}

void SettingsModel::setValues(const AppSettings &values)
{
    if (values == FValues)
        return;
    FValues = values;
    Q_EMIT changed();
}

void SettingsModel::edit(const std::function<void(AppSettings &)> &change)
{
    AppSettings next = FValues;
    change(next);
    setValues(next);
}
