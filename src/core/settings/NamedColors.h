#pragma once

#include <QColor>
#include <QList>
#include <QString>

// The colours offered by name in the colour combo boxes.
struct NamedColor
{
    QString name;
    QColor color;
};

namespace NamedColors {

// Text colours for noshi: black, the pale ink of condolences, and a few more.
inline const QList<NamedColor> &fontColors()
{
    static const QList<NamedColor> colors{
        {QStringLiteral("黒"), QColor(0, 0, 0)},
        {QStringLiteral("薄墨"), QColor(48, 48, 48)},
        {QStringLiteral("赤"), QColor(255, 0, 0)},
        {QStringLiteral("濃紺"), QColor(0, 0, 128)},
        {QStringLiteral("青"), QColor(0, 0, 255)},
        {QStringLiteral("黄"), QColor(255, 255, 0)},
        {QStringLiteral("緑"), QColor(0, 128, 0)},
    };
    return colors;
}

// The sixteen basic colours of the classic 16-colour palette.
inline const QList<NamedColor> &basicColors()
{
    static const QList<NamedColor> colors{
        {QStringLiteral("黒"), QColor(0, 0, 0)},
        {QStringLiteral("栗色"), QColor(128, 0, 0)},
        {QStringLiteral("緑"), QColor(0, 128, 0)},
        {QStringLiteral("オリーブ"), QColor(128, 128, 0)},
        {QStringLiteral("濃紺"), QColor(0, 0, 128)},
        {QStringLiteral("紫"), QColor(128, 0, 128)},
        {QStringLiteral("青緑"), QColor(0, 128, 128)},
        {QStringLiteral("灰色"), QColor(128, 128, 128)},
        {QStringLiteral("銀色"), QColor(192, 192, 192)},
        {QStringLiteral("赤"), QColor(255, 0, 0)},
        {QStringLiteral("黄緑"), QColor(0, 255, 0)},
        {QStringLiteral("黄"), QColor(255, 255, 0)},
        {QStringLiteral("青"), QColor(0, 0, 255)},
        {QStringLiteral("赤紫"), QColor(255, 0, 255)},
        {QStringLiteral("水色"), QColor(0, 255, 255)},
        {QStringLiteral("白"), QColor(255, 255, 255)},
    };
    return colors;
}

} // namespace NamedColors
