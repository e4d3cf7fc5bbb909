#pragma once

#include "card/CardItem.h"
#include "base/ItemAlignment.h"
#include "render/FontSpec.h"

#include <QColor>
#include <QWidget>
#include <functional>

// A text item on the card: the inscription, the names, or an extra text. It draws nothing
// itself; the main window measures it and paints it (OnPaint).
class TPaintBoxEL : public CardItem<QWidget>
{
    Q_OBJECT
public:
    explicit TPaintBoxEL(QWidget *owner);

    std::function<void(TPaintBoxEL *)> Change;  // raised by the setters below when a value changes
    std::function<void(TPaintBoxEL *, QPainter &)> OnPaint;

    bool Tate() const { return FTate; }
    void setTate(bool value);  // also swaps width and height
    bool Bold() const { return FBold; }
    void setBold(bool value);
    bool Ita() const { return FIta; }
    void setIta(bool value);
    ItemAlignment Alignment() const { return FAlignment; }
    void setAlignment(ItemAlignment value);

    // Written directly, without notification.
    QString Moji;
    int FontSize = 11;
    QColor LineColor;
    UprightRuns Upright;  // 縦中横 in vertical writing

    // The item's font as the user chose it (a leading "@" for vertical writing) and its colour.
    QString FontName;
    QColor FontColor = Qt::black;
    // The font of the last measurement: what the item is drawn with.
    FontSpec MeasuredFont;

    int Tag = 0;  // 1 for the two items that cannot be deleted

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool FTate = false;
    bool FBold = false;
    bool FIta = false;
    ItemAlignment FAlignment = ItemAlignment::Left;
};
