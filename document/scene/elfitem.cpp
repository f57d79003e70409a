// The scene's item root: the resource bundles of a pass, the hit record and its hot rectangle,
// the page's main item and root lists, and the drawing of pens, solid brushes and plain figures
// in both paths.
#include "document/scene/elfscene.h"

#include "base/zsystem.h"
#include "document/animation/tkpr.h"
#include "document/brushes/eshatchpattern.h"
#include "document/brushes/esscriber.h"
#include "document/core/espainter.h"
#include "document/player/direct2d/d2dbrush.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/scene/elfpage.h"
#include "document/scene/srcimage.h"
#include "document/style/escolorscheme.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/egresource.h"

#include <cmath>
#include <mutex>

// Supplies the shared drawing pieces of a scene page for two parallel paths, GDI+ and Direct2D. A
// list resolves its children by page index, rendering subjects and filling backgrounds, while
// attribute items put a pen or brush into the pass's bundle through GetAttribute. There the slot
// is emptied first and filled if colour, opacity and resources allow, so a failure leaves no stale
// entry. GDI+ objects are built anew and owned by the bundle; Direct2D slots point at brushes kept
// inside the items. Hit tests walk a list backwards, and their records publish a process-wide hot
// rectangle on destruction.
DWORD elfScaleAlpha(DWORD argb, DWORD opacity)
{
    if (opacity >= 255) return argb;
    // Integer arithmetic truncates: opacity 128 on 0x80FF0000 gives 128 * 128 / 255 = 64, so the
    // result is 0x40FF0000.
    return (argb & 0x00FFFFFF) | ((opacity * (argb >> 24) / 255) << 24);
}

namespace
{
D3DCOLORVALUE SceneColorValue(DWORD argb)
{
    // The fields run red, green, blue, alpha, unlike the packed ARGB order, and 255 maps to 1.0.
    return D3DCOLORVALUE{(float)((argb >> 16) & 0xFF) / 255.0f, (float)((argb >> 8) & 0xFF) / 255.0f,
                         (float)(argb & 0xFF) / 255.0f, (float)(argb >> 24) / 255.0f};
}

} // namespace

// ---------------------------------------------------------------- bundles

ID2D1StrokeStyle* D2D_SOURCES::GetStrokeStyle() const
{
    // A dash style set by the pen wins; otherwise the stroke brush's default is used, and without
    // a stroke there is none.
    if (pStrokeStyle) return pStrokeStyle;
    return pStroke ? pStroke->GetDefaultPenStyle() : nullptr;
}

GDIP_SOURCES::~GDIP_SOURCES()
{
    // The bundle owns what its four slots hold, so an object put there must not be deleted
    // elsewhere.
    delete pPen;
    delete pBrush;
    delete pFont;
    delete pImage;
}

void GDIP_SOURCES::SetPen(eg_graphics::egPen* p)
{
    // Takes ownership and frees the former pen. The comparison matters: setting the pen already
    // held would otherwise delete it and keep a dangling pointer. Null empties the slot. The three
    // setters below work the same way.
    if (pPen != p) delete pPen;
    pPen = p;
}

void GDIP_SOURCES::SetBrush(eg_graphics::egBrush* b)
{
    if (pBrush != b) delete pBrush;
    pBrush = b;
}

void GDIP_SOURCES::SetFont(eg_graphics::egFont* f)
{
    if (pFont != f) delete pFont;
    pFont = f;
}

void GDIP_SOURCES::SetImage(eg_graphics::egBaseObject* i)
{
    if (pImage != i) delete pImage;
    pImage = i;
}

// ---------------------------------------------------------------- hit record

namespace
{
// The last published hot rectangle, one for the whole process. All fields are read and written
// under the lock; a null page means that nothing is hot, and changed stays set until
// ClearHotChanged.
struct HotState
{
    std::mutex lock;
    elfPPage* page = nullptr;
    zRect rect;
    D2DMatrix matrix;
    int changed = 0;
};

HotState& Hot()
{
    // A function-local static is built on first use, and the language makes that initialisation
    // thread-safe.
    static HotState state;
    return state;
}
} // namespace

ELFHITTAG::ELFHITTAG(elfPPage* page, int x, int y, int hitMode)
    : fTolerance((float)zPixel(5)), pPage(page), nHitMode(hitMode), point{x, y}
{
}

