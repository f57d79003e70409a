#pragma once
// The resource tree's preview tip: a borderless popup beside a tree item that shows the item's
// stored content drawn small: one drawing with its size (kind 4), a stored document (kind 5) or
// a whole symbol group as a grid (kind 6). The tree owns one tip, creates its window on the
// first preview and hands it each item's stored bytes, which the tip owns from then on.
//
// The bytes come from library files of any origin: they are read from a bounded buffer, inside
// the exception guard; what cannot be read shows no preview.
#include <afxwin.h>
#include <afxcmn.h>

#include <vector>

#include "base/znocopy.h"
#include "base/zstring.h"

class epResTreeCtrl;
namespace Gdiplus
{
class Image;
}
class epSymbolList;
class esMiniDoc;
class zSharedMemory;

class epWndResTip : public CWnd
{
    DECLARE_DYNAMIC(epWndResTip)
public:
    explicit epWndResTip(epResTreeCtrl* tree);
    ~epWndResTip() override;
    Z_NO_COPY(epWndResTip);

    // The popup window (hidden until an item is shown).
    BOOL Create(CWnd* parent);
    // Takes the block over. With an item the preview is shown at once; without one the tip hides
    // after 100 ms unless the mouse is inside it.
    void SetItem(HTREEITEM item, zSharedMemory* block);
    // The item is the one asked for, or with none asked for the one shown.
    BOOL IsTipItem(HTREEITEM item) const;
    void HideLater();

    // Reads the item's bytes into the content; FALSE for a refused version or damaged bytes.
    BOOL LoadItem(zSharedMemory* block);
    // The popup's size for the loaded content, in pixels.
    SIZE GetTipSize();
    // Where the popup of the size goes beside the item's screen rectangle in the work area.
    static POINT PlaceBeside(const RECT& item, SIZE size, const RECT& work);
    // The zoom (pixels per 10000 units) that fits a document of that size.
    static int ZoomFor(int width, int height);
    // The image shrunk towards the rectangle's centre and faded for step a (0 whole, 100 gone).
    static void DrawFadeFrame(HDC target, const RECT& rect, Gdiplus::Image* image, int a);
    // The steps of the opening (80 down to 0) and closing (20 up to 80) animations.
    static std::vector<int> FadeSteps(BOOL opening);
    // Runs the opening or closing animation over what lies under the window; the steps shown.
    void Animate(BOOL opening);
    // The content as it paints, in a bitmap of the client's size (the caller deletes it).
    Gdiplus::Image* RenderContent();

    epResTreeCtrl* tree;
    HTREEITEM requested = nullptr;
    HTREEITEM shown = nullptr;
    zSharedMemory* pending = nullptr; // owned
    int timerState = 0;               // 0 idle, 1 shown, -1 hide due
    int kind = -1;                    // 0 a message, 4 a drawing, 5 a document, 6 a group
    zwstr text;
    esMiniDoc* miniDoc = nullptr;    // owned
    epSymbolList* symbols = nullptr; // owned
    int zoom = 75;
    int hover = -1;
    int pressed = 0;
    int animating = 0;
    epSymbolList* picked = nullptr; // owned until the next pick
    // The steps the last animation drew (tests read them).
    std::vector<int> lastSteps;
    int torn = 0;
    POINT docOrigin{0, 0};
    // One tooltip per symbol of a group's grid, naming it.
    CToolTipCtrl tooltip;
    // Drags the tip started (a group's symbol or the shown tree item), for the tests.
    int drags = 0;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Sets up the group's tooltips for the client rectangle less the margin.
    void SetGroupTooltips();

    static constexpr UINT kTimerId = 2000;
    static constexpr UINT kDelayMs = 100;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnMouseLeave();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnKillFocus(CWnd* next);
    DECLARE_MESSAGE_MAP()

private:
    void ShowPending();
    void ResetContent();
    void PaintSymbol(CDC* dc, const RECT& inner);
    void PaintDocument(CDC* dc, const RECT& client);
    void PaintContent(CDC* dc, const RECT& all);
    // The symbol of a group's grid under a client point, or -1.
    int GroupHit(CPoint point) const;
    // Held on a group's symbol: the group leaves the tip, which hides, and the symbol is dragged.
    void DragSymbol(int index);
    // A mouse button message arrives within the time (the program clock moves while it waits).
    BOOL ButtonComesWithin(DWORD ms) const;
    int tracking = 0;
};
