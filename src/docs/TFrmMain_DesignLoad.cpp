// Opening a design: the printer settings, the card, then every line of the design file in
// file order.
#include "app/TFrmMain.h"

#include "card/PictureFile.h"
#include "card/TFraSetDisp.h"
#include "card/TImageEL.h"
#include "card/TPaintBoxEL.h"
#include "docs/DesignFile.h"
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
    FblnCancel = true;  // the card resize has cleared it
    removeAddedItems();
    DeselectItem();
    memNagaki->clear();
    FstrlBring.clear();

    int records = 0;
    int nameLines = 0;
    for (const QString &line : *lines) {
        if (!applyDesignLine(line, records, nameLines))
            return;
    }
    FActObj = PaintBoxEL1;
    PaintBoxEL1->LineColor = colorFromWin(sharedSettings().selectedFrameColor);
    PaintTextItem(PaintBoxEL1);
    ShowItemProperties(PaintBoxEL1);
}

bool TFrmMain::applyDesignLine(const QString &line, int &records, int &nameLines)
{
    const QString tag = line.left(DesignFile::TagLength);
    const QString value = line.mid(DesignFile::TagLength);
    if (tag == u"OPTOMT"_s) {
        QRadioButton *kinds[] = {rbOmoteSyu1, rbOmoteSyu2, rbOmoteSyu3};
        const int kind = DesignFile::parseInt(value, 1);
        if (kind >= 1 && kind <= 3) {
            kinds[kind - 1]->setChecked(true);
            rbOmoteSyu1Click(kinds[kind - 1]);  // the inscription word list of that kind
        }
    } else if (tag == u"OPTSOL"_s) {
        QRadioButton *aligns[] = {rbSoroe1, rbSoroe2, rbSoroe3};
        const ItemAlignment alignments[] = {ItemAlignment::Center, ItemAlignment::Left, ItemAlignment::Right};
        const int align = DesignFile::parseInt(value, 1);
        if (align >= 1 && align <= 3) {
            aligns[align - 1]->setChecked(true);
            PaintBoxEL2->setAlignment(alignments[align - 1]);
        }
    } else if (tag == u"GYOKAN"_s || tag == u"OFFSUD"_s || tag == u"OFFSLR"_s) {
        const std::optional<double> number = DesignFile::parseDecimal(value);
        if (!number) {
            reportFileError(DesignFile::notANumberMessage(value));
            return false;
        }
        TNumberEdit *field = tag == u"GYOKAN"_s ? nedtGSpace : tag == u"OFFSUD"_s ? nedtOfsetY : nedtOfsetX;
        field->setValue(*number);
    } else if (tag == u"MIZCMB"_s) {
        cmbMizuhiki->setCurrentIndex(DesignFile::parseInt(value, 0));  // its change shows the picture
    } else if (tag == u"TXTOMT"_s) {
        cmbOmote->setEditText(value);
    } else if (tag == u"NAMEMJ"_s) {
        if (nameLines >= DesignFile::MaxNameLines) {
            reportFileError(DesignFile::tooManyNamesMessage());
            return false;
        }
        // Appended as its own line, empty ones too.
        QTextCursor cursor(memNagaki->document());
        cursor.movePosition(QTextCursor::End);
        if (nameLines++ > 0)
            cursor.insertBlock();
        cursor.insertText(value);
    } else if (tag == u"FLDDAT"_s || tag == u"IMGDAT"_s) {
        if (++records > DesignFile::MaxItemRecords) {
            reportFileError(DesignFile::tooManyItemsMessage());
            return false;
        }
        return tag == u"FLDDAT"_s ? applyTextRecord(value) : applyPictureRecord(value);
    }
    return true;
}

// A name the card already uses, or one that is no identifier, ends the load.
static QString nameProblem(const QString &name, const QWidget *frame)
{
    if (!DesignFile::isValidItemName(name))
        return DesignFile::unusableItemNameMessage(name);
    if (frame->findChild<QObject *>(name))
        return DesignFile::takenItemNameMessage(name);
    return {};
}

bool TFrmMain::applyTextRecord(const QString &value)
{
    QString error;
    const std::optional<DesignFile::TextRecord> r = DesignFile::parseTextRecord(value, &error);
    if (!r) {
        reportFileError(error);
        return false;
    }
    TPaintBoxEL *item = r->name == u"PaintBoxEL1"_s ? PaintBoxEL1 : r->name == u"PaintBoxEL2"_s ? PaintBoxEL2 : nullptr;
    if (!item) {
        error = nameProblem(r->name, FraSetDisp1);
        if (!error.isEmpty()) {
            reportFileError(error);
            return false;
        }
        item = new TPaintBoxEL(FraSetDisp1->pnlCard);
        item->setObjectName(r->name);
        attachTextItemHandlers(item);
        item->show();
        PBEL = item;
    }
    FstrlBring.prepend(r->name);
    item->FontName = r->fontName;
    item->FontSize = r->fontSize;
    item->FontColor = colorFromWin(r->color);
    item->setTate(r->tate);
    item->setIta(r->ita);
    item->setBold(r->bold);
    item->Moji = r->text;
    MeasureTextItem(item);
    PaintTextItem(item);
    // As stored, even off the card.
    item->move(r->left, r->top);
    item->raise();
    return true;
}

bool TFrmMain::applyPictureRecord(const QString &value)
{
    QString error;
    const std::optional<DesignFile::PictureRecord> r = DesignFile::parsePictureRecord(value, &error);
    if (!r) {
        reportFileError(error);
        return false;
    }
    const QFileInfo file(r->path);
    if (!file.exists())
        return true;  // a picture moved away: the design loads without it
    error = nameProblem(r->name, FraSetDisp1);
    if (error.isEmpty() && !file.isFile())  // a FIFO or a device would block the reader
        error = DesignFile::unreadablePictureMessage(r->path);
    PictureFile::Result read;
    if (error.isEmpty()) {
        read = PictureFile::read(r->path);
        error = read.error;
    }
    if (!error.isEmpty()) {
        reportFileError(error);
        return false;
    }
    auto *picture = new TImageEL(FraSetDisp1->pnlCard);
    picture->setObjectName(r->name);
    attachPictureItemHandlers(picture);
    FstrlBring.prepend(r->name);
    picture->setScaledContents(true);
    picture->setPixmap(QPixmap::fromImage(read.image));
    picture->setGeometry(r->left, r->top, r->width, r->height);
    picture->PicPath = r->path;
    picture->show();
    picture->raise();
    IMG = picture;
    return true;
}
