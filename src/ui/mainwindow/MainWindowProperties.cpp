// The property panel: showing the selected text item's properties and applying every edit
// at once; the all-fonts button; adding extra text items.
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MainWindowPrivate.h"

#include "core/model/DesignDocument.h"
#include "core/model/DesignStep.h"
#include "core/render/TextItemLayout.h"

#include "core/card/ItemNames.h"
#include "ui/card/TextItemFrame.h"
#include "ui/platform/MessageBoxes.h"
#include "core/settings/AppSettings.h"
#include "core/settings/WinColor.h"
#include "ui/platform/ColorComboBox.h"
#include "ui/platform/FontNameComboBox.h"
#include "ui/platform/NumberEdit.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

// The values come from the design, not from the frame. A widget that is no text item, or whose
// item the design does not hold, leaves the panel as it was.
void MainWindow::showItemProperties(QWidget *widget)
{
    auto *item = qobject_cast<TextItemFrame *>(widget);
    const Design &design = d->document->design();
    const DesignItem *shown = item ? design.item(item->objectName()) : nullptr;
    if (!shown)
        return;
    // Showing the item's values applies nothing back.
    const MainWindowPrivate::ProgramFill fill(*d);
    // The number in the object name decides the role: inscription, names, or an extra text for any
    // other number. Each role has its own set of visible controls below.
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
    // The spin box's parent is switched, so whatever shares that container appears and disappears
    // with it.
    d->nedtGSpace->parentWidget()->setVisible(names);

    // Skipped when the text already matches, since setting it again would move the cursor to the
    // end while the user types.
    if (inscription && d->cmbOmote->currentText() != design.inscription)
        d->cmbOmote->setEditText(design.inscription);
    if (extra)
        d->cmbMoji->setEditText(shown->text);
    if (names) {
        // The same pairing of buttons and alignments as in applyPanelToItem(); the two have to
        // change together.
        switch (design.namesAlignment) {
        case ItemAlignment::Center: d->rbSoroe1->setChecked(true); break;
        case ItemAlignment::Left: d->rbSoroe2->setChecked(true); break;
        case ItemAlignment::Right: d->rbSoroe3->setChecked(true); break;
        }
    }

    d->ccmbFontColor->setSelectedColor(shown->color);
    d->fcmbFldFont->setCurrentIndex(d->fcmbFldFont->findText(shown->fontName));
    // A font that is not installed here (a design made on Windows) selects nothing; its
    // name still shows, greyed, and the item keeps it.
    d->fcmbFldFont->setPlaceholderText(shown->fontName);

    // A size of 0 shows as 11 and a negative one by its absolute value, so -14 shows as 14.
    int size = shown->fontSize == 0 ? 11 : std::abs(shown->fontSize);
    // A size missing from the list gives index -1, which selects nothing; the design keeps its
    // value because the fill guard is still alive.
    d->cmbFontSize->setCurrentIndex(d->cmbFontSize->findText(QString::number(size)));

    d->ssbIta->setChecked(shown->italic);
    d->ssbBold->setChecked(shown->bold);
    d->ssbTate->setChecked(shown->vertical);
    // Takes the keyboard focus away from the field that was being edited.
    d->edtDummy->setFocus();
}

// The panel for the customs of names shows only when the caller asks for it, so selecting any
// other item hides it.
void MainWindow::showSelectedItemName(const QString &caption, bool names)
{
    d->lblFldName->setText(caption);
    d->pnlNameCustoms->setVisible(names);
}

// To be called once: a second call would connect the controls again and apply each edit twice.
void MainWindow::connectPanel()
{
    // Builds a slot that remembers its control, so that applyPanelToItem() can tell which property
    // was edited. Arguments carried by the signals are not used; the value is read from the
    // control itself.
    auto apply = [this](QObject *sender) { return [this, sender] { applyPanelToSelected(sender); }; };
    for (QToolButton *b : {d->ssbTate, d->ssbIta, d->ssbBold})
        connect(b, &QToolButton::clicked, this, apply(b));
    for (QRadioButton *b : {d->rbSoroe1, d->rbSoroe2, d->rbSoroe3})
        connect(b, &QRadioButton::clicked, this, apply(b));
    // Unlike clicked(), these change signals also fire when the program sets a value, which is why
    // applyPanelToSelected() checks filling() first.
    connect(d->cmbOmote, &QComboBox::editTextChanged, this, apply(d->cmbOmote));
    connect(d->cmbMoji, &QComboBox::editTextChanged, this, apply(d->cmbMoji));
    connect(d->memNagaki, &QPlainTextEdit::textChanged, this, apply(d->memNagaki));
    connect(d->nedtGSpace, &QDoubleSpinBox::valueChanged, this, apply(d->nedtGSpace));
    connect(d->fcmbFldFont, &QComboBox::currentIndexChanged, this, apply(d->fcmbFldFont));
    connect(d->cmbFontSize, &QComboBox::currentIndexChanged, this, apply(d->cmbFontSize));
    connect(d->ccmbFontColor, &QComboBox::currentIndexChanged, this, apply(d->ccmbFontColor));
    // This action stands for no single control: it applies the whole panel.
    connect(d->actFldProSet, &QAction::triggered, this, apply(d->actFldProSet));
    connect(d->ssbAllFont, &QToolButton::clicked, this, &MainWindow::applyFontToAllTexts);
}

