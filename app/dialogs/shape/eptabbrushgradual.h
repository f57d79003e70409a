#pragma once
// The gradient page of the fill dialog (template 1067): a gradient as colour stops, or as two end
// colours with blend factors between them; a path kind (linear, or a path shape of the graphics
// layer) with an angle or a centre; a wrap mode and repeats. Ten presets, a stop bar on which
// stops are added, dragged, dragged off and deleted, and a direction control.
//
// The page keeps its own copy of the stops and a change mask in the brush's feature-bit layout;
// only OK writes the brush (EPM_BRUSHPAGEAPPLY). The editing steps are public so that the
// mouse handlers and the tests go through the same code.
#include <afxwin.h>

#include <memory>

#include "app/dialogs/shape/epbrushpage.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xnumedit.h"
#include "ui/controls/xstripbuttons.h"

class esBrushInfo;

constexpr UINT IDD_EPTABBRUSHGRADUAL = 1067;
constexpr int IDC_GRAD_PRESETS = 5329;
constexpr int IDC_GRAD_PATH = 5325;
constexpr int IDC_GRAD_WRAP = 5032;
constexpr int IDC_GRAD_REPEAT_H = 5323;
constexpr int IDC_GRAD_REPEAT_V = 5324;
constexpr int IDC_GRAD_COLORS = 5016;
constexpr int IDC_GRAD_COMPOSE = 5017;
constexpr int IDC_GRAD_REVERSE = 5229;
constexpr int IDC_GRAD_BAR = 5327;
constexpr int IDC_GRAD_POSITION = 5000;
constexpr int IDC_GRAD_DELETE = 5487;
constexpr int IDC_GRAD_DIRECTION = 5328;
constexpr int IDC_GRAD_DIRECTION_LABEL = 5231;
constexpr int IDC_GRAD_COLOR = 5056;
constexpr int IDC_GRAD_LIGHT = 5513;
constexpr int IDC_GRAD_TRANS = 5514;
constexpr UINT IDN_GRAD_COLOR = 5211;
constexpr UINT IDS_EPBRUSH_GRADIENT = 2256;
// The cursor over a spot that adds a stop, a direction handle or a preset.
constexpr UINT IDC_GRAD_CURSOR = 1975;

class epTabBrushGradual : public epBrushPage
{
public:
    static constexpr int kMaxStops = 20;
    static constexpr int kPresets = 10;

    struct ColorStop
    {
        DWORD colour;
        float position;
    };
    struct BlendStop
    {
        float position;
        float factor;
    };
    // Stops sorted, with an end stop added at 0 and at 1 where missing (flags 0x40 / 0x80).
    struct Normal
    {
        int count = 0;
        float positions[kMaxStops + 2]{};
        float values[kMaxStops + 2]{}; // blend factors
        DWORD colours[kMaxStops + 2]{};
        DWORD flags = 0;
    };

