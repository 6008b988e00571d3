#pragma once

#include <QString>

#include <optional>

// A station as a section file or a surveyor writes it, in metres: "K1+234.50", "1K+234.50",
// "1+234.5" or "1234.5", after any text that comes before the first digit or K
// ("右幅K1+200"); a minus sign just before it makes it negative. No value for a text
// without a station or with a malformed one ("K1+", "K+5", "1+2+3", "K1+1234"). The volume
// table and the book of sections read stations alike.
std::optional<double> readStation(const QString &text);
// The message for a station text that readStation cannot read.
QString unreadableStation(const QString &text);
