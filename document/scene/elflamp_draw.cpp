// The presenter's drawing: page, hover and ink layers into the player's render targets, and the
// mappings of a target into page, camera and view space.
#include "document/scene/elflamp.h"

#include <algorithm>
#include <cmath>

#include "document/brushes/esscript.h"
#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dstate.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp_ink.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"

namespace
{
// Renders each layer by opening the target, clearing it, drawing under a mapping and closing it; a
// result of 1 also requires that the frame closed properly. DrawWriting and DrawCommentsMap are
// the exceptions and draw into a target the caller has opened. The mapping pairs save the state
// and push clips that their End halves undo. The ink methods take their layer and matrix from
// GetCurTabula, which may relink the current layer as a side effect, and their stroke from that
// layer. Page and hover drawing hold the page lock.
D2D_RECT_F LampRectF(const RECT& r)
{
    return D2D_RECT_F{(FLOAT)r.left, (FLOAT)r.top, (FLOAT)r.right, (FLOAT)r.bottom};
}

const D2DColorF kLampTransparent((DWORD)0);

// The bitmap at its natural place, opacity 1; the reference is let go.
void LampDrawWhole(D2DRenderTarget* t, D2DBitmapRenderTarget* source)
{
    ID2D1Bitmap* bitmap = source ? source->GetBitmap() : nullptr;
    if (!bitmap) return;
    // Without a destination rectangle the bitmap lands at the origin in its own size, under
    // whatever transform is set. The eraser preview therefore resets the transform first.
    if (ID2D1RenderTarget* native = t->GetRenderTarget())
        native->DrawBitmap(bitmap, nullptr, 1.0f, D2D1_BITMAP_INTERPOLATION_MODE_LINEAR, nullptr);
    // Released outside the branch, so the reference is not leaked when there is no native target.
    bitmap->Release();
}
} // namespace

// Direct2D applies the transform in force when a clip is pushed. The view clip is therefore pushed
// under the identity, in pixels, and the page clip after SetTransform, in page units. For a
// rotated page the second clip is the bounding box of the rotated rectangle.
void elfLamp::BeginPageMap(D2DRenderTarget* t, D2DState& state)
{
    t->Save(state);
    t->ResetTransform();
    t->PushAxisAlignedClip(LampRectF(m_rcView), 1);
    t->SetTransform(m_mPtoV);
    if (m_pPage) t->PushAxisAlignedClip(LampRectF(m_pPage->GetPageRect()), 1);
}

void elfLamp::EndPageMap(D2DRenderTarget* t, D2DState& state)
{
    // Must make the same decision as BeginPageMap, so the presence of an active page may not
    // change between the two calls; otherwise pushes and pops no longer balance.
    if (m_pPage) t->PopAxisAlignedClip();
    t->PopAxisAlignedClip();
    t->Restore(state);
}

void elfLamp::BeginCameraMap(D2DRenderTarget* t, D2DState& state)
{
    t->Save(state);
    t->ResetTransform();
    t->PushAxisAlignedClip(LampRectF(m_rcView), 1);
    // The hand matrix is not part of this mapping, so what is drawn here stays put while the user
    // pans the page.
    t->SetTransform(m_mCtoV);
}

void elfLamp::EndCameraMap(D2DRenderTarget* t, D2DState& state)
{
    t->PopAxisAlignedClip();
    t->Restore(state);
}

void elfLamp::BeginViewMap(D2DRenderTarget* t, D2DState& state)
{
    t->Save(state);
    t->ResetTransform();
    // Clips to the client rectangle, which lets the drawing reach the margins around the fitted
    // view. The transform stays the identity.
    t->PushAxisAlignedClip(LampRectF(m_rcClient), 1);
}

void elfLamp::EndViewMap(D2DRenderTarget* t, D2DState& state)
{
    // Both mappings push exactly one clip, so the same undoing serves.
    EndCameraMap(t, state);
}

