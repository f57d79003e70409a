#pragma once
// The base of the page panes that keep their items as an immutable record table (the master
// and colour page panes): the table is swapped in and dropped under the cache lock, so the
// worker's pass holds a whole table or none; the layout fills the window's width, or the width
// a test sets. Each record has a `rect` in scroll coordinates.
//
// The pane's own commands are routed here: an update asks IsCommandEnabled, a command runs
// RunCommand; every other id goes to the page list's routing.
#include <afxwin.h>
#include <memory>
#include <vector>
#include "app/panes/epwndpagelist.h"
#include "document/doc/esbasedoc.h"

template <class RecordT> class epRecordPageList : public epWndPageList
{
public:
    using Record = RecordT;
    using Records = std::vector<Record>;

    epRecordPageList() { m_bRelayoutOnPageChange = 1; }
    ~epRecordPageList() override { epDropRecords(m_cache, m_pItems); }

    void ClearItems() override { epDropRecords(m_cache, m_pItems); }
    BOOL GetItemRect(int index, RECT* rect) override
    {
        zSectionLocker hold(&m_cache.m_lock);
        const Record* r = RecordAt(index);
        if (!r || !rect) return 0;
        *rect = r->rect;
        return 1;
    }
    // The table now shown (shared with a worker that may still hold an older one).
    std::shared_ptr<const Records> GetRecords() const { return epLockedRecords(m_cache, m_pItems); }
    // Called under the cache lock by the layout, with the new table in place.
    virtual int FindItemOfCell(epPgMap* cell) = 0;
    virtual BOOL IsCommandEnabled(UINT id) = 0;
    virtual BOOL RunCommand(UINT id) = 0;
    // The width the layout fills (client width without half a scroll bar); tests set it.
    void SetLayoutWidthForTest(int width) { m_nTestWidth = width; }

protected:
    // Whether id is one of the pane's own commands.
    virtual bool IsOwnCommand(UINT id) const = 0;

    const Record* RecordAt(int index) const { return epRecordAt(m_pItems, index); }
    // Worker, inside RenderCell: what one pass reads, the pass document's page list and sheet, the
    // table (held for the pass) and the cell's index and record there.
    struct Pass
    {
        esPageList* list = nullptr;
        esStyleSheet* sheet = nullptr;
        std::shared_ptr<const Records> records;
        int index = -1;
        const Record* record = nullptr;
    };
    // False without a document, its sheet or the cell's record.
    bool BeginPass(epPgMap* cell, Pass& pass)
    {
        esBaseDoc* doc = GetPassDocument();
        pass.list = doc ? doc->get_ppl() : nullptr;
        pass.sheet = doc ? doc->GetStyleSheet() : nullptr;
        if (!pass.list || !pass.sheet || !cell) return false;
        pass.record = epPassRecord(m_cache, m_pItems, cell, pass.records, pass.index);
        return pass.record != nullptr;
    }
    zRect LayoutArea()
    {
        zRect layout = m_hWnd ? GetLayoutRect() : zRect(0, 0, 0, 0);
        if (m_nTestWidth >= 0) layout = zRect(0, 0, m_nTestWidth, 0);
        return layout;
    }
    // Swaps in the new table (null for none) with the pane's total size and the cache's grid of
    // cellW x cellH cells.
    void InstallRecords(esPageList* list, std::shared_ptr<const Records> records, zSize total, int cellW, int cellH,
                        const zRect& layout)
    {
        zSectionLocker hold(&m_cache.m_lock);
        m_pItems = std::move(records);
        m_nCount = m_pItems ? (int)m_pItems->size() : 0;
        m_szTotal = total;
        m_cache.LayoutThumbnailGrid(list, m_nCount, cellW, cellH, layout,
                                    [this](epPgMap* cell) { return FindItemOfCell(cell); });
    }
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        if (IsOwnCommand(id) && !handlerInfo)
        {
            if (code == (int)CN_UPDATE_COMMAND_UI)
            {
                static_cast<CCmdUI*>(extra)->Enable(IsCommandEnabled(id));
                return 1;
            }
            if (code == CN_COMMAND) return RunCommand(id) || TRUE;
        }
        return epWndPageList::OnCmdMsg(id, code, extra, handlerInfo);
    }

    std::shared_ptr<const Records> m_pItems;
    int m_nTestWidth = -1;
};
