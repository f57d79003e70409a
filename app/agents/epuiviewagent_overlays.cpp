// The editing overlays the view agent paints over the active page once the page itself is
// drawn: the page margins, the editing states of the canvas or of the presentation page, the
// dot grid, the arrows of the reference-line origin, the guide lines and, while a header or
// footer is edited, the band that marks it. Every step silently skips what it cannot get (no reference
// lines, no canvas, no graphics, no device context, no header).
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <algorithm>

#include "app/shell/epapp.h"
#include "app/shell/epdocument.h"
#include "base/zstring.h"
#include "base/zsystem.h"
#include "document/animation/tprokpr.h"
#include "document/canvas/escanvas.h"
#include "document/core/eshelper.h"
#include "document/core/esmatrix.h"
#include "document/core/eptext.h"
#include "document/core/esrender.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esheader.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/geometry/esgraph.h"
#include "document/scene/elfxpage.h"
#include "document/segments/esrefline.h"
#include "document/tables/esframetable.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
// Below this zoom no overlay is drawn; the band shows its label from the second one up.
const int kOverlayMinZoom = 30;
const int kBandLabelZoom = 50;
// The closed outline of an axis arrow from the origin, x axis; the y arrow swaps each pair.
const POINT kArrowShape[5] = {{6400, 0}, {6400, -600}, {8000, 0}, {6400, 600}, {6400, 0}};
const DWORD kAxisLine[2] = {0x500000FF, 0x50FF0000};
const DWORD kAxisFill[2] = {0xAF0000FF, 0xAFFF0000};
const DWORD kArrowOutline = 0x7FFFFFFF;
// Edit-mode bits that hide the page overlays; of the presentation page, path editing and the
// transform frame.
const DWORD kEditModeNoOverlay = 48;
const DWORD kEditModePathEdit = 128;
const DWORD kEditModeTransform = 2;
// The render flags of graphics editing (set by the render's set-up).
const DWORD kRenderGraphEditFlags = 0x20000 | 0x40000;
// The colour code of the dot grid.
const DWORD kGridColour = 0xFF01;
// The second origin's cross.
const DWORD kSecondOriginCross = 0xFFFF0000;
// Page modes of header and footer editing.
const int kHeaderMode = 2;
const int kFooterMode = 3;
// The band's label: header, footer, the prefixes of first, even and odd page tables, and the
// word for a table taken from another page.
const WORD kStrHeader = 3126;
const WORD kStrFooter = 3127;
const WORD kStrOdd = 3145;
const WORD kStrEven = 3146;
const WORD kStrFirst = 3147;
const WORD kStrInherited = 3168;

// The graphics' clip is narrowed to the rectangle (world coordinates): a frame that repaints a
// part of the view keeps its own clip.
void SetClipRect(Gdiplus::Graphics* graphics, const RECT& r)
{
    graphics->SetClip(Gdiplus::RectF((float)r.left, (float)r.top, (float)(r.right - r.left), (float)(r.bottom - r.top)),
                      Gdiplus::CombineModeIntersect);
}

std::u16string AppString(WORD number)
{
    const WCHAR* text = esHelper::LoadAppString(number);
    return text ? std::u16string(text) : std::u16string();
}
} // namespace

void epUIViewAgent::DrawPageOverlays(esRender* render, int vpage)
{
    if (!render || IsDetached()) return;
    // Our page drawing stands at the paper's first page: a second page's overlays lie its
    // offset to the right.
    UINT cookie = 0;
    bool shifted = false;
    if (vpage >= 0 && (vpage & esVolume::RIGHT_HALF) && m_volume.GetPaperPage(vpage))
    {
        const SIZE second = m_volume.GetPageOffset(vpage), first = m_volume.GetPageOffset(vpage & ~esVolume::RIGHT_HALF);
        cookie = render->OffsetViewOrg(second.cx - first.cx, 0, 1);
        shifted = true;
    }
    DrawViewOverlays(render);
    if (shifted) render->RestoreViewOffset(cookie, -1);
}

void epUIViewAgent::DrawViewOverlays(esRender* render)
{
    if (IsEmbedded())
        DrawEmbeddedOverlays(render);
    else
        DrawPagedOverlays(render);
}

