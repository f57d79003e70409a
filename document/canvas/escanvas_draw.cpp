// How a canvas draws: its shapes inside its transform, the background of a hosted canvas, its
// part of a foreign target, the outline and selection decorations of editing, and its part of
// the play-mode scene.
#include <memory>

#include "document/canvas/escanvas.h"
#include "document/animation/esrole.h"
#include "document/core/eshelper.h"
#include "document/core/espagerender.h"
#include "document/core/esrender.h"
#include "document/plots/es3dspace.h"
#include "document/canvas/esshapelist.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegimage.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/escanvasstate.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/esvertexlist.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"
#include "graphics/render/gdc.h"

namespace
{
// Colour numbers of the render's colour set.
const DWORD kCanvasOutlineColour = 0xFF04;

// A polygon's points as GDI+ points.
std::vector<Gdiplus::Point> OutlineToGdi(const POINT* pts, int n)
{
    std::vector<Gdiplus::Point> out((size_t)n);
    for (int i = 0; i < n; i++) out[(size_t)i] = Gdiplus::Point(pts[i].x, pts[i].y);
    return out;
}

// A one-device-pixel dash-dot pen of the outline colour.
std::unique_ptr<eg_graphics::egPen> CanvasOutlinePen(esRender* r, DWORD argb)
{
    // No dash style is set here. The editing outline and the drop outline set dash-dot on the pen
    // they get back, and the plain outline of a hosted canvas uses it as it comes.
    auto pen = std::make_unique<eg_graphics::egPen>(argb, (float)r->GetLPM(1, 0.01f));
    return pen;
}
} // namespace

// ---------------------------------------------------------------- the canvas in the view

void esCanvas::Draw(esRender* render, int outline)
{
    if (!render || IsInvisiable()) return;
    // An empty canvas still goes on when it is hosted or has a predecessor, because a background,
    // a border or a 3D space may have to be drawn without any shape.
    if (!GetFirstChild() && !m_pPrev && !m_pHost) return;
    if (render->GetCanvas() == this && CheckState(0x2)) return;
    // This comes before InToCanvas, so the outline is drawn outside the canvas's own transform and
    // ahead of the shapes.
    if (m_pHost && outline) DrawOutline(render, 0);
    eg_graphics::egGraphics* g = render->GetGraphics(1);
    // Without a graphics the shapes are still asked to draw. The placeholders 0 and -1 are then
    // never handed back, since the block at the end tests g again.
    const UINT state = g ? InToCanvas(g) : 0;
    const int point = g ? g->PushDrawPoint() : -1;
    const int dynamic = render->SetDynamicMode(IsDynamicMode());
    const DWORD flags = render->GetModeFlags();
    // The 0x70000 bits count only for the canvas the render is working on. Any other canvas masks
    // them while its shapes draw, so flags of 0x30008 become 0x8, and the full value is put back
    // afterwards. The border call has to precede the masking to see the bits still set.
    if ((flags & 0x70000) && render->GetCanvas() != this)
    {
        if (m_pHost && GetFrameType() == 1 && !GetFirstChild() && !m_p3DSpace) DrawAdjustbleBorder(render);
        render->SetModeFlags(flags & ~(DWORD)0x70000);
    }
    // Shapes may switch the auxiliary colour; it comes back afterwards.
    const int aux = render->EnableAuxColor(0);
    // The setter returns the previous value and is used here to read it: the colour is switched to
    // 0 and at once put back, so the shapes start with it unchanged and aux holds what to return
    // to.
    render->EnableAuxColor(aux);
    DrawGraphics(render);
    render->EnableAuxColor(aux);
    render->SetModeFlags(flags);
    render->SetDynamicMode(dynamic);
    if (g)
    {
        // Undone in the reverse order of the set-up: the draw point was pushed after InToCanvas
        // saved the state, so it is popped before that state is restored.
        g->PopupDrawPoint(point);
        g->Restore(state);
    }
}

