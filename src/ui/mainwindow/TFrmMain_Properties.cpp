// The property panel: showing the selected text item's properties and applying every edit
// at once; the all-fonts button; adding extra text items.
#include "mainwindow/TFrmMain.h"
#include "mainwindow/TFrmMainPrivate.h"

#include "model/DesignStep.h"
#include "render/TextItemLayout.h"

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

// Carries values between the selected text item and the property panel. Showing an item fills the
// fields while a ProgramFill guard is alive, and actFldProSetExecute returns early during that
// time, so the fields' own signals change nothing. A user's edit goes the other way: a signal
// wired in connectPanel reaches actFldProSetExecute, which has editDesign run ApplyPanelToItem on
// the design. That copies the whole panel and not just the changed field, so the panel must
// already show the item being edited. The all-fonts button and new items also change the design
// through editDesign.
void TFrmMain::ShowItemProperties(QWidget *widget)
{
    // A null pointer or a widget that is not a text item, such as a picture, leaves the panel as
    // it is.
    auto *item = qobject_cast<TPaintBoxEL *>(widget);
    if (!item)
        return;
    // Showing the item's values applies nothing back.
    const TFrmMainPrivate::ProgramFill fill(*d);
    // The item's role comes from the number in its object name, so the names given at creation
    // must keep their form. A number that is neither the inscription's nor the names' counts as an
    // extra item.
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

    // Setting the same text again would move the cursor to the end, so the field is written only
    // when it differs.
    if (inscription && d->cmbOmote->currentText() != item->Moji)
        d->cmbOmote->setEditText(item->Moji);
    if (extra)
        d->cmbMoji->setEditText(item->Moji);
    // Only the alignment is filled in for the names. Their text and spacing live in the panel's
    // own fields, which contentOf and nameSpacingPixels read directly.
    if (names) {
        switch (item->Alignment()) {
        case ItemAlignment::Center: d->rbSoroe1->setChecked(true); break;
        case ItemAlignment::Left: d->rbSoroe2->setChecked(true); break;
        case ItemAlignment::Right: d->rbSoroe3->setChecked(true); break;
        }
    }

    d->ccmbFontColor->setSelectedColor(item->FontColor);
    // findText gives -1 for an unknown family, and index -1 clears the selection.
    d->fcmbFldFont->setCurrentIndex(d->fcmbFldFont->findText(item->FontName));
    // A font that is not installed here (a design made on Windows) selects nothing; its
    // name still shows, greyed, and the item keeps it.
    d->fcmbFldFont->setPlaceholderText(item->FontName);

    // A size of 0 shows as 11 and a negative one without its sign, so -12 selects the entry "12".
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

// Must run once, after the widgets and popup actions exist; a second run would apply each edit
// twice. Buttons use clicked, which only a user's click emits here, while the fields' change
// signals also fire when code fills them, hence the guard.
void TFrmMain::connectPanel()
{
    // Builds a slot that remembers which control it belongs to. The pointer is captured by value,
    // as the slot outlives this method.
    auto apply = [this](QObject *sender) { return [this, sender] { actFldProSetExecute(sender); }; };
    for (QToolButton *b : {d->ssbTate, d->ssbIta, d->ssbBold})
        connect(b, &QToolButton::clicked, this, apply(b));
    for (QRadioButton *b : {d->rbSoroe1, d->rbSoroe2, d->rbSoroe3})
        connect(b, &QRadioButton::clicked, this, apply(b));
    connect(d->cmbOmote, &QComboBox::editTextChanged, this, apply(d->cmbOmote));
    connect(d->cmbMoji, &QComboBox::editTextChanged, this, apply(d->cmbMoji));
    connect(d->memNagaki, &QPlainTextEdit::textChanged, this, apply(d->memNagaki));
    connect(d->nedtGSpace, &QDoubleSpinBox::valueChanged, this, apply(d->nedtGSpace));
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
        // Changing the font box below would emit its own change signal and apply the panel a
        // second time. The guard prevents that and ends with this block, before the real edit. If
        // the family has no counterpart with or without "@", the remembered index keeps the
        // current font selected.
        const int remembered = d->fcmbFldFont->currentIndex();
        QString name = d->fcmbFldFont->currentText();
        const bool vertical = name.startsWith(u'@');
        if (d->ssbTate->isChecked() && !vertical)
            name.prepend(u'@');
        else if (!d->ssbTate->isChecked() && vertical)
            name.remove(0, 1);
        const int found = d->fcmbFldFont->findText(name);
        d->fcmbFldFont->setCurrentIndex(found >= 0 ? found : remembered);
    }
    // With nothing selected, or a picture, there is no text item to apply the panel to.
    if (!qobject_cast<TPaintBoxEL *>(d->FActObj))
        return;
    const QString item = d->FActObj->objectName();
    // Keystrokes in one field for one item merge into one step.
    const bool typing = sender == d->cmbOmote || sender == d->cmbMoji || sender == d->memNagaki
                        || sender == d->nedtGSpace;
    // The key joins field and item, as in "cmbMoji/" followed by the item's name, so typing in
    // another field or for another item starts a new step. The lambda holds references to locals,
    // so editDesign has to run it before returning.
    editDesign([this, &item](Design &next) { ApplyPanelToItem(next, item); },
               typing ? DesignStep::Kind::Typing : DesignStep::Kind::Other,
               typing ? sender->objectName() + u'/' + item : QString());
}

