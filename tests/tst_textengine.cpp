#include "core/platform/FontAliases.h"
#include "core/render/FontFace.h"
#include "core/render/FontSpec.h"
#include "core/render/GlyphSink.h"
#include "core/render/ShapedFont.h"
#include "core/render/ShapedFontCache.h"
#include "core/render/TextEngine.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QtTest>

#include <hb.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal em = 96;   // big enough to judge the pictures by eye

FontSpec fontSpec(const QString &face, bool rotated, bool bold = false, bool italic = false)
{
    FontSpec font;
    font.faceName = face;
    font.pixelSize = em;
    font.rotated = rotated;
    font.bold = bold;
    font.italic = italic;
    return font;
}

// Black text on white, `at` in image pixels.
QImage render(const FontSpec &font, const QString &text, const QSize &size, const QPointF &at)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    TextEngine::instance().drawText(painter, font, at, text, Qt::black);
    return image;
}

// A canvas that holds the run whatever its direction: a column reaches left of the origin,
// a line right of it and down.
QImage renderFree(const FontSpec &font, const QString &text)
{
    const int side = int(em * (text.size() + 4));
    return render(font, text, QSize(side, side), QPointF(2 * em, 2 * em));
}

// Saved beside the test executable, to look at.
void save(const QImage &image, const QString &prefix)
{
    const QString tag = QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_');
    image.save(QCoreApplication::applicationDirPath() + u"/textengine_"_s + prefix + tag + u".png"_s);
}

bool isInk(QRgb pixel)
{
    return qGray(pixel) < 160;
}

QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

int inkCount(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += isInk(image.pixel(x, y));
    return count;
}

// How far apart two drawings of ink are, 0 (same shape) to 1, whatever their place on the
// canvas: the ink is cropped and compared at the best of a few one-pixel shifts (the two
// runs sit on different sub-pixel positions).
double inkDifference(const QImage &a, const QImage &b)
{
    const QImage inkA = a.copy(inkBox(a)).convertToFormat(QImage::Format_Grayscale8);
    const QImage inkB = b.copy(inkBox(b)).convertToFormat(QImage::Format_Grayscale8);
    if (inkA.isNull() || inkB.isNull() || qAbs(inkA.width() - inkB.width()) > 3
        || qAbs(inkA.height() - inkB.height()) > 3)
        return 1;
    double best = 1;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            double sum = 0;
            for (int y = 0; y < inkA.height(); ++y) {
                for (int x = 0; x < inkA.width(); ++x) {
                    const int bx = x + dx, by = y + dy;
                    const int vb = (bx >= 0 && by >= 0 && bx < inkB.width() && by < inkB.height())
                        ? inkB.constScanLine(by)[bx] : 255;
                    sum += qAbs(inkA.constScanLine(y)[x] - vb);
                }
            }
            best = qMin(best, sum / (255.0 * inkA.width() * inkA.height()));
        }
    }
    return best;
}

QImage turned(const QImage &image, qreal degreesClockwise)
{
    return image.transformed(QTransform().rotate(degreesClockwise));
}

const QString mincho = u"@ＭＳ 明朝"_s;           // the Windows name, resolved to IPAexMincho
const QString brush = u"@KouzanBrushFont"_s;
const QString noto = u"@Noto Serif CJK JP"_s;

} // namespace

class TstTextEngine : public QObject
{
    Q_OBJECT

private slots:
    void shapesTheFaceQtDraws_data();
    void shapesTheFaceQtDraws();
    void facesAndMetricsAsQt_data();
    void facesAndMetricsAsQt();
    void windowsNamesResolve_data();
    void windowsNamesResolve();
    void columnStaysInItsBox_data();
    void columnStaysInItsBox();
    void kanjiStandUpright_data();
    void kanjiStandUpright();
    void punctuationTakesVerticalForms_data();
    void punctuationTakesVerticalForms();
    void latinTurnsClockwise_data();
    void latinTurnsClockwise();
    void fourDirections_data();
    void fourDirections();
    void measures_data();
    void measures();
    void emptyGlyphsFallBack_data();
    void emptyGlyphsFallBack();
    void manyUnknownFontNamesStayBounded();
    void fakedStyles_data();
    void fakedStyles();
    void pdfEmbedsTheFont();
    void runsUprightInOneCell_data();
    void runsUprightInOneCell();
    void runsCarryTheirCharacters_data();
    void runsCarryTheirCharacters();
};

