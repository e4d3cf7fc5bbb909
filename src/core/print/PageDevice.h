#pragma once

#include "core/render/GlyphSink.h"
#include "core/render/PainterGlyphSink.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;
class QSvgRenderer;

// What a page is drawn on, in tenths of a millimetre from the sheet's corner: Qt's painter
// (the preview, Qt's printer, images) or a page writer. The page canvas decides what to
// draw; the device only how.
class PageDevice : public GlyphSink
{
public:
    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void clipTo(const QRectF &rect) = 0;  // within the clip already set
    // Moves everything drawn afterwards by `offset`, within the clip already set; restore()
    // takes it back.
    virtual void translate(const QPointF &offset) = 0;
    // A straight line with flat ends, `widthTenths` thick.
    virtual void drawLine(const QLineF &line, double widthTenths, const QColor &color) = 0;
    // The device's own pixels over the rectangle: how fine a picture must be there.
    virtual QSizeF pixelsOver(const QRectF &rect) const = 0;
    // A picture stretched over `target`; `sourceFile` is the file it was decoded from.
    virtual void drawImage(const QRectF &target, const QImage &image, const QString &sourceFile) = 0;
    // The picture file stretched over `target` as the file holds it, without decoding it,
    // when the device can and the file is not far finer than `needed` pixels; false leaves
    // it to drawImage.
    virtual bool drawFileAsIs(const QRectF &target, const QString &path, const QSize &needed)
    {
        Q_UNUSED(target);
        Q_UNUSED(path);
        Q_UNUSED(needed);
        return false;
    }
    // A vector picture (a metafile converted to SVG) stretched over `target`: its document
    // and Qt's reading of it.
    virtual void drawSvg(const QByteArray &document, QSvgRenderer &svg, const QRectF &target) = 0;
    // A device that keeps its own copy of each picture (the card on screen, so that moving
    // and resizing an item never decode one) draws the picture file over `target` itself;
    // false leaves it to the canvas.
    virtual bool drawKeptPicture(const QRectF &target, const QString &path)
    {
        Q_UNUSED(target);
        Q_UNUSED(path);
        return false;
    }
};

// The device over a QPainter that already maps tenths of a millimetre to its device.
class PainterPageDevice : public PageDevice
{
public:
    explicit PainterPageDevice(QPainter &painter) : m_painter(painter), m_glyphs(painter) {}

    void draw(const GlyphRun &run) override;
    void save() override;
    void restore() override;
    void clipTo(const QRectF &rect) override;
    void translate(const QPointF &offset) override;
    void drawLine(const QLineF &line, double widthTenths, const QColor &color) override;
    QSizeF pixelsOver(const QRectF &rect) const override;
    void drawImage(const QRectF &target, const QImage &image, const QString &sourceFile) override;
    void drawSvg(const QByteArray &document, QSvgRenderer &svg, const QRectF &target) override;

protected:
    QPainter &painter() const { return m_painter; }

private:
    QPainter &m_painter;
    PainterGlyphSink m_glyphs;
};
