#include "fonts.h"

#include <QStringList>

void installSongSubstitutes()
{
    static const bool done = [] {
        const QStringList song{QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"),
                               QStringLiteral("AR PL UMing TW"), QStringLiteral("Noto Serif CJK SC"),
                               QStringLiteral("WenQuanYi Micro Hei")};
        QFont::insertSubstitutions(QStringLiteral("宋体"), song);
        QFont::insertSubstitutions(QStringLiteral("SimSun"), song.mid(1));
        return true;
    }();
    Q_UNUSED(done);
}

QFont songFont(qreal pointSize)
{
    installSongSubstitutes();
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(pointSize);
    return f;
}
