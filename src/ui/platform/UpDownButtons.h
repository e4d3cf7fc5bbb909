#pragma once

#include <QWidget>

class QToolButton;

// Two small arrow buttons that step a position between a minimum and a maximum, for use
// beside a number field. Only a press of an arrow reports a click; setting the position
// from the program does not.
class UpDownButtons : public QWidget
{
    Q_OBJECT
public:
    explicit UpDownButtons(QWidget *parent = nullptr);

    int Position() const { return FPosition; }
    void setPosition(int position);  // kept within the limits
    void setRange(int minimum, int maximum);
    int Min() const { return FMin; }
    int Max() const { return FMax; }

    QToolButton *upButton() const { return FUp; }
    QToolButton *downButton() const { return FDown; }

Q_SIGNALS:
    void clicked();

private:
    void step(int delta);

    QToolButton *FUp = nullptr;
    QToolButton *FDown = nullptr;
    int FPosition = 0;
    int FMin = 0;
    int FMax = 100;
};