void TstTextEngine::shapesTheFaceQtDraws_data()
{
    QTest::addColumn<QString>("family");
    // The face is mapped from its file, not copied from Qt: it must shape to the same glyphs
    // as the tables Qt draws with, faces of a collection (one per region) included.
    for (const QString &family : {u"Noto Sans CJK JP"_s, u"Noto Sans CJK SC"_s, u"Noto Serif CJK KR"_s,
                                 u"IPAexMincho"_s, u"KouzanBrushFont"_s})
        QTest::newRow(qPrintable(family)) << family;
}

// The reference: HarfBuzz over the raw font's own tables, copied out of the face Qt drew.
static QList<quint32> shapedFromQtTables(const QRawFont &raw, const QString &text)
{
    hb_face_t *face = hb_face_create_for_tables(
        [](hb_face_t *, hb_tag_t tag, void *data) {
            char name[5] = {};
            hb_tag_to_string(tag, name);
            auto *table = new QByteArray(static_cast<const QRawFont *>(data)->fontTable(name));
            return hb_blob_create(table->constData(), unsigned(table->size()), HB_MEMORY_MODE_READONLY, table,
                                  [](void *p) { delete static_cast<QByteArray *>(p); });
        },
        const_cast<QRawFont *>(&raw), nullptr);
    hb_font_t *font = hb_font_create(face);
    hb_buffer_t *buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t *>(text.utf16()), int(text.size()), 0, -1);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string("ja", -1));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer, &count);
    QList<quint32> glyphs;
    for (unsigned i = 0; i < count; ++i)
        glyphs << infos[i].codepoint;
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    return glyphs;
}

void TstTextEngine::shapesTheFaceQtDraws()
{
    QFETCH(QString, family);
    FontFace face(family, false, false);
    const QRawFont raw = face.rawFont(40);
    QCOMPARE(raw.familyName(), family);
    const QString text = u"骨直化 のし ABC"_s;
    const QList<quint32> glyphs = face.shape(text, 0, text.size(), false).indexes;
    QCOMPARE(glyphs, shapedFromQtTables(raw, text));
    QVERIFY(!glyphs.contains(0));
}

void TstTextEngine::facesAndMetricsAsQt_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    // Every installed Japanese family, the Windows names, a family without Japanese and one
    // that is not installed: the page is laid out without Qt, the card is drawn by Qt.
    QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
    families << windowsFaceNames() << u"DejaVu Sans"_s << u"No Such Font"_s;
    for (const QString &family : std::as_const(families))
        for (const auto &[tag, bold, italic] : {std::tuple("regular", false, false), std::tuple("bold", true, false),
                                               std::tuple("italic", false, true)})
            QTest::addRow("%s %s", qPrintable(family), tag) << family << bold << italic;
}

void TstTextEngine::facesAndMetricsAsQt()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    FontFace face(family, bold, italic);
    QVERIFY(!face.filePath().isEmpty());
    // The face Qt itself chooses for Japanese text, in the style it has.
    QFont font(family);
    font.setBold(bold && !face.synthesizesBold());
    font.setItalic(italic && !face.synthesizesItalic());
    font.setPixelSize(100);
    const QRawFont chosen = QRawFont::fromFont(font, QFontDatabase::Japanese);
    QCOMPARE(face.familyName(), chosen.familyName());
    const QRawFont drawn = face.rawFont(100);
    QCOMPARE(drawn.fontTable("head"), chosen.fontTable("head"));
    QCOMPARE(drawn.fontTable("name"), chosen.fontTable("name"));
    for (const qreal size : {10.5, 13.33, 26.67, 37.5, 96.0}) {
        const QRawFont sized = face.rawFont(size);
        QCOMPARE(face.ascent(size), sized.ascent());
        QCOMPARE(face.descent(size), sized.descent());
    }
}

