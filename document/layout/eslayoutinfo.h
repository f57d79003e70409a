#pragma once
// What one layout run shares (esLayoutInfo: page height, style sheet, measuring device context,
// page count) and the layout driver's per-paragraph state container (esParaSlots), which keeps
// the state of the flow just before each paragraph so that a later decision can roll back to it.
//
// The measuring context is made on first use and owned by the record. The slots are plain
// records: they name items, rows and notes that the flow owns, never own them.
#include <windows.h>
#include <memory>
#include "base/znocopy.h"

class esBaseRow;
class esColumnItem;
class esNoteItem;
class esStyleSheet;

namespace eg_gui
{
class GDC;
}

// The state of a flow just before a paragraph.
struct tag_PARASTATE
{
    WORD wItemFlags;
    int y;
    int nDropcapLeft;
    int nDropcapBottom;
    // Borrowed: the exam question being laid out.
    void* pQues;
    // Borrowed: the column's last row.
    esBaseRow* pLastRow;
    // Borrowed: the item that was current; null in a slot never written.
    esColumnItem* pItem;
    // Borrowed: the item's note list.
    esNoteItem* pNotes;
};

class esLayoutInfo
{
public:
    enum : DWORD
    {
        // A text box lays out one flow without pages.
        LAYOUT_SINGLE_FLOW = 0x1,
        // A page table laid out because its text changed: cells that did not change and start
        // where they did keep their columns.
        LAYOUT_KEEP_CLEAN_CELLS = 0x2,
        // With LAYOUT_KEEP_CLEAN_CELLS: the numbering flowing in is the last layout's and that
        // layout numbered nothing, so a clean cell that keeps its columns is not checked again.
        LAYOUT_SKIP_CLEAN_CHECKS = 0x4,
    };

    // Flags 0, height changed 1, page count 1, no measuring context.
    esLayoutInfo();
    // Deletes the measuring context.
    ~esLayoutInfo();
    Z_NO_COPY(esLayoutInfo);

    // Page count = n when n is larger.
    void CheckPageCount(int n)
    {
        if (n > m_nPageCount) m_nPageCount = n;
    }
    // The measuring context, made on first use: a memory context of the screen, MM_TEXT.
    eg_gui::GDC* GetMeasureDC();

    DWORD m_dwFlags;
    DWORD m_dwHeightChanged;
    int m_nPageHeight;
    // Borrowed.
    esStyleSheet* m_pStyleSheet;
    // The page table's canvas manager; opaque here.
    UINT_PTR m_nCanvasManager;
    int m_nPageCount;

private:
    std::unique_ptr<eg_gui::GDC> m_pDC;
};

// The per-paragraph state container of a layouter: one slot per paragraph by its index in the
// container.
class esParaSlots
{
public:
    esParaSlots() : m_nCount(0), m_dwExtra1(0), m_dwExtra2(0) {}
    Z_NO_COPY(esParaSlots);

    // Frees the old slots, then n zeroed slots.
    void Init(int n);
    int GetCount() const { return m_nCount; }
    // The slot of index, or null outside the table (an index the layouter did not size for).
    tag_PARASTATE* GetSlot(int index);
    // Zeroes the slot of index and every following one.
    void ClearFrom(int index);

private:
    int m_nCount;
    std::unique_ptr<tag_PARASTATE[]> m_pSlots;
    DWORD m_dwExtra1;
    DWORD m_dwExtra2;
};
