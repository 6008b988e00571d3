/*
 * Builds documents through the stored factory and hands ownership to the caller, either freshly
 * titled or loaded from a path.
 */
#include "platform/doctemplate.h"

#include <QCoreApplication>

CMultiDocTemplate::CMultiDocTemplate(const QString &docString, Factory factory)
    : m_fields(docString.split(QLatin1Char('\n'))), m_factory(std::move(factory))
{
    // Short strings are padded with empty fields, so every DocStringIndex has an entry.
    while (m_fields.size() < 7)
        m_fields.append(QString());
}

QString CMultiDocTemplate::GetDocString(DocStringIndex index) const
{
    return m_fields.value(index);
}

QStringList CMultiDocTemplate::nameFilters() const
{
    return {GetDocString(filterName), QCoreApplication::translate("CDocTemplate", "所有文件 (*.*)")};
}

std::unique_ptr<CDocument> CMultiDocTemplate::OpenNewDocument()
{
    std::unique_ptr<CDocument> doc = m_factory();
    // Incrementing first makes the first number 1; the title is already set when OnNewDocument
    // runs.
    doc->SetTitle(GetDocString(docName) + QString::number(++m_untitledCount));
    doc->OnNewDocument();
    return doc;
}

Expected<std::unique_ptr<CDocument>> CMultiDocTemplate::OpenDocumentFile(const QString &path)
{
    std::unique_ptr<CDocument> doc = m_factory();
    // On failure the half-loaded document is destroyed on return, and its path is never set.
    if (const Result opened = doc->OnOpenDocument(path); !opened.ok)
        return Expected<std::unique_ptr<CDocument>>::failure(opened);
    doc->SetPathName(path);
    return {std::move(doc), {}};
}
