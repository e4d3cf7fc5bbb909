#include "ui/print/PrintOffsetController.h"

#include "core/docs/CardEditor.h"
#include "core/model/Design.h"
#include "ui/print/CurrentPrinter.h"

#include <QPoint>

PrintOffsetController::PrintOffsetController(CardEditor &editor, const CurrentPrinter &printer)
    : m_editor(editor)
    , m_printer(printer)
{
}

void PrintOffsetController::load(const QString &dataFolder)
{
    m_kept = PrinterOffsets::load(PrinterOffsets::pathIn(dataFolder));
}

PrinterOffsets::Offsets PrintOffsetController::offsets() const
{
    const QPoint tenths = m_editor.design().offsetTenths();
    return {tenths.x(), tenths.y()};
}

void PrintOffsetController::set(const PrinterOffsets::Offsets &offsets)
{
    m_editor.edit([&offsets](Design &next) { next.setOffsetTenths({offsets.horizontalTenths, offsets.verticalTenths}); });
    keepForPrinter();
}

void PrintOffsetController::step(Step step)
{
    PrinterOffsets::Offsets next = offsets();
    switch (step) {
    case Step::Up: --next.verticalTenths; break;
    case Step::Down: ++next.verticalTenths; break;
    case Step::Left: --next.horizontalTenths; break;
    case Step::Right: ++next.horizontalTenths; break;
    }
    next = PrinterOffsets::clamped(next);
    if (next != offsets())
        set(next);
}

std::optional<PrinterOffsets::Offsets> PrintOffsetController::keptForPrinter() const
{
    return m_kept.of(m_printer.PrinterName(), m_printer.PaperName());
}

void PrintOffsetController::keepForPrinter()
{
    const QString printer = m_printer.PrinterName();
    const QString paper = m_printer.PaperName();
    // Each keystroke in the fields comes here: the file is written only for a new pair.
    if (printer.isEmpty() || paper.isEmpty() || m_kept.of(printer, paper) == offsets())
        return;
    m_kept.set(printer, paper, offsets());
    QString error;
    if (!m_kept.save(&error))
        qWarning("printer offsets not kept: %s", qUtf8Printable(error));
}
