// The mizuhiki layer, and picture items: awabi symbols, pictures from files and drops, and
// their scale.
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MainWindowPrivate.h"

#include "core/card/ItemNames.h"
#include "ui/card/CardPageLayer.h"
#include "core/card/PictureCache.h"
#include "core/card/PictureFile.h"
#include "ui/card/CardFrame.h"
#include "ui/card/PictureScaleDialog.h"
#include "ui/card/PictureItemFrame.h"
#include "core/docs/DesignLayout.h"
#include "core/model/DesignDocument.h"
#include "ui/print/CurrentPrinter.h"
#include "core/platform/AtomicFile.h"
#include "ui/platform/MessageBoxes.h"
#include "core/settings/AppSettings.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>

using namespace Qt::StringLiterals;

void MainWindow::mizuhikiChanged() { showMizuhiki(); }

// An index of 0, or -1 with no selection, leaves the view where it was scrolled. A chosen band
// brings the card's left and top edges into view.
void MainWindow::showMizuhiki()
{
    // The card's page shows the band: it follows every change of the design and of the
    // card's size by itself.
    if (d->cmbMizuhiki->currentIndex() > 0) {
        d->FraSetDisp1->horizontalScrollBar()->setValue(0);
        d->FraSetDisp1->verticalScrollBar()->setValue(0);
    }
}

// The editor composes the page from the design, and the card frame receives it with the item
// names.
void MainWindow::showCardPage()
{
    const Design &design = d->document->design();
    QStringList names;
    // The names follow backToFront, the order in which the page holds its items, so a name and a
    // page item share one index.
    for (const DesignItem &item : design.backToFront)
        names.append(item.name);
    d->FraSetDisp1->imgMizuhiki->setPage(d->editor->composePage(), names, d->FraSetDisp1->cardSize());
    // showFit() reads the editor's composed page, so it runs after composePage().
    showFit();
}

void MainWindow::addPictureItem(const QString &path) { addPictureItems({path}); }

// The items are collected first and added to the design in a single edit. Messages wait until the
// edit and the selection are done.
void MainWindow::addPictureItems(const QStringList &paths)
{
    QStringList used;
    for (PictureItemFrame *picture : pictureItems())
        used.append(picture->objectName());
    QList<DesignItem> added;
    QStringList errors;
    bool full = false;  // no free picture name left
    for (const QString &path : paths) {
        // A negative number means that every name from 1 to LastNumber is taken. With 1 and 3 in
        // use, the first path gets 2 and the next gets 4.
        const int number = ItemNames::lowestFreeNumber(used, ItemNames::picturePrefix(), 1, ItemNames::LastNumber);
        if (number < 0) {
            // The items already built are still added and the remaining paths are dropped: with
            // two free names and five files, two items appear and one warning follows.
            full = true;
            break;
        }
        DesignItem item;
        item.kind = DesignItem::Kind::Picture;
        item.name = ItemNames::pictureItemName(number);
        // Reserved at once, because the design changes only after the loop and the next path would
        // otherwise get the same number.
        used.append(item.name);
        // An absolute path keeps the item independent of the current directory.
        const QString absolute = QFileInfo(path).absoluteFilePath();
        const PictureCache::Info picture = PictureCache::instance().check(absolute);
        if (picture.error.isEmpty()) {
            item.picturePath = absolute;
            item.geometry = QRect(QPoint(0, 0), picture.naturalSize);
        } else {
            // An empty item stays, for the user to delete.
            item.geometry = QRect(0, 0, 105, 105);
            errors.append(picture.error);
        }
        added.append(item);
    }
    // In front of every other item, at the card's top-left corner: several files dropped at
    // once are one step.
    editDesign([&added](Design &next) { next.backToFront.append(added); });
    // The last item added is the frontmost. Its frame is looked up by name, which works only after
    // the edit has put the item in the design.
    if (!added.isEmpty())
        selectPictureItem(qobject_cast<PictureItemFrame *>(itemWidget(added.last().name)));
    for (const QString &error : errors)
        MessageBoxes::warning(this, error);
    if (full)
        MessageBoxes::show(this, {u"警告"_s, u"これ以上追加できません。"_s, QMessageBox::Warning, QMessageBox::Ok});
}

