// The view agent's page drawing: painting the view through one memory DC and one blit, the page
// transform shared by prepared DCs and coordinate conversions, and the render set-up for the
// editing view.
//
// The page transform: a document point p of volume page v lies at client
//   p * zoom / 10000 + page offset(v) * zoom / 10000 + view origin - scroll position,
// turned by the page rotation when v is the active page and the rotation holds the focus.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>
#include <afxole.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/agents/epviewcaret.h"
#include "app/shell/epdocument.h"
#include "app/view/epwindow.h"
#include "base/zstring.h"
#include "base/zsystem.h"
#include "document/canvas/escanvas.h"
#include "document/core/epcolor.h"
#include "document/core/eptext.h"
#include "document/core/espagerender.h"
#include "document/core/essettings.h"
#include "document/core/zoledoc.h"
#include "document/doc/espagedraw.h"
#include "document/doc/espagelist.h"
#include "document/doc/espagerotation.h"
#include "document/edit/estextui.h"
#include "document/geometry/eshittest.h"
#include "document/scene/elfxpage.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/egresource.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
// Logical units per device unit of a prepared DC: 100000 window units to zoom * 10 viewport units.
const int kWindowExtent = 100000;
// The render flags SetupRender and DrawPage write.
const DWORD kFlagGraphEdit = 0x20000;
const DWORD kFlagToolGray = 0x80000;
const DWORD kFlagActiveCanvas = 0x100000;
const DWORD kFlagNoHeaderLines = 0x200000;
const DWORD kFlagAllTools = 0x400000;
const DWORD kFlagFineHit = 0x8000;
const DWORD kFlagNoAuxLines = 0x1000;
// The rotation mode of the edit-mode word, as the canvas reads it from the render.
const DWORD kEditModeRotate = 2;
// The colour code of the single-page view's background and of page numbers.
const DWORD kSinglePageBack = 0x0083FF02;
const DWORD kPageNumberColor = 32513;
// Page numbers show above this zoom only.
const int kPageNumberZoom = 25;
// Opaque white, the embedded view's paper.
const DWORD kOpaqueWhite = 0xFFFFFFFF;

// Whether the program's document behind the agent is edited in place in a container.
bool IsEditedInPlace(zOleDoc* ole)
{
    CDocument* doc = ole ? ole->GetDocument() : nullptr;
    if (!doc || !doc->IsKindOf(RUNTIME_CLASS(COleServerDoc))) return false;
    return static_cast<COleServerDoc*>(doc)->IsInPlaceActive() != FALSE;
}

// A clip box that holds something: a simple or complex region.
bool ReadClipBox(HDC dc, RECT* box)
{
    const int kind = ::GetClipBox(dc, box);
    return kind == SIMPLEREGION || kind == COMPLEXREGION;
}
} // namespace

// ---------------------------------------------------------------- painting

void epUIViewAgent::Draw(CDC* dc)
{
    if (!dc || !m_pDocument || m_nMouseLock || m_pDocument->IsProducing()) return;
    // While a drag draws from its back buffer the page shows as the drag's frame.
    if (m_modify.back)
    {
        DrawModifyFrame(dc, 1);
        return;
    }
    // The snapshot shows the last painted state.
    m_viewMap.Release();
    if (m_pDocument->AdjustLayoutPages(1))
    {
        DrawPages(dc);
        ShowCaret(0);
        // The strips are outside the client: a paint redraws only what moved on them.
        RefreshRuler();
        // Drawing can leave layout work behind (a controller laying its text out for the
        // caret): it runs now rather than at the next paint.
        m_pDocument->AdjustLayoutPages(1);
    }
    else
    {
        if (m_pWnd) epViewCaret::Hide(m_pWnd->GetSafeHwnd());
        RECT clip;
        ::GetClipBox(dc->GetSafeHdc(), &clip);
        CBrush brush(xVisualManager::GetInstance()->GetColor(0));
        dc->FillRect(&clip, &brush);
        UpdateRuler(0, 0, 0);
    }
    if (!m_nActiveTool) m_snapManager.Clear();
}