// Paints from back to front: background, 3D space, then shapes in list order, so a later sibling
// covers an earlier one. It relies on Draw having entered the canvas's transform, because the
// frame and the shapes are in the canvas's own coordinates.
void esCanvas::DrawGraphics(esRender* render)
{
    if (!render) return;
    if (m_pHost && m_dwBackground) FillBackround(render);
    if (m_p3DSpace)
    {
        // A fixed canvas spreads its 3D space over the page. When the render has no page
        // rectangle, or the canvas is not fixed, the frame is used.
        RECT* area = IsFixed() ? render->GetPageRect() : nullptr;
        const zRect rect = area ? zRect(*area) : GetFrameRect();
        m_p3DSpace->Draw(render, &rect);
    }
    if (!(render->GetModeFlags() & 0x100000))
    {
        for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext()) s->Draw(render);
        return;
    }
    // Gray editing: what the user edits keeps its colours, everything else is grayed.
    const int gray = render->IsGrayMode();
    // When the shape list belongs to this canvas, it does the drawing in place of the loop below,
    // with gray switched off first.
    if (m_shape_list.is_for_me(this))
    {
        render->SetGrayMode(0);
        m_shape_list.Draw(render);
    }
    else
        for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        {
            // The mode is set anew for each shape, so one selected shape in colour does not leave
            // the next one coloured. Only selected shapes of the canvas being edited escape the
            // gray; a canvas without a parent leaves the mode as it found it.
            if (GetParent()) render->SetGrayMode(render->GetCanvas() == this && IsSelected(s) ? 0 : 1);
            s->Draw(render);
        }
    render->SetGrayMode(gray);
}

void esCanvas::FillBackround(esRender* render)
{
    eg_graphics::egGraphics* g = render->GetGraphics(1);
    if (!g) return;
    eg_graphics::egSolidBrush brush{Gdiplus::Color(render->MakeSolidColor(m_dwBackground, 255))};
    g->FillRectangle(&brush, GetFrameRect());
}

void esCanvas::DrawForInternal(esRender* render,
                               const std::function<void(esMoldPath*, esPenInfo*, esBrush*, Gdiplus::Matrix*)>& fn)
{
    eg_graphics::egGraphics* g = render ? render->GetGraphics(1) : nullptr;
    if (!g) return;
    // The callback runs with the canvas's transform in force. Background, outline and gray mode
    // play no part on this route.
    const UINT state = InToCanvas(g);
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
    {
        // Each shape gets its own copy of the callback.
        const esShapeBase::esDrawInternalFn copy = fn;
        s->DrawForInternal(render, nullptr, copy);
    }
    g->Restore(state);
}

// ---------------------------------------------------------------- foreign targets

void esCanvas::Draw(eg_gui::GDC* dc, int x, int y, int cx, int cy, int wx, int wy, int wcx, int wcy,
                    esStyleSheet* sheet, esColorScheme* scheme)
{
    if (!dc) return;
    const int saved = dc->SaveDC();
    // The mapping mode comes first because GDI ignores extents in its fixed modes. Extents count
    // only as a ratio, so the factor 10 on both sides cancels: cx 200 over wcx 1000 is 2000 over
    // 10000, still 0.2. With x 10 and wx 100, logical 600 lands at 10 + 500 * 0.2 = 110.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(wcx * 10, wcy * 10);
    dc->SetViewportExt(cx * 10, cy * 10);
    dc->SetViewportOrg(x, y);
    dc->SetWindowOrg(wx, wy);
    const zRect window(wx, wy, wx + wcx, wy + wcy);
    const zRect& solid = GetSolidRect(1);
    if (zRect::IsIntersectRect(&window, &solid))
    {
        esPageRender render(dc, sheet);
        render.SetColorScheme(scheme);
        if (eg_graphics::egGraphics* g = render.GetGraphics(1))
        {
            g->BeginDraw();
            Draw(&render, 0);
            g->EndDraw();
        }
        // The graphics is released while the DC still has the mapping set above; only then does
        // RestoreDC take that mapping away.
        render.ReleaseGraphics();
    }
    dc->RestoreDC(saved);
}

