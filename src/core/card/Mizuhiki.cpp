#include "card/Mizuhiki.h"

using namespace Qt::StringLiterals;

namespace Mizuhiki {

const QStringList &names()
{
    static const QStringList kinds{u"水引なし"_s,         u"蝶結び"_s,           u"蝶結び（鮑あり）"_s,
                                   u"結びきり（紅白）"_s, u"結びきり（紅白鮑あり）"_s, u"結びきり（黒白）"_s,
                                   u"結びきり（紫黄）"_s, u"赤棒"_s};
    return kinds;
}

QString resourceName(int kind)
{
    static const QString names[] = {u"m_cr"_s, u"m_cra"_s, u"m_mr"_s, u"m_mra"_s, u"m_mb"_s, u"m_mp"_s};
    return kind >= 1 && kind <= 6 ? names[kind - 1] : u"m_red"_s;
}

QRect band(const QSize &card, const QSize &picture)
{
    if (picture.isEmpty())
        return {};
    const double ratio = double(card.width()) / picture.width();
    const QSize size(int(picture.width() * ratio) - 1, int(picture.height() * ratio));
    return {QPoint(0, (card.height() - size.height()) / 2), size};
}

} // namespace Mizuhiki
