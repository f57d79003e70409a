// The angular dimension's stored form, copies, comparison, value records, drag snapshots,
// messages and drawing.
#include <cmath>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/brushes/esscriber.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/scene/elfscene.h"
#include "document/segments/esdimrows.h"
#include "document/segments/esundofield.h"
#include "document/segments/esvdim.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

// Moves a dimension's base ray and rows between the object and its outside forms: archive, copy,
// comparison, undo record and drag snapshot. Each routine deals with the base class part first,
// then angle and distance, then the row tree through the shared row helpers. Reading must take the
// fields in the order they were written, since nothing in the stream names them. Loading and
// copying replace the whole tree, so both clear the active item afterwards.
void esVDim::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esDimBase::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteFloat(m_fAngle);
        ar.WriteInt32(m_nFeatureDist);
        esVLTree::WriteRows(this, ar, sheet, flags, [] {});
        return;
    }
    const float angle = ar.ReadFloat();
    // Checked before the old rows go and before the angle is assigned, so a damaged angle leaves
    // the former base ray and rows in place.
    if (!std::isfinite(angle)) zApiThrowMemoryException();
    const int dist = ar.ReadInt32();
    RemoveAllItems();
    m_fAngle = angle;
    m_nFeatureDist = dist;
    esVLTree::ReadRows(this, ar.ReadByte(), ar, sheet, flags);
    m_pActive = nullptr;
    SetModifiedFlags(0);
}

void esVDim::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    // Copying onto itself has to stop here: further down the rows are removed before the source's
    // rows are read, which would empty both.
    if (!src || src == this) return;
    esDimBase::CopyFrom(src, exchanger);
    if (src->isKindOf(esVDim::ID()))
    {
        const auto* dim = static_cast<const esVDim*>(src);
        m_fAngle = dim->m_fAngle;
        m_nFeatureDist = dim->m_nFeatureDist;
        // The rows held before give way to the copies.
        RemoveAllItems();
        esVLTree::CopyRows(this, dim, exchanger);
    }
    m_pActive = nullptr;
}

int esVDim::IsEqual(esObject* other, esStyleSheet* sheet)
{
    // The kind is tested before the cast below. Angle and distance are then compared exactly,
    // without a tolerance.
    if (!esDimBase::IsEqual(other, sheet) || !other->isKindOf(esVDim::ID())) return 0;
    auto* dim = static_cast<esVDim*>(other);
    if (dim->m_fAngle != m_fAngle || dim->m_nFeatureDist != m_nFeatureDist) return 0;
    return esVLTree::EqualRows(this, dim, sheet);
}

int esVDim::OnMessage(esMessage* msg, DWORD pass)
{
    return esDimRows::OnMessage(this, msg, pass);
}

void esVDim::CollectStyles(esStyleSheet* sheet) const
{
    esDimRows::CollectStyles(this, sheet);
}

void esVDim::Undo(WORD code, zArchive& out, zArchive& in)
{
    esSegUndoSlots<esDimBase>(this, code, out, in, esFiniteSlot(ES_UNDO_VL_ANGLE, m_fAngle),
                              esSlot(ES_UNDO_VL_FEATURE, m_nFeatureDist));
}

void esVDim::unMPSave(zArchive& ar)
{
    esDimBase::unMPSave(ar);
    if (ar.IsStoring())
        ar << m_fAngle << (int)m_nFeatureDist;
    else
    {
        const float angle = ar.ReadFloat();
        const int dist = ar.ReadInt32();
        // With a history open the old values go into undo records and the dragged ones stay in the
        // fields. A drag from angle 1.0 to 1.5 records 1.0, and an unchanged field gets no record.
        if (esUndo* undo = esObject::GetUndo())
        {
            if (angle != m_fAngle) undo->Rec_Float(this, ES_UNDO_VL_ANGLE, angle);
            if (dist != m_nFeatureDist) undo->Rec_Int(this, ES_UNDO_VL_FEATURE, dist);
        }
        else
        {
            // Without a history the drag is put back, as a segment's own bracket does.
            if (std::isfinite(angle)) m_fAngle = angle;
            m_nFeatureDist = dist;
            SetModifiedFlags(0);
        }
    }
    esDimRows::SnapshotRows(this, ar);
}

void esVDim::Draw(esRender* render, tag_DRAWPARAM*, const Gdiplus::Matrix* m)
{
    // The creation preview: the arc (when there is one) and the rays.
    esDimRows::Draw(this, render, m,
                    [&](eg_graphics::egPen* linePen, eg_graphics::egPen*)
                    {
                        // Works on mapped copies, so m_pPts keeps its own coordinates for the next
                        // drawing with another matrix.
                        std::vector<POINT> pts = esDimRows::MappedRun(m_pPts, m_nPts, m);
                        std::vector<BYTE> types(m_pTypes, m_pTypes + m_nPts);
                        esScriber::DrawTypedLines(render, linePen, pts.data(), types.data(), m_nPts, 0, 0, 1,
                                                  200);
                    });
}

void esVDim::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM*)
{
    esDimRows::Load(this, page, subject);
}
