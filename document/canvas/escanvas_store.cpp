// Canvases in files: the canvas record, the list record, comparison, and drawing what a canvas
// holds.
#include "base/zarchive.h"
#include "base/zlinks.h"
#include "base/zsystem.h"
#include "document/animation/esrole.h"
#include "document/animation/esrolecopy.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/shapes/escanvasstate.h"
#include "document/shapes/esptrexchanger.h"
#include "document/style/esfields.h"
#include "document/style/esstyleinternal.h"
#include <gdiplus.h>
#include "document/core/esrender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "graphics/render/eggraphics.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"

#include <cstdlib>
#include <cstring>

namespace
{
// A canvas record carries a role index from this version on.
const DWORD kVerCanvasRole = 0x0106060A;
// From this version the guide lines lead the canvas record, and a transform ends its layout.
const DWORD kVerCanvasRefLine = 0x0107000D;
// Later than this version the flags and background are full DWORDs.
const DWORD kVerCanvasDWordFlags = 0x01090628;
// Text lists store their page canvas alone, with its type code, from this version; before the
// older one they kept a count; between the two they kept nothing.
const DWORD kVerCanvasTextSingle = 0x01070210;
const DWORD kVerCanvasTextCount = 0x01060509;
// Before this version a free canvas's role held absolute paths.
const DWORD kVerCanvasRelativeRole = 0x02000432;
// The flag bits the 16-bit flags of mid-version files keep.
const DWORD kCanvasOldFlagMask = 0x73FF;
} // namespace

// ---------------------------------------------------------------- esCanvas

void esCanvas::Initialize()
{
    AttachRole(nullptr);
    SetActive(nullptr);
    m_wState = 0;
    m_wPage = 0;
    m_dwFlags = 0x1000;
    m_dwBackground = 0;
    m_matrix.Reset();
    m_nOffX = m_nOffY = 0;
    m_rcBorder = zRect(0, 0, 0, 0);
    m_customPts.clear();
}

int esCanvas::IsBlank() const
{
    if (GetFirstChild() || m_pRole || m_dwFlags != 0x1000 || m_dwBackground || !m_customPts.empty() || !m_matrix.IsIdentity())
        return 0;
    if (m_rcBorder.left || m_rcBorder.top || m_rcBorder.right || m_rcBorder.bottom) return 0;
    const esRefLine fresh(nullptr);
    return m_refLine.IsEqual(&fresh);
}

void esCanvas::SetAsDefaultEmbeddedStyle()
{
    m_dwFlags = 0;
    m_rcBorder = zRect(400, 400, 400, 400);
}

