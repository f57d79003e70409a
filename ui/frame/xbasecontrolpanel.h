#pragma once
// Windowless panels: every bar, toolbar, tab strip and pane of the frame is an xBaseControlPanel,
// an object that owns a rectangle inside a host window, lays itself out against one side of the
// space left, paints, hit-tests and takes the mouse messages its host window forwards. Only a
// few panels own a window (xPanelWnd, "ui/frame/xpanelwnd.h"); the others paint into the window
// of the nearest ancestor that has one, their dock site. Panels nest in lists
// ("ui/frame/xpanellist.h") through their own next and previous links.
//
// Two companions live here: xTabObj, the tab, caption or large button by which a container shows
// a panel, described by a command description (xBtnInfo, owned by the command registry); and
// xHighlightManager, the one process-wide record of which panel, object and rectangle are under
// the mouse (xBaseControlPanel::m_hit_manager), which keeps the highlight painted, cleared and,
// during a modal drag, locked.
//
// Coordinates: a panel's rectangle is in the client coordinates of the window it paints into,
// or its own window's client rectangle when it has one. Mouse points reach a panel in the
// client coordinates of the window that received the message; a list converts them with its
// ToLocalPoint before it hands them on. Lengths are 96-dpi pixels scaled with zPixel.
//
// Ownership: a panel owns its tab object; a list owns the children whose auto-delete flag is
// set; parent, siblings, dock site and owner are borrowed. Everything runs on the user-interface
// thread; nothing is locked.
#include <afxwin.h>
#include <functional>
#include "base/zarray.h"
#include "base/zgeometry.h"
#include "base/zobject.h"
#include "base/ztypedmap.h"
#include "ui/controls/xvisualmanager.h"

class xBtnInfo;
class xPanelWnd;
class xToolbarButton;
class xBaseControlPanel;

// A saved state value of a bar: a panel with panel id N uses keys N * 65536 + 1, + 2 ...
struct XSTATE
{
    UINT key;
    LONG value;
};

// The tab of a panel in its container's strip.
class xTabObj
{
public:
    xTabObj() = default;
    virtual ~xTabObj() = default;

    // The description is borrowed from the command registry.
    void SetInfo(xBtnInfo* info) { m_pInfo = info; }
    xBtnInfo* GetInfo() const { return m_pInfo; }
    // The description's command id; 0 without one.
    UINT GetID() const;
    // The description's short caption; null without one.
    const WCHAR* GetText() const;

    BOOL IsVisible() const { return m_bVisible; }
    zRect GetTabRect() const { return m_rcTab; }
    void SetTabRect(RECT* rect) { m_rcTab = zRect(rect); }
    zSize GetTabSize() const { return zSize(m_rcTab.Width(), m_rcTab.Height()); }
    void Offset(int dx) { m_rcTab.OffsetRect(dx, 0); }
    eu_positon GetPosition() const { return m_nPosition; }
    BOOL PtInTab(CPoint point) const;
    // The same for a tab that may be missing (false without one): a member cannot be called on
    // null.
    static BOOL PtInTab(const xTabObj* tab, CPoint point) { return tab && tab->PtInTab(point); }

    // Places the tab at the start of the space given and moves that start past it: side by
    // side (positions 1 and 3) along left..right, stacked otherwise along top..bottom. A tab
    // that does not fit gets an empty rectangle and reads as invisible.
    void Reposition(int& left, int& right, int& top, int& bottom, int minLen, int maxLen, eu_positon pos);
    void Draw(CDC* dc, BOOL active, BOOL highlighted, BOOL first, const RECT* clip, BOOL alt);
    void DrawTabText(CDC* dc, RECT* rect, UINT dtFormat);

    // The tab as a large image button with a caption of up to two lines.
    SIZE Calc32ButtonSize();
    void Draw32Button(CDC* dc, int imageId, BOOL active, BOOL highlighted, BOOL first, const RECT* clip, BOOL alt);
    zSize GetImageSize() const;

    // Shows the description's tooltip for the tab of `panel` (command ids 51 to 61439 only).
    void CheckShowToolTip(xBaseControlPanel* panel);

    COLORREF m_clrText = (COLORREF)-1; // -1: the visual manager's tab text colour
    COLORREF m_clrSecond = (COLORREF)-1;

protected:
    void Draw32ButtonText(CDC* dc, zRect rect, COLORREF color);

private:
    // The colour rule and the visual manager's face, shared by both drawings; FALSE when the tab
    // misses the clip and nothing was drawn.
    BOOL DrawFace(CDC* dc, BOOL active, BOOL highlighted, BOOL first, const RECT* clip, BOOL alt,
                  COLORREF& textColor);

