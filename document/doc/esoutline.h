#pragma once
// The outline of a document's heading paragraphs: each page cell keeps the flat list of the
// entries of its own paragraphs (esOutline); the outline pane builds one tree over all lists
// (esMainEntry) whose nesting follows the entries' ranks. The tree points at the entries, the
// cells' lists own them. Lengths are the outline pane's logical units.
#include <windows.h>

#include <functional>
#include <vector>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/layout/esentry.h"

class esPara;
class esEQLine;
class esFontExchanger;
namespace eg_gui {
class GDC;
}
class esCellEx;
class esStyleSheet;
class esPageList;
struct LOCATIONG_POINT;

// Which part of an entry's row a point hits.
enum entry_hitcode
{
    ENTRY_HIT_NONE = 0,
    ENTRY_HIT_INDENT = 1, // left of the fold button, or the button of an entry without children
    ENTRY_HIT_BUTTON = 2,
    ENTRY_HIT_TITLE = 3,
    ENTRY_HIT_RIGHT = 4,
};

class esEntry : public esBaseEntry
{
    friend class esOutline;

public:
    ~esEntry() override;
    esPara* GetOwner() const override { return m_pPara; }
    // fn(level, paragraph) for every descendant, depth first; children get level + 1.
    void EnumLines(int level, std::function<void(int, esPara*)> fn) const override;

    esPara* GetPara() const { return m_pPara; }
    int GetRank() const { return m_nRank; }
    esEntry* GetNext() const { return m_pNext; }
    esEQLine* GetTitleLine() const { return m_pTitleLine; }
    int IsExpanded() const { return m_bExpanded; }
    void SetExpanded(int expanded) { m_bExpanded = expanded; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetSubtreeHeight() const { return m_nSubtreeHeight; }

    // Change bits for the stored rank: 1 the rank changed (it is stored), 7 without a title
    // line, 2 when the paragraph's text changed since the last look (the title is marked).
    WORD CheckUpFlags(int rank);
    // Makes the title line when there is none (the entry folds) and, when it is marked, copies
    // the paragraph's text into it in the outline's font (bold for rank 0 only) and lays it
    // out; then the children's titles. The entry is no longer modified.
    void UpdateText(eg_gui::GDC* gdc, esFontExchanger* exchanger);
    // Places the entry at (x, y) and its children below it, indented; the y below the entry
    // (below its laid-out children when expanded). maxRight grows to the rightmost row end.
    int CalcRelayout(int x, int y, int& maxRight);
    // The shown entry whose row holds y (relative to this entry's parent); null when none.
    esEntry* GetAt(int y);
    entry_hitcode GetHitCode(int x) const;
    // The paragraph's place in the document; 0 when it has none.
    int GetPos(LOCATIONG_POINT& pos) const;
    // The row in the view's device pixels: the absolute y adds the ancestors' y. The view is
    // any with toDpX, toDpY and toDpSize from logical units.
    template <class View>
    zRect GetItemRectInView(const View* view) const
    {
        int y = m_y;
        for (const esBaseEntry* up = GetParent(); up; up = up->GetParent()) y += up->m_y;
        const int left = view->toDpX(m_x), top = view->toDpY(y);
        return zRect(left, top, left + view->toDpSize(m_nWidth), top + view->toDpSize(m_nHeight));
    }
    // Pre-order: this entry, then its children (with visibleOnly, only when expanded); 1 as
    // soon as fn answers non-zero.
    int EnumEntries(int visibleOnly, const std::function<int(esEntry*)>& fn);

    // Indentation of each level and width of the fold button; the spacing unit of titles.
    static int m_step;
    static int m_boder;

protected:
    // The paragraph's pending content change is taken: a new entry reports no text change.
    explicit esEntry(esPara* para = nullptr, int rank = 0);
    // The fold button: at the entry's x, m_step wide, as high as the row.
    zRect GetLinkRect() const;

    int m_bExpanded = 0;
    esPara* m_pPara = nullptr;
    esEQLine* m_pTitleLine = nullptr;
    esEntry* m_pNext = nullptr;
    int m_nRank = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nSubtreeHeight = 0;
};

// The root of the pane's tree; its children are the top-level entries.
class esMainEntry : public esBaseEntry
{
public:
    // Every top-level title; then the root is no longer modified.
    void UpdateText(eg_gui::GDC* gdc, esFontExchanger* exchanger);
    // The top-level entries one below the other from y; the y below the last. Without
    // entries the root is no longer modified.
    int CalcRelayout(int x, int y, int& maxRight);
    esEntry* GetAt(int y);
    // Nothing (0) while the root is modified: its entries may be gone.
    int EnumEntries(int visibleOnly, const std::function<int(esEntry*)>& fn);
    void EnumLines(std::function<void(int, esPara*)> fn) const;
    using esBaseEntry::EnumLines;
    // Rebuilds the tree from the entries enumerate gives in document order: a rank-0 entry
    // stands at the top; another nests under the nearest earlier open entry of a lower rank
    // (the top when none). An exception ends the walk with the tree built so far. The entry
    // of select, or null.
    esEntry* Rebuild(const std::function<void(const std::function<void(esEntry*)>&)>& enumerate,
                     const esPara* select);
    // Rebuild over every cell's entries of the page list's text pages, page by page.
    esEntry* Reload(esPageList* list, const esPara* select);
    // The last shown entry at or before pos (document order); null before the first one, or
    // as soon as a shown entry has no place (a tree of unplaced entries answers nothing).
    esEntry* GetEntryByPos(const LOCATIONG_POINT& pos);
};

// A page cell's entries, in paragraph order. Outline change bits cleared in the page list:
// 1 the entries or a rank changed, 2 a paragraph's text changed, 4 an entry has no title yet.
class esOutline
{
public:
    explicit esOutline(esCellEx* cell) : m_pCell(cell) {}
    Z_NO_COPY(esOutline);
    ~esOutline() { RemoveAllItems(); }

    void RemoveAllItems();
    int IsEmpty() const { return m_pHead == nullptr; }
    esCellEx* GetCell() const { return m_pCell; }
    esEntry* GetHead() const { return m_pHead; }
    void EnumEntries(const std::function<void(esEntry*)>& fn) const;
    // Brings the list in line with the paragraphs from first on: an entry stays only while its
    // paragraph keeps its place among the outline's paragraphs; from the first difference on
    // the entries are made anew. The page list above learns what changed.
    void CheckOutlines(esPara* first, esStyleSheet* sheet);
    // Looks again at the entry of one paragraph (after it alone was laid out).
    void CheckEntryChange(esPara* para, esStyleSheet* sheet);

private:
    // Deletes from (and after) entry; the list ends at keep (empty when null).
    void CutAfter(esEntry* keep, esEntry* from);

    esEntry* m_pHead = nullptr;
    esEntry* m_pTail = nullptr;
    esCellEx* m_pCell = nullptr;
    esEntry* m_pLastEntry = nullptr;
};
