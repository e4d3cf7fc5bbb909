// The print command, the page drawing and the print offset buttons.
#include "app/TFrmMain.h"

#include "card/TFraSetDisp.h"
#include "card/TImageEL.h"
#include "card/TPaintBoxEL.h"
#include "card/Units.h"
#include "platform/MessageBoxes.h"
#include "platform/TNumberEdit.h"
#include "print/PageCanvas.h"
#include "print/PrintLayout.h"
#include "print/TplPrev.h"
#include "print/TplSetPrinter.h"
#include "render/EngineTextMetrics.h"
#include "render/TextItemLayout.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Maps a list position to a picture resource name. Kinds 1 to 6 index the table one lower, so 2
// gives m_cra; a number outside that range gets m_red instead of reading past the table.
QString mizuhikiResource(int kind)
{
    static const QString names[] = {u"m_cr"_s, u"m_cra"_s, u"m_mr"_s, u"m_mra"_s, u"m_mb"_s, u"m_mp"_s};
    return kind >= 1 && kind <= 6 ? names[kind - 1] : u"m_red"_s;
}

// A one-decimal field in whole tenths. The decimal value is not exact in binary (2.3 × 10
// is 22.999…), so it is rounded, not cut.
int tenthsOf(const TNumberEdit *field) { return int(std::lround(field->value() * 10)); }

} // namespace

// Asks first, then lets keepPrintedDesign() stop the print, and only then opens the preview. The
// preview gets its printer, page count and drawing callback before ShowModal runs.
void TFrmMain::actPrintClickExecute()
{
    if (!MessageBoxes::confirm(this, u"印刷します。\r\nよろしいですか？"_s))
        return;
    if (!keepPrintedDesign())
        return;
    plPrev1->plSetPrinter = plNosiPrinter1;
    plPrev1->Title = u"Kazaru"_s;
    plPrev1->PageCount = 1;
    // The callback captures this form, so it must not be called once the form is gone. It reads
    // the card when it is called, not when it is set.
    plPrev1->ProcName = [this](PageCanvas &canvas) { DrawPrintPage(canvas); };
    plPrev1->ShowModal(this);
}

void TFrmMain::DrawPrintPage(PageCanvas &canvas)
{
    auto mm = [this](int pixels) { return PixelsToTenths(pixels); };

    const int kind = cmbMizuhiki->currentIndex();
    // Index 0 and the -1 of an empty selection both mean that no band is drawn.
    if (kind > 0) {
        const QRect band = FraSetDisp1->imgMizuhiki->geometry();
        // The band runs across the full card width; only its top and bottom come from the image
        // widget.
        canvas.StretchRDrawPict(0, mm(FraSetDisp1->pnlCard->width()), mm(band.top()) + 1,
                                mm(band.top() + band.height()) + 1, true, mizuhikiResource(kind));
    }

    plPrev1->PrintOffsetX = tenthsOf(nedtOfsetX);
    plPrev1->PrintOffsetY = tenthsOf(nedtOfsetY);

    // Back to front, so that items in front are drawn over those behind.
    for (qsizetype i = FstrlBring.size() - 1; i >= 0; --i) {
        // A name without a matching direct child gives null. Both casts below then give null too,
        // and the entry is skipped.
        QWidget *item = FraSetDisp1->pnlCard->findChild<QWidget *>(FstrlBring.at(i), Qt::FindDirectChildrenOnly);
        if (auto *picture = qobject_cast<TImageEL *>(item)) {
            const QRect g = picture->geometry();
            // A picture that cannot be read ends the page here.
            if (!canvas.StretchDrawPict(mm(g.left()), mm(g.left() + g.width()), mm(g.top()),
                                        mm(g.top() + g.height()), true, picture->PicPath))
                return;
            continue;
        }
        auto *text = qobject_cast<TPaintBoxEL *>(item);
        if (!text)
            continue;
        // The font is set on the canvas before the text operations, because those carry only
        // position and text.
        canvas.setFontStyle(text->Bold(), text->Ita());
        canvas.setFontSize(text->FontSize);
        canvas.setFontName(text->FontName);
        canvas.setFontColor(text->FontColor);

        PrintedTextItem printed;
        // The names item is recognised by its widget and takes its lines from the memo.
        // PaintBoxEL1 prints the current text of its combo box, and other items print their own
        // Moji.
        printed.namesItem = text == PaintBoxEL2;
        printed.text = text == PaintBoxEL1 ? cmbOmote->currentText() : text->Moji;
        if (printed.namesItem)
            printed.names = TextItemLayout::memoLines(memNagaki->toPlainText());
        printed.vertical = text->Tate();
        printed.italic = text->Ita();
        printed.alignment = text->Alignment();
        printed.geometry = text->geometry();
        // The layout measures with the item's screen font and the screen's ppi, since the geometry
        // it divides is in screen pixels too.
        for (const PrintOp &op : PrintLayout::textItem(printed, EngineTextMetrics(text->MeasuredFont), ppi())) {
            switch (op.kind) {
            // The left and right text operations use only y1; the vertical ones also need y2, the
            // end of the column.
            case PrintOp::OutLT: canvas.TextOutLT(op.x, op.y1, op.text); break;
            case PrintOp::OutRT: canvas.TextOutRT(op.x, op.y1, op.text); break;
            case PrintOp::TateL: canvas.TextRectTateL(op.x, op.y1, op.y2, op.text); break;
            case PrintOp::TateR: canvas.TextRectTateR(op.x, op.y1, op.y2, op.text); break;
            }
        }
    }
}

void TFrmMain::spbOfsetUpClick(QToolButton *sender)
{
    // The field clamps to ±10.0 and keeps one decimal.
    switch (sender->property("tag").toInt()) {
    case 1: nedtOfsetY->setValue(nedtOfsetY->value() - 0.1); break;
    case 2: nedtOfsetY->setValue(nedtOfsetY->value() + 0.1); break;
    case 3: nedtOfsetX->setValue(nedtOfsetX->value() - 0.1); break;
    case 4: nedtOfsetX->setValue(nedtOfsetX->value() + 0.1); break;
    default: break;
    }
}
