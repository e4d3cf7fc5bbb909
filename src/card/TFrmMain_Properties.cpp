// The property panel: showing the selected text item's properties.
#include "app/TFrmMain.h"

#include "card/ItemNames.h"
#include "card/TPaintBoxEL.h"
#include "platform/TColorComboBox.h"
#include "platform/TFontNameComboBox.h"
#include "platform/TNumberEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Fills the panel from the given item. A null pointer or a widget of another class leaves the
// panel as it was. The item's object name decides which of three kinds it is: inscription, names
// or an extra item.
void TFrmMain::ShowItemProperties(QWidget *widget)
{
    auto *item = qobject_cast<TPaintBoxEL *>(widget);
    if (!item)
        return;
    const int number = ItemNames::textItemNumber(item->objectName());
    const bool inscription = number == ItemNames::InscriptionNumber;
    const bool names = number == ItemNames::NamesNumber;
    const bool extra = !inscription && !names;

    if (inscription)
        lblFldName->setText(u"表書き"_s);
    else if (names)
        lblFldName->setText(u"名前"_s);
    else
        lblFldName->setText(u"追加項目"_s + item->objectName().mid(ItemNames::textPrefix().size()));

    // Each group is set both ways on every call, so nothing stays visible from an item of another
    // kind. Hiding the parent of nedtGSpace hides whatever else sits in it too.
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
    // A font missing from the list gives index -1, which clears the selection.
    fcmbFldFont->setCurrentIndex(fcmbFldFont->findText(item->FontName));

    // Zero is shown as 11, and a negative size by its magnitude: -14 selects "14".
    int size = item->FontSize == 0 ? 11 : std::abs(item->FontSize);
    cmbFontSize->setCurrentIndex(cmbFontSize->findText(QString::number(size)));

    ssbIta->setChecked(item->Ita());
    ssbBold->setChecked(item->Bold());
    ssbTate->setChecked(item->Tate());
    edtDummy->setFocus();
}
