#pragma once

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringDecoder>

// The number of pages of a PDF as Qt writes it: one "/Type /Page" object a page.
inline int pdfPages(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    return int(QString::fromLatin1(pdf).count(page));
}

// The same for a file; 0 when it cannot be read.
inline int pdfFilePages(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? pdfPages(file.readAll()) : 0;
}

// The document title of a PDF as Qt writes it: UTF-16 with its byte-order mark in a literal
// string, a backslash before each parenthesis and backslash; empty when there is none.
inline QString pdfTitle(const QByteArray &pdf)
{
    const QByteArray key("/Title (");
    const qsizetype at = pdf.indexOf(key);
    if (at < 0)
        return {};
    QByteArray bytes;
    for (qsizetype i = at + key.size(); i < pdf.size() && pdf[i] != ')'; ++i) {
        if (pdf[i] == '\\' && i + 1 < pdf.size())
            ++i;
        bytes.append(pdf[i]);
    }
    QStringDecoder utf16(QStringConverter::Utf16);
    return utf16(bytes);
}

inline QString pdfFileTitle(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? pdfTitle(file.readAll()) : QString();
}
