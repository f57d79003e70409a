// The scene's item root: the resource bundles of a pass, the hit record and its hot rectangle,
// the page's main item and root lists, and the drawing of pens, solid brushes and plain figures
// in both paths.
#include "document/scene/elfscene.h"

#include "base/zsystem.h"
#include "document/animation/tkpr.h"
#include "document/core/espainter.h"
#include "document/player/direct2d/d2dbrush.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/scene/elfpage.h"
#include "document/style/escolorscheme.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

#include <mutex>

DWORD elfScaleAlpha(DWORD argb, DWORD opacity)
{
    if (opacity >= 255) return argb;
    return (argb & 0x00FFFFFF) | ((opacity * (argb >> 24) / 255) << 24);
}

namespace
{
// The colour an attribute draws with: its own (resolved through the page's scheme) or the
// replacement, then scaled by the opacity.
DWORD SceneColor(const elfPage* page, DWORD colour, DWORD opacity, DWORD replacement)
{
    const DWORD argb = replacement ? replacement : (page ? page->toARGB(colour) : 0);
    return elfScaleAlpha(argb, opacity);
}

D3DCOLORVALUE SceneColorValue(DWORD argb)
{
    return D3DCOLORVALUE{(float)((argb >> 16) & 0xFF) / 255.0f, (float)((argb >> 8) & 0xFF) / 255.0f,
                         (float)(argb & 0xFF) / 255.0f, (float)(argb >> 24) / 255.0f};
}

// The kept brush of an attribute, made again only when it is not valid for the target.
D2DBrush* SceneSolidBrush(D2DSolidBrush& brush, D2DRenderTarget* target, DWORD argb)
{
    if (!(argb >> 24) || !D2DRenderTarget::IsValid(target)) return nullptr;
    if (brush.IsValid(target))
        brush.SetColor(SceneColorValue(argb));
    else if (!brush.Create(target, SceneColorValue(argb)))
        return nullptr;
    return &brush;
}
} // namespace

// ---------------------------------------------------------------- bundles

ID2D1StrokeStyle* D2D_SOURCES::GetStrokeStyle() const
{
    if (pStrokeStyle) return pStrokeStyle;
    return pStroke ? pStroke->GetDefaultPenStyle() : nullptr;
}

GDIP_SOURCES::~GDIP_SOURCES()
{
    delete pPen;
    delete pBrush;
    delete pFont;
    delete pImage;
}

void GDIP_SOURCES::SetPen(eg_graphics::egPen* p)
{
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
    if (!nHitMode) return;
    HotState& hot = Hot();
    std::lock_guard<std::mutex> guard(hot.lock);
    elfPPage* publish = nullptr;
    if (pHitItem && (wHitCode == 1 || wHitCode == 5) && !rect.IsRectEmpty())
    {
        hot.rect = rect;
        hot.matrix = matrix;
        publish = pPage;
    }
    if (publish != hot.page)
    {
        hot.page = publish;
        hot.changed = 1;
    }
}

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
    if (code && item)
        pHitSubject = item->isKindOf(elfSubject::ID()) ? static_cast<elfSubject*>(item) : nullptr;
}

ELFHITTAG& ELFHITTAG::SetSubjectIfNone(elfSubject* s)
{
    if (wHitCode && pHitItem && !pHitSubject) pHitSubject = s;
    return *this;
}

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
    POINT p = point;
    m.InvertPoint(&p);
    return p;
}

// ---------------------------------------------------------------- main item

elfMainItem::elfMainItem(const RECT* rect, const esColorScheme* scheme, const Gdiplus::Matrix* matrix)
    : elfItem(160), m_pScheme(std::make_unique<esColorScheme>())
{
    if (rect) m_rect = zRect(rect);
    if (scheme) m_pScheme->CopyFrom(scheme);
    if (matrix) m_matrix.CopyFrom(*matrix);
}

elfMainItem::~elfMainItem() = default;

void elfMainItem::FillBackground(elfPPage*, D2DRenderTarget* target, int draw)
{
    if (!draw || !D2DRenderTarget::IsValid(target)) return;
    ID2D1SolidColorBrush* brush = target->CreateSolidBrush(SceneColorValue(m_pScheme->GetColor(0xFF02)));
    if (!brush) return;
    const D2D1_RECT_F r{(float)m_rect.left, (float)m_rect.top, (float)m_rect.right, (float)m_rect.bottom};
    target->FillRectangle(brush, &r);
    brush->Release();
}

void elfMainItem::FillBackground(elfPage*, esPainter* painter, int draw)
{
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
    if (!item || item->GetIndex() == 0xFFFF || position < 0 || position > (int)m_children.size()) return 0;
    m_children.insert(m_children.begin() + position, item->GetIndex());
    if (item->isKindOf(elfBaseSubject::ID())) static_cast<elfBaseSubject*>(item)->SetParent(this);
    return 1;
}

int elfBaseSubject::RemoveChildIndex(WORD index)
{
    auto at = std::find(m_children.begin(), m_children.end(), index);
    if (at == m_children.end()) return 0;
    m_children.erase(at);
    return 1;
}

elfItem* elfItemList::GetItem(int i) const
{
    if (!m_pPage || i < 0 || i >= (int)m_children.size()) return nullptr;
    return m_pPage->GetItem(m_children[(size_t)i]);
}

void elfItemList::Draw(esPainter* painter)
{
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
    TKpr* kpr = keeper && keeper->isKindOf(TKpr::ID()) ? static_cast<TKpr*>(keeper) : nullptr;
    eaAct* act = kpr ? kpr->GetScene() : nullptr;
    for (int i = 0; i < GetCount(); i++)
        if (elfItem* item = GetItem(i)) item->OnAttach(m_pPage, keeper, act);
}

int elfItemList::HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD flags)
{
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

void elfBrush::GetAttribute(elfPage*, esPainter*, GDIP_SOURCES* sources, DWORD, DWORD)
{
    sources->SetBrush(nullptr);
}

void elfBrush::GetAttribute(elfPPage*, D2DRenderTarget*, D2D_SOURCES* sources, DWORD, DWORD)
{
    sources->pFill = nullptr;
}

void elfPen::GetAttribute(elfPage* page, esPainter*, GDIP_SOURCES* sources, DWORD opacity, DWORD replacement)
{
    sources->SetPen(nullptr);
    const DWORD argb = SceneColor(page, m_crColor, opacity, replacement);
    if (argb >> 24) sources->SetPen(new eg_graphics::egPen(argb, m_fWidth));
}

void elfPen::GetAttribute(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity,
                          DWORD replacement)
{
    sources->pStroke = nullptr;
    sources->pStrokeStyle = nullptr;
    sources->fPenWidth = m_fWidth;
    sources->pStroke = SceneSolidBrush(m_brush, target, SceneColor(page, m_crColor, opacity, replacement));
}

void elfSolidBrush::GetAttribute(elfPage* page, esPainter*, GDIP_SOURCES* sources, DWORD opacity,
                                 DWORD replacement)
{
    sources->SetBrush(nullptr);
    const DWORD own = elfScaleAlpha(SceneColor(page, m_crColor, opacity, replacement), GetOpacity());
    if (own >> 24) sources->SetBrush(new eg_graphics::egSolidBrush(Gdiplus::Color(own)));
}

void elfSolidBrush::GetAttribute(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity,
                                 DWORD replacement)
{
    sources->pFill = nullptr;
    const DWORD argb = elfScaleAlpha(SceneColor(page, m_crColor, opacity, replacement), GetOpacity());
    sources->pFill = SceneSolidBrush(m_brush, target, argb);
}
