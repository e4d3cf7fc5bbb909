/*
 * Builds the nested widgets of the card view and keeps their sizes in step: a canvas is what
 * scrolls, the white card lies on it, and two layers cover the whole card. setCardSize() has to
 * come before placeCard(), since the canvas is computed from the card's current size. Resizes of
 * the frame and presses on the background leave through optional callbacks.
 */
#include "ui/card/CardFrame.h"

#include "ui/card/CardBackgroundView.h"
#include "ui/card/CardPageLayer.h"

#include <QMouseEvent>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

CardFrame::CardFrame(QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(u"FraSetDisp1"_s);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);

    m_canvas = new QWidget;
    setWidget(m_canvas);

    pnlCard = new QWidget(m_canvas);
    pnlCard->setObjectName(u"pnlCard"_s);
    pnlCard->setAutoFillBackground(true);
    pnlCard->setBackgroundRole(QPalette::Window);  // not the frame's dark role it would inherit
    QPalette white = pnlCard->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnlCard->setPalette(white);

    // Sibling widgets stack in the order they are made, so the page layer, made first, lies under
    // the background view.
    imgMizuhiki = new CardPageLayer(pnlCard);
    imgMizuhiki->setObjectName(u"imgMizuhiki"_s);

    imgCard = new CardBackgroundView(pnlCard);
    imgCard->setObjectName(u"imgCard"_s);
    imgCard->installEventFilter(this);
}

bool CardFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgCard && event->type() == QEvent::MouseButtonPress && OnCardMouseDown) {
        OnCardMouseDown(static_cast<QMouseEvent *>(event));
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

void CardFrame::setCardSize(const QSize &size)
{
    pnlCard->resize(size);
    imgCard->setGeometry(QRect(QPoint(0, 0), size));
    imgMizuhiki->setGeometry(QRect(QPoint(0, 0), size));
}

QSize CardFrame::cardSize() const { return pnlCard->size(); }

QSize CardFrame::frameSize() const { return viewport()->size(); }

void CardFrame::placeCard(const QPoint &topLeft)
{
    pnlCard->move(topLeft);
    // A card 500 wide at x = 20 in a viewport 400 wide gives a canvas of 520; a card 300 wide
    // there leaves it at 400.
    m_canvas->resize(qMax(frameSize().width(), topLeft.x() + cardSize().width()),
                    qMax(frameSize().height(), topLeft.y() + cardSize().height()));
}

void CardFrame::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    if (OnResize)
        OnResize();
}