void TstTextEngine::windowsNamesResolve_data()
{
    QTest::addColumn<QString>("windowsName");
    QTest::addColumn<QString>("installed");
    QTest::newRow("ＭＳ 明朝") << u"ＭＳ 明朝"_s << u"IPAexMincho"_s;
    QTest::newRow("MS Mincho") << u"MS Mincho"_s << u"IPAexMincho"_s;
    QTest::newRow("ＭＳ Ｐ明朝") << u"ＭＳ Ｐ明朝"_s << u"IPAPMincho"_s;
    QTest::newRow("MS PMincho") << u"MS PMincho"_s << u"IPAPMincho"_s;
    QTest::newRow("ＭＳ ゴシック") << u"ＭＳ ゴシック"_s << u"IPAexGothic"_s;
    QTest::newRow("MS Gothic") << u"MS Gothic"_s << u"IPAexGothic"_s;
    QTest::newRow("ＭＳ Ｐゴシック") << u"ＭＳ Ｐゴシック"_s << u"IPAPGothic"_s;
    QTest::newRow("MS PGothic") << u"MS PGothic"_s << u"IPAPGothic"_s;
}

void TstTextEngine::windowsNamesResolve()
{
    QFETCH(QString, windowsName);
    QFETCH(QString, installed);
    // The same family name Qt gives the installed font, whatever spelling the locale picks.
    const auto family = [](const QString &name) { return FontFace(name, false, false).familyName(); };
    QCOMPARE(family(windowsName), family(installed));
    QVERIFY(!family(installed).isEmpty());
}

void TstTextEngine::columnStaysInItsBox_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("text");
    const QList<std::pair<const char *, QString>> faces{{"mincho", mincho}, {"brush", brush}, {"noto", noto}};
    const QList<std::pair<const char *, QString>> texts{{"oiwai", u"御祝"_s},
                                                         {"ochugen", u"「御中元」、。"_s},
                                                         {"latin", u"ABC123"_s},
                                                         {"name", u"山田太郎"_s},
                                                         {"mixed", u"第3回 Kazaru杯"_s}};
    for (const auto &[faceTag, face] : faces)
        for (const auto &[textTag, text] : texts)
            QTest::addRow("%s_%s", faceTag, textTag) << face << text;
}

void TstTextEngine::columnStaysInItsBox()
{
    QFETCH(QString, face);
    QFETCH(QString, text);
    const FontSpec font = fontSpec(face, true);
    auto &engine = TextEngine::instance();
    const qreal thickness = engine.textHeight(font);
    const qreal length = engine.textWidth(font, text);
    const QPointF at(thickness + em, em / 2);
    const QImage image = render(font, text, QSize(int(at.x() + em), int(at.y() + length + em)), at);
    save(image, u"column_"_s);

    const QRect ink = inkBox(image);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(ink.left() >= at.x() - thickness - 1 && ink.right() <= at.x() + 1, "ink leaves the column's thickness");
    QVERIFY2(ink.top() >= at.y() - 1 && ink.bottom() <= at.y() + length + 1, "ink leaves the column's length");
    // The column's glyphs are centred in its thickness; ink rarely fills the em box, so
    // allow a tenth of an em.
    const qreal centre = at.x() - thickness / 2;
    QVERIFY2(qAbs((ink.left() + ink.right()) / 2.0 - centre) < em / 10, "the column is off its centre line");
}

void TstTextEngine::kanjiStandUpright_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("mincho") << u"ＭＳ 明朝"_s;
    QTest::newRow("brush") << u"KouzanBrushFont"_s;
    QTest::newRow("noto") << u"Noto Serif CJK JP"_s;
}

void TstTextEngine::kanjiStandUpright()
{
    QFETCH(QString, family);
    const QImage column = renderFree(fontSpec(u'@' + family, true), u"御"_s);
    const QImage line = renderFree(fontSpec(family, false), u"御"_s);
    save(column, u"upright_"_s);
    QVERIFY2(inkDifference(column, line) < 0.05, "the kanji in the column is not the horizontal one");
    QVERIFY2(inkDifference(column, turned(line, 90)) > 0.1, "the comparison cannot tell a turned kanji");
}

void TstTextEngine::punctuationTakesVerticalForms_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("mincho") << u"ＭＳ 明朝"_s;
    QTest::newRow("noto") << u"Noto Serif CJK JP"_s;
}

