/*
 * Turns the mouse events of its base widget into callbacks that receive the item itself, so one
 * owner can serve many items with the same handlers. Enter and leave go to the base first and then
 * to the callback; press, move and release go to the callback in place of the base.
 */
#pragma once

#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>
#include <functional>

// What text items and picture items share: the main window handles their mouse events.
template<typename Base> class CardItem : public Base
{
public:
    using Notify = std::function<void(QWidget *)>;
    using MouseHandler = std::function<void(QWidget *, QMouseEvent *)>;

    explicit CardItem(QWidget *owner)
        : Base(owner)
    {
        Base::setMouseTracking(true);  // hovering over an edge changes the cursor
    }

    Notify OnMouseEnter;
    Notify OnMouseLeave;
    MouseHandler OnMouseDown;
    MouseHandler OnMouseMove;
    MouseHandler OnMouseUp;

protected:
    void enterEvent(QEnterEvent *event) override
    {
        Base::enterEvent(event);
        if (OnMouseEnter)
            OnMouseEnter(this);
    }
    void leaveEvent(QEvent *event) override
    {
        Base::leaveEvent(event);
        if (OnMouseLeave)
            OnMouseLeave(this);
    }
    void mousePressEvent(QMouseEvent *event) override { dispatch(OnMouseDown, event); }
    void mouseMoveEvent(QMouseEvent *event) override { dispatch(OnMouseMove, event); }
    void mouseReleaseEvent(QMouseEvent *event) override { dispatch(OnMouseUp, event); }

private:
    void dispatch(const MouseHandler &handler, QMouseEvent *event)
    {
        // Ignoring the event lets Qt offer it to the parent widget, so an item without a handler
        // does not swallow the mouse.
        if (handler)
            handler(this, event);
        else
            event->ignore();
    }
};
