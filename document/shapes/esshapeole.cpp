// OLE shapes: construction over an object, scaling against the item's natural size, the edit
// period and its undo, drawing, the scene, storage, copies and equality.
#include "document/shapes/esshapeole.h"

#include <cstdlib>
#include <cstring>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/canvas/esoleobject.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegrect.h"
#include "document/style/esstyleexchanger.h"
#include "graphics/render/eggraphics.h"

const WCHAR esShapeOle::classid_esShapeOle[] = u"esShapeOle";

ZOBJECT_IDENTITY(esShapeOle, esShapeLine)

namespace
{
// A placed object offers the pen's colour, style and width, is capturable and may act as the
// group outline.
const DWORD kOleShapeFlags = 0x4000087;
// Drawing grows the rectangle by one device pixel, at most this many logical units.
const float kOleLeastScale = 0.01f;

// Truncated, raised by one when the dropped fraction is one half or more.
int RoundHalfUp(double v)
{
    int n = (int)v;
    if (v - n >= 0.5) n++;
    return n;
}
} // namespace

esShapeOle::esShapeOle()
{
    m_wType = ES_TYPE_SHAPE_OLE;
    m_dwFlags |= ES_SHAPE_CLOSED;
}

esShapeOle::esShapeOle(zPoint at, esOleObject* ole) : esShapeOle()
{
    AttachOle(ole);
    zSize size = m_pOle ? zSize(m_pOle->GetSize()) : zSize(0, 0);
    Insert(new esSegRectEx(at, zPoint(at.x + size.cx, at.y + size.cy)), nullptr, 0);
    m_dwFlags = kOleShapeFlags;
    m_penInfo.m_crColor = 0;
}

esShapeOle::~esShapeOle()
{
    DeleteOleItem();
}

void esShapeOle::AttachOle(esOleObject* ole)
{
    if (ole == m_pOle) return;
    DeleteOleItem();
    m_pOle = ole;
    if (m_pOle) m_pOle->SetParent(this);
}

void esShapeOle::DeleteOleItem()
{
    if (m_pOle)
    {
        esOleObject* ole = m_pOle;
        m_pOle = nullptr;
        ole->SetParent(nullptr);
        ole->Delete(1);
    }
    FreeSnapshot();
}

void esShapeOle::FreeSnapshot()
{
    free(m_pOpenData);
    m_pOpenData = nullptr;
    m_openDataLen = 0;
}

esSegRectEx* esShapeOle::GetRectSeg() const
{
    return m_pSeg && m_pSeg->isKindOf(esSegRectEx::ID()) ? static_cast<esSegRectEx*>(m_pSeg) : nullptr;
}

// ---------------------------------------------------------------- scaling

void esShapeOle::Resize()
{
    esSegRectEx* seg = GetRectSeg();
    if (seg) Resize(seg->GetRectSize(), 0);
}

void esShapeOle::Resize(zSize size, int apply)
{
    if (!m_pOle) return;
    if (!apply)
    {
        const SIZE natural = m_pOle->GetSize();
        // An item without extent has nothing to scale against: its scale stays one.
        m_scaleX = natural.cx ? (double)size.cx / natural.cx : 1.0;
        m_scaleY = natural.cy ? (double)size.cy / natural.cy : 1.0;
        return;
    }
    const int w = RoundHalfUp(size.cx * m_scaleX);
    const int h = RoundHalfUp(size.cy * m_scaleY);
    esSegRectEx* seg = GetRectSeg();
    if (seg && seg->GetRectSize() != zSize(w, h)) seg->SetRectSize(w, h);
}

// ---------------------------------------------------------------- edit period

void esShapeOle::OnOpen()
{
    if (m_pOpenData || !m_pOle) return;
    m_pOpenData = m_pOle->GetData(m_openDataLen);
    if (!m_pOpenData) m_openDataLen = 0;
    esSegRectEx* seg = GetRectSeg();
    m_openSize = seg ? seg->GetRectSize() : zSize(0, 0);
}

