#pragma once
// The find and replace panel: a small tool window at the top right of a document view, child of
// the view's MDI child frame, that finds, finds all, replaces and replaces all in the text being
// edited, with the option toggles, the search range and text type, the histories of the find
// and replace texts and the favourites list.
//
// One epFindPanel lives as long as the main frame. Its window (epWndFinder) is made when the
// panel is first shown and destroyed when it is closed; the options, the histories (they live
// in the boxes) and the favourites survive a close. The searching is the view agent's run over
// an esSpider the panel fills. A run pumps messages, so the busy flag keeps the panel's own
// commands, ShowPanel and ClosePanel from re-entering. User-interface thread only.
#include <functional>

#include "app/find/epcollectbox.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "ui/controls/xeditbox.h"
#include "ui/frame/xpanellist.h"
#include "ui/frame/xpanelwnd.h"

class epFindTarget;
class epFindPanel;
class xDoubleButton;
class xSimpleToolbar;
class esObject;
class esSpider;
class esTextUI;

// The panel's commands.
enum : UINT
{
    EP_FIND_HIDE_REPLACE = 2011,
    EP_FIND_SHOW_REPLACE = 2012,
    EP_FIND_NEXT = 2013,
    EP_FIND_PREV = 2014,
    EP_FIND_ALL = 2015,
    EP_FIND_GROUP1 = 2016,
    EP_FIND_GROUP3 = 2018,
    EP_FIND_CLOSE = 2019,
    EP_FIND_REPLACE = 2020,
    EP_FIND_REPLACE_ALL = 2021,
    EP_FIND_OPTION_FIRST = 2023,
    EP_FIND_OPTION_LAST = 2026,
    EP_FIND_SHOW_FAVOURITES = 2027,
    EP_FIND_HIDE_FAVOURITES = 2028,
    EP_FIND_ADD_FAVOURITE = 2029,
    EP_FIND_DELETE_FAVOURITES = 2030,
    EP_FIND_SEARCH_FAVOURITES = 2031,
    EP_FIND_MOVE_UP = 2032,
    EP_FIND_MOVE_DOWN = 2033,
    EP_FIND_CHECK_ALL = 2034,
    EP_FIND_UNCHECK_ALL = 2035,
    EP_FIND_LAST = 2036,
};

// What the enabling of the panel's commands depends on.
struct epFindCmdState
{
    int busy = 0;
    // The window has a binding panel.
    int bound = 1;
    int findEmpty = 1;
    int replaceEmpty = 1;
    DWORD options = 3;
    // CountGroups of the find text.
    int groups = 0;
    // The low two bits of the text's selection flags.
    DWORD selFlags = 0;
    // The favourites list's xListBox::GetState.
    DWORD listState = 0;
};

class epWndFinder : public xPanelWnd
{
    DECLARE_DYNAMIC(epWndFinder)
public:
    explicit epWndFinder(epFindPanel* panel);
    ~epWndFinder() override;

    static constexpr UINT kWindowId = 188;
    static constexpr UINT kFindId = 190;
    static constexpr UINT kReplaceId = 191;
    static constexpr UINT kTypeId = 192;
    static constexpr UINT kRangeId = 193;

    epFindPanel* GetFindPanel() const;
    // The window, its boxes and the favourites in the frame; FALSE when the window or a control
    // could not be made (the window without an owner or dock site when it failed itself).
    BOOL CreatePanelWindow(CWnd* frame);
    // Places the boxes for the panel's width and returns the panel's height.
    int LayoutControls(int width, int height);
    // The capture groups of a pattern by its parentheses: the closed groups, -1 for unbalanced
    // ones, 0 for an empty text. A backslash escapes the next character, except a backslash.
    static int CountGroups(const WCHAR* text);
    int CountGroups();
    // 1 enabled, 0 disabled, -1 the target view decides (the view commands 5068-5072).
    static int IsCommandEnabled(UINT id, const epFindCmdState& state);
    epFindCmdState GetCmdState();
    // The active view of the parent frame when that frame is a child frame and the view one the
    // panel can search (the document view); else null.
    epFindTarget* GetTargetView();
    // TRUE for a client point inside the width grip.
    BOOL HitTestGrip(CPoint point);
    // Shows the window while the target view edits the panel's text, hides it otherwise.
    void OnIdleUpdate();
    void OnUpdatePanelCommand(CCmdUI* cmdUI);