void TstTextEngine::punctuationTakesVerticalForms()
{
    QFETCH(QString, family);
    auto &engine = TextEngine::instance();
    const FontSpec font = fontSpec(u'@' + family, true);
    const qreal thickness = engine.textHeight(font);
    const QPointF at(2 * em, em);
    const QSize size(int(3 * em), int(3 * em));

    // 「 opens downwards: its vertical form is wide and flat, the horizontal one tall.
    const QRect bracket = inkBox(render(font, u"「"_s, size, at));
    const QRect flatBracket = inkBox(render(fontSpec(family, false), u"「"_s, size, at));
    QVERIFY2(bracket.width() > bracket.height(), "「 is not in its vertical form");
    QVERIFY(flatBracket.height() > flatBracket.width());

    // 、 and 。 sit in the upper right of their cell, right of the centre line, upper half.
    for (const QString &mark : {u"、"_s, u"。"_s}) {
        const QImage image = render(font, mark, size, at);
        const QRectF ink = inkBox(image);
        QVERIFY2(ink.center().x() > at.x() - thickness / 2 && ink.center().y() < at.y() + em / 2,
                 qPrintable(mark + u" is not in the upper right of its cell"_s));
    }
    save(render(font, u"「御中元」、。"_s, QSize(int(3 * em), int(9 * em)), at), u"punctuation_"_s);
}

void TstTextEngine::latinTurnsClockwise_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("text");
    QTest::newRow("mincho letters") << u"ＭＳ 明朝"_s << u"ABC"_s;
    QTest::newRow("mincho digits") << u"ＭＳ 明朝"_s << u"2024"_s;
    QTest::newRow("noto letters") << u"Noto Serif CJK JP"_s << u"Kazaru"_s;
}

void TstTextEngine::latinTurnsClockwise()
{
    QFETCH(QString, family);
    QFETCH(QString, text);
    const QImage column = renderFree(fontSpec(u'@' + family, true), text);
    const QImage line = renderFree(fontSpec(family, false), text);
    const QRect ink = inkBox(column);
    QVERIFY2(ink.height() > ink.width(), "the letters do not run down the column");
    // Turned clockwise (tops to the right), not counter-clockwise.
    QVERIFY(inkDifference(column, turned(line, 90)) < 0.05);
    QVERIFY(inkDifference(column, turned(line, -90)) > 0.1);
}

// The four combinations of the vertical flag and the "@" face, each against its definition.
void TstTextEngine::fourDirections_data()
{
    QTest::addColumn<bool>("rotated");
    QTest::addColumn<bool>("verticalFace");
    QTest::newRow("vertical @ font") << true << true;
    QTest::newRow("vertical plain font") << true << false;
    QTest::newRow("horizontal @ font") << false << true;
    QTest::newRow("horizontal plain font") << false << false;
}

void TstTextEngine::fourDirections()
{
    QFETCH(bool, rotated);
    QFETCH(bool, verticalFace);
    const QString text = u"御祝ABC「」"_s;
    const FontSpec font = fontSpec(verticalFace ? mincho : u"ＭＳ 明朝"_s, rotated);
    auto &engine = TextEngine::instance();
    const qreal thickness = engine.textHeight(font);
    const qreal length = engine.textWidth(font, text);
    const QPointF at(1.5 * em, 1.5 * em);
    const QSize size(int(length + thickness + 3 * em), int(length + thickness + 3 * em));
    const QImage image = render(font, text, size, at);
    save(image, u"direction_"_s);

    // Where the origin semantics put the run.
    const QRectF box = rotated ? QRectF(at.x() - thickness, at.y(), thickness, length)
                               : QRectF(at.x(), at.y(), length, thickness);
    QVERIFY2(box.adjusted(-1, -1, 1, 1).contains(inkBox(image)), "ink outside the run's box");

    // What each combination is: a vertical column, or a horizontal line, possibly turned.
    const QImage column = renderFree(fontSpec(mincho, true), text);
    const QImage line = renderFree(fontSpec(u"ＭＳ 明朝"_s, false), text);
    const QImage expected = verticalFace ? (rotated ? column : turned(column, -90)) : (rotated ? turned(line, 90) : line);
    const double difference = inkDifference(image, expected);
    QVERIFY2(difference < 0.05, qPrintable(u"differs from its definition by %1"_s.arg(difference)));
}

void TstTextEngine::measures_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("mincho") << u"ＭＳ 明朝"_s;
    QTest::newRow("brush") << u"KouzanBrushFont"_s;
    QTest::newRow("noto") << u"Noto Serif CJK JP"_s;
}

