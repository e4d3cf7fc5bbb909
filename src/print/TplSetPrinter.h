#pragma once

#include "print/PrinterPage.h"

#include <QObject>
#include <QPageLayout>
#include <memory>

class QPrinter;

// The current printer and its paper, as the card and the print engine see them: the
// system's current printer with its current settings, or the built-in PDF printer when
// none is installed, so that Kazaru works out of the box. Sizes are device pixels.
class TplSetPrinter : public QObject
{
    Q_OBJECT
public:
    // How long the print server may take to answer before Kazaru stops asking it.
    static constexpr int DefaultServerAnswerTimeoutMs = 5000;

    explicit TplSetPrinter(QObject *parent = nullptr);
    ~TplSetPrinter() override;

    // Takes the system's current printer with its paper (or the built-in PDF printer).
    // A print server that takes the connection but does not answer in time counts as no
    // printer: asking it would block Kazaru for good.
    void useSystemPrinter();
    void setOrientation(QPageLayout::Orientation orientation);
    void setServerAnswerTimeout(int ms) { FServerAnswerTimeoutMs = ms; }

    QPrinter *printer() const { return FPrinter.get(); }
    bool isBuiltInPdfPrinter() const { return FBuiltInPdf; }
    bool printServerSilent() const { return FServerSilent; }
    QString PrinterName() const;

    // The names are swapped on purpose, as callers have always used them:
    // YResolution is the horizontal dots per inch, XResolution the vertical.
    int YResolution() const { return FPage.dpiX; }
    int XResolution() const { return FPage.dpiY; }
    int PaperWidth() const { return FPage.paperWidth; }
    int PaperHeight() const { return FPage.paperHeight; }
    int PageWidth() const { return FPage.pageWidth; }
    int PageHeight() const { return FPage.pageHeight; }
    int LeftOffset() const { return FPage.leftOffset; }
    int TopOffset() const { return FPage.topOffset; }
    int RightOffset() const { return FPage.leftOffset + FPage.pageWidth; }
    int BottomOffset() const { return FPage.topOffset + FPage.pageHeight; }
    const PrinterPage &page() const { return FPage; }

    // Reads the printer's values back after its settings changed.
    void GetPrinterInfo(bool = false);

private:
    void useBuiltInPdfPrinter();

    std::unique_ptr<QPrinter> FPrinter;
    bool FBuiltInPdf = false;
    bool FServerSilent = false;
    int FServerAnswerTimeoutMs = DefaultServerAnswerTimeoutMs;
    PrinterPage FPage;
};
