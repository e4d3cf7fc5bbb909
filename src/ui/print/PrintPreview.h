#pragma once

#include "core/print/PrintServerJob.h"

#include <QObject>
#include <QPrinter>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>

class PageCanvas;
class QPainter;
class QPrinter;
class QWidget;
class CurrentPrinter;

// The print engine. It keeps no picture of the page: whenever the page is needed, in the
// preview or on the printer, it calls the page-drawing routine on a fresh canvas in tenths
// of a millimetre, with the printer's paper, clipped to what the printer can reach, and
// shifted by the whole-page offset on paper only.
class PrintPreview : public QObject
{
    Q_OBJECT
public:
    explicit PrintPreview(QObject *parent = nullptr);
    ~PrintPreview() override;

    CurrentPrinter *plSetPrinter = nullptr;
    int PageCount = 1;
    QString Title;
    std::function<void(PageCanvas &)> ProcName;
    int PrintOffsetX = 0;  // tenths of a millimetre, on paper only
    int PrintOffsetY = 0;
    // What the printer reaches, in tenths from the sheet's corner; unset: that of the
    // printer's paper (a larger sheet of several noshi has its own).
    std::optional<QRectF> Printable;
    // Several noshi on one larger sheet (the printer's sheet choice): the preview and the
    // job are on that sheet.
    bool OnSheet = false;
    // Set when the preview may offer several on one sheet: turns them on or off, and sets
    // the engine up again.
    std::function<void(bool)> OnChooseSheet;

    // The print dialog (page range 1 to 1); true when the user confirms. Tests replace it.
    std::function<bool(QPrinter &, QWidget *)> OnPrintDialog;
    // Opens the preview; tests replace it to look at the page without a window.
    std::function<void(PrintPreview &, QWidget *)> OnShowPreview;

    // What the preview draws on: the printer's paper, or the larger sheet.
    QPrinter *previewPrinter();

    // Opens the preview modally; printing happens from inside it.
    void ShowModal(QWidget *parent);
    // The preview's print button: the print dialog, then the page on the printer.
    bool printFromPreview(QWidget *parent);
    // Puts the page on paper: origin at the sheet's corner plus the offset, written by the
    // page writer and sent to the printer's queue (or into the printer's output file). False,
    // with the reason in errorString(), when the page could not be written or sent.
    bool printPage(QPrinter &printer);
    QString errorString() const { return m_error; }
    // What the print server made of the last page sent to its queue.
    const PrintServerJob::Result &lastJob() const { return m_lastJob; }
    // Draws the page for the preview: the same, without the offset.
    bool previewPage(QPrinter &printer);

private:
    bool drawPage(QPrinter &printer, bool onPaper);
    bool writePage(const QString &path, const QPrinter &printer);
    QRectF printableArea() const;

    QString m_error;
    PrintServerJob::Result m_lastJob;
    std::unique_ptr<QPrinter> m_sheetPreview;
    std::unique_ptr<QPrinter> m_retiredPreview;
};
