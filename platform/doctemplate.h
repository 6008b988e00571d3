#pragma once

#include "platform/document.h"

#include <QStringList>

#include <functional>
#include <memory>

// Makes the documents of one type: new ones with running titles, and ones read from files.
class CMultiDocTemplate
{
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    using Factory = std::function<std::unique_ptr<CDocument>()>;

    // docString holds the seven fields separated by line breaks.
    CMultiDocTemplate(const QString &docString, Factory factory);

    QString GetDocString(DocStringIndex index) const;
    // The open and save dialogs' filters: this type's, then all files.
    QStringList nameFilters() const;

    // "横断面1", "横断面2" …: a number is never reused while the program runs.
    std::unique_ptr<CDocument> OpenNewDocument();
    // The document read from the file, or no document and what to tell the user.
    Expected<std::unique_ptr<CDocument>> OpenDocumentFile(const QString &path);

private:
    QStringList m_fields;
    Factory m_factory;
    int m_untitledCount = 0;
};
