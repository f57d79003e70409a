#pragma once
// Docking units: one slot of a dock bar, holding one or more toolbar containers. A unit is
// expanded (its panels at full size), collapsed (an icon strip on a left or right bar, a thin
// band elsewhere) or popped out (collapsed, with its active panel shown at full size over the
// client area until the pointer leaves). xBaseDockUnit keeps the state, the sizes and the
// transitions; xDockUnit sizes, lays out and paints the unit, turns hits on its edges into
// resizing and may carry a button in its top-right corner.
//
// Sizes are screen pixels (already scaled). The unit owns its corner button and, through the
// list, its containers; a copy starts without a corner button so none is owned twice.
// User-interface thread only; m_pAdjust is process-wide.
#include "ui/frame/xpanellist.h"

class xToolbarButton;
class xToolbarContainer;

class xBaseDockUnit : public xPanelList
{
public:
    xBaseDockUnit();

    static const WCHAR* ID() { return u"xBaseDockUnit"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // Items 1 to 6 (popup offset, height, expanded width, collapsed width, reserved, state) under
    // the panel id's keys, then the children's; a unit with id 0 keeps nothing of its own.
    void SaveState(zArray<XSTATE>& states) override;
    void LoadState(zTypedMap<UINT, LONG>& states) override;
    // The children of a collapsed unit create their controls hidden.
    BOOL OnXMessage(WORD code, DWORD a, DWORD b) override;
    // The parent dock bar's alignment; 0 on the main dock bar or without a bar.
    virtual DWORD GetDockingAlignment() const;

    BOOL IsExpainded() const { return m_nExpandState == 1; }
    BOOL IsUnexpainded() const { return m_nExpandState == 0; }
    BOOL IsHideMode() const { return m_nExpandState == -1; }
    BOOL IsAutoHideMode() const { return m_nExpandState != 1; }
    int GetExpandState() const { return m_nExpandState; }
    int GetExpWidth() const { return m_nExpWidth; }
    int GetMiniWidth() const { return m_nMiniWidth; }
    int GetPopupOffset() const { return m_nPopupOffset; }
    int GetUnitHeight() const { return m_nHeight; }
    void SetExpWidth(int width) { m_nExpWidth = width; }

    // Set-up and restored state: FALSE when the state is already the one asked for. The
    // containers forget their auto-hide panel; nothing is laid out.
    BOOL Expaind(BOOL expand);
    // Between collapsed and popped out: a panel given pops a collapsed unit out; none (or the
    // active one again) collapses a popped-out one. FALSE when nothing applies.
    BOOL CheckExpandState(void* newPanel, void* activePanel);
    // Collapses a popped-out unit when the point (screen) lies outside it.
    BOOL CloseAutoPanelFromPoint(POINT screenPoint);
    // The screen point lies in the unit's rectangle (its dock site's client coordinates) or
    // within 20 pixels of it.
    BOOL IsNearUnit(POINT screenPoint) const;

    static int m_nMiniUnitSize;
    static xBaseDockUnit* m_pAdjust; // the unit last resized or toggled; borrowed

protected:
    // Every child container forgets the panel it shows while collapsed or popped out.
    void ResetAutoHidePanels();
    // Sends X-message 2 with the state's absolute value and lets the frame lay out again.
    void AfterStateChange(BOOL relayout);

    int m_nPopupOffset = 0;
    int m_nHeight = 0;
    int m_nExpWidth;
    int m_nMiniWidth;
    int m_nReserved = 0;
    int m_nExpandState = 1;
};

class xDockUnit : public xBaseDockUnit
{
public:
    xDockUnit() = default;
    // Without the corner button: the original keeps it.
    xDockUnit(const xDockUnit& other);
    xDockUnit& operator=(const xDockUnit& other);
    // Deletes the corner button.
    ~xDockUnit() override;

    static const WCHAR* ID() { return u"xDockUnit"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The container that now holds the panel: on the main dock bar the unit's one container
    // takes every main toolbar as a tab; elsewhere each panel gets a new container.
    xToolbarContainer* AddControlBar(xBaseControlPanel* panel);
    // Tabs unless collapsed or popped out on a left or right bar, where icons show.
    BOOL IsTabbedMode() const;
    BOOL IsIconicMode() const { return !IsTabbedMode(); }
    virtual BOOL IsHasExpandButton() const { return TRUE; }
    // Takes ownership (the previous button is deleted) and places it at the unit's corner.
    void SetRightButton(xToolbarButton* button);
    xToolbarButton* GetRightButton() const { return m_pRightButton; }

    // Toggles between expanded and collapsed (double click on the tab strip).
    BOOL OnHorzExpand(CPoint point);
    // The expand button of a unit on a left or right bar.
    BOOL OnVertExpand(CPoint point);
    // The modal resize while the left button is held on the unit's slider.
    void OnResizeSlider(CPoint point);

    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    zSize CalcSize(int cx, int cy, DWORD flags) override;
    zRect RecalcLayout(zRect rect, DWORD flags) override;
    BOOL OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnLButtonDown(UINT flags, CPoint point) override;
    BOOL OnLButtonUp(UINT flags, CPoint point) override;

    zRect GetExpandButtonRect();

protected:
    zRect DrawExpandButton(CDC* dc, const RECT* clip, DWORD flags);
    // The layout and paint flags' unit bits: 2 collapsed, 4 popped out.
    DWORD StateFlags() const;

    xToolbarButton* m_pRightButton = nullptr; // owned
};
