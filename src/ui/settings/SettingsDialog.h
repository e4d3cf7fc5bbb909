#pragma once

#include "ui/platform/WindowBase.h"

#include <array>

class QComboBox;
class SettingsModel;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class ColorComboBox;
class FontNameComboBox;
class NumberEdit;
class UpDownButtons;

// "設定": the defaults of new text items, the frame colours, the word lists and the
// history size. It edits working copies; only a confirmed OK takes them over: the fonts,
// colours and history size into the settings, the word lists into their files.
class SettingsDialog : public WindowBase
{
    Q_OBJECT
public:
    explicit SettingsDialog(SettingsModel &settings, QWidget *parent = nullptr);

    // Working copies, one entry per kind: 0 inscription, 1 names, 2 extra text items.
    std::array<QString, 3> FstrFldFontNm;
    std::array<int, 3> FintFldFontSz{};
    std::array<quint32, 3> FcolFldFontCl{};  // Windows order 0x00BBGGRR

    int chosenKind() const;  // the kind checked in rdgFld

    void firstShown();
    void rdgFldClick();
    void fcmbFldFontChange();
    void cmbFontSizeChange();
    void cmbFontColorChange();
    void nedtRirekiChange();
    void udRirekiClick();
    void bbtnUpdateClick();

    QFrame *Panel1 = nullptr;
    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox3 = nullptr, *GroupBox4 = nullptr;
    QGroupBox *rdgFld = nullptr;
    std::array<QRadioButton *, 3> rdgFldItems{};
    FontNameComboBox *fcmbFldFont = nullptr;
    QComboBox *cmbFontSize = nullptr;
    ColorComboBox *cmbFontColor = nullptr;
    ColorComboBox *cmbActColor = nullptr;
    ColorComboBox *cmbNotActColor = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QPlainTextEdit *memKeiji = nullptr, *memButuji = nullptr, *memSonota = nullptr, *memAdd = nullptr;
    NumberEdit *nedtRireki = nullptr;
    UpDownButtons *udRireki = nullptr;
    QFrame *Panel3 = nullptr;
    QPushButton *bbtnUpdate = nullptr;
    QPushButton *bbtnCancel = nullptr;
    QTimer *Timer2 = nullptr;

    // A memo's entries: one per line, a final line end starting no further entry.
    static QStringList memoLines(const QPlainTextEdit *memo);
    static void setMemoLines(QPlainTextEdit *memo, const QStringList &lines);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void buildItemDefaults();
    void buildFrameColors();
    void buildWordLists();
    void buildHistory();
    void buildButtons();
    bool saveWordLists();

    SettingsModel &m_settings;
    bool m_filling = false;  // the program fills the controls: no change handler stores
};
