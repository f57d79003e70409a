/*
 * Supplies model drawing with colours, pens, page offsets and editing marks on top of the painter.
 * Colours are resolved to ARGB by GetCoreColor; MakeSolidColor and MakeBrushColor put gray mode,
 * opacity and the fixed colour on top of it, so a new drawing operation should ask one of these
 * two. Drawing methods fetch the surface through GetGraphics and return quietly when there is
 * none. State changes are undone by the caller: OffsetViewOrg with RestoreViewOffset, Save with
 * Restore, and several setters by handing back the value they returned.
 */
#include "document/core/esrender.h"
#include <climits>

#include "document/brushes/espeninfo.h"
#include "document/brushes/esscriber.h"
#include "document/core/epdraw.h"
#include "document/core/esobject.h"
#include "document/core/epcolor.h"
#include "document/core/escolorset.h"
#include "document/style/escolorscheme.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/style/esfont.h"

#include <algorithm>
#include <cmath>

// Shared by all renders; OnCreateGraphics reads them, so a new default reaches a render whose
// device type is still 0 at that time.
eg_gi::egDeviceType esRender::m_edit_device = eg_gi::egDeviceType(1);
eg_gi::egDeviceType esRender::m_play_device = eg_gi::egDeviceType(1);
eg_gi::egDeviceType esRender::m_tool_device = eg_gi::egDeviceType(1);

namespace
{
// Multiplies the alpha byte by alpha / 255, rounding down, and keeps RGB. 0x80112233 with alpha
// 127 gives 127 * 128 / 255 = 63, so 0x3F112233. An alpha of at most 255 keeps the product within
// its byte.
DWORD ScaleAlpha(DWORD argb, DWORD alpha)
{
    DWORD a = alpha * (argb >> 24) / 255;
    return (a << 24) | (argb & 0xFFFFFF);
}
} // namespace

esRender::esRender()
{
}

esRender::esRender(eg_gui::GDC* dc, esStyleSheet* sheet) : esPainter(dc)
{
    Initialize(sheet);
}

esRender::~esRender()
{
}

void esRender::Initialize(esStyleSheet* sheet)
{
    m_pStyleSheet = sheet;
    m_pageIndex = 0;
    // Differs from page index 0, so IsActiveGPage answers 0 on a new render until SetActiveGPage
    // names the page.
    m_activeGPage = -1;
    m_pageNumber = 1;
    m_pageNumberResult = 1;
    m_grayColor = 0xFF000000;
    m_reserved = 0;
    m_pTable = m_pEqu = m_pEquAnchor = m_pPara = m_pGroup = nullptr;
    m_pCompGroup = nullptr;
}

void esRender::SetActiveEqu(esObject* equation)
{
    m_pEqu = equation;
    // Cleared first, so a null equation or a chain without a type 4 object leaves no anchor of the
    // former equation behind.
    m_pEquAnchor = nullptr;
    for (esObject* p = equation ? equation->GetParent() : nullptr; p; p = p->GetParent())
    {
        if (p->GetParent() && p->GetParent()->type() == 4)
        {
            m_pEquAnchor = p;
            break;
        }
    }
}

void esRender::OnCreateGraphics()
{
    // Only device type 0 is still open; a type set earlier stays. Draw mode 2 and above is tested
    // first and so wins over the tool and observe flags.
    if (m_pGraphics || m_deviceType != eg_gi::egDeviceType(0)) return;
    if (m_drawMode >= 2) m_deviceType = m_play_device;
    else if (IsToolMode()) m_deviceType = m_tool_device;
    else if (IsObserveMode()) m_deviceType = eg_gi::egDeviceType(1);
    else m_deviceType = m_edit_device;
}

int esRender::SetDynamicMode(int mode)
{
    int previous = m_dynamicMode;
    m_dynamicMode = mode;
    return previous;
}

int esRender::EnableAuxColor(int on)
{
    int previous = m_auxColor;
    m_auxColor = on;
    return previous;
}

// While the value is nonzero GetFontColor returns it as it is, and MakeSolidColor and
// MakeBrushColor return 0. Passing 0 switches the mode off.
DWORD esRender::SetFixedColor(DWORD argb)
{
    DWORD previous = m_fixedColor;
    m_fixedColor = argb;
    return previous;
}

