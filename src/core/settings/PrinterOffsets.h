#pragma once

#include <QMap>
#include <QString>

#include <optional>
#include <utility>

// How far the page is moved on paper, for each printer and paper: printers feed each
// sheet a little off, and each their own way. Kept in the data folder as a JSON file;
// the pair in KZRU.INI stays the one in force for the program as a whole.
class PrinterOffsets
{
public:
    // Tenths of a millimetre, each within ±LimitTenths: right and down are positive, as
    // the print engine moves the page.
    struct Offsets {
        int horizontalTenths = 0;
        int verticalTenths = 0;
        friend bool operator==(const Offsets &, const Offsets &) = default;
    };

    static constexpr int LimitTenths = 100;
    // Larger files are not ours: they read as an empty store.
    static constexpr qint64 MaxFileSize = 1 << 20;

    static QString fileName() { return QStringLiteral("PrinterOffsets.json"); }
    static QString pathIn(const QString &dataFolder);
    static Offsets clamped(Offsets offsets);

    PrinterOffsets() = default;
    explicit PrinterOffsets(QString path);

    // The store kept at `path`. A missing, unreadable, oversized or spoiled file gives an
    // empty one; an entry with bad values is left out and the others kept.
    static PrinterOffsets load(const QString &path);

    // Nothing when the pair was never calibrated.
    std::optional<Offsets> of(const QString &printerName, const QString &paperName) const;
    // Clamps each offset to ±LimitTenths.
    void set(const QString &printerName, const QString &paperName, Offsets offsets);
    bool remove(const QString &printerName, const QString &paperName);
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }

    // Replaces the file whole; false with the reason in `error`.
    bool save(QString *error = nullptr) const;
    const QString &path() const { return m_path; }

private:
    using Key = std::pair<QString, QString>;  // printer, paper
    QString m_path;
    QMap<Key, Offsets> m_entries;
};
