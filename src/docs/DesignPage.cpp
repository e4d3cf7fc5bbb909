/*
 * Builds the printable page from the lines of a design file, without the main window. compose()
 * checks the tag line, feeds the lines in file order to a Composer and asks it for the page at the
 * end. The Composer starts from fixed values and changes them line by line, so a spacing or name
 * line affects the measuring only of text records after it. Text is measured as its record is
 * read, while page() sets the names and their alignment once more from the final state. The first
 * failing line ends the work with its message and no page.
 */
#include "docs/DesignPage.h"

#include "card/CardLayout.h"
#include "card/Mizuhiki.h"
#include "card/PictureFile.h"
#include "card/Units.h"
#include "docs/DesignFile.h"
#include "print/PageCanvas.h"
#include "render/EngineTextMetrics.h"
#include "render/TextItemLayout.h"
#include "settings/WinColor.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QSet>
#include <cmath>

using namespace Qt::StringLiterals;

namespace DesignPage {

namespace {

constexpr double MaxNameSpacing = 99.9;  // millimetres, what the spacing field takes

const QString InscriptionName = u"PaintBoxEL1"_s;
const QString NamesName = u"PaintBoxEL2"_s;

// The card as a fresh window has it before the design's lines are applied, then changed
// line by line.
class Composer
{
public:
    Composer(const PrinterPage &paper, int ppi)
        : FPpi(ppi)
        , FCard(CardLayout::shownCardSize(paper, ppi))
    {
        // The card's own parts and the two built-in items hold their names from the start, so an
        // added item cannot take one of them.
        const QStringList parts = cardPartNames();
        FTaken = QSet<QString>(parts.begin(), parts.end());
        FTaken << InscriptionName << NamesName;
    }

    bool apply(const QString &line);
    PrintedPage page() const;
    QString error() const { return FError; }

private:
    bool fail(const QString &error)
    {
        FError = error;
        return false;
    }
    bool applyText(const QString &value);
    bool applyPicture(const QString &value);
    QString nameProblem(const QString &name) const;
    QStringList names() const { return TextItemLayout::memoLines(FNameLines.join(u'\n')); }

