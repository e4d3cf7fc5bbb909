#include "render/FontSpec.h"

QString FontSpec::family() const
{
    return verticalForms() ? faceName.mid(1) : faceName;
}

bool FontSpec::verticalForms() const
{
    return faceName.startsWith(u'@');
}
