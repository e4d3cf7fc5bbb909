#include "ui/platform/UpDownButtons.h"

#include <QToolButton>
#include <QVBoxLayout>

UpDownButtons::UpDownButtons(QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    FUp = new QToolButton(this);
    FUp->setArrowType(Qt::UpArrow);
    FDown = new QToolButton(this);
    FDown->setArrowType(Qt::DownArrow);
    for (QToolButton *button : {FUp, FDown}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        button->setFixedWidth(16);
        column->addWidget(button);
    }
    connect(FUp, &QToolButton::clicked, this, [this] { step(1); });
    connect(FDown, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDownButtons::setRange(int minimum, int maximum)
{
    FMin = minimum;
    FMax = std::max(minimum, maximum);
    setPosition(FPosition);
}

void UpDownButtons::setPosition(int position) { FPosition = std::clamp(position, FMin, FMax); }

void UpDownButtons::step(int delta)
{
    setPosition(FPosition + delta);
    Q_EMIT clicked();
}
