#include "ui/platform/FontNameComboBox.h"

#include "core/platform/FontAliases.h"

#include <QFontDatabase>

FontNameComboBox::FontNameComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    setMaxVisibleItems(24);

    QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    // Designs from Windows name these; our font rules make them resolve to the IPA fonts.
    japanese += windowsFaceNames();
    QStringList names = QFontDatabase::families() + windowsFaceNames();
    for (const QString &family : std::as_const(japanese))
        names.append(QLatin1Char('@') + family);
    names.removeDuplicates();
    // Each "@" variant right after its family.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const QStringView bareA = a.startsWith(QLatin1Char('@')) ? QStringView(a).mid(1) : QStringView(a);
        const QStringView bareB = b.startsWith(QLatin1Char('@')) ? QStringView(b).mid(1) : QStringView(b);
        const int order = bareA.compare(bareB, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.size() < b.size();
    });
    addItems(names);
}

void FontNameComboBox::setFontName(const QString &name)
{
    int index = findText(name);
    if (index < 0) {
        // A name from a design or the settings that is not installed stays shown.
        addItem(name);
        index = count() - 1;
    }
    setCurrentIndex(index);
}
