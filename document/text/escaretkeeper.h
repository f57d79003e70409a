#pragma once
#include "base/znocopy.h"
// What keeps the caret while structure around it is removed (esCaretKeeper): the caret as a chain
// of (line, index) steps from the outermost line down to the caret's own line. Removers tell it
// before characters or a whole line go, it follows, and GetCaret hands back the deepest step
// that survived. Formula templates use it when they clear, paragraphs when they drop added
// content.
//
// The keeper owns its chain. Lines it names are borrowed: a step whose line is removed is
// replaced (or dropped) by OnDelete before the line goes, so no step outlives its line as long as
// every removal is reported.
class esCaret;
class esTextLine;

// One step of the chain.
struct CARET_POS
{
    // Borrowed.
    esTextLine* line;
    // Index in the line; -1 = the start of the line, before its head.
    int index;
    // Owned: the next deeper step; null at the caret's own line.
    CARET_POS* next;
};

class esCaretKeeper
{
public:
    // An empty keeper: it follows nothing and GetCaret leaves the caret alone.
    esCaretKeeper() : m_pHead(nullptr) {}
    // The chain of the caret, outermost first. A table in text hangs under its anchor object, so
    // a caret in a cell continues at the paragraph that anchors the table.
    explicit esCaretKeeper(const esCaret& caret);
    Z_NO_COPY(esCaretKeeper);
    virtual ~esCaretKeeper();

    // The characters [start, end) of line are about to be removed.
    virtual void OnDelete(esTextLine* line, int start, int end);
    // The whole line is about to be removed.
    virtual void OnDelete(esTextLine* line);
    // The caret goes to the deepest surviving step, its index clamped to the line (normalised;
    // the controller is not told).
    void GetCaret(esCaret& caret) const;

    // The outermost step, null for an empty keeper.
    const CARET_POS* GetHead() const { return m_pHead; }

protected:
    // Frees every step after step, which becomes the tail.
    void RemoveAfters(CARET_POS* step);
    // The first step, from the head, on line; null when none.
    CARET_POS* Find(const esTextLine* line) const;

    CARET_POS* m_pHead;
};
