/*
 * Carries out drawing calls, given in tenths of a millimetre, on one page device. The font setters
 * only store values; each text call gathers them into a font description that the shared text
 * engine measures and draws with, so they must be set before the text they are for. Built-in
 * pictures and picture files meet in one private routine that tries several ways of drawing in
 * turn. The static functions use no canvas state.
 */
#include "core/print/PageCanvas.h"

#include "core/print/PageDevice.h"

#include "core/card/EmfPicture.h"
#include "core/card/PictureCache.h"
#include "core/base/PrinterPage.h"
#include "core/render/FontSpec.h"
#include "core/render/TextEngine.h"

#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

using namespace Qt::StringLiterals;

// Relies on m_ownDevice being declared before m_device, which is initialised from it.
PageCanvas::PageCanvas(QPainter &painter)
    : m_ownDevice(std::make_unique<PainterPageDevice>(painter))
    , m_device(m_ownDevice.get())
{
}

// Borrows the device, which must outlive the canvas.
PageCanvas::PageCanvas(PageDevice &device)
    : m_device(&device)
{
}

// Defined here because unique_ptr needs the complete PageDevice to delete it, and the header only
// declares that class.
PageCanvas::~PageCanvas() = default;

// 11 points come to 38.8, so 39, the height a new canvas starts with.
void PageCanvas::setFontSize(double points)
{
    // An em of the point size in tenths of a millimetre, rounded half away from zero.
    m_height = int(std::lround(points * 254.0 / 72.0));
}

void PageCanvas::setFontStyle(bool bold, bool italic)
{
    m_bold = bold;
    m_italic = italic;
}

FontSpec PageCanvas::font(bool rotated) const
{
    return FontSpec{m_faceName, qreal(m_height), m_bold, m_italic, rotated, m_uprightRuns, m_condensed};
}

void PageCanvas::TextOutLT(int x, int y, const QString &text)
{
    TextEngine::instance().drawText(*m_device, font(false), QPointF(x, y), text, m_color);
}

// x is the right edge: a text 240 wide at x = 1000 starts at 760.
void PageCanvas::TextOutRT(int x, int y, const QString &text)
{
    TextEngine &engine = TextEngine::instance();
    const FontSpec face = font(false);
    engine.drawText(*m_device, face, QPointF(x - engine.textWidth(face, text), y), text, m_color);
}

// The column is one cell wide and its text starts from the right edge, x + cell. Text past y2 is
// cut off. Clips only narrow, so without restore() later drawing would be cut to this column too.
void PageCanvas::TextRectTateL(int x, int y1, int y2, const QString &text)
{
    TextEngine &engine = TextEngine::instance();
    const FontSpec face = font(true);
    const qreal cell = engine.textHeight(face);
    m_device->save();
    m_device->clipTo(QRectF(x, y1, cell, y2 - y1));
    engine.drawText(*m_device, face, QPointF(x + cell, y1), text, m_color);
    m_device->restore();
}

void PageCanvas::TextRectTateR(int x, int y1, int y2, const QString &text)
{
    TextEngine &engine = TextEngine::instance();
    const FontSpec face = font(true);
    const qreal cell = engine.textHeight(face);
    // Italic text ends half a cell higher. With y2 = 1000, a width of 300 and a cell of 39 it
    // starts at 1000 - 300 - 19 = 681, otherwise at 700. A text too long for the column starts
    // above y1 and loses its beginning to the clip.
    const qreal allowance = m_italic ? std::trunc(engine.textHeight(face) / 2) : 0;
    const qreal start = y2 - engine.textWidth(face, text) - allowance;
    m_device->save();
    m_device->clipTo(QRectF(x, y1, cell, y2 - y1));
    engine.drawText(*m_device, face, QPointF(x + cell, start), text, m_color);
    m_device->restore();
}

void PageCanvas::save() { m_device->save(); }

void PageCanvas::restore() { m_device->restore(); }

void PageCanvas::clipTo(const QRectF &rect) { m_device->clipTo(rect); }

void PageCanvas::translate(const QPointF &offset) { m_device->translate(offset); }

void PageCanvas::Line(const QLineF &line, double widthTenths, const QColor &color)
{
    m_device->drawLine(line, widthTenths, color);
}

void PageCanvas::mapToSheet(QPainter &painter, int dotsPerInch, const QRectF &printable, const QPoint &offset)
{
    const double deviceTenth = dotsPerInch / 254.0;
    painter.scale(deviceTenth, deviceTenth);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Set before the translation, or the clip would move with the offset.
    if (!printable.isEmpty())
        painter.setClipRect(printable);
    painter.translate(offset);
}

