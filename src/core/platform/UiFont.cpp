#include "core/platform/UiFont.h"
#include "core/platform/FontAliases.h"

#include <fontconfig/fontconfig.h>

namespace {

// Installed under that very name (or one of its names in another language): Qt knows it.
bool installedAs(const QByteArray &name)
{
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
    const bool installed = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return installed;
}

} // namespace

QString UiFont::familyFor(const QString &name)
{
    installFontAliases();
    const QByteArray utf8 = name.toUtf8();
    if (installedAs(utf8))
        return name;
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(utf8.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    // fontconfig's first choice is the face Qt's own search for a stand-in ends on, for every
    // script of a Japanese label when that face has them all. Without Japanese, Qt would take
    // other stand-ins for the kana and kanji: the name is kept and Qt searches as before.
    QString family = name;
    FcChar8 *matched = nullptr;
    FcLangSet *languages = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch
        && FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch
        && FcLangSetHasLang(languages, reinterpret_cast<const FcChar8 *>("ja")) != FcLangDifferentLang)
        family = QString::fromUtf8(reinterpret_cast<const char *>(matched));
    if (match)
        FcPatternDestroy(match);
    return family;
}

QString UiFont::family()
{
    static const QString resolved = familyFor(QString::fromUtf16(WindowsName));
    return resolved;
}

QFont UiFont::font(int pixelSize)
{
    QFont font(family());
    font.setPixelSize(pixelSize);
    return font;
}
