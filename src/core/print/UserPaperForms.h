#pragma once

#include <QList>
#include <QString>

// A paper size the user registered under a name, in tenths of a millimetre (portrait).
struct UserPaper {
    QString name;
    int widthTenths = 0;
    int heightTenths = 0;
    friend bool operator==(const UserPaper &, const UserPaper &) = default;
};

// The user's paper sizes ("forms"), kept in one file in the data folder and offered for
// every printer that takes custom sizes. The file is read on every call, so that all
// printers and windows see the same list, and replaced as a whole on every change.
class UserPaperForms
{
public:
    // A form name must fit a printer's form-name field: 32 UTF-16 units with its terminator.
    static constexpr int MaxNameLength = 31;
    // Larger files are not ours: they read as an empty list.
    static constexpr qint64 MaxFileSize = 1 << 20;

    explicit UserPaperForms(QString path);
    // "UserPapers.json" in the data folder; empty when there is no data folder.
    static QString defaultFile();

    // In the order they were first registered; an unreadable file gives none.
    QList<UserPaper> papers() const;
    // Adds the paper, or updates the size of the one of that name. False when the name is
    // empty or too long, a size is not positive, or the file cannot be written.
    bool put(const UserPaper &paper);
    // False when there is no paper of that name or the file cannot be written.
    bool remove(const QString &name);

    const QString &path() const { return m_path; }

private:
    bool save(const QList<UserPaper> &papers) const;
    QString m_path;
};
