#pragma once

#include <QString>

// A new widget given its object name, the name the windows' code and tests find it by.
template <typename Widget>
Widget *named(Widget *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}
