/*
 * Tests and filters text one UTF-16 unit at a time with a single predicate, so the filter drops
 * exactly what the test reports; surrogates pass through unchanged.
 */
#include "platform/xmltext.h"

#include <algorithm>

bool xmlCannotHold(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF;
}

QString withoutWhatXmlCannotHold(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!xmlCannotHold(c))
            kept.append(c);
    }
    return kept;
}

bool holdsWhatXmlCannot(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), xmlCannotHold);
}
