// The host hook's defaults, user-interface strings and the message-box entry points.
#include "document/core/eshelper.h"
#include "document/exam/esdialog.h"

esHelper* esHelper::m_pInstance = nullptr;

// Empty bodies rather than pure virtuals, so a host overrides just the marks it wants to draw.
void esHelper::DrawLockMark(esRender*, RECT*, int) {}
void esHelper::DrawControlPoint(esRender*, int, RECT*) {}
void esHelper::DrawSingleText(GDC*, const WCHAR*, RECT*, UINT, DWORD) {}
void esHelper::DrawEllipsisMark(esRender*, RECT*) {}
void esHelper::DrawAnchor(esRender*, RECT*, int) {}
void esHelper::OnDrawBreaks(esRender*, int) {}
void esHelper::OnDrawAppLog(egGraphics*, RECT*) {}
void esHelper::DrawHandles(esRender*, POINT, POINT*, int) {}
void esHelper::DrawPoints(esRender*, POINT*, int) {}
void esHelper::DrawBreaks(esRender*, POINT, DWORD) {}
void esHelper::DrawTableMarks(esRender*, esDrawInfo*) {}

HWND esHelper::GetMessageBoxParent()
{
    return nullptr;
}

const WCHAR* esHelper::LoadAppString(WORD number)
{
    // A library used before its host registered gets no text rather than a crash.
    return m_pInstance ? m_pInstance->OnLoadString(number) : nullptr;
}

eString::eString(WORD number)
{
    Load(number);
}

int eString::Load(WORD number)
{
    const WCHAR* text = esHelper::LoadAppString(number);
    // lstrlenW gives 0 for a null pointer, which matches the empty text put in its place. A
    // missing string and an empty one therefore both make Load return 0.
    SetString(text ? text : u"", lstrlenW(text));
    return IsEmpty() ? 0 : 1;
}

std::u16string esMetafileDescription()
{
    const eString text(2581);
    std::u16string description((const char16_t*)(const WCHAR*)text, (size_t)text.GetLength());
    // This null counts in the string's length: a text of 10 units gives size() 11, and c_str()
    // supplies the second null after it.
    description.push_back(u'\0');
    return description;
}

int esMsgBox(WORD number, UINT type)
{
    esDialog dialog;
    return dialog.Show((UINT)number, type);
}

int esMsgBox(const WCHAR* text, UINT type)
{
    // Null text is passed on as an empty string, so the call still reaches Show.
    zwstr copy(text ? text : u"");
    esDialog dialog;
    return dialog.Show(copy, type);
}

int esEnMsgBox(const WCHAR* text, UINT type)
{
    return esMsgBox(text, type);
}