int esRender::SetGrayMode(int gray)
{
    if (m_drawMode != 1) return 0;
    int previous = m_grayMode;
    // Under the lock bit the mode stays, but the previous value is still returned, so a caller
    // that sets and later puts back needs no test of its own.
    if (!(m_mode & ES_MODE_GRAYLOCK)) m_grayMode = gray;
    return previous;
}

int esRender::SetPageGrayMode(int gray, int reference)
{
    if (m_drawMode != 1 || !IsActiveGPage() || !m_pTUITable) return 0;
    if (!(m_mode & ES_MODE_GRAYLOCK))
    {
        // Unequal values turn gray on. Equal zeros fall back to the default bit, and equal nonzero
        // values leave the mode alone: (2, 1) gives 1, (0, 0) gives 0 or 1 by the bit, (2, 2)
        // changes nothing. The result is the mode now in force, not the previous one as in
        // SetGrayMode.
        if (gray != reference) m_grayMode = 1;
        else if (gray == 0) m_grayMode = (m_mode & ES_MODE_GRAYDEFAULT) ? 1 : 0;
    }
    return m_grayMode;
}

int esRender::AuxColor(esObject* obj)
{
    int previous = m_auxColor;
    // The test of obj comes first so that a null object does not match a canvas that is null too.
    m_auxColor = (m_mode & ES_MODE_AUXCOLOR) && obj &&
                         ((void*)obj == (void*)m_pCanvas || (m_pTUIOwner && m_pTUIOwner == obj))
                     ? 1
                     : 0;
    return previous;
}

void esRender::SetColorScheme(const esColorScheme* scheme)
{
    if (!scheme) scheme = esColorScheme::GetActiveColorScheme();
    m_pScheme = scheme;
    int h, s, l;
    epGetHSV(scheme->GetColor(0xFF01), h, s, l);
    // The gray keeps the lightness of the scheme's text colour.
    DWORD grey = epHSV2ARGB(0, 0, l, 0x9F);
    m_grayColor = grey;
}

DWORD esRender::GetCoreColor(DWORD colour, DWORD alpha)
{
    DWORD argb;
    if (colour < 0x1000000)
    {
        // A reference whose second byte is zero means no colour: 0x000004 gives 0, fully
        // transparent, while 0x3F04 is looked up. Since the lookup takes everything below
        // 0x1000000, an ARGB value with zero alpha cannot be passed as such.
        if ((colour & 0xFF00) == 0) return 0;
        argb = m_pScheme ? m_pScheme->GetColor(colour) : esColorSet::GetColor(colour);
    }
    else argb = colour;
    if (alpha < 255) argb = ScaleAlpha(argb, alpha);
    return argb;
}

// In gray mode the colour is replaced by the gray at half alpha, then opacity applies. With alpha
// 255, gray mode and opacity 128: 255 / 2 = 127, then 127 * 128 / 255 = 63, so the gray comes back
// with alpha 63.
DWORD esRender::MakeSolidColor(DWORD colour, DWORD alpha)
{
    if (m_fixedColor || colour == 0) return 0;
    if (m_grayMode)
    {
        // Full alpha lifts the value above 0x1000000, so GetCoreColor takes it as ARGB and not as
        // a scheme reference.
        colour = m_grayColor | 0xFF000000;
        alpha /= 2;
    }
    if (m_opacity < 255) alpha = alpha * m_opacity / 255;
    return GetCoreColor(colour, alpha);
}

// Unlike MakeSolidColor, gray mode keeps the fill's own colour and only fades it to a quarter: 255
// / 4 = 63. The colour is resolved at full alpha first, so the combined alpha is applied once, at
// the end.
DWORD esRender::MakeBrushColor(DWORD colour, DWORD alpha)
{
    if (m_fixedColor) return 0;
    DWORD argb = GetCoreColor(colour, 255);
    if (m_grayMode) alpha /= 4;
    if (m_opacity < 255) alpha = alpha * m_opacity / 255;
    if (alpha < 255) argb = ScaleAlpha(argb, alpha);
    return argb;
}

DWORD esRender::GetFontColor(esFont* font)
{
    // The fixed colour bypasses gray mode and opacity.
    if (m_fixedColor) return m_fixedColor;
    return MakeSolidColor(font ? font->m_crColor : ES_FONT_AUTO_COLOR, 255);
}

