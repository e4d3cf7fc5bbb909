/*
 * Derives the plain family and the vertical flag from one faceName, and makes resized copies.
 */
#include "core/render/FontSpec.h"

FontSpec FontSpec::scaled(double factor) const
{
    FontSpec font = *this;
    font.pixelSize *= factor;
    return font;
}

QString FontSpec::family() const
{
    return verticalForms() ? faceName.mid(1) : faceName;
}

bool FontSpec::verticalForms() const
{
    return faceName.startsWith(u'@');
}