ELFHITTAG::~ELFHITTAG()
{
    // A record made with hit mode 0 is a mere query and leaves the shared state alone.
    if (!nHitMode) return;
    HotState& hot = Hot();
    std::lock_guard<std::mutex> guard(hot.lock);
    // Stays null unless the hit qualifies, so a record that found nothing takes the hot page away
    // when it is destroyed.
    elfPPage* publish = nullptr;
    // Code 1 is what SetActorHit stores; an empty rectangle is not published even with a matching
    // code.
    if (pHitItem && (wHitCode == 1 || wHitCode == 5) && !rect.IsRectEmpty())
    {
        hot.rect = rect;
        hot.matrix = matrix;
        publish = pPage;
    }
    // The flag reports a change of page: a new rectangle on the same page updates rect and matrix
    // without raising it.
    if (publish != hot.page)
    {
        hot.page = publish;
        hot.changed = 1;
    }
}

// Copies everything under one lock, so page, rectangle and matrix belong together. Null pointers
// skip a value. While the page is null, the rectangle and matrix are still those of the last
// published hit.
void ELFHITTAG::GetHotState(elfPPage** page, zRect* rc, D2DMatrix* m, int* changed)
{
    HotState& hot = Hot();
    std::lock_guard<std::mutex> guard(hot.lock);
    if (page) *page = hot.page;
    if (rc) *rc = hot.rect;
    if (m) *m = hot.matrix;
    if (changed) *changed = hot.changed;
}

void ELFHITTAG::ClearHotChanged()
{
    HotState& hot = Hot();
    std::lock_guard<std::mutex> guard(hot.lock);
    hot.changed = 0;
}

void ELFHITTAG::ClearHotPage(elfPPage* page)
{
    HotState& hot = Hot();
    std::lock_guard<std::mutex> guard(hot.lock);
    // The state holds a bare pointer, so it is dropped when it names this page; another page's hot
    // state stays, and changed is not touched.
    if (hot.page == page) hot.page = nullptr;
}

void ELFHITTAG::SetItem(elfItem* item, WORD part)
{
    pHitItem = item;
    wHitPart = part;
}

void ELFHITTAG::SetHit(elfItem* item, WORD code, WORD part, const D2DMatrix& m)
{
    pHitItem = item;
    wHitCode = code;
    wHitPart = part;
    matrix = m;
    // An item that is not a subject clears pHitSubject, which lets SetSubjectIfNone fill it in
    // later. With a zero code or a null item the former subject is kept.
    if (code && item)
        pHitSubject = item->isKindOf(elfSubject::ID()) ? static_cast<elfSubject*>(item) : nullptr;
}

ELFHITTAG& ELFHITTAG::SetSubjectIfNone(elfSubject* s)
{
    // Needs a recorded hit and yields to a subject already set, so when several callers offer one,
    // the first wins.
    if (wHitCode && pHitItem && !pHitSubject) pHitSubject = s;
    return *this;
}

// Stores code 1, so a nonempty rc becomes the hot rectangle when the record is destroyed.
// pHitSubject is left for SetSubjectIfNone.
void ELFHITTAG::SetActorHit(elfActor* actor, eaAct* act, const D2DMatrix& m, const zRect& rc)
{
    pHitItem = actor;
    rect = rc;
    pAct = act;
    matrix = m;
    wHitCode = 1;
    wHitPart = 1;
}

POINT ELFHITTAG::GetPoint(const D2DMatrix& m) const
{
    // Works on a copy: the record keeps its original point, and each caller maps it into its own
    // space by the inverse of m.
    POINT p = point;
    m.InvertPoint(&p);
    return p;
}

// ---------------------------------------------------------------- main item

elfMainItem::elfMainItem(const RECT* rect, const esColorScheme* scheme, const Gdiplus::Matrix* matrix)
    : elfItem(160), m_pScheme(std::make_unique<esColorScheme>())
{
    if (rect) m_rect = zRect(rect);
    // Copied into the item's own scheme, which exists even when none is given, so FillBackground
    // can use it unchecked.
    if (scheme) m_pScheme->CopyFrom(scheme);
    if (matrix) m_matrix.CopyFrom(*matrix);
}

// Defined here, where esColorScheme is a complete type, as unique_ptr needs that to delete the
// scheme.
elfMainItem::~elfMainItem() = default;

void elfMainItem::FillBackground(elfPPage*, D2DRenderTarget* target, int draw)
{
    if (!draw || !D2DRenderTarget::IsValid(target)) return;
    // The brush lives for this one call: it is created for the target at hand and its reference is
    // released after the fill.
    ID2D1SolidColorBrush* brush = target->CreateSolidBrush(SceneColorValue(m_pScheme->GetColor(0xFF02)));
    if (!brush) return;
    const D2D1_RECT_F r{(float)m_rect.left, (float)m_rect.top, (float)m_rect.right, (float)m_rect.bottom};
    target->FillRectangle(brush, &r);
    brush->Release();
}

