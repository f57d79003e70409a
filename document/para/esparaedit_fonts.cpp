// Font changes over a paragraph's range: a selected bullet re-fonts through a copy of its
// style, a question head's bracketed tag keeps the sheet's tag font, the rest is the text's.
#include "document/para/espara.h"
#include <deque>
#include "document/layout/eslinehead.h"
#include "document/style/esbultstyle.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylelists.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"

namespace
{
// The closer of a tag's opening bracket; 0 for any other character.
WCHAR ExamTagCloser(WCHAR c)
{
    switch (c)
    {
    case u'(': return u')';
    case u'[': return u']';
    case u'{': return u'}';
    case 0xFF08: return 0xFF09;
    case 0x3010: return 0x3011;
    case 0xFF5B: return 0xFF5D;
    default: return 0;
    }
}

bool IsExamTagCloser(WCHAR c)
{
    return c == u')' || c == u']' || c == u'}' || c == 0xFF09 || c == 0x3011 || c == 0xFF5D;
}
} // namespace

// The result is a length counted from the paragraph's start to just past the last closer, so it
// serves directly as a range end. For "(a)b" the opener is at 0, one content character follows,
// the closer at 2 empties the queue and the result is 3.
int esPara::GetExamTag(esStyleSheet*, int headOnly) const
{
    if (m_nLength == 0 || (headOnly && !m_compos.IsQueHead())) return 0;
    // Characters with codes below 8 in front of the bracket are passed over but still count in the
    // result: one of them before "(5)" gives 4.
    int i = 0;
    while (i < m_nLength && GetAt(i) < 8) i++;
    if (i >= m_nLength) return 0;
    const WCHAR first = ExamTagCloser(GetAt(i));
    if (!first) return 0;
    // Closers are expected in the order their openers came, not nested.
    std::deque<WCHAR> expected{first};
    int content = 0;
    for (i++; i < m_nLength; i++)
    {
        const WCHAR c = GetAt(i);
        if (const WCHAR closer = ExamTagCloser(c))
        {
            expected.push_back(closer);
            continue;
        }
        if (IsExamTagCloser(c))
        {
            // In "([x)]" the queue holds the round closer and then the square one; both match in
            // turn and the result is 5. "([x])" meets the square closer while the round one is in
            // front and gives 0.
            if (expected.front() != c) return 0;
            expected.pop_front();
            // Empty brackets are no tag: "()" gets here with content 0 and gives 0.
            if (expected.empty()) return content ? i + 1 : 0;
            continue;
        }
        // Code 8 counts as content like printable text; any other control character, such as a
        // tab, ends the search without a tag.
        if (c == 8 || c >= 32)
            content++;
        else
            return 0;
    }
    return 0;
}

void esPara::ModifyFonts(const esFont* font, DWORD mask, DWORD flags, esFontSheet* fonts, const eRange& range, esUndo* undo)
{
    if (IsHidden() || !font || !fonts) return;
    // This bit goes into the mask before any call below, so the text sees it even if the caller
    // left it out.
    mask |= 0x1000000;
    esStyleSheet* sheet = fonts->GetOwner();
    if (!sheet) sheet = LayoutSheet(nullptr);
    const esParaStyle* style = sheet ? GetStyle(sheet) : nullptr;
    if (style && range.IsBulletSelected())
    {
        // With flag 0x8000 the bullet takes only the requested bits within 0x70000010; when none
        // of them is set, bulletMask is 0 and the bullet stays as it is.
        const DWORD bulletMask = (flags & 0x8000) ? (mask & 0x70000010) : (mask | 0x1000000);
        const esBultStyle* bullet = style->m_wBullet && style->m_wBullet != 0xFFFF
                                        ? sheet->m_bulletSheet.GetStyleObj(style->m_wBullet)
                                        : nullptr;
        if (bulletMask && bullet && bullet->m_wCode != 32)
        {
            esBultStyle* copy = bullet->Clone();
            if (copy->OnModifyFonts(sheet, font, bulletMask, flags))
            {
                // GetIndex takes the copy over, so it is deleted here only when OnModifyFonts
                // reports no change.
                const int index = sheet->m_bulletSheet.GetIndex(copy);
                // An unchanged index means the paragraph style already names this bullet, and no
                // style clone is needed.
                if (index >= 0 && index != style->m_wBullet)
                {
                    esParaStyle* clone = style->Clone();
                    clone->m_wBullet = (WORD)index;
                    ApplyStyleClone(sheet, clone, undo);
                    CheckBulletState(sheet);
                }
            }
            else
                delete copy;
        }
    }
    const int start = range.GetStart() < 0 ? 0 : range.GetStart();
    const int end = range.GetEnd() > m_nLength ? m_nLength : range.GetEnd();
    // The tag is treated apart only when the mask asks for it and the range covers the whole
    // paragraph; a partial selection goes to the last call with the caller's own range.
    if ((mask & 0x8000000) && start == 0 && end >= m_nLength)
    {
        const int tag = GetExamTag(sheet, 1);
        if (tag > start)
        {
            // The tag gets the sheet's font with two more mask bits: 0x9000000 becomes 0xD000000.
            // Without a tag font it takes the caller's font, limited to mask bit 0x10.
            if (const esFont* tagFont = sheet ? sheet->GetTagFont(m_compos.feature()) : nullptr)
                esText::ModifyFonts(tagFont, mask | 0x5000000, flags, fonts, eRange(this, start, tag), undo);
            else
                esText::ModifyFonts(font, mask & 0x10, flags, fonts, eRange(this, start, tag), undo);
            // This starts where the tag ends, so the new font does not overwrite what the tag was
            // just given.
            esText::ModifyFonts(font, mask, flags, fonts, eRange(this, tag, end), undo);
            return;
        }
    }
    esText::ModifyFonts(font, mask, flags, fonts, range, undo);
}
