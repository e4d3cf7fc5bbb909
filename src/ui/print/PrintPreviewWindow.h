#pragma once

#include <QDialog>

class QPrintPreviewWidget;
class PrintPreview;

// The preview window: the whole page first, filling the desktop's work area, with six
// buttons: print, zoom out, zoom in, whole page, page width, close.
class PrintPreviewWindow : public QDialog
{
    Q_OBJECT
public:
    PrintPreviewWindow(PrintPreview &engine, QWidget *parent);

    QPrintPreviewWidget *preview() const { return FPreview; }
    QList<QAction *> buttons() const { return FButtons; }
    // "複数面付け", when the engine offers several on one sheet; nullptr otherwise.
    QAction *sheetButton() const { return FSheetButton; }

private:
    void showPreview();

    PrintPreview &FEngine;
    QPrintPreviewWidget *FPreview = nullptr;
    QList<QAction *> FButtons;
    QAction *FSheetButton = nullptr;
};
