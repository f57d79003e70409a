#pragma once
// The page presenter of a play window: it holds the active play page, fits the page into the
// window's client area and keeps the matrices between three spaces, view (the client area's
// pixels), page (the page's own units) and camera (the window in page units as fitted, before
// the page's own transforms: the keeper's page matrix, then the user's hand matrix).
//
// The input and render code both use a presenter; every use of the page's scene for hit-tests
// and drawing goes between LockPage and UnlockPage, which succeed only for the active page.
// Layout, matrices, conversions and page switches take no lock.
#include <windows.h>
#include <gdiplus.h>
#include "base/zgeometry.h"
#include "base/zlock.h"
#include "document/player/direct2d/d2dmatrix.h"
#include "document/player/esstagepresenter.h"

#include <functional>

class esStage;
class D2DRenderTarget;
class D2DBitmapRenderTarget;
class D2DDeviceContext;
class D2DState;
class elfPageInk;
class elfTabula;
class elfSubject;
class elfPage;
class elfPPage;
struct ELFHITTAG;
struct TOUCHPOINT;

class elfLamp : public esStagePresenter
{
public:
    // The stage is borrowed and may be null.
    explicit elfLamp(esStage* stage);
    // Every field, the lock a copy of the other's.
    elfLamp(const elfLamp& other);
    // As CopyFrom.
    elfLamp& operator=(const elfLamp& other);
    // A presenter that goes is no longer the stage's current one (its pages ask the stage).
    ~elfLamp() override;
    // The rectangles, the page, its scale and the matrices; the stage, current tabula, line
    // scale, lock and ink stay.
    void CopyFrom(const elfLamp& other);

    // 1 with the lock held when page is the active page; else 0 and not held.
    int LockPage(elfPage* page);
    void UnlockPage() { m_lock.Leave(); }
    // 0 when the page is already active; else the old page's current tabula is let go, the old
    // page switched away, the new one activated and the view emptied until the next layout: 1.
    int SetActivePage(elfPPage* page);
    // Fits the active page into the client area: 1 when the view or the scale changed. A
    // client of 2 pixels or less, or an empty page, is only stored: 0.
    int RecalcLayout(const RECT* client);
    void UpdateMatrix();
    void OnPageMatrixChange(elfPPage* page);
    // The hand matrix back to no pan and zoom (a tall page keeps its vertical offset).
    void SetOriginMatrix();
    // The hand matrix of the active page; kept in the camera unless exact. 1 when it changed.
    int SetHandMatrix(elfPPage* page, const D2DMatrix& m, int exact);

    // 1 when the point lies in the side bands (a fortieth of the view's width on each side).
    int PtInClient(POINT pt) const;
    // 1 when a corner of rc (page space) lies in the camera rectangle, or without a page.
    int IsObjectVisible(const D2DMatrix&, const D2DMatrix&, const zRect& rc) const;
    // Reflects rc's centre into the page and moves m by the difference, expressed inside
    // inner: the offset; (0, 0) when the centre is inside or the page is empty.
    POINT KeepInPage(Gdiplus::Matrix& m, const Gdiplus::Matrix& inner, const zRect& rc) const;
    void OnHitTest(ELFHITTAG& tag, DWORD flags);
    int IsHighPage() const { return m_rcPageOnView.Height() > m_rcPageOnView.Width() ? 1 : 0; }

    elfPPage* GetPage() const { return m_pPage; }
    const zRect& GetClientRect() const { return m_rcClient; }
    const zRect& GetViewRect() const { return m_rcView; }
    const zRect& GetPageRectOnView() const { return m_rcPageOnView; }
    const zRect& GetCameraRect() const { return m_rcCamera; }
    int GetPageScale() const { return m_nPageScale; }
    int GetLineWidth(int w) const { return (int)(w * m_fLineScale); }
    const D2DMatrix& GetMatrixPtoV() const { return m_mPtoV; }
    const D2DMatrix& GetMatrixVtoP() const { return m_mVtoP; }
    const D2DMatrix& GetMatrixVtoC() const { return m_mVtoC; }
    const D2DMatrix& GetMatrixCtoV() const { return m_mCtoV; }
    const D2DMatrix& GetMatrixPtoC() const { return m_mPtoC; }