void TstTextEngine::measures()
{
    QFETCH(QString, family);
    auto &engine = TextEngine::instance();
    const FontSpec column = fontSpec(u'@' + family, true);
    const FontSpec line = fontSpec(family, false);

    // Kanji advance one em down a column and across a line.
    QCOMPARE(engine.textWidth(column, u"御祝"_s), 2 * em);
    QCOMPARE(engine.textWidth(line, u"御祝"_s), 2 * em);
    // Sideways Latin in a column advances by its horizontal width, as in a line.
    QCOMPARE(engine.textWidth(column, u"ABC"_s), engine.textWidth(line, u"ABC"_s));
    QVERIFY(engine.textWidth(column, u"ABC"_s) < 3 * em);
    QCOMPARE(engine.textWidth(column, QString()), 0.0);

    // The cell height belongs to the font, not to the direction or the face's "@".
    const qreal height = engine.textHeight(column);
    QCOMPARE(engine.textHeight(line), height);
    QCOMPARE(engine.textHeight(fontSpec(family, true)), height);
    QVERIFY(height >= em);
    FontSpec small = line;
    small.pixelSize = em / 2;
    // Within the 1/64 pixel the rasteriser rounds its metrics to.
    QVERIFY(qAbs(engine.textHeight(small) - height / 2) < 0.05);
}

void TstTextEngine::emptyGlyphsFallBack_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("text");
    // This brush font maps these to empty glyphs.
    QTest::newRow("髙 in a column") << u"@AoyagiKouzanFontT"_s << u"髙"_s;
    QTest::newRow("〜 in a column") << u"@AoyagiKouzanFontT"_s << u"〜"_s;
    QTest::newRow("～ in a line") << u"AoyagiKouzanFontT"_s << u"～"_s;
    QTest::newRow("〜 in a line") << u"KouzanBrushFont"_s << u"〜"_s;
}

void TstTextEngine::emptyGlyphsFallBack()
{
    QFETCH(QString, face);
    QFETCH(QString, text);
    const FontSpec font = fontSpec(face, face.startsWith(u'@'));
    // Between two kanji of the font itself: the fallback works within one run.
    const QString run = u"御"_s + text + u"田"_s;
    const QImage alone = renderFree(font, text);
    const QImage inRun = renderFree(font, run);
    save(inRun, u"fallback_"_s);
    const QRect ink = inkBox(alone);
    QVERIFY2(inkCount(alone) > em * em / 50, "no ink for a character the font leaves empty");
    QVERIFY(ink.width() > em / 2 || ink.height() > em / 2);
    QVERIFY2(inkCount(inRun) > inkCount(renderFree(font, u"御田"_s)) + inkCount(alone) * 3 / 4,
             "the character is lost between the font's own kanji");
}

void TstTextEngine::fakedStyles_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<bool>("rotated");
    QTest::newRow("column") << mincho << true;
    QTest::newRow("line") << u"ＭＳ 明朝"_s << false;
}

void TstTextEngine::fakedStyles()
{
    // IPAexMincho has neither a bold nor an italic face.
    QFETCH(QString, face);
    QFETCH(bool, rotated);
    const QString text = u"山田太"_s;
    const QImage regular = renderFree(fontSpec(face, rotated), text);
    const QImage bold = renderFree(fontSpec(face, rotated, true, false), text);
    const QImage italic = renderFree(fontSpec(face, rotated, false, true), text);
    save(bold, u"bold_"_s);
    save(italic, u"italic_"_s);

    QVERIFY2(inkCount(bold) > inkCount(regular) * 11 / 10, "bold is not heavier");
    // Italic leans each glyph about its own baseline: a column keeps its length, and the ink
    // widens by one glyph's slant, not by the whole run's.
    const QRect plainBox = inkBox(regular), italicBox = inkBox(italic);
    const int across = italicBox.width() - plainBox.width();
    if (rotated)
        QVERIFY2(qAbs(italicBox.height() - plainBox.height()) <= 2, "italic glyphs leave their places in the column");
    QVERIFY2(across > em / 20, "italic does not lean");
    QVERIFY2(across < em / 3, "italic leans the whole run, not each glyph");
    QVERIFY(inkDifference(italic, regular) > 0.05);
}

void TstTextEngine::runsCarryTheirCharacters_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<bool>("rotated");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("text");
    const QString mixed = u"山田𠮷〜AB12 子"_s;
    QTest::newRow("column") << mincho << true << false << false << mixed;
    QTest::newRow("column, faked bold and italic") << mincho << true << true << true << mixed;
    QTest::newRow("line") << u"ＭＳ 明朝"_s << false << false << false << mixed;
    QTest::newRow("line, faked bold") << u"ＭＳ 明朝"_s << false << true << false << mixed;
    QTest::newRow("variant kanji") << mincho << true << false << false << u"葛\U000E0100城"_s;
}

