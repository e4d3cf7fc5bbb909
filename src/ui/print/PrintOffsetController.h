#pragma once

#include "core/settings/PrinterOffsets.h"

#include <optional>

class CardEditor;
class CurrentPrinter;

// The whole-page offset on paper (上から/左から): the design's own, and kept for each printer
// and paper it was set on, so that it comes back when that printer or paper is chosen
// again. Setting it is one step of the design and writes the printer's pair; nothing here
// needs a window.
class PrintOffsetController
{
public:
    enum class Step { Up, Down, Left, Right };

    PrintOffsetController(CardEditor &editor, const CurrentPrinter &printer);

    // The pairs kept in the data folder's "PrinterOffsets.json".
    void load(const QString &dataFolder);

    // The design's offsets, which the fields show and the page is printed with.
    PrinterOffsets::Offsets offsets() const;
    // One step of the design, and kept for the printer and paper in use.
    void set(const PrinterOffsets::Offsets &offsets);
    // A tenth of a millimetre that way, within ±10.0 mm: nothing at the limit.
    void step(Step step);
    // The pair kept for the printer and paper in use; nothing when never set on them.
    std::optional<PrinterOffsets::Offsets> keptForPrinter() const;

private:
    void keepForPrinter();

    CardEditor &m_editor;
    const CurrentPrinter &m_printer;
    PrinterOffsets m_kept;
};
