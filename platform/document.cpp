#include "platform/document.h"

#include "platform/archive.h"
#include "platform/fileerror.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kUnexpectedFormat = QStringLiteral("非预期的文件格式。");
const QString kOpenFailed = QStringLiteral("打开文档失败。");
const QString kSaveFailed = QStringLiteral("保存文档失败。");

// The wait cursor while a file is read or written, where there is a screen to show it on.
class WaitCursor
{
public:
    WaitCursor() : m_shown(qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_shown)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (m_shown)
            QApplication::restoreOverrideCursor();
    }

private:
    bool m_shown;
};

} // namespace

CDocument::CDocument(QObject *parent)
    : QObject(parent)
{
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_pathName.clear();
    SetModifiedFlag(false);
    return true;
}

DocResult CDocument::OnOpenDocument(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {false, fileErrorMessage(fileErrorFromErrno(errno, path), path)};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool isDir = S_ISDIR(st.st_mode);
        ::close(fd);
        return {false, fileErrorMessage(isDir ? FileError::AccessDenied : FileError::Generic, path)};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {false, fileErrorMessage(FileError::Generic, path)};
    }

    WaitCursor wait;
    DeleteContents();
    // An empty file holds no document at all.
    if (file.size() == 0)
        return {false, kUnexpectedFormat};
    CArchive ar(&file, CArchive::load);
    Serialize(ar);
    switch (ar.status()) {
    case CArchive::Status::Ok:
        break;
    case CArchive::Status::EndOfData:
    case CArchive::Status::BadFormat:
        return {false, kUnexpectedFormat};
    case CArchive::Status::TooLong:
    case CArchive::Status::WriteFailed:
    case CArchive::Status::NoConverter:
        return {false, kOpenFailed};
    }
    if (file.error() != QFileDevice::NoError)
        return {false, fileErrorMessage(FileError::HardIO, path)};
    SetModifiedFlag(false);
    return {};
}

DocResult CDocument::OnSaveDocument(const QString &path)
{
    WaitCursor wait;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    Serialize(ar);
    if (!ar.ok())
        return {false, kSaveFailed};
    const FileError error = writeFileAtomically(path, bytes);
    if (error != FileError::None)
        return {false, fileErrorMessage(error, path)};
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
    m_pathName = QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(path).fileName());
}