// Every character reaches the sink once, with the glyphs drawn for it, whatever the
// direction, the fallback fonts and the faked styles (whose extra strokes spell nothing):
// what a page writer needs to give a PDF's text back as it was typed.
void TstTextEngine::runsCarryTheirCharacters()
{
    QFETCH(QString, face);
    QFETCH(bool, rotated);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, text);
    struct Recorder : GlyphSink {
        QList<GlyphRun> runs;
        void draw(const GlyphRun &run) override { runs.append(run); }
    } sink;
    TextEngine::instance().drawText(sink, fontSpec(face, rotated, bold, italic), QPointF(), text, Qt::black);
    QVERIFY(!sink.runs.isEmpty());
    QList<qsizetype> starts;
    int glyphs = 0, expected = 0;
    for (const GlyphRun &run : sink.runs) {
        glyphs += int(run.glyphs.size());
        if (run.text.isEmpty())
            continue;
        QCOMPARE(run.text, text);
        QCOMPARE(run.clusters.size(), run.glyphs.size());
        // A faked bold draws three more strokes, which carry no text.
        expected += int(run.glyphs.size()) * (bold && run.font->synthesizesBold() ? 4 : 1);
        starts.append(run.clusters);
    }
    QCOMPARE(glyphs, expected);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    // Each cluster starts at a character and the first one at the text's start; together
    // they cover it (a variation selector or a surrogate pair stays with its character).
    QCOMPARE(starts.first(), 0);
    for (qsizetype start : starts) {
        QVERIFY(start >= 0 && start < text.size());
        QVERIFY(!text.at(start).isLowSurrogate());
    }
    QVERIFY(starts.size() >= text.size() - text.count(u' ') - 3);
}

void TstTextEngine::pdfEmbedsTheFont()
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(96);
        QPainter painter(&writer);
        auto &engine = TextEngine::instance();
        engine.drawText(painter, fontSpec(mincho, true), QPointF(200, 50), u"御祝ABC"_s, Qt::black);
        engine.drawText(painter, fontSpec(u"@AoyagiKouzanFontT"_s, true), QPointF(350, 50), u"髙田"_s, Qt::black);
        engine.drawText(painter, fontSpec(mincho, true, true, true), QPointF(500, 50), u"山田"_s, Qt::red);
        engine.drawText(painter, fontSpec(u"ＭＳ 明朝"_s, false), QPointF(50, 800), u"寿 2024"_s, Qt::black);
    }
    QFile saved(QCoreApplication::applicationDirPath() + u"/textengine_page.pdf"_s);
    if (saved.open(QIODevice::WriteOnly))
        saved.write(pdf.data());
    // Glyphs go in as text with the font file, not as outlines.
    QVERIFY(pdf.data().contains("/FontFile2"));
    QVERIFY(pdf.data().contains("IPAexMincho"));
    QVERIFY(pdf.data().contains("AoyagiKouzanFontT"));
}

// A design naming hundreds of fonts that are not installed: each name is a face of its own,
// but the cache keeps a bounded number of them.
void TstTextEngine::manyUnknownFontNamesStayBounded()
{
    ShapedFontCache cache;
    for (int i = 0; i < 200; ++i) {
        auto font = cache.font(u"未導入フォント%1"_s.arg(i), 20, false, false);
        QVERIFY(font);
    }
    QVERIFY2(cache.fontCount() <= 64 && cache.faceCount() <= 64 + 16, qPrintable(QString::number(cache.faceCount())));
    // A face let go is opened again when asked for.
    QVERIFY(cache.font(u"未導入フォント0"_s, 20, false, false));
}

