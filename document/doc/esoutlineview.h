#pragma once
// The outline view: the model side of the outline pane. It keeps the tree of a document's
// headings, watches the page list's outline bits, lays the tree out and draws it, follows the
// caret with its selection and turns presses into folding and jumps. The pane derives from
// esOutlineWindowAgant and supplies its window services; every action reaches the pane as an
// event message. Logical units are 1/100 pixel at 100 % scale.
#include <windows.h>

#include <functional>

#include "base/zgeometry.h"
#include "base/zlock.h"
#include "base/znocopy.h"
#include "document/doc/esoutline.h"

class esBaseDoc;
class esRender;
class esStyleSheet;
class esOutlineWindowAgant;
namespace eg_gui {
class GDC;
}

// A small control base: borders, scale, colours and the content size.
class esBaseContrl
{
public:
    esBaseContrl() = default;
    esBaseContrl(const esBaseContrl&) = default;
    esBaseContrl& operator=(const esBaseContrl&) = default;
    virtual ~esBaseContrl() = default;

    void SetModifiedFlags() { m_bChanged = 1; }
    int IsModified() const { return m_bChanged; }
    zSize GetSize() const { return m_size; }
    DWORD CheckStyle(DWORD mask) const { return m_dwStyle & mask; }
    int ModifyStyle(DWORD add, DWORD remove);
    // Re-reads the screen scale (percent).
    int GetScale();
    void SetLeftBoder(int n) { m_nBorderLeft = n; }
    void SetRightBoder(int n) { m_nBorderRight = n; }
    void SetTopBoder(int n) { m_nBorderTop = n; }
    void SetBottomBoder(int n) { m_nBorderBottom = n; }
    void SetBoders(int left, int top, int right, int bottom);
    // 0 when style is the one the colours were set for; else it is kept and 1.
    int CheckVisualStyle(int style);
    // Colours 1-5; other numbers answer 0 and change nothing.
    DWORD GetColor(UINT i) const;
    void SetColor(UINT i, DWORD colour);

    int toDpX(int x) const { return (x + m_nBorderLeft) * m_nScale / 10000; }
    int toDpY(int y) const { return (y + m_nBorderTop) * m_nScale / 10000; }
    int toLpX(int x) const { return x * 10000 / m_nScale - m_nBorderLeft; }
    int toLpY(int y) const { return y * 10000 / m_nScale - m_nBorderTop; }
    int toDpSize(int n) const { return n * m_nScale / 10000; }
    int toLpSize(int n) const { return n * 10000 / m_nScale; }

protected:
    int m_bChanged = 1;
    zSize m_size{0, 0};
    DWORD m_dwStyle = 0;
    int m_nScale = 100;
    int m_nBorderLeft = 200;
    int m_nBorderRight = 200;
    int m_nBorderTop = 200;
    int m_nBorderBottom = 200;
    int m_nVisualStyle = -1;
    DWORD m_colors[5] = {0xFF3F3F3Fu, 0xFF3F3F3Fu, 0xFF007F7Fu, 0u, 0xFFDDDDDDu};
};

// An event of the view for its pane.
struct zqEntryMsg
{
    enum Code
    {
        PRESSED = 1,   // a press on a row; 0 ignores it
        EXPANDING = 2, // about to unfold; 0 keeps it folded
        EXPANDED = 3,
        COLLAPSED = 4,
        JUMPING = 5, // about to move to the paragraph; 0 cancels
        JUMPED = 6,  // moved; the entry is selected
    };
    int code = 0;
    esEntry* entry = nullptr;
    zRect rect;       // the entry's row in device pixels
    int hitCode = 0;  // entry_hitcode
};

// The mouse messages the view takes: a left press and a left double click.
enum zqMouseMsg
{
    ZQ_LBUTTONDOWN = 0,
    ZQ_LBUTTONDBLCLK = 3,
};

class esOutlineView : public esBaseContrl
{
public:
    using Send = std::function<int(const zqEntryMsg&)>;

    explicit esOutlineView(esOutlineWindowAgant* agent);
    ~esOutlineView() override;
    Z_NO_COPY(esOutlineView);

    esBaseDoc* GetCurDocument() const { return m_pDocument; }
    esEntry* GetSelectedEntry() const { return m_pSelected; }
    esMainEntry& GetRoot() { return m_root; }
    int GetRebuildBits() const { return m_nRebuild; }
    zSection& GetLock() { return m_lock; }
    esStyleSheet* GetStyleSheet() const;
    // 0 without a selection; else its row in device pixels.
    int GetSelEntryRect(zRect& rect) const;
    // Change detection against doc (which becomes the view's document); 1 when a rebuild waits.
    int CheckOutlineUpFlags(esBaseDoc* doc);
    // Brings the tree up to date; calls onEntries and answers 1 when it has entries.
    int OnDraw(const std::function<void()>& onEntries);
    // Draws the tree.
    void OnDraw(esRender* render);
    // Titles made or updated, then the layout and the content size.
    void CalcRelayout();
    // The hit code of the row at a device point of the scrolled content.
    entry_hitcode OnHitTest(POINT pt);
    void OnPressed(int msg, UINT keys, POINT pt, const Send& send);

protected:
    void Rebuild(const esPara* select);
    void CheckFolderExapnd(zqEntryMsg& m, const Send& send);
    void DrawItem(esEntry* entry, esRender* render, int limit);
    void DrawFoldGlyph(esEntry* entry, esRender* render);
    // Follows the caret in page mode 0 (under the caller's reader guard).
    void FollowCaret();

    // Selects entry (null: none) and keeps its paragraph, which a rebuild selects again: the
    // entry itself may be gone by then.
    void Select(esEntry* entry);

    int m_nFontSize = 850;
    esEntry* m_pSelected = nullptr;
    const esPara* m_pSelectedPara = nullptr; // compared only, never read
    esBaseDoc* m_pDocument = nullptr; // counted
    esOutlineWindowAgant* m_pAgent = nullptr;
    esMainEntry m_root;
    int m_nRebuild = 0;
    WORD m_wFontId1 = 0xFFFF;
    WORD m_wFontId2 = 0xFFFF;
    zSection m_lock;
};

// The pane's side of the view: the window services the view calls back.
class esOutlineWindowAgant
{
public:
    esOutlineWindowAgant() : m_view(this) {}
    virtual ~esOutlineWindowAgant() = default;
    Z_NO_COPY(esOutlineWindowAgant);

    esOutlineView* GetView() { return &m_view; }
    esBaseDoc* GetCurDocument() const { return m_view.GetCurDocument(); }
    virtual void OnSize(int, int) {}

    // Null: the whole window.
    virtual void Invalidate(const RECT* rect) = 0;
    virtual void OnContentSize() = 0;
    virtual void RedrawNow(const RECT* rect) = 0;
    virtual void GetClientRect(RECT* rect) = 0;
    virtual void ShowSelection() = 0;
    virtual int OnEvent(const zqEntryMsg&) { return 1; }

    // Paints the tree on dc (logical units scaled to device pixels).
    void Draw(eg_gui::GDC* dc);
    // 1 (after invalidating) when doc's outline changed or another document is shown.
    int CheckOutlineChange(esBaseDoc* doc);
    void OnMouseEvent(int msg, POINT pt, UINT keys);

protected:
    esOutlineView m_view;
};
