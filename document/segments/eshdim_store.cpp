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
#include "document/segments/esdimrows.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

// Stores, copies, compares and draws the linear dimension, handling the base class part first and
// then the angle and the tree of rows. Reading and copying both empty the row tree before
// refilling it, and end with no active item. Undo, messages, style collection, row snapshots and
// loading are passed on to esDimRows.
void esHDim::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esDimBase::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteFloat(m_fAngle);
        esHLTree::WriteRows(this, ar, sheet, flags, [] {});
        return;
    }
    // The base has just read the vertices, so the room is set back to their count; a larger old
    // value would let SetPointPos raise the count past the array.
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
    // Onto itself the rows would be freed before they are read.
    if (src == this) return;
    esDimBase::CopyFrom(src, exchanger);
    m_nVertexRoom = m_nVertex;
    if (src && src->isKindOf(esHDim::ID()))
    {
        const auto* dim = static_cast<const esHDim*>(src);
        // Angle and rows are taken only from another linear dimension; from any other source just
        // the base part is copied and the present rows stay.
        m_fAngle = dim->m_fAngle;
        RemoveAllItems();
        esHLTree::CopyRows(this, dim, exchanger);
    }
    // The old active item may have been one of the rows just removed.
    m_pActive = nullptr;
}

int esHDim::IsEqual(esObject* other, esStyleSheet* sheet)
{
    // The kind is tested before the cast below, which is valid only for a linear dimension.
    if (!esDimBase::IsEqual(other, sheet) || !other->isKindOf(esHDim::ID())) return 0;
    auto* dim = static_cast<esHDim*>(other);
    if (dim->m_fAngle != m_fAngle) return 0;
    return esHLTree::EqualRows(this, dim, sheet);
}

void* esHDim::Undata(WORD& code, void* data, int& size)
{
    return esDimRows::Undata(this, code, data, size);
}

int esHDim::OnMessage(esMessage* msg, DWORD pass)
{
    return esDimRows::OnMessage(this, msg, pass);
}

void esHDim::CollectStyles(esStyleSheet* sheet) const
{
    esDimRows::CollectStyles(this, sheet);
}

void esHDim::unMPSave(zArchive& ar)
{
    esDimBase::unMPSave(ar);
    esDimRows::SnapshotRows(this, ar);
}

void esHDim::Draw(esRender* render, tag_DRAWPARAM*, const Gdiplus::Matrix* m)
{
    // The creation preview: two extension lines and the dimension line.
    esDimRows::Draw(this, render, m,
                    [&](eg_graphics::egPen* linePen, eg_graphics::egPen* extPen)
                    {
                        // Points are taken in pairs, two extension lines and then the dimension
                        // line at index 4; the bound skips an unpaired last point.
                        for (int i = 0; i + 1 < m_nPts; i += 2)
                            esScriber::DrawLine(render, i == 4 ? linePen : extPen,
                                                esDimRows::Mapped(m_pPts[i], m),
                                                esDimRows::Mapped(m_pPts[i + 1], m), 0, 0, 200);
                    });
}

void esHDim::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM*)
{
    esDimRows::Load(this, page, subject);
}
