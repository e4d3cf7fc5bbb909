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

    int Position() const { return m_position; }
    void setPosition(int position);  // kept within the limits
    void setRange(int minimum, int maximum);
    int Min() const { return m_min; }
    int Max() const { return m_max; }

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

Q_SIGNALS:
    void clicked();

private:
    void step(int delta);

    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
    int m_position = 0;
    int m_min = 0;
    int m_max = 100;
};
