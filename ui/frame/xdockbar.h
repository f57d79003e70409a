#pragma once
// Dock bars: the strips along the edges of the main frame's client area that hold docking units
// (xDockBar, panel ids 20001 top, 20002 left, 20003 right, 20004 bottom), and the main dock bar
// under the caption that holds the unit of the main toolbars (xRibbonBar, id 20000), which can
// switch them between a full and a compact form. Each bar owns a child window of the frame in
// which its units and their panels paint. A bar sizes and places its units, grows its window
// over the client area while one of them is popped out (the returned space does not change:
// the unit overlays the client area), and hides its window while it occupies nothing.
//
// The dock manager creates, lists and lays the bars out; the background map is borrowed from
// it. User-interface thread only; the compact flag is process-wide.
#include "ui/frame/xbackmap.h"
#include "ui/frame/xpanellist.h"

class xDockUnit;

class xDockBar : public xBaseDockPanel, public xBackMapHolder
{
public:
    // No margins.
    xDockBar();

    static const WCHAR* ID() { return u"xDockBar"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The panel id follows the alignment (0x2000 top 20001, 0x1000 left 20002, 0x4000 right
    // 20003, 0x8000 bottom 20004, 0 main 20000; anything else keeps the id); the window is a
    // visible child of parent under the class "es_dock_bar:..."; style is not used.
    virtual BOOL Create(CWnd* parent, DWORD style, UINT align);
    // 0x2000, 0x1000, 0x4000 or 0x8000 for the edge bars; 0 for any other id.
    DWORD GetDockingAlignment() const;
    // The first child when it is a docking unit.
    xDockUnit* GetFirstUnit() const;
    void SetBackMap(XBACKMAP* map) override { m_pBackMap = map; }
    XBACKMAP* GetBackMap() const { return m_pBackMap; }
    // The unit found popped out at the last layout (valid until the next one).
    xDockUnit* GetPopupUnit() const { return m_pPopupUnit; }
    // A hook before the edge bars are laid out; nothing.
    virtual void PreAdjustLayout(zRect) {}

    zSize CalcSize(int cx, int cy, DWORD flags) override;
    zRect RecalcLayout(zRect rect, DWORD flags) override;
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    // The sizing cursors over a unit's slider (hit codes 2 and 3).
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

protected:
    xDockUnit* m_pPopupUnit = nullptr; // borrowed: one of the children
    XBACKMAP* m_pBackMap = nullptr;    // borrowed from the dock manager
};

class xRibbonBar : public xDockBar
{
public:
    xRibbonBar() = default;

    static const WCHAR* ID() { return u"xRibbonBar"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    static void SetAsCompactMode() { m_bCompact = 1; }
    static int m_bCompact;

    // The compact form under key id * 65536 + 1, then the units' state.
    void SaveState(zArray<XSTATE>& states) override;
    void LoadState(zTypedMap<UINT, LONG>& states) override;
    zSize CalcSize(int cx, int cy, DWORD flags) override;
    zRect RecalcLayout(zRect rect, DWORD flags) override;
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    // The background picture's part behind the bar, veiled below the caption-high top.
    void OnDrawBackroundPattern(CDC* dc, const RECT* clip, DWORD flags) override;
    // A double click on an empty part of the bar toggles the compact form.
    BOOL OnLButtonDblClk(UINT flags, CPoint point) override;

protected:
    BOOL IsCompaesMode() const { return m_bCompact; }
    // The flags passed on: the compact bit added while compact, the low 12 bits kept.
    static DWORD OwnFlags(DWORD flags) { return (flags | (m_bCompact ? 1u : 0u)) & 0xFFF; }
};