    eu_positon m_nPosition = 1;
    BOOL m_bVisible = TRUE;
    zRect m_rcTab;
    xBtnInfo* m_pInfo = nullptr; // borrowed
};

// What lies under the mouse in the bars, and where it is highlighted.
class xHighlightManager
{
public:
    xHighlightManager() = default;

    // Records a new hit (the rectangle inflated by 2 pixels) and repaints the old and new
    // places; 0 for the same hit again. Otherwise 1 when update was 0, else 0.
    BOOL OnHit(xBaseControlPanel* panel, zRect rect, int code, zObject* obj, BOOL update);
    // Forgets the hit and repaints its place; 0 while locked or without a highlight window.
    BOOL Clear(BOOL update);
    BOOL Check(xBaseControlPanel* panel, int code, zObject* obj) const
    {
        return panel == m_pHitPanel && code == m_nHitCode && obj == m_pHitObj;
    }
    xBaseControlPanel* GetHitPanel() const { return m_pHitPanel; }
    int GetHitCode() const { return m_nHitCode; }
    zObject* GetHitObj() const { return m_pHitObj; }
    CWnd* GetHighlightWnd() const { return m_pWnd; }
    zRect GetHighlightRect() const { return m_rect; }
    // The hit object when it is a toolbar button; null otherwise.
    xToolbarButton* GetActiveButton() const;
    void Lock(BOOL locked) { m_bLocked = locked; }
    BOOL IsLocked() const { return m_bLocked; }
    // Redraws the highlight rectangle at once.
    void InvalidateRect();
    // Clears the highlight when the cursor has left its rectangle.
    void CheckMouseLeave();
    // Clears the highlight for a move in another window or outside it; 1 when none remains.
    BOOL PreMoveMove(CWnd* wnd, POINT pt);
    // A panel or object about to be deleted stops being the hit (even while locked).
    void Forget(const void* gone);

private:
    xBaseControlPanel* m_pHitPanel = nullptr;
    BOOL m_bLocked = FALSE;
    zRect m_rect;
    int m_nHitCode = 0;
    CWnd* m_pWnd = nullptr;
    // The highlight window's handle, so a window whose object has gone is never reached.
    HWND m_hWnd = nullptr;
    zObject* m_pHitObj = nullptr;
};

class xBaseControlPanel : public zObject
{
public:
    // Margins of zPixel(2) on every side.
    xBaseControlPanel();
    // A copy gets its own tab object and starts unlinked: no parent, no siblings.
    xBaseControlPanel(const xBaseControlPanel& other);
    // Copies the values; the tab object is copied, this panel's own links stay.
    xBaseControlPanel& operator=(const xBaseControlPanel& other);
    // Deletes the tab object.
    ~xBaseControlPanel() override;

