// Opening a design: the printer settings, the card, then every line of the design file in
// file order.
#include "mainwindow/TFrmMain.h"

#include "card/TFraSetDisp.h"
#include "card/TImageEL.h"
#include "card/TPaintBoxEL.h"
#include "docs/DesignFile.h"
#include "model/Design.h"
#include "platform/MessageBoxes.h"
#include "platform/TNumberEdit.h"
#include "print/TplSetPrinter.h"
#include "settings/AppSettings.h"
#include "settings/WinColor.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextCursor>

using namespace Qt::StringLiterals;

namespace {

// Clears the panel guard on every way out of the load.
struct GuardClear {
    bool &guard;
    ~GuardClear() { guard = false; }
};

} // namespace

void TFrmMain::LoadDesign(const QString &path)
{
    FLoadFileName = path;
    // Whatever the load changed, an opened design starts with nothing to undo.
    const auto fresh = qScopeGuard([this] { startStepsAfresh(); });
    FblnCancel = true;
    GuardClear clearGuard{FblnCancel};
    if (!plNosiPrinter1->LoadFromFile(DesignFile::printerSettingsPath(path))) {
        MessageBoxes::warning(this, DesignFile::printerSettingsUnreadableMessage(plNosiPrinter1->errorString()));
        return;
    }
    SizeCardToPaper();
    UpdateLock freeze(this);
    ShowPaperSize();
    ShowMizuhiki();  // the mizuhiki picture follows the new card size
    if (layout())
        layout()->activate();

    QString error;
    const std::optional<QStringList> lines = DesignFile::readLines(path, &error);
    if (!lines) {
        reportFileError(error);
        return;
    }
    if (lines->first() != DesignFile::fileTag()) {
        MessageBoxes::show(this, {u"警告"_s, DesignFile::notADesignMessage(), QMessageBox::Warning, QMessageBox::Ok});
        return;
    }
    // A bad line ends the load there: what was read before it stays on the card.
    const Design design = DesignFile::readDesign(*lines, currentDesign(), &error);
    FblnCancel = true;  // the card resize has cleared it
    showDesign(design);
    if (!error.isEmpty()) {
        reportFileError(error);
        return;
    }
    FActObj = PaintBoxEL1;
    PaintBoxEL1->LineColor = colorFromWin(settings().selectedFrameColor);
    PaintTextItem(PaintBoxEL1);
    ShowItemProperties(PaintBoxEL1);
}

void TFrmMain::showDesign(const Design &design) { showDesignChange(nullptr, design); }

void TFrmMain::showDesignChange(const Design *from, const Design &to)
{
    if (from && to.paper && from->paper != to.paper) {
        // The card follows the paper and lays its items out afresh: all of the design is
        // shown again on it.
        if (plNosiPrinter1->restoreSettings(*to.paper))
            showPaper();
        from = nullptr;
    }
    if (!from) {
        removeAddedItems();
        DeselectItem();
    }
    const auto differs = [&](auto member) { return !from || from->*member != to.*member; };
    if (differs(&Design::kind)) {
        QRadioButton *kinds[] = {rbOmoteSyu1, rbOmoteSyu2, rbOmoteSyu3};
        QRadioButton *kind = kinds[qBound(1, to.kind, 3) - 1];
        kind->setChecked(true);
        rbOmoteSyu1Click(kind);  // the inscription word list of that kind
    }
    if (differs(&Design::namesAlignment)) {
        switch (to.namesAlignment) {
        case ItemAlignment::Center: rbSoroe1->setChecked(true); break;
        case ItemAlignment::Left: rbSoroe2->setChecked(true); break;
        case ItemAlignment::Right: rbSoroe3->setChecked(true); break;
        }
        PaintBoxEL2->setAlignment(to.namesAlignment);
    }
    if (differs(&Design::nameSpacing))
        nedtGSpace->setValue(to.nameSpacing);
    if (differs(&Design::offsetY))
        nedtOfsetY->setValue(to.offsetY);
    if (differs(&Design::offsetX))
        nedtOfsetX->setValue(to.offsetX);
    if (differs(&Design::mizuhikiKind))
        cmbMizuhiki->setCurrentIndex(to.mizuhikiKind);  // its change shows the picture
    if (differs(&Design::inscription))
        cmbOmote->setEditText(to.inscription);
    if (differs(&Design::names))
        memNagaki->setPlainText(to.names.join(u'\n'));

    if (from) {
        for (const DesignItem &gone : from->backToFront) {
            if (!to.item(gone.name))
                removeAddedItem(gone.name);
        }
    }
    // An item is shown again when it changed or what it shows did.
    const bool namesChanged = differs(&Design::names) || differs(&Design::nameSpacing)
                              || differs(&Design::namesAlignment);
    const bool inscriptionChanged = differs(&Design::inscription);
    for (const DesignItem &d : to.backToFront) {
        const DesignItem *before = from ? from->item(d.name) : nullptr;
        const bool same = before && *before == d && !(d.name == Design::NamesName && namesChanged)
                          && !(d.name == Design::InscriptionName && inscriptionChanged);
        if (!same)
            showItem(d, to);
    }

    QStringList frontToBack;
    for (const DesignItem &d : to.backToFront)
        frontToBack.prepend(d.name);
    if (!from || FstrlBring != frontToBack) {
        FstrlBring = frontToBack;
        for (const DesignItem &d : to.backToFront)
            itemWidget(d.name)->raise();
    }
}

QWidget *TFrmMain::itemWidget(const QString &name) const
{
    return FraSetDisp1->pnlCard->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
}

void TFrmMain::showItem(const DesignItem &d, const Design &design)
{
    QWidget *widget = itemWidget(d.name);
    if (d.kind == DesignItem::Kind::Picture) {
        auto *picture = qobject_cast<TImageEL *>(widget);
        if (!picture || picture->PicPath != d.picturePath) {
            delete widget;
            showPicture(d);
        }
        itemWidget(d.name)->setGeometry(d.geometry);
        return;
    }
    auto *item = qobject_cast<TPaintBoxEL *>(widget);
    if (!item) {
        item = new TPaintBoxEL(FraSetDisp1->pnlCard);
        item->setObjectName(d.name);
        attachTextItemHandlers(item);
        item->show();
        PBEL = item;
    }
    item->FontName = d.fontName;
    item->FontSize = d.fontSize;
    item->FontColor = d.color;
    item->setTate(d.vertical);
    item->setIta(d.italic);
    item->setBold(d.bold);
    item->Moji = item == PaintBoxEL1 ? design.inscription : d.text;
    MeasureTextItem(item);
    PaintTextItem(item);
    // As stored, even off the card.
    item->move(d.position);
}

void TFrmMain::showPicture(const DesignItem &d)
{
    auto *picture = new TImageEL(FraSetDisp1->pnlCard);
    picture->setObjectName(d.name);
    attachPictureItemHandlers(picture);
    picture->PicPath = d.picturePath;
    showPictureOn(picture);
    picture->setGeometry(d.geometry);
    picture->show();
    IMG = picture;
}
