// Opening a design: the printer settings, the card, then every line of the design file in
// file order.
#include "app/TFrmMain.h"

#include "card/PictureFile.h"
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
    PaintBoxEL1->LineColor = colorFromWin(sharedSettings().selectedFrameColor);
    PaintTextItem(PaintBoxEL1);
    ShowItemProperties(PaintBoxEL1);
}

void TFrmMain::showDesign(const Design &design)
{
    removeAddedItems();
    DeselectItem();
    FstrlBring.clear();

    QRadioButton *kinds[] = {rbOmoteSyu1, rbOmoteSyu2, rbOmoteSyu3};
    QRadioButton *kind = kinds[qBound(1, design.kind, 3) - 1];
    kind->setChecked(true);
    rbOmoteSyu1Click(kind);  // the inscription word list of that kind
    switch (design.namesAlignment) {
    case ItemAlignment::Center: rbSoroe1->setChecked(true); break;
    case ItemAlignment::Left: rbSoroe2->setChecked(true); break;
    case ItemAlignment::Right: rbSoroe3->setChecked(true); break;
    }
    PaintBoxEL2->setAlignment(design.namesAlignment);
    nedtGSpace->setValue(design.nameSpacing);
    nedtOfsetY->setValue(design.offsetY);
    nedtOfsetX->setValue(design.offsetX);
    cmbMizuhiki->setCurrentIndex(design.mizuhikiKind);  // its change shows the picture
    cmbOmote->setEditText(design.inscription);
    memNagaki->setPlainText(design.names.join(u'\n'));

    for (const DesignItem &d : design.backToFront) {
        FstrlBring.prepend(d.name);
        if (d.kind == DesignItem::Kind::Picture) {
            showPicture(d);
            continue;
        }
        TPaintBoxEL *item = d.name == Design::InscriptionName ? PaintBoxEL1
                            : d.name == Design::NamesName     ? PaintBoxEL2
                                                              : nullptr;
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
        item->raise();
    }
}

void TFrmMain::showPicture(const DesignItem &d)
{
    const PictureFile::Result read = PictureFile::read(d.picturePath);
    auto *picture = new TImageEL(FraSetDisp1->pnlCard);
    picture->setObjectName(d.name);
    attachPictureItemHandlers(picture);
    picture->setScaledContents(true);
    picture->setPixmap(QPixmap::fromImage(read.image));
    picture->setGeometry(d.geometry);
    picture->PicPath = d.picturePath;
    picture->show();
    picture->raise();
    IMG = picture;
}
