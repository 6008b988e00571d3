#include "platform/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace {

// One iconv conversion; an unconvertible input sequence is replaced and skipped.
QByteArray convert(const char *to, const char *from, const QByteArray &in, int inStep,
                   const QByteArray &replacement)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray out;
    std::vector<char> buf(4 * static_cast<size_t>(in.size()) + 16);
    char *inPtr = const_cast<char *>(in.constData());
    size_t inLeft = static_cast<size_t>(in.size());
    while (inLeft > 0) {
        char *outPtr = buf.data();
        size_t outLeft = buf.size();
        size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buf.data(), static_cast<qsizetype>(buf.size() - outLeft));
        if (r != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: replace one input unit and go on.
        out.append(replacement);
        size_t skip = std::min(inLeft, static_cast<size_t>(inStep));
        inPtr += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

} // namespace

namespace gbk {

QByteArray fromUnicode(const QString &text)
{
    if (text.isEmpty())
        return {};
    // UCS-4 input lets an unconvertible character be skipped whole, surrogate pairs included.
    const QList<uint> ucs4 = text.toUcs4();
    QByteArray in(reinterpret_cast<const char *>(ucs4.constData()),
                  ucs4.size() * static_cast<qsizetype>(sizeof(uint)));
    return convert("CP936", "UCS-4LE", in, 4, QByteArray("?"));
}

QString toUnicode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    return QString::fromUtf8(convert("UTF-8", "CP936", bytes, 1, QByteArray("\xEF\xBF\xBD")));
}

} // namespace gbk
