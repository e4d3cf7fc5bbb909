#pragma once

#include "core/jobs/CommandLineJob.h"

class CurrentPrinter;

// The command-line jobs that need the printers: printing, and exporting on the paper of a
// printer the print server is asked about. The program's own dialogs answer nobody here:
// each message they would show goes to standard error (questions are answered No).
class PrinterCommandLineJob : public CommandLineJob
{
public:
    PrinterCommandLineJob();
    ~PrinterCommandLineJob() override;

    // The page on the printer of the design's .kzrp, with its offsets, after the design
    // has gone into the history as the print command does: once, or for each row of the
    // name list (as many copies as its row asks), each row in the history.
    int print(const QString &designPath, const Names &names = {});

protected:
    std::optional<Sheet> printerSheet(const QString &designPath) override;

private:
    // The design's printer settings into `printer`. False, said on standard error, when
    // they are not good.
    bool loadPrinter(const QString &designPath, CurrentPrinter &printer);
    // The history folder of the data folder and how many entries it keeps; nothing, said on
    // standard error, when the settings cannot be read.
    std::optional<std::pair<QString, int>> history();
};
