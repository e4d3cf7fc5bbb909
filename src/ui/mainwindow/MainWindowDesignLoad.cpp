// Opening a design: the printer settings, the card, then every line of the design file in
// file order.
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MainWindowPrivate.h"

#include "ui/card/CardFrame.h"
#include "ui/card/PictureItemFrame.h"
#include "ui/card/TextItemFrame.h"
#include "core/docs/DesignFile.h"
#include "core/model/DesignDocument.h"
#include "core/docs/DesignLayout.h"
#include "core/model/Design.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/NumberEdit.h"
#include "ui/print/CurrentPrinter.h"
#include "core/render/TextItemLayout.h"
#include "core/settings/AppSettings.h"
#include "core/settings/WinColor.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QToolButton>

using namespace Qt::StringLiterals;

void MainWindow::loadDesign(const QString &path)
{
    d->m_loadFileName = path;
    const MainWindowPrivate::ProgramFill fill(*d);
    // Whatever the load changed, an opened design starts with nothing to undo.
    if (!d->plNosiPrinter1->LoadFromFile(DesignFile::printerSettingsPath(path))) {
        MessageBoxes::warning(this, DesignFile::printerSettingsUnreadableMessage(d->plNosiPrinter1->errorString()));
        startStepsAfresh(d->document->design());
        return;
    }
    UpdateLock freeze(this);
    // The card follows the paper; until the design is read, what it holds is laid out afresh
    // on it.
    sizeCardToPaper();
    Design design = d->document->design();
    design.paper = d->plNosiPrinter1->settingsData();
    DesignLayout::layOutAfresh(design, d->FraSetDisp1->cardSize(), ppi());
    showPaperSize();
    showMizuhiki();  // the mizuhiki picture follows the new card size
    if (layout())
        layout()->activate();

    QString error;
    const std::optional<QStringList> lines = DesignFile::readLines(path, &error);
    if (lines && lines->first() != DesignFile::fileTag())
        error = DesignFile::notADesignMessage();
    else if (lines) {
        // A bad line ends the load there: what was read before it stays on the card.
        design = DesignLayout::readDesign(*lines, d->FraSetDisp1->cardSize(), ppi(), &error);
        design.paper = d->plNosiPrinter1->settingsData();
    }
    startStepsAfresh(design);
    showDesign(design);
    selectTextItem(d->PaintBoxEL1);
    if (lines && lines->first() != DesignFile::fileTag())
        MessageBoxes::show(this, {u"警告"_s, error, QMessageBox::Warning, QMessageBox::Ok});
    else if (!error.isEmpty())
        reportFileError(error);
}

void MainWindow::showDesign(const Design &design) { showDesignChange(nullptr, design); }

void MainWindow::showDesignChange(const Design *from, const Design &to)
{
    // The printer follows the design's paper; it already has it when the change began there.
    if (from && to.paper && from->paper != to.paper && d->plNosiPrinter1->settingsData() != to.paper) {
        // The card follows the paper and lays its items out afresh: all of the design is
        // shown again on it.
        if (d->plNosiPrinter1->restoreSettings(*to.paper))
            showPaper();
        from = nullptr;
    }
    if (!from) {
        removeAddedItems();
        deselectItem();
    }
    const auto differs = [&](auto member) { return !from || from->*member != to.*member; };
    if (differs(&Design::kind)) {
        QRadioButton *kinds[] = {d->rbOmoteSyu1, d->rbOmoteSyu2, d->rbOmoteSyu3};
        QRadioButton *kind = kinds[qBound(1, to.kind, 3) - 1];
        kind->setChecked(true);
        showInscriptionKind(kind);  // the inscription word list of that kind
    }
    if (differs(&Design::namesAlignment)) {
        switch (to.namesAlignment) {
        case ItemAlignment::Center: d->rbSoroe1->setChecked(true); break;
        case ItemAlignment::Left: d->rbSoroe2->setChecked(true); break;
        case ItemAlignment::Right: d->rbSoroe3->setChecked(true); break;
        }
    }
    if (differs(&Design::nameSpacing))
        d->nedtGSpace->setValue(to.nameSpacing);
    if (differs(&Design::offsetY))
        d->nedtOfsetY->setValue(to.offsetY);
    if (differs(&Design::offsetX))
        d->nedtOfsetX->setValue(to.offsetX);
    if (differs(&Design::mizuhikiKind))
        d->cmbMizuhiki->setCurrentIndex(to.mizuhikiKind);  // its change shows the picture
    // A field the user is typing in already shows it: set again, its caret would jump.
    if (differs(&Design::inscription) && d->cmbOmote->currentText() != to.inscription)
        d->cmbOmote->setEditText(to.inscription);
    if (differs(&Design::names) && TextItemLayout::memoLines(d->memNagaki->toPlainText()) != to.names)
        d->memNagaki->setPlainText(TextItemLayout::memoText(to.names));
    if (differs(&Design::namesTitle)) {
        d->ssbTitle->setChecked(to.namesTitle);
        offerNameCustoms();  // the givers are counted from another line
    }

    if (from) {
        for (const DesignItem &gone : from->backToFront) {
            if (!to.item(gone.name))
                removeAddedItem(gone.name);
        }
    }
    // An item is shown again when it changed or what it shows did.
    const bool namesChanged = differs(&Design::names) || differs(&Design::nameSpacing)
                              || differs(&Design::namesAlignment) || differs(&Design::namesTitle);
    const bool inscriptionChanged = differs(&Design::inscription);
    for (const DesignItem &shown : to.backToFront) {
        const DesignItem *before = from ? from->item(shown.name) : nullptr;
        const bool same = before && *before == shown && !(shown.name == Design::NamesName && namesChanged)
                          && !(shown.name == Design::InscriptionName && inscriptionChanged);
        if (!same)
            showItem(shown, to);
    }

    const auto order = [](const Design &design) {
        QStringList names;
        for (const DesignItem &item : design.backToFront)
            names.append(item.name);
        return names;
    };
    if (!from || order(*from) != order(to)) {
        for (const DesignItem &shown : to.backToFront)
            itemWidget(shown.name)->raise();
    }
}

QWidget *MainWindow::itemWidget(const QString &name) const
{
    return d->FraSetDisp1->pnlCard->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
}

void MainWindow::showItem(const DesignItem &shown, const Design &design)
{
    QWidget *widget = itemWidget(shown.name);
    if (shown.kind == DesignItem::Kind::Picture) {
        auto *picture = qobject_cast<PictureItemFrame *>(widget);
        if (!picture || picture->PicPath != shown.picturePath) {
            delete widget;
            showPicture(shown);
        }
        itemWidget(shown.name)->setGeometry(shown.geometry);
        return;
    }
    auto *item = qobject_cast<TextItemFrame *>(widget);
    if (!item) {
        item = new TextItemFrame(d->FraSetDisp1->pnlCard);
        item->setObjectName(shown.name);
        item->LineColor = colorFromWin(settings().unselectedFrameColor);
        attachTextItemHandlers(item);
        item->show();
    }
    // As stored, even off the card.
    measureTextItem(item, shown, design);
}

void MainWindow::showPicture(const DesignItem &shown)
{
    auto *picture = new PictureItemFrame(d->FraSetDisp1->pnlCard);
    picture->setObjectName(shown.name);
    attachPictureItemHandlers(picture);
    picture->PicPath = shown.picturePath;
    showPictureOn(picture);
    picture->setGeometry(shown.geometry);
    picture->show();
}