void elfMainItem::FillBackground(elfPage*, esPainter* painter, int draw)
{
    // Draw modes above 3 get no background, nor does a call with draw at 0.
    if (!draw || !painter || painter->GetDrawMode() > 3) return;
    eg_graphics::egGraphics* g = painter->GetGraphics(0);
    if (!g) return;
    eg_graphics::egSolidBrush brush(Gdiplus::Color(m_pScheme->GetColor(0xFF02)));
    g->FillRectangle(&brush, m_rect);
}

// ---------------------------------------------------------------- subject base and root lists

int elfBaseSubject::AppendChild(elfItem* item)
{
    return InsertChild(item, (int)m_children.size());
}

int elfBaseSubject::InsertChild(elfItem* item, int position)
{
    // Children are stored as page indices, not pointers, so an item whose index is 0xFFFF cannot
    // be listed. A position equal to the size is valid and appends.
    if (!item || item->GetIndex() == 0xFFFF || position < 0 || position > (int)m_children.size()) return 0;
    m_children.insert(m_children.begin() + position, item->GetIndex());
    // Only items that can hold children themselves are told their parent.
    if (item->isKindOf(elfBaseSubject::ID())) static_cast<elfBaseSubject*>(item)->SetParent(this);
    return 1;
}

int elfBaseSubject::RemoveChildIndex(WORD index)
{
    // Removes the first match; InsertChild does not reject duplicates, so a second entry of the
    // same index would remain.
    auto at = std::find(m_children.begin(), m_children.end(), index);
    if (at == m_children.end()) return 0;
    m_children.erase(at);
    return 1;
}

elfItem* elfItemList::GetItem(int i) const
{
    // Null also results when the page has no item for the stored index, which is why the loops
    // below test each item.
    if (!m_pPage || i < 0 || i >= (int)m_children.size()) return nullptr;
    return m_pPage->GetItem(m_children[(size_t)i]);
}

void elfItemList::Draw(esPainter* painter)
{
    // List order is painting order: later items cover earlier ones, and HitTest relies on this by
    // walking backwards.
    for (int i = 0; i < GetCount(); i++)
    {
        elfItem* item = GetItem(i);
        if (!item) continue;
        if (item->isKindOf(elfSubject::ID()))
            static_cast<elfSubject*>(item)->Render(m_pPage, painter, 255, 0);
        else if (item->isKindOf(elfMainItem::ID()))
            static_cast<elfMainItem*>(item)->FillBackground(m_pPage, painter, m_wKind == 187);
    }
}

int elfItemList::Draw(D2DRenderTarget* target)
{
    // The Direct2D path needs an elfPPage. The cast gives null for a null page or one of another
    // class, and 0 then tells the caller that nothing was drawn.
    auto* page = dynamic_cast<elfPPage*>(m_pPage);
    if (!page) return 0;
    for (int i = 0; i < GetCount(); i++)
    {
        elfItem* item = GetItem(i);
        if (!item) continue;
        if (item->isKindOf(elfSubject::ID()))
            static_cast<elfSubject*>(item)->Render(page, target, 255, 0);
        else if (item->isKindOf(elfMainItem::ID()))
            static_cast<elfMainItem*>(item)->FillBackground(page, target, m_wKind == 187);
    }
    return 1;
}

void elfItemList::AttachAll(TAgent* keeper)
{
    if (!m_pPage) return;
    // The act comes from a TKpr keeper alone; with another keeper, or none, the items are still
    // attached but receive a null act.
    TKpr* kpr = keeper && keeper->isKindOf(TKpr::ID()) ? static_cast<TKpr*>(keeper) : nullptr;
    eaAct* act = kpr ? kpr->GetScene() : nullptr;
    for (int i = 0; i < GetCount(); i++)
        if (elfItem* item = GetItem(i)) item->OnAttach(m_pPage, keeper, act);
}

