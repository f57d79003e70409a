#pragma once
// Panels that hold panels, and the bases of the bars:
// - xPanelList keeps an ordered chain of children (linked through the children's own next and
//   previous fields) and passes painting, layout, state, notifications and mouse input on to
//   them. It owns the children whose auto-delete flag is set and deletes them when it is emptied
//   or destroyed; the others are only unlinked.
// - xBaseDockPanel is a list with its own window (an embedded xPanelWnd): the base of every bar
//   that has a window. Its children paint into that window.
// - xControlBarPanel is the base of the toolbar panels: a bar style word, a content rectangle
//   and a minimum size, and the create-controls and show-controls notifications.
//
// Copies: a copied list starts empty, a copied dock panel with its own (not yet created) window;
// no child is ever owned twice. User-interface thread only.
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xpanelwnd.h"

class xPanelList : public xBaseControlPanel
{
public:
    xPanelList() = default;
    // Starts empty.
    xPanelList(const xPanelList& other) : xBaseControlPanel(other) {}
    // The values of the panel; this list keeps its own children.
    xPanelList& operator=(const xPanelList& other)
    {
        xBaseControlPanel::operator=(other);
        return *this;
    }
    // Empties the chain (RemoveAllPanel).
    ~xPanelList() override;

    static const WCHAR* ID() { return u"xPanelList"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    void SaveState(zArray<XSTATE>& states) override;
    void LoadState(zTypedMap<UINT, LONG>& states) override;
    void DestoryWindow() override;
    void OnKillFocus() override;
    void OnWindowPosChanged(int cx, int cy) override;
    UINT OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;
    xToolbarButton* FindButton(UINT id) override;
    // Code 3 redraws the own window at once; every code goes to the children, and the answer
    // is 0 as soon as one child answers 0.
    BOOL OnXMessage(WORD code, DWORD a, DWORD b) override;
    void* Reposition(const CWnd* after, UINT flags, void* hdwp) override;
    BOOL OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnLButtonDown(UINT flags, CPoint point) override;
    // The children in one pass, or two around the background pattern for a dock bar whose
    // style paints background patterns (0x40000000 added for the transparent bar style).
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;

    // The panel is adopted (parent, dock site, owner) and, when it has the auto-delete flag,
    // owned. Insert places it after or before the anchor (a child of this list).
    void AddTail(xBaseControlPanel* panel);
    void AddToHead(xBaseControlPanel* panel);
    void Insert(xBaseControlPanel* panel, xBaseControlPanel* anchor, BOOL after);
    int GetCount() const;
    xBaseControlPanel* GetHead() const { return m_pHead; }
    xBaseControlPanel* GetTail() const { return m_pTail; }
    // Deletes the auto-delete children and unlinks the others; the chain ends empty.
    void RemoveAllPanel();
    // fn for every panel, at any depth, whose tab describes the command; the walk does not go
    // into a panel it matched.
    void EnumTabPanel(UINT commandId, std::function<void(xBaseControlPanel*)> fn);

protected:
    virtual BOOL OnAddin(xBaseControlPanel* child);

    xBaseControlPanel* m_pHead = nullptr;
    xBaseControlPanel* m_pTail = nullptr;

    friend class xBaseControlPanel;
};

class xBaseDockPanel : public xPanelList
{
public:
    xBaseDockPanel() : m_wndPanel(this) {}
    // A copy has its own window object, bound to it and not yet created.
    xBaseDockPanel(const xBaseDockPanel& other) : xPanelList(other), m_wndPanel(this) {}
    xBaseDockPanel& operator=(const xBaseDockPanel& other)
    {
        xPanelList::operator=(other);
        return *this;
    }
    // Destroys the window while it is still a panel window.
    ~xBaseDockPanel() override;

    static const WCHAR* ID() { return u"xBaseDockPanel"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The face window, so the children the list adopts paint into it.
    xPanelWnd* GetPanelWnd() override { return &m_wndPanel; }
    BOOL IsValid() const { return ::IsWindow(m_wndPanel.GetSafeHwnd()); }
    // Shows without activating, or hides, an existing window.
    void ShowWindow(BOOL show);
    // Creates the window as a child of parent; FALSE (no dock site, no owner) when it fails.
    virtual BOOL CreateEx(CWnd* parent, DWORD style, UINT id);

    // The children side by side, plus the margins.
    zSize CalcSize(int cx, int cy, DWORD mode) override;
    BOOL OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnLButtonDown(UINT flags, CPoint point) override;
    BOOL OnLButtonUp(UINT flags, CPoint point) override;
    BOOL OnLButtonDblClk(UINT flags, CPoint point) override;
    BOOL OnRButtonUp(UINT flags, CPoint point) override;

private:
    // The shared head of the button-release handlers: 1 handled, 0 refused, -1 go on.
    int PreButtonUp(CPoint& point);
    // A release for the hit panel of this window, else for the first windowless child that
    // takes it.
    BOOL ButtonUp(UINT flags, CPoint point, BOOL (xBaseControlPanel::*handler)(UINT, CPoint));

    xPanelWnd m_wndPanel;
};

class xControlBarPanel : public xBaseControlPanel
{
public:
    xControlBarPanel() = default;

    static const WCHAR* ID() { return u"xControlBarPanel"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // 1: OnCreateControls(a & 1); 2: OnShowControls(a & 1), then 1; any other code 1.
    BOOL OnXMessage(WORD code, DWORD a, DWORD b) override;
    virtual BOOL OnCreateControls(BOOL) { return 1; }
    virtual void OnShowControls(BOOL) {}

    DWORD GetBarStyle() const { return m_dwBarStyle; }
    // The low byte is always cleared and the old alignment bits stay set.
    void SetBarStyle(DWORD style) { m_dwBarStyle = (m_dwBarStyle & 0xFF00) | (style & 0xFFFFFF00); }
    DWORD GetBarAlignment() const { return m_dwBarStyle & 0xF000; }
    void SetBarAlignment(DWORD alignment) { m_dwBarStyle = (m_dwBarStyle & ~0xF000u) | (alignment & 0xF000); }
    void SetMiniSize(long cx, long cy) { m_szMiniSize = zSize(cx, cy); }
    zSize GetMiniSize() const { return m_szMiniSize; }

    zRect GetVirtualRect() const { return m_rcVirtual; }
    void UpdateVirtualRect() { m_rcVirtual = m_rect; }
    void UpdateVirtualRect(zSize size) { m_rcVirtual = zRect(m_rect.TopLeft(), size); }
    void UpdateVirtualRect(CPoint shift) { m_rcVirtual.OffsetRect(shift.x, shift.y); }

protected:
    zRect m_rcVirtual;
    zSize m_szMiniSize;
    DWORD m_dwBarStyle = 0;
};
