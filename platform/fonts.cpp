#include "platform/fonts.h"

#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QScreen>
#include <QStringList>
#include <QtEndian>

#include <cmath>
#include <system_error>

#ifdef VORN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

// The pixel sizes a face draws from hand-made bitmaps: the ppemY of every strike in its embedded
// bitmap location table. Read once per face.
QList<int> bitmapStrikes(const QRawFont &face)
{
    static QHash<QString, QList<int>> known;
    const QString key = face.familyName() + QLatin1Char('/') + face.styleName();
    const auto it = known.constFind(key);
    if (it != known.constEnd())
        return *it;
    QList<int> sizes;
    const QByteArray eblc = face.fontTable("EBLC");
    constexpr int headerSize = 8;
    constexpr int strikeSize = 48;
    constexpr int ppemYOffset = 45;
    if (eblc.size() >= headerSize) {
        const auto *data = reinterpret_cast<const uchar *>(eblc.constData());
        const quint32 strikes = qFromBigEndian<quint32>(data + 4);
        for (quint32 i = 0; i < strikes && headerSize + (i + 1) * strikeSize <= quint32(eblc.size()); ++i)
            sizes.append(data[headerSize + i * strikeSize + ppemYOffset]);
    }
    known.insert(key, sizes);
    return sizes;
}

} // namespace

QStringList songFamilies()
{
    return {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN")};
}

void installSongSubstitutes()
{
    static const bool done = [] {
        const QStringList song = songFamilies().mid(1)
                                 + QStringList{QStringLiteral("AR PL UMing TW"), QStringLiteral("Noto Serif CJK SC"),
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
    // Song faces carry hand-tuned bitmaps for the small sizes dialogs use (SimSun and AR PL UMing
    // from 11 to 16 pixels). On a 1x screen, text of such a size is drawn from them, crisp and
    // black as the face is meant to be read, instead of from grey outlines. That also spares
    // shaping and rasterising every glyph from its outline when a window first shows.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen && qGuiApp->devicePixelRatio() == 1.0) {
        const double pixels = pointSize * screen->logicalDotsPerInchY() / 72.0;
        QFont bitmap = f;
        bitmap.setStyleStrategy(QFont::NoAntialias);
        if (pixels > 0 && pixels < 256
            && bitmapStrikes(QRawFont::fromFont(bitmap)).contains(static_cast<int>(std::lround(pixels))))
            return bitmap;
    }
    return f;
}

QFont interfaceFont(const QFont &desktop)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    const double desktopPixels = desktop.pixelSize() > 0 ? desktop.pixelSize() : desktop.pointSizeF() * dpi / 72.0;
    constexpr qreal songPoints = 9.0;
    if (desktopPixels > std::lround(songPoints * dpi / 72.0) + 0.5)
        return desktop;
    const QFont song = songFont(songPoints);
    return song.styleStrategy() & QFont::NoAntialias ? song : desktop;
}

FontConfigurationPreload::FontConfigurationPreload()
{
#ifdef VORN_HAVE_FONTCONFIG
    try {
        // fontconfig loads its configuration once a process, safely from any thread; Qt's font
        // database asks it for the configuration when the first font is looked up.
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // Qt reads the configuration itself when it needs it.
    }
#endif
}

FontConfigurationPreload::~FontConfigurationPreload()
{
    wait();
}

void FontConfigurationPreload::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
