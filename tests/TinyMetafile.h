#pragma once

#include <QByteArray>
#include <QString>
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

// A metafile of `side` pixels that writes `text` at (10, side / 2): the header, one
// EMR_EXTTEXTOUTW record, the end record.
inline QByteArray metafileWithText(quint32 side, const QString &text)
{
    QByteArray emf = tinyMetafile(side);
    const QByteArray end = emf.right(20);
    emf.chop(20);
    const quint32 characters = quint32(text.size());
    const quint32 stringBytes = (characters * 2 + 3) & ~3u;
    const quint32 size = 76 + stringBytes + characters * 4;
    QByteArray record(int(size), '\0');
    const auto put = [&record](int at, quint32 value) { qToLittleEndian(value, record.data() + at); };
    put(0, 84);  // EMR_EXTTEXTOUTW
    put(4, size);
    put(24, 1);  // compatible graphics mode
    put(36, 10);  // reference point
    put(40, side / 2);
    put(44, characters);
    put(48, 76);  // the string, from the record's start
    put(72, 76 + stringBytes);  // the advances
    for (quint32 i = 0; i < characters; ++i) {
        qToLittleEndian<quint16>(text.at(i).unicode(), record.data() + 76 + i * 2);
        put(int(76 + stringBytes + i * 4), side / (characters + 1));
    }
    emf.append(record);
    emf.append(end);
    qToLittleEndian<quint32>(quint32(emf.size()), emf.data() + 48);  // bytes in all
    qToLittleEndian<quint32>(3, emf.data() + 52);                    // records
    return emf;
}