void esCanvas::Draw(eg_graphics::egGraphics* graphics, int x, int y, int cx, int, int wx, int wy, int wcx, int wcy,
                    esStyleSheet* sheet, esColorScheme* scheme)
{
    if (!graphics || wcx == 0) return;
    const UINT state = graphics->Save();
    // One scale serves both axes and comes from the widths alone, which is why the target height
    // is an unnamed parameter. A zero wcx has been turned away before this division.
    const float s = (float)cx / (float)wcx;
    const zRect window(wx, wy, wx + wcx, wy + wcy);
    RECT solid = GetSolidRect(1);
    // A scale of zero or below draws nothing, which also keeps the divisions by s further down
    // valid.
    if (s > 0 && zRect::IsIntersectRect(&window, &solid))
    {
        esPageRender render(graphics, sheet, s, s);
        render.SetColorScheme(scheme);
        render.SetViewPoint(POINT{x, y});
        render.SetPageRect(&solid);
        // The offset is given in canvas units, hence the division: x 50 at scale 0.2 is 250 units,
        // which is 50 again once scaled.
        graphics->TranslateTransform((float)x / s, (float)y / s);
        graphics->BeginDraw();
        Draw(&render, 0);
        graphics->EndDraw();
    }
    graphics->Restore(state);
}

// ---------------------------------------------------------------- outline and selection

void esCanvas::DrawOutline(esRender* render, int editing)
{
    // With 0x8 set the plain outline is left out, since DrawEditRelevants draws the editing form
    // in that mode. A call with editing set ignores the bit.
    if (!render || (!editing && (render->GetModeFlags() & 0x8))) return;
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    int count = 0;
    // The point array belongs to the caller, and the array form of unique_ptr frees it on each
    // return path.
    std::unique_ptr<POINT[]> pts(GetOutlinePoints(count, 0, 0));
    if (!pts || count < 2) return;
    const std::vector<Gdiplus::Point> poly = OutlineToGdi(pts.get(), count);
    if (!editing)
    {
        auto pen = CanvasOutlinePen(render, 0x3FFF7F00);
        g->DrawPolygon(pen.get(), poly.data(), count);
        return;
    }
    auto pen = CanvasOutlinePen(render, render->GetColor(kCanvasOutlineColour));
    pen->SetDashStyle(Gdiplus::DashStyleDashDot);
    g->DrawPolygon(pen.get(), poly.data(), count);
    // Handles: every custom point, or a rectangle's corners and edge middles, square in pixels.
    std::vector<Gdiplus::Point> handles;
    if (GetFrameType() == 2 && !m_customPts.empty())
        handles = poly;
    else
        for (int i = 0; i < count; i++)
        {
            handles.push_back(poly[(size_t)i]);
            const POINT& a = pts[i];
            const POINT& b = pts[i + 1];
            handles.push_back(Gdiplus::Point((a.x + b.x) / 2, (a.y + b.y) / 2));
        }
    // The centres are converted while the world transform is still in place. After the reset the
    // squares are drawn in page coordinates, so zoom and rotation move them but do not resize or
    // turn them.
    g->WorldToPage(handles.data(), (int)handles.size());
    const UINT state = g->Save();
    g->ResetTransform();
    const int a = render->GetPointSize();
    eg_graphics::egPen square(render->GetColor(kCanvasOutlineColour), 1.0f);
    // The point size is half the side: with a of 3, a handle at (100, 50) starts at (97, 47) and
    // is 6 by 6.
    for (const Gdiplus::Point& h : handles) g->DrawRectangle(&square, h.X - a, h.Y - a, 2 * a, 2 * a);
    g->Restore(state);
}

void esCanvas::DrawSelState(esRender* render, int mode)
{
    if (!render) return;
    // A nonzero mode fills the solid rectangle whatever the frame type. Mode 0 follows the
    // outline, as a rectangle for types below 2 and as a polygon otherwise.
    if (mode)
    {
        RECT rect = GetSolidRect(1);
        render->FillSelRect(&rect, mode);
        return;
    }
    if (GetFrameType() < 2)
    {
        RECT rect = GetOutlineRect();
        render->FillSelRect(&rect, 0);
        return;
    }
    int count = 0;
    std::unique_ptr<POINT[]> pts(GetOutlinePoints(count, 0, 0));
    if (!pts || count < 3) return;
    const std::vector<Gdiplus::Point> poly = OutlineToGdi(pts.get(), count);
    eg_graphics::egPath path(poly.data(), count);
    render->FillSelPath(&path);
}

