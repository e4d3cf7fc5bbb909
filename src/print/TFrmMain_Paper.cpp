// Choosing the printer and the paper, and registering user paper sizes.
#include "app/TFrmMain.h"

#include "print/TplSetPrinter.h"

#include <QPageLayout>

void TFrmMain::restorePrinterSettings()
{
    // The saved printer settings file arrives with the printer setup dialog.
    plNosiPrinter1->useSystemPrinter();
    plNosiPrinter1->setOrientation(QPageLayout::Landscape);
}

void TFrmMain::ssbPrintClick() {}

void TFrmMain::ssbNewPaperClick() {}
