#pragma once

#include "platform/fileio.h"

#include <QObject>
#include <QString>

class CArchive;

// A document: its title, its file, whether it changed since it was last saved, and the reading
// and writing of its file through Serialize. It knows nothing of its views; they listen to
// viewsUpdateRequested.
class CDocument : public QObject
{
    Q_OBJECT
public:
    explicit CDocument(QObject *parent = nullptr);

    virtual bool OnNewDocument();
    virtual void DeleteContents() {}
    virtual void Serialize(CArchive &ar) = 0;

    // Reads the file into this document; a damaged file is refused with the message to show.
    // A document whose file is not an archive reads and writes it whole in its own overrides.
    virtual Result OnOpenDocument(const FileName &name);
    // Writes the file atomically; on failure the document keeps its path, title and flag.
    virtual Result OnSaveDocument(const FileName &name);

    void UpdateAllViews();

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true);
    QString GetTitle() const { return m_title; }
    void SetTitle(const QString &title);
    QString GetPathName() const { return m_pathName; }
    void SetPathName(const QString &path);     // also takes the file's name as the title

signals:
    void viewsUpdateRequested();
    void titleChanged(const QString &title);
    void modifiedChanged(bool modified);

private:
    QString m_title;
    QString m_pathName;
    bool m_modified = false;
};