void esCanvas::DrawDropOutline(esRender* render)
{
    RECT outline = GetOutlineRect();
    if (!render->IsVisible(&outline)) return;
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    auto pen = CanvasOutlinePen(render, render->GetColor(kCanvasOutlineColour));
    pen->SetDashStyle(Gdiplus::DashStyleDashDot);
    if (GetFrameType() == 2 && !m_customPts.empty())
    {
        int count = 0;
        std::unique_ptr<POINT[]> pts(GetOutlinePoints(count, 0, 0));
        const std::vector<Gdiplus::Point> poly = OutlineToGdi(pts.get(), count);
        g->DrawPolygon(pen.get(), poly.data(), count);
    }
    else
        g->DrawRectangle(pen.get(), &outline);
}

void esCanvas::DrawEditRelevants(esRender* render)
{
    if (!render || IsFixed()) return;
    const DWORD flags = render->GetModeFlags();
    // The order of the tests matters: 0x100 wins when 0x8 is set as well. DrawDropOutline checks
    // visibility itself, while DrawOutline does not, so that check is made here.
    if (flags & 0x100)
        DrawDropOutline(render);
    else if (flags & 0x8)
    {
        RECT outline = GetOutlineRect();
        if (render->IsVisible(&outline)) DrawOutline(render, 1);
    }
    else
        DrawFrame(render);
}

void esCanvas::DrawEditCtrlStates(esRender* render)
{
    if (!render) return;
    esSelState* state = State();
    // In dynamic mode drawing goes on without a lead shape or even a selection state, so the
    // methods called below test the state again for themselves.
    if (!render->IsDynamicMode() && (!m_pActiveShape || !state || !state->GetCount())) return;
    eg_graphics::egGraphics* g = render->GetGraphics(1);
    if (!g) return;
    const DWORD flags = render->GetModeFlags();
    const UINT saved = InToCanvas(g);
    zRect bounds = GetBoundsForUpdate(flags);
    // The graphics is already inside the canvas's transform, so the bounds must be brought into
    // the same coordinates before the visibility test.
    ToInternal(&bounds);
    // Handles stick out past the shapes they belong to, so the bounds grow by 4 pixels' worth of
    // units, or 40 with 0x10. Without this, handles at the edge of the view would vanish with
    // their shape just outside it.
    bounds.InflateRect(render->GetLPM(4, 0.01f) * ((flags & 0x10) ? 10 : 1));
    RECT visible = bounds;
    if (render->IsVisible(&visible))
    {
        if (flags & 0x10)
        {
            DrawControlVertex(render);
            if (m_pActiveShape && m_pActiveShape->Is(ES_TYPE_SHAPE_CONTROL) &&
                m_pActiveShape->isKindOf(esShapeControl::ID()))
                static_cast<esShapeControl*>(m_pActiveShape)->DrawCtrlState(render);
        }
        else
        {
            if (flags & 0x2)
                DrawCtrlServer(render);
            else
                DrawControlVertex(render);
            if (!render->IsDynamicMode())
                if (esAcmeList* acmes = GetAcmeList()) acmes->Draw(render);
        }
    }
    g->Restore(saved);
}

