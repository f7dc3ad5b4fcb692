#pragma once

#include <QFile>
#include <QString>

// A file written beside its target under a name of its own and put in the target's place only
// once complete, so a write that fails part way (a full disk, a cut connection) leaves no cut
// file and an older file of that name as it was. A target that is no plain file (a device, a
// pipe) is written directly: nothing may take its place.
class ReplacingFile
{
public:
    explicit ReplacingFile(const QString &target);
    // The partial file, when not committed, is removed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

    // Where to write, for a writer that opens the file itself.
    const QString &writingPath() const { return m_partial; }
    // The file at writingPath(), opened for writing; false when it cannot be made.
    bool open();
    QFile &file() { return m_file; }

    // Flushes and closes what open() opened, then puts the file in the target's place. False,
    // with the partial file removed and the target untouched, when any of it failed.
    bool commit();
    // Why open() or commit() failed.
    QString errorString() const { return m_error; }

private:
    void discard();

    QString m_target;
    QString m_partial;
    bool m_direct = false;
    bool m_committed = false;
    QFile m_file;
    QString m_error;
};