void esCanvas::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    const WORD passed = (WORD)(flags | 2);
    if (ar.IsStoring())
    {
        ar.WriteWord(ES_TYPE_CANVAS);
        esRole::Write(m_pRole, ar, sheet);
        m_refLine.Serialize(ar, sheet, 0);
        ar.WriteDWord(m_dwFlags);
        ar.WriteDWord(m_dwBackground);
        // Numbered first, so that controls and connectors store the numbers of their targets.
        ar.WriteDWord(esPtrExchanger::SetObjNumber(GetFirstChild()));
        for (esShapeBase* shape = GetFirstChild(); shape; shape = shape->GetNext()) shape->Serialize(ar, sheet, passed);
        switch (GetFrameType())
        {
        case 1:
            ar << (const RECT&)m_rcBorder;
            break;
        case 2:
            // A count the WORD cannot hold would store points a reader takes for other data.
            if (m_customPts.size() > 0xFFFF) zApiThrowMemoryException();
            ar.WriteWord((WORD)m_customPts.size());
            for (const POINT& p : m_customPts) ar << p;
            break;
        case 0:
            // Hundredths of a millimetre, truncated toward zero.
            ar.WriteInt16((short)(m_rcBorder.left / 4));
            ar.WriteInt16((short)(m_rcBorder.top / 4));
            ar.WriteInt16((short)(m_rcBorder.right / 4));
            ar.WriteInt16((short)(m_rcBorder.bottom / 4));
            break;
        default:
            break;
        }
        m_matrix.Serialize(ar);
        esGraphObject::Serialize(ar, sheet, passed);
        return;
    }

    const DWORD version = esStyleSheet::version(sheet);
    AttachRole(esRole::Read(this, ar, sheet, kVerCanvasRole));
    if (version > kVerCanvasDWordFlags)
    {
        m_refLine.Serialize(ar, sheet, 0);
        m_dwFlags = ar.ReadDWord();
        m_dwBackground = ar.ReadDWord();
    }
    else
    {
        if (version >= kVerCanvasRefLine)
            m_refLine.Serialize(ar, sheet, 0);
        else
        {
            // The old record places the figure and the guide lines' origin itself; the axis
            // directions come from the flags as they stand before the stored ones are read.
            m_wPage = ar.ReadWord();
            POINT origin;
            ar >> origin;
            m_refLine.SetOrigin((float)origin.x, (float)origin.y);
            m_refLine.SetRefLine((m_refLine.GetRefLine() & ~(DWORD)0xC0) | (m_dwFlags & 0xC0));
        }
        const WORD old = ar.ReadWord();
        if (old & 0x8000) m_dwBackground = ar.ReadDWord();
        m_dwFlags = old & kCanvasOldFlagMask;
    }
    const DWORD count = ar.ReadDWord();
    // Every shape record holds at least its type code: a count beyond what is left is damage,
    // found before anything is made.
    if (count > (DWORD)esArchiveBytesLeft(ar) / 2) zApiThrowMemoryException();
    esPtrExchanger exchanger;
    for (DWORD i = 0; i < count; i++)
    {
        esObject* made = CreateObject(ar.ReadWord());
        if (!made || !made->isKindOf(esShapeBase::ID()))
        {
            delete made;
            zApiThrowMemoryException();
        }
        auto* shape = static_cast<esShapeBase*>(made);
        // Owned before it reads itself: a record that breaks off leaves it to the canvas, which
        // its owner destroys whole.
        AddItem(shape, 1);
        shape->Serialize(ar, sheet, passed);
        exchanger.Add(shape);
    }
    exchanger.SwapIndexToPtr(sheet, nullptr);
    switch (GetFrameType())
    {
    case 1:
    {
        RECT border;
        ar >> border;
        m_rcBorder = border;
        break;
    }
    case 2:
    {
        const WORD count = ar.ReadWord();
        // Eight bytes a point, checked before the array grows.
        if (count > (DWORD)esArchiveBytesLeft(ar) / 8) zApiThrowMemoryException();
        std::vector<POINT> points;
        points.reserve(count);
        for (WORD i = 0; i < count; i++)
        {
            POINT p;
            ar >> p;
            points.push_back(p);
        }
        m_customPts = std::move(points);
        break;
    }
    case 0:
    {
        const LONG left = ar.ReadInt16() * 4;
        const LONG top = ar.ReadInt16() * 4;
        const LONG right = ar.ReadInt16() * 4;
        const LONG bottom = ar.ReadInt16() * 4;
        m_rcBorder = zRect(left, top, right, bottom);
        break;
    }
    default:
        break;
    }
    if (version >= kVerCanvasRefLine)
    {
        m_matrix.Serialize(ar);
        // The page's own layer is never turned.
        if (IsFixed() && !m_matrix.IsIdentity()) m_matrix.Reset();
    }
    // Older files kept a free canvas's role as a page layer's, its paths absolute.
    if (version < kVerCanvasRelativeRole && m_pRole && m_pRole->GetType() == 1 && !IsFixed())
        m_pRole->ConvertToRelative(GetFrameRect());
    esGraphObject::Serialize(ar, sheet, passed);
}

int esCanvas::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esGraphObject::IsEqual(other, sheet) || !other->isOf(ID())) return 0;
    const esCanvas* o = static_cast<const esCanvas*>(other);
    if (!m_refLine.IsEqual(&o->m_refLine)) return 0;
    if (GetFrameType() == 2)
    {
        if (m_customPts.size() != o->m_customPts.size()) return 0;
        for (size_t i = 0; i < m_customPts.size(); i++)
            if (m_customPts[i].x != o->m_customPts[i].x || m_customPts[i].y != o->m_customPts[i].y) return 0;
    }
    else if (GetFrameType() < 2 && !(m_rcBorder == o->m_rcBorder))
        return 0;
    if (!m_pRole != !o->m_pRole) return 0;
    if (m_pRole && !m_pRole->IsEqual(static_cast<const esRole*>(o->m_pRole))) return 0;
    esShapeBase* a = GetFirstChild();
    esShapeBase* b = o->GetFirstChild();
    for (; a && b; a = a->GetNext(), b = b->GetNext())
        if (!a->IsEqual(b, sheet)) return 0;
    return !a && !b ? 1 : 0;
}