void epUIViewAgent::DrawPages(CDC* dc)
{
    RECT clip;
    if (!ReadClipBox(dc->GetSafeHdc(), &clip)) return;
    dc->SetMapMode(MM_TEXT);
    xMemDC mem(dc, &clip);
    if (!mem.GetSafeHdc()) return;
    RenderInto(mem,
               [&](esPageRender* render)
               {
                   if (m_nViewKind == EP_VIEW_EMBEDDED)
                       DrawEmbedded(render, dc);
                   else
                       DrawNormal(render, dc);
               });
    // The picture went to the window with the drawing body's own blit; the buffer's
    // destructor copies nothing.
}

void epUIViewAgent::DrawTo(esPainter* painter, CDC* target)
{
    esRender* render = dynamic_cast<esRender*>(painter);
    if (!render) return;
    if (m_nViewKind == EP_VIEW_EMBEDDED)
        DrawEmbedded(render, target);
    else
        DrawNormal(render, target);
}

void epUIViewAgent::DrawNormal(esRender* render, CDC* target)
{
    if (m_volume.IsInvalid()) return;
    DrawFrame(render, target, 0, [this, render, target](eg_graphics::egGraphics* g) {
        if (IsProjectMode())
        {
            DrawProjectPage(render);
            CopyToTarget(g, target);
            return;
        }
        g->Clear(Gdiplus::Color(render->GetColor(GetBackColor())));
        esPageList* list = GetPageList();
        const int active = m_volume.GetActiveVPage();
        if (list && IsEntirePageMode())
        {
            Gdiplus::Rect view;
            g->GetVisibleClipBounds(&view);
            int first = 0, last = -1;
            m_volume.GetVisualRange(view, first, last);
            for (int v = first; v <= last; v++)
                if (v != (active & esVolume::INDEX_MASK)) DrawPage(render, v, 0);
        }
        DrawPage(render, active, 1);
        if (m_nActiveTool == 0x8000000 && m_shapeCreator.IsAvailability())
        {
            // The figure being made, over the active page.
            const UINT state = g->Save();
            const SIZE offset = m_volume.GetPageOffset(active);
            g->TranslateTransform((float)offset.cx, (float)offset.cy);
            m_shapeCreator.Draw(render, &m_snapManager);
            g->Restore(state);
        }
        CopyToTarget(g, target);
    });
}

void epUIViewAgent::DrawEmbedded(esRender* render, CDC* target)
{
    render->SetModeFlags(render->GetModeFlags() | 0x2000);
    DrawFrame(render, target, 1, [this, render, target](eg_graphics::egGraphics* g) {
        g->Clear(Gdiplus::Color(kOpaqueWhite));
        esPageList* list = GetPageList();
        if (list && GetActiveCanvas())
            if (esDocPage* first = list->GetFirstPage())
            {
                first->DrawPage(render, 0, nullptr);
                if (render->GetDrawMode() == 1) DrawViewOverlays(render);
            }
        CopyToTarget(g, target);
    });
}

void epUIViewAgent::DrawDragFrame(HDC into, const RECT& dirty, const std::function<void(esPageRender&)>& prepare,
                                  const std::function<void(esPageRender&, eg_graphics::egGraphics*)>& draw)
{
    eg_gui::GDC gdc(into);
    esPageRender render(&gdc, GetStyleSheet());
    SetupRender(&render);
    if (prepare) prepare(render);
    DrawFrame(&render, nullptr, 1, [&](eg_graphics::egGraphics* g) {
        // Nothing is drawn outside what is copied to the window.
        Gdiplus::Matrix transform;
        g->GetTransform(&transform);
        g->ResetTransform();
        g->SetClip(Gdiplus::Rect(dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top));
        g->SetTransform(&transform);
        draw(render, g);
    });
}

