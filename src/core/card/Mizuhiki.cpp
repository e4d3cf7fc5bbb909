/*
 * Maps a kind, the index into names(), to its picture's resource name, and works out where picture
 * and knot lie on the card. The rectangle from band is what knotBox scales its measured boxes
 * into.
 */
#include "core/card/Mizuhiki.h"

#include <algorithm>
#include <iterator>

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
    // Kinds 1 to 6 are shifted to a zero-based index; any other kind, 0 included, gives m_red.
    return kind >= 1 && kind <= 6 ? names[kind - 1] : u"m_red"_s;
}

QRect band(const QSize &card, const QSize &picture)
{
    if (picture.isEmpty())
        return {};
    // One ratio keeps the proportions: a 2384×682 picture on a 1192×800 card is halved to
    // 1191×341, with its top at 229.
    const double ratio = double(card.width()) / picture.width();
    const QSize size(int(picture.width() * ratio) - 1, int(picture.height() * ratio));
    return {QPoint(0, (card.height() - size.height()) / 2), size};
}

QRect knotBox(int kind, const QRect &band)
{
    if (kind < 1 || band.isEmpty())
        return {};
    // Measured on the built-in pictures (2384 pixels wide), the awabi beside a knot left out.
    struct Box {
        int left, top, right, bottom, height;
    };
    static const Box boxes[] = {
        {810, 141, 1574, 604, 682},  // 蝶結び
        {810, 291, 1574, 754, 982},  // 蝶結び（鮑あり）
        {715, 199, 1667, 782, 982},  // 結びきり（紅白）
        {715, 199, 1667, 782, 982},  // 結びきり（紅白鮑あり）
        {715, 49, 1667, 632, 682},   // 結びきり（黒白）
        {715, 49, 1667, 632, 682},   // 結びきり（紫黄）
        {0, 311, 2384, 370, 682},    // 赤棒
    };
    // Kinds beyond the table share its last row; kind is at least 1 here, so the index cannot be
    // negative.
    const Box &box = boxes[std::min(kind, int(std::size(boxes))) - 1];
    const double x = double(band.width()) / 2384;
    // Each row carries its own picture's height, as the pictures differ. In a 1191×341 band at top
    // 229, kind 1 starts at x 404, y 299.
    const double y = double(band.height()) / box.height;
    return QRect(QPoint(band.left() + int(box.left * x), band.top() + int(box.top * y)),
                 QPoint(band.left() + int(box.right * x), band.top() + int(box.bottom * y)));
}

} // namespace Mizuhiki
