#pragma once

#include <QString>
#include <QStringList>

class CurrentPrinter;
class DesignDocument;

// The design's files and the history of printed designs: writing the pair a design is saved
// as ("<name>.kzru" and its printer settings "<name>.kzrp"), keeping each printed design in
// the history folder, and the list of what is kept there. It reports; the window asks and
// tells the user. Nothing here needs a window.
class DesignFiles
{
public:
    enum class Saved { Written, NoPrinter, Failed };

    DesignFiles(const DesignDocument &document, const CurrentPrinter &printer);

    // The history folder and how many entries it keeps.
    void setHistory(const QString &folder, int size);
    QString historyFolder() const { return m_historyFolder; }

    // The pair for `path` (its last extension replaced). NoPrinter: there is no printer whose
    // settings could go with it, and nothing was written. Failed: `error` names the reason
    // and the file.
    Saved save(const QString &path, QString *error) const;

    // The design as it is now, as the newest entry of the history, the oldest beyond the
    // history's size removed, and the list read again. Without a printer nothing was printed
    // and there is nothing to keep. False, with the reason in `error`, when it could not be
    // written.
    bool keepPrinted(QString *error);

    // The entries' design files, newest first, as last read.
    const QStringList &history() const { return m_history; }
    void readHistory();

private:
    const DesignDocument &m_document;
    const CurrentPrinter &m_printer;
    QString m_historyFolder;
    int m_historySize = 20;
    QStringList m_history;
};
