#pragma once

#include "ui/card/PictureItemFrame.h"
#include "ui/card/TextItemFrame.h"
#include "ui/mainwindow/MainWindow.h"
#include "core/model/Design.h"

#include <QTest>

// The main window as a user meets it: its controls found by the names they carry (the
// names a user would know them by, their captions, are in the window's layout), the items
// on the card by theirs, and what the design holds. Tests drive the window through these
// with real input, or through its commands; none reaches into its state.
namespace WindowControls {

template<typename T = QWidget> T *control(const MainWindow &window, const QString &name)
{
    T *found = window.findChild<T *>(name);
    if (!found)
        qFatal("The window has no control named %s of that kind", qPrintable(name));
    return found;
}

inline TextItemFrame *textItem(const MainWindow &window, const QString &name)
{
    return qobject_cast<TextItemFrame *>(window.itemOnCard(name));
}
inline TextItemFrame *inscriptionItem(const MainWindow &window) { return textItem(window, Design::InscriptionName); }
inline TextItemFrame *namesItem(const MainWindow &window) { return textItem(window, Design::NamesName); }
inline PictureItemFrame *pictureItem(const MainWindow &window, const QString &name)
{
    return qobject_cast<PictureItemFrame *>(window.itemOnCard(name));
}
// The selected item on the card, or nullptr.
inline QWidget *selectedOnCard(const MainWindow &window) { return window.itemOnCard(window.selectedItem()); }

// An item of the design by name; fails the test when the design has none.
inline DesignItem designItem(const MainWindow &window, const QString &name)
{
    const Design design = window.design();
    const DesignItem *item = design.item(name);
    if (!item)
        qFatal("The design has no item named %s", qPrintable(name));
    return *item;
}

// The items' names, the frontmost first.
inline QStringList frontToBack(const MainWindow &window)
{
    QStringList names;
    for (const DesignItem &item : window.design().backToFront)
        names.prepend(item.name);
    return names;
}

// What the card shows where an item is: the design's page there, with the item's frame.
inline QImage shownOnCard(const QWidget *item)
{
    return item->parentWidget()->grab(item->geometry()).toImage();
}

// A click on an item of the card, a little inside its top-left corner: selects it.
inline void clickItem(const MainWindow &window, const QString &name, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget *item = window.itemOnCard(name);
    if (!item)
        qFatal("The card has no item named %s", qPrintable(name));
    QTest::mouseClick(item, button, {}, QPoint(3, 3));
}

} // namespace WindowControls