void elfLamp::OnRenderTabula(D2DRenderTarget* t, const D2DMatrix& m, std::function<void()> draw)
{
    D2DState state;
    t->Save(state);
    t->ResetTransform();
    t->PushAxisAlignedClip(LampRectF(m_rcView), 1);
    t->SetTransform(m);
    // May change the transform, as the eraser previews do, because Restore follows; clips it
    // pushes it must pop itself.
    if (draw) draw();
    t->PopAxisAlignedClip();
    t->Restore(state);
    draw = nullptr;
}

int elfLamp::DrawPage(D2DRenderTarget* t, WORD layers)
{
    // Emptied first, so a frame that fails or has no opaque background never leaves the previous
    // frame's rectangle behind.
    m_rcOpaquePage = D2D_RECT_F{0, 0, 0, 0};
    if (!t || !t->BeginDraw()) return 0;
    int result = 0;
    elfPPage* page = m_pPage;
    if (page && LockPage(page))
    {
        // Under the background's opaque fill nothing shows: only the rest is cleared.
        D2D_RECT_F keep{0, 0, 0, 0}, fill;
        if ((layers & 1) && page->GetOpaqueBackground(m_mPtoV, &fill))
        {
            const D2DSizeF size = t->GetSize();
            // Rounds inwards to whole pixels: a fill from 10.3 to 790.7 keeps 11 to 790. Edge
            // pixels covered only in part are cleared, since old content would show through them.
            keep = D2D_RECT_F{std::ceil(std::max({fill.left, (float)m_rcView.left, 0.0f})),
                              std::ceil(std::max({fill.top, (float)m_rcView.top, 0.0f})),
                              std::floor(std::min({fill.right, (float)m_rcView.right, size.width})),
                              std::floor(std::min({fill.bottom, (float)m_rcView.bottom, size.height}))};
        }
        t->ClearOutside(kLampTransparent, keep);
        D2DState state;
        BeginPageMap(t, state);
        if (layers & 1) result |= page->DrawBackground(t) ? 1 : 0;
        const D2DSizeF dpi = t->GetDpi();
        // Tested before the foreground is drawn, while result speaks for the background alone. At
        // 96 dpi one Direct2D unit is one pixel, so the rectangle can be reported in pixels as it
        // stands.
        if (result && dpi.width == 96.0f && dpi.height == 96.0f && keep.left < keep.right && keep.top < keep.bottom)
            m_rcOpaquePage = keep;
        if (layers & 2) result |= page->DrawForeground(t) ? 1 : 0;
        EndPageMap(t, state);
        UnlockPage();
    }
    else
        t->Clear(kLampTransparent);
    if (!t->EndDraw())
    {
        // A frame that did not close cannot vouch for its pixels, so the opaque rectangle is
        // withdrawn.
        m_rcOpaquePage = D2D_RECT_F{0, 0, 0, 0};
        return 0;
    }
    return result;
}

elfSubject* elfLamp::GetFocusSubj()
{
    if (!m_pPage) return nullptr;
    // An attached ink service decides the focus alone; the page's own focus is not consulted as a
    // fallback.
    return m_pInk ? m_pInk->GetFocusSubj(m_pPage) : m_pPage->GetFocusSubj();
}

int elfLamp::DrawHover(D2DRenderTarget* t)
{
    if (!t || !t->BeginDraw()) return 0;
    // Cleared even without a focused subject, so that the last hover picture disappears when the
    // focus is lost.
    t->Clear(kLampTransparent);
    t->ResetTransform();
    int result = 0;
    elfPPage* page = m_pPage;
    elfSubject* focus = GetFocusSubj();
    if (page && focus && LockPage(page))
    {
        D2DState state;
        BeginPageMap(t, state);
        // Set only while the hover is drawn and put back to 0 before the lock is released.
        page->m_wDrawPhase = 4;
        if (m_pInk)
            m_pInk->DrawHover(page, focus, t);
        else
            page->GetHover()->Draw(t);
        page->m_wDrawPhase = 0;
        EndPageMap(t, state);
        UnlockPage();
        result = 1;
    }
    return t->EndDraw() ? result : 0;
}