void epUIViewAgent::DrawPagedOverlays(esRender* render)
{
    if (m_nMouseLock || m_nZoom < kOverlayMinZoom || IsInPlaceActive()) return;
    if (!IsHomeWork(0)) m_volume.DrawPageMargins(render);
    const int project = IsProjectMode();
    if (project)
    {
        elfXPage* xpage = m_pDocument ? m_pDocument->GetXPage(1) : nullptr;
        if (!xpage) return;
        if (TProKpr* keeper = xpage->GetProKpr())
        {
            keeper->DrawRoleIndexs(render);
            if (GetEditMode(kEditModePathEdit))
                keeper->DrawPathEditState(render);
            else
            {
                if (GetEditMode(kEditModeTransform)) keeper->DrawTransformMode(render);
                keeper->DrawRoleEditState(render, m_nActiveTool == 1);
            }
        }
    }
    else if (IsCanvasInput() || IsRotatingShapes())
        m_pDocument->DrawEditStates(render);
    if (GetEditMode(kEditModeNoOverlay)) return;
    esPageList* list = GetPageList();
    if (!list) return;
    const int mode = list->GetPageMode();
    if (mode == kHeaderMode || mode == kFooterMode)
    {
        if (!m_volume.GetPaperPage(-1)) return;
        RECT paper;
        m_volume.GetPageRect(-1, &paper, 1);
        RECT* before = render->GetPageRect();
        render->SetPageRect(&paper);
        DrawHeaderFooterBand(render, mode);
        render->SetPageRect(before);
        return;
    }
    if (project || !IsCanvasInput()) return;
    DrawDotGrid(render);
    DrawRefLines(render, 1);
}

void epUIViewAgent::DrawEmbeddedOverlays(esRender* render)
{
    if (m_nMouseLock || m_nZoom < kOverlayMinZoom) return;
    if (m_pDocument) m_pDocument->DrawEditStates(render);
    esPageList* list = GetPageList();
    esRefLine* lines = list ? list->GetRefLine() : nullptr;
    const int flags = GetRefLineFlags();
    if ((render->GetModeFlags() & kRenderGraphEditFlags) && lines && (flags & 0x0F))
        if (Gdiplus::Graphics* graphics = render->GetGpp(3))
        {
            const Gdiplus::PointF o = lines->GetCurrentOrigin(nullptr);
            const POINT origin{zFtoL(o.X), zFtoL(o.Y)};
            if (flags & 3)
                if (esCanvas* canvas = lines->GetCanvas(); canvas && PrepareGridTile(render, flags))
                {
                    RECT clip;
                    render->GetClipBounds(&clip);
                    const Gdiplus::GraphicsState state = graphics->Save();
                    canvas->ModifyTransfrom(graphics);
                    canvas->ToInternal(&clip);
                    m_dotGrid.OnDraw(graphics, &clip, zPoint(origin.x, origin.y));
                    graphics->Restore(state);
                }
            if (flags & 0x0C) DrawOriginArrows(graphics, origin, lines);
            render->ReleaseGpp(graphics);
        }
    DrawCanvasRefLines(render);
}

void epUIViewAgent::DrawCanvasRefLines(esRender* render)
{
    DrawRefLines(render, 0);
}

void epUIViewAgent::DrawRefLines(esRender* render, int paged)
{
    esPageList* list = GetPageList();
    esRefLine* lines = list ? list->GetRefLine() : nullptr;
    if (!lines || !m_pDocument || (m_pDocument->GetHeaderFlags() & ES_HDR_REFLINE_A)) return;
    const DWORD colour = render->GetColor(m_pDocument->GetReflineColor());
    const WORD style = m_pDocument->GetReflineStyle();
    esCanvas* canvas = lines->GetCanvas();
    if (!canvas)
    {
        lines->DrawRefline(render, colour, style);
        return;
    }
    // The paged view draws no guide lines over a space of its own.
    if (paged && canvas->Get3DSpace()) return;
    eg_graphics::egGraphics* graphics = render->GetGraphics(0);
    if (!graphics) return;
    const UINT state = canvas->InToCanvas(graphics);
    lines->DrawRefline(render, colour, style);
    graphics->Restore(state);
}

int epUIViewAgent::PrepareGridTile(esRender* render, int flags)
{
    const DWORD c = render->GetColor(kGridColour);
    return m_dotGrid.InitImage(c, c, (WORD)(flags & 3), (WORD)GetRefLineMode(), m_nGridStep, m_nZoom);
}

int epUIViewAgent::ShownDotGridFlags()
{
    esPageList* list = GetPageList();
    esRefLine* lines = list ? list->GetRefLine() : nullptr;
    esCanvas* canvas = lines ? lines->GetCanvas() : nullptr;
    if (m_volume.IsInvalid() || !canvas || canvas->Get3DSpace()) return 0;
    // Shown only while something is being worked on, unless the setting says always.
    if (epAutoHideGrid && !canvas->GetActive() && !m_nActiveTool) return 0;
    return GetRefLineFlags();
}

