#pragma once
// One occurrence of a search (esMatch): ranges of one text line, the whole occurrence first and,
// for regular expressions, the expression's groups after it. Finders make matches on the heap
// and hand them on by pointer (the engine's queue, a selection manager); a selection item keeps
// a copy of its own, which copies the ranges.
//
// The ranges are text positions of the line: -1 is a paragraph's bullet, length + 1 the place
// behind a paragraph's end mark. The line is borrowed: a match goes stale with its line.
#include <windows.h>
#include <algorithm>
#include "base/zarray.h"
#include "document/text/erange.h"
#include "document/text/eschrobj.h"
#include "document/text/estextline.h"

class esStyleSheet;

// One range of a match.
struct MATCHINFO
{
    esTextLine* line;
    // [start, end) in text positions.
    int start;
    int end;
    // The whole occurrence: 1. A group: 1 when it took part in the occurrence, else 0.
    int flag;
};

class esMatch : public zArray<MATCHINFO>
{
public:
    explicit esMatch(unsigned int growBy) : zArray<MATCHINFO>(growBy) {}
    esMatch(const esMatch& other) : zArray<MATCHINFO>(other) {}
    esMatch& operator=(const esMatch& other)
    {
        zArray<MATCHINFO>::operator=(other);
        return *this;
    }
    // A match of the one range [start, end) of line.
    esMatch(esTextLine* line, int start, int end) : zArray<MATCHINFO>(10) { Add(MATCHINFO{line, start, end, 1}); }
    ~esMatch() override {}

    // Range i (0 the whole occurrence); null when there is none.
    const MATCHINFO* Get_(unsigned int i) const { return i < GetCount() ? GetPointer(i) : nullptr; }

    // Copies the text of range index into a text maker (OnPreQuote, AppendChr, AppendObj) under
    // the case state (ES_CASE_*): letters are converted, objects cloned (canvas and table anchors
    // left out with skipAnchors), marks 0 to 3 skipped. The first-letter bits are spent on the
    // first character above 32 or object; the case state keeps only its lasting bits afterwards.
    template <class Maker>
    void AppendQuoteTo(esStyleSheet* sheet, Maker* maker, int index, WORD& caseState, int skipAnchors) const;
};

template <class Maker>
void esMatch::AppendQuoteTo(esStyleSheet*, Maker* maker, int index, WORD& caseState, int skipAnchors) const
{
    const MATCHINFO* info = index < 0 ? nullptr : Get_((unsigned)index);
    if (!info || !info->line) return;
    esTextLine* line = info->line;
    int from = info->start;
    int to = info->end;
    maker->OnPreQuote(line, &from, &to);
    for (int i = std::max(from, 0); i < to && i < line->length(); i++)
    {
        const WCHAR c = line->GetAt(i);
        if (c > 32)
            maker->AppendChr(eRange::ApplyCase(c, caseState), line->GetFontAt(i));
        else if (c > 8)
            maker->AppendChr(c, line->GetFontAt(i));
        else if (c >= ES_CHR_BOOKMARK)
        {
            if (skipAnchors && (c == ES_CHR_CANVAS_ANCHOR || c == ES_CHR_TABLE_ANCHOR)) continue;
            if (esChrObj* obj = line->GetChrObj(i))
            {
                if (esChrObj* copy = obj->Clone(line, nullptr)) maker->AppendObj(copy);
            }
            caseState &= ES_CASE_UPPER | ES_CASE_LOWER;
        }
    }
    caseState &= ES_CASE_UPPER | ES_CASE_LOWER;
}
