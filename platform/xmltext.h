#pragma once

#include <QChar>
#include <QString>

// XML 1.0 holds no control character but tab and the line ends, nor U+FFFE and U+FFFF; Qt's
// writers write them as they come, which makes the file unreadable. What an XML file of ours
// holds leaves them out.
bool xmlCannotHold(QChar c);
QString withoutWhatXmlCannotHold(const QString &text);
bool holdsWhatXmlCannot(const QString &text);