void esCanvas::DrawControlVertex(esRender* render)
{
    esSelState* state = State();
    if (!render || !state) return;
    DWORD mode = render->GetModeFlags();
    // The extra bit goes into the local copy handed to the vertex list; the render's own flags
    // stay as they are.
    if (render->IsDynamicMode()) mode |= 0x200;
    esVertexList list(mode);
    // With 0x10 each visible controllable shape contributes, selected or not. Otherwise only
    // selected shapes do, and the one under the last hit is passed along with its index.
    if (mode & 0x10)
    {
        for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        {
            RECT r = s->GetBounding(1);
            if (s->IsControllable() && render->IsVisible(&r)) s->GetCtrInfo(&list, 0, m_pActiveShape, -1);
        }
    }
    else
    {
        if ((mode & 0x4) && m_pActiveShape && m_pActiveShape->GetSeg() &&
            m_pActiveShape->GetSeg()->isKindOf(esSegImage::ID()))
            static_cast<esSegImage*>(m_pActiveShape->GetSeg())->DrawClipBox(render);
        for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        {
            if (!s->m_nObjKey) continue;
            RECT r = s->GetBounding(1);
            if (!render->IsVisible(&r)) continue;
            // Set before the shape adds its entries, so that the lead shape's can be told from the
            // others, and cleared after the loop. Nothing collected is painted until the single
            // Draw at the end.
            list.SetActive(s == m_pActiveShape ? 1 : 0);
            s->GetCtrInfo(&list, 0x400000, state->m_pHitObj, state->m_nHitIndex);
        }
        list.SetActive(0);
    }
    list.Draw(render);
}

void esCanvas::DrawCtrlServer(esRender* render)
{
    esSelState* state = State();
    if (!render || !state) return;
    // A scale that is not positive is replaced by 1 to keep the division below valid. The margin
    // of 10 pixels becomes canvas units: at scale 0.5 it is 20.
    const float scale = render->GetScaleX() > 0 ? render->GetScaleX() : 1.0f;
    if (!state->SetExSelBound((int)(10 / scale), render->GetModeFlags()) || !state->GetBoundPts()) return;
    esAcmeList* acmes = GetAcmeList();
    if (esHelper* helper = esHelper::GetInstance())
        helper->DrawHandles(render, state->GetSelectCenterPos(), state->GetBoundPts(),
                            acmes && !acmes->IsEmpty() ? 1 : 0);
}

// ---------------------------------------------------------------- the play-mode scene

void esCanvas::Load(elfPage* scene, elfSubject* subject)
{
    // A canvas without shapes gets no subject, so its background is not played either, unlike in
    // Draw, where an empty hosted canvas is still painted.
    if (!scene || !GetFirstChild() || IsInvisiable()) return;
    elfSubject* own;
    if (IsFixed())
    {
        // A fixed canvas takes the rectangle of the subject above it, or an empty one when there
        // is none, and plays only under its own role, never the page's automatic one.
        RECT rect = subject ? (RECT)subject->GetRect() : RECT{0, 0, 0, 0};
        own = scene->NewSubj(this, subject, &rect, 0, m_pRole);
    }
    else
    {
        RECT rect = GetSolidRect(1);
        // Without a role of its own a canvas plays under the one the page gives it.
        own = scene->NewSubj(this, subject, &rect, 0, m_pRole ? m_pRole : scene->GetAutoRole(this));
        // Played at the frame, less its 100-unit rim, moved by the canvas's transform.
        RECT frame = GetFrameRect();
        // A frame from (0, 0) to (1200, 800) is played as (100, 100) to (1100, 700). The matrix
        // goes along separately because these are still the canvas's own coordinates.
        frame.left += 100;
        frame.top += 100;
        frame.right -= 100;
        frame.bottom -= 100;
        Gdiplus::Matrix m;
        GetMatrix(&m);
        if (own) own->SetRectB(&frame, &m);
    }
    if (!own) return;
    // A performing role plays a copy of the subject; the shapes go under that copy.
    esRole* role = IsFixed() ? m_pRole : (m_pRole ? m_pRole : scene->GetAutoRole(this));
    // When no copy can be made, own stays the original subject and the shapes are loaded under
    // that.
    if (role && role->IsPerform())
        if (elfSubject* perform = scene->NewPerfrom(own)) own = perform;
    if (m_pHost && m_dwBackground)
    {
        // This is the full frame, without the rim taken off above, and it is added before the
        // shapes.
        RECT frame = GetFrameRect();
        own->AddRectangle(scene, m_dwBackground, &frame, 2);
    }
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (s->IsLoadable()) s->Load(scene, own);
}