elfTabula* elfLamp::GetCurTabula(D2DMatrix* matrix)
{
    if (!m_pPage) return nullptr;
    elfTabula* layer = nullptr;
    if (elfSubject* focus = GetFocusSubj())
    {
        if (m_pInk)
        {
            D2DMatrix m;
            // Goes through a local matrix, so the caller's stays untouched when the subject has no
            // tablet.
            if ((layer = m_pInk->GetTablet(focus, &m)) != nullptr && matrix) *matrix = m;
        }
        else if ((layer = focus->GetTablet()) != nullptr && matrix)
            *matrix = focus->GetMatrix();
    }
    // Also reached when a subject has the focus but no tablet: the page's layer then serves.
    if (!layer)
    {
        layer = m_pInk ? m_pInk->GetTabula(m_pPage) : m_pPage->GetTabula();
        if (layer && matrix) *matrix = m_mPtoV;
    }
    // Calling again with the same layer does not touch the link, so a stroke under way survives
    // the repeated calls made while drawing. When no layer is found, the old one is unlinked and
    // forgotten.
    if (layer != m_pCurTabula)
    {
        if (m_pCurTabula) m_pCurTabula->SetPage(nullptr);
        if (layer) layer->SetPage(m_pPage);
        m_pCurTabula = layer;
    }
    return layer;
}

void elfLamp::ReleaseCurTabula(elfPPage* page)
{
    if (!m_pCurTabula || !page || page != m_pPage) return;
    m_pCurTabula->SetPage(nullptr);
    m_pCurTabula = nullptr;
}

int elfLamp::DrawComments(D2DRenderTarget* t, int current, WORD boxes)
{
    if (!m_pPage) return 0;
    D2DMatrix matrix;
    elfTabula* tabula = nullptr;
    // Only this path may relink the current layer. With current 0 the page's own layer is looked
    // up directly, leaving a stroke on a subject's tablet undisturbed.
    if (current)
        tabula = GetCurTabula(&matrix);
    else if ((tabula = m_pInk ? m_pInk->GetTabula(m_pPage) : m_pPage->GetTabula()) != nullptr)
        // Without the ink service the page keeps its own layer, as GetCurTabula finds it.
        matrix = m_mPtoV;
    // Returns before the target is opened, so its picture stays. A layer with empty ink boxes is
    // different: the target is cleared and the result is 0.
    if (!tabula) return 0;
    if (!t || !t->BeginDraw()) return 0;
    t->Clear(kLampTransparent);
    int result = 0;
    OnRenderTabula(t, matrix, [&]() {
        // Marker ink under ordinary ink when both share the target.
        if ((boxes & 8) && tabula->GetInkBox(1)->GetCount())
        {
            tabula->GetInkBox(1)->Render(t);
            result = 1;
        }
        if ((boxes & 4) && tabula->GetInkBox(0)->GetCount())
        {
            tabula->GetInkBox(0)->Render(t);
            result = 1;
        }
    });
    return t->EndDraw() ? result : 0;
}

int elfLamp::DrawWriting(D2DRenderTarget* t)
{
    D2DMatrix matrix;
    elfTabula* tabula = GetCurTabula(&matrix);
    if (!tabula || !t) return 0;
    esStroke* stroke = esStroke::GetShared(tabula);
    // Stays 0 without the ink service, so that every stroke being written is then drawn here.
    const int onPage = m_pInk && tabula == m_pInk->GetTabula(m_pPage);
    if (!stroke->IsWriting() || (!stroke->IsMarkClear() && onPage)) return 0;
    const RECT camera = m_rcCamera;
    const float scale = m_pPage ? m_pPage->GetScale() : 1.0f;
    OnRenderTabula(t, matrix, [&]() { stroke->DrawStroke(t, &camera, scale); });
    return 1;
}

