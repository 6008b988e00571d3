#pragma once

#include "platform/cdc.h"

#include <QList>
#include <QPoint>

#include <map>

// A surface that draws nothing and keeps every call, so that tests can read exactly what was
// drawn. A PolyPolyline is kept as its call followed by the MoveTo and LineTo calls of its lines,
// each line kept as a LineTo's is, so what is drawn reads the same in one call or in many. It
// measures a text as half a cell wide for each character and a whole cell for each
// one of the East Asian scripts (from U+2E80).
class CRecordingDC : public CDC
{
public:
    struct Line
    {
        QPoint from, to;
        PenDesc pen;
    };
    struct Text
    {
        QPoint at;
        QString text;
        FontDesc font;
    };

    // The clip box defaults to one that holds every coordinate and every page drawn from one.
    explicit CRecordingDC(const LogicalBox &clip = {-(qint64(1) << 40), -(qint64(1) << 40), qint64(1) << 40,
                                                    qint64(1) << 40});
    explicit CRecordingDC(const QRect &clip) : CRecordingDC(LogicalBox::fromRect(clip)) {}

    const QList<Call> &calls() const { return m_calls; }
    const QList<Line> &lines() const { return m_lines; }     // every line drawn with the pen in effect
    const QList<Text> &texts() const { return m_texts; }     // every TextOut with the font in effect
    QPoint windowOrg() const { return GetWindowOrg(); }
    QPoint viewportOrg() const { return GetViewportOrg(); }
    using CDC::objects;
    // A surface that refuses a step of its document, as a printer out of paper does: StartDoc,
    // StartPage, EndPage or EndDoc answers 0 from its call number `from` on (1 is the first).
    void refuse(Op step, int from = 1) { m_refusedFrom[step] = from; }

protected:
    void drawLine(QPoint from, QPoint to) override;
    void drawPolylines(std::span<const QPoint> points, std::span<const int> counts) override;
    void drawText(QPoint at, const QString &text) override;
    QSize textExtent(const FontDesc &font, const QString &text) const override;
    LogicalBox clipBox() const override { return m_clip; }
    int startDoc(const QString &) override { return answer(Op::StartDoc); }
    int startPage() override { return answer(Op::StartPage); }
    int endPage() override { return answer(Op::EndPage); }
    int endDoc() override { return answer(Op::EndDoc); }
    void called(const Call &call) override { m_calls.append(call); }

private:
    int answer(Op step);

    LogicalBox m_clip;
    QList<Call> m_calls;
    QList<Line> m_lines;
    QList<Text> m_texts;
    std::map<Op, int> m_refusedFrom;
    std::map<Op, int> m_stepCalls;
};
