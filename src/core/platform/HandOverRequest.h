#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What a later start of Kazaru sends the running one through its socket: lines of UTF-8,
// "activate", then "open<TAB>path" when it was given a design, then a blank line. The
// running one answers "ok" once it has shown its window. Both ends build and read it here.
class HandOverRequest
{
public:
    // A request is a path, not a file: anything longer is not ours and is dropped unread.
    static constexpr qsizetype MaxBytes = 64 * 1024;

    // The request of a start given `design` (an absolute path; empty for none). Nothing for
    // a path the lines cannot carry whole: one with a line break or a NUL, or a request
    // longer than MaxBytes. The running one would open another file or drop it.
    static std::optional<QByteArray> build(const QString &design);
    // Whether `received` holds the whole request: it ends at the blank line.
    static bool isWhole(const QByteArray &received);
    // The request in `received`: nothing when it is not whole, too long or not ours.
    static std::optional<HandOverRequest> parse(const QByteArray &received);
    // What the running one answers a request with.
    static QByteArray answer() { return QByteArrayLiteral("ok\n"); }

    // The design to open; empty when the start was given none.
    const QString &design() const { return m_design; }

private:
    QString m_design;
};
