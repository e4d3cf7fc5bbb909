#include "core/platform/HandOverRequest.h"

#include <QList>
#include <QStringDecoder>

namespace {
const QByteArray ActivateLine = QByteArrayLiteral("activate");
const QByteArray OpenPrefix = QByteArrayLiteral("open\t");
} // namespace

std::optional<QByteArray> HandOverRequest::build(const QString &design)
{
    QByteArray request = ActivateLine + '\n';
    if (!design.isEmpty()) {
        if (design.contains(u'\n') || design.contains(QChar(0)))
            return std::nullopt;
        request += OpenPrefix + design.toUtf8() + '\n';
    }
    request += '\n';
    if (request.size() > MaxBytes)
        return std::nullopt;
    return request;
}

bool HandOverRequest::isWhole(const QByteArray &received) { return received.endsWith("\n\n"); }

std::optional<HandOverRequest> HandOverRequest::parse(const QByteArray &received)
{
    if (received.size() > MaxBytes || !isWhole(received))
        return std::nullopt;
    const QList<QByteArray> lines = received.split('\n');
    if (lines.value(0) != ActivateLine)
        return std::nullopt;
    HandOverRequest request;
    const QByteArray open = lines.value(1);
    if (open.startsWith(OpenPrefix)) {
        const QByteArray path = open.mid(OpenPrefix.size());
        // No start of ours sends one: no file could be opened by that name.
        if (path.contains('\0'))
            return std::nullopt;
        // As sent: a U+FEFF first is part of the name, not a byte-order mark to drop.
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        request.m_design = decode(path);
    }
    return request;
}
