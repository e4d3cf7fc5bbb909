#pragma once

#include <QImage>
#include <QString>

// Reading a picture file for a picture item: by its extension (BMP, JPEG, …), at its full
// resolution, refusing pictures too large to hold in memory instead of exhausting it.
namespace PictureFile {

// About 400 MB of pixels: far beyond any print resolution a noshi sheet needs.
inline constexpr qint64 MaximumPixels = 100'000'000;

struct Result {
    QImage image;
    QString error;  // empty on success: what the user is told otherwise
};

Result read(const QString &path);

} // namespace PictureFile
