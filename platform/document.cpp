/*
 * Holds the state every document shares and carries it to and from disk. Opening and saving both
 * run the subclass's Serialize over a CArchive, which loads straight from the file but stores into
 * memory first. Both report failure through a Result, and both clear the modified flag only once
 * everything has succeeded. Neither sets the path or the title, which are the caller's to set
 * through SetPathName.
 */
#include "platform/document.h"

#include "platform/archive.h"
#include "platform/fileio.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

QString unexpectedFormat()
{
    return QCoreApplication::translate("CDocument", "非预期的文件格式。");
}

QString openFailed()
{
    return QCoreApplication::translate("CDocument", "打开文档失败。");
}

QString saveFailed()
{
    return QCoreApplication::translate("CDocument", "保存文档失败。");
}

} // namespace

CDocument::CDocument(QObject *parent)
    : QObject(parent)
{
}

bool CDocument::OnNewDocument()
{
    // The flag is cleared after DeleteContents, so an override that marks the document modified
    // while emptying it still leaves a new document unmodified. The title is left as it was.
    DeleteContents();
    m_pathName.clear();
    SetModifiedFlag(false);
    return true;
}

Result CDocument::OnOpenDocument(const FileName &name)
{
    QFile file;
    if (const Result opened = openForReading(name, file); !opened.ok)
        return opened;

    // Nothing is cleared until the file is open, so a name that cannot be opened leaves the
    // current contents alone. Any later failure returns with the old contents already gone.
    DeleteContents();
    // An empty file holds no document at all.
    if (file.size() == 0)
        return Result::failure(unexpectedFormat());
    CArchive ar(&file, CArchive::load);
    Serialize(ar);
    switch (ar.status()) {
    case CArchive::Status::Ok:
        break;
    case CArchive::Status::EndOfData:
    case CArchive::Status::BadFormat:
        return Result::failure(unexpectedFormat());
    case CArchive::Status::TooLong:
    case CArchive::Status::WriteFailed:
    case CArchive::Status::NoConverter:
        return Result::failure(openFailed());
    }
    // Even when the archive ends with Ok, an error recorded by the file itself fails the opening.
    if (file.error() != QFileDevice::NoError)
        return fileFailure(FileError::HardIO, name);
    SetModifiedFlag(false);
    return {};
}

Result CDocument::OnSaveDocument(const FileName &name)
{
    // The whole document is serialized into memory before the file is touched, so a Serialize that
    // fails halfway leaves the file on disk as it was.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    Serialize(ar);
    if (!ar.ok())
        return Result::failure(saveFailed());
    if (const Result written = writeFileAtomically(name, bytes); !written.ok)
        return written;
    SetModifiedFlag(false);
    return {};
}

void CDocument::UpdateAllViews()
{
    emit viewsUpdateRequested();
}

void CDocument::SetModifiedFlag(bool modified)
{
    if (m_modified == modified)
        return;
    // Stored before the signal goes out, so a slot that asks IsModified sees the new value.
    // Setting the same value again emits nothing.
    m_modified = modified;
    emit modifiedChanged(modified);
}

void CDocument::SetTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged(title);
}

void CDocument::SetPathName(const QString &path)
{
    // A relative path is resolved against the current folder now, so a later change of folder does
    // not move the document: "a/b.dat" in /home gives the path /home/a/b.dat and the title b.dat.
    m_pathName = QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(path).fileName());
}
