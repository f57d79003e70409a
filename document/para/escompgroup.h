#pragma once
// The input-method composition in progress inside a text line (esCompGroup): which line, which
// character range currently shows the composition string, the attribute bytes and clause
// offsets the input method delivered, the target (inverted) clause and the caret kind asked for.
// The edit controller embeds one and feeds it from the input-method messages; paragraph drawing
// asks it where the composition underlines go and the view where the candidate window goes.
//
// Between two messages the composed characters are ordinary characters of the line; the group
// only remembers where they are. The line is borrowed and may change under the group (undo, an
// owner change, another edit): readers get the range clamped to the line's length, and the
// controller checks that the line is still its owner's before it uses it.
//
// The group owns both arrays (new[]). It is not copyable: the clause array carries no count of
// its own, so a copy could not know how much to take.
#include <windows.h>

#include <memory>
#include "base/znocopy.h"

class esRender;
class esTextLine;

class esCompGroup
{
public:
    // Caret kind of a solid (block) caret.
    static const DWORD SOLID_CARET = 384;
    // Caret kind (input language) whose clauses are underlined one by one.
    static const DWORD CLAUSE_MODE = 64;

    // Not composing, caret kind 3, no line, no arrays, no inversion.
    esCompGroup();
    virtual ~esCompGroup();
    Z_NO_COPY(esCompGroup);

    // ClearBuffer(caretKind), then composing.
    void StartComosition(DWORD caretKind);
    // No line, no arrays, no inversion, not composing; the caret kind is stored.
    void ClearBuffer(DWORD caretKind);
    // Ends the composition and keeps the caret kind.
    void EndCompsition() { ClearBuffer(m_dwCaretKind); }
    // Stores the range; both arrays are freed and the inversion cleared.
    void SetCompInfo(esTextLine* line, int start, int end);
    // The line, or null; start and end (clamped to the line's length) only when there is one.
    esTextLine* GetCompInfo(int& start, int& end) const;
    // Takes over both new[] arrays and the count while a line is set; without a line they are
    // freed at once. The old arrays go either way. The clause offsets rise from 0 to count;
    // nothing past the clause count (count + 1 when not given) is ever read.
    void SetAttrInfo(BYTE* attributes, DWORD* clauses, int count) { SetAttrInfo(attributes, clauses, count, count + 1); }
    void SetAttrInfo(BYTE* attributes, DWORD* clauses, int count, int clauseCount);
    void SetInvertInfo(int start, int length);

    // 1 between StartComosition and ClearBuffer.
    int IsCompsitionMode() const { return m_bComposing; }
    // Composing, a line set and start < end.
    int IsCompositing() const;
    // IsCompositing and caret kind 384.
    int IsSolidCaret() const;
    // -1 when to < from; otherwise, when the composition overlaps [from, to], the larger of
    // start and from; else -1.
    int IsCompRange(int from, int to) const;
    // While composing with a line and clauses, an inversion or a non-empty range, the render
    // remembers the line as its composing line and this group as its composition group.
    void SetDrawInfo(esRender* render);
    // Below the character where the candidate window belongs (the target clause, else the
    // first target attribute, else the start), from a caret placed there; 0 without a line.
    int GetCandiPos(POINT& pt) const;

    DWORD GetCaretKind() const { return m_dwCaretKind; }
    esTextLine* GetLine() const { return m_pLine; }
    // Offset of the target from start and its length; -1 length when none.
    int GetInvertStart() const { return m_nInvertStart; }
    int GetInvertLength() const { return m_nInvertLength; }
    // Null when none; AttrCount bytes and the clause offsets the input method gave.
    const BYTE* GetAttributes() const { return m_pAttributes.get(); }
    const DWORD* GetClauses() const { return m_pClauses.get(); }
    int GetAttrCount() const { return m_nAttrCount; }
    int GetClauseCount() const { return m_pClauses ? m_nClauseCount : 0; }

private:
    void FreeArrays();

    DWORD m_dwCaretKind;
    int m_bComposing;
    // Borrowed.
    esTextLine* m_pLine;
    int m_nStart;
    int m_nEnd;
    int m_nInvertStart;
    int m_nInvertLength;
    // Owned.
    std::unique_ptr<BYTE[]> m_pAttributes;
    std::unique_ptr<DWORD[]> m_pClauses;
    int m_nAttrCount;
    int m_nClauseCount;
};