void epUIViewAgent::DrawFrame(esRender* render, CDC* target, int pageTransform,
                              const std::function<void(eg_graphics::egGraphics*)>& body)
{
    POINT origin{0, 0};
    if (target)
    {
        RECT clip;
        ::GetClipBox(target->GetSafeHdc(), &clip);
        origin = POINT{clip.left, clip.top};
    }
    eg_graphics::egGraphics* g = render->GetGraphics(1);
    if (!g) return;
    g->BeginDraw();
    const int sx = m_pWnd ? m_pWnd->GetScrollPos(SB_HORZ) : 0, sy = m_pWnd ? m_pWnd->GetScrollPos(SB_VERT) : 0;
    const UINT state = render->SetGraphicsMode((float)m_nZoom / 10000.0f, (float)(m_ptViewOrigin.x - sx - origin.x),
                                               (float)(m_ptViewOrigin.y - sy - origin.y));
    if (pageTransform)
    {
        const int active = m_volume.GetActiveVPage();
        if (m_nViewKind != EP_VIEW_EMBEDDED)
        {
            const SIZE offset = m_volume.GetPageOffset(active);
            g->TranslateTransform((float)offset.cx, (float)offset.cy);
        }
        if (esPageRotation* rotation = GetPageRotation()) rotation->TranslateTransform(g, 0);
        if (active & esVolume::RIGHT_HALF)
            if (const tag_EPPAPER* paper = m_volume.GetPaperPage(active))
                render->OffsetViewOrg(paper->szClient.cx + (int)(paper->dwFlags >> 8), 0, 1);
    }
    body(g);
    g->Restore(state);
    g->EndDraw();
}

void epUIViewAgent::CopyToTarget(eg_graphics::egGraphics* g, CDC* target)
{
    if (!target) return;
    RECT clip;
    ::GetClipBox(target->GetSafeHdc(), &clip);
    HDC source = g->GetHDC();
    if (!source) return;
    // The inverted view is inverted by the copy itself, not by drawing.
    ::BitBlt(target->GetSafeHdc(), clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, source, 0, 0,
             IsInverted() ? NOTSRCCOPY : SRCCOPY);
    g->ReleaseHDC(source);
}

void epUIViewAgent::DrawPage(esRender* render, int vpage, int active)
{
    const tag_EPPAPER* paper = m_volume.GetPaperPage(vpage);
    esPageList* list = GetPageList();
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!paper || !list || !g) return;
    esPageRotation* rotation = list->GetPageRotation();
    const bool single = m_pDocument && m_pDocument->IsSinglePageMode();
    const SIZE offset = m_volume.GetPageOffset(vpage);
    // The paper as the page list draws it, in the page's own coordinates.
    const RECT page = paper->rcPaper;
    if (!single && !m_nMouseLock)
    {
        RECT r = page;
        if (!active || rotation->IsIdentity())
            r = RECT{r.left + offset.cx, r.top + offset.cy, r.right + offset.cx, r.bottom + offset.cy};
        else
        {
            // The turned page's bounding box, centred where the page's centre lies.
            Gdiplus::PointF corners[4] = {{(float)r.left, (float)r.top}, {(float)r.right, (float)r.top},
                                          {(float)r.right, (float)r.bottom}, {(float)r.left, (float)r.bottom}};
            rotation->GetMatrix(vpage & esVolume::RIGHT_HALF)->TransformPoints(corners, 4);
            float x0 = corners[0].X, x1 = x0, y0 = corners[0].Y, y1 = y0;
            for (const Gdiplus::PointF& c : corners)
            {
                x0 = std::min(x0, c.X), x1 = std::max(x1, c.X);
                y0 = std::min(y0, c.Y), y1 = std::max(y1, c.Y);
            }
            const float cx = (r.left + r.right) / 2.0f + offset.cx, cy = (r.top + r.bottom) / 2.0f + offset.cy;
            const float w = x1 - x0, h = y1 - y0;
            r = RECT{(LONG)(cx - w / 2), (LONG)(cy - h / 2), (LONG)(cx + w / 2 + 1), (LONG)(cy + h / 2 + 1)};
        }
        // The paper's edge reaches past it (the shadow, the outer half of a wide frame): a paint
        // of that band alone, such as the strip a scroll uncovers, draws it too.
        const int edge = render->GetLPM(zPixel(6), 0.01f) + render->GetLPM(4, 0.01f);
        r = RECT{r.left - edge, r.top - edge, r.right + edge, r.bottom + edge};
        if (!g->IsVisible(r.left, r.top, r.right - r.left, r.bottom - r.top)) return;
    }
    const UINT state = g->Save();
    g->TranslateTransform((float)offset.cx, (float)offset.cy);
    if (active)
        rotation->TranslateTransform(g, vpage & esVolume::RIGHT_HALF);
    else
        rotation->TransformOtherPage(g);
    esPageDrawInfo info(m_volume.VPageToPPage(vpage), nullptr);
    info.m_bClip = single ? 0 : 1;
    info.m_nPageMode = active ? list->GetPageMode() : 0;
    // Every page has its page canvas, which the page list answers (focused) when nothing else is:
    // only a canvas with a shape being worked in puts the page's text in the background.
    const esCanvas* canvas = render->GetCanvas();
    const bool canvasActive = active && canvas && canvas->IsFocused() && canvas->GetActive();
    if (canvasActive) render->SetModeFlags(render->GetModeFlags() | kFlagActiveCanvas);
    list->OnDrawPage(render, &info);
    render->SetModeFlags(render->GetModeFlags() & ~kFlagActiveCanvas);
    if (active && !m_modify.buffering)
    {
        // The overlays start from the paper's first page.
        const SIZE first = m_volume.GetPageOffset(vpage & ~esVolume::RIGHT_HALF);
        const UINT overlays = g->Save();
        g->TranslateTransform((float)(first.cx - offset.cx), (float)(first.cy - offset.cy));
        DrawPageOverlays(render, vpage);
        g->Restore(overlays);
    }
    if (m_nZoom > kPageNumberZoom) DrawPageNumber(render, g, page, list->GPageToPPage(paper->nFirstGPage) + 1);
    g->Restore(state);
}

