#pragma once
// Text selections: esSelLine selects a stretch of text inside one box of lines (body text, a text
// box, a cell, a formula box or an equation line's box), which is its owner; esSelNote is the same
// item for the text of a note box. The selector builds them; the controller reads their state and
// deletes, copies and restyles through them.
//
// The owner is borrowed; an item whose ends no longer lie directly in it fails Update and is
// dropped by the selector.
#include "document/tables/esselitem.h"

class esDataTable;
class esMatch;
class esSpider;

class esSelLine : public esSelItem
{
public:
    esSelLine() { m_wType = ES_SEL_LINE; }
    // Owner = the range's own box; then Update.
    explicit esSelLine(const eRange& range);

    ZOBJECT_IDENTITY_DECL(esSelLine);

    // Sets owner and ends, then Update.
    void Reset(esObject* owner, const esSite& start, const esSite& end);

    ES_SELITEM_OVERRIDES;
    int GetCellRange(esTable* table, int& col1, int& col2, int& row1, int& row2) const override;
    // Widens the ends over hidden paragraphs and hidden parts of questions.
    void CheckSel() override;

    // ------------------------------------------------ queries
    int IsFullSel() const;
    // Both ends on one line at the same place.
    int IsEmpty() const;
    // The end lies behind its paragraph's end mark and the start does not.
    int IsContainLastCR() const;
    int IsContain(esTextLine* line) const;
    // The data table whose anchor is the one selected character (not for search results).
    esDataTable* IsTableSelectMode() const;
    // The font typing at the caret would take; 0xFFFF when none.
    WORD GetActiveFont(const esCaret& caret) const;
    // As DeleteSel, passing 1 on to the box; search results drop the anchors from the range.
    void DeleteSelEx(esStyleSheet* sheet, esCaret* caret);
    // The selected text as a block (style sheet, owner type, box width, line count, lines), of
    // at most maxLines lines (else the start line's part alone); null when nothing was written.
    // The caller owns the block (a global memory handle: GlobalFree).
    void* GetData(esStyleSheet* sheet, int maxLines);
    // Replaces the selected text by the spider's replacement; a new item over the inserted text,
    // which the caller owns, or null when nothing could be inserted.
    virtual esSelLine* Replace(esStyleSheet* sheet, esSpider* spider);

protected:
    // Within one line through the line's own replace (with match, or a match of the selected
    // stretch), across lines through the box's.
    esSelLine* replace(esStyleSheet* sheet, esSpider* spider, esMatch* match);
    int EnumTextLines(const BoxRangeFn& fn) const override;
    // The range between the ends, with the anchors flag the kind wants.
    virtual eRange SelRange() const;
    // The owner when it is a box of lines.
    esLineBox* OwnBox() const;
};

class esSelNote : public esSelLine
{
public:
    esSelNote() { m_wType = ES_SEL_NOTE; }

    ZOBJECT_IDENTITY_DECL(esSelNote);

    int Update() override { return esSelLine::Update(); }
    // A note never reports a cell range.
    int GetCellRange(esTable*, int&, int&, int&, int&) const override { return 0; }
};
