// Design files and the history: new, open, save, the printed designs kept.
#include "app/TFrmMain.h"

void TFrmMain::connectDocumentCommands() {}

bool TFrmMain::keepPrintedDesign() { return true; }

void TFrmMain::openBootDesign() {}