// Writes only to the design passed in, never to the widgets. An unknown name or a picture leaves
// the design unchanged.
void TFrmMain::ApplyPanelToItem(Design &design, const QString &name) const
{
    DesignItem *item = design.item(name);
    if (!item || item->kind != DesignItem::Kind::Text)
        return;
    item->color = d->ccmbFontColor->selectedColor();
    bool isNumber = false;
    const int size = d->cmbFontSize->currentText().toInt(&isNumber);
    item->fontSize = isNumber ? size : 11;
    // The alignment belongs to the design as a whole, because only the names item uses it.
    if (name == Design::NamesName)
        design.namesAlignment = d->rbSoroe1->isChecked()   ? ItemAlignment::Center
                                : d->rbSoroe2->isChecked() ? ItemAlignment::Left
                                                           : ItemAlignment::Right;
    item->bold = d->ssbBold->isChecked();
    item->italic = d->ssbIta->isChecked();
    item->vertical = d->ssbTate->isChecked();
    // No selection (a font not installed here) finds no name: the item keeps its own.
    if (!d->fcmbFldFont->currentText().isEmpty())
        item->fontName = d->fcmbFldFont->currentText();
    // The text goes to a different place for each role: the inscription and the names have fields
    // in the design, while an extra item carries its own text.
    if (name == Design::InscriptionName)
        design.inscription = d->cmbOmote->currentText();
    else if (name != Design::NamesName)
        item->text = d->cmbMoji->currentText();
    // The names' own fields, shown only with the names item.
    design.names = TextItemLayout::memoLines(d->memNagaki->toPlainText());
    // The names and spacing are written whichever text item is edited, so their fields must hold
    // the right values even while hidden.
    design.nameSpacing = d->nedtGSpace->value();
}

void TFrmMain::ssbAllFontClick()
{
    const QString name = d->fcmbFldFont->currentText();
    if (name.isEmpty())
        return;
    editDesign([&name](Design &next) {
        // All the text items change inside one editDesign call. Only the family is replaced;
        // sizes, colours and styles stay.
        for (DesignItem &item : next.backToFront) {
            if (item.kind == DesignItem::Kind::Text)
                item.fontName = name;
        }
    });
}

void TFrmMain::actAddFldExecute()
{
    QStringList used;
    for (TPaintBoxEL *item : textItems())
        used.append(item->objectName());
    // Takes the lowest number not in use, so the number of a deleted item is given out again. A
    // negative result means that none is left.
    const int number = ItemNames::lowestFreeNumber(used, ItemNames::textPrefix(), ItemNames::FirstExtraTextNumber,
                                                   ItemNames::LastNumber);
    if (number < 0) {
        MessageBoxes::show(this, {u"警告"_s, u"これ以上追加できません。"_s, QMessageBox::Warning, QMessageBox::Ok});
        return;
    }
    DesignItem added;
    added.name = ItemNames::textItemName(number);
    const DefaultFont &font = settings().fonts[2];
    added.fontName = font.name;
    added.fontSize = font.size;
    added.color = colorFromWin(font.color);
    added.vertical = true;
    added.uprightRuns = UprightRun::Digits;
    // In front of every other item, at the card's top-left corner.
    editDesign([&added](Design &next) { next.backToFront.append(added); });
    // The lookup has to follow editDesign, since the item has no widget before it is in the
    // design. If none is found, the selection stays as it was.
    if (auto *item = qobject_cast<TPaintBoxEL *>(itemWidget(added.name)))
        selectTextItem(item);
}
