#pragma once
// Two small windowed panels for playback screens.
//
// The mini toolbar: a toolbar panel with its own window that shows its buttons in one row of
// small buttons of one height, which its host sets in device pixels. The seek bar (video panel):
// a dock panel that draws a groove, the played part and a round thumb, and lets the user drag
// the position, reported in thousandths.
//
// Ownership: the mini toolbar owns its buttons and its window (destroyed with the object); the
// host lays both panels out through its own layout. User-interface thread only; seeking runs a
// modal polling loop on it.
#include "base/znocopy.h"
#include "ui/frame/xpanelwnd.h"
#include "ui/frame/xtoolbarpanel.h"

class xMiniToolbar : public xToolbarPanel
{
public:
    // A bar zPixel(20) high.
    xMiniToolbar();
    ~xMiniToolbar() override;
    Z_NO_COPY(xMiniToolbar);

    static const WCHAR* ID() { return u"xMiniToolbar"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    // "xToolbarPanel": filed with the toolbar panels.
    const WCHAR* className() const override;

    // The background (kind 1), then the buttons as in every toolbar panel.
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    xPanelWnd* GetPanelWnd() override { return &m_wndPanel; }
    // One row at the bar height; the offered size is not used.
    zSize CalcSize(int cx, int cy, DWORD flags) override;
    // Takes its measured size from the side the alignment bits (flags & 0xF000) name, places its
    // window there and its buttons left to right; answers the rest.
    zRect RecalcLayout(zRect rect, DWORD flags) override;

    // FALSE when the window cannot be made; on success the parent is owner and dock site.
    BOOL Create(CWnd* parent, UINT id, DWORD style);
    // Device pixels, not scaled.
    void SetSize(int height) { m_nBarHeight = height; }
    int GetBarHeight() const { return m_nBarHeight; }
    UINT GetWindowID() const { return m_nWindowID; }

private:
    int m_nBackStyle = 1;
    xPanelWnd m_wndPanel;
    UINT m_nWindowID = 0;
    int m_nBarHeight;
};

class xVideoPanel : public xBaseDockPanel
{
public:
    xVideoPanel() = default;
    ~xVideoPanel() override;
    Z_NO_COPY(xVideoPanel);

    // Dark face, the groove, the played part and the thumb.
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    // The rectangle's width by zPixel(45), placed by its alignment; answers the rest.
    zRect RecalcLayout(zRect rect, DWORD flags) override;
    // A press on the bar runs the seek: -1 announced, the position followed while the left
    // button is held, the final position reported. FALSE off the bar or on a bar with no groove.
    BOOL OnLButtonDown(UINT keyFlags, CPoint pt) override;
    // Seeking, for a host to react to: -1 when a drag begins, the final position when it ends.
    virtual void OnSeekProgress(int) {}
    // Clamped to [0, 1000]; a change repaints the bar.
    virtual void SetProgress(int position);

    // FALSE when the window cannot be made; on success the parent is owner.
    BOOL Create(CWnd* parent, DWORD style, UINT id);
    int GetProgress() const { return m_nPosition; }
    zRect GetTrackRect() const { return m_rectTrack; }
    // The bar less zPixel(8) a side.
    zRect GrooveRect() const;
    // The position for a point x of the face window; -1 when the groove has no width, as then
    // no position belongs to any point.
    int PositionAt(int x) const;

private:
    zRect m_rectTrack;
    int m_nPosition = 0;
};
