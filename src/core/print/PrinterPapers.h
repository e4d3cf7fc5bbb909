#pragma once

#include "core/print/UserPaperForms.h"

#include <QList>
#include <QPageSize>
#include <QStringList>

// The papers one printer offers, as its setup dialog lists them: the printer's own in its
// driver's order, then the user papers when the printer takes custom sizes (a user paper
// named like one of the printer's own is left out: the printer's comes first).
class PrinterPapers
{
public:
    // Names are cut to this length, as the paper lists have always held them.
    static constexpr int MaxNameLength = 64;

    struct Paper {
        QString name;
        QPageSize size;
        bool user = false;
    };

    PrinterPapers() = default;
    PrinterPapers(const QList<QPageSize> &printerPapers, const QPageSize &defaultPaper,
                   bool takesCustomSizes, const QList<UserPaper> &userPapers);

    // The built-in PDF printer's papers: the usual ones in Japan (B sizes are JIS).
    static QList<QPageSize> pdfPrinterPapers();
    static QPageSize pageSizeOf(const UserPaper &paper);

    const QList<Paper> &papers() const { return m_papers; }
    QStringList names() const;
    bool takesCustomSizes() const { return m_takesCustomSizes; }
    // The printer's default paper; empty when it lists none.
    QString defaultName() const { return m_defaultName; }

    const Paper *find(const QString &name) const;
    // One of the printer's own papers, by the printer's key for it.
    const Paper *findPrinterPaper(const QString &key) const;
    // One of the printer's own papers by Windows' paper number; none for 0 and for 256
    // (a user-defined size).
    const Paper *findByNumber(int windowsId) const;

    // The name under which the printer lists `current`, or empty. `chosenUserPaper` is the
    // user paper chosen last: a printer may know its size under a standard paper's name.
    QString nameOf(const QPageSize &current, const QString &chosenUserPaper) const;
    // The printer can print on a sheet of that size: it lists one, or it takes any size.
    bool takes(const QPageSize &size) const;

private:
    QList<Paper> m_papers;
    QString m_defaultName;
    bool m_takesCustomSizes = false;
};
