#include "ui/platform/ColorComboBox.h"

#include "core/settings/NamedColors.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionComboBox>

using namespace Qt::StringLiterals;

ColorComboBox::ColorComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

void ColorComboBox::addColor(const QString &name, const QColor &color)
{
    QPixmap swatch(12, 12);
    swatch.fill(color);
    QPainter(&swatch).drawRect(0, 0, 11, 11);
    addItem(QIcon(swatch), name, color);
}

QColor ColorComboBox::selectedColor() const { return currentData().value<QColor>(); }

void ColorComboBox::setSelectedColor(const QColor &color)
{
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).value<QColor>().rgb() == color.rgb()) {
            setCurrentIndex(i);
            return;
        }
    }
    addColor(readableName(color), color);
    setItemData(count() - 1, u"RGB(%1, %2, %3)"_s.arg(color.red()).arg(color.green()).arg(color.blue()),
                Qt::ToolTipRole);
    setCurrentIndex(count() - 1);
}

QString ColorComboBox::readableName(const QColor &color)
{
    // A "#800000" says nothing to most people and does not fit the box: a basic colour's
    // name where it is short enough, else a plain word, with the exact value as the tooltip.
    for (const NamedColor &named : NamedColors::basicColors()) {
        if (named.color.rgb() == color.rgb() && named.name.size() <= customName().size())
            return named.name;
    }
    return customName();
}

QString ColorComboBox::customName() { return u"指定色"_s; }

QSize ColorComboBox::minimumSizeHint() const { return withRoomForCustomName(QComboBox::minimumSizeHint()); }

QSize ColorComboBox::sizeHint() const { return withRoomForCustomName(QComboBox::sizeHint()); }

QSize ColorComboBox::withRoomForCustomName(QSize size) const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize text(fontMetrics().horizontalAdvance(customName()) + iconSize().width() + 4, fontMetrics().height());
    size.setWidth(qMax(size.width(), style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this).width()));
    return size;
}
