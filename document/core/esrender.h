#pragma once
// The render context every model object draws through. Beyond the painter it carries what the
// model needs to draw the same way in every situation: the mode and show flags that tell editing
// from printing and playing, gray and fixed-colour modes, the colour scheme, the page being drawn
// and the active objects. All colour decisions of the model go through its colour operations, so
// that gray mode, opacity, a fixed colour and the scheme apply everywhere alike. Short-lived: one
// per paint, on one thread.
#include "document/core/espainter.h"
#include "document/core/estextpainter.h"

class esStyleSheet;
class esColorScheme;
class esObject;
class esFont;
class esDimenStyle;
class esRowSelection;
class esTextUI;
class esCanvas;
class esCompGroup;
struct esPenInfo;

namespace eg_graphics
{
class egPen;
}

// Mode-flag bits the render itself reads.
enum : DWORD
{
    ES_MODE_AUXCOLOR = 0x1000,
    ES_MODE_TOOL = 0x4000,
    ES_MODE_OBSERVE = 0x8000,
    ES_MODE_TEXT = 0x10000,
    ES_MODE_GRAPH = 0x20000,
    ES_MODE_EDIT = 0x70000,
    ES_MODE_GRAYLOCK = 0x80000,
    ES_MODE_GRAYDEFAULT = 0x100000,
};

// The saved drawing state; pointer fields are pointer-sized.
struct DC_STATE
{
    int x;
    int y;
    RECT* page;
    DWORD show;
    DWORD mode;
    int selection;
    int pageIndex;
    int activeGPage;
    int pageNumber;
    int pageNumberResult;
    int handleSize;
    DWORD opacity;
    DWORD reserved;
    const esColorScheme* scheme;
};

class esCvsAnchor;
class esRender : public esPainter
{
public:
    esRender(eg_gui::GDC* dc, esStyleSheet* sheet);
    ~esRender() override;

    // Mode tests.
    int IsEditMode() const { return (m_mode & ES_MODE_EDIT) ? 1 : 0; }
    int IsTextMode() const { return (m_mode & ES_MODE_TEXT) ? 1 : 0; }
    int IsGraphMode() const { return (m_mode & ES_MODE_GRAPH) ? 1 : 0; }
    int IsTextOrGraphMode() const { return (m_mode & (ES_MODE_TEXT | ES_MODE_GRAPH)) ? 1 : 0; }
    int IsToolMode() const { return (m_mode & ES_MODE_TOOL) ? 1 : 0; }
    int IsObserveMode() const { return (m_mode & ES_MODE_OBSERVE) ? 1 : 0; }
    int IsSets(DWORD mask) const { return (m_mode & mask) ? 1 : 0; }
    int IsShow(DWORD mask) const { return (m_show & mask) ? 1 : 0; }
    int IsActiveGPage() const { return m_activeGPage == m_pageIndex ? 1 : 0; }
    int IsFuzziest() const { return m_scaleX < 0.009f ? 1 : 0; }
    int IsGrayMode() const { return m_grayMode; }
    int IsDynamicMode() const { return m_dynamicMode; }
    int IsFixedMode() const { return m_fixedColor ? 1 : 0; }
    int InGroup() const { return m_groupDepth > 0 ? 1 : 0; }

    void SetModeFlags(DWORD mode) { m_mode = mode; }
    DWORD GetModeFlags() const { return m_mode; }
    void SetShowFlags(DWORD show) { m_show = show; }
    DWORD GetShowFlags() const { return m_show; }
    void SetPageRect(RECT* page) { m_pPageRect = page; }
    // The point the program's view keeps for its own drawing.
    void SetViewPoint(POINT p) { m_viewPoint = p; }
    POINT GetViewPoint() const { return m_viewPoint; }
    RECT* GetPageRect() const { return m_pPageRect; }
    void SetPageIndex(int index) { m_pageIndex = index; }
    int GetPageIndex() const { return m_pageIndex; }
    void SetActiveGPage(int index) { m_activeGPage = index; }
    // The number shown on the current G page and the last number of its run.
    void SetPageNumber(int number, int last)
    {
        m_pageNumber = number;
        m_pageNumberResult = last;
    }
    int GetPageNumber() const { return m_pageNumber; }
    int GetLastPageNumber() const { return m_pageNumberResult; }
    int SetDynamicMode(int mode);
    int EnableAuxColor(int on);
    // The previous fixed colour.
    DWORD SetFixedColor(DWORD argb);
    DWORD GetGrayColor() const { return m_grayColor; }
    void EnterGroup() { m_groupDepth++; }
    void LeaveGroup() { m_groupDepth--; }
    esStyleSheet* GetStyleSheet() const { return m_pStyleSheet; }
    // The painter of glyph runs, bound to this render.
    esTextPainter* GetTextPainter() { return &m_textPainter; }

