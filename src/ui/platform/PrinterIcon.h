#pragma once

#include <QIcon>

// A printer with a sheet, drawn here: a themed icon would load icon and image plugins at
// start-up for one picture, and the style's own set has no printer.
QIcon printerIcon();
