#include "core/docs/CardEditor.h"

#include "core/card/CardLayout.h"
#include "core/docs/DesignLayout.h"
#include "core/model/DesignDocument.h"

CardEditor::CardEditor(DesignDocument &document)
    : FDocument(document)
{
}

void CardEditor::setCard(const PrinterPage &paper, int ppi)
{
    FPaper = paper;
    FPpi = ppi;
    FCardSize = CardLayout::shownCardSize(paper, ppi);
}

const Design &CardEditor::design() const { return FDocument.design(); }

const PageContent &CardEditor::composePage() { return FPage.update(FDocument.design(), FPaper, FPpi); }

void CardEditor::edit(const std::function<void(Design &)> &change, DesignStep::Kind kind, const QString &key)
{
    const Design &before = FDocument.design();
    Design next = before;
    change(next);
    // The page shown holds the measures of every text as it stood: only what changed is
    // measured again.
    const bool shown = FPage.holds(before, FPaper, FPpi);
    DesignLayout::measureAfresh(before, next, FCardSize, FPpi, shown ? &FPage.page() : nullptr);
    FDocument.edit(next, kind, key);
}

void CardEditor::moveItem(const QString &name, const QPoint &delta, DesignStep::Kind kind, const QString &key)
{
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
    composePage();
    const PageContent::Item *shown = FPage.item(name);
    const DesignItem *item = design().item(name);
    if (!shown || !item)
        return;
    const bool picture = item->kind == DesignItem::Kind::Picture;
    const QRect place = picture ? shown->geometry : shown->text.geometry;
    const int left = FCardSize.width() / 2 - place.width() / 2;
    edit([&](Design &next) {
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
    if (name == Design::InscriptionName || name == Design::NamesName)
        return false;
    edit([&name](Design &next) { next.backToFront.removeIf([&name](const DesignItem &item) { return item.name == name; }); });
    return true;
}

void CardEditor::tidy()
{
    edit([this](Design &next) { DesignLayout::tidy(next, FCardSize, FPpi); });
}