    static const WCHAR* ID() { return u"xBaseControlPanel"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // Lowers the minimum size to (cx, cy) where smaller and returns it.
    virtual zSize RecalcSize(int cx, int cy, DWORD mode);
    virtual void SaveState(zArray<XSTATE>&) {}
    virtual void LoadState(zTypedMap<UINT, LONG>&) {}
    virtual int GetScalebleHeight() { return 0; }
    virtual void ScaleHeight(float) {}
    virtual void OnMouseover(void*, POINT, int) {}
    virtual xToolbarButton* FindButton(UINT) { return nullptr; }
    // Notifications: 1 create the controls, 2 show or hide them, 3 the style changed.
    virtual BOOL OnXMessage(WORD, DWORD, DWORD) { return 1; }
    virtual POINT ToLocalPoint(POINT pt) { return pt; }
    // Climbs to the panel that can lay out again.
    virtual void OnRelayout();
    virtual void DestoryWindow() {}
    // Magenta, so that a panel that paints nothing shows.
    virtual void DoPaint(CDC* dc, const RECT* clip, DWORD flags);
    virtual zRect GetInsiteRect();
    virtual CWnd* GetParentWnd() { return m_pDockSite; }
    virtual xPanelWnd* GetPanelWnd() { return nullptr; }
    virtual zSize CalcSize(int cx, int cy, DWORD mode);
    // Places the panel against the side of bounds its alignment (style & 0xF000) names and
    // returns what remains.
    virtual zRect RecalcLayout(zRect bounds, DWORD style);
    // Moves the own window to its placement; the deferral handle (an HDWP) passes through.
    virtual void* Reposition(const CWnd* after, UINT flags, void* hdwp);
    // Unlinks the panel from its list; dock site and owner stay.
    virtual void Detach();
    virtual int OnCreate(CREATESTRUCT*) { return 0; }
    virtual void OnKillFocus() {}
    virtual void OnWindowPosChanged(int, int) {}
    virtual void OnDrawBackroundPattern(CDC*, const RECT*, DWORD) {}
    virtual UINT OnUpdateCmdUI(CWnd*, BOOL) { return 0; }
    virtual BOOL OnMouseMove(UINT, CPoint) { return 0; }
    virtual BOOL OnLButtonDown(UINT, CPoint) { return 0; }
    virtual BOOL OnLButtonUp(UINT, CPoint) { return 0; }
    virtual BOOL OnSetCursor(CWnd*, UINT, UINT) { return 0; }
    virtual BOOL OnLButtonDblClk(UINT, CPoint) { return 0; }
    virtual BOOL OnNcLButtonDown(UINT, UINT, LONG) { return 0; }
    virtual BOOL OnRButtonUp(UINT, CPoint) { return 0; }
    virtual BOOL OnTabClicked() { return 1; }
    virtual LONG OnNcHitTest(UINT, UINT, LONG) { return 0; }
    // Asks the panel for its command states while its dock site is shown; 0.
    virtual LONG OnIdleUpdateCmdUI(UINT, LONG);

    void SetParent(xBaseControlPanel* parent) { m_pParent = parent; }
    xBaseControlPanel* GetParent() const { return m_pParent; }
    xBaseControlPanel* GetNext() const { return m_pNext; }
    xBaseControlPanel* GetPrev() const { return m_pPrev; }
    void SetPanelID(UINT id) { m_nPanelID = id; }
    UINT GetPanelID() const { return m_nPanelID; }
    void SetDockSite(CWnd* site) { m_pDockSite = site; }
    CWnd* GetDockSite() const { return m_pDockSite; }
    void SetOwner(CWnd* owner) { m_pOwner = owner; }
    CWnd* GetOwner() const { return m_pOwner; }
    void SetAsAutoDelete(BOOL autoDelete) { m_bAutoDelete = autoDelete; }
    BOOL IsAutoDelete() const { return m_bAutoDelete; }
    BOOL CanbeDelete() const { return m_bAutoDelete; }
    void SetVisible(BOOL visible) { m_bVisible = visible; }
    BOOL IsBarVisible() const { return m_bVisible; }
    BOOL IsResizable() const { return 1; }

    xTabObj* GetTabObj() const { return m_pTabObj; }
    // A description makes the tab object when missing; null deletes it.
    void SetInfo(xBtnInfo* info);
    // The large or small image id of the tab's description; -1 without one.
    int GetImage(BOOL large) const;
    zRect GetRect() const { return m_rect; }
    zSize GetMinSize() const { return m_szMin; }
    // The margins in field order: left in left, right in top, top in right, bottom in bottom.
    zRect GetBorders() const { return zRect(m_nLeft, m_nRight, m_nTop, m_nBottom); }
    void SetMargin(int cx, int cy) { SetMargin(cx, cy, cx, cy); }
    void SetMargin(int left, int top, int right, int bottom);
    void SetMargin(const RECT* rect) { SetMargin(rect->left, rect->top, rect->right, rect->bottom); }
    // The rectangle in screen coordinates through the dock site (unchanged without one).
    zRect GetWindowRect() const;
    // The panel's own window if it has one, else the dock site.
    CWnd* GetFaceWindow();
    // The main frame of a live dock site; null otherwise.
    CWnd* GetMainFrame() const;
    // The shift between this panel's coordinates and the client coordinates of wnd.
    POINT GetPanelOffset(CWnd* wnd);
    void ShowBar(BOOL show, BOOL recalc);
    void SetActive();
    // The panel as an entry of a collapsed container's list: background, small image, text.
    void Draw(CDC* dc, UINT state);

    // One step of a modal drag's polling: 2 after vkey 0 (the remembered cursor forgotten) or
    // while nothing moved, 1 for a new cursor position while the key is down, 0 once it is up
    // (one pending mouse message removed).
    static UINT GetMouseState(UINT vkey, BOOL pump);
    // The id of the first mouse message to arrive within ms milliseconds; 0 after none.
    static UINT PeekMouseMessageEx(DWORD ms);

    static xHighlightManager m_hit_manager;

protected:
    zSize m_szMin;
    xBaseControlPanel* m_pNext = nullptr; // the parent list's chain; not owned
    xBaseControlPanel* m_pPrev = nullptr;
    UINT m_nPanelID = 0;
    xTabObj* m_pTabObj = nullptr; // owned
    BOOL m_bAutoDelete = TRUE;
    BOOL m_bVisible = TRUE;
    int m_nLeft, m_nRight, m_nTop, m_nBottom;
    zRect m_rect;
    xBaseControlPanel* m_pParent = nullptr; // borrowed
    CWnd* m_pDockSite = nullptr;            // borrowed
    CWnd* m_pOwner = nullptr;               // borrowed

    friend class xPanelList;
};
