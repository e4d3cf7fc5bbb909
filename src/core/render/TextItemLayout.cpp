#include "core/render/TextItemLayout.h"

#include "core/render/TextItemMetrics.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace TextItemLayout {

namespace {

const QString Space = u" "_s;

QString fullWidthSpaces(int count) { return QString(count, QChar(0x3000)); }

// A pixel past the text, and for italics the room its slanted end keeps free: a line set
// flush with the item's end (下揃え, 均等揃え) then starts inside the item, never above it.
int italicLengthAllowance(const TextItemContent &content, const TextItemMetrics &metrics)
{
    return italicEndAllowance(content, metrics) + 1;
}

int lineHeight(const QString &line, const TextItemMetrics &metrics)
{
    return metrics.textHeight(line.isEmpty() ? Space : line);
}

int sumOfLineHeights(const TextItemContent &content, const TextItemMetrics &metrics, const TextItemMetrics *title,
                     const TextItemMetrics *others)
{
    int sum = 0;
    for (qsizetype i = 0; i < content.names.size(); ++i)
        sum += lineHeight(content.names.at(i), lineMetrics(content, i, metrics, title, others));
    return sum;
}

// Where each line starts across the item, first line first: its column's left edge when
// vertical (the first line is the rightmost), its top when horizontal. Lines of one size
// keep one whole-pixel pitch; with a title line the gaps between lines are equal instead.
QList<int> lineStarts(const TextItemContent &content, const TextItemMetrics &metrics, const TextItemMetrics *title,
                      const TextItemMetrics *others, int across)
{
    const int count = int(content.names.size());
    const int lineHeights = sumOfLineHeights(content, metrics, title, others);
    QList<int> starts(count);
    if (!content.titleLine && !(content.othersLine && others)) {
        const int pitch = int(double(lineHeights) / count + double(across - lineHeights) / (count - 1));
        for (int k = 0; k < count; ++k)
            starts[k] = (content.vertical ? count - 1 - k : k) * pitch;
        return starts;
    }
    const double gap = double(across - lineHeights) / (count - 1);
    double start = 0;
    for (int step = 0; step < count; ++step) {
        const int k = content.vertical ? count - 1 - step : step;
        starts[k] = int(start);
        start += lineHeight(content.names.at(k), lineMetrics(content, k, metrics, title, others)) + gap;
    }
    return starts;
}

QString singleText(const TextItemContent &content)
{
    const QString text = content.moji.isEmpty() ? measureFiller() : content.moji;
    if (!content.namesItem || content.names.isEmpty())
        return text;
    const QString &line = content.names.first();
    return line.isEmpty() ? fullWidthSpaces(1) : line;
}

QRect keptOnCard(QRect rect, const QSize &card)
{
    if (rect.top() + rect.height() > card.height())
        rect.moveTop(card.height() - rect.height());
    if (rect.left() > card.width())
        rect.moveLeft(card.width() - rect.width());
    // An item above the card could never be clicked again: its top stays on the card, so
    // one taller than the card runs off at the bottom instead.
    if (rect.top() < 0)
        rect.moveTop(0);
    return rect;
}

} // namespace

QStringList characters(const QString &text)
{
    QStringList result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        result.append(text.mid(i, pair ? 2 : 1));
        if (pair)
            ++i;
    }
    return result;
}

namespace {

void spread(QList<TextDraw> &out, const QString &line, int length, bool vertical, int across,
            const TextItemMetrics &metrics)
{
    const QStringList chars = characters(line);
    const int count = int(chars.size());
    if (count == 0)
        return;
    const int gap = count == 1 ? 0 : (length - metrics.textWidth(line)) / (count - 1);
    int position = 0;
    for (const QString &c : chars) {
        out.append({c, vertical ? QPoint(across, position) : QPoint(position, across)});
        if (count > 1)
            position += metrics.textWidth(c) + gap;
    }
}

} // namespace

QString measureFiller() { return fullWidthSpaces(3); }

