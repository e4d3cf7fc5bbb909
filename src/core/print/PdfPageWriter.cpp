// librsvg first: GLib names a field `signals`, which Qt defines as a keyword.
#include <librsvg/rsvg.h>

#include "core/print/PdfPageWriter.h"

#include "core/card/PictureCache.h"
#include "core/card/PictureFile.h"
#include "core/platform/LoadedLibrary.h"
#include "core/platform/RegularFile.h"
#include "core/platform/Screenless.h"
#include "core/print/CairoLibrary.h"
#include "core/print/PageCanvas.h"
#include "core/render/FontFace.h"
#include "core/render/ShapedFont.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Only called once the writer is open, which needs the library.
const CairoLibrary &lib() { return *CairoLibrary::instance(); }

constexpr double PointsPerTenth = 72.0 / 254.0;
// The finest a picture needs to be on paper.
constexpr double FinestDotsPerTenth = 600.0 / 254.0;

// librsvg and what it stands on (GLib, Pango, libxml2...) are some twenty libraries: loaded
// when a metafile first goes into a PDF, not at every start of the program.
struct SvgLibrary {
    decltype(&rsvg_handle_new_from_data) newFromData = nullptr;
    decltype(&rsvg_handle_render_document) renderDocument = nullptr;
    decltype(&g_object_unref) unref = nullptr;
    decltype(&g_error_free) freeError = nullptr;

    bool complete = false;

    static const SvgLibrary *instance()
    {
        static const SvgLibrary library = [] {
            SvgLibrary loaded;
            LoadedLibrary rsvg(QStringLiteral("rsvg-2"), 2);
            rsvg.resolve(loaded.newFromData, "rsvg_handle_new_from_data");
            rsvg.resolve(loaded.renderDocument, "rsvg_handle_render_document");
            rsvg.resolve(loaded.unref, "g_object_unref");
            rsvg.resolve(loaded.freeError, "g_error_free");
            loaded.complete = rsvg.complete();
            return loaded;
        }();
        return library.complete ? &library : nullptr;
    }
};

void setTransform(cairo_t *cairo, const QTransform &t)
{
    cairo_matrix_t matrix;
    lib().cairo_matrix_init(&matrix, t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy());
    lib().cairo_transform(cairo, &matrix);
}

} // namespace

PdfPageWriter::PdfPageWriter(const QString &path, const QSizeF &sheet)
{
    if (!CairoLibrary::instance())
        return;
    m_surface = lib().cairo_pdf_surface_create(QFile::encodeName(path).constData(), sheet.width() * PointsPerTenth,
                                        sheet.height() * PointsPerTenth);
    lib().cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_TITLE, "Kazaru");
    lib().cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_CREATOR, "Kazaru");
    m_cairo = lib().cairo_create(m_surface);
    lib().cairo_scale(m_cairo, PointsPerTenth, PointsPerTenth);
}

PdfPageWriter::~PdfPageWriter()
{
    if (m_cairo)
        lib().cairo_destroy(m_cairo);
    // The document first: a picture destroyed while the document still refers to it would
    // be copied for it.
    if (m_surface)
        lib().cairo_surface_destroy(m_surface);
    for (const Picture &picture : std::as_const(m_pictures))
        lib().cairo_surface_destroy(picture.surface);
    for (const Picture &file : std::as_const(m_jpegFiles))
        lib().cairo_surface_destroy(file.surface);
    for (cairo_font_face_t *face : std::as_const(m_faces))
        lib().cairo_font_face_destroy(face);
}

bool PdfPageWriter::writePage(const QString &path, const QSizeF &sheet, const QRectF &printable, const QPoint &offset,
                              const std::function<void(PageCanvas &)> &draw, QString *error)
{
    return writePages(path, sheet, printable, offset, 1, [&draw](int, PageCanvas &canvas) {
        if (draw)
            draw(canvas);
    }, error);
}

