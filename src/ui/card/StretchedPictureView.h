#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

// A picture stretched over the widget, as the mizuhiki layer shows it. A picture scaled to
// a moderate size is kept ready; over a very large card only the part shown is scaled, at
// each paint, so memory stays bounded.
class StretchedPictureView : public QWidget
{
    Q_OBJECT
public:
    // Beyond this many pixels the scaled picture is not kept.
    static constexpr qint64 MaximumCachedPixels = 16'000'000;

    explicit StretchedPictureView(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    void clear();
    bool hasPicture() const { return !FPicture.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage FPicture;
    QPixmap FScaled;  // the picture at the widget's size, when small enough to keep
};