void epUIViewAgent::DrawPageNumber(esRender* render, eg_graphics::egGraphics* g, const RECT& page, int number)
{
    const int l = render->GetLPM(12, 0.01f);
    const RECT r{page.left + l / 2, page.top + l / 2, page.right - l / 2, page.bottom - l / 2};
    if (r.right <= r.left || r.bottom <= r.top || !g->IsVisible(r.left, r.top, r.right - r.left, r.bottom - r.top)) return;
    char ascii[16];
    const int length = std::snprintf(ascii, sizeof ascii, " %d ", number);
    // The number stands in the bottom right corner, no character wider than its height, the
    // line less than twice it: a paint that misses that corner draws no text.
    const int slack = l / 2;
    if (!g->IsVisible(r.right - (length + 1) * l, r.bottom - 2 * l, (length + 1) * l + slack, 2 * l + slack)) return;
    WCHAR text[16];
    for (int i = 0; i <= length; i++)
        text[i] = (WCHAR)ascii[i];
    LOGFONTW lf;
    GetDefLogFont(&lf, 1);
    lf.lfHeight = -l;
    eg_graphics::egFont font(&lf);
    eg_graphics::egSolidBrush brush(Gdiplus::Color(render->GetColor(kPageNumberColor)));
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentFar);
    format.SetLineAlignment(Gdiplus::StringAlignmentFar);
    g->DrawString(text, length, &font,
                  Gdiplus::RectF((float)r.left, (float)r.top, (float)(r.right - r.left), (float)(r.bottom - r.top)), &format,
                  &brush);
}

void epUIViewAgent::DrawProjectPage(esRender* render)
{
    elfXPage* xpage = m_pDocument ? m_pDocument->GetXPage(1) : nullptr;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!xpage || !g) return;
    if (render->GetDrawMode() <= 3) g->Clear(Gdiplus::Color(render->GetColor(GetBackColor())));
    const int vpage = m_volume.GetActiveVPage();
    if (!xpage->GetPPL() || xpage->GetPPage() < 0 || xpage->GetPPage() != m_volume.VPageToPPage(vpage)) return;
    esPainter::MakeNextPaintID();
    const UINT state = g->Save();
    const SIZE offset = m_volume.GetPageOffset(vpage);
    g->TranslateTransform((float)offset.cx, (float)offset.cy);
    if (esPageRotation* rotation = GetPageRotation()) rotation->TranslateTransform(g, vpage & esVolume::RIGHT_HALF);
    xpage->DrawPage(render);
    // The editor's marks over the page: role numbers, the selection's frame and paths.
    if (render->GetDrawMode() == 2) DrawPageOverlays(render, vpage);
    g->Restore(state);
}

int epUIViewAgent::IsProjectMode()
{
    return m_pDocument ? m_pDocument->IsProjectMode() : 0;
}

// ---------------------------------------------------------------- the page transform