bool PdfPageWriter::writePages(const QString &path, const QSizeF &sheet, const QRectF &printable, const QPoint &offset,
                               int pages, const std::function<void(int, PageCanvas &)> &draw, QString *error)
{
    PdfPageWriter pdf(path, sheet);
    if (!pdf.isOpen()) {
        if (error) {
            *error = pdf.m_surface ? QString::fromUtf8(lib().cairo_status_to_string(lib().cairo_surface_status(pdf.m_surface)))
                                  : u"libcairo.so.2 がありません。"_s;
        }
        return false;
    }
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            lib().cairo_show_page(pdf.m_cairo);
        pdf.save();
        if (!printable.isEmpty())
            pdf.clipTo(printable);
        pdf.translate(offset);
        PageCanvas canvas(pdf);
        draw(page, canvas);
        pdf.restore();
    }
    return pdf.finish(error);
}

bool PdfPageWriter::isOpen() const
{
    return m_surface && lib().cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS && lib().cairo_status(m_cairo) == CAIRO_STATUS_SUCCESS;
}

bool PdfPageWriter::finish(QString *error)
{
    if (!m_finished) {
        m_finished = true;
        lib().cairo_show_page(m_cairo);
        lib().cairo_surface_finish(m_surface);
    }
    const cairo_status_t status = lib().cairo_surface_status(m_surface);
    if (status != CAIRO_STATUS_SUCCESS && error)
        *error = QString::fromUtf8(lib().cairo_status_to_string(status));
    else if (m_undrawable && error)
        *error = u"librsvg-2.so.2 がないため、図を書き出せません。"_s;
    return status == CAIRO_STATUS_SUCCESS && !m_undrawable;
}

cairo_font_face_t *PdfPageWriter::fontFace(const QString &file, int index)
{
    const QString key = file + u'#' + QString::number(index);
    if (const auto it = m_faces.constFind(key); it != m_faces.constEnd())
        return *it;
    // The file and face the text engine shaped with. Cairo opens and shares the face
    // itself: a FreeType face of ours could be freed while its caches still hold it.
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8 *>(QFile::encodeName(file).constData()));
    FcPatternAddInteger(pattern, FC_INDEX, index);
    cairo_font_face_t *face = lib().cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    if (lib().cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        lib().cairo_font_face_destroy(face);
        face = nullptr;
    }
    m_faces.insert(key, face);
    return face;
}

