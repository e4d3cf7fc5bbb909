#pragma once

#include "core/base/PrinterPage.h"

#include <QPageLayout>

namespace PrintablePage {

// What a printer reports of its sheet for a page layout at `dpi`: the sheet, and the area
// it can reach (the layout's minimum margins, not Qt's default ones).
PrinterPage of(QPageLayout layout, int dpi);

} // namespace PrintablePage
