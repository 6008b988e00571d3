/*
 * Keeps a bounded list of paths, newest first and without repeats. ReadList and WriteList move it
 * between memory and numbered settings keys, while Add and Remove change memory only, so a change
 * lasts only once WriteList follows. GetDisplayName shortens an entry through AbbreviateName and
 * leaves the stored path untouched.
 */
#include "app/recentfilelist.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

CRecentFileList::CRecentFileList(const QString &section, const QString &entryFormat, int size,
                                 int maxDisplayLength)
    : m_strSectionName(section), m_strEntryFormat(entryFormat), m_nSize(size),
      m_nMaxDisplayLength(maxDisplayLength)
{
}

void CRecentFileList::Add(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Dropping an equal path first turns a repeat into a move to the front. The match is exact,
    // case included, and links are not resolved.
    m_files.removeAll(full);
    m_files.prepend(full);
    while (m_files.size() > m_nSize)
        m_files.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_files.size())
        m_files.removeAt(index);
}

QString CRecentFileList::GetDisplayName(int index, const QString &currentDir) const
{
    const QString path = m_files.value(index);
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!currentDir.isEmpty() && QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(currentDir))
        return AbbreviateName(info.fileName(), m_nMaxDisplayLength);
    return AbbreviateName(path, m_nMaxDisplayLength);
}

QString CRecentFileList::AbbreviateName(const QString &path, int maxLength)
{
    if (path.size() <= maxLength)
        return path;
    const QString ellipsis = QStringLiteral("...");
    const bool absolute = path.startsWith(QLatin1Char('/'));
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString name = parts.isEmpty() ? path : parts.last();
    // The first directory stays as the anchor; those after it go, nearest the anchor first.
    if (parts.size() < 3)
        return name;
    const QString root = (absolute ? QStringLiteral("/") : QString()) + parts.first();
    parts.removeFirst();
    // With maxLength 20, "/home/user/work/k12.vrn" (23) first gives "/home/.../work/k12.vrn" (22),
    // still too long, then "/home/.../k12.vrn" (17), which is returned.
    while (parts.size() > 1) {
        parts.removeFirst();
        const QString candidate = root + QLatin1Char('/') + ellipsis + QLatin1Char('/') + parts.join(QLatin1Char('/'));
        if (candidate.size() <= maxLength)
            return candidate;
    }
    // The bare name comes back whole, even when it is longer than maxLength.
    return name;
}

void CRecentFileList::ReadList(QSettings &settings)
{
    m_files.clear();
    settings.beginGroup(m_strSectionName);
    // Empty and repeated entries are skipped, so with File2 empty, File3 becomes index 1.
    for (int i = 1; i <= m_nSize; ++i) {
        const QString path = settings.value(m_strEntryFormat.arg(i)).toString();
        if (!path.isEmpty() && !m_files.contains(path))
            m_files.append(path);
    }
    settings.endGroup();
}

void CRecentFileList::WriteList(QSettings &settings) const
{
    // Only what differs is written: the settings file is rewritten only when the list changed.
    settings.beginGroup(m_strSectionName);
    for (int i = 1; i <= m_nSize; ++i) {
        const QString key = m_strEntryFormat.arg(i);
        // Keys past the end of a shortened list must go, or the next ReadList would bring the
        // removed files back.
        if (i > m_files.size()) {
            if (settings.contains(key))
                settings.remove(key);
        } else if (!settings.contains(key) || settings.value(key).toString() != m_files.at(i - 1)) {
            settings.setValue(key, m_files.at(i - 1));
        }
    }
    settings.endGroup();
}
