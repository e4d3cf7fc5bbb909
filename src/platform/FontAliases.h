#pragma once

// Loads our fontconfig rules that map the Windows Japanese face names (ＭＳ 明朝, MS Gothic …)
// to the installed IPA fonts. Call it before QGuiApplication is created: Qt reads
// fontconfig's configuration once, when it builds its font database. Safe to call twice.
void installFontAliases();
