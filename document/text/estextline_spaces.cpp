// Runs of blanks in a selection: those before and after the text go, inner runs shrink to the
// one space the neighbours need (or go whole). Underlined blanks are fill-in lines and stay.
#include <algorithm>
#include <vector>
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"
#include "document/text/eschrobj.h"
#include "document/text/estextline.h"

namespace
{
const DWORD kSpaceLineKinds = 0x1F00;

bool SpaceIsSolid(WCHAR c)
{
    return c > 6 && c != 32 && c != 0x3000;
}

bool SpaceIsBlank(const esTextLine* line, esStyleSheet* sheet, int i)
{
    const WCHAR c = line->GetAt(i);
    if (c != 32 && c != 160 && c != 0x3000 && c != 0xFF00) return false;
    const esFont* font = sheet ? sheet->GetStyleObj(line->GetFontAt(i)) : nullptr;
    return !font || !(font->m_dwFlags & kSpaceLineKinds);
}

bool SpaceIsCjk(WCHAR c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3040 && c <= 0x30FE);
}

// The nearest character from i in steps of step that is 32 or above or an object, passing
// codes 0 to 7; -1 when another control character or the line's end comes first.
int SpaceNeighbour(const esTextLine* line, int i, int step)
{
    for (; i >= 0 && i < line->length(); i += step)
    {
        const WCHAR c = line->GetAt(i);
        if (c <= 7) continue;
        return c >= 32 || c == ES_CHR_OBJECT ? i : -1;
    }
    return -1;
}

DWORD SpaceFontType(const esTextLine* line, esStyleSheet* sheet, int i)
{
    WORD index = line->GetFontAt(i);
    if (line->GetAt(i) == ES_CHR_OBJECT)
    {
        esChrObj* obj = line->GetChrObj(i);
        if (!obj || !obj->isKindOf(esCharEx::ID())) return 0;
        index = static_cast<esCharEx*>(obj)->GetFont();
    }
    const esFont* font = sheet ? sheet->GetStyleObj(index) : nullptr;
    return font ? font->GetType() : 0;
}

bool SpaceIsLatinStop(WCHAR c)
{
    return c == u',' || c == u'.' || c == u':' || c == u'!' || c == u'?';
}
} // namespace

int esTextLine::DeleteSpaceChar(esStyleSheet* sheet, int from, int to, int all)
{
    if (from < 0) from = 0;
    if (to > m_nLength) to = m_nLength;
    if (from >= to) return 0;
    bool keep = false;
    if (!all && from > 0 && GetAt(from) == 32)
    {
        if (SpaceFontType(this, sheet, from) != ES_FONT_KIND_PLAIN)
            keep = true;
        else
        {
            const int prev = SpaceNeighbour(this, from - 1, -1);
            const int next = SpaceNeighbour(this, to, 1);
            if (prev >= 0 && next >= 0)
            {
                const bool prevMath = SpaceFontType(this, sheet, prev) == ES_FONT_KIND_MATH;
                const bool nextMath = SpaceFontType(this, sheet, next) == ES_FONT_KIND_MATH;
                if (!prevMath && SpaceIsLatinStop(GetAt(prev)))
                    keep = true;
                else if (prevMath && nextMath)
                    keep = true;
                else if (!SpaceIsCjk(GetAt(prev)) && !SpaceIsCjk(GetAt(next)))
                    keep = true;
            }
        }
    }
    const int start = keep ? from + 1 : from;
    if (start >= to) return 0;
    DeleteContent(eRange(this, start, to), 1);
    return to - start;
}

int esTextLine::RemoveSpaceChar(esStyleSheet* sheet, const eRange& range, UINT mode, esCaret* caret)
{
    const int s = range.GetStart() < 0 ? 0 : range.GetStart();
    const int e = range.GetEnd() > m_nLength ? m_nLength : range.GetEnd();
    if (s >= e) return 0;
    // Each maximal blank run of [a, b), from the last, goes to DeleteSpaceChar.
    auto removeRuns = [&](int a, int b, int all)
    {
        int removed = 0;
        for (int i = b - 1; i >= a;)
        {
            if (!SpaceIsBlank(this, sheet, i))
            {
                i--;
                continue;
            }
            int runStart = i;
            while (runStart - 1 >= a && SpaceIsBlank(this, sheet, runStart - 1)) runStart--;
            const int n = DeleteSpaceChar(sheet, runStart, i + 1, all);
            // The caret is told of exactly what went: a kept space stays at the run's start.
            if (caret && n) caret->OnDelContent(this, i + 1 - n, n);
            removed += n;
            i = runStart - 1;
        }
        return removed;
    };
    int first = -1, end = -1;
    for (int i = 0; i < m_nLength; i++)
        if (SpaceIsSolid(GetAt(i)))
        {
            if (first < 0) first = i;
            end = i + 1;
        }
    const int inner = (mode & 8) ? 1 : 0;
    if (first < 0) return removeRuns(s, e, inner);
    // The objects' lines are gathered before the runs go, while [s, e) still names them.
    std::vector<std::pair<esTextLine*, esCaret*>> below;
    EnumSelectedSubLines(sheet, s, e, caret, [&below](esTextLine* line, esCaret* held) { below.push_back({line, held}); });
    int removed = 0;
    if ((mode & 2) && end < e) removed += removeRuns(std::max(end, s), e, 1);
    if (mode & 4) removed += removeRuns(std::max(first, s), std::min(end, e), inner);
    if ((mode & 1) && s < first) removed += removeRuns(s, std::min(e, first), 1);
    for (auto& [line, held] : below) line->RemoveSpaceChar(sheet, eRange(line, 0, line->length()), mode, held);
    return removed;
}
