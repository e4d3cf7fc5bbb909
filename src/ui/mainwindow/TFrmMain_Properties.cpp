// The property panel: showing the selected text item's properties and applying every edit
// at once; the all-fonts button; adding extra text items.
#include "mainwindow/TFrmMain.h"
#include "mainwindow/TFrmMainPrivate.h"

#include "model/DesignStep.h"

#include "card/ItemNames.h"
#include "card/TPaintBoxEL.h"
#include "platform/MessageBoxes.h"
#include "settings/AppSettings.h"
#include "settings/WinColor.h"
#include "platform/TColorComboBox.h"
#include "platform/TFontNameComboBox.h"
#include "platform/TNumberEdit.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

void TFrmMain::ShowItemProperties(QWidget *widget)
{
    auto *item = qobject_cast<TPaintBoxEL *>(widget);
    if (!item)
        return;
    const int number = ItemNames::textItemNumber(item->objectName());
    const bool inscription = number == ItemNames::InscriptionNumber;
    const bool names = number == ItemNames::NamesNumber;
    const bool extra = !inscription && !names;
    // A picture selected before (or deleted) left the panel disabled.
    d->pnlFld->setEnabled(true);

    if (inscription)
        showSelectedItemName(u"表書き"_s);
    else if (names)
        showSelectedItemName(u"名前"_s, true);
    else
        showSelectedItemName(u"追加項目"_s + item->objectName().mid(ItemNames::textPrefix().size()));

    d->grpOmoteSyu->setVisible(inscription);
    d->cmbOmote->setVisible(inscription);
    d->cmbYouto->setVisible(inscription);
    d->grpSoroe->setVisible(names);
    d->memNagaki->setVisible(names);
    d->cmbMoji->setVisible(extra);
    d->nedtGSpace->parentWidget()->setVisible(names);

    if (inscription)
        d->cmbOmote->setEditText(item->Moji);
    if (extra)
        d->cmbMoji->setEditText(item->Moji);
    if (names) {
        switch (item->Alignment()) {
        case ItemAlignment::Center: d->rbSoroe1->setChecked(true); break;
        case ItemAlignment::Left: d->rbSoroe2->setChecked(true); break;
        case ItemAlignment::Right: d->rbSoroe3->setChecked(true); break;
        }
    }

    d->ccmbFontColor->setSelectedColor(item->FontColor);
    d->fcmbFldFont->setCurrentIndex(d->fcmbFldFont->findText(item->FontName));
    // A font that is not installed here (a design made on Windows) selects nothing; its
    // name still shows, greyed, and the item keeps it.
    d->fcmbFldFont->setPlaceholderText(item->FontName);

    int size = item->FontSize == 0 ? 11 : std::abs(item->FontSize);
    d->cmbFontSize->setCurrentIndex(d->cmbFontSize->findText(QString::number(size)));

    d->ssbIta->setChecked(item->Ita());
    d->ssbBold->setChecked(item->Bold());
    d->ssbTate->setChecked(item->Tate());
    d->edtDummy->setFocus();
}

void TFrmMain::showSelectedItemName(const QString &caption, bool names)
{
    d->lblFldName->setText(caption);
    d->pnlNameCustoms->setVisible(names);
}

void TFrmMain::connectPanel()
{
    auto apply = [this](QObject *sender) {
        return [this, sender] {
            actFldProSetExecute(sender);
            recordStep();
        };
    };
    // Keystrokes in one field for one item merge into one step.
    auto type = [this](QObject *sender) {
        return [this, sender] {
            actFldProSetExecute(sender);
            recordStep(DesignStep::Kind::Typing,
                       sender->objectName() + u'/' + (d->FActObj ? d->FActObj->objectName() : QString()));
        };
    };
    for (QToolButton *b : {d->ssbTate, d->ssbIta, d->ssbBold})
        connect(b, &QToolButton::clicked, this, apply(b));
    for (QRadioButton *b : {d->rbSoroe1, d->rbSoroe2, d->rbSoroe3})
        connect(b, &QRadioButton::clicked, this, apply(b));
    connect(d->cmbOmote, &QComboBox::editTextChanged, this, type(d->cmbOmote));
    connect(d->cmbMoji, &QComboBox::editTextChanged, this, type(d->cmbMoji));
    connect(d->memNagaki, &QPlainTextEdit::textChanged, this, type(d->memNagaki));
    connect(d->nedtGSpace, &QDoubleSpinBox::valueChanged, this, type(d->nedtGSpace));
    connect(d->fcmbFldFont, &QComboBox::currentIndexChanged, this, apply(d->fcmbFldFont));
    connect(d->cmbFontSize, &QComboBox::currentIndexChanged, this, apply(d->cmbFontSize));
    connect(d->ccmbFontColor, &QComboBox::currentIndexChanged, this, apply(d->ccmbFontColor));
    connect(d->actFldProSet, &QAction::triggered, this, apply(d->actFldProSet));
    connect(d->ssbAllFont, &QToolButton::clicked, this, &TFrmMain::ssbAllFontClick);
}

