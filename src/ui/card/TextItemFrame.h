#pragma once

#include "ui/card/CardItem.h"

#include <QColor>
#include <QWidget>
#include <functional>

// A text item on the card: the inscription, the names, or an extra text. It holds no text or
// font of its own: the main window sizes it for the design's item and paints that item in
// it (OnPaint).
class TextItemFrame : public CardItem<QWidget>
{
    Q_OBJECT
public:
    explicit TextItemFrame(QWidget *owner);

    std::function<void(TextItemFrame *, QPainter &)> OnPaint;

    QColor LineColor;  // the frame's: selected or not
    int Tag = 0;       // 1 for the two items that cannot be deleted

protected:
    void paintEvent(QPaintEvent *event) override;
};