QStringList memoLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // A final line break does not start another line.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QString memoText(const QStringList &lines)
{
    QString text = lines.join(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        text += u'\n';
    return text;
}

namespace {

// Which smaller font a line of the names is set in, if any.
enum class LineFont { Names, Title, Others };

LineFont lineFont(const TextItemContent &content, qsizetype line, const TextItemMetrics *title,
                  const TextItemMetrics *others)
{
    if (content.titleLine && line == 0 && title)
        return LineFont::Title;
    if (content.othersLine && line == content.names.size() - 1 && line > 0 && others)
        return LineFont::Others;
    return LineFont::Names;
}

} // namespace

const TextItemMetrics &lineMetrics(const TextItemContent &content, qsizetype line, const TextItemMetrics &metrics,
                                   const TextItemMetrics *title, const TextItemMetrics *others)
{
    switch (lineFont(content, line, title, others)) {
    case LineFont::Title: return *title;
    case LineFont::Others: return *others;
    case LineFont::Names: break;
    }
    return metrics;
}

double lineScale(const TextItemContent &content, qsizetype line, const TextItemMetrics *title,
                 const TextItemMetrics *others)
{
    switch (lineFont(content, line, title, others)) {
    case LineFont::Title: return TitleScale;
    case LineFont::Others: return OthersScale;
    case LineFont::Names: break;
    }
    return 1;
}

QRect measure(const TextItemContent &content, const TextItemMetrics &metrics, const QRect &current,
              int spacingPixels, const QSize &card, const TextItemMetrics *title, const TextItemMetrics *others)
{
    const int allowance = italicLengthAllowance(content, metrics);
    QRect rect = current;
    const int lineCount = int(content.names.size());

    if (!content.namesItem || lineCount < 2) {
        const QString text = singleText(content);
        const int width = metrics.textWidth(text);
        const int height = metrics.textHeight(text);
        if (content.vertical)
            rect.setSize({height + 2, width + allowance});
        else
            rect.setSize({width + allowance, height + 2});
        return keptOnCard(rect, card);
    }

    const int lineHeights = sumOfLineHeights(content, metrics, title, others);
    int longest = 0;
    bool allEmpty = true;
    for (qsizetype i = 0; i < lineCount; ++i) {
        const QString &line = content.names.at(i);
        longest = std::max(longest, lineMetrics(content, i, metrics, title, others).textWidth(line));
        allEmpty = allEmpty && line.isEmpty();
    }
    if (allEmpty)
        longest = metrics.textWidth(measureFiller());

    const int across = lineHeights + (lineCount - 1) * spacingPixels + 1;
    if (content.vertical) {
        // The first name is the rightmost column: grow to the left, keeping the right edge.
        const int left = std::max(0, current.left() - (across - current.width()));
        rect = QRect(left, current.top(), across, longest + allowance);
    } else {
        rect.setSize({longest + allowance, across});
    }
    return keptOnCard(rect, card);
}

int italicEndAllowance(const TextItemContent &content, const TextItemMetrics &metrics)
{
    return content.italic ? metrics.textHeight(Space) / 2 : 0;
}

QList<QList<TextDraw>> nameLines(const TextItemContent &content, const TextItemMetrics &metrics,
                                 const QSize &itemSize, const TextItemMetrics *title, const TextItemMetrics *others)
{
    QList<QList<TextDraw>> lines;
    const int lineCount = int(content.names.size());
    if (lineCount < 2)
        return lines;
    const int endAllowance = italicEndAllowance(content, metrics);
    const QList<int> starts =
        lineStarts(content, metrics, title, others, content.vertical ? itemSize.width() : itemSize.height());

    for (int k = 1; k <= lineCount; ++k) {
        const QString &line = content.names.at(k - 1);
        QList<TextDraw> &out = lines.emplaceBack();
        const bool titleLine = content.titleLine && k == 1;
        const ItemAlignment alignment = titleLine ? ItemAlignment::Left : content.alignment;
        // A smaller line (a title's, a group's word) measures with its own font.
        const TextItemMetrics &own = lineMetrics(content, k - 1, metrics, title, others);
        if (content.vertical) {
            const int x = starts.at(k - 1) + lineHeight(line, own);
            switch (alignment) {
            case ItemAlignment::Left:
                out.append({line, QPoint(x, 0)});
                break;
            case ItemAlignment::Right:
                out.append({line, QPoint(x, itemSize.height() - own.textWidth(line) - endAllowance)});
                break;
            case ItemAlignment::Center:
                spread(out, line, itemSize.height() - endAllowance - 1, true, x, own);
                break;
            }
        } else {
            const int y = starts.at(k - 1);
            switch (alignment) {
            case ItemAlignment::Left:
                out.append({line, QPoint(0, y)});
                break;
            case ItemAlignment::Right:
                out.append({line, QPoint(itemSize.width() - own.textWidth(line) - endAllowance - 1, y)});
                break;
            case ItemAlignment::Center:
                spread(out, line, itemSize.width() - endAllowance - 1, false, y, own);
                break;
            }
        }
    }
    return lines;
}

} // namespace TextItemLayout
