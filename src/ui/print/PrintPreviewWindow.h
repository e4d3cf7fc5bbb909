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

    QPrintPreviewWidget *preview() const { return m_preview; }
    QList<QAction *> buttons() const { return m_buttons; }
    // "複数面付け", when the engine offers several on one sheet; nullptr otherwise.
    QAction *sheetButton() const { return m_sheetButton; }

private:
    void showPreview();

    PrintPreview &m_engine;
    QPrintPreviewWidget *m_preview = nullptr;
    QList<QAction *> m_buttons;
    QAction *m_sheetButton = nullptr;
};