QRectF PageCanvas::printableArea(const PrinterPage &page)
{
    if (page.dpiY <= 0)
        return {};
    const double scale = 254.0 / page.dpiY;
    return QRectF(page.leftOffset * scale, page.topOffset * scale, page.pageWidth * scale, page.pageHeight * scale);
}

QSizeF PageCanvas::sheetSize(const QPageLayout &layout)
{
    return QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF()).fullRect(QPageLayout::Millimeter).size() * 10;
}

static void initPictureResources() { Q_INIT_RESOURCE(kazaru_pictures); }

QString PageCanvas::resourcePath(const QString &resourceName)
{
    // A local static is initialised once, so the first call registers the resource before the
    // directory is listed.
    static const bool initialised = (initPictureResources(), true);
    Q_UNUSED(initialised);
    const QDir pictures(u":/mizuhiki"_s);
    for (const QString &entry : pictures.entryList(QDir::Files)) {
        if (QFileInfo(entry).completeBaseName().compare(resourceName, Qt::CaseInsensitive) == 0)
            return pictures.filePath(entry);
    }
    return QString();
}

bool PageCanvas::StretchRDrawPict(int x1, int x2, int y1, int y2, bool fit, const QString &resourceName)
{
    const QString path = resourcePath(resourceName);
    return !path.isEmpty() && drawPicture(path, QRect(QPoint(x1, y1), QPoint(x2, y2)), fit);
}

bool PageCanvas::StretchDrawPict(int x1, int x2, int y1, int y2, bool fit, const QString &filePath)
{
    return drawPicture(filePath, QRect(QPoint(x1, y1), QPoint(x2, y2)), fit);
}

// QRect counts both corners, so X1 = 100 and X2 = 300 make it 201 wide; taking 1 off gives back
// the 200 between them.
bool PageCanvas::drawPicture(const QString &path, const QRect &target, bool fit)
{
    // The whole rectangle, corner to corner: the picture spans X1..X2 and Y1..Y2.
    const QRectF area(target.left(), target.top(), target.width() - 1, target.height() - 1);
    if (fit && m_device->drawKeptPicture(area, path))
        return true;
    if (EmfPicture::isEmf(path)) {
        // Metafiles stay vectors on paper and in PDFs.
        const QByteArray document = EmfPicture::readAsSvg(path);
        QSvgRenderer renderer(document);
        if (!renderer.isValid())
            return false;
        // Unstretched, the SVG's own units count as tenths: 200 by 100 covers 20 by 10 mm.
        m_device->drawSvg(document, renderer, fit ? area : QRectF(area.topLeft(), renderer.defaultSize()));
        return true;
    }
    // Read as the card reads it, once per session (the cache). A stretched picture is drawn
    // from a copy of the size the device needs, and never finer than 600 dots per inch: a
    // photo printed a few centimetres wide needs a fraction of its pixels.
    PictureCache &cache = PictureCache::instance();
    if (!fit) {
        // Its own size: a decoded picture is never larger than that bound.
        const QImage picture = cache.scaledDownTo(path, QSize(PictureFile::MaximumSide, PictureFile::MaximumSide));
        if (!picture.isNull())
            m_device->drawImage(QRectF(area.topLeft(), QSizeF(picture.size())), picture, path);
        return !picture.isNull();
    }
    constexpr double finestDotsPerTenth = 600 / 254.0;
    const QSizeF onDevice = m_device->pixelsOver(area);
    // The smaller of the device's pixels and the 600 dpi bound, and at least 1 by 1 for a flat
    // area. At 1200 dpi, 500 by 300 tenths cover 2363 by 1418 pixels but need only 1182 by 709.
    const QSize needed = QSize(int(std::ceil(onDevice.width())), int(std::ceil(onDevice.height())))
                             .boundedTo(QSize(int(std::ceil(area.width() * finestDotsPerTenth)),
                                              int(std::ceil(area.height() * finestDotsPerTenth))))
                             .expandedTo(QSize(1, 1));
    // Tried before the cache, so a device that takes the file itself spares the decoding.
    if (m_device->drawFileAsIs(area, path, needed))
        return true;
    const QImage picture = cache.scaledDownTo(path, needed);
    if (picture.isNull())
        return false;
    m_device->drawImage(area, picture, path);
    return true;
}
