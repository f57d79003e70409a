// The linear dimension's stored form, copies, comparison, undo, drag snapshots, messages and
// drawing.
#include <cmath>
#include <memory>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/brushes/esscriber.h"
#include "document/core/esrender.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/scene/elfscene.h"
#include "document/segments/eshdim.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
const DWORD DimkHideExt1 = 0x100;

POINT DimMapped(const POINT& p, const Gdiplus::Matrix* m)
{
    if (!m) return p;
    Gdiplus::Point q(p.x, p.y);
    m->TransformPoints(&q, 1);
    return POINT{q.X, q.Y};
}

esDS_HV* DimRenderStyle(esStyleSheet* sheet, WORD index)
{
    if (auto* hv = dynamic_cast<esDS_HV*>(sheet ? sheet->m_dimenSheet[index] : nullptr)) return hv;
    return esDimBase::DefaultStyle();
}
} // namespace

void esHDim::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esDimBase::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteFloat(m_fAngle);
        esHLTree::WriteRows(this, ar, sheet, flags, [] {});
        return;
    }
    m_nVertexRoom = m_nVertex;
    const float angle = ar.ReadFloat();
    // The angle turns every label: a damaged one is a damaged record.
    if (!std::isfinite(angle)) zApiThrowMemoryException();
    m_fAngle = angle;
    RemoveAllItems();
    esHLTree::ReadRows(this, ar.ReadByte(), ar, sheet, flags);
    m_pActive = nullptr;
    SetModifiedFlags(0);
}

void esHDim::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esDimBase::CopyFrom(src, exchanger);
    m_nVertexRoom = m_nVertex;
    if (src && src->isKindOf(esHDim::ID()))
    {
        const auto* dim = static_cast<const esHDim*>(src);
        m_fAngle = dim->m_fAngle;
        RemoveAllItems();
        esHLTree::CopyRows(this, dim, exchanger);
    }
    m_pActive = nullptr;
}

int esHDim::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esDimBase::IsEqual(other, sheet) || !other->isKindOf(esHDim::ID())) return 0;
    auto* dim = static_cast<esHDim*>(other);
    if (dim->m_fAngle != m_fAngle) return 0;
    return esHLTree::EqualRows(this, dim, sheet);
}

void* esHDim::Undata(WORD& code, void* data, int& size)
{
    if (code != ES_UNDO_HL_FIRST_ROW_REMOVE && code != ES_UNDO_HL_FIRST_ROW_INSERT)
        return esDimBase::Undata(code, data, size);
    void* back = esMainHL::UndataFirstRow(this, m_pFirstRow, m_pLastRow, code, data, size);
    SetModifiedFlags(0);
    return back;
}

int esHDim::OnMessage(esMessage* msg, DWORD pass)
{
    for (esMainHL* row = m_pFirstRow; row; row = row->m_pNextRow)
        if (row->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esDimBase::OnMessage(msg, pass);
}

void esHDim::CollectStyles(esStyleSheet* sheet) const
{
    for (esMainHL* row = m_pFirstRow; row; row = row->m_pNextRow) row->CollectStyles(sheet);
    esDimBase::CollectStyles(sheet);
}

void esHDim::unMPSave(zArchive& ar)
{
    esDimBase::unMPSave(ar);
    for (esMainHL* row = m_pFirstRow; row; row = row->m_pNextRow) row->unMPSave(ar);
}

void esHDim::Draw(esRender* render, tag_DRAWPARAM*, const Gdiplus::Matrix* m)
{
    if (!render || !get_safe_points(nullptr) || m_nPts <= 0) return;
    esDS_HV* style = DimRenderStyle(render->GetStyleSheet(), m_wDimStyle);
    render->GetGraphicsEx(m);
    std::unique_ptr<eg_graphics::egPen> linePen(render->CreatePen(style, 1));
    esScriber::SetPenDash(linePen.get(), style->m_byLineStyle);
    std::unique_ptr<eg_graphics::egPen> extPen(render->CreatePen(style, 0));
    if (!m_pFirstRow)
    {
        // The creation preview: two extension lines and the dimension line.
        for (int i = 0; i + 1 < m_nPts; i += 2)
            esScriber::DrawLine(render, i == 4 ? linePen.get() : extPen.get(), DimMapped(m_pPts[i], m),
                                DimMapped(m_pPts[i + 1], m), 0, 0, 200);
        return;
    }
    if (!(style->m_dwTextFlags & DimkHideExt1) && m_nPts >= 2)
        esScriber::DrawLine(render, extPen.get(), DimMapped(m_pPts[0], m), DimMapped(m_pPts[1], m), 0, 0, 200);
    for (esMainHL* row = m_pFirstRow; row; row = row->m_pNextRow)
        row->Draw(render, m, linePen.get(), extPen.get(), style);
}

void esHDim::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM*)
{
    if (!subject || !get_safe_points(nullptr) || m_nPts < 2) return;
    esDS_HV* style = DimRenderStyle(GetSheet(), m_wDimStyle);
    if (!(style->m_dwTextFlags & DimkHideExt1) && style->LoadPen(page, subject, 0))
    {
        auto* geometry = new elfPathGeometry(1);
        geometry->AddExLine(m_pPts[0].x, m_pPts[0].y, m_pPts[1].x, m_pPts[1].y);
        subject->Add(page, geometry, 0);
    }
    for (esMainHL* row = m_pFirstRow; row; row = row->m_pNextRow) row->Load(page, subject, style);
}
