#pragma once

#include <QDialog>

class QPrintPreviewWidget;
class TplPrev;

// The preview window: the whole page first, filling the desktop's work area, with six
// buttons: print, zoom out, zoom in, whole page, page width, close.
class TplPrevForm : public QDialog
{
    Q_OBJECT
public:
    TplPrevForm(TplPrev &engine, QWidget *parent);

    QPrintPreviewWidget *preview() const { return FPreview; }
    QList<QAction *> buttons() const { return FButtons; }
    // "複数面付け", when the engine offers several on one sheet; nullptr otherwise.
    QAction *sheetButton() const { return FSheetButton; }

private:
    void showPreview();

    TplPrev &FEngine;
    QPrintPreviewWidget *FPreview = nullptr;
    QList<QAction *> FButtons;
    QAction *FSheetButton = nullptr;
};
