#pragma once

#include "core/card/CardBackground.h"

#include <QWidget>

// The card's background on screen: drawn where it is shown, never held as a picture of the
// whole card, so even a card for a 3-metre sheet costs no memory.
class CardBackgroundView : public QWidget
{
    Q_OBJECT
public:
    explicit CardBackgroundView(QWidget *parent = nullptr);

    void setBackground(const CardBackground &background);
    void clear();  // nothing drawn until the next background
    const CardBackground &background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CardBackground m_background;
    bool m_shown = false;
};