// Kinds up to 1 accept a null font, and kinds 2 and 5 use constants without reading it; the others
// read the font's colour and need a font. From kind 2 on the result passes through MakeBrushColor,
// so it is 0 in fixed mode and fades in gray mode.
DWORD esRender::CalcColor(esFont* font, int kind)
{
    if (kind <= 1) return GetFontColor(font);
    DWORD base;
    if (kind == 2) base = 0x40000000;
    else if (kind == 5) base = 0xFFEEEEEE;
    else if (kind == 3) base = epAdjustBright(GetColor(font->m_crColor));
    else base = epAdjustGray(GetColor(font->m_crColor));
    return MakeBrushColor(base, 255);
}

DWORD esRender::GetSchemeColor(UINT index) const
{
    return m_pScheme ? m_pScheme->GetSchemeColor(index) : esColorSet::GetColorAt((int)index);
}

int esRender::IsSwapMode() const
{
    return esColorSet::IsSwap();
}

DWORD esRender::GetGDIColor(DWORD colour) const
{
    return m_grayMode ? 0x808080 : colour;
}

DWORD esRender::GetGDIColor(const esPenInfo* pen) const
{
    if (m_grayMode) return 0x808080;
    const DWORD c = pen->m_crColor;
    // 0xFF112233 becomes 0x332211. The gray above needs no exchange because its three bytes are
    // equal.
    return ((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16);
}

eg_graphics::egPen* esRender::CreatePen(esDimenStyle* style, int which)
{
    // The cast to int picks the GetPenWidth overload that follows observe mode, not the Direct2D
    // one.
    auto* pen = new eg_graphics::egPen(MakeSolidColor(style->GetPenColor(which), 255),
                                       (float)GetPenWidth((int)style->GetPenWidth(which)));
    pen->SetLineJoin(Gdiplus::LineJoinMiter);
    pen->SetMiterLimit(1.4f);
    return pen;
}

// Observe mode ignores the requested width and draws hairlines: GDI+ strokes a pen of width 0 one
// pixel wide, other devices get an explicit small width.
int esRender::GetPenWidth(int width)
{
    if (!IsObserveMode()) return width;
    return m_deviceType == eg_gi::egDeviceType(1) ? 0 : GetLPM(1, 0.01f);
}

float esRender::GetPenWidth(float width)
{
    if (!m_pGraphics || m_deviceType != eg_gi::egDeviceType(2)) return width;
    Gdiplus::Matrix world;
    m_pGraphics->GetTransform(&world);
    float e[6];
    world.GetElements(e);
    // One device pixel measured in world units along x. At a scale of 0.05 that is 20 units, so
    // width 10 is raised to 20 and width 30 stays. When e[0] is 0, as after a quarter turn, the
    // width itself is used and nothing is divided by zero.
    const float pixel = e[0] != 0 ? 1.0f / std::fabs(e[0]) : width;
    return std::max(width, pixel);
}

namespace
{
void SetDash(eg_graphics::egPen* pen, std::initializer_list<float> dash)
{
    pen->SetDashPattern(dash.begin(), (int)dash.size());
}
} // namespace

void esRender::SetAsDotPen(eg_graphics::egPen* pen)
{
    SetDash(pen, {5, 3});
}

// Styles -1 and 0 also replace the pen's width, and 0 its colour too, so the values the caller
// gave the pen do not survive them.
int esRender::SetPenDashStyle(eg_graphics::egPen* pen, int style)
{
    switch (style)
    {
    case -1:
        pen->SetWidth((float)GetLPM(1, 0.01f));
        SetDash(pen, {3, 3});
        break;
    case 0:
        // Style 0 is drawn only on the active graphic page, outside gray mode, and with at least
        // one of the two show bits set. This is the one case that returns 0, and DrawLines then
        // strokes nothing.
        if (!IsActiveGPage() || m_grayMode || !IsShow(0xA00000)) return 0;
        pen->SetWidth((float)GetLPM(1, 0.01f));
        pen->SetColor(Gdiplus::Color(GetColor(0x3F04)));
        SetDash(pen, {3, 3});
        break;
    case 1: pen->SetDashStyle(Gdiplus::DashStyleSolid); break;
    case 2: SetDash(pen, {2, 2}); break;
    case 3: SetDash(pen, {6, 3}); break;
    case 4: SetDash(pen, {8, 2, 2, 2}); break;
    case 5: SetDash(pen, {8, 2, 2, 2, 2, 2}); break;
    case 6: SetDash(pen, {16, 6, 8, 2, 2, 2}); break;
    default:
        // Below -1 the pen stays; from 7 on the scriber's numbered dashes.
        if (style >= 7) esScriber::SetPenDash(pen, style - 7);
        break;
    }
    return 1;
}

void esRender::DrawLine(BYTE style, DWORD colour, float width, int x1, int y1, int x2, int y2)
{
    POINT pts[2] = {{x1, y1}, {x2, y2}};
    DrawLines(style, colour, width, pts, 2);
}

void esRender::DrawLines(BYTE style, DWORD colour, float width, POINT* points, int count)
{
    eg_graphics::egGraphics* g = GetGraphics(1);
    if (!g || count < 2) return;
    eg_graphics::egPen pen(colour, width);
    if (!SetPenDashStyle(&pen, (int)style)) return;
    std::vector<Gdiplus::Point> pts;
    for (int i = 0; i < count; i++) pts.emplace_back(points[i].x, points[i].y);
    g->DrawLines(&pen, pts.data(), count);
}

UINT esRender::OffsetViewOrg(int dx, int dy, int dPage)
{
    // The page numbers move even when there is no graphics and 0 is returned, so every call needs
    // its RestoreViewOffset. That method adds dPage as well: an offset by 1 is undone with -1.
    m_pageIndex += dPage;
    m_pageNumber += dPage;
    eg_graphics::egGraphics* g = GetGraphics(0);
    if (!g) return 0;
    UINT state = g->Save();
    g->TranslateTransform((float)dx, (float)dy);
    return state;
}

void esRender::RestoreViewOffset(UINT state, int dPage)
{
    RestoreGraphics(state);
    m_pageIndex += dPage;
    m_pageNumber += dPage;
}

UINT esRender::SetGraphicsMode(float scale, float dx, float dy)
{
    eg_graphics::egGraphics* g = GetGraphics(0);
    if (!g) return 0;
    UINT state = g->Save();
    g->TranslateTransform(dx, dy);
    g->ScaleTransform(scale, scale);
    // Kept beside the transform because IsFuzziest and DrawParaHideMark read the scale from here.
    m_scaleX = m_scaleY = scale;
    return state;
}

int esRender::GetClipBounds(RECT* rect)
{
    *rect = RECT{0, 0, 0, 0};
    if (m_pGraphics)
    {
        Gdiplus::Rect r;
        // An empty clip returns 0 with a zero rectangle. Without graphics the result is 1, and the
        // rectangle is the DC's clip box, or zero if there is no DC either.
        if (m_pGraphics->IsVisibleClipEmpty() || !m_pGraphics->GetVisibleClipBounds(&r)) return 0;
        *rect = RECT{r.X, r.Y, r.X + r.Width, r.Y + r.Height};
        return 1;
    }
    if (m_pDC) m_pDC->GetClipBox(rect);
    return 1;
}

namespace
{
// IsVisible widens every rectangle by this much on each side.
const int kVisibleMargin = 100;
} // namespace

int esRender::IsVisible(const RECT* rect)
{
    if (!m_pGraphics || IsToolMode()) return 1;
    // An empty clip meets no rectangle: the one test answers for it too.
    // Rectangles of damaged records may span the whole int range: the widened box is taken in
    // 64 bits and kept within it.
    const auto fit = [](long long v) { return (int)std::clamp<long long>(v, INT_MIN, INT_MAX); };
    // Takes x, y, width and height, so the margin counts twice in the size: left 0 and right 500
    // become x -100 and width 700.
    return m_pGraphics->IsVisible(fit((long long)rect->left - kVisibleMargin), fit((long long)rect->top - kVisibleMargin),
                                  fit((long long)rect->right - rect->left + 2 * kVisibleMargin),
                                  fit((long long)rect->bottom - rect->top + 2 * kVisibleMargin));
}

int esRender::GetVisibleTestBounds(RECT* rect)
{
    // Here IsVisible answers yes to everything, so no bounds may be given; 0 tells the caller to
    // go on testing each rectangle.
    if (!m_pGraphics || IsToolMode()) return 0;
    Gdiplus::Rect r;
    if (!m_pGraphics->GetVisibleClipBounds(&r) || r.Width <= 0 || r.Height <= 0) return 0;
    // The widening IsVisible applies, and two units more for the bounds' rounding to whole units.
    const int margin = kVisibleMargin + 2;
    *rect = RECT{r.X - margin, r.Y - margin, r.X + r.Width + margin, r.Y + r.Height + margin};
    return 1;
}

// Page rectangle and scheme are stored as pointers and must outlive the saved state. Gray mode,
// fixed colour, auxiliary colour, group depth and the graphics transform are not included; they
// are put back through their own calls.
void esRender::Save(DC_STATE* s) const
{
    s->x = m_viewPoint.x;
    s->y = m_viewPoint.y;
    s->page = m_pPageRect;
    s->show = m_show;
    s->mode = m_mode;
    s->selection = m_selection;
    s->pageIndex = m_pageIndex;
    s->activeGPage = m_activeGPage;
    s->pageNumber = m_pageNumber;
    s->pageNumberResult = m_pageNumberResult;
    s->handleSize = m_handleSize;
    s->opacity = m_opacity;
    s->scheme = m_pScheme;
}

void esRender::Restore(const DC_STATE* s)
{
    m_viewPoint = POINT{s->x, s->y};
    m_pPageRect = s->page;
    m_show = s->show;
    m_mode = s->mode;
    m_selection = s->selection;
    m_pageIndex = s->pageIndex;
    m_activeGPage = s->activeGPage;
    m_pageNumber = s->pageNumber;
    m_pageNumberResult = s->pageNumberResult;
    m_handleSize = s->handleSize;
    m_opacity = s->opacity;
    m_pScheme = s->scheme;
}

int esRender::GetViewRect(RECT* rect)
{
    if (!m_pViewRect || !m_pGraphics) return 0;
    Gdiplus::Matrix m;
    if (!m_pGraphics->GetTransform(&m) || !m.IsInvertible()) return 0;
    m.Invert();
    // All four corners are mapped, because under a rotation any of them may become the leftmost or
    // topmost; the result is the upright box around them.
    Gdiplus::PointF pts[4] = {Gdiplus::PointF((float)m_pViewRect->left, (float)m_pViewRect->top),
                              Gdiplus::PointF((float)m_pViewRect->right, (float)m_pViewRect->top),
                              Gdiplus::PointF((float)m_pViewRect->right, (float)m_pViewRect->bottom),
                              Gdiplus::PointF((float)m_pViewRect->left, (float)m_pViewRect->bottom)};
    if (m.TransformPoints(pts, 4) != Gdiplus::Ok) return 0;
    float l = pts[0].X, t = pts[0].Y, r = pts[0].X, b = pts[0].Y;
    for (const auto& p : pts)
    {
        l = std::min(l, p.X);
        t = std::min(t, p.Y);
        r = std::max(r, p.X);
        b = std::max(b, p.Y);
    }
    *rect = RECT{(LONG)l, (LONG)t, (LONG)r, (LONG)b};
    return 1;
}

eg_graphics::egGraphics* esRender::GetGraphicsEx(const Gdiplus::Matrix* m)
{
    eg_graphics::egGraphics* g = GetGraphics(0);
    if (!g) return nullptr;
    Gdiplus::SmoothingMode want = Gdiplus::SmoothingModeAntiAlias;
    if (IsEditMode())
    {
        if (m)
        {
            // The product is formed on a copy, so the graphics keeps its own transform.
            Gdiplus::Matrix current;
            g->GetTransform(&current);
            current.Multiply(m);
            float e[6];
            current.GetElements(e);
            // Upright (e[1] and e[2] near 0) or turned by a quarter (e[0] and e[3] near 0, as in
            // 0, 1, -1, 0). Level and vertical edges then need no antialiasing, while any other
            // angle keeps it.
            const bool aligned = (std::fabs(e[1]) < 0.00001f && std::fabs(e[2]) < 0.00001f) ||
                                 (std::fabs(e[0]) < 0.00001f && std::fabs(e[3]) < 0.00001f);
            if (aligned) want = Gdiplus::SmoothingModeHighSpeed;
        }
        else if (!g->IsInclining()) want = Gdiplus::SmoothingModeHighSpeed;
    }
    if (g->GetSmoothingMode() != want) g->SetSmoothingMode(want);
    return g;
}

void esRender::FillSelRect(RECT* rect, int alternate)
{
    eg_graphics::egGraphics* g = GetGraphics(1);
    if (!g) return;
    // Both colours are translucent, so what lies beneath stays readable. They skip MakeBrushColor,
    // which leaves the selection untouched by gray mode, opacity and the fixed colour.
    const DWORD colour = alternate ? 0x3FFF7F00 : GetCoreColor(0xFF04, 0x3F);
    eg_graphics::egSolidBrush brush{Gdiplus::Color(colour)};
    g->FillRectangle(&brush, zRect(rect->left, rect->top, rect->right, rect->bottom));
}

void esRender::FillSelPath(eg_graphics::egPath* path)
{
    eg_graphics::egGraphics* g = GetGraphics(0);
    if (!g) return;
    eg_graphics::egSolidBrush brush{Gdiplus::Color(GetCoreColor(0xFF04, 0x5F))};
    g->FillPath(&brush, path);
}

void esRender::DrawBreak(RECT*, const WCHAR*)
{
    GetGraphics(1);
}

void esRender::DrawParaHideMark(int x, int y)
{
    const RECT area{x - 1600, y - 800, x, y + 800};
    if (!IsVisible(&area)) return;
    // The dot size is counted in whole pixels and then turned back into world units, so the three
    // dots come out alike. At scale 0.05 it is 160 * 0.05 = 8 pixels; very small scales still give
    // 1.
    const int pixels = std::max(1, (int)(800 / 5 * m_scaleX));
    const int e = pixels * GetLPM(1, 0.01f);
    const bool round = pixels > 3;
    eg_graphics::egGraphics* g = GetGraphics(round ? 0 : 1);
    if (!g) return;
    eg_graphics::egSolidBrush brush{Gdiplus::Color(GetColor(0x3FFF01))};
    // The step of 2 * e leaves a gap as wide as a dot. With e = 160 the row runs from x - 1280 to
    // x - 480, inside the area tested above.
    for (int i = 0, left = x - 3 * e - 800; i < 3; i++, left += 2 * e)
    {
        if (round) g->FillEllipse(&brush, left, y - e / 2, e, e);
        else g->FillRectangle(&brush, left, y - e / 2, e, e);
    }
}

namespace
{
// Points of world space in page space (the facade's device pixels before the page transform).
void ToPage(Gdiplus::Graphics* gpp, Gdiplus::Point* pts, int n)
{
    gpp->TransformPoints(Gdiplus::CoordinateSpacePage, Gdiplus::CoordinateSpaceWorld, pts, n);
}
} // namespace

void esRender::DrawMargins(RECT* text, RECT* paper)
{
    eg_graphics::egGraphics* g = GetGraphics(0);
    if (!g) return;
    // Half the margin, capped: a margin of 3600 gives 1800, one of 10000 gives 3000.
    auto half = [](LONG a, LONG b) { return std::min(3000, (int)std::labs((long)a - b) / 2); };
    const int hl = half(text->left, paper->left), ht = half(text->top, paper->top);
    const int hr = half(text->right, paper->right), hb = half(text->bottom, paper->bottom);
    // Each corner of the text area, then the outer corner its marks reach.
    Gdiplus::Point pts[8] = {{text->left, text->top},      {text->left - hl, text->top - ht},
                             {text->right, text->top},     {text->right + hr, text->top - ht},
                             {text->right, text->bottom},  {text->right + hr, text->bottom + hb},
                             {text->left, text->bottom},   {text->left - hl, text->bottom + hb}};
    // A paint of a band (a typed row, the strip a scroll uncovers) seldom meets a corner: its
    // marks are not stroked then. The box is widened by the pen and the rounding to pixels.
    bool shown[4];
    const int slack = GetLPM(2, 0.01f);
    for (int i = 0; i < 8; i += 2)
    {
        const int x0 = std::min(pts[i].X, pts[i + 1].X), x1 = std::max(pts[i].X, pts[i + 1].X);
        const int y0 = std::min(pts[i].Y, pts[i + 1].Y), y1 = std::max(pts[i].Y, pts[i + 1].Y);
        // Inclined pages skip the clip test and count as shown.
        shown[i / 2] = g->IsInclining() ||
                       g->IsVisible(x0 - slack, y0 - slack, x1 - x0 + 2 * slack + 1, y1 - y0 + 2 * slack + 1);
    }
    if (!shown[0] && !shown[1] && !shown[2] && !shown[3]) return;
    Gdiplus::Graphics* gpp = g->GetGpp();
    if (!gpp) return;
    const Gdiplus::GraphicsState state = gpp->Save();
    if (g->IsInclining()) gpp->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    else
    {
        // Must come before ResetTransform, since the conversion uses the world transform.
        // Afterwards the points are page coordinates and the lines can be stroked without
        // smoothing.
        ToPage(gpp, pts, 8);
        for (int i = 0; i < 8; i += 2)
        {
            pts[i].X += 1;
            pts[i].Y += 1;
        }
        gpp->ResetTransform();
        gpp->SetSmoothingMode(Gdiplus::SmoothingModeNone);
    }
    Gdiplus::Pen pen(Gdiplus::Color(GetColor(0x3F01)), 1);
    for (int i = 0; i < 8; i += 2)
    {
        if (!shown[i / 2]) continue;
        // Each pair gives two arms from the text corner: one level to the outer x, one upright to
        // the outer y.
        gpp->DrawLine(&pen, pts[i].X, pts[i].Y, pts[i + 1].X, pts[i].Y);
        gpp->DrawLine(&pen, pts[i].X, pts[i].Y, pts[i].X, pts[i + 1].Y);
    }
    gpp->Restore(state);
    g->ReleaseGpp(gpp);
}

void esRender::DrawFocusRect(POINT corners[4], int, int alternate)
{
    eg_graphics::egGraphics* g = GetGraphics(0);
    Gdiplus::Graphics* gpp = g ? g->GetGpp() : nullptr;
    if (!gpp) return;
    Gdiplus::Point pts[5];
    // The index wraps so that the fifth point repeats the first corner and closes the outline.
    for (int i = 0; i < 5; i++) pts[i] = Gdiplus::Point(corners[i % 4].x, corners[i % 4].y);
    ToPage(gpp, pts, 5);
    const Gdiplus::GraphicsState state = gpp->Save();
    gpp->ResetTransform();
    // An equal x after the mapping means the first edge is vertical on the page, so the outline
    // needs no antialiasing.
    gpp->SetSmoothingMode(pts[0].X == pts[1].X ? Gdiplus::SmoothingModeHighSpeed
                                               : Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen pen(Gdiplus::Color(GetColor(0x3F04)), 1);
    const Gdiplus::REAL dash[2] = {alternate ? 4.0f : 2.0f, 2.0f};
    pen.SetDashPattern(dash, 2);
    gpp->DrawPolygon(&pen, pts, 5);
    gpp->Restore(state);
    g->ReleaseGpp(gpp);
}

void esRender::DrawBitmap(UINT bitmapId, zPoint at, int dx, int dy, int srcX, int srcY, int width, int height,
                          DWORD transparent)
{
    eg_graphics::egGraphics* g = GetGraphics(1);
    if (!g) return;
    Gdiplus::Point p(at.x, at.y);
    // GDI draws on the HDC without the GDI+ world transform, so the point is mapped beforehand,
    // while the graphics is not yet locked by GetHDC. dx and dy are added after the mapping and
    // are therefore not scaled.
    g->WorldToPage(&p, 1);
    HDC hdc = g->GetHDC();
    if (!hdc) return;
    HBITMAP bitmap = eg_gui::GBitmapLoader::LoadBitmapW(bitmapId);
    if (bitmap)
    {
        HDC mem = ::CreateCompatibleDC(hdc);
        // The former bitmap is remembered to be selected back at the end, because GDI does not
        // delete a bitmap that is still selected into a DC.
        HGDIOBJ old = ::SelectObject(mem, bitmap);
        epTransBitBlt(hdc, p.X + dx, p.Y + dy, width, height, mem, srcX, srcY, transparent);
        ::SelectObject(mem, old);
        ::DeleteDC(mem);
        ::DeleteObject(bitmap);
    }
    // Runs even when the bitmap did not load; GDI+ refuses further drawing on a graphics until its
    // HDC is released.
    g->ReleaseHDC(hdc);
}
