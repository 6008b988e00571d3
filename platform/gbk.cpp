#include "platform/gbk.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr const char *kCodec = "GBK";

} // namespace

namespace gbk {

bool isAvailable()
{
    static const bool available = QStringEncoder(kCodec).isValid() && QStringDecoder(kCodec).isValid();
    return available;
}

QString unavailableMessage()
{
    return QCoreApplication::translate("gbk", "此系统的 Qt 没有 GBK（代码页 936）转换器，无法读写横断面文件。");
}

QByteArray fromUnicode(const QString &text)
{
    if (text.isEmpty())
        return {};
    // The encoder writes '?' for each character it cannot hold, a surrogate pair counting as one.
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

QString toUnicode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    // A lead byte at the very end would be dropped silently; a following line feed, which no
    // code takes as its second byte, makes it a bad byte like any other, and is taken off again.
    QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes + '\n');
    text.chop(1);
    return text;
}

QString asStored(const QString &text)
{
    return toUnicode(fromUnicode(text));
}

} // namespace gbk
