#pragma once

#include "core/base/PrinterPage.h"
#include "core/docs/ComposedPage.h"
#include "core/model/DesignStep.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class DesignDocument;

// The design as it is edited on the card. Every change goes through here as one edit of the
// document: the texts it touched measured afresh where they stood (a line grows to the
// left keeping its right edge, a centred item stays centred), one undo step, merged with the
// step before it of the same kind and key. The page the card shows is composed here once
// per change. Plain C++ over the model: the window only sends edits and shows the result.
class CardEditor
{
public:
    explicit CardEditor(DesignDocument &document);

    // The paper the card stands for, at the screen's pixels per inch: the card's size.
    void setCard(const PrinterPage &paper, int ppi);
    const PrinterPage &paper() const { return m_paper; }
    QSize cardSize() const { return m_cardSize; }
    int ppi() const { return m_ppi; }

    DesignDocument &document() { return m_document; }
    const Design &design() const;
    // The page of the design as the card shows it, composed afresh where the design changed.
    const PageContent &composePage();
    // The page as last composed (it may be of an earlier design: ask it whether it holds one).
    const ComposedPage &composedPage() const { return m_page; }

    // `change` made to the design as it stands, as one step (kind and key: a DesignStep's).
    void edit(const std::function<void(Design &)> &change, DesignStep::Kind kind = DesignStep::Kind::Other,
              const QString &key = {});

    // The commands on one item, each an edit. Moving and placing go anywhere, even off the
    // card: what keeps an item on it is the mouse's and the keys' own rule.
    void moveItem(const QString &name, const QPoint &delta, DesignStep::Kind kind = DesignStep::Kind::Other,
                  const QString &key = {});
    // A picture takes all of `bounds`; a text item only its top-left (its size is its text's).
    void placeItem(const QString &name, const QRect &bounds, DesignStep::Kind kind = DesignStep::Kind::Other,
                   const QString &key = {});
    // Across the card's middle; a text item stays there from now on, whatever its text.
    void centreItem(const QString &name);
    void bringToFront(const QString &name);
    // False, and nothing changes, for the inscription and the names: every card has them.
    bool removeItem(const QString &name);
    // 整える: the inscription and the names sized for the paper and centred.
    void tidy();

private:
    DesignDocument &m_document;
    ComposedPage m_page;
    PrinterPage m_paper;
    QSize m_cardSize;
    int m_ppi = 96;
};
