#pragma once

#include <QScrollArea>
#include <functional>

class CardBackgroundView;
class QMouseEvent;
class CardPageLayer;

// The card frame: the white card, to scale, centred in a scrolling area. From the bottom up
// the card holds the page of the design (the mizuhiki picture and every item, as printed),
// the card background (printable area, grid, centre lines) and the items' frames.
class CardFrame : public QScrollArea
{
    Q_OBJECT
public:
    explicit CardFrame(QWidget *parent = nullptr);

    QWidget *pnlCard = nullptr;
    CardPageLayer *imgMizuhiki = nullptr;  // the page of the design
    CardBackgroundView *imgCard = nullptr;

    void setCardSize(const QSize &size);
    QSize cardSize() const;
    QSize frameSize() const;  // the visible area the card is centred in
    // Places the card; the scrolled area grows to hold a card larger than the frame.
    void placeCard(const QPoint &topLeft);

    std::function<void()> OnResize;  // FraSetDisp1Resize
    std::function<void(QMouseEvent *)> OnCardMouseDown;  // a press on the card's background

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_canvas = nullptr;
};
