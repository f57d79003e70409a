// A symbol typed in a chosen font: the symbol window and the favourite symbols insert their
// characters through here, whatever kind of text the caret is in.
#include "document/edit/estextui.h"

#include "document/core/essettings.h"
#include "document/layout/esupdaterect.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"

namespace
{
bool SymbolFaceHolds(WORD id, WCHAR c)
{
    esFontList* list = esSetting::m_pFontList;
    return id != 0xFFFF && list && list->IsHasChr(id, c) != 0;
}

// Typing's face for c from a format's two faces: CJK ideographs and full-width forms take the
// Asian face when it holds c, else the Latin one; other characters try Latin first. A face that
// holds c goes to id (else id stays); style takes the format's typed bold and italic and, with
// typed italic, italic. Nothing for control characters and DEL.
void SymbolUpdateFontID(const esFont* font, WCHAR c, WORD& id, DWORD& style)
{
    if (c < 32 || c == 127) return;
    const bool asian = (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
                       (c >= 0xFF01 && c <= 0xFFE5);
    const WORD first = asian ? font->m_wRefFont1 : font->m_wRefFont2;
    const WORD second = asian ? font->m_wRefFont2 : font->m_wRefFont1;
    if (SymbolFaceHolds(first, c))
        id = first;
    else if (SymbolFaceHolds(second, c))
        id = second;
    style = (style & ~(DWORD)0x30002) | (font->m_dwFlags & 0x30000);
    if (font->m_dwFlags & ES_FONT_TYPE_ITALIC) style |= ES_FONT_ITALIC;
}
} // namespace

void esTextUI::InsertSymbolChar(WCHAR ch, WORD fontId, esUpdateRect* rect)
{
    if (!IsAbleToInput(3)) return;
    ClearBuffer();
    if (!GetCaretOwner() || !m_pSheet) return;
    m_buffer += ch;

    esFont* active = m_pSheet->GetActiveFont();
    const DWORD type = active->GetType();
    DWORD flags = active->m_dwFlags & ~(DWORD)3;
    WORD width = 0;
    bool mark = false, reset = false;
    // The mode's own font for a kind typed from a font slot: a match takes the slot's bold and
    // italic; another font marks the character and makes it plain text.
    const auto matchSlot = [&](int slot) {
        const esMathSlot& own = m_pSheet->GetSlot(slot);
        if (!fontId) fontId = own.m_wFontID;
        if (fontId == own.m_wFontID)
            flags |= own.m_wStyle & 3;
        else
            mark = reset = true;
    };
    switch (type)
    {
    case ES_FONT_KIND_MATH:
    {
        const int slot = esFontSheet::GetMathCharType(ch, ES_FMODE_MATH);
        if (slot < 0)
        {
            mark = reset = true;
            break;
        }
        const esMathSlot& own = m_pSheet->GetSlot(slot);
        if (!fontId) fontId = own.m_wFontID;
        if (fontId == own.m_wFontID)
            flags |= own.m_wStyle & 3;
        else
            mark = true;
        break;
    }
    case ES_FONT_KIND_CUSTOM1:
        matchSlot(m_pSheet->IsCustSymbolChar(ch) ? 6 : 9);
        break;
    case ES_FONT_KIND_CUSTOM2:
        matchSlot(ch < 256 ? 0 : 1);
        break;
    case ES_FONT_KIND_DIMENSION:
        if (!fontId) fontId = esFontSheet::g_wBzFontID1;
        if (fontId == esFontSheet::g_wBzFontID1)
        {
            flags |= esFontSheet::g_dwBzFontStyle1;
            width = esFontSheet::g_wBzFontWidth1;
        }
        else if (fontId == esFontSheet::g_wBzFontID2)
        {
            flags |= esFontSheet::g_dwBzFontStyle2;
            width = esFontSheet::g_wBzFontWidth2;
        }
        else
            mark = reset = true;
        break;
    default:
    {
        if (!fontId) fontId = active->m_wFontID;
        WORD id = fontId;
        SymbolUpdateFontID(active, ch, id, flags);
        mark = id != fontId;
        fontId = id;
        break;
    }
    }

    esFont symbol;
    symbol.CopyFrom(*active);
    symbol.m_wFontID = fontId;
    symbol.m_dwFlags = (active->m_dwFlags & ~(DWORD)3) | flags;
    m_pSheet->ModifyFontType(&symbol, reset ? ES_FONT_KIND_PLAIN : type);
    if (mark) symbol.m_dwFlags |= 0x800000;
    symbol.m_wWidth = width;
    // The format the next text typed in mode 7 takes.
    m_pSheet->GetOtherFont()->CopyFrom(symbol);
    const WORD mode = m_pSheet->SetFontMode(ES_FMODE_OTHER);
    EndCharEx(rect);
    m_pSheet->SetFontMode(mode);
}
