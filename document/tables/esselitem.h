#pragma once
// The base of the selection items (esSelItem): one stretch between two sites inside one owner (a
// box of lines, a table, the page list), kept by the selector in a chain. The concrete kinds
// (text, cells, notes, crossing tables, search matches) say what they hold; the base gives what
// they share: merging, clipping to one box, the drop test, the enumerators over the selected
// lines and paragraphs, and the undo record.
//
// The selector owns the items and links them; an item never unlinks itself. An item without an
// owner, or whose start does not lie before its end, is invalid and is dropped by the selector.
//
// Union, which asks the selector for the common owner, is defined with it (edit/esselitem_union.cpp).
//
// Undo records are outside input: the owner is found again only through the open history, and
// each site's index is bounded by the line it names.
#include <windows.h>
#include <functional>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zobject.h"
#include "document/tables/escellrange.h"
#include "document/tables/essite.h"

class eCellRange;
class esChrObj;
class eRange;
class esCaret;
class esDocPage;
class esLineBox;
class esObject;
class esPara;
class esParaBox;
class esSelector;
class esStyleSheet;
class esTable;
class esTextLine;
class esUndo;
class esUpdateRect;
class zArchive;

// Kinds of selection item.
enum : WORD
{
    ES_SEL_LINE = 1,
    ES_SEL_CELL = 2,
    ES_SEL_NOTE = 3,
    ES_SEL_CROSS = 5,
    ES_SEL_SEARCH = 6,
};

// Flag bits of a selection item.
enum : WORD
{
    ES_SELF_ROWMODE = 0x4,
    // The caret stands at the end site.
    ES_SELF_SWAPPED = 0x8,
    ES_SELF_SEARCH_OTHER = 0x10,
    ES_SELF_SEARCH = 0x20,
    ES_SELF_CHECKED = 0x80,
    ES_SELF_FULLCELL1 = 0x100,
    ES_SELF_FULLCELL2 = 0x200,
    ES_SELF_MATCH_BACK = 0x400,
    ES_SELF_MATCH_FORE = 0x800,
    ES_SELF_UPDATED = 0x1000,
};

// The position key that orders items: [0] page index, [1] levels to the page, [2] and [3] the
// kind's, [4] ordinal of the start line, [5] start index.
struct ESSEL_VALUE
{
    WORD w[6];
};

// Declares, in a selection kind, the public operations every kind defines (all but the cell
// range, which a kind may answer inline).
#define ES_SELITEM_OVERRIDES                                                                                 \
    int Update() override;                                                                                   \
    ESSEL_VALUE* GetCompValue() override;                                                                    \
    UINT IsContainBox(esLineBox* box) const override;                                                        \
    int EnumParaBoxs(const ParaBoxFn& fn) override;                                                          \
    int EnumBoxs(const BoxFn& fn) override;                                                                  \
    int GetBounding(esUpdateRect* rect) const override;                                                      \
    void ColloctStyles(esStyleSheet* sheet) override;                                                        \
    void DeleteSel(esStyleSheet* sheet, esCaret* caret) override;                                            \
    void GetSelState(esSelector* selector, DWORD& state) const override;                                     \
    int EnumCellRange(const CellRangeFn& fn) override;                                                       \
    int StreamData(zArchive& ar, esStyleSheet* sheet) override;                                              \
    int CheckObjSel(const esChrObj* obj) const override

class esSelItem : public zObject
{
public:
    // Callbacks; a non-zero answer stops the enumeration.
    using ParaBoxFn = std::function<int(esParaBox*)>;
    using BoxFn = std::function<int(esDocPage*, esLineBox*, eRange*)>;
    using CellRangeFn = std::function<int(const eCellRange&)>;
    using BoxRangeFn = std::function<int(UINT contain, esLineBox*, const eRange&)>;
    using RangeFn = std::function<int(const eRange&)>;
    using ParaFn = std::function<int(esPara* first, esPara* last)>;

    // Both sites (null, 0, 2), flags 0, no owner, no links; the kind sets its type.
    esSelItem() : m_wType(0), m_wFlags(0), m_pOwner(nullptr), m_pNext(nullptr), m_pPrev(nullptr), m_pValue(nullptr) {}
    // Items live in the selector's chain: copies would share its links.
    Z_NO_COPY(esSelItem);
    ~esSelItem() override;

    ZOBJECT_IDENTITY_DECL(esSelItem);

