/*
 * Stores drawing as lists, each line or text with the pen or font current at that moment, and
 * counts document steps so that chosen ones can answer 0.
 */
#include "platform/recordingdc.h"

#include <limits>

CRecordingDC::CRecordingDC(const LogicalBox &clip)
    : m_clip(clip)
{
}

void CRecordingDC::drawLine(QPoint from, QPoint to)
{
    m_lines.append(Line{from, to, currentPen()});
}

void CRecordingDC::drawPolylines(std::span<const QPoint> points, std::span<const int> counts)
{
    forEachPolyline(points, counts, [this](std::span<const QPoint> polyline) {
        m_calls.append({Op::MoveTo, polyline.front().x(), polyline.front().y()});
        for (size_t i = 1; i < polyline.size(); ++i) {
            m_calls.append({Op::LineTo, polyline[i].x(), polyline[i].y()});
            drawLine(polyline[i - 1], polyline[i]);
        }
    });
}

void CRecordingDC::drawText(QPoint at, const QString &text)
{
    m_texts.append(Text{at, text, currentFont()});
}

QSize CRecordingDC::textExtent(const FontDesc &font, const QString &text) const
{
    qint64 halves = 0;
    for (const char32_t c : text.toUcs4())
        halves += c >= 0x2E80 ? 2 : 1;
    // The added 1 rounds odd products up: three halves at height 15 give (45 + 1) / 2 = 23.
    const qint64 width = (halves * font.height + 1) / 2;
    return QSize(int(std::min<qint64>(width, std::numeric_limits<int>::max())), font.height);
}

int CRecordingDC::answer(Op step)
{
    // Refused calls count too: after refuse(Op::StartPage, 2) the first answers 1, all later ones
    // 0.
    const int call = ++m_stepCalls[step];
    const auto refused = m_refusedFrom.find(step);
    return refused != m_refusedFrom.end() && call >= refused->second ? 0 : 1;
}
