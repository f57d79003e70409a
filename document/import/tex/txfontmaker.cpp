/*
 * Supplies the font index for each character from the context flags. The constructor saves the
 * sheet's active font and makes a base font active, MakeFont derives each character's font from
 * whichever font is active at the time, and the destructor copies the saved values back. Without a
 * sheet nothing is set or restored.
 */
#include "document/import/tex/txfontmaker.h"
#include "document/core/essettings.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esfontsheet.h"

namespace
{
bool IsLatinLetter(WCHAR c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool IsInstalled(const WCHAR* name)
{
    esFontList* list = esSetting::m_pFontList;
    const esFontItem* item = list && name ? list->Find(name) : nullptr;
    // A substitute entry counts as not installed, and so does a null name or a missing font list.
    return item && !item->IsSubstitute();
}
} // namespace

WORD txFontMaker::InstalledFaceID(esFontSheet* sheet, const WCHAR* name, const WCHAR* alias)
{
    if (IsInstalled(name) || IsInstalled(alias)) return esFontSheet::GetFontID(name, alias);
    return sheet->GetSafeFontID(u'A', nullptr, 0);
}

txFontMaker::txFontMaker(esFontSheet* sheet, emark kind) : m_pFontSheet(sheet), m_eKind(kind)
{
    if (!sheet) return;
    // The copy must be taken before SetActiveFont below replaces the font it preserves.
    m_pSaved.reset(sheet->GetActiveFont()->Clone());
    esFont* base = sheet->GetActiveFont()->InheritClone(0);
    const WORD yahei = InstalledFaceID(sheet, u"微软雅黑", u"Microsoft YaHei");
    const WORD face = kind == emark_latex ? InstalledFaceID(sheet, u"Vy Math Type", nullptr) : yahei;
    base->m_wRefFont1 = yahei;
    base->m_wFontID = face;
    base->m_wRefFont2 = face;
    base->m_dwFlags = 0;
    base->m_nHeight = 900;
    base->SetColor(kind == emark_AI ? 0xFFF01 : 0xFF01);
    const int index = sheet->GetIndex(base);
    // On failure the sheet's active font stays in use and the base index remains 0xFFFF.
    if (index < 0) return;
    m_wBase = (WORD)index;
    sheet->SetActiveFont(index);
}

txFontMaker::~txFontMaker()
{
    if (m_pFontSheet && m_pSaved) m_pFontSheet->GetActiveFont()->CopyFrom(*m_pSaved);
}

WCHAR txFontMaker::BlackboardOf(WCHAR c)
{
    switch (c)
    {
    case u'C':
        return 0x2102;
    case u'N':
        return 0x2115;
    case u'Q':
        return 0x211A;
    case u'R':
        return 0x211D;
    case u'Z':
        return 0x2124;
    default:
        return 0;
    }
}

WORD txFontMaker::MakeFont(WCHAR& c, DWORD flags) const
{
    // The text flags go into the upper 16 bits. The low two bits, 1 for bold and 2 for italic, are
    // set separately below.
    DWORD bits = (flags & (TXF_BOLD | TXF_ITALIC)) * 65536;
    int type = -1;
    if (flags & TXF_MATH)
    {
        const WORD mode = IsLatinLetter(c) && (flags & TXF_MATH_UPRIGHT) ? 5 : 1;
        type = esFontSheet::GetMathCharType(c, mode);
        if (type >= 0)
        {
            if (flags & TXF_BLACKBOARD)
                if (const WCHAR b = BlackboardOf(c))
                {
                    // The caller's character itself changes, so it must be written after this call
                    // and not before. Letters without a double-struck form keep their own type.
                    c = b;
                    type = 6;
                }
            // The slot's own italic is the default, the italic flag forces it on, and the upright
            // flag comes last and so wins over both.
            DWORD italic = m_pFontSheet && type < ES_MATH_SLOTS ? (m_pFontSheet->GetSlot(type).m_wStyle & 2) : 0;
            if (flags & TXF_MATH_ITALIC) italic = 2;
            if (flags & TXF_MATH_UPRIGHT) italic = 0;
            bits |= italic;
            if (flags & TXF_MATH_BOLD) bits |= 1;
        }
    }
    else if (flags & TXF_ITALIC)
        bits |= 2;
    if (!m_pFontSheet) return 0;
    // Types without a slot, and text outside mathematics, take the sheet's safe face for the
    // character, which may already be the double-struck one.
    const WORD id = type >= 0 && type < ES_MATH_SLOTS ? m_pFontSheet->GetSlot(type).m_wFontID
                                                      : m_pFontSheet->GetSafeFontID(c, nullptr, 0);
    esFont* copy = m_pFontSheet->GetActiveFont()->InheritClone(type >= 0 ? ES_FONT_KIND_MATH : 0);
    copy->m_wFontID = id;
    // Clearing the low bits first keeps the active font's own bold and italic from leaking into
    // the result.
    copy->m_dwFlags = (copy->m_dwFlags & ~(DWORD)3) | bits;
    const int index = m_pFontSheet->GetIndex(copy);
    // Index 0 also stands for failure, so callers cannot tell the two apart.
    return index >= 0 ? (WORD)index : 0;
}
