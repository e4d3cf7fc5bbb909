#pragma once

#include "ui/print/CurrentPrinter.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QRadioButton;

// The printer-setup dialog: the printer, its paper and paper source, and the orientation,
// as the system's printer-setup dialog offers them. Qt's own dialogs cannot list the user
// papers by name, nor offer a paper choice for the built-in PDF printer.
class PrinterSetupDialog : public QDialog
{
    Q_OBJECT
public:
    PrinterSetupDialog(CurrentPrinter &printer, const CurrentPrinter::SetupChoice &choice,
                     QWidget *parent = nullptr);

    CurrentPrinter::SetupChoice choice() const;

    // Shows the dialog modally; true, with the user's choice in `choice`, on OK.
    static bool ask(QWidget *parent, CurrentPrinter &printer, CurrentPrinter::SetupChoice &choice);
    // The dialog over the printer's settings as they are; true when the user confirmed and
    // the printer took the choice.
    static bool setUp(QWidget *parent, CurrentPrinter &printer);

    // Tests stand in for the person at the dialog; an empty function brings the dialog back.
    using StandIn = std::function<bool(QWidget *parent, CurrentPrinter &printer, CurrentPrinter::SetupChoice &choice)>;
    static void setStandIn(StandIn standIn);

    QComboBox *cmbPrinter = nullptr;
    QComboBox *cmbPaper = nullptr;
    QComboBox *cmbSource = nullptr;
    QRadioButton *rbPortrait = nullptr;
    QRadioButton *rbLandscape = nullptr;

private:
    // Lists the papers of the printer chosen now, keeping `paper` when that printer has it.
    void fillPapers(const QString &paper);

    CurrentPrinter &m_printer;
};
