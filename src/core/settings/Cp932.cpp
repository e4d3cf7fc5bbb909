#include "core/settings/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace {

// ICU's table for this code page swaps the control codes 0x1A, 0x1C and 0x7F and
// turns a bad single byte into U+001A, so ASCII and broken bytes are handled here and
// only the Japanese runs go through the converter.
constexpr const char *kCodec = "windows-31j";
constexpr char16_t kReplacement = 0xFFFD;

bool isLeadByte(uchar b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isTrailByte(uchar b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
bool isKana(uchar b) { return b >= 0xA1 && b <= 0xDF; }

QString decodeCp932(const QByteArray &bytes)
{
    std::optional<QStringDecoder> decoder; // made at the first run: ASCII needs none
    QString out;
    out.reserve(bytes.size());
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype runStart = -1; // start of a run of kana and double-byte characters
    auto flushRun = [&](qsizetype end) {
        if (runStart < 0)
            return;
        if (!decoder)
            decoder.emplace(kCodec, QStringConverter::Flag::Stateless);
        out += decoder->decode(QByteArrayView(bytes).sliced(runStart, end - runStart));
        runStart = -1;
    };
    for (qsizetype i = 0; i < n;) {
        // Most of a profile is ASCII: taken a run at a time, not a character at a time.
        qsizetype ascii = i;
        while (ascii < n && data[ascii] < 0x80)
            ++ascii;
        if (ascii > i) {
            flushRun(i);
            out += QLatin1StringView(bytes.constData() + i, ascii - i);
            i = ascii;
            continue;
        }
        const uchar b = data[i];
        if (isKana(b) || (isLeadByte(b) && i + 1 < n && isTrailByte(data[i + 1]))) {
            if (runStart < 0)
                runStart = i;
            i += isKana(b) ? 1 : 2;
            continue;
        }
        flushRun(i);
        out += QChar(kReplacement);
        ++i;
    }
    flushRun(n);
    return out;
}

// Characters that decoding code page 932 never yields, mapped to the ones it does for
// the same bytes; without this 〜 (U+301C) would be lost.
char16_t roundTripForm(char16_t c)
{
    switch (c) {
    case 0x301C: return 0xFF5E; // wave dash
    case 0x2016: return 0x2225; // double vertical line
    case 0x2212: return 0xFF0D; // minus sign
    case 0x00A2: return 0xFFE0; // cent
    case 0x00A3: return 0xFFE1; // pound
    case 0x00AC: return 0xFFE2; // not sign
    case 0x2014: return 0x2015; // em dash
    default: return c;
    }
}

} // namespace

namespace Cp932 {

namespace {

// UTF-16 lets a half of a surrogate pair through; as U+FFFD it reads and saves back alike.
QString withoutLoneSurrogates(QString text)
{
    if (QStringView(text).isValidUtf16())
        return text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace

QString decodeText(const QByteArray &bytes)
{
    auto decodeUnicode = [&](QStringConverter::Encoding encoding, qsizetype bomSize) {
        // The byte-order mark is already cut off: a U+FEFF after it is text, which Qt's
        // decoder would otherwise drop, one more at each save.
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        return withoutLoneSurrogates(decoder.decode(QByteArrayView(bytes).sliced(bomSize)));
    };
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeUnicode(QStringConverter::Utf8, 3);
    if (bytes.startsWith("\xFF\xFE"))
        return decodeUnicode(QStringConverter::Utf16LE, 2);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeUnicode(QStringConverter::Utf16BE, 2);
    return decodeCp932(bytes);
}

namespace {

// Code page 932 bytes with "?" for what it cannot hold; nothing at the first such
// character when stopAtLoss (the caller then writes the file another way).
std::optional<QByteArray> encode(const QString &text, bool stopAtLoss, bool *lossless)
{
    std::optional<QStringEncoder> encoder; // made at the first run: ASCII needs none
    QByteArray out;
    out.reserve(text.size() * 2);
    bool held = true;
    QString run; // non-ASCII characters waiting for the converter
    auto flushRun = [&] {
        if (run.isEmpty())
            return true;
        if (!encoder)
            encoder.emplace(kCodec, QStringConverter::Flag::Stateless);
        QByteArray bytes = encoder->encode(run);
        if (!encoder->hasError()) {
            out += bytes;
        } else {
            held = false;
            if (stopAtLoss)
                return false;
            // Rare: find the characters it cannot hold one by one and put "?" there.
            for (qsizetype i = 0; i < run.size();) {
                const qsizetype len = run.at(i).isHighSurrogate() && i + 1 < run.size() ? 2 : 1;
                QStringEncoder single(kCodec, QStringConverter::Flag::Stateless);
                QByteArray one = single.encode(QStringView(run).sliced(i, len));
                out += single.hasError() ? QByteArray("?") : one;
                i += len;
            }
            encoder->resetState();
        }
        run.clear();
        return true;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        qsizetype ascii = i;
        while (ascii < n && text.at(ascii).unicode() < 0x80)
            ++ascii;
        if (ascii > i) {
            if (!flushRun())
                return std::nullopt;
            out += QStringView(text).sliced(i, ascii - i).toLatin1();
            i = ascii;
            continue;
        }
        run += QChar(roundTripForm(text.at(i).unicode()));
        ++i;
    }
    if (!flushRun())
        return std::nullopt;
    if (lossless)
        *lossless = held;
    return out;
}

} // namespace

QByteArray encodeText(const QString &text, bool *lossless)
{
    return *encode(text, false, lossless);
}

QByteArray encodeForFile(const QString &text)
{
    if (std::optional<QByteArray> bytes = encode(text, true, nullptr))
        return *bytes;
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString decodeGuessingUtf8(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return decodeText(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? decodeText(bytes) : text;
}

} // namespace Cp932