// Text properties do not apply to a picture, so the panel is disabled here; showItemProperties()
// enables it again for a text item. A null picture changes nothing, which lets callers pass a
// failed cast.
void MainWindow::selectPictureItem(PictureItemFrame *picture)
{
    if (!picture)
        return;
    deselectItem();
    d->m_actObj = picture;
    d->pnlFld->setEnabled(false);
    // Cutting the prefix off the object name leaves the picture's number for the caption.
    showSelectedItemName(u"追加画像"_s + picture->objectName().mid(ItemNames::picturePrefix().size()));
}

void MainWindow::showPictureOn(PictureItemFrame *item)
{
    // The card draws the picture from a copy no larger than the card (see CardPageDevice):
    // drawing and resizing the item stay cheap whatever the file holds.
    PictureCache &cache = PictureCache::instance();
    const bool readable = !cache.scaledDownTo(item->PicPath, d->FraSetDisp1->cardSize()).isNull();
    // An empty size marks a picture that could not be read, and scaleSelectedPicture() refuses to
    // scale such an item.
    item->NaturalSize = readable ? cache.check(item->PicPath).naturalSize : QSize();
    item->update();
}

// A picture item holds only a path, so the bundled bitmap is first written to the data folder and
// then added like any other file.
void MainWindow::addAwabi(const QString &name)
{
    QFile resource(u":/awabi/"_s + name + u".bmp"_s);
    // The name is joined directly to dataFolder, which therefore has to end in a separator.
    const QString target = settings().dataFolder + name + u".bmp"_s;
    QString reason;
    // The write is not attempted when the resource cannot be opened; the target is then untouched
    // and reason stays empty.
    if (!resource.open(QIODevice::ReadOnly) || !AtomicFile::write(target, resource.readAll(), &reason)) {
        MessageBoxes::warning(this, u"ファイルを書き込めません。\r\n%1\r\n%2"_s.arg(target, reason));
        return;
    }
    addPictureItem(target);
}

void MainWindow::addSmallAwabi() { addAwabi(u"awaS"_s); }
void MainWindow::addMediumAwabi() { addAwabi(u"awaM"_s); }
void MainWindow::addLargeAwabi() { addAwabi(u"awaL"_s); }

void MainWindow::addPictureFromFile()
{
    const QString path = d->dialogs->pictureToAdd(this);
    // An empty path means no picture was chosen.
    if (!path.isEmpty())
        addPictureItem(path);
}

// Each refused file gets its own message, and the accepted ones are added together afterwards as
// one step.
void MainWindow::dropFiles(const QStringList &paths)
{
    QStringList pictures;
    for (const QString &path : paths) {
        const QString name = QFileInfo(path).fileName();
        const qsizetype dot = name.lastIndexOf(u'.');
        // The extension runs from the last dot and ignores case: "a.b.jpg" gives ".JPG" and is
        // accepted, "a.jpeg" gives ".JPEG" and is refused, as is a name without a dot.
        const QString extension = dot < 0 ? QString() : name.mid(dot).toUpper();
        if (extension == u".BMP"_s || extension == u".EMF"_s || extension == u".JPG"_s)
            pictures.append(path);
        else
            MessageBoxes::show(this, {u"Kazaru"_s, u"追加可能な画像ファイルではありません。"_s, QMessageBox::Warning,
                                      QMessageBox::Ok});
    }
    if (!pictures.isEmpty())
        addPictureItems(pictures);
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Without this acceptance Qt delivers no drop. File types are checked only in dropFiles().
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        // URLs that do not name a local file are passed over without a message.
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    event->acceptProposedAction();
    dropFiles(paths);
}

void MainWindow::scaleSelectedPicture()
{
    // Null when nothing or a text item is selected. The dialog still opens, but its result is then
    // ignored.
    auto *picture = qobject_cast<PictureItemFrame *>(d->m_actObj);
    PictureScaleDialog dialog(this);
    dialog._SetFlg = false;
    dialog.move(x() + (width() - dialog.width()) / 2, y() + (height() - dialog.height()) / 2);
    d->dialogs->work(dialog);
    if (!dialog._SetFlg || !picture || picture->NaturalSize.isEmpty())
        return;
    // Always from the picture's natural size, whatever it was resized to.
    const QSize natural = picture->NaturalSize;
    // int() drops the fraction: 50 percent of 301 x 200 gives 150 x 100.
    const QSize size(int(dialog._Par / 100.0 * natural.width()), int(dialog._Par / 100.0 * natural.height()));
    const QString name = picture->objectName();
    editDesign([&](Design &next) {
        // The item is found by name in the design being edited; setSize() keeps its top-left
        // corner in place.
        if (DesignItem *item = next.item(name))
            item->geometry.setSize(size);
    });
}