// Turns a change in the panel into one edit of the selected text item. The vertical button first
// swaps the font shown in the list, so that direction and font reach the design in the same step.
void MainWindow::applyPanelToSelected(QObject *sender)
{
    // Without this check, filling the panel for a newly selected item would write half-updated
    // values back to the design.
    if (d->filling())
        return;
    if (sender == d->ssbTate) {
        // Vertical writing goes with the "@" variant of the font, and back.
        const MainWindowPrivate::ProgramFill fill(*d);
        // Kept for the case that the list does not offer the other variant.
        const int remembered = d->fcmbFldFont->currentIndex();
        QString name = d->fcmbFldFont->currentText();
        const bool vertical = name.startsWith(u'@');
        // Checked with "Font" shown looks for "@Font"; unchecked with "@Font" shown looks for
        // "Font". A name that already suits the direction is left alone.
        if (d->ssbTate->isChecked() && !vertical)
            name.prepend(u'@');
        else if (!d->ssbTate->isChecked() && vertical)
            name.remove(0, 1);
        const int found = d->fcmbFldFont->findText(name);
        // The guard above holds back the list's own change signal here, which would otherwise make
        // a separate edit for the font.
        d->fcmbFldFont->setCurrentIndex(found >= 0 ? found : remembered);
    }
    // With a picture or nothing selected there is no item to change.
    if (!qobject_cast<TextItemFrame *>(d->m_actObj))
        return;
    const QString item = d->m_actObj->objectName();
    // Keystrokes in one field for one item merge into one step.
    const bool typing = sender == d->cmbOmote || sender == d->cmbMoji || sender == d->memNagaki
                        || sender == d->nedtGSpace;
    // The merge key joins the control's name and the item's name, so typing in another field or
    // for another item starts a new step. Other edits pass an empty key.
    editDesign([this, &item, sender](Design &next) { applyPanelToItem(next, item, sender); },
               typing ? DesignStep::Kind::Typing : DesignStep::Kind::Other,
               typing ? sender->objectName() + u'/' + item : QString());
}

// Writes only to the design passed in, which editDesign() supplies; the controls are just read.
void MainWindow::applyPanelToItem(Design &design, const QString &name, const QObject *control) const
{
    DesignItem *item = design.item(name);
    if (!item || item->kind != DesignItem::Kind::Text)
        return;
    // What that control shows, and only that: a size or a colour the lists do not offer
    // (a design made elsewhere) stays as it is while the user types a name.
    const bool all = control == d->actFldProSet;
    // True when the edited control is among those listed, or when the whole panel is applied. A
    // change of cmbFontSize thus passes only the font size test below.
    const auto from = [&](std::initializer_list<const QObject *> controls) {
        return all || std::find(controls.begin(), controls.end(), control) != controls.end();
    };
    if (from({d->ccmbFontColor}))
        item->color = d->ccmbFontColor->selectedColor();
    if (from({d->cmbFontSize})) {
        bool isNumber = false;
        const int size = d->cmbFontSize->currentText().toInt(&isNumber);
        // Text that is not a number, including an empty selection, gives 11, the size
        // showItemProperties() shows for 0.
        item->fontSize = isNumber ? size : 11;
    }
    // The alignment belongs to the design, not to the item. Right is the result when neither of
    // the first two buttons is checked.
    if (name == Design::NamesName && from({d->rbSoroe1, d->rbSoroe2, d->rbSoroe3}))
        design.namesAlignment = d->rbSoroe1->isChecked()   ? ItemAlignment::Center
                                : d->rbSoroe2->isChecked() ? ItemAlignment::Left
                                                           : ItemAlignment::Right;
    if (from({d->ssbBold}))
        item->bold = d->ssbBold->isChecked();
    if (from({d->ssbIta}))
        item->italic = d->ssbIta->isChecked();
    // The vertical button also updates the font name below, because applyPanelToSelected() may
    // just have switched to or from the "@" variant.
    if (from({d->ssbTate}))
        item->vertical = d->ssbTate->isChecked();
    // No selection (a font not installed here) finds no name: the item keeps its own.
    if (from({d->fcmbFldFont, d->ssbTate}) && !d->fcmbFldFont->currentText().isEmpty())
        item->fontName = d->fcmbFldFont->currentText();
    // The inscription and the names have their own fields in the design; only extra items keep
    // their text in the item.
    if (name == Design::InscriptionName && from({d->cmbOmote}))
        design.inscription = d->cmbOmote->currentText();
    else if (name != Design::NamesName && name != Design::InscriptionName && from({d->cmbMoji}))
        item->text = d->cmbMoji->currentText();
    // The names' own fields, shown only with the names item.
    if (from({d->memNagaki}))
        design.names = TextItemLayout::memoLines(d->memNagaki->toPlainText());
    if (from({d->nedtGSpace}))
        design.nameSpacing = d->nedtGSpace->value();
}

