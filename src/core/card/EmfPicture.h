#pragma once

#include <QByteArray>
#include <QString>

// Enhanced metafiles (the clip art of Windows) have no reader in Qt: they are turned into SVG
// by libemf2svg and drawn as vectors, on screen and on paper.
namespace EmfPicture {

inline constexpr qint64 MaximumFileSize = 64 * 1024 * 1024;

bool isEmf(const QString &path);
// The header and every record's size lie within the bytes, as a metafile's must.
bool wellFormed(const QByteArray &emf);
// The SVG of an EMF file's bytes; empty when they are not a metafile it can read.
QByteArray toSvg(const QByteArray &emf);
// The SVG of an EMF file; empty when it cannot be read.
QByteArray readAsSvg(const QString &path, QString *error = nullptr);

} // namespace EmfPicture