void PdfPageWriter::draw(const GlyphRun &run)
{
    const qsizetype count = run.glyphs.size();
    if (count == 0)
        return;
    const FontFace &face = run.font->face();
    cairo_font_face_t *font = face.filePath().isEmpty() ? nullptr : fontFace(face.filePath(), face.faceIndex());
    if (!font)
        return;
    lib().cairo_save(m_cairo);
    setTransform(m_cairo, run.toUser);
    lib().cairo_set_font_face(m_cairo, font);
    lib().cairo_set_font_size(m_cairo, run.font->pixelSize());
    lib().cairo_set_source_rgba(m_cairo, run.color.redF(), run.color.greenF(), run.color.blueF(), run.color.alphaF());
    std::vector<cairo_glyph_t> glyphs(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        glyphs[size_t(i)] = {run.glyphs[i], run.positions[i].x(), run.positions[i].y()};
    if (run.text.isEmpty() || run.clusters.size() != count) {
        // Strokes that spell nothing (a faked bold's): outlines, out of the text layer.
        lib().cairo_glyph_path(m_cairo, glyphs.data(), int(count));
        lib().cairo_fill(m_cairo);
    } else {
        // Each run of glyphs with one cluster start spells the characters up to the next.
        QByteArray utf8;
        std::vector<cairo_text_cluster_t> clusters;
        for (qsizetype i = 0; i < count;) {
            const qsizetype start = run.clusters[i];
            qsizetype next = i;
            while (next < count && run.clusters[next] == start)
                ++next;
            const qsizetype end = qMax(start, next < count ? run.clusters[next] : run.textEnd);
            const QByteArray bytes = run.text.mid(start, end - start).toUtf8();
            utf8 += bytes;
            clusters.push_back({int(bytes.size()), int(next - i)});
            i = next;
        }
        lib().cairo_show_text_glyphs(m_cairo, utf8.constData(), int(utf8.size()), glyphs.data(), int(count), clusters.data(),
                               int(clusters.size()), cairo_text_cluster_flags_t(0));
    }
    lib().cairo_restore(m_cairo);
}

void PdfPageWriter::save() { lib().cairo_save(m_cairo); }

void PdfPageWriter::restore() { lib().cairo_restore(m_cairo); }

void PdfPageWriter::clipTo(const QRectF &rect)
{
    lib().cairo_rectangle(m_cairo, rect.x(), rect.y(), rect.width(), rect.height());
    lib().cairo_clip(m_cairo);
}

void PdfPageWriter::translate(const QPointF &offset) { lib().cairo_translate(m_cairo, offset.x(), offset.y()); }

void PdfPageWriter::drawLine(const QLineF &line, double widthTenths, const QColor &color)
{
    if (widthTenths <= 0)
        return;
    // cairo's ends are flat unless told otherwise, as the painter device's.
    lib().cairo_save(m_cairo);
    lib().cairo_set_source_rgba(m_cairo, color.redF(), color.greenF(), color.blueF(), color.alphaF());
    lib().cairo_set_line_width(m_cairo, widthTenths);
    lib().cairo_move_to(m_cairo, line.x1(), line.y1());
    lib().cairo_line_to(m_cairo, line.x2(), line.y2());
    lib().cairo_stroke(m_cairo);
    lib().cairo_restore(m_cairo);
}

QSizeF PdfPageWriter::pixelsOver(const QRectF &rect) const { return rect.size() * FinestDotsPerTenth; }

namespace {

const cairo_user_data_key_t PixelsKey{};

// A surface over the picture's own pixels, which it keeps alive: no copy.
cairo_surface_t *surfaceOver(const QImage &image)
{
    const bool opaque = !image.hasAlphaChannel();
    auto *pixels = new QImage(image.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied));
    cairo_surface_t *surface = lib().cairo_image_surface_create_for_data(
        const_cast<uchar *>(pixels->constBits()), opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, pixels->width(),
        pixels->height(), int(pixels->bytesPerLine()));
    lib().cairo_surface_set_user_data(surface, &PixelsKey, pixels, [](void *data) { delete static_cast<QImage *>(data); });
    return surface;
}

void attachJpeg(cairo_surface_t *surface, QByteArray jpeg)
{
    auto *bytes = new QByteArray(std::move(jpeg));
    lib().cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_JPEG, reinterpret_cast<const unsigned char *>(bytes->constData()),
                                static_cast<unsigned long>(bytes->size()),
                                [](void *data) { delete static_cast<QByteArray *>(data); }, bytes);
}

} // namespace

PdfPageWriter::Picture PdfPageWriter::picture(const QImage &image, const QString &sourceFile)
{
    const qint64 key = image.cacheKey();
    if (const auto it = m_pictures.constFind(key); it != m_pictures.constEnd())
        return *it;
    Picture picture;
    // A photo scaled down for the page goes in as a JPEG again, once: a fraction of the
    // size of its pixels, as the file it came from was. Like a file that goes in as it is,
    // it needs no pixels in the document (see drawFileAsIs).
    if (!image.hasAlphaChannel() && PictureFile::isJpeg(sourceFile)) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        if (image.save(&buffer, "JPEG", 92)) {
            picture.surface = lib().cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
            attachJpeg(picture.surface, std::move(jpeg));
            picture.spans = QSize(1, 1);
        }
    }
    if (!picture.surface) {
        picture.surface = surfaceOver(image);
        picture.spans = image.size();
    }
    m_pictures.insert(key, picture);
    return picture;
}

void PdfPageWriter::paintSurface(cairo_surface_t *surface, const QSize &size, const QRectF &target)
{
    lib().cairo_save(m_cairo);
    lib().cairo_rectangle(m_cairo, target.x(), target.y(), target.width(), target.height());
    lib().cairo_clip(m_cairo);
    lib().cairo_translate(m_cairo, target.x(), target.y());
    lib().cairo_scale(m_cairo, target.width() / size.width(), target.height() / size.height());
    lib().cairo_set_source_surface(m_cairo, surface, 0, 0);
    lib().cairo_pattern_set_filter(lib().cairo_get_source(m_cairo), CAIRO_FILTER_GOOD);
    lib().cairo_paint(m_cairo);
    lib().cairo_restore(m_cairo);
}

