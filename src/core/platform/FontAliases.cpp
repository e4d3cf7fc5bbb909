#include "core/platform/FontAliases.h"

#include <QFile>
#include <QtGlobal>

#include <fontconfig/fontconfig.h>

using namespace Qt::StringLiterals;

QByteArray fontAliasRules()
{
    // The rules are embedded in the core library, so a design names the same fonts wherever
    // the executable runs from.
    Q_INIT_RESOURCE(kazaru_fonts);
    QFile file(u":/fonts/kazaru-fonts.conf"_s);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void installFontAliases()
{
    static bool installed = false;
    if (installed)
        return;

    const QByteArray rules = fontAliasRules();
    if (rules.isEmpty()) {
        qWarning("Kazaru: the font alias rules are missing from the build");
        return;
    }

    // Appended to the current configuration, after the system's rules, so ours have the
    // last word on the families they name.
    FcConfig *config = FcConfigGetCurrent();
    if (!config || !FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(rules.constData()), FcTrue)) {
        qWarning("Kazaru: fontconfig refused the font alias rules");
        return;
    }
    installed = true;
}

QStringList windowsFaceNames()
{
    return {u"ＭＳ 明朝"_s, u"ＭＳ Ｐ明朝"_s, u"ＭＳ ゴシック"_s, u"ＭＳ Ｐゴシック"_s,
            u"MS Mincho"_s, u"MS PMincho"_s, u"MS Gothic"_s, u"MS PGothic"_s};
}
