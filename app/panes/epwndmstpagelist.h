#pragma once
// The master page pane: the active document's masters as a column of thumbnails, each master
// captioned and followed by smaller thumbnails of its format pages joined to it by tree lines.
// Clicks enter or leave master and format page editing; the context menu adds, inserts and
// deletes masters and format pages, gives a format page to pages, saves a master as a master
// file of the library and opens the page setup.
//
// Threads: the item table is an immutable snapshot. A relayout (user-interface thread) makes a
// new table and swaps it in under the cache lock; the worker's RenderCell takes its own
// reference to the table under that lock and holds it for the pass, so a relayout meanwhile
// never frees what the worker reads.
#include <afxwin.h>
#include <memory>
#include <vector>
#include "app/panes/eprecordpagelist.h"
#include "base/zstring.h"

struct stg_MASTERPAGE;
class esMstPage;
class esPageList;

// One record: level 0 a master, k > 0 the k-th format page of the master k places before.
struct epMstPageRecord
{
    WORD level = 0;
    WORD index = 0; // master sheet index, or format page sheet index
    RECT rect{0, 0, 0, 0};
    int scale = 0; // ten-thousandths
};

class epWndMstPageList : public epRecordPageList<epMstPageRecord>
{
    DECLARE_DYNAMIC(epWndMstPageList)
public:
    enum : UINT
    {
        ID_SELECT = 34916,
        ID_FMT_CURRENT = 34890,
        ID_FMT_FOLLOWING = 34891,
        ID_FMT_ALL = 34892,
        ID_ADD_FMTPAGE = 34877,
        ID_INSERT_MASTER = 34915,
        ID_DELETE = 34876,
        ID_SAVE_MASTER = 34894,
        ID_PAGE_SETUP = 553,
    };
    // Sent to the main frame after a master file was written: lParam is its path.
    static constexpr UINT WM_MASTER_SAVED = 4759;
    static constexpr WORD kIdsDeleteUsed = 4500;
    static constexpr int kModeFormat = 4;
    static constexpr int kModeMaster = 8;

    // ------------------------------------------------ the base's operations
    int GetActiveIndex() override;
    int HitTest(POINT client) override;
    int DrawItems(CDC* dc, RECT* paint) override;
    void OnItemClick(int index) override;
    BOOL RenderCell(epPgMap* cell) override;
    int LayoutItems(esBaseDoc* doc) override;
    WORD CheckChanges() override;
    xPopupMenuPanel* CreateContextPanel() override;

    // ------------------------------------------------ records and commands
    BOOL CanEditHotItem();
    esMstPage* GetItemMaster(int index);
    void SelectRecord(int index);
    int FindItemOfCell(epPgMap* cell) override;
    // The context menu's commands in order, 0 for a separator.
    std::vector<UINT> GetContextCommands();
    BOOL IsCommandEnabled(UINT id) override;
    BOOL RunCommand(UINT id) override;
    // Writes the target record's master as the file path; whether it was written (the frame
    // is told then).
    BOOL SaveMasterAs(const WCHAR* path);
    // The question before deleting what pages use (text holds their count); IDOK to go on.
    virtual int AskDelete(int pages, const zwstr& text);
    // The library file the user names; empty for Cancel.
    virtual zwstr AskMasterPath();

protected:
    bool IsOwnCommand(UINT id) const override;
    afx_msg void OnRButtonDown(UINT flags, CPoint p);
    DECLARE_MESSAGE_MAP()

private:
    // The hot index, or the current one when nothing is hot.
    int TargetIndex() const { return m_nHot >= 0 ? m_nHot : m_nCurrent; }
};