// ---------------------------------------------------------------- undo records

namespace
{
enum : WORD
{
    kUndoMarginLeft = 516,
    kUndoMarginBottom = 519,
    kUndoPage = 520,
    kUndoPointSet = 524,
    kUndoPointsMove = 525,
    kUndoFlags = 526,
    kUndoSelPoint = 528,
    kUndoBackground = 530,
    kUndoAnchorOut = 532,
    kUndoAnchorIn = 533,
    kUndoMatrix = 534,
    kUndoHostNotify = 543,
    kUndoRole = 1315,
};
} // namespace

void esCanvas::Undo(WORD code, zArchive& out, zArchive& in)
{
    switch (code)
    {
    case kUndoMarginLeft:
    case kUndoMarginLeft + 1:
    case kUndoMarginLeft + 2:
    case kUndoMarginBottom:
    {
        LONG* margins[4] = {&m_rcBorder.left, &m_rcBorder.top, &m_rcBorder.right, &m_rcBorder.bottom};
        esSwapFieldValue(code, out, in, *margins[code - kUndoMarginLeft]);
        if (m_pHost) m_pHost->SetModifiedFlags(0);
        return;
    }
    case kUndoPage:
        esSwapFieldValue(code, out, in, m_wPage);
        return;
    case kUndoFlags:
        esSwapFieldValue(code, out, in, m_dwFlags);
        if (m_pHost) m_pHost->SetModifiedFlags(0);
        return;
    case kUndoSelPoint:
    {
        out.WriteWord(code);
        esSelState* sel = State();
        if (!sel) return;
        out << sel->GetRotateOrigin();
        POINT pt;
        in >> pt;
        sel->SetRotateOrigin(pt);
        return;
    }
    case kUndoBackground:
        esSwapFieldValue(code, out, in, m_dwBackground);
        return;
    default:
        esContainer::Undo(code, out, in);
    }
}

void* esCanvas::Undata(WORD& code, void* data, int& size)
{
    switch (code)
    {
    case kUndoPage:
    {
        if (!data || size < (int)sizeof(WORD)) return data;
        WORD page;
        memcpy(&page, data, sizeof page);
        memcpy(data, &m_wPage, sizeof m_wPage);
        m_wPage = page;
        if (m_pHost) m_pHost->SetModifiedFlags(0);
        return data;
    }
    case kUndoMatrix:
    {
        if (!data || size < 6 * (int)sizeof(Gdiplus::REAL)) return data;
        Gdiplus::REAL now[6], stored[6];
        m_matrix.GetElements(now);
        memcpy(stored, data, sizeof stored);
        memcpy(data, now, sizeof now);
        m_matrix.SetElements(stored[0], stored[1], stored[2], stored[3], stored[4], stored[5]);
        SetModifiedFlags(0);
        return data;
    }
    case kUndoPointsMove:
    {
        if (!data || size < 2 * (int)sizeof(int32_t)) return data;
        int32_t d[2];
        memcpy(d, data, sizeof d);
        for (POINT& p : m_customPts)
        {
            p.x -= d[0];
            p.y -= d[1];
        }
        d[0] = -d[0];
        d[1] = -d[1];
        memcpy(data, d, sizeof d);
        if (m_pHost) m_pHost->SetModifiedFlags(0);
        return data;
    }
    case kUndoPointSet:
    {
        if (!data || size < 3 * (int)sizeof(int32_t)) return data;
        int32_t r[3];
        memcpy(r, data, sizeof r);
        // The record names a point of this canvas's outline; one it no longer has changes nothing.
        if (r[0] < 0 || (size_t)r[0] >= m_customPts.size()) return data;
        POINT& p = m_customPts[(size_t)r[0]];
        const int32_t old[3] = {r[0], (int32_t)p.x, (int32_t)p.y};
        p.x = r[1];
        p.y = r[2];
        memcpy(data, old, sizeof old);
        if (m_pHost) m_pHost->SetModifiedFlags(0);
        return data;
    }
    case kUndoHostNotify:
        if (m_pHost && !m_pHost->IsModified()) m_pHost->SetModifiedFlags(0);
        return data;
    case kUndoAnchorOut:
    case kUndoAnchorIn:
        return UndataAnchorHost(code, data, size);
    case kUndoRole:
    {
        esUndo* undo = GetUndo();
        esRole* role = nullptr;
        if (esSwapRoleIndex(data, size, m_pRole, undo ? undo->GetStyleSheet() : nullptr, role))
            AttachRole(role);
        return data;
    }
    default:
        if (esRefLine::IsRefLineUndoCode(code)) return m_refLine.Undata(code, data, size);
        if (UndataEdit(code, data, size)) return data;
        return esContainer::Undata(code, data, size);
    }
}

