/*
 * Makes quoted text fit to show by two independent steps, escaping control characters and cutting
 * long text. shownText applies both, while shownPath and shownMessage only escape and shownTitle
 * only cuts.
 */
#include "platform/showntext.h"

#include <QStringList>

namespace {

bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}

} // namespace

QString shownPath(const QString &path)
{
    QString shown;
    shown.reserve(path.size());
    for (const QChar c : path) {
        // Two hex digits are enough, since the highest control character is 0x9f.
        if (isControl(c.unicode()))
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

QString shownTitle(const QString &text)
{
    if (text.size() <= kShownTextLength)
        return text;
    // A character outside the basic plane is two code units: the cut keeps both or neither.
    const qsizetype length = text.at(kShownTextLength - 1).isHighSurrogate() ? kShownTextLength - 1 : kShownTextLength;
    return text.left(length) + QStringLiteral("…");
}

QString shownText(const QString &text)
{
    // Cutting comes first, so the limit counts the original characters and no escape is split; the
    // escaped result may be longer than the limit.
    return shownPath(shownTitle(text));
}

QString shownMessage(const QString &message)
{
    // Splitting at the line feeds keeps them from being escaped; a carriage return still becomes
    // "\x0d".
    QStringList lines = message.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = shownPath(line);
    return lines.join(QLatin1Char('\n'));
}
