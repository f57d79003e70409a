#pragma once
// The table segment (esSegTable, 0xA001): a holder rectangle that owns a frame table laid out in
// it less a horizontal and a vertical margin. The table lives and dies with the segment and
// follows its rectangle (ResetTextObjSize before every layout).
//
// The table's background is filled by the segment; a table that grows wider (a moved column)
// widens the segment.
//
// Stored after the holder: WORD horizontal margin, WORD vertical margin, then the frame table's
// record with no type code before it. Every record holds a table.
#include <windows.h>
#include "base/znocopy.h"
#include "document/segments/essegholder.h"

class esFrameTable;

class esSegTable : public esSegHolder
{
public:
    // For the factory: code 0xA001 and a new empty table; the rest comes from Serialize.
    esSegTable();
    // Corner 0 at (0, 0), corner 1 at (width, 1000 × rows): size packs the columns in bits 16-23
    // (0 counts as 1) and the rows in bits 0-15; the width is 30000, or 5000 × columns when
    // 30000 / columns falls below 5000. Then CreateTable(sheet, size).
    esSegTable(esStyleSheet* sheet, DWORD size);
    // At a point (interactive creation, OnCreate follows) or over a rectangle (CreateTable
    // follows); margins 0.
    explicit esSegTable(const zPoint& pt);
    explicit esSegTable(const RECT* rect);
    // Deletes the table.
    ~esSegTable() override;
    Z_NO_COPY(esSegTable);

    ZOBJECT_IDENTITY_DECL(esSegTable);

    // The holder's styles, then the table's.
    void CollectStyles(esStyleSheet* sheet) const override;
    // CopyFrom: the holder part; from another table segment its margins and a copy of its table
    // (essegtable_edit.cpp).
    // Undo: the margin records 0x2203 and 0x2204; other codes go to the rectangle's.
    // IsEqual: the rectangle's equality, equal margins and equal tables.
    ES_SEG_STORED_OVERRIDES;
    // Group 0x2200: the margins divided by 4 (0x2203 horizontal, 0x2204 vertical); written back
    // times 4 with undo, a changed one marking the table (essegtable_edit.cpp).
    ES_SEG_PROP_OVERRIDES;
    // The table first; a change it reports marks the segment.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // Handles move the table's bounds grown by the margins, written back into the corners; the
    // table follows (essegtable_edit.cpp).
    void MovePoint(zPoint pt, int handle, UINT flags, esObjCheck* check) override;
    // The table's rectangle and text into the scene, and the frame under a visible pen
    // (essegtable_edit.cpp). Nothing without a parent.
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;
    // The table and the holder's box lay out again, then the segment's own records.
    void* Undata(WORD& code, void* data, int& size) override;
    // One column and one row.
    void OnCreate(esStyleSheet* sheet) override;
    // Loading a changed snapshot lays the table out again.
    void unMPSave(zArchive& ar) override;
    // The table at its rectangle in the segment's space, then the holder's frame.
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    // 7 on the outline; inside 25, or 27 over a cell's text column (never with flag).
    int HitTest(esHitTest* test, int flag) override;

    // The stored corners grown by the margins around their normalised rectangle; the table
    // made in the ungrown one (at least 1000 by 1000) with the description's grid (columns in
    // bits 16-23, rows in bits 0-15, each at least 1).
    void CreateTable(esStyleSheet* sheet, DWORD size);
    // The table's new width after a column moved: corner 1 moves to corner 0's x + width + twice
    // the horizontal margin, its old place recorded (0xF2DC) in the open history.
    void OnTableSizeChange(long width, long height);
    // The table asks its segment through esTextHolder.
    int IsTableHolder() const override { return 1; }
    void ResetHeldSize() override { ResetTextObjSize(); }
    void OnHeldSizeChange(long width, long height) override { OnTableSizeChange(width, height); }
    // While the table is edited by a controller.
    int IsHasTUI() const;
    // The table, owned; never null.
    esFrameTable* GetTable() const { return m_pTable; }
    WORD GetMarginX() const { return m_wMarginX; }
    WORD GetMarginY() const { return m_wMarginY; }
    // The corners the (sheet, size) constructor gives a description.
    static zRect RectForSize(DWORD size);

protected:
    // The table calls ResetTextObjSize at the start of its layout.
    friend class esFrameTable;
    // The table takes the rectangle less the margins and lays out again.
    void ResetTextObjSize();
    // The table's bounds grown by the margins, as five points (the table laid out first when
    // modified); flag non-zero: the rectangle's.
    void Build(int flag) override;

    WORD m_wMarginX = 0;
    WORD m_wMarginY = 0;
    esFrameTable* m_pTable;
};
