#pragma once

#include <QByteArray>
#include <QString>

// Text-file encodings of the files we share with the Windows program: Windows code page
// 932 ("Shift_JIS" as Windows writes it), or Unicode marked by a byte-order mark.
namespace Cp932 {

// UTF-8 / UTF-16 LE / UTF-16 BE when the bytes start with that BOM (the BOM is dropped),
// code page 932 otherwise. Bytes that cannot be decoded become U+FFFD.
QString decodeText(const QByteArray &bytes);

// As decodeText, and also UTF-8 without a BOM when the bytes are valid UTF-8: files that
// other programs or people wrote (spreadsheets' lists, a shop's own tables).
QString decodeGuessingUtf8(const QByteArray &bytes);

// Code page 932 bytes. Characters it cannot hold become "?" and set *lossless to false.
QByteArray encodeText(const QString &text, bool *lossless = nullptr);

// Code page 932 when it holds every character, else UTF-8 with a BOM.
QByteArray encodeForFile(const QString &text);

} // namespace Cp932
