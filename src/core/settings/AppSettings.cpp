#include "settings/AppSettings.h"

AppSettings &sharedSettings()
{
    static AppSettings settings;
    return settings;
}