    // Point conversions; integer results are truncated towards zero.
    zPoint CtoP(POINT p) const;
    zPoint PtoC(POINT p) const;
    zPoint VtoP(POINT p) const;
    Gdiplus::PointF VtoP(const Gdiplus::PointF& p) const;
    // The sample's x and y from view to page, in place (in floats).
    void VtoP(TOUCHPOINT& tp) const;
    zPoint PtoV(POINT p) const;
    Gdiplus::PointF PtoV(const Gdiplus::PointF& p) const;
    zPoint VtoC(POINT p) const;
    Gdiplus::PointF VtoC(const Gdiplus::PointF& p) const;
    // The sample's x and y from view to camera, in place (in floats).
    void VtoC(TOUCHPOINT& tp) const;
    zPoint CtoV(POINT p) const;
    Gdiplus::PointF CtoV(const Gdiplus::PointF& p) const;

    // ---- drawing the layers (each opened target is cleared to transparent first)
    // Target mappings, each pair around drawing; clips are aliased. Page: page units into the
    // view, clipped to the view and to the active page's rectangle. Camera: camera units, view
    // clip. View: view pixels, client clip.
    void BeginPageMap(D2DRenderTarget* t, D2DState& state);
    void EndPageMap(D2DRenderTarget* t, D2DState& state);
    void BeginCameraMap(D2DRenderTarget* t, D2DState& state);
    void EndCameraMap(D2DRenderTarget* t, D2DState& state);
    void BeginViewMap(D2DRenderTarget* t, D2DState& state);
    void EndViewMap(D2DRenderTarget* t, D2DState& state);
    // `draw` under the matrix, clipped to the view; the state is restored afterwards.
    void OnRenderTabula(D2DRenderTarget* t, const D2DMatrix& m, std::function<void()> draw);
    // Page layers: 1 background, 2 foreground. 1 when a subject drew and the frame closed.
    int DrawPage(D2DRenderTarget* t, WORD layers) override;
    D2D_RECT_F GetOpaquePageRect() const override { return m_rcOpaquePage; }
    // The focused subject's hover layer.
    int DrawHover(D2DRenderTarget* t) override;
    // Ink boxes of the current tabula (current nonzero) or the page's own: 8 marker ink, then
    // 4 ordinary ink over it.
    int DrawComments(D2DRenderTarget* t, int current, WORD boxes) override;
    // The stroke being written, into a target already open; a marker stroke on the page's own
    // tabula is left to DrawHilighter.
    int DrawWriting(D2DRenderTarget* t) override;
    // Highlighter preview (erase 0, only with tool 6) over `under`'s picture, or the eraser
    // preview of `under`'s picture (erase nonzero).
    int DrawHilighter(D2DRenderTarget* t, D2DBitmapRenderTarget* under, int erase) override;
    // The caller's ink map, under the eraser preview while erasing (1); otherwise `draw` once (0).
    int DrawCommentsMap(D2DDeviceContext* dc, int erase, std::function<void()> draw) override;
    // Tool 7 with an eraser stroke under way on the current tabula.
    int IsErasing() override;
    // The focused subject's tablet with its render matrix, else the page's tabula with the
    // page-to-view matrix; null without either. The layer becomes the current tabula: a new one
    // is linked to the page and the old one unlinked (either drops the stroke in progress).
    elfTabula* GetCurTabula(D2DMatrix* matrix);
    // Ours: the page's items are going, so the current tabula (maybe a subject's tablet) is
    // unlinked and forgotten while it still exists. Nothing for another page.
    void ReleaseCurTabula(elfPPage* page);
    // The active page's focused subject, or null.
    elfSubject* GetFocusSubj();
    int HasActivePage() const override { return m_pPage ? 1 : 0; }
    WORD TakePageUpFlags() override;
    int HasFocusSubject() override { return GetFocusSubj() ? 1 : 0; }
    void OnInkDrawn() override;
    // Where the pages' ink and focus are found (borrowed; null: none).
    void SetPageInk(elfPageInk* ink) { m_pInk = ink; }
    elfPageInk* GetPageInk() const { return m_pInk; }

protected:
    // The fit transform of the view into the camera, then the derived matrices.
    void recalc_matrix();

private:
    esStage* m_pStage;
    // Borrowed: the active page's tabula or a tablet of one of its subjects.
    elfTabula* m_pCurTabula = nullptr;
    zRect m_rcClient{0, 0, 0, 0};
    zRect m_rcView{0, 0, 0, 0};
    D2D_RECT_F m_rcOpaquePage{0, 0, 0, 0};
    zRect m_rcPageOnView{0, 0, 0, 0};
    zRect m_rcCamera{0, 0, 0, 0};
    elfPPage* m_pPage = nullptr;
    float m_fLineScale = 1.0f;
    int m_nPageScale = 100;
    D2DMatrix m_mPtoV;
    D2DMatrix m_mVtoP;
    D2DMatrix m_mVtoC;
    D2DMatrix m_mCtoV;
    D2DMatrix m_mPtoC;
    zSection m_lock;
    elfPageInk* m_pInk = nullptr;
};
