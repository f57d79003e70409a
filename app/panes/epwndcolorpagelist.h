#pragma once
// The colour page pane: the current page of the active document once for every colour scheme
// of its master, each drawn in its scheme. A click makes a scheme the master's current one; the
// context menu also swaps, deletes and reloads schemes and opens the colour scheme dialog.
//
// Threads: as the master page pane, the record table is an immutable snapshot that the worker
// holds for its pass while relayouts swap in new ones under the cache lock.
#include <afxwin.h>
#include <memory>
#include <vector>
#include "app/panes/eprecordpagelist.h"
#include "base/zstring.h"

class esMstPage;
class esPageList;

struct epColorPageRecord
{
    RECT rect{0, 0, 0, 0};
    WORD scheme = 0xFFFF; // index in the document sheet's colour schemes
    int scale = 0;        // ten-thousandths
};

class epWndColorPageList : public epRecordPageList<epColorPageRecord>
{
    DECLARE_DYNAMIC(epWndColorPageList)
public:
    enum : UINT
    {
        ID_SELECT = 34911,
        ID_SCHEME_DIALOG = 34883,
        ID_SWAP = 34881,
        ID_DELETE = 34880,
        ID_RELOAD = 34882,
        ID_OPEN_DIALOG = 34862,
    };
    // Up-flag of the page list: the colour pane's layout is valid (the library clears it when a
    // master's schemes change).
    static constexpr DWORD kUpColourLayout = 1024;

    int GetActiveIndex() override;
    int HitTest(POINT client) override;
    int DrawItems(CDC* dc, RECT* paint) override;
    void OnItemClick(int index) override;
    BOOL RenderCell(epPgMap* cell) override;
    int LayoutItems(esBaseDoc* doc) override;
    WORD CheckChanges() override;
    xPopupMenuPanel* CreateContextPanel() override;

    void SelectScheme(int index);
    int FindItemOfCell(epPgMap* cell) override;
    BOOL IsCommandEnabled(UINT id) override;
    BOOL RunCommand(UINT id) override;
    // The question before reloading an empty default set; IDOK to go on.
    virtual int AskReloadEmpty();

protected:
    esMstPage* CurrentMaster() const;
    // The active document view window, or null.
    CWnd* DocumentViewWindow();
    bool IsOwnCommand(UINT id) const override;
    afx_msg void OnLButtonDblClk(UINT flags, CPoint p);
    DECLARE_MESSAGE_MAP()
};