    // The brush is borrowed: it must outlive the page. The page loads from it at once.
    epTabBrushGradual(esBrushInfo* brush, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;

    // Nothing is written while the page is incomplete; the preview is the gradient.
    EP_BRUSH_PAGE_OVERRIDES;

    // Editing steps, each marking the change and repainting like the mouse does.
    // x is a fraction of the bar; FALSE when refused (outside 0..1 or 20 stops).
    BOOL InsertStop(float x);
    void Reverse();
    void DeleteStop();
    void ApplyPreset(int index);
    // Handle k (0 top-left, clockwise to 7 left-middle) of the direction control.
    void PickHandle(int k);
    void SetMode(int mode);
    void SetPathKind(int kind);
    void SetWrap(int wrap);
    void SelectColorStop(int index);
    void SelectBlendStop(int index);
    // Position (0..10000) of the selected stop; re-sorts with the selection following.
    void SetSelectedPosition(int value);
    // Colour of the selection's target (the selected stop, or an end colour in blend mode).
    void SetTargetColor(DWORD colour);
    // Moves the selected stop off the bar (FALSE when it must stay) or back onto it.
    BOOL DetachDragged();
    void AttachDragged();

    int GetMode() const { return m_nMode; }
    int GetPathKind() const { return m_nPathKind; }
    int GetWrap() const { return m_nWrap; }
    int GetAngle() const { return m_nAngle; }
    float GetCentreX() const { return m_fCentreX; }
    float GetCentreY() const { return m_fCentreY; }
    DWORD GetMask() const { return m_dwMask; }
    int GetColorCount() const { return m_nColorCount; }
    int GetBlendCount() const { return m_nBlendCount; }
    const ColorStop& GetColorStop(int i) const { return m_colors[i]; }
    const BlendStop& GetBlendStop(int i) const { return m_blends[i]; }
    int GetSelColor() const { return m_nSelColor; }
    int GetSelBlend() const { return m_nSelBlend; }

    Normal NormalColors() const;
    Normal NormalBlends() const;
    // Colour a mixed into b at t: a reference to the same scheme entry when both are one.
    static DWORD InterpolateEpColor(DWORD a, DWORD b, float t);
    // ARGB of two colours mixed channel by channel, truncated.
    static DWORD MixArgb(DWORD a, DWORD b, float t);

    // Geometry in page client coordinates.
    RECT GetBarRect();
    RECT GetStripRect();
    RECT GetDirectionRect();
    RECT GetPresetRect(int index);
    // Where the marker of a colour stop (blend stop in blend mode) sits under the strip.
    POINT GetStopPoint(int index);
    POINT GetHandlePoint(int k);

    xColorButton m_color;
    xLightButton m_light;
    xTransButtonEx m_trans;
    xNumEdit m_repeatH;
    xNumEdit m_repeatV;
    xNumEdit m_position;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnModeClicked();
    afx_msg void OnReverse();
    afx_msg void OnDelete();
    afx_msg void OnSelchangeWrap();
    afx_msg void OnSelchangePath();
    afx_msg LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void LoadFromBrush();
    void LoadStops();
    void Mark(DWORD bits);
    void UpdateStopControls();
    void ShowTargetColor(DWORD colour);
    void Repaint();
    // The colour the colour buttons edit, or a null pointer without one.
    DWORD* TargetColor();
    void SortColors();
    void SortBlends();
    int RepeatValue(const xNumEdit& edit, int stored) const;

    void PaintBar(CDC* dc);
    void PaintMarker(CDC* dc, int x, int y, int d, DWORD argb, BOOL selected, BOOL above);
    void PaintDirection(CDC* dc);
    void PaintPresets(CDC* dc);
    void FillGradient(CDC* dc, const RECT& rect, int alpha, BOOL forBar);

    // Mouse: hit tests and the three drags.
    BOOL OnBarClick(CPoint point);
    BOOL OnDirectionClick(CPoint point);
    int HitPreset(CPoint point);
    int HitHandle(CPoint point);
    int HitStop(CPoint point);
    BOOL InAddBand(CPoint point);
    void DragStop(BOOL added);
    void DragFactor();
    void DragDirection();
    RECT GetFactorRect();

    esBrushInfo* m_pBrush; // borrowed
    DWORD m_dwMask = 0;
    int m_nMode = 0;
    ColorStop m_colors[kMaxStops]{};
    int m_nColorCount = 0;
    BlendStop m_blends[kMaxStops]{};
    int m_nBlendCount = 0;
    int m_nSelColor = 0;
    int m_nSelBlend = -1;
    int m_nAngle = 0;
    float m_fCentreX = 0.5f;
    float m_fCentreY = 0.5f;
    int m_nPathKind = -1;
    int m_nWrap = 0;
    // Repeats as loaded: 0 leaves the edit empty.
    int m_nRepeatH = 1;
    int m_nRepeatV = 1;
    // A dragged stop taken off the bar: its list's count is one less while it is off.
    BOOL m_bDetached = FALSE;
    // What lies behind the stop bar and the direction control, taken at their first paint so
    // that a page over a drawn background repaints them over it.
    std::unique_ptr<CBitmap> m_pBarBack;
    std::unique_ptr<CBitmap> m_pDirectionBack;
};
