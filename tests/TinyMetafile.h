#pragma once

#include <QByteArray>
#include <QtEndian>

// A 108-byte metafile: its header, declaring bounds of `side` pixels square (and, when
// asked, a description of `descriptionChars` at `descriptionAt`), then the end record.
inline QByteArray tinyMetafile(quint32 side, quint32 descriptionChars = 0, quint32 descriptionAt = 0)
{
    QByteArray emf(108, '\0');
    const auto put = [&emf](int at, quint32 value) { qToLittleEndian(value, emf.data() + at); };
    put(0, 1);  // header record
    put(4, 88);
    put(16, side);  // bounds, device pixels
    put(20, side);
    put(32, side * 26);  // frame, hundredths of a millimetre at 96 dpi
    put(36, side * 26);
    put(40, 0x464D4520);  // " EMF"
    put(44, 0x10000);
    put(48, 108);
    put(52, 2);
    put(56, 1);
    put(60, descriptionChars);
    put(64, descriptionAt);
    put(72, 1024);  // the reference device: pixels, then millimetres
    put(76, 768);
    put(80, 270);
    put(84, 203);
    put(88, 14);  // end of file
    put(92, 20);
    put(104, 20);
    return emf;
}
