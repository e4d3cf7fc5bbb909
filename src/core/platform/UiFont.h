#pragma once

#include <QFont>
#include <QString>

// The windows' own font: ＭＳ Ｐゴシック as the Windows screens have it, that is the face our font
// aliases give for that name. Qt does not know the alias as a family; asked for it, Qt looks for
// a stand-in once for every script a label uses, each look a full sort of the installed fonts.
// Named by the family fontconfig chooses, the same face is found at once.
namespace UiFont {

inline constexpr char16_t WindowsName[] = u"ＭＳ Ｐゴシック";

// The family to ask Qt for; looked up once a run (any thread may ask first).
QString family();

// The family Qt ends on for `name`: the name itself when a font is installed under it, else
// fontconfig's first choice for it (through our aliases) when that face has Japanese, else
// the name again (Qt then searches its stand-ins itself).
QString familyFor(const QString &name);

// The windows' font at `pixelSize`.
QFont font(int pixelSize);

} // namespace UiFont