void epUIViewAgent::DrawDotGrid(esRender* render)
{
    esPageList* list = GetPageList();
    esRefLine* lines = list ? list->GetRefLine() : nullptr;
    esCanvas* canvas = lines ? lines->GetCanvas() : nullptr;
    int flags = ShownDotGridFlags();
    if (!flags) return;
    if ((flags & 3) && !PrepareGridTile(render, flags)) flags &= ~3;
    if (!flags) return;
    Gdiplus::Graphics* graphics = render->GetGpp(3);
    if (!graphics) return;
    esDocPage* page = list->GetActivePage();
    const Gdiplus::PointF o = lines->GetCurrentOrigin(page);
    const POINT origin{zFtoL(o.X), zFtoL(o.Y)};
    const int g = m_volume.GetActiveGPage();
    // The grid is drawn for the active page; the render's page is given back after it.
    const int indexBefore = render->GetPageIndex();
    RECT* rectBefore = render->GetPageRect();
    render->SetPageIndex(g);
    RECT pageRect;
    m_volume.GetPageRect(m_volume.GetActiveVPage(), &pageRect, 0);
    render->SetPageRect(&pageRect);
    if (flags & 0x0C) DrawOriginArrows(graphics, origin, lines);
    if (flags & 3)
    {
        const Gdiplus::GraphicsState state = graphics->Save();
        RECT area{0, 0, 0, 0};
        bool internal = false;
        const int mode = list->GetPageMode();
        if (mode == 8)
            m_volume.GetPageRect(-1, &area, 1);
        else if (mode == 4)
        {
            esMstPage* master = page ? page->GetMstPage() : nullptr;
            int number = 0;
            if (page) page->GetPageNumber(g, number);
            if (master) master->GetFmtPageRect(&area, number);
        }
        else if (!canvas->IsExtArea())
        {
            const zRect& frame = canvas->GetFrameRect();
            area = RECT{frame.left, frame.top, frame.right, frame.bottom};
            internal = true;
        }
        else if (IsEntirePageMode())
        {
            area = pageRect;
            SetClipRect(graphics, RECT{area.left, area.top, area.right + 100, area.bottom + 100});
        }
        else
            render->GetClipBounds(&area);
        canvas->ModifyTransfrom(graphics);
        if (!internal) canvas->ToInternal(&area);
        m_dotGrid.OnDraw(graphics, &area, zPoint(origin.x, origin.y));
        graphics->Restore(state);
    }
    render->ReleaseGpp(graphics);
    render->SetPageRect(rectBefore);
    render->SetPageIndex(indexBefore);
}

void epUIViewAgent::DrawOriginArrows(Gdiplus::Graphics* graphics, POINT origin, esRefLine* lines)
{
    if (!graphics || !lines) return;
    const Gdiplus::GraphicsState state = graphics->Save();
    if (esCanvas* canvas = lines->GetCanvas()) canvas->ModifyTransfrom(graphics);
    const DWORD option = lines->GetRefLine();
    const float sx = (option & ES_REFLINE_X_REVERSED) ? -1.0f : 1.0f;
    const float sy = (option & ES_REFLINE_Y_REVERSED) ? -1.0f : 1.0f;
    const int m = GetRefLineMode();
    const float cx = (float)origin.x + (m == 0 ? 1 : 0), cy = (float)origin.y + (m == 0 ? 1 : 0);
    Gdiplus::PointF arrows[2][5];
    for (int i = 0; i < 5; i++)
    {
        const float px = (float)kArrowShape[i].x, py = (float)kArrowShape[i].y;
        arrows[0][i] = Gdiplus::PointF(cx + px * sx, cy + py * sy);
        arrows[1][i] = Gdiplus::PointF(cx + py * sx, cy + px * sy);
    }
    if (m)
    {
        esMatrix view;
        view.SetViewMode((DWORD)m, zPoint((int)cx, (int)cy));
        view.TransformPoints(arrows[0], 5);
        view.TransformPoints(arrows[1], 5);
    }
    Gdiplus::RectF visible;
    if (graphics->GetVisibleClipBounds(&visible) == Gdiplus::Ok)
        for (int axis = 0; axis < 2; axis++)
        {
            Gdiplus::PointF p1, p2;
            if (!esGraph::GetLineFormRect(Gdiplus::PointF(cx, cy), arrows[axis][0], visible, p1, p2)) continue;
            graphics->SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
            Gdiplus::Pen pen(Gdiplus::Color(kAxisLine[axis]), 1);
            graphics->DrawLine(&pen, p1, p2);
            graphics->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
            pen.SetColor(Gdiplus::Color(kArrowOutline));
            graphics->DrawLines(&pen, arrows[axis], 5);
            Gdiplus::SolidBrush fill{Gdiplus::Color(kAxisFill[axis])};
            graphics->FillPolygon(&fill, arrows[axis], 5);
        }
    if (const Gdiplus::PointF* other = lines->GetOtherOrg())
    {
        // A cross along both arrows' directions, as far out as the arrows start.
        graphics->SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
        Gdiplus::Pen pen(Gdiplus::Color(kSecondOriginCross), 1);
        for (int axis = 0; axis < 2; axis++)
        {
            const float dx = arrows[axis][0].X - cx, dy = arrows[axis][0].Y - cy;
            graphics->DrawLine(&pen, other->X - dx, other->Y - dy, other->X + dx, other->Y + dy);
        }
    }
    graphics->Restore(state);
}