    int FPpi;
    QSize FCard;
    QSet<QString> FTaken;
    QString FError;
    // Counts text and picture records together, including pictures that are then left out because
    // their file is gone.
    int FRecords = 0;
    // What the window starts with.
    ItemAlignment FNamesAlignment = ItemAlignment::Right;
    double FNameSpacing = 5.0;
    int FMizuhikiKind = 0;
    QStringList FNameLines;
    QHash<QString, PrintedPage::Item> FItems;
    // Item names with the front one first, as each new record goes on top of those before it. They
    // are the keys into FItems.
    QStringList FFrontToBack;
};

bool Composer::apply(const QString &line)
{
    // The front of a line names its kind and the rest is its value. A tag that no branch knows,
    // the file tag among them, falls through and counts as applied.
    const QString tag = line.left(DesignFile::TagLength);
    const QString value = line.mid(DesignFile::TagLength);
    if (tag == u"OPTSOL"_s) {
        // The file counts from 1: centre, left, right. Text that is no number counts as 1, while a
        // number outside 1 to 3 leaves the alignment as it was.
        const ItemAlignment alignments[] = {ItemAlignment::Center, ItemAlignment::Left, ItemAlignment::Right};
        const int align = DesignFile::parseInt(value, 1);
        if (align >= 1 && align <= 3)
            FNamesAlignment = alignments[align - 1];
    } else if (tag == u"GYOKAN"_s || tag == u"OFFSUD"_s || tag == u"OFFSLR"_s) {
        // The two offsets are parsed only so that a bad number ends the load; their values do not
        // enter the page.
        const std::optional<double> number = DesignFile::parseDecimal(value);
        if (!number)
            return fail(DesignFile::notANumberMessage(value));
        // For example 5.27 becomes 5.3, and 120 is held at 99.9.
        if (tag == u"GYOKAN"_s)
            // One decimal, rounded the way the spacing field rounds what it is given.
            FNameSpacing = qBound(0.0, QString::number(*number, 'f', 1).toDouble(), MaxNameSpacing);
    } else if (tag == u"MIZCMB"_s) {
        // A kind not in the list selects nothing.
        const int kind = DesignFile::parseInt(value, 0);
        FMizuhikiKind = kind >= 0 && kind < Mizuhiki::KindCount ? kind : 0;
    } else if (tag == u"NAMEMJ"_s) {
        if (FNameLines.size() >= DesignFile::MaxNameLines)
            return fail(DesignFile::tooManyNamesMessage());
        FNameLines.append(value);
    } else if (tag == u"FLDDAT"_s || tag == u"IMGDAT"_s) {
        if (++FRecords > DesignFile::MaxItemRecords)
            return fail(DesignFile::tooManyItemsMessage());
        return tag == u"FLDDAT"_s ? applyText(value) : applyPicture(value);
    }
    return true;
}

QString Composer::nameProblem(const QString &name) const
{
    if (!DesignFile::isValidItemName(name))
        return DesignFile::unusableItemNameMessage(name);
    // The comparison minds upper and lower case, so Item1 and item1 are two different names.
    if (FTaken.contains(name))
        return DesignFile::takenItemNameMessage(name);
    return {};
}

bool Composer::applyText(const QString &value)
{
    QString error;
    const std::optional<DesignFile::TextRecord> r = DesignFile::parseTextRecord(value, &error);
    if (!r)
        return fail(error);
    // The built-in names are already in FTaken, so checking them would refuse every design that
    // has them. An added item claims its name here against the records that follow.
    if (r->name != InscriptionName && r->name != NamesName) {
        error = nameProblem(r->name);
        if (!error.isEmpty())
            return fail(error);
        FTaken.insert(r->name);
    }
    FFrontToBack.prepend(r->name);

    PrintedPage::Item item;
    item.fontName = r->fontName;
    item.fontSize = r->fontSize;
    item.fontColor = colorFromWin(r->color);
    item.bold = r->bold;
    // The measuring font is sized in pixels at the page's resolution, while item.fontSize keeps
    // the number from the record.
    item.measuredFont = FontSpec{item.fontName, qreal(Units::pointsToPixels(item.fontSize, FPpi)), r->bold, r->ita,
                                 r->tate};

    TextItemContent content;
    content.namesItem = r->name == NamesName;
    content.moji = r->text;
    // Only the names read so far count for the size: a name line after this record is still
    // printed but does not widen the box.
    if (content.namesItem)
        content.names = names();
    content.vertical = r->tate;
    content.italic = r->ita;
    content.alignment = content.namesItem ? FNamesAlignment : ItemAlignment::Left;
    // The spacing is passed on in whole tenths of a millimetre: 5.0 becomes 50. lround() absorbs
    // the small error of a binary fraction, where a plain cast could lose a tenth.
    const int spacingPixels = Units::tenthsToPixels(int(std::lround(FNameSpacing * 10)), FPpi);
    const QSize size = TextItemLayout::measure(content, EngineTextMetrics(item.measuredFont), QRect(), spacingPixels,
                                               FCard)
                           .size();

    item.text.namesItem = content.namesItem;
    item.text.text = r->text;
    item.text.vertical = r->tate;
    item.text.italic = r->ita;
    item.text.alignment = content.alignment;
    // Measuring supplies only the size; the place is the stored one, even when it lies off the
    // card.
    item.text.geometry = QRect(QPoint(r->left, r->top), size);
    FItems.insert(r->name, item);
    return true;
}

bool Composer::applyPicture(const QString &value)
{
    QString error;
    const std::optional<DesignFile::PictureRecord> r = DesignFile::parsePictureRecord(value, &error);
    if (!r)
        return fail(error);
    // An absent picture leaves before its name is checked or taken, so a later item may still use
    // that name.
    const QFileInfo file(r->path);
    if (!file.exists())
        return true;  // a picture moved away: the design prints without it
    error = nameProblem(r->name);
    if (error.isEmpty() && !file.isFile())  // a FIFO or a device would block the reader
        error = DesignFile::unreadablePictureMessage(r->path);
    // Each check runs only when those before it found nothing. The file is read here just to learn
    // whether it can be; the page keeps the path, not the image.
    if (error.isEmpty())
        error = PictureFile::read(r->path).error;
    if (!error.isEmpty())
        return fail(error);
    FTaken.insert(r->name);
    FFrontToBack.prepend(r->name);

    PrintedPage::Item item;
    item.kind = PrintedPage::Item::Kind::Picture;
    item.picturePath = r->path;
    // The stored height and width are used, whatever size the picture itself has.
    item.geometry = QRect(r->left, r->top, r->width, r->height);
    FItems.insert(r->name, item);
    return true;
}

PrintedPage Composer::page() const
{
    PrintedPage page;
    page.ppi = FPpi;
    page.cardWidth = FCard.width();
    page.mizuhikiKind = FMizuhikiKind;
    // Kind 0 means no mizuhiki, and the band then keeps its initial value.
    if (FMizuhikiKind > 0) {
        // Its size is all the card needs: the picture itself is read when it is drawn.
        const QImageReader picture(PageCanvas::resourcePath(Mizuhiki::resourceName(FMizuhikiKind)));
        page.mizuhikiBand = Mizuhiki::band(FCard, picture.size());
    }
    // The names item prints the names as they are at the end, in the place it was sized for.
    // (The inscription prints its own text: opening a design shows it in the inscription
    // field, whatever the file's TXTOMT line said.)
    for (qsizetype i = FFrontToBack.size() - 1; i >= 0; --i) {
        // The list is walked from its end: records A, B, C are held as C, B, A and go out as A, B,
        // C, so the front item is drawn last.
        PrintedPage::Item item = FItems.value(FFrontToBack.at(i));
        if (FFrontToBack.at(i) == NamesName) {
            item.text.names = names();
            item.text.alignment = FNamesAlignment;
        }
        page.backToFront.append(item);
    }
    return page;
}

} // namespace

std::optional<PrintedPage> compose(const QStringList &lines, const PrinterPage &paper, int ppi, QString *error)
{
    // The empty case has to be tested first, since first() needs at least one line.
    if (lines.isEmpty() || lines.first() != DesignFile::fileTag()) {
        if (error)
            *error = DesignFile::notADesignMessage();
        return std::nullopt;
    }
    Composer composer(paper, ppi);
    for (const QString &line : lines) {
        if (!composer.apply(line)) {
            if (error)
                *error = composer.error();
            return std::nullopt;
        }
    }
    return composer.page();
}

// Object names that added items must not take. The qt_ ones are those Qt gives the viewport and
// scroll bar containers of a scroll area.
QStringList cardPartNames()
{
    return {u"pnlCard"_s, u"imgCard"_s, u"imgMizuhiki"_s, u"qt_scrollarea_viewport"_s, u"qt_scrollarea_hcontainer"_s,
            u"qt_scrollarea_vcontainer"_s};
}

} // namespace DesignPage
