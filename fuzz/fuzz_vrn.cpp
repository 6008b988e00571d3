// Feeds arbitrary bytes to the cross-section reader: it must refuse or accept them without
// crashing, and what it accepts must save and read back to the same bytes.
#include "platform/archive.h"
#include "document/vorndoc.h"

#include <QBuffer>

#include <cstdlib>

namespace {

bool load(const QByteArray &bytes, CVornDoc &doc)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    doc.Serialize(ar);
    return ar.ok();
}

QByteArray save(CVornDoc &doc)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    doc.Serialize(ar);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    CVornDoc doc;
    if (!load(input, doc))
        return 0;
    const QByteArray first = save(doc);
    CVornDoc again;
    if (!load(first, again) || save(again) != first)
        std::abort();
    return 0;
}