    // ------------------------------------------------ virtual operations, in slot order
    virtual int Update() = 0;
    // Built once and cached until Update.
    virtual ESSEL_VALUE* GetCompValue() = 0;
    // Merges other into this item when the stretches meet: this item, widened, or, when the
    // merged ends leave its owner, a new item of the kind their common owner takes (the caller
    // owns it and replaces this item by it). Null when the stretches do not meet.
    virtual esSelItem* Union(esSelItem* other);
    virtual int GetCellRange(esTable* table, int& col1, int& col2, int& row1, int& row2) const = 0;
    // The containment bits of the box.
    virtual UINT IsContainBox(esLineBox* box) const = 0;
    virtual int EnumParaBoxs(const ParaBoxFn& fn) = 0;
    virtual int EnumBoxs(const BoxFn& fn) = 0;
    virtual int GetBounding(esUpdateRect* rect) const = 0;
    virtual void CheckSel() { m_wFlags |= ES_SELF_CHECKED; }
    virtual void ColloctStyles(esStyleSheet* sheet) = 0;
    virtual void DeleteSel(esStyleSheet* sheet, esCaret* caret) = 0;
    virtual void GetSelState(esSelector* selector, DWORD& state) const = 0;
    virtual int EnumCellRange(const CellRangeFn& fn) = 0;
    virtual int StreamData(zArchive& ar, esStyleSheet* sheet) = 0;

protected:
    // Every box range of the selection with its containment bits.
    virtual int EnumTextLines(const BoxRangeFn& fn) const = 0;

public:
    virtual int CheckObjSel(const esChrObj* obj) const = 0;
    // A line's text moved to newLine (from index on shifted by shift): both sites follow when
    // the owner is newLine's box. 1 when either changed.
    virtual int Adjust(const esTextLine* oldLine, esTextLine* newLine, int index, int shift);

protected:
    // The undo record: type, owner's undo identifier, flags, start site, end site. Loading
    // starts behind the type (its reader made the item) and keeps the flags' low byte.
    virtual void Serialize(esUndo* undo, zArchive& ar);
    friend class esSelector;

public:
    // ------------------------------------------------ accessors
    WORD GetType() const { return m_wType; }
    WORD GetFlags() const { return m_wFlags; }
    void SetFlags(WORD flags) { m_wFlags = flags; }
    int IsChecked() const { return (m_wFlags & ES_SELF_CHECKED) ? 1 : 0; }
    int IsActive() const { return IsChecked() ? 0 : 1; }
    int IsSwapped() const { return (m_wFlags & ES_SELF_SWAPPED) ? 1 : 0; }
    int IsRowMode() const { return (m_wFlags & ES_SELF_ROWMODE) ? 1 : 0; }
    // Borrowed.
    esObject* GetOwner() const { return m_pOwner; }
    esSelItem* next() const { return m_pNext; }
    esSelItem* back() const { return m_pPrev; }
    void Invalide() { m_pOwner = nullptr; }
    int IsInvalid() const;
    // The end site when swapped, else the start site.
    const ePos& GetCaretPos() const { return IsSwapped() ? m_site2 : m_site1; }
    const esSite& GetSite1() const { return m_site1; }
    const esSite& GetSite2() const { return m_site2; }
    // Places the item as the selector builds it: owner (borrowed), ends and flags; Update follows.
    void SetEnds(esObject* owner, const ePos& start, const ePos& end, WORD flags)
    {
        m_pOwner = owner;
        m_site1 = start;
        m_site2 = end;
        m_wFlags = flags;
    }

    // ------------------------------------------------ clipping and merging
    // The start / end site clipped to line: itself on that line, else the line's beginning when
    // the site's line comes earlier, else its end.
    ePos GetPos1(esTextLine* line) const;
    ePos GetPos2(esTextLine* line) const;
    // Toggling merge of an item with the same owner; 1 when this item changed.
    int TransferIntersect(esSelItem* other);
    // The part of the selection in box, by its containment bits (returned; 0 leaves range).
    UINT GetSelRange(esLineBox* box, eRange& range) const;
    // GetSelRange when the owner is box or lies above it with no text line between.
    UINT GetSelRangeEx(esLineBox* box, eRange& range) const;
    // Whether a drag of the selection may be dropped at the caret.
    int IsDrappable(const esCaret& caret) const;
    // Whether a press at pt (page coordinates on the global page) hits the selected part of the
    // caret's row, so that a drag may start. Cells of tables are not hit-tested yet: 0.
    int IsDraggable(const esCaret& caret, const zPoint& pt, int page) const;

    // ------------------------------------------------ enumerators
    // Each text line's part of every box range.
    int EnumSelLine(const RangeFn& fn) const;
    // As EnumSelLine, fn may edit the text: the ends of the item are kept across the calls.
    int EnumSelLineEx(const RangeFn& fn);
    // The first and last paragraph of every box range (a range inside an object: its paragraph).
    int EnumSelPara(const ParaFn& fn) const;
    int EnumSelParaEx(const ParaFn& fn);

protected:
    // Adds the dirty area of the text stretch [start, end] of one box: the rows between them in
    // one column, or the columns they run through, each on its page.
    static void GetUpdateRect(ePos start, ePos end, esUpdateRect* rect);
    // The paragraphs fn receives for a box range; 0 when there is none.
    static int ParasOf(esLineBox* box, const eRange& range, esPara*& first, esPara*& last, int& inParaBox);
    // Frees the cached position key.
    void DropValue();

    esSite m_site1;
    esSite m_site2;
    WORD m_wType;
    WORD m_wFlags;
    // Borrowed: null marks the item invalid.
    esObject* m_pOwner;
    // Borrowed: the selector links the chain.
    esSelItem* m_pNext;
    esSelItem* m_pPrev;
    // Owned, computed on demand.
    ESSEL_VALUE* m_pValue;
};