void esShapeOle::OnClose()
{
    if (!m_pOle) return;
    if (!m_pOpenData)
    {
        SetModifiedFlags(0);
        return;
    }
    if (esUndo* undo = esObject::GetUndo())
    {
        int length = 0;
        BYTE* now = m_pOle->GetData(length);
        const bool differs =
            length != m_openDataLen || (length > 0 && memcmp(now, m_pOpenData, (size_t)length) != 0);
        if (differs)
        {
            // The history takes the snapshot over; it frees its blocks with free(), as the
            // host's block is made.
            undo->Rec_Data(this, ES_UNDO_OLE_DATA, m_pOpenData, m_openDataLen);
            m_pOpenData = nullptr;
            SetModifiedFlags(0);
            esSegRectEx* seg = GetRectSeg();
            if (seg && seg->GetRectSize() != m_openSize)
            {
                auto* wh = static_cast<int*>(malloc(2 * sizeof(int)));
                if (!wh) zApiThrowMemoryException();
                wh[0] = (int)m_openSize.cx;
                wh[1] = (int)m_openSize.cy;
                undo->Rec_Data(seg, ES_UNDO_RECT_SIZE, wh, 2 * sizeof(int));
            }
        }
        free(now);
    }
    FreeSnapshot();
}

void* esShapeOle::Undata(WORD& code, void* data, int& size)
{
    if (code != ES_UNDO_OLE_DATA) return esShapeLine::Undata(code, data, size);
    if (!m_pOle) return data;
    return m_pOle->Reset(data, size);
}

// ---------------------------------------------------------------- drawing and the scene

void esShapeOle::Render(esRender* render)
{
    esSegRectEx* seg = GetRectSeg();
    if (render && m_pOle && seg)
    {
        zRect rect = seg->GetRect();
        // The picture reaches the far edges of the outline's last pixels.
        const int grow = render->GetLPM(1, kOleLeastScale);
        rect.right += grow;
        rect.bottom += grow;
        if (eg_graphics::egGraphics* g = render->GetGraphics(3))
        {
            const UINT state = g->Save();
            esMatrixObj* m = seg->GetMatrix();
            if (!m->IsIdentity()) g->MultiplyTransform(m, Gdiplus::MatrixOrderPrepend);
            m_pOle->Draw(render, &rect);
            g->Restore(state);
        }
    }
    esShapeLine::Render(render);
}

elfSubject* esShapeOle::Load(elfPage* page, elfSubject* parent)
{
    esSegRectEx* seg = GetRectSeg();
    if (!page || !m_pOle || !seg) return parent;
    RECT solid = GetSolidRect(1);
    elfSubject* subject = page->NewSubj(this, parent, &solid, 1, m_pRole);
    if (!subject) return parent;
    zRect rect = seg->GetRect();
    esMatrixObj* m = seg->GetMatrix();
    if (!m->IsIdentity()) subject->SetRectB(rect, m);
    BYTE mask = 0;
    if (subject->AddPen(page, &m_penInfo, 1)) mask |= 1;
    if (m_pOle->Load(page, subject, rect)) mask |= 2;
    if (mask)
    {
        auto* geometry = new elfSimpleGeometry(mask);
        geometry->AddRectangle(rect);
        subject->Add(page, geometry, 1);
    }
    return subject;
}

// ---------------------------------------------------------------- storage, copies, equality

void esShapeOle::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esShapeLine::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        // A shape whose object went still stores an item record, so that readers find its end.
        if (m_pOle)
            m_pOle->Serialize(ar, sheet);
        else
            esOleObject(nullptr).Serialize(ar, sheet);
        return;
    }
    if (!GetRectSeg()) zApiThrowMemoryException();
    // Owned before the item is read, so that a record that breaks off leaves nothing behind.
    AttachOle(new esOleObject(nullptr));
    m_pOle->Serialize(ar, sheet);
    m_dwFlags |= ES_SHAPE_CLOSED;
}

void esShapeOle::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esShapeLine::CopyFrom(src, exchanger);
    if (!src || src == this || !src->isKindOf(esShapeOle::ID())) return;
    esOleObject* ole = static_cast<const esShapeOle*>(src)->m_pOle;
    if (ole)
        if (esOleObject* copy = ole->Clone(exchanger ? exchanger->GetOleDoc() : nullptr)) AttachOle(copy);
    m_dwFlags |= ES_SHAPE_CLOSED;
}

int esShapeOle::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esShapeLine::IsEqual(other, sheet) || !m_pOle || !other->isKindOf(esShapeOle::ID())) return 0;
    return m_pOle->IsEqual(static_cast<esShapeOle*>(other)->m_pOle);
}

void esShapeOle::OnActive(int active)
{
    if (!active && m_pOle && m_pOle->IsOpen()) m_pOle->Close();
}
