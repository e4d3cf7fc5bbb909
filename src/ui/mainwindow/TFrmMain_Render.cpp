// Text items on screen: their font, their size from their text, and their drawing.
#include "mainwindow/TFrmMain.h"
#include "mainwindow/TFrmMainPrivate.h"

#include "card/TFraSetDisp.h"
#include "card/TPaintBoxEL.h"
#include "base/Units.h"
#include "docs/DesignPage.h"
#include "model/DesignDocument.h"
#include "platform/TNumberEdit.h"
#include "render/EngineTextMetrics.h"
#include "render/TextItemLayout.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <cmath>

using namespace Qt::StringLiterals;

TFrmMain::UpdateLock::UpdateLock(QWidget *window)
    : FWindow(window)
    // Only the widget's own lock is ours to put back. Inside a frozen window it reports
    // updates off as well; putting that back would lock it for good.
    , FWasEnabled(!window->testAttribute(Qt::WA_ForceUpdatesDisabled))
{
    FWindow->setUpdatesEnabled(false);
}

TFrmMain::UpdateLock::~UpdateLock() { FWindow->setUpdatesEnabled(FWasEnabled); }

TextItemContent TFrmMain::contentOf(const TPaintBoxEL *item) const
{
    TextItemContent content;
    content.namesItem = item == d->PaintBoxEL2;
    content.moji = item->Moji;
    if (content.namesItem)
        content.names = TextItemLayout::memoLines(d->memNagaki->toPlainText());
    content.vertical = item->Tate();
    content.italic = item->Ita();
    content.alignment = item->Alignment();
    content.titleLine = content.namesItem && d->FNamesTitle;
    return content;
}

int TFrmMain::nameSpacingPixels() const
{
    // The field holds one decimal: its value in whole tenths of a millimetre.
    return TenthsToPixels(int(std::lround(d->nedtGSpace->value() * 10)));
}

void TFrmMain::MeasureTextItem(TPaintBoxEL *item)
{
    if (!item)
        return;
    const FontSpec font{item->FontName,  qreal(Units::pointsToPixels(item->FontSize, ppi())),
                        item->Bold(),    item->Ita(),
                        item->Tate(),    item->Upright};
    // Nothing half-measured reaches the screen. Locking only the item: unlocking the whole
    // window would repaint all of it at every keystroke.
    UpdateLock lock(item);
    item->MeasuredFont = font;
    const EngineTextMetrics metrics(font);
    const EngineTextMetrics title(font.scaled(TextItemLayout::TitleScale));
    const QRect geometry = TextItemLayout::measure(contentOf(item), metrics, item->geometry(), nameSpacingPixels(),
                                                   d->FraSetDisp1->cardSize(), &title);
    item->setGeometry(geometry);
    item->update();
}

void TFrmMain::PaintTextItem(TPaintBoxEL *item)
{
    if (item)
        item->repaint();
}

void TFrmMain::FraSetDisp1PaintBoxEL1Paint(TPaintBoxEL *item, QPainter &painter)
{
    if (!item)
        return;
    // The design's own item, as the page draws it; the widget's state only while an edit has
    // not reached the design yet (a new item before its step).
    const Design *design = d->document ? &d->document->design() : nullptr;
    const DesignItem *model = design ? design->item(item->objectName()) : nullptr;
    PrintedPage::Item shown = model && model->kind == DesignItem::Kind::Text
                                  ? DesignPage::textItem(*design, *model, d->FraSetDisp1->cardSize(), ppi())
                                  : printedItem(item);
    // Where the item is now: a drag moves it before the step that puts it in the design.
    shown.text.geometry.moveTopLeft(item->pos());
    PrintedPage::drawTextOnCard(painter, shown, ppi());

    // The card's own: the item's frame, over the text.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(item->LineColor, 0));
    painter.drawRect(0, 0, item->width() - 1, item->height() - 1);
}
