// Direct edits of a text's characters: a stretch replaced from a string, one embedded object
// removed with its character, controls stripped, and a position clamped to the text. Every
// object whose character goes is destroyed with it, so that none outlives its place.
#include "document/text/estext.h"
#include <algorithm>
#include <vector>
#include "document/style/esfontsheet.h"
#include "document/text/eschrobj.h"

int esText::GetSafePos(int pos) const
{
    return std::clamp(pos, 0, m_nLength);
}

void esText::RemoveChrObj(WORD index)
{
    if (index >= m_wObjCount || !m_ppObjs) return;
    esChrObj* obj = m_ppObjs[index];
    const int at = obj ? obj->Pos() : -1;
    if (at < 0 || at >= m_nLength || GetAt(at) > 8 || GetChrObj(at) != obj) return;
    DeleteForRange(at, at + 1, 1);
    SetModifiedFlags(0);
}

int esText::RemoveInvalidChars()
{
    // Marks 4 to 7 (anchors among them) go with their objects, as any other control.
    for (int i = m_nLength - 1; i >= 0; i--)
    {
        const WCHAR c = GetAt(i);
        if (c > 32 || c == ES_CHR_OBJECT) continue;
        int from = i;
        while (from > 0 && GetAt(from - 1) <= 32 && GetAt(from - 1) != ES_CHR_OBJECT) from--;
        DeleteForRange(from, i + 1, 1);
        i = from;
    }
    SetModifiedFlags(0);
    return m_nLength;
}

int esText::ResetString(int start, int end, const WCHAR* source, int count, esFontSheet* sheet)
{
    start = GetSafePos(start);
    end = std::max(start, GetSafePos(end));
    if (!source || count < 0) count = 0;
    // The objects of the replaced stretch go first: none may outlive its character.
    DeleteForRange(start, end, 1);
    if (count) InsertChar_Sub(start, source, nullptr, count);
    if (m_nLength && count)
    {
        CloseGap();
        if (sheet)
        {
            // The new characters take their fonts; the objects' slots elsewhere stay as they are.
            std::vector<WORD> fonts(m_pFonts + start, m_pFonts + start + count);
            sheet->SetupFonts(m_pText + start, fonts.data(), count, type() != ES_TYPE_EQLINE);
            std::copy(fonts.begin(), fonts.end(), m_pFonts + start);
        }
        OnChrChange(start, count);
    }
    SetModifiedFlags(0);
    return count - (end - start);
}
