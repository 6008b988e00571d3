#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The files opened or saved last, newest first, as the user's settings keep them
// ("Recent File List", "File1" …) and as the File menu shows them, shortened to fit.
class CRecentFileList
{
public:
    CRecentFileList(const QString &section, const QString &entryFormat, int size, int maxDisplayLength);

    void Add(const QString &path);
    void Remove(int index);
    int GetSize() const { return m_nSize; }
    int count() const { return int(m_files.size()); }
    QString at(int index) const { return m_files.value(index); }
    const QStringList &files() const { return m_files; }

    // The menu's text for one entry: the bare name for a file in currentDir, otherwise the
    // path with directories after the first left out ("/home/.../k12.vrn") until it fits.
    QString GetDisplayName(int index, const QString &currentDir) const;
    static QString AbbreviateName(const QString &path, int maxLength);

    void ReadList(QSettings &settings);
    void WriteList(QSettings &settings) const;

private:
    QString m_strSectionName;
    QString m_strEntryFormat;
    int m_nSize;
    int m_nMaxDisplayLength;
    QStringList m_files;
};
