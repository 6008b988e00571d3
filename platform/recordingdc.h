#pragma once

#include "platform/cdc.h"
#include "platform/surfaceobjects.h"

#include <QList>
#include <QPoint>

#include <map>

// A surface that draws nothing and keeps every call, so that tests can read exactly what was drawn.
class CRecordingDC : public CDC
{
public:
    enum class Op {
        SetMapMode, SetWindowOrg, SetViewportOrg, CreateFont, CreatePen, SelectObject,
        MoveTo, LineTo, TextOut, DeleteObject, StartDoc, StartPage, EndPage, EndDoc
    };
    struct Call
    {
        Op op;
        int x = 0;
        int y = 0;
        QString text;
        Handle handle = 0;     // the object created, selected or released
    };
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

    void SetMapMode(MapMode mode) override;
    void SetWindowOrg(int x, int y) override;
    void SetViewportOrg(int x, int y) override;
    Handle CreateFont(const FontDesc &font) override;
    Handle CreatePen(const PenDesc &pen) override;
    Handle SelectObject(Handle object) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const QString &text) override;
    void DeleteObject(Handle object) override;
    LogicalBox GetClipBox() const override { return m_clip; }
    int StartDoc(const QString &docName) override;
    int StartPage() override;
    int EndPage() override;
    int EndDoc() override;

    const QList<Call> &calls() const { return m_calls; }
    const QList<Line> &lines() const { return m_lines; }     // every LineTo with the pen in effect
    const QList<Text> &texts() const { return m_texts; }     // every TextOut with the font in effect
    QPoint windowOrg() const { return m_windowOrg; }
    QPoint viewportOrg() const { return m_viewportOrg; }
    const SurfaceObjects &objects() const { return m_objects; }
    // A surface that refuses a step of its document, as a printer out of paper does: StartDoc,
    // StartPage, EndPage or EndDoc answers 0 from its call number `from` on (1 is the first).
    void refuse(Op step, int from = 1) { m_refusedFrom[step] = from; }

private:
    void record(Op op, int x = 0, int y = 0, const QString &text = {}, Handle handle = 0);
    int answer(Op step);

    LogicalBox m_clip;
    QList<Call> m_calls;
    QList<Line> m_lines;
    QList<Text> m_texts;
    QPoint m_current;
    QPoint m_windowOrg;
    QPoint m_viewportOrg;
    SurfaceObjects m_objects;
    std::map<Op, int> m_refusedFrom;
    std::map<Op, int> m_stepCalls;
};
