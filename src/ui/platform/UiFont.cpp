#include "platform/UiFont.h"
#include "platform/FontAliases.h"

#include <fontconfig/fontconfig.h>

namespace {

QString lookUpFamily()
{
    installFontAliases();
    const QString windowsName = QString::fromUtf16(UiFont::WindowsName);
    FcPattern *pattern = FcPatternCreate();
    const QByteArray name = windowsName.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    // fontconfig's first choice is the face Qt's own search for a stand-in ends on.
    QString family = windowsName;
    FcChar8 *matched = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch)
        family = QString::fromUtf8(reinterpret_cast<const char *>(matched));
    if (match)
        FcPatternDestroy(match);
    return family;
}

} // namespace

QString UiFont::family()
{
    static const QString resolved = lookUpFamily();
    return resolved;
}

QFont UiFont::font(int pixelSize)
{
    QFont font(family());
    font.setPixelSize(pixelSize);
    return font;
}