// All text items change in one edit, whichever is selected; pictures are passed over. No font
// selected in the list means an empty name, and nothing happens.
void MainWindow::applyFontToAllTexts()
{
    const QString name = d->fcmbFldFont->currentText();
    if (name.isEmpty())
        return;
    editDesign([&name](Design &next) {
        for (DesignItem &item : next.backToFront) {
            if (item.kind == DesignItem::Kind::Text)
                item.fontName = name;
        }
    });
}

// The new item starts without text and, when its frame is found, becomes the selected item, ready
// for typing in the panel.
void MainWindow::addTextItem()
{
    QStringList used;
    for (TextItemFrame *item : textItems())
        used.append(item->objectName());
    // Counting starts at FirstExtraTextNumber, which keeps the new item clear of the inscription
    // and the names. A negative result means no number is free.
    const int number = ItemNames::lowestFreeNumber(used, ItemNames::textPrefix(), ItemNames::FirstExtraTextNumber,
                                                   ItemNames::LastNumber);
    if (number < 0) {
        MessageBoxes::show(this, {u"警告"_s, u"これ以上追加できません。"_s, QMessageBox::Warning, QMessageBox::Ok});
        return;
    }
    DesignItem added;
    added.name = ItemNames::textItemName(number);
    // Extra texts take the third font of the settings, so the list has to hold at least three.
    const DefaultFont &font = settings().fonts[2];
    added.fontName = font.name;
    added.fontSize = font.size;
    added.color = colorFromWin(font.color);
    added.vertical = true;
    added.uprightRuns = UprightRun::Digits;
    // In front of every other item, at the card's top-left corner.
    editDesign([&added](Design &next) { next.backToFront.append(added); });
    // The frame is looked up after the edit, since the item is not in the design before it.
    if (auto *item = qobject_cast<TextItemFrame *>(itemWidget(added.name)))
        selectTextItem(item);
}

// Shows beside the font size how the selected text was condensed or shrunk to fit, or that it does
// not fit at all. No selection, or a picture, clears the label.
void MainWindow::showFit()
{
    QString text;
    bool unfit = false;
    const Design &design = d->document->design();
    const QString name = d->m_actObj ? d->m_actObj->objectName() : QString();
    // The page holds the design's items in the same order.
    const auto found = std::find_if(design.backToFront.begin(), design.backToFront.end(),
                                    [&name](const DesignItem &item) { return item.name == name; });
    // -1 when no item bears the name. The test below also checks the index against the composed
    // page, which may hold fewer items than the design.
    const qsizetype index = found == design.backToFront.end() ? -1 : found - design.backToFront.begin();
    if (index >= 0 && index < d->editor->composedPage().page().backToFront.size()
        && design.backToFront.at(index).kind == DesignItem::Kind::Text) {
        const DesignItem &item = design.backToFront.at(index);
        const PageContent::Item &shown = d->editor->composedPage().page().backToFront.at(index);
        // A factor of 0.8 gives 80. One of 0.996 rounds to 100 and is not mentioned.
        const int percent = qRound(shown.measuredFont.condensed * 100);
        QStringList parts;
        if (percent < 100)
            parts.append(u"%1 %2 %"_s.arg(item.vertical ? u"平体"_s : u"長体"_s).arg(percent));
        // Named only when the page uses a smaller size than the design asks for; condensed as
        // well, a vertical text reads "平体 80 %・9 pt".
        if (shown.fontSize < item.fontSize)
            parts.append(u"%1 pt"_s.arg(shown.fontSize));
        // A text that does not fit shows the warning alone, without the measures tried.
        text = shown.fits ? parts.join(u'・') : u"収まりません"_s;
        unfit = !shown.fits;
    }
    d->lblFit->setText(text);
    // An empty style sheet brings back the normal colour after a warning.
    d->lblFit->setStyleSheet(unfit ? u"color: #c00000"_s : QString());
}
