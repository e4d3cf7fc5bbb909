#include "platform/TColorComboBox.h"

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
        if (itemData(i).value<QColor>().rgb() == color.rgb()) {
            setCurrentIndex(i);
            return;
        }
    }
    addColor(color.name(), color);
    setCurrentIndex(count() - 1);
}