    // Gray mode changes only in draw mode 1 (else 0, unchanged); the previous value.
    int SetGrayMode(int gray);
    // Draw mode 1, the active graphic page and a text controller inside a table; else 0.
    int SetPageGrayMode(int gray, int reference);
    // The text controller editing on this page, with what the render needs of it for a draw: the
    // object it edits and the page table its caret stands in (null when none).
    void SetActiveTUI(esTextUI* tui, esObject* owner, esObject* table)
    {
        m_pTUI = tui;
        m_pTUIOwner = tui ? owner : nullptr;
        m_pTUITable = tui ? table : nullptr;
    }
    esTextUI* GetTUI() const { return m_pTUI; }
    // The selection the editing view draws over the page text it shows (borrowed; null: none).
    // The view sets it with the controller; the text's drawing cannot reach the controller.
    void SetDrawSelector(esRowSelection* selector) { m_pDrawSelector = selector; }
    esRowSelection* GetDrawSelector() const { return m_pDrawSelector; }
    void SetActiveCanvas(esCanvas* canvas) { m_pCanvas = canvas; }
    // The equation highlighted while editing; its anchor is the first ancestor (from the
    // equation's parent up) whose own parent has type code 4, null when there is none.
    void SetActiveEqu(esObject* equation);
    esObject* GetActiveEqu() const { return m_pEqu; }
    esObject* GetEquAnchor() const { return m_pEquAnchor; }
    // The line that shows an input-method composition and its group (both borrowed, null for
    // none); paragraph and equation drawing underline the composition from them.
    void SetCompInfo(esObject* line, esCompGroup* group)
    {
        m_pPara = line;
        m_pCompGroup = group;
    }
    esObject* GetCompLine() const { return m_pPara; }
    esCompGroup* GetCompGroup() const { return m_pCompGroup; }
    esCanvas* GetCanvas() const { return m_pCanvas; }
    // The table whose selection is being drawn (borrowed, null for none): its slices leave the
    // table's outer corners in the draw info for the selection layer.
    void SetCurTable(esObject* table) { m_pTable = table; }
    esObject* GetCurTable() const { return m_pTable; }
    // The previous value; on when mode bit 0x1000 is set and obj is the active canvas or the
    // owner of the active text controller.
    int AuxColor(esObject* obj);
    // A null scheme means the active one; the gray colour follows the scheme's text colour.
    void SetColorScheme(const esColorScheme* scheme);
    const esColorScheme* GetColorScheme() const { return m_pScheme; }
    // The anchor mark an anchored canvas leaves for its page table to draw: the anchor, its point
    // and local page, and whether it shows without the canvas being active; the table stores the
    // mark's rectangle back (null anchor: none pending).
    void SetPendingAnchor(esCvsAnchor* anchor, POINT point, int page, int show)
    {
        m_pPendingAnchor = anchor;
        m_anchorPoint = point;
        m_nAnchorPage = page;
        m_bShowAnchor = show;
    }
    esCvsAnchor* GetPendingAnchor() const { return m_pPendingAnchor; }
    POINT GetAnchorPoint() const { return m_anchorPoint; }
    int GetAnchorPage() const { return m_nAnchorPage; }
    int IsAnchorShown() const { return m_bShowAnchor; }
    void SetAnchorMarkRect(const RECT& rect) { m_rcAnchorMark = rect; }
    const RECT& GetAnchorMarkRect() const { return m_rcAnchorMark; }

    // Colours: a value below 0x1000000 is a scheme reference, above it ARGB.
    virtual DWORD GetFontColor(esFont* font);
    virtual DWORD GetCoreColor(DWORD colour, DWORD alpha);
    DWORD GetColor(DWORD colour) { return GetCoreColor(colour, 255); }
    DWORD MakeSolidColor(DWORD colour, DWORD alpha);
    DWORD MakeBrushColor(DWORD colour, DWORD alpha);
    DWORD CalcColor(esFont* font, int kind);
    DWORD GetSchemeColor(UINT index) const;
    int IsSwapMode() const;
    // 0x808080 in gray mode, else the value.
    DWORD GetGDIColor(DWORD colour) const;
    // The pen's ARGB as a GDI colour (red and blue exchanged, alpha dropped), gray in gray mode.
    DWORD GetGDIColor(const esPenInfo* pen) const;

    // Pens.
    int GetPenWidth(int width);
    // On Direct2D at least one device pixel; elsewhere the width.
    float GetPenWidth(float width);
    // A pen of the style's first (which nonzero) or second pen, miter joins; the caller owns it.
    eg_graphics::egPen* CreatePen(esDimenStyle* style, int which);
    // The custom dash 5, 3.
    void SetAsDotPen(eg_graphics::egPen* pen);
    // 0 when the line must not be drawn.
    int SetPenDashStyle(eg_graphics::egPen* pen, int style);
    void DrawLine(BYTE style, DWORD colour, float width, int x1, int y1, int x2, int y2);
    void DrawLines(BYTE style, DWORD colour, float width, POINT* points, int count);

