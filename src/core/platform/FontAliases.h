#pragma once

#include <QByteArray>
#include <QStringList>

// Loads our fontconfig rules that map the Windows Japanese face names (ＭＳ 明朝, MS Gothic …)
// to the installed IPA fonts. Call it before Qt lays out any text: Qt reads fontconfig's
// configuration once, when it builds its font database at the first text. Safe to call twice
// from one thread.
void installFontAliases();

// The rules themselves (fontconfig's XML), empty if the build lacks them.
QByteArray fontAliasRules();

// The Windows face names the rules map, as designs and settings spell them.
QStringList windowsFaceNames();
