// The holder segment: handles, aspect-keeping drags, frames, hit kinds, the position record and
// the stored form of the holder's own box.
#include "document/segments/essegholder.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/brushes/espeninfo.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/eshittest.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegmatrix.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estextbox.h"
#include "graphics/render/eggraphics.h"

namespace
{
// Files before this version end a holder with the rectangle.
const DWORD kHolderBoxVersion = 0x0106070B;
const WORD kNoBox = 0;
// Handle codes of holders and of the empty placeholder.
const DWORD kHandleCode = 0xD0620000;
const DWORD kPromptHandleCode = 0xC4620000;

std::vector<Gdiplus::Point> ToDraw(const POINT* pts, int n)
{
    std::vector<Gdiplus::Point> out((size_t)n);
    for (int i = 0; i < n; i++) out[(size_t)i] = Gdiplus::Point(pts[i].x, pts[i].y);
    return out;
}
} // namespace

const WCHAR esSegHolder::classid_esSegHolder[] = u"esSegHolder";
ZOBJECT_IDENTITY(esSegHolder, esSegRect)

esSegHolder::~esSegHolder()
{
    delete m_pHolderBox;
}

void esSegHolder::CollectStyles(esStyleSheet* sheet) const
{
    if (m_pHolderBox) m_pHolderBox->CollectStyles(sheet, 255);
}

void esSegHolder::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esSegRect::CopyFrom(src, exchanger);
    if (!src || src == this || !src->isKindOf(esSegHolder::ID())) return;
    ReplaceBox(m_pHolderBox, static_cast<const esSegHolder*>(src)->m_pHolderBox, exchanger);
}

void esSegHolder::ReplaceBox(esTextBox*& slot, const esTextBox* from, esStyleExchanger* exchanger)
{
    if (!from) return;
    // The box held before goes: a slot owns one box, and the copy replaces it.
    auto box = std::make_unique<esTextBox>();
    box->SetParent(this);
    box->CopyFrom(from, exchanger);
    delete slot;
    slot = box.release();
}

void esSegHolder::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSegRect::Serialize(ar, sheet, flags);
    if (!ar.IsStoring() && sheet && sheet->version() < kHolderBoxVersion) return;
    SerializeBox(ar, sheet, flags, m_pHolderBox);
}

void esSegHolder::SerializeBox(zArchive& ar, esStyleSheet* sheet, WORD flags, esTextBox*& slot)
{
    if (ar.IsStoring())
    {
        if (!slot)
        {
            ar.WriteWord(kNoBox);
            return;
        }
        // Without a sheet the box writes its own code.
        if (sheet) ar.WriteWord(ES_BOX_TEXTBOX);
        slot->Serialize(ar, sheet, flags);
        return;
    }
    const WORD code = ar.ReadWord();
    if (code == kNoBox) return;
    if (code != ES_BOX_TEXTBOX) zApiThrowMemoryException();
    // A damaged box leaves the slot with the box it had.
    auto box = std::make_unique<esTextBox>();
    box->SetParent(this);
    box->Serialize(ar, sheet, flags);
    delete slot;
    slot = box.release();
}

void esSegHolder::MovePoint(zPoint pt, int handle, UINT flags, esObjCheck*)
{
    if (m_nVertex < 2) return;
    const POINT p = Invert(POINT{pt.x, pt.y});
    if (handle >= 0 && handle <= 3 && std::fabs(m_fLockScale) > 1e-5 && !(flags & ES_KEY_CONTROL))
        MovePointForLock(m_pVertex, p, handle, m_fLockScale);
    else
    {
        MovePointForFree(m_pVertex, p, handle, flags);
        ResetLockedScale();
    }
}