int elfItemList::HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD flags)
{
    // Topmost first: the last child was painted over the others, so the first hit found from the
    // end is the visible one.
    for (int i = GetCount() - 1; i >= 0; i--)
    {
        elfItem* item = GetItem(i);
        if (!item || !item->isKindOf(elfSubject::ID())) continue;
        static_cast<elfSubject*>(item)->HitTest(255, tag, m, flags);
        if (tag.GetHitItem()) return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- attributes

DWORD elfScaleOpacity(DWORD a, DWORD b)
{
    // 255 is the neutral value. The quotient is truncated, so 128 with 128 gives 64, and 1 with
    // 254 gives 0, which callers take as invisible.
    return a * b / 255;
}

DWORD elfApplyAlpha(DWORD colour, DWORD replacement, DWORD alpha)
{
    // A nonzero replacement takes over the whole colour, its alpha included, before the scaling:
    // 0x80FF0000 with replacement 0xFF00FF00 and alpha 128 becomes 0x8000FF00. Zero means no
    // replacement.
    if (replacement) colour = replacement;
    if (alpha == 0) return colour & 0x00FFFFFF;
    if (alpha >= 255) return colour;
    return (colour & 0x00FFFFFF) | ((((colour >> 24) * alpha) / 255) << 24);
}

void elfBrush::GetAttribute(elfPage*, esPainter*, GDIP_SOURCES* sources, DWORD, DWORD)
{
    // The base brush paints nothing, so it takes away whatever fill an earlier attribute had left
    // in the slot.
    sources->SetBrush(nullptr);
}

void elfBrush::GetAttribute(elfPPage*, D2DRenderTarget*, D2D_SOURCES* sources, DWORD, DWORD)
{
    sources->pFill = nullptr;
}

elfPen* elfPen::Colne() const
{
    // The caller owns the copy. The Direct2D brush and dash style are not carried over; the new
    // pen builds its own when first used with a target.
    auto* pen = new elfPen(m_crColor, m_fWidth, m_nDash);
    pen->SetOpacity(m_byOpacity);
    return pen;
}

void elfPen::GetAttribute(elfPage* page, esPainter*, GDIP_SOURCES* sources, DWORD opacity, DWORD replacement)
{
    sources->SetPen(nullptr);
    const DWORD argb = elfApplyAlpha(page ? page->toARGB(m_crColor) : m_crColor, replacement, opacity);
    // A fully transparent colour leaves the slot empty, so no outline is drawn.
    if (!(argb >> 24)) return;
    auto* pen = new eg_graphics::egPen(argb, m_fWidth);
    // The low four bits pick the dash and 0 is solid. With 0x80 set they are a GDI+ dash style, so
    // 0x82 means DashStyleDot; without it esScriber sets the pattern for that number.
    const int kind = m_nDash & 0x0F;
    if (kind)
    {
        if (m_nDash & 0x80)
            pen->SetDashStyle((Gdiplus::DashStyle)kind);
        else
            esScriber::SetPenDash(pen, kind);
        if (m_nDash & 0x10000) pen->SetAsAutoWidthMode();
    }
    sources->SetPen(pen);
}

void elfPen::GetAttribute(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity,
                          DWORD replacement)
{
    sources->pStroke = nullptr;
    // Without a target nothing can be created, so the pen offers the brush it already has, if
    // there is one and the colour check passes.
    if (!target)
    {
        sources->fPenWidth = m_fWidth;
        sources->pStrokeStyle = nullptr;
        if (m_brush.GetBrush() && m_brush.CheckColor(opacity, replacement)) sources->pStroke = &m_brush;
        return;
    }
    // The brush is kept between passes and rebuilt when it does not belong to this target. If that
    // fails, pStroke stays null.
    if (!m_brush.IsValid(target) &&
        !m_brush.Create(target, SceneColorValue(page ? page->toARGB(m_crColor) : m_crColor)))
        return;
    m_brush.SetOpacity((float)m_byOpacity / 255.0f);
    if (!m_brush.CheckColor(opacity, replacement)) return;
    sources->pStroke = &m_brush;
    sources->fPenWidth = m_fWidth;
    // A solid pen, or a dash style that cannot be created, gives null, and GetStrokeStyle then
    // falls back to the stroke's default.
    sources->pStrokeStyle = m_nDash && m_style.Create(target, m_nDash) ? m_style.GetStrokeStyle() : nullptr;
}

void elfSolidBrush::GetAttribute(elfPage* page, esPainter*, GDIP_SOURCES* sources, DWORD opacity,
                                 DWORD replacement)
{
    sources->SetBrush(nullptr);
    // The item's opacity and the pass's are combined here, and the colour below is taken at alpha
    // 255, so opacity is counted once, through SetTransparent.
    const DWORD effective = elfScaleOpacity(GetOpacity(), opacity);
    if (!effective) return;
    const DWORD argb = elfApplyAlpha(page ? page->toARGB(m_crColor) : m_crColor, replacement, 255);
    if (!(argb >> 24)) return;
    auto* brush = new eg_graphics::egSolidBrush(Gdiplus::Color(argb));
    brush->SetTransparent((BYTE)effective, 0);
    sources->SetBrush(brush);
}

void elfSolidBrush::GetAttribute(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity,
                                 DWORD replacement)
{
    sources->pFill = nullptr;
    if (!target) return;
    const DWORD effective = elfScaleOpacity(GetOpacity(), opacity);
    if (!effective) return;
    const DWORD argb = elfApplyAlpha(page ? page->toARGB(m_crColor) : m_crColor, replacement, 255);
    if (!(argb >> 24)) return;
    if (!m_brush.IsValid(target) && !m_brush.Create(target, SceneColorValue(argb))) return;
    // Set on every pass, because the kept brush still has the opacity of the pass before.
    m_brush.SetOpacity((float)effective / 255.0f);
    sources->pFill = &m_brush;
}

// ---------------------------------------------------------------- hatches

void elfHatchBrush::GetAttribute(elfPage*, esPainter*, GDIP_SOURCES* sources, DWORD opacity, DWORD replacement)
{
    sources->SetBrush(nullptr);
    const DWORD effective = elfScaleOpacity(GetOpacity(), opacity);
    if (!effective) return;
    // A replacement recolours the lines of the hatch; the background colour stays as it is.
    auto* brush = new eg_graphics::egHatchBrush((Gdiplus::HatchStyle)m_byStyle, elfApplyAlpha(m_crFore, replacement, 255),
                                                m_crBack);
    brush->SetTransparent((BYTE)effective, 0);
    sources->SetBrush(brush);
}

void elfHatchBrush::GetAttribute(elfPPage*, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity,
                                 DWORD replacement)
{
    sources->pFill = nullptr;
    const DWORD effective = elfScaleOpacity(GetOpacity(), opacity);
    if (!target || !effective) return;
    // Unlike the solid brush, Create is called on each pass with that pass's foreground, so a
    // replacement reaches the pattern.
    if (!m_brush.Create(target, m_byStyle, elfApplyAlpha(m_crFore, replacement, 255), m_crBack)) return;
    m_brush.SetOpacity((float)effective / 255.0f);
    sources->pFill = &m_brush;
}

elfHatchBrushEx::Tile elfHatchBrushEx::GetTile() const
{
    Tile t{};
    t.cell = epGetHatchScale(m_bySize);
    const esHatchPattern* pattern = epGetHatchPattern(m_byKind);
    const int multiplier = pattern && pattern->SizeFactor() > 0 ? pattern->SizeFactor() : 1;
    t.tile = t.cell * multiplier;
    const float* m = GetTransfrom();
    const float sx = std::fabs(m[0]), sy = std::fabs(m[3]);
    // The larger axis decides, so that neither direction is drawn from too few pixels.
    t.scale = sx > sy ? sx : sy;
    // A huge scale would ask for gigabytes: the side stays within 8..4096 pixels.
    t.side = (int)std::clamp<LONG>(zFtoL((double)t.tile * 100.0 * t.scale), 8, 4096);
    t.line = 0.6f * 100.0f * t.scale;
    // Uses the clamped side, so the pattern keeps its size when the limits apply: a computed side
    // of 2 becomes 8, and k shrinks to match. The lower limit also rules out a division by zero.
    t.k = (float)t.tile * 100.0f / (float)t.side;
    return t;
}

void elfHatchBrushEx::GetAttribute(elfPage*, esPainter* painter, GDIP_SOURCES* sources, DWORD opacity,
                                   DWORD replacement)
{
    sources->SetBrush(nullptr);
    if (!elfScaleOpacity(GetOpacity(), opacity) || !painter) return;
    const Tile t = GetTile();
    auto* bitmap = new Gdiplus::Bitmap(t.side, t.side, Gdiplus::PixelFormat32bppARGB);
    // A bitmap that could not be allocated is freed here, and the slot stays empty.
    if (bitmap->GetLastStatus() != Gdiplus::Ok)
    {
        delete bitmap;
        return;
    }
    epDrawHatchTile(bitmap, (float)t.side, m_byKind, std::max(1.0f, t.line), elfApplyAlpha(m_crFore, replacement, 255),
                    m_crBack);
    auto* brush = new eg_graphics::egTextureBrushEx(bitmap);
    brush->SetWrapMode(Gdiplus::WrapModeTile);
    const float* e = GetTransfrom();
    Gdiplus::Matrix m(e[0], e[1], e[2], e[3], e[4], e[5]);
    // Prepended so that it acts first: pixels are scaled to pattern units, then the item's
    // transform places them.
    m.Scale(t.k, t.k, Gdiplus::MatrixOrderPrepend);
    brush->SetTransform(&m);
    sources->SetBrush(brush);
}

void elfHatchBrushEx::GetAttribute(elfPPage*, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity,
                                   DWORD replacement)
{
    sources->pFill = nullptr;
    const DWORD effective = elfScaleOpacity(GetOpacity(), opacity);
    if (!target || !effective) return;
    const Tile t = GetTile();
    if (!m_brush.Create(target, m_byKind, elfApplyAlpha(m_crFore, replacement, 255), m_crBack, t.side, t.line)) return;
    // Scaling by k, then the item's transform (row vectors).
    const D2DMatrix b = GetMatrix();
    // Prepending a scale multiplies the first two rows and leaves the translation, so this is the
    // same mapping as in the GDI+ path.
    m_brush.Transfrom(D2DMatrix(t.k * b._11, t.k * b._12, t.k * b._21, t.k * b._22, b._31, b._32), (float)effective / 255.0f);
    sources->pFill = &m_brush;
}

// ---------------------------------------------------------------- gradients and brush transforms

void elfBrushEx::Multiply(const Gdiplus::Matrix* given, int order)
{
    if (!given) return;
    Gdiplus::Matrix m(m_fMatrix[0], m_fMatrix[1], m_fMatrix[2], m_fMatrix[3], m_fMatrix[4], m_fMatrix[5]);
    // With row vectors, a nonzero order applies the given matrix after the present transform and
    // zero applies it before.
    m.Multiply(given, order ? Gdiplus::MatrixOrderAppend : Gdiplus::MatrixOrderPrepend);
    SetTransfrom(m);
}

// Keeps the gradient running left to right over the rectangle and puts the angle into the
// transform: a turn about the centre and a scale that makes half the width reach the start point.
// For a 200 by 100 rectangle at 90 degrees the start lies 50 from the centre and half the width is
// 100, so the scale is 0.5.
elfLinearGradientBrush::elfLinearGradientBrush(DWORD from, DWORD to, float angle, RECT rect)
    : elfBrushEx(216), m_rect(rect), m_fAngle(angle), m_stops{{0.0f, from}, {1.0f, to}}
{
    if (std::fabs(angle) <= 0.00005f) return;
    const LONG w = rect.right - rect.left, h = rect.bottom - rect.top;
    const float cx = (float)(rect.left + w / 2), cy = (float)(rect.top + h / 2);
    Gdiplus::PointF start;
    GetStartEndPoint(&start, nullptr, angle);
    const LONG half = w / 2;
    // A rectangle less than 2 units wide has a half width of 0 and takes scale 1 instead of
    // dividing by zero.
    const double f = half ? std::hypot((double)start.X - cx, (double)start.Y - cy) / (double)half : 1.0;
    Gdiplus::Matrix m;
    // The centre must go to the origin first, as rotation and scaling act about the origin; the
    // last step moves it back.
    m.Translate(-cx, -cy, Gdiplus::MatrixOrderAppend);
    m.Rotate(angle, Gdiplus::MatrixOrderAppend);
    m.Scale((float)f, (float)f, Gdiplus::MatrixOrderAppend);
    m.Translate(cx, cy, Gdiplus::MatrixOrderAppend);
    SetTransfrom(m);
}

void elfLinearGradientBrush::GetStartEndPoint(Gdiplus::PointF* start, Gdiplus::PointF* end, float angle) const
{
    const LONG w = m_rect.right - m_rect.left, h = m_rect.bottom - m_rect.top;
    if (std::fabs(angle) <= 0.00005f)
    {
        if (start) *start = Gdiplus::PointF((float)m_rect.left, (float)(m_rect.top + h / 2));
        if (end) *end = Gdiplus::PointF((float)(m_rect.left + w), (float)(m_rect.top + h / 2));
        return;
    }
    // The centre uses integer halves, just as in the constructor, so both measure from the same
    // point.
    const double cx = m_rect.left + w / 2, cy = m_rect.top + h / 2;
    const double t = angle / 180.0 * 3.14159265358979323846;
    const double s2 = std::sin(t + 3.14159265358979323846 / 2), c2 = std::cos(t + 3.14159265358979323846 / 2);
    // Equals cos² + sin², that is 1 up to rounding, so it is not zero at any angle.
    const double d = std::cos(t) * s2 - std::sin(t) * c2;
    // The distance along the gradient axis from the centre to the top left corner, and next to the
    // top right one; the bottom corners mirror these. The larger makes the line span the whole
    // rectangle: 200 by 100 at 45 degrees gives about 106.1 and 35.4, so 106.1 is used.
    const double v = std::fabs(((m_rect.left - cx) * s2 - (m_rect.top - cy) * c2) / d);
    const double u = std::fabs(((m_rect.right - cx) * s2 - (m_rect.top - cy) * c2) / d);
    const double l = std::max(v, u);
    if (start) *start = Gdiplus::PointF((float)(cx - l * std::cos(t)), (float)(cy - l * std::sin(t)));
    if (end) *end = Gdiplus::PointF((float)(cx + l * std::cos(t)), (float)(cy + l * std::sin(t)));
}

void elfLinearGradientBrush::SetBolend(DWORD from, DWORD to, const float* factors, const float* positions, int count)
{
    // The old stops go even when the arguments are refused; the GDI+ path then sets no brush.
    m_stops.clear();
    if (!factors || !positions || count <= 0) return;
    for (int i = 0; i < count; i++)
    {
        // Factor 0 gives from and 1 gives to. All four channels, alpha included, are mixed and
        // truncated: 0xFF000000 to 0xFFFFFFFF at 0.5 gives 0xFF7F7F7F.
        const double d = std::clamp((double)factors[i], 0.0, 1.0);
        DWORD colour = 0;
        for (int shift = 0; shift < 32; shift += 8)
        {
            const double c = ((from >> shift) & 0xFF) * (1.0 - d) + ((to >> shift) & 0xFF) * d;
            colour |= (DWORD)c << shift;
        }
        m_stops.push_back({positions[i], colour});
    }
}

namespace
{
std::vector<eg_gi::ES_GRADIENT_STOP> SceneStops(const std::vector<elfGradientStop>& stops)
{
    std::vector<eg_gi::ES_GRADIENT_STOP> out;
    for (const elfGradientStop& s : stops) out.push_back(eg_gi::ES_GRADIENT_STOP{s.position, s.colour});
    return out;
}
} // namespace

int elfLinearGradientBrush::OnLoad(elfPage*)
{
    const std::vector<eg_gi::ES_GRADIENT_STOP> stops = SceneStops(m_stops);
    // The stops reach the Direct2D brush here, while GDI+ reads m_stops on each pass, so a blend
    // should be set before loading. Bit 0 of the wrap mode selects mirroring: modes 1 and 3
    // mirror, 0 and 2 repeat.
    m_brush.Initialize((m_byWrapMode & 1) ? D2D1_EXTEND_MODE_MIRROR : D2D1_EXTEND_MODE_WRAP, (int)stops.size(), &m_rect,
                       stops.empty() ? nullptr : stops.data());
    return 1;
}

// The replacement colour is ignored: a gradient keeps its own colours and follows the opacity
// alone.
void elfLinearGradientBrush::GetAttribute(elfPage*, esPainter*, GDIP_SOURCES* sources, DWORD opacity, DWORD)
{
    sources->SetBrush(nullptr);
    const DWORD effective = elfScaleOpacity(GetOpacity(), opacity);
    if (!effective || m_stops.empty()) return;
    const std::vector<eg_gi::ES_GRADIENT_STOP> stops = SceneStops(m_stops);
    auto* brush = new eg_graphics::egLinearGradientBrush(zRect(&m_rect), stops.data(), (int)stops.size());
    brush->SetWrapMode((Gdiplus::WrapMode)m_byWrapMode);
    const float* e = GetTransfrom();
    const Gdiplus::Matrix m(e[0], e[1], e[2], e[3], e[4], e[5]);
    brush->SetTransform(&m);
    brush->SetTransparent((BYTE)effective, 0);
    sources->SetBrush(brush);
}

void elfLinearGradientBrush::GetAttribute(elfPPage*, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity, DWORD)
{
    sources->pFill = nullptr;
    const DWORD effective = elfScaleOpacity(GetOpacity(), opacity);
    if (!target || !effective) return;
    if (!m_brush.IsValid(target) && !m_brush.Create(target)) return;
    // The brush is kept for the target, so transform and opacity are set again on each pass.
    m_brush.Transfrom(GetMatrix(), (float)effective / 255.0f);
    sources->pFill = &m_brush;
}

void elfPathGradientBrush::GetAttribute(elfPage*, esPainter*, GDIP_SOURCES* sources, DWORD opacity, DWORD)
{
    sources->SetBrush(nullptr);
    const DWORD effective = elfScaleOpacity(GetOpacity(), opacity);
    // Fewer than two stops make no gradient, and both paths then leave the slot empty.
    if (!effective || m_gradient.get_stop_count() < 2) return;
    // The copy carries the description's centre, stops, wrap mode and transform.
    auto* brush = new eg_graphics::egPathGradientBrush(&m_gradient);
    brush->SetTransparent((BYTE)effective, 0);
    sources->SetBrush(brush);
}

void elfPathGradientBrush::GetAttribute(elfPPage*, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity, DWORD)
{
    sources->pFill = nullptr;
    const DWORD effective = elfScaleOpacity(GetOpacity(), opacity);
    if (!target || !effective || m_gradient.get_stop_count() < 2) return;
    if (!m_brush.Create(target, &m_gradient)) return;
    m_brush.SetOpacity((float)effective / 255.0f);
    sources->pFill = &m_brush;
}

// ---------------------------------------------------------------- pictures

namespace
{
eg_gi::es_md5_code SceneDigestCode(const BYTE* digest)
{
    DWORD words[4] = {0, 0, 0, 0};
    // Joins 16 bytes into four words, lowest byte first whatever the machine's order: 01 02 03 04
    // becomes 0x04030201. The digest must have all 16 bytes.
    for (int i = 0; i < 4; i++)
        for (int b = 0; b < 4; b++) words[i] |= (DWORD)digest[4 * i + b] << (8 * b);
    eg_gi::es_md5_code code{};
    code.a = words[0];
    code.b = words[1];
    code.c = words[2];
    code.d = words[3];
    return code;
}

D2D1_EXTEND_MODE SceneExtend(BYTE wrap, BYTE flip)
{
    // Bit 4 clamps both axes and outranks the flips. Otherwise flip is the axis's own bit, 1 for X
    // and 2 for Y, so wrap 1 mirrors across and repeats down, and wrap 3 mirrors both.
    if (wrap & 4) return D2D1_EXTEND_MODE_CLAMP;
    return (wrap & flip) ? D2D1_EXTEND_MODE_MIRROR : D2D1_EXTEND_MODE_WRAP;
}
} // namespace

srcImgItem* elfBitmapBrush::Item(elfPage* page)
{
    // The rendition is looked up once and remembered. A picture not found is not remembered as
    // missing, so the next call asks the page again.
    if (m_pItem || !page) return m_pItem;
    if (srcImage* source = page->FindImage(SceneDigestCode(m_digest))) m_pItem = source->GetImgItem(&m_attrib);
    return m_pItem;
}

int elfBitmapBrush::OnLoad(elfPage* page)
{
    if (!page) return 1;
    // Names the picture to the page before looking it up. The result of the lookup is not checked,
    // because GetAttribute tries again through Item.
    page->AddSource(SceneDigestCode(m_digest));
    Item(page);
    return 1;
}

void elfBitmapBrush::GetAttribute(elfPage* page, esPainter*, GDIP_SOURCES* sources, DWORD opacity, DWORD)
{
    sources->SetBrush(nullptr);
    const DWORD effective = elfScaleOpacity(GetOpacity(), opacity);
    // An invisible brush skips the lookup; a missing picture or image leaves the slot empty.
    srcImgItem* item = effective ? Item(page) : nullptr;
    Gdiplus::Image* image = item ? item->GetImage() : nullptr;
    if (!image) return;
    auto* brush = new eg_graphics::egTextureBrush(image);
    brush->SetWrapMode((Gdiplus::WrapMode)m_byWrapMode);
    const float* e = GetTransfrom();
    const Gdiplus::Matrix m(e[0], e[1], e[2], e[3], e[4], e[5]);
    if (!m.IsIdentity()) brush->SetTransform(&m);
    brush->SetTransparent((BYTE)effective, 0);
    sources->SetBrush(brush);
}

void elfBitmapBrush::GetAttribute(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity, DWORD)
{
    sources->pFill = nullptr;
    const DWORD effective = elfScaleOpacity(GetOpacity(), opacity);
    if (!target || !effective) return;
    // While the brush fits the target, neither picture nor bitmap is fetched. The extend modes are
    // therefore set at creation, but transform and opacity on each pass.
    if (!m_brush.IsValid(target))
    {
        srcImgItem* item = Item(page);
        D2DBitmap* bitmap = item ? item->GetD2DBitmap(target) : nullptr;
        if (!bitmap || !m_brush.Create(target, bitmap->GetBitmap())) return;
        m_brush.SetExtendModeX(SceneExtend(m_byWrapMode, 1));
        m_brush.SetExtendModeY(SceneExtend(m_byWrapMode, 2));
    }
    m_brush.Transfrom(GetMatrix(), (float)effective / 255.0f);
    sources->pFill = &m_brush;
}
