#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

// The start-up yardsticks' window: it quits after its first paint, the way
// `kazaru --quit-after-paint` does.
class FirstPaintWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
};
