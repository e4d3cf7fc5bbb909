#pragma once

#include "ui/platform/WindowBase.h"
#include "core/print/Calibration.h"
#include "core/settings/PrinterOffsets.h"

#include <QList>
#include <QSize>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class NumberEdit;

// "位置調整": prints the calibration page for one printer and paper, takes where the user
// measured its crosses, and shows the offsets that follow as they are typed. It only
// collects the choice: the caller reads offsets() after it is accepted and keeps them.
class CalibrationDialog : public WindowBase
{
    Q_OBJECT
public:
    CalibrationDialog(const QString &printerName, const QString &paperName, QSize paperTenths,
                    PrinterOffsets::Offsets current, QWidget *parent = nullptr);

    // Prints the calibration page with the offsets in force; false with the reason.
    std::function<bool(QString *error)> OnPrintPage;

    // The offsets to set once accepted; the current ones before.
    PrinterOffsets::Offsets offsets() const { return m_offsets; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct CrossFields {
        NumberEdit *left = nullptr;
        NumberEdit *top = nullptr;
        QCheckBox *used = nullptr;  // none for the first cross, always used
    };

    Calibration::Result calibrated() const;
    void updateResult();
    void printPage();
    void acceptOffsets();

    QSize m_paper;
    PrinterOffsets::Offsets m_current;
    PrinterOffsets::Offsets m_offsets;
    QList<CrossFields> m_fields;
    QLabel *lblResult = nullptr;
    QPushButton *btnOK = nullptr;
};