// 縦中横: one or two half-width digits stand upright side by side in one cell of a column;
// three or more stay turned, as they are without it, unless longer numbers are asked for;
// two or three capitals standing alone share a cell when asked for.
void TstTextEngine::runsUprightInOneCell_data()
{
    QTest::addColumn<int>("upright");   // UprightRuns
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("runAt");     // where the run is, in cells; -1: nothing in one cell
    QTest::addColumn<int>("cells");     // the text's advance, in ems; 0: as without
    const int digits = int(UprightRun::Digits);
    const int longNumbers = int(UprightRun::Digits | UprightRun::LongNumbers);
    const int capitals = int(UprightRun::Capitals);
    QTest::newRow("20") << digits << u"20"_s << 0 << 1;
    QTest::newRow("3") << digits << u"3"_s << 0 << 1;
    QTest::newRow("第3回") << digits << u"第3回"_s << 1 << 3;
    QTest::newRow("20周年") << digits << u"20周年"_s << 0 << 3;
    QTest::newRow("123 stays turned") << digits << u"123"_s << -1 << 0;
    QTest::newRow("第123回 stays turned") << digits << u"第123回"_s << -1 << 0;
    QTest::newRow("capitals without asking stay turned") << digits << u"JA"_s << -1 << 0;
    QTest::newRow("123 as a long number") << longNumbers << u"123"_s << 0 << 1;
    QTest::newRow("創業100周年") << longNumbers << u"創業100周年"_s << 2 << 5;
    QTest::newRow("JA") << capitals << u"JA"_s << 0 << 1;
    QTest::newRow("NHKホール") << capitals << u"NHKホール"_s << 0 << 4;
    QTest::newRow("one capital stays turned") << capitals << u"A"_s << -1 << 0;
    QTest::newRow("JAPAN stays turned") << capitals << u"JAPAN"_s << -1 << 0;
    QTest::newRow("Mr stays turned") << capitals << u"Mr"_s << -1 << 0;
    QTest::newRow("digits without asking stay turned") << capitals << u"20"_s << -1 << 0;
}

void TstTextEngine::runsUprightInOneCell()
{
    QFETCH(int, upright);
    QFETCH(QString, text);
    QFETCH(int, runAt);
    QFETCH(int, cells);
    auto &engine = TextEngine::instance();
    const FontSpec turned = fontSpec(mincho, true);
    FontSpec inOneCell = turned;
    inOneCell.uprightRuns = UprightRuns::fromInt(upright);

    const QSize size(int(4 * em), int(em * (text.size() + 2)));
    const QPointF at(3 * em, em);
    const QImage off = render(turned, text, size, at);
    const QImage on = render(inOneCell, text, size, at);
    save(on, u"tcy_"_s);
    if (runAt < 0) {
        QCOMPARE(engine.textWidth(inOneCell, text), engine.textWidth(turned, text));
        QCOMPARE(on, off);
        return;
    }
    QCOMPARE(engine.textWidth(inOneCell, text), cells * em);

    // The run's cell: upright, side by side, inside the em box on the column's centre line.
    const qreal centre = at.x() - engine.textHeight(turned) / 2;
    const QRect cell(int(centre - em / 2), int(at.y() + runAt * em), int(em), int(em));
    const QImage run = on.copy(cell);
    const QRect ink = inkBox(run);
    QVERIFY2(!ink.isEmpty(), "no ink in the run's cell");
    QVERIFY2(ink.top() > 0 && ink.bottom() < cell.height() - 1,
             qPrintable(u"ink %1,%2 %3x%4 leaves the cell"_s.arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    // Across, a run narrowed to the em may touch the cell's sides, never pass them.
    const int margin = 3;
    const QRect across = inkBox(on.copy(cell.adjusted(-margin, 0, margin, 0)));
    QVERIFY2(across.left() >= margin - 1 && across.right() <= cell.width() + margin,
             qPrintable(u"ink %1 to %2 leaves the cell's sides"_s.arg(across.left() - margin).arg(across.right() - margin)));
    QVERIFY2(qAbs((ink.left() + ink.right() + 1) / 2.0 - cell.width() / 2.0) <= 2, "not centred on the column");
    // Upright: the same shape as on a line (scaled across when two are wider than the em).
    const QString number = text.mid(runAt, text.size() - (cells - 1));
    const FontSpec line = fontSpec(mincho.mid(1), false);
    const QImage horizontal = renderFree(line, number);
    const qreal lineWidth = engine.textWidth(line, number);
    const QImage expected = lineWidth > em
        ? horizontal.scaled(qRound(horizontal.width() * em / lineWidth), horizontal.height(), Qt::IgnoreAspectRatio,
                            Qt::SmoothTransformation)
        : horizontal;
    QVERIFY2(inkDifference(run, expected) < 0.06, "the run does not stand upright side by side");
}

int main(int argc, char **argv)
{
    installFontAliases();
    QGuiApplication app(argc, argv);
    TstTextEngine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_textengine.moc"
