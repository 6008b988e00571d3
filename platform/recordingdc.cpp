#include "platform/recordingdc.h"

CRecordingDC::CRecordingDC(const LogicalBox &clip)
    : m_clip(clip)
{
}

void CRecordingDC::record(Op op, int x, int y, const QString &text, Handle handle)
{
    m_calls.append(Call{op, x, y, text, handle});
}

void CRecordingDC::SetMapMode(MapMode mode)
{
    record(Op::SetMapMode, mode);
}

void CRecordingDC::SetWindowOrg(int x, int y)
{
    m_windowOrg = QPoint(x, y);
    record(Op::SetWindowOrg, x, y);
}

void CRecordingDC::SetViewportOrg(int x, int y)
{
    m_viewportOrg = QPoint(x, y);
    record(Op::SetViewportOrg, x, y);
}

CDC::Handle CRecordingDC::CreateFont(const FontDesc &font)
{
    const Handle h = m_objects.addFont(font);
    record(Op::CreateFont, font.height, font.charset, font.face, h);
    return h;
}

CDC::Handle CRecordingDC::CreatePen(const PenDesc &pen)
{
    const Handle h = m_objects.addPen(pen);
    record(Op::CreatePen, pen.width, static_cast<int>(pen.color), {}, h);
    return h;
}

CDC::Handle CRecordingDC::SelectObject(Handle object)
{
    const Handle previous = m_objects.select(object);
    record(Op::SelectObject, 0, 0, {}, object);
    return previous;
}

void CRecordingDC::MoveTo(int x, int y)
{
    m_current = QPoint(x, y);
    record(Op::MoveTo, x, y);
}

void CRecordingDC::LineTo(int x, int y)
{
    m_lines.append(Line{m_current, QPoint(x, y), m_objects.currentPen()});
    m_current = QPoint(x, y);
    record(Op::LineTo, x, y);
}

void CRecordingDC::TextOut(int x, int y, const QString &text)
{
    m_texts.append(Text{QPoint(x, y), text, m_objects.currentFont()});
    record(Op::TextOut, x, y, text);
}

void CRecordingDC::DeleteObject(Handle object)
{
    m_objects.remove(object);
    record(Op::DeleteObject, 0, 0, {}, object);
}

int CRecordingDC::answer(Op step)
{
    const int call = ++m_stepCalls[step];
    const auto refused = m_refusedFrom.find(step);
    return refused != m_refusedFrom.end() && call >= refused->second ? 0 : 1;
}

int CRecordingDC::StartDoc(const QString &docName)
{
    record(Op::StartDoc, 0, 0, docName);
    return answer(Op::StartDoc);
}

int CRecordingDC::StartPage()
{
    record(Op::StartPage);
    return answer(Op::StartPage);
}

int CRecordingDC::EndPage()
{
    record(Op::EndPage);
    return answer(Op::EndPage);
}

int CRecordingDC::EndDoc()
{
    record(Op::EndDoc);
    return answer(Op::EndDoc);
}