void epUIViewAgent::PrepareDC(CDC* dc, int vpage, int rotate)
{
    if (!dc || m_volume.IsInvalid()) return;
    HDC h = dc->GetSafeHdc();
    if (::GetGraphicsMode(h) != GM_ADVANCED) ::SetGraphicsMode(h, GM_ADVANCED);
    ::SetMapMode(h, MM_ANISOTROPIC);
    ::SetWindowExtEx(h, kWindowExtent, kWindowExtent, nullptr);
    ::SetViewportExtEx(h, m_nZoom * 10, m_nZoom * 10, nullptr);
    esPageRotation* rotation = GetPageRotation();
    if (m_nViewKind == EP_VIEW_EMBEDDED)
    {
        ::SetViewportOrgEx(h, m_ptViewOrigin.x, m_ptViewOrigin.y, nullptr);
        ::SetWindowOrgEx(h, 0, 0, nullptr);
        if (rotate && rotation)
        {
            eg_gui::GDC gdc(h);
            rotation->TranslateTransform(&gdc, 0);
        }
        return;
    }
    const int sx = m_pWnd ? m_pWnd->GetScrollPos(SB_HORZ) : 0, sy = m_pWnd ? m_pWnd->GetScrollPos(SB_VERT) : 0;
    const int active = m_volume.GetActiveVPage();
    const int page = vpage == -1 ? active : vpage;
    const SIZE offset = m_volume.GetPageOffset(page);
    // The offset in device units at the mapping just set, measured from zero origins.
    ::SetViewportOrgEx(h, 0, 0, nullptr);
    ::SetWindowOrgEx(h, 0, 0, nullptr);
    POINT device[2] = {{0, 0}, {offset.cx, offset.cy}};
    ::LPtoDP(h, device, 2);
    ::SetViewportOrgEx(h, m_ptViewOrigin.x - sx + device[1].x - device[0].x, m_ptViewOrigin.y - sy + device[1].y - device[0].y,
                       nullptr);
    if (!rotate || !rotation) return;
    eg_gui::GDC gdc(h);
    if ((page & esVolume::INDEX_MASK) == (active & esVolume::INDEX_MASK))
        rotation->TranslateTransform(&gdc, page & esVolume::RIGHT_HALF);
    else
        rotation->TransformOtherPage(&gdc);
}

int epUIViewAgent::GetPageMatrix(Gdiplus::Matrix* matrix, int vpage)
{
    if (!matrix) return 0;
    if (m_volume.IsInvalid())
    {
        matrix->Reset();
        return 0;
    }
    const Gdiplus::REAL scale = (Gdiplus::REAL)m_nZoom / 10000.0f;
    matrix->SetElements(scale, 0, 0, scale, 0, 0);
    esPageRotation* rotation = GetPageRotation();
    if (m_nViewKind == EP_VIEW_EMBEDDED)
    {
        matrix->Translate((Gdiplus::REAL)m_ptViewOrigin.x, (Gdiplus::REAL)m_ptViewOrigin.y, Gdiplus::MatrixOrderAppend);
        if (rotation && rotation->IsFocused()) matrix->Multiply(rotation->GetMatrix(0), Gdiplus::MatrixOrderPrepend);
        return 0;
    }
    if (!m_pWnd) return 0;
    const int sx = m_pWnd->GetScrollPos(SB_HORZ), sy = m_pWnd->GetScrollPos(SB_VERT);
    matrix->Translate((Gdiplus::REAL)(m_ptViewOrigin.x - sx), (Gdiplus::REAL)(m_ptViewOrigin.y - sy), Gdiplus::MatrixOrderAppend);
    const int active = m_volume.GetActiveVPage();
    const int page = vpage == -1 ? active : vpage;
    const SIZE offset = m_volume.GetPageOffset(page);
    matrix->Translate((Gdiplus::REAL)offset.cx, (Gdiplus::REAL)offset.cy, Gdiplus::MatrixOrderPrepend);
    // Only the page with the focus is turned.
    if ((page & esVolume::INDEX_MASK) != (active & esVolume::INDEX_MASK)) return page & esVolume::INDEX_MASK;
    if (rotation && rotation->IsFocused())
        matrix->Multiply(rotation->GetMatrix(page & esVolume::RIGHT_HALF), Gdiplus::MatrixOrderPrepend);
    return 0;
}

// ---------------------------------------------------------------- render set-up