void esSegHolder::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    if (!render) return;
    const POINT* pts = get_safe_points(m);
    if (!pts || m_nPts < 5) return;
    std::vector<Gdiplus::Point> points = ToDraw(pts, m_nPts);
    if (!dp)
    {
        // The drag preview: dashes in device pixels whatever the zoom, hence drawn in device
        // coordinates with the transform reset.
        eg_graphics::egGraphics* g = render->GetGraphics(1);
        if (!g) return;
        eg_graphics::egPen pen(render->MakeSolidColor(0xFF01, 255), 1.0f);
        render->SetPenDashStyle(&pen, 5);
        const float edit[2] = {4, 2}, view[2] = {1, 1};
        pen.SetDashPattern(render->IsEditMode() ? edit : view, 2);
        g->WorldToPage(points.data(), (int)points.size());
        const UINT state = g->Save();
        g->ResetTransform();
        g->DrawLines(&pen, points.data(), (int)points.size());
        g->Restore(state);
        return;
    }
    if (dp->pen && dp->pen->IsVisible())
    {
        Gdiplus::Matrix combined = esOwnThenView(m_matrix, m);
        eg_graphics::egGraphics* g = render->GetGraphicsEx(&combined);
        if (!g) return;
        std::unique_ptr<eg_graphics::egPen> pen(dp->pen->CreatePen(render, 0, 0));
        if (pen) g->DrawPolygon(pen.get(), points.data(), (int)points.size());
        return;
    }
    if (!render->IsEditMode() || render->InGroup() || m_wType == ES_SEG_HOLDER_TABLE) return;
    POINT corners[4] = {pts[0], pts[1], pts[2], pts[3]};
    render->DrawFocusRect(corners, IsSelected(render), 1);
}

int esSegHolder::HitTest(esHitTest* test, int)
{
    return HitOutlineOrInside(test, [this] {
        return m_wType == ES_SEG_HOLDER_IMAGE || m_wType == ES_SEG_HOLDER_PHOTO || m_wType == ES_SEG_HOLDER_VIDEO
                   ? ES_HIT_CONTENT
                   : ES_HIT_INSIDE;
    });
}

int esSegHolder::GetCtlPts(esVertexList* list, int)
{
    if (!m_pPts) Build(0);
    if (!list || !m_pPts || m_nPts < 4) return 1;
    POINT* pts = new POINT[8];
    HandlePoints(m_pPts, pts);
    const DWORD code = m_wType == ES_SEG_HOLDER_PROMPT ? kPromptHandleCode : kHandleCode;
    DWORD* codes = new DWORD[8];
    for (DWORD i = 0; i < 8; i++) codes[i] = code | i;
    list->AddVertexInfo(new esVertexInfo(pts, codes, 8, this));
    return 1;
}

void esSegHolder::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!subject || m_nVertex < 2) return;
    const RECT r{m_pVertex[0].x, m_pVertex[0].y, m_pVertex[1].x, m_pVertex[1].y};
    subject->SetRectB(&r, &m_matrix);
    if (!dp || !subject->AddPen(page, dp->pen, 0)) return;
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts <= 0) return;
    auto* geometry = new elfPathGeometry(1);
    geometry->AddPolygon(m_pPts, m_nPts);
    subject->Add(page, geometry, 0);
}

void esSegHolder::ResetObjectPostion(tag_HOLDERPOSITION* pos, esUndo* undo)
{
    if (!pos || m_nVertex < 2) return;
    const POINT now[2] = {m_pVertex[0], m_pVertex[1]};
    const POINT want[2] = {pos->ptFirst, pos->ptSecond};
    if (std::memcmp(now, want, sizeof now) != 0)
    {
        if (undo)
        {
            // First index, last index, the old points: the segment's own vertex record.
            auto* data = static_cast<BYTE*>(std::malloc(24));
            const int32_t range[2] = {0, 1};
            std::memcpy(data, range, 8);
            std::memcpy(data + 8, now, 16);
            undo->Rec_Data(this, ES_UNDO_SEG_VERTEX, data, 24);
        }
        m_pVertex[0] = want[0];
        m_pVertex[1] = want[1];
        SetModifiedFlags(0);
    }
    float elements[6];
    m_matrix.GetElements(elements);
    if (std::memcmp(elements, pos->fMatrix, sizeof elements) != 0)
    {
        if (undo)
        {
            auto* old = static_cast<float*>(std::malloc(sizeof elements));
            std::memcpy(old, elements, sizeof elements);
            undo->Rec_Data(this, ES_UNDO_HOLDER_MATRIX, old, (int)sizeof elements);
        }
        SetMatrixElements(pos->fMatrix);
        SetModifiedFlags(0);
    }
}

zRect esSegHolder::GetBounds(long dx, long dy) const
{
    zRect r = GetRect();
    r.DeflateRect((LONG)dx, (LONG)dy);
    return r;
}

tag_HOLDERPOSITION* esSegHolder::GetHoldInfo() const
{
    auto* pos = new tag_HOLDERPOSITION{};
    if (m_nVertex >= 2)
    {
        pos->ptFirst = m_pVertex[0];
        pos->ptSecond = m_pVertex[1];
    }
    m_matrix.GetElements(pos->fMatrix);
    return pos;
}