void* esCanvas::GetSelInfo(int& size)
{
    size = 0;
    if (!IsFocused() || !m_pActiveShape) return nullptr;
    int count = 0, selected = 0;
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext(), count++)
        if (s->m_nObjKey) selected++;
    // A count whose mask the WORD cannot size is not kept.
    if (!selected || (count + 15) / 16 > 0xFFFF) return nullptr;
    const WORD words = (WORD)((count + 15) / 16);
    std::vector<WORD> mask(words, 0);
    int i = 0;
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext(), i++)
        if (s->m_nObjKey) mask[(size_t)(i / 16)] |= (WORD)(1u << (i % 16));
    zMemory block;
    zArchive ar(&block, 0);
    ar.WriteWord(words);
    for (WORD w : mask) ar.WriteWord(w);
    ar.WriteInt32(m_pActiveShape->GetID(0));
    if (esAcmeList* acmes = GetAcmeList())
        acmes->Serialize(ar, GetUndo());
    else
        ar.WriteWord(0);
    ar.Close();
    size = (int)block.GetLength();
    return block.Detach();
}

void esCanvas::RestoreSelInfo(void* data, int size)
{
    SetActive(nullptr);
    if (data && size >= (int)sizeof(WORD))
    {
        zMemory block;
        block.CopyFrom(static_cast<const BYTE*>(data), (unsigned)size);
        zArchive ar(&block, 1);
        const WORD words = ar.ReadWord();
        // The mask and the identifier must be there; the snapshot is the canvas's own.
        if (words && (LONG)words * 2 + 4 <= (LONG)size - 2)
        {
            std::vector<WORD> mask(words);
            for (WORD& w : mask) w = ar.ReadWord();
            int i = 0;
            for (esShapeBase* s = GetFirstChild(); s && i < 16 * words; s = s->GetNext(), i++)
                s->m_nObjKey = (mask[(size_t)(i / 16)] >> (i % 16)) & 1;
            const int id = ar.ReadInt32();
            esUndo* undo = GetUndo();
            esObject* named = undo ? undo->GetAt(id) : nullptr;
            for (esShapeBase* s = GetFirstChild(); s && named; s = s->GetNext())
                if (s == named)
                {
                    SetActive(s);
                    break;
                }
            if (m_pActiveShape)
            {
                InvalidateState();
                State();
                if (esAcmeList* acmes = GetAcmeList())
                {
                    // The vertices are the snapshot's tail: one cut short or damaged leaves the
                    // shapes selected without vertices rather than half a vertex selection.
                    try
                    {
                        acmes->Serialize(ar, undo);
                    }
                    catch (int)
                    {
                        acmes->Clear();
                    }
                }
            }
        }
    }
    if (!m_pActiveShape)
    {
        for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext()) s->m_nObjKey = 0;
        InvalidateState();
    }
}

// ---------------------------------------------------------------- esCanvasList

int esCanvasList::GetCount() const
{
    int n = 0;
    for (esCanvas* c = m_pFirst; c; c = c->m_pNext) n++;
    return n;
}

void esCanvasList::RemoveCanvas(esCanvas* canvas)
{
    if (!canvas || canvas->GetParent() != this) return;
    Canvases().Unlink(canvas);
    canvas->m_pPrev = canvas->m_pNext = nullptr;
    canvas->SetParent(nullptr);
    // Told once the canvas is out, so that the selection cannot fall back to it.
    m_pState->OnRemove(canvas);
    SetModifiedFlags(0);
}

void esCanvasList::ReadCanvasCode(zArchive& ar)
{
    if (ar.ReadWord() != ES_TYPE_CANVAS) zApiThrowMemoryException();
}

