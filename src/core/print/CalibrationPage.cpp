#include "core/print/CalibrationPage.h"

#include "core/print/Calibration.h"
#include "core/print/PageCanvas.h"
#include "core/render/FontSpec.h"
#include "core/render/TextEngine.h"

#include <QColor>
#include <QLineF>
#include <QList>

using namespace Qt::StringLiterals;

namespace {

const QString FaceName = u"ＭＳ ゴシック"_s;
// The rulers' ticks start clear of the other ruler's ticks at the corner they share.
constexpr int FirstTickMm = 15;
constexpr int ShortTickTenths = 15;
constexpr int TextGapTenths = 5;      // between a line and the writing beside it
constexpr int CrossTextGapTenths = 20;
constexpr qreal LineSpacing = 1.2;    // of the font's cell height, in the writing in the middle

int tickLength(int mm) { return mm % 10 == 0 ? 40 : mm % 5 == 0 ? 25 : ShortTickTenths; }

// The canvas's font as the text engine measures it; the page sets no style.
FontSpec fontOf(const PageCanvas &canvas) { return FontSpec{FaceName, qreal(canvas.fontHeight())}; }

qreal lineHeight(const PageCanvas &canvas) { return TextEngine::instance().textHeight(fontOf(canvas)); }

qreal textWidth(const PageCanvas &canvas, const QString &text)
{
    return TextEngine::instance().textWidth(fontOf(canvas), text);
}

// Phrases joined into lines no wider than `width`; a phrase is never split.
QStringList wrapped(const PageCanvas &canvas, const QStringList &phrases, qreal width)
{
    QStringList lines;
    for (const QString &phrase : phrases) {
        if (!lines.isEmpty() && textWidth(canvas, lines.last() + phrase) <= width)
            lines.last() += phrase;
        else
            lines.append(phrase);
    }
    return lines;
}

} // namespace

CalibrationPage::CalibrationPage(QSize paperTenths, QString printerName, QString paperName)
    : m_paper(paperTenths)
    , m_printerName(std::move(printerName))
    , m_paperName(std::move(paperName))
{
}

void CalibrationPage::draw(PageCanvas &canvas) const
{
    canvas.setFontName(FaceName);
    canvas.setFontStyle(false, false);
    canvas.setFontColor(Qt::black);
    drawRulers(canvas);
    drawCrosses(canvas);
    drawInstructions(canvas);
}

void CalibrationPage::drawRulers(PageCanvas &canvas) const
{
    canvas.setFontSize(6);
    // `along` runs down the ruler, `across` into the page; every number is the distance of
    // its tick from the paper's edge.
    const auto ruler = [&](const QPointF &along, const QPointF &across, int lengthTenths) {
        const QPointF edge = across * RulerInsetTenths;
        const int endTenths = lengthTenths - RulerInsetTenths;
        canvas.Line(QLineF(edge + along * RulerInsetTenths, edge + along * endTenths), LineWidthTenths, Qt::black);
        for (int mm = FirstTickMm; mm * 10 <= endTenths; ++mm) {
            const QPointF tick = edge + along * (mm * 10);
            canvas.Line(QLineF(tick, tick + across * tickLength(mm)), LineWidthTenths, Qt::black);
            if (mm % 10 == 0) {
                // Beside the long tick, past the short ones.
                const QPointF number = tick + along * TextGapTenths + across * (ShortTickTenths + TextGapTenths);
                canvas.TextOutLT(int(number.x()), int(number.y()), QString::number(mm));
            }
        }
    };
    ruler(QPointF(1, 0), QPointF(0, 1), m_paper.width());
    ruler(QPointF(0, 1), QPointF(1, 0), m_paper.height());
}

void CalibrationPage::drawCrosses(PageCanvas &canvas) const
{
    canvas.setFontSize(14);
    const qreal labelHeight = lineHeight(canvas);
    canvas.setFontSize(8);
    const qreal positionHeight = lineHeight(canvas);
    for (const Calibration::Cross &cross : Calibration::crosses(m_paper)) {
        const QPointF centre = cross.expectedTenths;
        canvas.Line(QLineF(centre - QPointF(CrossArmTenths, 0), centre + QPointF(CrossArmTenths, 0)), LineWidthTenths,
                    Qt::black);
        canvas.Line(QLineF(centre - QPointF(0, CrossArmTenths), centre + QPointF(0, CrossArmTenths)), LineWidthTenths,
                    Qt::black);

        // The writing goes between the arms on the side of the page's middle, clear of the
        // centre the user measures.
        const bool nearTop = centre.y() < m_paper.height() / 2.0;
        const bool nearLeft = centre.x() < m_paper.width() / 2.0;
        const qreal top = nearTop ? centre.y() + CrossTextGapTenths
                                  : centre.y() - CrossTextGapTenths - labelHeight - positionHeight;
        const int x = int(centre.x() + (nearLeft ? CrossTextGapTenths : -CrossTextGapTenths));
        const auto write = [&](int y, const QString &text) {
            if (nearLeft)
                canvas.TextOutLT(x, y, text);
            else
                canvas.TextOutRT(x, y, text);
        };
        canvas.setFontSize(14);
        write(int(top), cross.label);
        canvas.setFontSize(8);
        write(int(top + labelHeight), Calibration::positionText(cross.expectedTenths));
    }
}

void CalibrationPage::drawInstructions(PageCanvas &canvas) const
{
    struct Line {
        QString text;
        int points;
    };
    QList<Line> lines{{u"位置調整用紙"_s, 14}};
    // Between the rulers' numbers and the crosses' writing, whatever the paper.
    const qreal width = m_paper.width() - 4.0 * RulerInsetTenths;
    canvas.setFontSize(10);
    const QStringList phrases{u"A と B の十字の中心が、"_s, u"用紙の左端と上端から"_s, u"何 mm のところにあるか"_s,
                              u"定規で測り、"_s,           u"位置調整の画面に"_s,     u"入力してください。"_s};
    for (const QString &text : wrapped(canvas, phrases, width))
        lines.append({text, 10});
    lines.append({QString(), 10});
    lines.append({u"プリンター：%1"_s.arg(m_printerName), 10});
    lines.append({u"用紙：%1"_s.arg(m_paperName), 10});

    qreal height = 0;
    for (const Line &line : lines) {
        canvas.setFontSize(line.points);
        height += lineHeight(canvas) * LineSpacing;
    }
    qreal y = (m_paper.height() - height) / 2;
    for (const Line &line : lines) {
        canvas.setFontSize(line.points);
        if (!line.text.isEmpty())
            canvas.TextOutLT(int((m_paper.width() - textWidth(canvas, line.text)) / 2), int(y), line.text);
        y += lineHeight(canvas) * LineSpacing;
    }
}