    // Marks of the editing view.
    // Three dots left of (x, y) where a paragraph's hidden text sits.
    void DrawParaHideMark(int x, int y);
    // Corner marks of the text area, reaching halfway into each margin (at most 3000).
    void DrawMargins(RECT* text, RECT* paper);
    // The four corners as a dashed outline in page coordinates.
    void DrawFocusRect(POINT corners[4], int reserved, int alternate);
    // Bitmap resource id copied w x h from (srcX, srcY) to at + (dx, dy), skipping the
    // transparent colour (0xFFFFFFFF: the bitmap's top-left pixel). Nothing without a DC.
    void DrawBitmap(UINT bitmapId, zPoint at, int dx, int dy, int srcX, int srcY, int width, int height,
                    DWORD transparent);

    // Geometry and state.
    UINT OffsetViewOrg(int dx, int dy, int dPage);
    void RestoreViewOffset(UINT state, int dPage);
    UINT SetGraphicsMode(float scale, float dx, float dy);
    int GetClipBounds(RECT* rect);
    void SetViewRect(RECT* rect) { m_pViewRect = rect; }
    // The view rectangle mapped back through the world transform; 0 without one, without
    // graphics or with a singular transform.
    int GetViewRect(RECT* rect);
    // The graphics with the smoothing edit modes want for drawing under m.
    eg_graphics::egGraphics* GetGraphicsEx(const Gdiplus::Matrix* m);
    void FillSelRect(RECT* rect, int alternate);
    void FillSelPath(eg_graphics::egPath* path);
    // Draws nothing; the graphics exists afterwards, at high speed.
    void DrawBreak(RECT* rect, const WCHAR* text);
    int IsVisible(const RECT* rect);
    // Bounds outside which IsVisible answers no, in the same coordinates; 0 when there are none
    // to give (it answers yes everywhere, or the clip is empty). A caller testing many
    // rectangles passes over those outside at no cost: each IsVisible meets the clip anew.
    int GetVisibleTestBounds(RECT* rect);
    void Save(DC_STATE* state) const;
    void Restore(const DC_STATE* state);

    // Default devices; all GDI+ at start.
    static void SetDefaultEditDevice(eg_gi::egDeviceType type) { m_edit_device = type; }
    static eg_gi::egDeviceType GetDefaultEditDevice() { return m_edit_device; }
    static void SetDefaultPlayDevice(eg_gi::egDeviceType type) { m_play_device = type; }
    static eg_gi::egDeviceType GetDefaultPlayDevice() { return m_play_device; }

protected:
    // For derived renderers that build their own device context, then call InitDeviceContext and
    // Initialize.
    esRender();
    void Initialize(esStyleSheet* sheet);
    void OnCreateGraphics() override;

    esStyleSheet* m_pStyleSheet = nullptr;
    int m_auxColor = 0;
    int m_dynamicMode = 0;
    DWORD m_show = 0;
    DWORD m_mode = 0;
    POINT m_viewPoint{0, 0};
    RECT* m_pPageRect = nullptr;
    esTextPainter m_textPainter{this};
    int m_selection = 0;
    int m_pageIndex = 0;
    int m_activeGPage = -1;
    int m_pageNumber = 1;
    int m_pageNumberResult = 1;
    // Used by text and table drawing; none is owned.
    esObject* m_pTable = nullptr;
    esObject* m_pEqu = nullptr;
    esObject* m_pEquAnchor = nullptr;
    // The composing line.
    esObject* m_pPara = nullptr;
    esCompGroup* m_pCompGroup = nullptr;
    esObject* m_pGroup = nullptr;
    DWORD m_grayColor = 0xFF000000;
    DWORD m_fixedColor = 0;
    int m_reserved = 0;
    RECT* m_pViewRect = nullptr;
    esTextUI* m_pTUI = nullptr;
    esRowSelection* m_pDrawSelector = nullptr;
    esObject* m_pTUIOwner = nullptr;
    esObject* m_pTUITable = nullptr;
    esCanvas* m_pCanvas = nullptr;
    int m_groupDepth = 0;
    const esColorScheme* m_pScheme = nullptr;
    // The pending anchor mark (borrowed anchor).
    esCvsAnchor* m_pPendingAnchor = nullptr;
    POINT m_anchorPoint{0, 0};
    int m_nAnchorPage = -1;
    int m_bShowAnchor = 0;
    RECT m_rcAnchorMark{0, 0, 0, 0};

    static eg_gi::egDeviceType m_edit_device;
    static eg_gi::egDeviceType m_play_device;
    static eg_gi::egDeviceType m_tool_device;
};
