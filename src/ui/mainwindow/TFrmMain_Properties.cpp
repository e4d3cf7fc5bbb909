// The property panel: showing the selected text item's properties and applying every edit
// at once; the all-fonts button; adding extra text items.
#include "mainwindow/TFrmMain.h"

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
    pnlFld->setEnabled(true);

    if (inscription)
        lblFldName->setText(u"表書き"_s);
    else if (names)
        lblFldName->setText(u"名前"_s);
    else
        lblFldName->setText(u"追加項目"_s + item->objectName().mid(ItemNames::textPrefix().size()));

    grpOmoteSyu->setVisible(inscription);
    cmbOmote->setVisible(inscription);
    grpSoroe->setVisible(names);
    memNagaki->setVisible(names);
    cmbMoji->setVisible(extra);
    nedtGSpace->parentWidget()->setVisible(names);

    if (inscription)
        cmbOmote->setEditText(item->Moji);
    if (extra)
        cmbMoji->setEditText(item->Moji);
    if (names) {
        switch (item->Alignment()) {
        case ItemAlignment::Center: rbSoroe1->setChecked(true); break;
        case ItemAlignment::Left: rbSoroe2->setChecked(true); break;
        case ItemAlignment::Right: rbSoroe3->setChecked(true); break;
        }
    }

    ccmbFontColor->setSelectedColor(item->FontColor);
    fcmbFldFont->setCurrentIndex(fcmbFldFont->findText(item->FontName));
    // A font that is not installed here (a design made on Windows) selects nothing; its
    // name still shows, greyed, and the item keeps it.
    fcmbFldFont->setPlaceholderText(item->FontName);

    int size = item->FontSize == 0 ? 11 : std::abs(item->FontSize);
    cmbFontSize->setCurrentIndex(cmbFontSize->findText(QString::number(size)));

    ssbIta->setChecked(item->Ita());
    ssbBold->setChecked(item->Bold());
    ssbTate->setChecked(item->Tate());
    edtDummy->setFocus();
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
                       sender->objectName() + u'/' + (FActObj ? FActObj->objectName() : QString()));
        };
    };
    for (QToolButton *b : {ssbTate, ssbIta, ssbBold})
        connect(b, &QToolButton::clicked, this, apply(b));
    for (QRadioButton *b : {rbSoroe1, rbSoroe2, rbSoroe3})
        connect(b, &QRadioButton::clicked, this, apply(b));
    connect(cmbOmote, &QComboBox::editTextChanged, this, type(cmbOmote));
    connect(cmbMoji, &QComboBox::editTextChanged, this, type(cmbMoji));
    connect(memNagaki, &QPlainTextEdit::textChanged, this, type(memNagaki));
    connect(nedtGSpace, &QDoubleSpinBox::valueChanged, this, type(nedtGSpace));
    connect(fcmbFldFont, &QComboBox::currentIndexChanged, this, apply(fcmbFldFont));
    connect(cmbFontSize, &QComboBox::currentIndexChanged, this, apply(cmbFontSize));
    connect(ccmbFontColor, &QComboBox::currentIndexChanged, this, apply(ccmbFontColor));
    connect(actFldProSet, &QAction::triggered, this, apply(actFldProSet));
    connect(ssbAllFont, &QToolButton::clicked, this, &TFrmMain::ssbAllFontClick);
}

void TFrmMain::actFldProSetExecute(QObject *sender)
{
    if (FblnCancel)
        return;
    if (sender == ssbTate) {
        // Vertical writing goes with the "@" variant of the font, and back.
        FblnCancel = true;
        const int remembered = fcmbFldFont->currentIndex();
        QString name = fcmbFldFont->currentText();
        const bool vertical = name.startsWith(u'@');
        if (ssbTate->isChecked() && !vertical)
            name.prepend(u'@');
        else if (!ssbTate->isChecked() && vertical)
            name.remove(0, 1);
        const int found = fcmbFldFont->findText(name);
        fcmbFldFont->setCurrentIndex(found >= 0 ? found : remembered);
        auto *item = qobject_cast<TPaintBoxEL *>(FActObj);
        if (item && !fcmbFldFont->currentText().isEmpty())
            item->FontName = fcmbFldFont->currentText();
        FblnCancel = false;
    }
    ApplyPanelToItem(qobject_cast<TPaintBoxEL *>(FActObj));
}

void TFrmMain::ApplyPanelToItem(TPaintBoxEL *item)
{
    if (!item)
        return;
    item->FontColor = ccmbFontColor->selectedColor();
    bool isNumber = false;
    const int size = cmbFontSize->currentText().toInt(&isNumber);
    item->FontSize = isNumber ? size : 11;
    if (item == PaintBoxEL2)
        item->setAlignment(rbSoroe1->isChecked() ? ItemAlignment::Center
                           : rbSoroe2->isChecked() ? ItemAlignment::Left
                                                   : ItemAlignment::Right);
    else
        item->setAlignment(ItemAlignment::Left);
    item->setBold(ssbBold->isChecked());
    item->setIta(ssbIta->isChecked());
    item->setTate(ssbTate->isChecked());
    // No selection (a font not installed here) finds no name: the item keeps its own.
    if (!fcmbFldFont->currentText().isEmpty())
        item->FontName = fcmbFldFont->currentText();
    if (item == PaintBoxEL1)
        item->Moji = cmbOmote->currentText();
    else if (item != PaintBoxEL2)
        item->Moji = cmbMoji->currentText();
    item->update();
    MeasureTextItem(item);
}

void TFrmMain::ssbAllFontClick()
{
    const QString name = fcmbFldFont->currentText();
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
    PBEL = createTextItem(number);
    const bool wasCancel = FblnCancel;
    FblnCancel = true;
    const DefaultFont &font = settings().fonts[2];
    PBEL->FontSize = font.size;
    PBEL->FontColor = colorFromWin(font.color);
    PBEL->setTate(true);
    PBEL->setAlignment(ItemAlignment::Left);
    PBEL->FontName = font.name;
    PBEL->move(0, 0);
    MeasureTextItem(PBEL);
    FstrlBring.append(PBEL->objectName());
    FstrlBring.move(FstrlBring.size() - 1, 0);
    pnlFld->setEnabled(true);
    DeselectItem();
    FActObj = PBEL;
    actSetBringExecute();
    PBEL->LineColor = colorFromWin(settings().selectedFrameColor);
    PaintTextItem(PBEL);
    ShowItemProperties(PBEL);
    FblnCancel = wasCancel;
}