DWORD epUIViewAgent::GetBackColor()
{
    if (m_pDocument && m_pDocument->IsSinglePageMode()) return kSinglePageBack;
    COLORREF c = m_crBackground != (COLORREF)-1 ? m_crBackground : xVisualManager::GetInstance()->GetColor(0);
    if (IsInverted()) c = ~c & 0xFFFFFF;
    return epRgbToArgb(c, 0xFF);
}

void epUIViewAgent::RenderInto(xMemDC& memory, const std::function<void(esPageRender*)>& draw)
{
    memory.SetAsAnisotropic();
    eg_gui::GDC gdc(memory.GetSafeHdc());
    esPageRender render(&gdc, GetStyleSheet());
    SetupRender(&render);
    draw(&render);
}

CBitmap* epUIViewAgent::RenderClientBitmap(RECT client, const std::function<void(esPageRender*)>& draw)
{
    CBitmap* bitmap = nullptr;
    m_pWnd->DrawInClientDC(
        [&](CDC* dc)
        {
            xMemDC memory(dc, &client);
            if (!memory.GetSafeHdc()) return;
            RenderInto(memory, draw);
            memory.SetMapMode(MM_TEXT);
            bitmap = memory.DetachBmp();
        });
    return bitmap;
}

void epUIViewAgent::SetupRender(esPageRender* render)
{
    if (!render) return;
    render->SetViewPoint(POINT{0, 0});
    if (IsProjectMode())
    {
        render->SetDrawMode(2);
        return;
    }
    esPageList* list = GetPageList();
    if (!list || !list->GetPage(-1)) return;
    esTextUI* ui = nullptr;
    if (!IsEditedInPlace(GetOleDoc()))
    {
        render->SetDrawMode(1);
        render->SetActiveGPage(GetActiveGPage());
        render->SetPointSize(esHitTest::GetPointSize(0, m_nZoom, m_bFineHit));
        if (m_nActiveTool < kToolOwnDrawing) ui = GetTUI(ES_TUI_ANY);
        const DWORD options = esSetting::m_Options.Options2;
        DWORD flags = render->GetModeFlags();
        if (ui)
        {
            ui->SetRenderInfo(render), flags = render->GetModeFlags();
            // The text keeps its controller while a shape of the page's drawing is selected:
            // the rotation mode still draws that shape's handles (the drawing's decorations
            // come with the graph mode).
            if (IsRotatingShapes()) flags |= kFlagGraphEdit | kEditModeRotate;
        }
        else
        {
            EndComposition(TRUE);
            flags |= kFlagGraphEdit | (options & 0x80000000u) | GetEditMode(255);
            if (m_nActiveTool >= kToolOwnDrawing) flags |= kFlagToolGray;
            if (m_nActiveTool >= kToolLastCommand) flags |= kFlagAllTools;
        }
        // The marks the options choose: in the flag word the view's callers read, and in the
        // show word the text and layout drawing test.
        const DWORD marks = (m_dwViewFlags & EP_VF_EDITMARKS) ? options & 0xFF000000u : 0;
        flags |= marks;
        render->SetShowFlags((render->GetShowFlags() & 0x00FFFFFFu) | marks);
        if (m_pDocument && !(m_pDocument->GetDocFlags() & 0x01)) flags |= kFlagNoHeaderLines;
        if (m_bFineHit) flags |= kFlagFineHit;
        if (esStyleSheet* sheet = GetStyleSheet(); sheet && !(sheet->GetSheetFlags() & 0x100)) flags |= kFlagNoAuxLines;
        render->SetModeFlags(flags);
    }
    else
    {
        ui = GetTUI(ES_TUI_ANY);
        if (ui) render->SetModeFlags(render->GetModeFlags() | ES_MODE_TEXT);
    }
    render->SetActiveCanvas(list ? list->GetActiveCanvas(1) : nullptr);
    PendAnchorMark(render);
    render->SetActiveTUI(ui, ui ? ui->GetOwner() : nullptr, ui ? ui->BodyTable() : nullptr);
    // The body text's selection is drawn over it; a pass starts with no pushed ranges.
    esSelector* selector = ui && ui->IsBodyUI(0) && ui->GetSelState() ? ui->GetSelector() : nullptr;
    if (selector) selector->OnDrawSel();
    render->SetDrawSelector(selector);
}

esPageRotation* epUIViewAgent::GetPageRotation()
{
    esPageList* list = GetPageList();
    return list ? list->GetPageRotation() : nullptr;
}
