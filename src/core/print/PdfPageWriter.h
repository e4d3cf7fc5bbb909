#pragma once

#include "core/print/PageDevice.h"

#include <QHash>
#include <QPoint>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class PageCanvas;

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_face cairo_font_face_t;

// A PDF written through cairo, one page per design: the text keeps its characters (each run
// with HarfBuzz's clusters, so the text layer gives back what was typed), fonts go in as
// subsets, a JPEG picture goes in as its own bytes when it is not much larger than the page
// needs, and each picture once per document however often it is drawn.
class PdfPageWriter : public PageDevice
{
public:
    // `sheet`: the page's size in tenths of a millimetre.
    PdfPageWriter(const QString &path, const QSizeF &sheet);
    ~PdfPageWriter() override;
    PdfPageWriter(const PdfPageWriter &) = delete;
    PdfPageWriter &operator=(const PdfPageWriter &) = delete;

    // One page written to `path` as it goes on paper: the sheet's corner at the origin, cut
    // to `printable` (when not empty), the drawing moved by `offset` under that cut.
    // False, with the reason, when the file could not be written.
    static bool writePage(const QString &path, const QSizeF &sheet, const QRectF &printable, const QPoint &offset,
                          const std::function<void(PageCanvas &)> &draw, QString *error);
    // `pages` pages alike, each drawn by `draw` with its number (from 0); the fonts and
    // pictures of the pages go into the file once.
    static bool writePages(const QString &path, const QSizeF &sheet, const QRectF &printable, const QPoint &offset,
                           int pages, const std::function<void(int, PageCanvas &)> &draw, QString *error);

    bool isOpen() const;
    // Ends the page and the file; false, with the reason, when it could not be written.
    bool finish(QString *error);

    void draw(const GlyphRun &run) override;
    void save() override;
    void restore() override;
    void clipTo(const QRectF &rect) override;
    void translate(const QPointF &offset) override;
    void drawLine(const QLineF &line, double widthTenths, const QColor &color) override;
    QSizeF pixelsOver(const QRectF &rect) const override;
    void drawImage(const QRectF &target, const QImage &image, const QString &sourceFile) override;
    bool drawFileAsIs(const QRectF &target, const QString &path, const QSize &needed) override;
    void drawSvg(const QByteArray &document, QSvgRenderer &svg, const QRectF &target) override;

private:
    cairo_font_face_t *fontFace(const QString &file, int index);
    void drawSvgAsPixels(QSvgRenderer &svg, const QRectF &target);
    // A picture in the document: its surface, the pixels its pattern spans (a JPEG's data
    // spans one) and, for a JPEG file, the pixels of the file.
    struct Picture {
        cairo_surface_t *surface = nullptr;
        QSize spans;
        QSize pixels;
    };
    Picture picture(const QImage &image, const QString &sourceFile);
    void paintSurface(cairo_surface_t *surface, const QSize &size, const QRectF &target);

    cairo_surface_t *m_surface = nullptr;
    cairo_t *m_cairo = nullptr;
    QHash<QString, cairo_font_face_t *> m_faces;
    QHash<QString, Picture> m_jpegFiles;    // by path; no surface: not a JPEG to take as it is
    QHash<qint64, Picture> m_pictures;      // by the decoded copy's cache key
    bool m_finished = false;
    bool m_undrawable = false;  // a drawing that could not be put on the page
};
