#pragma once

#include "ui/platform/WindowBase.h"
#include "core/print/PaperSizeTable.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class NumberEdit;
class CurrentPrinter;

// "用紙設定": registers a user paper size under a name, or picks one to delete. It only
// collects the choice; the main window reads the results after it closes and acts.
class PaperSizeDialog : public WindowBase
{
    Q_OBJECT
public:
    explicit PaperSizeDialog(QWidget *parent = nullptr);

    // Results, read by the main window after the dialog closes.
    QString FstrPaperName;      // the paper to register, or to delete
    int FintPaperWidth = 0;     // tenths of a millimetre
    int FintPaperHeight = 0;
    bool FblnSetFlg = false;    // the user confirmed registering or deleting
    int FintTran = 0;           // 0 register, 1 delete
    CurrentPrinter *FplPrinter = nullptr;  // set before showing: its papers fill the delete list

    // The sizes offered under "定形の大きさ": choosing one fills the name and the size,
    // which the user may still change.
    void setCatalogue(const PaperSizeTable &catalogue);

    void firstShown();
    void bbtnUpdateClick();
    void BitBtn1Click();

    QLabel *Panel5 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
    QLabel *lblPaperPreset = nullptr;
    QComboBox *cmbPaperPreset = nullptr;
    QLineEdit *edtPaperName = nullptr;
    NumberEdit *nedtPaperW = nullptr;
    NumberEdit *nedtPaperH = nullptr;
    QComboBox *cmbPaperName = nullptr;
    QPushButton *bbtnUpdate = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *bbtnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cmbPaperPresetActivated(int index);

    QList<PaperSizeTable::Size> m_presets;  // in the order of the combo, after its first item
};