esObject* esCanvasList::CreateObject(WORD type) const
{
    return type == ES_TYPE_CANVAS ? new esCanvas : nullptr;
}

void esCanvasList::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esGraphObject::Serialize(ar, sheet, flags);
    const DWORD version = esStyleSheet::version(sheet);
    if (sheet && !sheet->IsCopyMode())
    {
        if (GetParent() && !m_pFirst) Append(new esCanvas);
        if (m_wType == ES_TYPE_CANVASLIST_TEXT)
        {
            if (ar.IsStoring())
            {
                if (m_pFirst) m_pFirst->Serialize(ar, sheet, flags);
                return;
            }
            if (version >= kVerCanvasTextSingle)
            {
                ReadCanvasCode(ar);
                if (!m_pFirst) Append(new esCanvas);
                m_pFirst->Serialize(ar, sheet, flags);
            }
            else if (version < kVerCanvasTextCount)
            {
                const WORD count = ar.ReadWord();
                // Each canvas begins with its WORD code: a count the bytes cannot hold is damage.
                if (count > (DWORD)esArchiveBytesLeft(ar) / 2) zApiThrowMemoryException();
                for (WORD i = 0; i < count; i++)
                {
                    ReadCanvasCode(ar);
                    auto* canvas = new esCanvas;
                    Append(canvas);
                    canvas->Serialize(ar, sheet, 0);
                }
            }
            ReseCanvas(m_pFirst);
            return;
        }
    }
    if (ar.IsStoring())
    {
        // A count the WORD cannot hold is refused, never wrapped.
        if (GetCount() > 0xFFFF) zApiThrowMemoryException();
        ar.WriteWord((WORD)GetCount());
        for (esCanvas* c = m_pFirst; c; c = c->m_pNext) c->Serialize(ar, sheet, flags);
        return;
    }
    WORD count = ar.ReadWord();
    if (count > (DWORD)esArchiveBytesLeft(ar) / 2) zApiThrowMemoryException();
    if (count && m_wType == ES_TYPE_CANVASLIST_OLE)
    {
        for (WORD i = 0; i < count; i++)
        {
            ReadCanvasCode(ar);
            if (!m_pLast) Append(new esCanvas);
            m_pLast->Serialize(ar, sheet, flags);
        }
        m_pFirst->Initialize();
    }
    else if (count)
    {
        if (version > kVerCanvasRefLine)
        {
            // The type code in front of the page canvas is not checked.
            ar.ReadWord();
            if (!m_pFirst) Append(new esCanvas);
            m_pFirst->Serialize(ar, sheet, flags);
            count--;
        }
        for (WORD i = 0; i < count; i++)
        {
            ReadCanvasCode(ar);
            auto* canvas = static_cast<esCanvas*>(CreateObject(ES_TYPE_CANVAS));
            Append(canvas);
            canvas->Serialize(ar, sheet, flags);
            // A loose canvas without shapes on a drawing list is dropped.
            if (m_wType == ES_TYPE_CANVASLIST && canvas != m_pFirst && !canvas->GetShapeCount())
            {
                RemoveCanvas(canvas);
                delete canvas;
            }
        }
    }
    ReseCanvas(m_pFirst);
}

int esCanvasList::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esGraphObject::IsEqual(other, sheet) || !other->isOf(ID())) return 0;
    const esCanvasList* o = static_cast<const esCanvasList*>(other);
    esCanvas* a = m_pFirst;
    esCanvas* b = o->m_pFirst;
    for (; a && b; a = a->m_pNext, b = b->m_pNext)
        if (!a->IsEqual(b, sheet)) return 0;
    return !a && !b ? 1 : 0;
}

void esCanvasList::CollectStyles(esStyleSheet* sheet) const
{
    for (esCanvas* c = m_pFirst; c; c = c->m_pNext) c->CollectStyles(sheet);
}

int esCanvasList::OnMessage(esMessage* msg, DWORD pass)
{
    for (esCanvas* c = m_pFirst; c; c = c->m_pNext)
        if (c->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esGraphObject::OnMessage(msg, pass);
}

esObject* esCanvasList::GetContentPlaceObj(RECT*) const
{
    // Placeholders are shapes of the page canvas; no canvas holds shapes yet.
    return nullptr;
}