    void OnCtrlMsg(CWnd* control, UINT message, UINT a, LONG b) override;
    void OnToolButtonDbClicked(UINT id) override;
    // Tab and Shift+Tab in a field move to the next or previous shown field, in their order on
    // the panel: find, replace, range, type, favourites; round from the last to the first.
    BOOL PreTranslateMessage(MSG* msg) override;

    xEditBox m_wndFind;
    xEditBox m_wndReplace;
    xEditBox m_wndType;
    xEditBox m_wndRange;
    epCollectBox m_wndCollect;
    CFont m_font;

protected:
    afx_msg void OnPanelCommand(UINT id);
    afx_msg void OnViewCommand(UINT id);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT nCtlColor);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class epFindPanel : public xPanelList
{
public:
    epFindPanel();
    ~epFindPanel() override;
    Z_NO_COPY(epFindPanel);

    ZOBJECT_IDENTITY_DECL(epFindPanel);

    // The view's Find (mode 0) and Replace (mode 1): the window at the view's top right, bound
    // to the view's text.
    void ShowPanel(CWnd* view, int replaceMode);
    // The view's selection: a text to find, or (empty) the selection as the range.
    void SetFindText(const zwstr& text, int hasSelection);
    // Destroys the window (only when it lies in the view's frame, with a view).
    void ClosePanel(CWnd* view);
    // The view's new size: the window keeps to its top right corner.
    void FollowView(CWnd* view);

    void OnPanelCommand(UINT id);
    void DoSearch(UINT id);
    // DoSearch up to its run: the spider filled for the command from the boxes (the texts as
    // typed returned), the range put back to 0 when it asks for a selection there is none of.
    // The spider's command, or -1 when nothing may run (a refused pattern, a group find
    // without the expression option).
    int PrepareSearch(UINT id, esTextUI* ui, esSpider& spider, zwstr& find, zwstr& replace);
    // 1 when the patterns may run (always without the expression option).
    int CheckPatterns(zwstr& find, const zwstr& replace, int command);
    void ReadScope(esSpider& spider);
    void ReportResult(const esSpider& spider);
    void SearchFavourites();
    // The run under the progress window, which shows after its first second; the run's result.
    int RunWithProgress(esSpider& spider, const std::function<int()>& run);
    void ToggleOption(DWORD bit);
    void AddFavourite();
    void ApplyFavourite(const xListItemData& item);
    void SetWidth(int width);
    void Relayout();

    // Makes the six toolbars the first time (a reopened window keeps them); 0.
    int OnCreate(CREATESTRUCT* cs) override;
    // Stores the size (the toolbars are measured with it) and returns it.
    zSize CalcSize(int cx, int cy, DWORD flags) override;
    // The toolbars around the boxes; the panel rectangle.
    zRect RecalcLayout(zRect bounds, DWORD flags) override;
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;

    epWndFinder* GetFinder() { return &m_wndFinder; }
    BOOL IsWindowValid() const { return ::IsWindow(m_wndFinder.GetSafeHwnd()); }
    DWORD GetOptions() const { return m_dwOptions; }
    int IsBusy() const { return m_bBusy; }
    int IsReplaceShown() const { return m_bReplace; }
    int IsFavouritesShown() const { return m_bFavourites; }
    esObject* GetBoundOwner() const { return m_pTextOwner; }
    zSize GetPanelSize() const { return m_size; }
    int GetOptionsWidth() const { return m_nOptionsWidth; }
    xDoubleButton* GetReplaceToggle() const { return m_pReplaceToggle; }
    xDoubleButton* GetFavouritesToggle() const { return m_pCollectToggle; }
    // The toolbars in their order, 1 to 6; null before the window was first made.
    xSimpleToolbar* GetToolbar(int index) const;

private:
    // The target view's text, or null after telling the user there is none.
    esTextUI* TargetText(epFindTarget** view);
    void CreateToolbars();
    // Shows or hides the part a toggle governs (shown when id is its show command) and lays the
    // panel out again; the toggle then shows the other command and is repainted.
    void SetPartShown(int& shown, xDoubleButton* toggle, UINT id, UINT showId, UINT hideId);

    epWndFinder m_wndFinder;
    zSize m_size;
    DWORD m_dwOptions = 3;
    int m_bBusy = 0;
    int m_bReplace = 0;
    int m_bFavourites = 0;
    int m_nOptionsWidth = 0;
    // The owner of the text the panel was shown for; borrowed, null while closed.
    esObject* m_pTextOwner = nullptr;
    // Owned by their toolbars.
    xDoubleButton* m_pReplaceToggle = nullptr;
    xDoubleButton* m_pCollectToggle = nullptr;

    friend class epWndFinder;
};
