/*
 * Tracks which characters of a borrowed text line hold the input-method composition, and owns the
 * attribute and clause arrays delivered for them. StartComosition opens a session, SetCompInfo
 * then gives the range, and SetAttrInfo and SetInvertInfo add the details. That order matters,
 * because SetCompInfo drops the arrays and the inversion of the range before. SetDrawInfo and
 * GetCandiPos only read this state.
 */
#include "document/para/escompgroup.h"

#include "document/core/esrender.h"
#include "document/text/escaret.h"
#include "document/text/estextline.h"

#include <algorithm>

esCompGroup::esCompGroup()
    : m_dwCaretKind(3), m_bComposing(0), m_pLine(nullptr), m_nStart(0), m_nEnd(0), m_nInvertStart(0),
      m_nInvertLength(-1), m_nAttrCount(0), m_nClauseCount(0)
{
}

esCompGroup::~esCompGroup()
{
}

void esCompGroup::FreeArrays()
{
    m_pAttributes.reset();
    m_pClauses.reset();
    m_nAttrCount = 0;
    m_nClauseCount = 0;
}

void esCompGroup::StartComosition(DWORD caretKind)
{
    ClearBuffer(caretKind);
    m_bComposing = 1;
}

void esCompGroup::ClearBuffer(DWORD caretKind)
{
    m_pLine = nullptr;
    m_nStart = m_nEnd = 0;
    FreeArrays();
    m_nInvertStart = 0;
    m_nInvertLength = -1;
    m_bComposing = 0;
    m_dwCaretKind = caretKind;
}

void esCompGroup::SetCompInfo(esTextLine* line, int start, int end)
{
    m_pLine = line;
    m_nStart = start;
    m_nEnd = end;
    FreeArrays();
    m_nInvertStart = 0;
    m_nInvertLength = -1;
}

esTextLine* esCompGroup::GetCompInfo(int& start, int& end) const
{
    if (!m_pLine) return nullptr;
    // The line may have lost characters since (undo, another edit): never hand out a range
    // beyond it.
    const int n = m_pLine->length();
    // The end is clamped from the clamped start, so it cannot precede it: 7 to 9 in a line of 5
    // characters gives 5 to 5.
    start = std::clamp(m_nStart, 0, n);
    end = std::clamp(m_nEnd, start, n);
    return m_pLine;
}

void esCompGroup::SetAttrInfo(BYTE* attributes, DWORD* clauses, int count, int clauseCount)
{
    FreeArrays();
    // Both arrays are owned before the line is tested, so the early return frees them too.
    std::unique_ptr<BYTE[]> a(attributes);
    std::unique_ptr<DWORD[]> c(clauses);
    if (!m_pLine) return;
    m_pAttributes = std::move(a);
    m_pClauses = std::move(c);
    m_nAttrCount = std::max(count, 0);
    m_nClauseCount = m_pClauses ? std::max(clauseCount, 0) : 0;
}

void esCompGroup::SetInvertInfo(int start, int length)
{
    m_nInvertStart = start;
    m_nInvertLength = length;
}

int esCompGroup::IsCompositing() const
{
    return m_bComposing && m_pLine && m_nStart < m_nEnd ? 1 : 0;
}

int esCompGroup::IsSolidCaret() const
{
    return IsCompositing() && m_dwCaretKind == SOLID_CARET ? 1 : 0;
}

int esCompGroup::IsCompRange(int from, int to) const
{
    if (to < from) return -1;
    // Ranges that only touch count as overlapping: with a composition at 5 to 8, asking for 8 to
    // 10 answers 8, while 0 to 4 answers -1.
    if (to >= m_nStart && m_nEnd >= from) return std::max(m_nStart, from);
    return -1;
}

void esCompGroup::SetDrawInfo(esRender* render)
{
    if (!render || !m_bComposing || !m_pLine) return;
    if (m_pClauses || m_nInvertLength != -1 || m_nStart < m_nEnd) render->SetCompInfo(m_pLine, this);
}

int esCompGroup::GetCandiPos(POINT& pt) const
{
    if (!m_pLine) return 0;
    int anchor = m_nStart;
    if (m_nInvertLength != -1) anchor = m_nStart + m_nInvertStart;
    else if (m_pAttributes)
    {
        int k = 0;
        // Without an attribute byte of 1, k ends at the count and the anchor lies behind the
        // attributed characters.
        while (k < m_nAttrCount && m_pAttributes[k] != 1)
            k++;
        anchor = m_nStart + k;
    }
    esCaret caret(m_pLine, anchor, ES_TRIM_NORMAL);
    caret.UpdateXY(0);
    pt.x = caret.GetX();
    pt.y = caret.GetY() + caret.GetCaretSize().cy;
    return 1;
}