int elfLamp::DrawHilighter(D2DRenderTarget* t, D2DBitmapRenderTarget* under, int erase)
{
    if (!t) return 0;
    if (!erase)
    {
        // The tool is checked before GetCurTabula, so another tool causes no relinking.
        if (!m_pStage || m_pStage->GetWorkshop()->GetBaton() != 6) return 0;
        D2DMatrix matrix;
        elfTabula* tabula = GetCurTabula(&matrix);
        if (!tabula) return 0;
        esStroke* stroke = esStroke::GetShared(tabula);
        if (!stroke->IsWriting() || !stroke->IsMark()) return 0;
        if (!t->BeginDraw()) return 0;
        t->Clear(kLampTransparent);
        // Drawn before the stroke, so the preview lies over the existing picture. A null picture
        // is tolerated here, while the eraser preview needs one.
        LampDrawWhole(t, under);
        const RECT camera = m_rcCamera;
        const float scale = m_pPage ? m_pPage->GetScale() : 1.0f;
        OnRenderTabula(t, matrix, [&]() { stroke->DrawStroke(t, &camera, scale); });
        return t->EndDraw();
    }
    if (!under) return 0;
    int result = 0;
    D2DMatrix matrix;
    elfTabula* tabula = GetCurTabula(&matrix);
    if (!tabula) return 0;
    esStroke* stroke = esStroke::GetShared(tabula);
    if (!stroke->IsErasing()) return 0;
    if (!t->BeginDraw()) return 0;
    t->Clear(kLampTransparent);
    OnRenderTabula(t, matrix, [&]() {
        // The callback paints the picture when DrawEraser asks for it. The bitmap is in target
        // pixels, so the layer matrix is lifted for it and then restored for the rest of the
        // eraser drawing. If the callback never runs, result stays 0.
        stroke->DrawEraser(
            [&]() {
                t->ResetTransform();
                LampDrawWhole(t, under);
                t->SetTransform(matrix);
                result = 1;
            },
            t, 1);
    });
    if (!t->EndDraw()) result = 0;
    return result;
}

int elfLamp::DrawCommentsMap(D2DDeviceContext* dc, int erase, std::function<void()> draw)
{
    D2DMatrix matrix;
    // Looked up only while erasing, so ordinary drawing of the map leaves the current layer as it
    // is.
    elfTabula* tabula = erase ? GetCurTabula(&matrix) : nullptr;
    if (dc && tabula && esStroke::GetShared(tabula)->IsErasing())
    {
        esStroke* stroke = esStroke::GetShared(tabula);
        int drawn = 0;
        OnRenderTabula(dc, matrix, [&]() {
            stroke->DrawEraser(
                [&]() {
                    dc->ResetTransform();
                    if (draw) draw();
                    drawn = 1;
                    dc->SetTransform(matrix);
                },
                dc, 1);
        });
        // When DrawEraser did not run the callback, control falls through to the plain drawing, so
        // the map is not lost.
        if (drawn)
        {
            draw = nullptr;
            return 1;
        }
    }
    if (draw) draw();
    draw = nullptr;
    return 0;
}

int elfLamp::IsErasing()
{
    // The tool test comes first because GetCurTabula can relink layers, which a mere query with
    // another tool should not cause.
    if (!m_pStage || m_pStage->GetWorkshop()->GetBaton() != 7) return 0;
    D2DMatrix matrix;
    elfTabula* tabula = GetCurTabula(&matrix);
    return tabula && esStroke::GetShared(tabula)->IsErasing() ? 1 : 0;
}

WORD elfLamp::TakePageUpFlags()
{
    return m_pPage ? m_pPage->TakeUpFlags() : 0;
}

void elfLamp::OnInkDrawn()
{
    // Marks as drawn what was pending at the moment of the load; a revision raised afterwards
    // still differs and remains to be drawn. Both counters are static, so they are shared by all
    // strokes and presenters.
    esStroke::m_dwDrawnRevision = esStroke::m_dwPendingRevision.load();
}
