/*
 * Each command on an item becomes a small function handed to edit(), which runs it on a copy of
 * the design, has the changed texts measured and passes the result to the document. The card's
 * size and ppi from setCard() feed those measures, so setCard() has to come before edits, centring
 * and tidying.
 */
#include "core/docs/CardEditor.h"

#include "core/card/CardLayout.h"
#include "core/docs/DesignLayout.h"
#include "core/model/DesignDocument.h"

CardEditor::CardEditor(DesignDocument &document)
    : m_document(document)
{
}

void CardEditor::setCard(const PrinterPage &paper, int ppi)
{
    m_paper = paper;
    m_ppi = ppi;
    m_cardSize = CardLayout::shownCardSize(paper, ppi);
}

const Design &CardEditor::design() const { return m_document.design(); }

const PageContent &CardEditor::composePage() { return m_page.update(m_document.design(), m_paper, m_ppi); }

void CardEditor::edit(const std::function<void(Design &)> &change, DesignStep::Kind kind, const QString &key)
{
    const Design &before = m_document.design();
    // Changing a copy leaves `before`, a reference to the document's design, as it was for
    // measureAfresh() to compare with.
    Design next = before;
    change(next);
    // The page shown holds the measures of every text as it stood: only what changed is
    // measured again.
    const bool shown = m_page.holds(before, m_paper, m_ppi);
    DesignLayout::measureAfresh(before, next, m_cardSize, m_ppi, shown ? &m_page.page() : nullptr);
    m_document.edit(next, kind, key);
}

void CardEditor::moveItem(const QString &name, const QPoint &delta, DesignStep::Kind kind, const QString &key)
{
    // An unknown name changes nothing, yet the unchanged copy still goes to the document.
    edit(
        [&](Design &next) {
            DesignItem *item = next.item(name);
            if (item && item->kind == DesignItem::Kind::Picture)
                item->geometry.translate(delta);
            else if (item)
                item->position += delta;
        },
        kind, key);
}

void CardEditor::placeItem(const QString &name, const QRect &bounds, DesignStep::Kind kind, const QString &key)
{
    edit(
        [&](Design &next) {
            DesignItem *item = next.item(name);
            if (item && item->kind == DesignItem::Kind::Picture)
                item->geometry = bounds;
            else if (item)
                item->position = bounds.topLeft();
        },
        kind, key);
}

void CardEditor::centreItem(const QString &name)
{
    // Composed first, because a text's width is taken from the page and not from the design.
    composePage();
    const PageContent::Item *shown = m_page.item(name);
    const DesignItem *item = design().item(name);
    if (!shown || !item)
        return;
    const bool picture = item->kind == DesignItem::Kind::Picture;
    const QRect place = picture ? shown->geometry : shown->text.geometry;
    // Halved separately in whole pixels: a card of 500 and an item of 121 give 250 - 60 = 190.
    const int left = m_cardSize.width() / 2 - place.width() / 2;
    edit([&](Design &next) {
        // Not tested for null: the edit copies the design the name was just found in.
        DesignItem *moved = next.item(name);
        if (picture) {
            moved->geometry.moveLeft(left);
        } else {
            moved->position.setX(left);
            moved->centred = true;  // kept on the centre line from now on
        }
    });
}

void CardEditor::bringToFront(const QString &name)
{
    edit([&name](Design &next) { next.bringToFront(name); });
}

bool CardEditor::removeItem(const QString &name)
{
    // Refused before edit() is called, so the document gets no step.
    if (name == Design::InscriptionName || name == Design::NamesName)
        return false;
    edit([&name](Design &next) { next.backToFront.removeIf([&name](const DesignItem &item) { return item.name == name; }); });
    return true;
}

void CardEditor::tidy()
{
    edit([this](Design &next) { DesignLayout::tidy(next, m_cardSize, m_ppi); });
}
