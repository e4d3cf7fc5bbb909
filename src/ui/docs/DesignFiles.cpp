/*
 * Writes the current design together with the printer's settings, either to a path or into the
 * history folder. Both ways ask the printer first and write nothing when it has no settings to
 * give. setHistory() must come before keepPrinted() and readHistory(), which use its folder. The
 * document and the printer are held by reference and must outlive this object.
 */
#include "ui/docs/DesignFiles.h"

#include "core/docs/DesignFile.h"
#include "core/docs/History.h"
#include "core/model/DesignDocument.h"
#include "ui/print/CurrentPrinter.h"

#include <QDir>

using namespace Qt::StringLiterals;

DesignFiles::DesignFiles(const DesignDocument &document, const CurrentPrinter &printer)
    : m_document(document)
    , m_printer(printer)
{
}

void DesignFiles::setHistory(const QString &folder, int size)
{
    m_historyFolder = folder;
    m_historySize = size;
}

DesignFiles::Saved DesignFiles::save(const QString &path, QString *error) const
{
    const std::optional<PrinterSettingsData> settings = m_printer.settingsData();
    if (!settings)
        return Saved::NoPrinter;
    const QString settingsPath = DesignFile::printerSettingsPath(path);
    QString reason;
    // The settings go first, so when they cannot be written the design file is left untouched.
    if (!PrinterSettingsFile::write(settingsPath, *settings, &reason)) {
        *error = u"%1\r\n%2"_s.arg(reason, QDir::toNativeSeparators(settingsPath));
        return Saved::Failed;
    }
    if (!DesignFile::writeLines(DesignFile::designPath(path), DesignFile::designLines(m_document.design()), error))
        return Saved::Failed;
    return Saved::Written;
}

bool DesignFiles::keepPrinted(QString *error)
{
    const std::optional<PrinterSettingsData> settings = m_printer.settingsData();
    if (!settings)
        return true;
    if (!History::keep(m_historyFolder, m_historySize, m_document.design(), *settings, error))
        return false;
    // Read again only once the entry is kept; after a failure the earlier list stands.
    readHistory();
    return true;
}

void DesignFiles::readHistory() { m_history = History::list(m_historyFolder); }