void TFrmMain::actFldProSetExecute(QObject *sender)
{
    if (d->filling())
        return;
    if (sender == d->ssbTate) {
        // Vertical writing goes with the "@" variant of the font, and back.
        const TFrmMainPrivate::ProgramFill fill(*d);
        const int remembered = d->fcmbFldFont->currentIndex();
        QString name = d->fcmbFldFont->currentText();
        const bool vertical = name.startsWith(u'@');
        if (d->ssbTate->isChecked() && !vertical)
            name.prepend(u'@');
        else if (!d->ssbTate->isChecked() && vertical)
            name.remove(0, 1);
        const int found = d->fcmbFldFont->findText(name);
        d->fcmbFldFont->setCurrentIndex(found >= 0 ? found : remembered);
        auto *item = qobject_cast<TPaintBoxEL *>(d->FActObj);
        if (item && !d->fcmbFldFont->currentText().isEmpty())
            item->FontName = d->fcmbFldFont->currentText();
    }
    ApplyPanelToItem(qobject_cast<TPaintBoxEL *>(d->FActObj));
}

void TFrmMain::ApplyPanelToItem(TPaintBoxEL *item)
{
    if (!item)
        return;
    item->FontColor = d->ccmbFontColor->selectedColor();
    bool isNumber = false;
    const int size = d->cmbFontSize->currentText().toInt(&isNumber);
    item->FontSize = isNumber ? size : 11;
    if (item == d->PaintBoxEL2)
        item->setAlignment(d->rbSoroe1->isChecked() ? ItemAlignment::Center
                           : d->rbSoroe2->isChecked() ? ItemAlignment::Left
                                                   : ItemAlignment::Right);
    else
        item->setAlignment(ItemAlignment::Left);
    item->setBold(d->ssbBold->isChecked());
    item->setIta(d->ssbIta->isChecked());
    item->setTate(d->ssbTate->isChecked());
    // No selection (a font not installed here) finds no name: the item keeps its own.
    if (!d->fcmbFldFont->currentText().isEmpty())
        item->FontName = d->fcmbFldFont->currentText();
    if (item == d->PaintBoxEL1)
        item->Moji = d->cmbOmote->currentText();
    else if (item != d->PaintBoxEL2)
        item->Moji = d->cmbMoji->currentText();
    item->update();
    MeasureTextItem(item);
}

void TFrmMain::ssbAllFontClick()
{
    const QString name = d->fcmbFldFont->currentText();
    if (name.isEmpty())
        return;
    for (TPaintBoxEL *item : textItems()) {
        item->FontName = name;
        MeasureTextItem(item);
        PaintTextItem(item);
    }
}

void TFrmMain::actAddFldExecute()
{
    QStringList used;
    for (TPaintBoxEL *item : textItems())
        used.append(item->objectName());
    const int number = ItemNames::lowestFreeNumber(used, ItemNames::textPrefix(), ItemNames::FirstExtraTextNumber,
                                                   ItemNames::LastNumber);
    if (number < 0) {
        MessageBoxes::show(this, {u"警告"_s, u"これ以上追加できません。"_s, QMessageBox::Warning, QMessageBox::Ok});
        return;
    }
    d->PBEL = createTextItem(number);
    const TFrmMainPrivate::ProgramFill fill(*d);
    const DefaultFont &font = settings().fonts[2];
    d->PBEL->FontSize = font.size;
    d->PBEL->FontColor = colorFromWin(font.color);
    d->PBEL->setTate(true);
    d->PBEL->setAlignment(ItemAlignment::Left);
    d->PBEL->FontName = font.name;
    d->PBEL->move(0, 0);
    MeasureTextItem(d->PBEL);
    d->FstrlBring.append(d->PBEL->objectName());
    d->FstrlBring.move(d->FstrlBring.size() - 1, 0);
    d->pnlFld->setEnabled(true);
    DeselectItem();
    d->FActObj = d->PBEL;
    actSetBringExecute();
    d->PBEL->LineColor = colorFromWin(settings().selectedFrameColor);
    PaintTextItem(d->PBEL);
    ShowItemProperties(d->PBEL);
}
