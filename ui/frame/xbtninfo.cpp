// Command descriptions, their texts from the string table, and the registry.
#include "ui/frame/xbtninfo.h"

#include "base/zchain.h"
#include "document/tables/estable.h"
#include "document/text/estextline.h"
#include "ui/controls/xwndtooltip.h"

#include <algorithm>

namespace xbtninfo_detail
{
// Rows 0 to 3 of a string table are its headings.
const int kLastHeadingRow = 3;

// The whole text of the cell's first line; empty for a missing cell or line.
zwstr CellText(esCell* cell)
{
    zwstr text;
    esTextLine* line = cell ? cell->GetFirst() : nullptr;
    if (!line) return text;
    for (int i = 0; i < line->length(); ++i)
        text += line->GetAt(i);
    return text;
}

// The cell at (col, row), a column or row past the table reading its last one. Through the
// table's grid: every button reads its row, and a walk of the cells per read made the start
// slow with a table of thousands of rows.
esCell* CellAt(esTopTable* table, int col, int row)
{
    const int cols = table->GetColCount(), rows = table->GetRowCount();
    if (cols <= 0 || rows <= 0) return table->GetCellByCR(col, row, 0);
    col = std::clamp(col, 0, cols - 1);
    row = std::clamp(row, 0, rows - 1);
    if (esCell* cell = table->GetGUCell(col, row)) return cell;
    return table->GetCellByCR(col, row, 0);
}
} // namespace xbtninfo_detail

using namespace xbtninfo_detail;

// ---------------------------------------------------------------- descriptions

xBtnInfo::xBtnInfo() : xBtnInfo(0, 0) {}

xBtnInfo::xBtnInfo(UINT commandId, WORD contextId)
    : m_nID(commandId), m_context(contextId), m_flags(0), m_reserved(0), m_nSmallImage(-1), m_nLargeImage(-1),
      m_pNext(nullptr), m_wButtonType(0)
{
}

void xBtnInfo::CheckImageInfo(xBtnInfo* other)
{
    if (!other) return;
    if (m_nSmallImage < 0) m_nSmallImage = other->m_nSmallImage;
    if (m_nLargeImage < 0) m_nLargeImage = other->m_nLargeImage;
}

void xBtnInfo::AppendKeyText(zwstr& accel) const
{
    if (m_extra.IsEmpty()) return;
    if (!accel.IsEmpty())
    {
        if (accel.CompareNoCase(m_extra) == 0) return;
        accel += u", ";
    }
    accel += m_extra;
}

void xBtnInfo::ResetText(CMapWordToPtr* rows, esTopTable* table)
{
    m_flags &= (WORD) ~(XBTN_TEXT_SHORT | XBTN_TEXT_COLUMN3 | XBTN_TEXT_KEY);
    void* found = nullptr;
    if (rows && table && rows->Lookup(m_context, found))
    {
        int row = (int)(INT_PTR)found;
        if (row > kLastHeadingRow)
        {
            zwstr text = CellText(CellAt(table, 1, row));
            if (!text.IsEmpty())
            {
                m_tip = text;
                m_flags |= XBTN_TEXT_CAPTION;
            }
            text = CellText(CellAt(table, 2, row));
            if (!text.IsEmpty())
            {
                m_short = text;
                m_flags |= XBTN_TEXT_SHORT;
            }
            if (!CellText(CellAt(table, 3, row)).IsEmpty()) m_flags |= XBTN_TEXT_COLUMN3;
            text = CellText(CellAt(table, 4, row));
            if (!text.IsEmpty())
            {
                m_extra = text;
                m_flags |= XBTN_TEXT_KEY;
            }
        }
    }
    if (m_tip.IsEmpty() && xWndToolTip::m_bEditMode) m_tip.Format(u"%d", (int)m_context);
    if (m_short.IsEmpty()) m_short = m_tip;
}

// ---------------------------------------------------------------- the registry

// The registry's static objects are built with the library's other objects (xlibrary.cpp).

xBtnInfoList::~xBtnInfoList()
{
    remove_all_items();
}

void xBtnInfoList::remove_all_items()
{
    zChain<xBtnInfo>{&xBtnInfo::m_pNext, m_pFirst, m_pLast}.DeleteAll();
}

void xBtnInfoList::Add(xBtnInfo* info)
{
    if (!info) return;
    void* registered = nullptr;
    if (m_command_map.Lookup((WORD)info->m_nID, registered))
    {
        // The first description of a command stays; the same one given again is kept too.
        if (registered != info) delete info;
        return;
    }
    m_command_map.SetAt((WORD)info->m_nID, info);
    m_context_map.SetAt(info->m_context, info);
    // A copied description carries its original's link: the append clears it, so that it does
    // not splice the chain.
    zChain<xBtnInfo>{&xBtnInfo::m_pNext, m_pFirst, m_pLast}.Append(info);
}

void xBtnInfoList::AddInfo(xBtnInfo* info)
{
    m_button_info.Add(info);
}

xBtnInfo* xBtnInfoList::Find(UINT commandId)
{
    void* info = nullptr;
    return m_command_map.Lookup((WORD)commandId, info) ? static_cast<xBtnInfo*>(info) : nullptr;
}

xBtnInfo* xBtnInfoList::FindFromContextID(UINT contextId)
{
    void* info = nullptr;
    return m_context_map.Lookup((WORD)contextId, info) ? static_cast<xBtnInfo*>(info) : nullptr;
}

int xBtnInfoList::AddImage(xBaseImage* image)
{
    return m_images.Add(image);
}

xBaseImage* xBtnInfoList::GetImage(int imageId)
{
    return m_images.GetImageFormID(imageId);
}

void xBtnInfoList::ResetImages()
{
    m_images.Reset();
}

void xBtnInfoList::Enum(std::function<void(xBtnInfo*)> fn)
{
    if (!fn) return;
    POSITION pos = m_command_map.GetStartPosition();
    while (pos)
    {
        WORD key = 0;
        void* info = nullptr;
        m_command_map.GetNextAssoc(pos, key, info);
        fn(static_cast<xBtnInfo*>(info));
    }
}

void xBtnInfoList::map(CMapWordToPtr* rows, esTopTable* table)
{
    for (xBtnInfo* info = m_button_info.m_pFirst; info; info = info->m_pNext)
        info->ResetText(rows, table);
}

void xBtnInfoList::CleanUp()
{
    m_images.RemoveAllImages();
    m_button_info.remove_all_items();
    m_command_map.RemoveAll();
    m_context_map.RemoveAll();
}
