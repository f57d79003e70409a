// The editing overlays the view agent paints over the active page once the page itself is
// drawn: the page margins, the arrows of the reference-line origin and, while a header or footer
// is edited, the band that marks it. Every step silently skips what it cannot get (no reference
// lines, no canvas, no graphics, no device context, no header).
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <algorithm>

#include "app/shell/epapp.h"
#include "base/zstring.h"
#include "base/zsystem.h"
#include "document/canvas/escanvas.h"
#include "document/core/eshelper.h"
#include "document/core/esmatrix.h"
#include "document/core/eptext.h"
#include "document/core/esrender.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esheader.h"
#include "document/doc/espagelist.h"
#include "document/geometry/esgraph.h"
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
// Edit-mode bits that hide the page overlays.
const DWORD kEditModeNoOverlay = 48;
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
    // The embedded view's overlays belong to its canvas editing, still to come; it draws none.
    if (!IsEmbedded()) DrawPagedOverlays(render);
}

void epUIViewAgent::DrawPagedOverlays(esRender* render)
{
    if (m_nMouseLock || m_nZoom < kOverlayMinZoom || IsInPlaceActive()) return;
    if (!IsHomeWork(0)) m_volume.DrawPageMargins(render);
    // The project's editing states and the canvas's come with their editors.
    if (IsProjectMode()) return;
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
    if (IsCanvasInput()) DrawDotGrid(render);
}

void epUIViewAgent::DrawDotGrid(esRender* render)
{
    esPageList* list = GetPageList();
    esRefLine* lines = list ? list->GetRefLine() : nullptr;
    esCanvas* canvas = lines ? lines->GetCanvas() : nullptr;
    if (m_volume.IsInvalid() || !canvas || canvas->Get3DSpace()) return;
    // Shown only while something is being worked on, unless the setting says always.
    if (epAutoHideGrid && !canvas->GetActive() && !m_nActiveTool) return;
    int flags = GetRefLineFlags();
    // The dot tile is the grid's own drawing, still to come: only the arrows are drawn.
    flags &= ~3;
    if (!flags) return;
    Gdiplus::Graphics* graphics = render->GetGpp(3);
    if (!graphics) return;
    tag_REFLINE_OPTION option{};
    lines->GetRefLine(option);
    const POINT origin{zFtoL(option.xOrigin), zFtoL(option.yOrigin)};
    if (flags & 0x0C) DrawOriginArrows(graphics, origin, lines);
    render->ReleaseGpp(graphics);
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
