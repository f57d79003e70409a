#pragma once
// Windowless panel lists that stack their children from top to bottom, for free-form pages:
// - xxListPanel: a column with wide margins and an optional maximum size;
// - xxForm: a list panel whose buttons report clicks to it as commands, keeping what the clicked
//   button chose (a file path, page proportions) for the derived form that handles them;
// - xxScrollPanel: a column shown in a vertically scrolling child window of its own
//   (xxScrollWnd), with a minimum and a maximum size.
//
// Ownership: the lists own their auto-delete children (xPanelList). The scroll panel's window
// object deletes itself after its last message; the panel only borrows it, forgets it when the
// window goes and deletes it itself only when no window was ever made for it, so that it is
// never deleted twice nor used after its window was destroyed from outside. UI thread only.
#include "base/znocopy.h"
#include "base/zstring.h"
#include "ui/controls/xscrollwnd.h"
#include "ui/frame/xpanellist.h"
#include "ui/frame/xpanelwnd.h"

class xxButton;
class xxScrollPanel;

class xxListPanel : public xPanelList
{
public:
    // Margins of zPixel(10) on every side, no maximum.
    xxListPanel();
    ~xxListPanel() override;

    static const WCHAR* ID() { return u"xxListPanel"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // A value of 0 or less means no maximum.
    void SetMaxSize(int cx, int cy);
    // The first child that is of that id, or null.
    zObject* FindInstance(const WCHAR* id) const;
    // Up to the maximum, and no higher than the children and the margins need.
    zSize CalcSize(int cx, int cy, DWORD flags) override;
    // Placed by the panel base and clipped to bounds; the children from the top of the inside.
    zRect RecalcLayout(zRect bounds, DWORD flags) override;

protected:
    // Measures every child in (cx, cy) clamped to the maximum; the shrunk size.
    zSize MeasureColumn(int cx, int cy, DWORD flags, int maxWidth, int maxHeight);
    // The placed rectangle narrowed to the measure and clipped to bounds.
    void PlaceMeasured(const zRect& bounds);
    // The children, in order, from the top of the inside rectangle.
    void LayoutChildren();

    int m_nMaxWidth = -1;
    int m_nMaxHeight = -1;
};

class xxForm : public xxListPanel
{
public:
    xxForm() = default;

    static const WCHAR* ID() { return u"xxForm"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // Lays the form out again where it stands, repositions it and repaints its place.
    void OnRelayout() override;
    // As the list panel, except that the form then covers the whole of bounds.
    zRect RecalcLayout(zRect bounds, DWORD flags) override;
    // The command of a clicked button of the form; the derived forms handle it.
    virtual void OnCommand(xxButton* button, UINT commandId);

    // What the last clicked button chose; the buttons write them before OnCommand.
    zwstr m_strFile;
    int m_cxPage = 0;
    int m_cyPage = 0;
};

// The scroll panel's window: it paints the panel's children double-buffered, scrolled.
class xxScrollWnd : public xPanelWnd
{
public:
    explicit xxScrollWnd(xxScrollPanel* panel);
    ~xxScrollWnd() override;

    void OnScrollWindow(int dx, int dy) override;
    void OnDraw(CDC* dc) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void GetClientRegion(RECT* rect, int onlyVisibleBars) { m_scroll.GetClientRegion(rect, onlyVisibleBars); }
    virtual CScrollBar* GetScrollBarCtrl(int vertical) { return m_scroll.GetScrollBarCtrl(vertical); }

    void SetBackColorIndex(int code) { m_nBackColor = code; }
    int GetBackColorIndex() const { return m_nBackColor; }
    xxScrollPanel* GetPanel() const { return m_pPanel; }
    xScrollImple& Scroll() { return m_scroll; }

protected:
    void PostNcDestroy() override;

private:
    friend class xxScrollPanel;
    int m_nBackColor = 16;
    xxScrollPanel* m_pPanel; // borrowed; cleared when the window goes
    xScrollImple m_scroll;
};

class xxScrollPanel : public xPanelList
{
public:
    explicit xxScrollPanel(UINT windowId);
    // Destroys an existing window (which then deletes its object); deletes an object that
    // never got a window.
    ~xxScrollPanel() override;
    Z_NO_COPY(xxScrollPanel);

    static const WCHAR* ID() { return u"xxScrollPanel"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    int GetScalebleHeight() override { return 0; }
    void ScaleHeight(float) override {}
    // A window point becomes a content point; unchanged without a window.
    POINT ToLocalPoint(POINT pt) override;
    // Nothing itself: the window repaints the content.
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    xPanelWnd* GetPanelWnd() override { return m_pScrollWnd; }
    zSize CalcSize(int cx, int cy, DWORD flags) override;
    zRect RecalcLayout(zRect bounds, DWORD flags) override;
    // FALSE without a dock site or when the window cannot be made; TRUE when it exists.
    virtual BOOL OnCreateControls(BOOL visible);
    virtual void OnShowControls(BOOL show);
    // The window tells the panel it is going: the panel stops using it.
    void OnScrollWndDestory();

    void SetMiniSize(long cx, long cy) { m_sizeMini = zSize(cx, cy); }
    zSize GetMiniSize() const { return m_sizeMini; }
    void SetMaxSize(int cx, int cy);
    void SetBackColorIndex(int code);
    xxScrollWnd* GetScrollWnd() const { return m_pScrollWnd; }
    // The object is there, bound, with a live window.
    BOOL IsScrollWndExists() const;

private:
    UINT m_nWndID;
    xxScrollWnd* m_pScrollWnd; // see the ownership note above
    zSize m_sizeMini;
    int m_nMaxWidth = -1;
    int m_nMaxHeight = -1;
    BOOL m_bWndMade = FALSE; // a window was created for the current object
};
