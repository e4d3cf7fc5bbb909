// The settings dialog, the help and the About dialog.
#include "app/TFrmMain.h"

void TFrmMain::connectShellCommands() {}
