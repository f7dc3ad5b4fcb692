/*
 * Writes to a randomly named hidden file beside the target and renames it over the target on
 * commit. An existing target that is neither a file nor a directory is instead written directly.
 * m_direct chooses the path once, in the constructor, and open, commit and discard each follow
 * that choice. An object destroyed without a successful commit removes its partial file, while a
 * direct target is left as written.
 */
#include "store/replacingfile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

ReplacingFile::ReplacingFile(const QString &target) : m_target(target)
{
    // A link keeps pointing where it did: the file it names is replaced.
    if (const QFileInfo link(target); link.isSymLink())
        m_target = link.symLinkTarget();
    const QFileInfo info(m_target);
    // Only an existing target that is neither a file nor a directory counts as direct; a missing
    // target takes the rename path.
    m_direct = info.exists() && !info.isFile() && !info.isDir();
    if (m_direct) {
        m_partial = target;
    } else {
        // A hidden name of the same folder: the rename stays on one file system.
        do {
            // A random base-36 suffix is drawn again until no file of that name exists.
            m_partial = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".part-")
                        + QString::number(QRandomGenerator::global()->generate64(), 36);
        } while (QFileInfo::exists(m_partial));
    }
    m_file.setFileName(m_partial);
}

ReplacingFile::~ReplacingFile()
{
    if (!m_committed)
        discard();
}

bool ReplacingFile::open()
{
    const QFileInfo target(m_target);
    if (target.isDir()) {
        m_error = QStringLiteral("Is a directory");
        return false;
    }
    // NewOnly makes open fail rather than reuse a file that appeared with that name after the
    // constructor's check.
    const QIODevice::OpenMode mode = m_direct ? QIODevice::WriteOnly : QIODevice::WriteOnly | QIODevice::NewOnly;
    if (!m_file.open(mode)) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}

bool ReplacingFile::commit()
{
    if (m_file.isOpen()) {
        const bool written = m_file.error() == QFileDevice::NoError && m_file.flush();
        if (!written)
            m_error = m_file.errorString();
        m_file.close();
        // Closing flushes again, so the file's error state is checked once more after close.
        if (!written || m_file.error() != QFileDevice::NoError) {
            if (m_error.isEmpty())
                m_error = m_file.errorString();
            discard();
            return false;
        }
    }
    if (m_direct) {
        m_committed = true;
        return true;
    }
    // A commit with nothing written at writingPath, such as one without open, fails and leaves the
    // target untouched.
    if (!QFileInfo(m_partial).isFile()) {
        m_error = QStringLiteral("No file was written");
        return false;
    }
    if (std::rename(QFile::encodeName(m_partial).constData(), QFile::encodeName(m_target).constData()) != 0) {
        // errno gives the reason the rename failed.
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        discard();
        return false;
    }
    m_committed = true;
    return true;
}

void ReplacingFile::discard()
{
    if (m_file.isOpen())
        m_file.close();
    // In direct mode nothing is removed, since the file written is the target itself.
    if (!m_direct)
        QFile::remove(m_partial);
}
