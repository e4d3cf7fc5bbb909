/*
 * Keeps a list of colours by storing each QColor as item data beside a drawn swatch. Selecting a
 * colour searches that data, and a colour not found is appended under a readable name, then
 * selected.
 */
#include "platform/TColorComboBox.h"

#include "settings/NamedColors.h"

#include <QPainter>
#include <QPixmap>

using namespace Qt::StringLiterals;

TColorComboBox::TColorComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

void TColorComboBox::addColor(const QString &name, const QColor &color)
{
    QPixmap swatch(12, 12);
    swatch.fill(color);
    QPainter(&swatch).drawRect(0, 0, 11, 11);
    addItem(QIcon(swatch), name, color);
}

QColor TColorComboBox::selectedColor() const { return currentData().value<QColor>(); }

void TColorComboBox::setSelectedColor(const QColor &color)
{
    for (int i = 0; i < count(); ++i) {
        // rgb() leaves transparency out, so colours that differ only in alpha match the same
        // entry.
        if (itemData(i).value<QColor>().rgb() == color.rgb()) {
            setCurrentIndex(i);
            return;
        }
    }
    addColor(readableName(color), color);
    // The new entry is the last one. Different custom colours can share one fallback name, so the
    // tooltip gives the exact values.
    setItemData(count() - 1, u"RGB(%1, %2, %3)"_s.arg(color.red()).arg(color.green()).arg(color.blue()),
                Qt::ToolTipRole);
    setCurrentIndex(count() - 1);
}

QString TColorComboBox::readableName(const QColor &color)
{
    // A "#800000" says nothing to most people and does not fit the box.
    for (const NamedColor &named : NamedColors::basicColors()) {
        if (named.color.rgb() == color.rgb())
            return named.name;
    }
    return u"その他の色"_s;
}
