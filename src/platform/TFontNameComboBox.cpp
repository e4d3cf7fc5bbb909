#include "platform/TFontNameComboBox.h"

#include <QFontDatabase>

TFontNameComboBox::TFontNameComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    QStringList names = QFontDatabase::families();
    for (const QString &family : japanese)
        names.append(QLatin1Char('@') + family);
    names.sort(Qt::CaseInsensitive);
    names.removeDuplicates();
    addItems(names);
}

void TFontNameComboBox::setFontName(const QString &name)
{
    int index = findText(name);
    if (index < 0) {
        // A name from a design or the settings that is not installed (or is an alias) stays shown.
        addItem(name);
        index = count() - 1;
    }
    setCurrentIndex(index);
}
