#pragma once

#include "CordColour.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// The pictures the program ships: the mizuhiki laid across a sheet (JPEG) and the awabi
// symbol at three sizes (24-bit BMP), all on white paper. Rendering is deterministic, so
// the checked-in files can be made again byte for byte with the same Qt.
class Artwork
{
public:
    enum class Knot { Bow, Tied, RedBand };

    struct Mizuhiki
    {
        QString name;
        QSize size;
        Knot knot;
        CordColour left;
        CordColour right;
        bool awabi;
    };
    struct Awabi
    {
        QString name;
        QSize size;
    };

    static QList<Mizuhiki> mizuhiki();
    static QList<Awabi> awabi();

    static QImage render(const Mizuhiki &kind);
    static QImage render(const Awabi &kind);

    // Writes OUTPUT/mizuhiki/<name>.jpg and OUTPUT/awabi/<name>.bmp; false with a message
    // in `error` when a file cannot be written.
    static bool writeAll(const QString &outputDir, QString *error = nullptr);

    static constexpr int kJpegQuality = 92;
};
