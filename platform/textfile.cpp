#include "platform/textfile.h"

#include "platform/gbk.h"

#include <QStringDecoder>

namespace {

// Only a byte-order mark at the start says how the file is written; one further on is a
// character of the text.
QString decodedByMark(const QByteArray &bytes)
{
    const auto keepingMarks = [](QStringConverter::Encoding encoding, QByteArrayView text) {
        QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom);
        return QString(decoder(text));
    };
    if (bytes.startsWith("\xFF\xFE"))
        return keepingMarks(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return keepingMarks(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return keepingMarks(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3));
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = utf8(bytes);
    return utf8.hasError() ? gbk::toUnicode(bytes) : text;
}

// An old Mac program ends its lines with a carriage return alone.
QString withLineFeeds(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

QString decodedText(const QByteArray &bytes)
{
    return withLineFeeds(decodedByMark(bytes));
}

Expected<QString> readTextFile(const FileName &name, qint64 maxBytes, const QString &tooLarge)
{
    const Expected<QByteArray> bytes = readWholeFile(name, maxBytes, tooLarge);
    if (!bytes.result.ok)
        return Expected<QString>::failure(bytes.result);
    return {decodedText(bytes.value), {}};
}