void PdfPageWriter::drawImage(const QRectF &target, const QImage &image, const QString &sourceFile)
{
    if (image.isNull() || target.isEmpty())
        return;
    const Picture drawn = picture(image, sourceFile);
    paintSurface(drawn.surface, drawn.spans, target);
}

bool PdfPageWriter::drawFileAsIs(const QRectF &target, const QString &path, const QSize &needed)
{
    // A JPEG whose own pixels are not many more than the page needs goes in as its own
    // bytes: no second loss of quality, no decoding.
    auto file = m_jpegFiles.constFind(path);
    if (file == m_jpegFiles.constEnd()) {
        Picture jpeg;
        // A file that goes in as it is must still be whole (checked once while unchanged, as
        // the design's reader checked it); the built-in pictures are.
        const bool whole = PictureFile::isJpeg(path)
                           && (path.startsWith(u":/"_s) || PictureCache::instance().check(path).error.isEmpty());
        const RegularFile::Result bytes =
            whole ? RegularFile::read(path, PictureFile::MaximumFileBytes) : RegularFile::Result();
        QBuffer buffer;
        buffer.setData(bytes.bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "jpeg");
        reader.setAutoDetectImageFormat(false);
        if (bytes.ok() && !reader.size().isEmpty()) {
            jpeg.pixels = reader.size();
            // The PDF takes the JPEG data and draws it over the unit square that the surface
            // spans, whatever the surface's own pixels: one pixel, never read, keeps the
            // picture out of memory (a surface of its size would be copied when freed).
            jpeg.surface = lib().cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
            jpeg.spans = QSize(1, 1);
            attachJpeg(jpeg.surface, bytes.bytes);
        }
        file = m_jpegFiles.insert(path, jpeg);
    }
    if (!file->surface || file->pixels.width() > needed.width() * 3 / 2 || file->pixels.height() > needed.height() * 3 / 2)
        return false;
    paintSurface(file->surface, file->spans, target);
    return true;
}

void PdfPageWriter::drawSvg(const QByteArray &document, QSvgRenderer &svg, const QRectF &target)
{
    // Vectors stay vectors: librsvg draws the document into the page. Qt stretches the view
    // box over the target; librsvg fits it, so it is given a viewport of the box's own shape.
    const QRectF box = svg.viewBoxF();
    if (box.isEmpty() || target.isEmpty())
        return;
    const SvgLibrary *rsvg = SvgLibrary::instance();
    if (!rsvg) {
        // Qt draws a drawing's words only with a screen's fonts: a job without a screen
        // fails rather than print the drawing without them (or stop on the way).
        if (runsWithoutScreen() && document.contains("<text"))
            m_undrawable = true;
        else
            drawSvgAsPixels(svg, target);
        return;
    }
    GError *error = nullptr;
    RsvgHandle *handle = rsvg->newFromData(reinterpret_cast<const guint8 *>(document.constData()),
                                           gsize(document.size()), &error);
    if (error)
        rsvg->freeError(error);
    if (!handle)
        return;
    lib().cairo_save(m_cairo);
    lib().cairo_rectangle(m_cairo, target.x(), target.y(), target.width(), target.height());
    lib().cairo_clip(m_cairo);
    lib().cairo_translate(m_cairo, target.x(), target.y());
    lib().cairo_scale(m_cairo, target.width() / box.width(), target.height() / box.height());
    const RsvgRectangle viewport{0, 0, box.width(), box.height()};
    error = nullptr;
    rsvg->renderDocument(handle, m_cairo, &viewport, &error);
    if (error)
        rsvg->freeError(error);
    lib().cairo_restore(m_cairo);
    rsvg->unref(handle);
}

void PdfPageWriter::drawSvgAsPixels(QSvgRenderer &svg, const QRectF &target)
{
    // Without librsvg: drawn by Qt at the finest a picture needs on paper.
    const QSize size(qMax(1, int(std::ceil(target.width() * FinestDotsPerTenth))),
                     qMax(1, int(std::ceil(target.height() * FinestDotsPerTenth))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        svg.render(&painter);
    }
    drawImage(target, image, QString());
}
