#pragma once

#include "core/render/FontSetupStamp.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

#include <optional>

// Which font file draws a family in a style, as fontconfig chooses it for Japanese text,
// remembered between runs. Reading fontconfig's configuration costs a command-line export
// about a sixth of its time, so the choices are kept in a small file in the user's cache
// folder with the stamp of everything fontconfig's answer depends on; while the stamp holds,
// a choice is answered from the file and fontconfig is never started. A family not in the
// file, a changed stamp or a broken file: fontconfig is asked and the file written again.
class FontChoices
{
public:
    struct Choice {
        QByteArray file;
        int index = 0;   // the face within a collection
        QString family;  // the face's own first names, which Qt lists it under
        QString style;
        friend bool operator==(const Choice &, const Choice &) = default;
    };

    // The choices kept in the user's cache folder (kept in memory only if there is none).
    static FontChoices &shared();
    static QString defaultFile();

    explicit FontChoices(const QString &file);

    // The face for the family, itself when it has the Japanese characters, else the first
    // font that has, in the order the family's aliases and the system's preferences give;
    // nothing when no installed font has Japanese.
    std::optional<Choice> choose(const QString &family, bool bold, bool italic);

    // How many choices this object had to ask fontconfig for.
    int fontconfigLookups() const { return m_lookups; }

private:
    struct Key {
        QString family;
        bool bold = false;
        bool italic = false;
        friend bool operator==(const Key &, const Key &) = default;
        friend size_t qHash(const Key &key, size_t seed = 0) { return qHashMulti(seed, key.family, key.bold, key.italic); }
    };

    void load();
    void save();

    QString m_file;
    QMutex m_mutex;
    bool m_loaded = false;
    QHash<Key, std::optional<Choice>> m_choices;
    int m_lookups = 0;
};