void epUIViewAgent::DrawHeaderFooterBand(esPainter* painter, int mode)
{
    esRender* render = dynamic_cast<esRender*>(painter);
    esPageList* list = GetPageList();
    esDocPage* page = list ? list->GetActivePage() : nullptr;
    RECT* pageRect = render ? render->GetPageRect() : nullptr;
    if (!page || !pageRect) return;
    const int g = m_volume.GetActiveGPage();
    esFrameTable* table = mode == kHeaderMode ? page->GetHeader(g) : page->GetFooter(g);
    if (!table) return;
    eg_graphics::egGraphics* graphics = render->GetGraphics(0);
    if (!graphics) return;
    // The line: a header's below the page's top and its table, a footer's above both.
    RECT client;
    m_volume.GetPageRect(-1, &client, 0);
    const RECT bounds = table->GetBounds();
    const LONG y = mode == kHeaderMode ? std::max(client.top, bounds.bottom) : std::min(client.bottom, bounds.top);
    Gdiplus::Point ends[2] = {{pageRect->left, y}, {pageRect->right, y}};
    graphics->WorldToPage(ends, 2);
    HDC hdc = graphics->GetHDC();
    if (!hdc) return;
    const int saved = ::SaveDC(hdc);
    ::SetMapMode(hdc, MM_TEXT);
    ::SetViewportOrgEx(hdc, 0, 0, nullptr);
    xVisualManager* look = xVisualManager::GetInstance();
    const COLORREF colour = look->GetColor(12);
    HPEN pen = ::CreatePen(PS_SOLID, 2, colour);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    const int left = ends[0].X, right = ends[1].X, lineY = ends[0].Y;
    esObject* owner = table->GetParent();
    if (owner && owner->isKindOf(esPageHeader::ID()) && m_nZoom >= kBandLabelZoom)
    {
        std::u16string label = AppString(mode == kHeaderMode ? kStrHeader : kStrFooter);
        switch (static_cast<esPageHeader*>(owner)->GetType(table))
        {
        case 1: label = AppString(kStrFirst) + label; break;
        case 2: label = AppString(kStrEven) + label; break;
        case 3: label = AppString(kStrOdd) + label; break;
        default: break;
        }
        if (owner->GetParent() != page) label += u"(" + AppString(kStrInherited) + u")";
        LOGFONTW lf;
        GetDefLogFont(&lf, 0);
        HFONT font = ::CreateFontIndirectW(&lf);
        HGDIOBJ oldFont = ::SelectObject(hdc, font);
        SIZE extent{0, 0};
        ::GetTextExtentPoint32W(hdc, label.c_str(), (int)label.size(), &extent);
        const int w = std::max<int>(extent.cx + zPixel(10), zPixel(50));
        // The tab hangs below a header's line and stands above a footer's.
        const int s = mode == kHeaderMode ? 1 : -1;
        const int x0 = left + zPixel(30), x1 = x0 + zPixel(2) + w;
        POINT tab[6] = {{x0, lineY},
                        {x0, lineY + zPixel(19) * s},
                        {x0 + zPixel(2), lineY + zPixel(19) * s + zPixel(2) * s},
                        {x1, lineY + zPixel(18) * s + zPixel(3) * s},
                        {x1 + zPixel(3), lineY + zPixel(18) * s},
                        {x1 + zPixel(3), lineY}};
        HBRUSH brush = ::CreateSolidBrush(colour);
        HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
        ::Polygon(hdc, tab, 6);
        ::SelectObject(hdc, oldBrush);
        ::DeleteObject(brush);
        ::MoveToEx(hdc, left, lineY, nullptr);
        ::LineTo(hdc, right, lineY);
        RECT text{std::min(tab[0].x, tab[3].x), std::min(tab[0].y, tab[3].y), std::max(tab[0].x, tab[3].x),
                  std::max(tab[0].y, tab[3].y)};
        const COLORREF oldColour = ::SetTextColor(hdc, look->GetColor(18));
        const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
        ::DrawTextW(hdc, label.c_str(), (int)label.size(), &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        ::SetBkMode(hdc, oldMode);
        ::SetTextColor(hdc, oldColour);
        ::SelectObject(hdc, oldFont);
        ::DeleteObject(font);
    }
    else
    {
        ::MoveToEx(hdc, left, lineY, nullptr);
        ::LineTo(hdc, right, lineY);
    }
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
    ::RestoreDC(hdc, saved);
    graphics->ReleaseHDC(hdc);
}
