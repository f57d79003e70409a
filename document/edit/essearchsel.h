#pragma once
// A search result as a selection (esSelSearch): the text selection of one occurrence, carrying
// its match (the occurrence first, then a regular expression's groups), so that a later replace
// uses the groups and the ranges follow edits of their line.
//
// The item owns its own copy of the match. Its undo record is outside input when read back: the
// entry count is bounded by the record and a short record raises the memory exception.
//
// A find all makes and drops these by the thousand: their storage is kept for the next ones.
#include <cstddef>
#include <memory>
#include "document/edit/estextsel.h"

class esLineBox;
class esMatch;
struct MATCHINFO;
class esTextLine;

class esSelSearch : public esSelLine
{
public:
    esSelSearch() : m_pMatch(nullptr) { m_wType = ES_SEL_SEARCH; }
    // Ends at start and end of line (a negative one: the line's start before its head); no match;
    // Update is not run.
    esSelSearch(esTextLine* line, int start, int end);
    // Keeps a copy of the match; its first range gives the owner and the ends (an end past the
    // text: behind the paragraph's end mark). Update is not run.
    explicit esSelSearch(const esMatch* match);
    // The same, taking the match over instead of copying it (a find all hands thousands on);
    // box, when given, is the match line's own box, known to the caller.
    explicit esSelSearch(std::unique_ptr<esMatch> match, esLineBox* box = nullptr);
    // The same with the whole occurrence's range (line, start, end) as the caller holds it, so
    // that the match itself is not read.
    esSelSearch(std::unique_ptr<esMatch> match, esLineBox* box, esTextLine* line, int start, int end);
    // The same for a match of the one range whole (its flag 1), kept by value until the match is
    // asked for: a find all's items rarely are.
    esSelSearch(esLineBox* box, const MATCHINFO& whole);
    ~esSelSearch() override;

    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    ZOBJECT_IDENTITY_DECL(esSelSearch);

    // As a text selection's; the box the item was made for is known to be a box of lines.
    int Update() override;
    void DeleteSel(esStyleSheet* sheet, esCaret* caret) override;
    void GetSelState(esSelector* selector, DWORD& state) const override;
    // Canvas and table anchors found by a search are not objects to act on: -1.
    int CheckObjSel(const esChrObj* obj) const override;
    // The ends follow as every item's; the match's ranges on the old line move too.
    int Adjust(const esTextLine* oldLine, esTextLine* newLine, int index, int shift) override;

    // Replaces through the own match, so that its groups can be quoted.
    esSelLine* Replace(esStyleSheet* sheet, esSpider* spider) override;

    // Borrowed view of the owned match; null when none.
    const esMatch* GetMatch() const { return m_pWholeLine ? Match() : m_pMatch; }

protected:
    void Serialize(esUndo* undo, zArchive& ar) override;
    eRange SelRange() const override;

    // The owner (box, or the line's own box) and the ends from the match the item holds.
    void SitesFromMatch(esLineBox* box = nullptr);
    void SitesFromRange(esLineBox* box, esTextLine* line, int start, int end);

    // The match, made from the kept range first when there is one.
    esMatch* Match() const;

    // Owned.
    mutable esMatch* m_pMatch;

private:
    // The line's own box the item was made for (borrowed; null when not known).
    esLineBox* m_pLineBox = nullptr;
    // The one range of a match not made yet (no line: none).
    mutable esTextLine* m_pWholeLine = nullptr;
    int m_nWholeStart = 0;
    int m_nWholeEnd = 0;
};
