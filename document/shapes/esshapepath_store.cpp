// The path shape's stored form, copies, equality, messages, styles and undo records.
#include "document/shapes/esshapepath.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/esliquid.h"
#include "document/core/esbrushinfo.h"
#include "document/segments/esseg.h"
#include "document/shapes/esseglist.h"
#include "document/style/esstyleinternal.h"
#include "document/style/esstylesheet.h"

namespace
{
const float kIdentity[6] = {1, 0, 0, 1, 0, 0};
// Bits of the matrix record's mask beyond the six elements.
const BYTE kMatrixMaskUnknown = 0xC0;
// Brush kinds a stored path may carry; every other kind byte is damage.
bool IsStoredBrushKind(BYTE kind)
{
    switch (kind)
    {
    case ES_BRUSH_SOLID:
    case ES_BRUSH_HATCH:
    case ES_BRUSH_GRADIENT:
    case ES_BRUSH_HATCH_EX:
    case ES_BRUSH_TEXTURE:
    case ES_BRUSH_PICTURE: return true;
    default: return false;
    }
}

void MatrixElements(esSeg* seg, float* six)
{
    seg->GetMatrix()->GetElements(six);
}
} // namespace

// ================================================================ storage

esSeg* esShapePath::FirstSegment() const
{
    // Stays null for a path without segments; otherwise the first call stops the enumeration.
    esSeg* first = nullptr;
    EnumSegments([&](esSeg* seg, int& stop) {
        first = seg;
        stop = 1;
    });
    return first;
}

// Gives 1 when at least two segments exist and all their matrices match the first one's bit for
// bit. The enumeration's result is nonzero once a callback has set stop, so it is turned round
// here.
int esShapePath::CompMatrix() const
{
    // A lone segment has nothing to share and normally stores its matrix itself; this also keeps
    // FirstSegment from being null below.
    if (GetSegCount() < 2) return 0;
    float first[6];
    MatrixElements(FirstSegment(), first);
    return EnumSegments([&](esSeg* seg, int& stop) {
               float six[6];
               MatrixElements(seg, six);
               if (std::memcmp(six, first, sizeof six) != 0) stop = 1;
           })
               ? 0
               : 1;
}

// Stores or reads the base part, a header byte, the segments, the shared matrix, the brush, the
// liquid and the brightness, in that order. The header bits decide which parts follow, so both
// halves must test the same bits in the same sequence.
void esShapePath::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esShapeCap::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        BYTE header = 0;
        // A brush of kind 0 is left out and reads back as no brush.
        if (m_pBrush && m_pBrush->GetKind()) header |= ES_PATH_HAS_BRUSH;
        if (m_pLiquid) header |= ES_PATH_HAS_LIQUID;
        // The short forms, which drop the list count, need a sheet. Without one, even a single
        // list is written behind its count.
        if (sheet && m_pFirstList && m_pFirstList == m_pLastList)
            header |= m_pFirstList->GetCount() == 1 ? ES_PATH_ONE_SEG : ES_PATH_ONE_LIST;
        if (CompMatrix()) header |= ES_PATH_SHARED_MATRIX;
        // A record without segment matrices keeps the shared matrix as it was read: no shape there
        // keeps a later move (a box's move of its content to the origin would else add up).
        const bool readMatrix = (flags & 1) && m_hasReadMatrix && (GetSegCount() == 1 || CompMatrix());
        // This is the one way a lone segment gets the shared bit, since CompMatrix gives 0 for it.
        if (readMatrix) header |= ES_PATH_SHARED_MATRIX;
        // Segments that share one matrix leave their own out.
        const WORD inner = (header & ES_PATH_SHARED_MATRIX) ? (WORD)(flags | 1) : flags;
        ar.WriteByte(header);
        if (header & ES_PATH_ONE_SEG)
            m_pFirstList->GetFirst()->Serialize(ar, sheet, inner);
        else if (header & ES_PATH_ONE_LIST)
            m_pFirstList->Serialize(ar, sheet, inner);
        else
        {
            ar.WriteWord((WORD)GetListCount());
            for (esSegList* list = m_pFirstList; list; list = list->m_pNextList) list->Serialize(ar, sheet, inner);
        }
        if (header & ES_PATH_SHARED_MATRIX)
        {
            float six[6];
            if (readMatrix)
                std::memcpy(six, m_readMatrix, sizeof six);
            else
                MatrixElements(FirstSegment(), six);
            // Only elements that differ from the identity are written, each flagged by its bit. A
            // pure move by 10 and 20 has the elements 1, 0, 0, 1, 10, 20: the mask is 0x30 and two
            // floats follow.
            BYTE mask = 0;
            for (int i = 0; i < 6; i++)
                if (six[i] != kIdentity[i]) mask |= (BYTE)(1 << i);
            ar.WriteByte(mask);
            for (int i = 0; i < 6; i++)
                if (mask & (1 << i)) ar.WriteFloat(six[i]);
        }
        if (header & ES_PATH_HAS_BRUSH) StoreBrush(ar, sheet, flags);
        if (header & ES_PATH_HAS_LIQUID) m_pLiquid->Serialize(ar, sheet, 0);
        ar.WriteByte(m_byBright);
        return;
    }

    // What is read replaces the path whole: a record without a fill leaves none behind (an undo
    // snapshot of an unfilled path must not keep a brush added since).
    RemoveAllPts();
    SetBrush(nullptr);
    SetLiquid(nullptr);
    // The old content is already gone at this point, so a read that throws from here on leaves the
    // path partly filled, not as it was before.
    const BYTE header = ar.ReadByte();
    const WORD inner = (header & ES_PATH_SHARED_MATRIX) ? (WORD)(flags | 1) : flags;
    if (header & ES_PATH_ONE_SEG)
    {
        // esSeg::Create knows segments only: a list code here is damage, refused there.
        esSeg* seg = esSeg::Create(ar.ReadWord());
        // The segment joins the path before it is read, so that a throw halfway through its data
        // leaves it held by the path. The lists below are added first for the same reason.
        AddSegObject(seg, 1);
        seg->Serialize(ar, sheet, inner);
    }
    else if (header & ES_PATH_ONE_LIST)
    {
        esSegList* list = new esSegList();
        AddSegList(list);
        list->Serialize(ar, sheet, inner);
    }
    else
    {
        const WORD count = ar.ReadWord();
        // A list record takes at least its code (without a sheet) and its DWORD segment count.
        const LONG least = sheet ? 4 : 6;
        // The count is checked against the bytes left before anything is allocated. Without a
        // sheet, 599 bytes left allow 599 / 6 = 99 lists, so a count of 100 is refused.
        if ((LONG)count > esArchiveBytesLeft(ar) / least) zApiThrowMemoryException();
        for (WORD i = 0; i < count; i++)
        {
            if (!sheet) ar.ReadWord();
            esSegList* list = new esSegList();
            AddSegList(list);
            list->Serialize(ar, sheet, inner);
        }
    }
    // Needed once the figures are complete, because they were added without going through the
    // path's editing calls.
    ResetFirstSeg();
    float six[6];
    std::memcpy(six, kIdentity, sizeof six);
    if (header & ES_PATH_SHARED_MATRIX)
    {
        const BYTE mask = ar.ReadByte();
        // Six elements use bits 0 to 5; a higher bit can't come from the writer above and is taken
        // as damage.
        if (mask & kMatrixMaskUnknown) zApiThrowMemoryException();
        for (int i = 0; i < 6; i++)
        {
            // An element whose bit is clear takes its identity value, the counterpart of what the
            // writer leaves out. Infinite and NaN values are refused before they reach a segment.
            six[i] = (mask & (1 << i)) ? ar.ReadFloat() : kIdentity[i];
            if (!std::isfinite(six[i])) zApiThrowMemoryException();
        }
        // The matrix stands behind the segments in the record, so it can be handed out only after
        // all of them exist.
        EnumSegments([&](esSeg* seg, int&) { seg->SetMatrixElements(six); });
    }
    // Without segment matrices the segments' matrix is this one alone (the identity without a
    // shared one): kept to be stored again as read. A lone segment's identity is dropped, as the
    // writer of such records does.
    if ((flags & 1) && (GetSegCount() > 1 || std::memcmp(six, kIdentity, sizeof six) != 0))
    {
        std::memcpy(m_readMatrix, six, sizeof six);
        m_hasReadMatrix = true;
    }
    if (header & ES_PATH_HAS_BRUSH)
    {
        const BYTE kind = ar.ReadByte();
        // The kind is checked before Create, so the brush used on the next lines is of a kind a
        // path may store.
        if (!IsStoredBrushKind(kind)) zApiThrowMemoryException();
        m_pBrush = esBrush::Create(kind);
        m_pBrush->Serialize(ar, sheet, 0);
        auto* ex = dynamic_cast<esBrushEx*>(m_pBrush);
        if ((flags & 1) && ex)
        {
            // Taken right after reading, before anything can move the brush; StoreBrush writes
            // this matrix in place of the current one.
            std::memcpy(m_readBrushMatrix, ex->GetMatrixElements(), sizeof m_readBrushMatrix);
            m_hasReadBrushMatrix = true;
        }
    }
    if (header & ES_PATH_HAS_LIQUID)
    {
        m_pLiquid = new esLiquid();
        m_pLiquid->Serialize(ar, sheet, 0);
    }
    m_byBright = ar.ReadByte();
}

// Writes the brush, normally as it stands. When flag bit 1 is set and a matrix was kept from
// reading, an extended brush is written with that matrix instead, so later moves don't enter the
// record.
void esShapePath::StoreBrush(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    auto* ex = dynamic_cast<esBrushEx*>(m_pBrush);
    if (!(flags & 1) || !m_hasReadBrushMatrix || !ex)
    {
        m_pBrush->Serialize(ar, sheet, 0);
        return;
    }
    // The brush's own matrix comes back however the write ends.
    struct MatrixBack
    {
        esBrushEx* brush;
        float now[6];
        // Runs on a normal return and when Serialize throws, so the brush never keeps the matrix
        // lent to it for writing.
        ~MatrixBack() { brush->SetMatrixElements(now); }
    } back{ex, {}};
    // The current matrix must be copied out before the next line overwrites it, since the
    // destructor restores from this copy.
    std::memcpy(back.now, ex->GetMatrixElements(), sizeof back.now);
    ex->SetMatrixElements(m_readBrushMatrix);
    ex->Serialize(ar, sheet, 0);
}

// ================================================================ copies and equality

void esShapePath::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    // The base part is copied even when the source is another kind of shape; figures, fill, liquid
    // and brightness follow only from another path. Copying onto itself stops before RemoveAllPts,
    // which would empty the source as well.
    esShapeCap::CopyFrom(src, exchanger);
    if (!src || src == this || !src->isKindOf(esShapePath::ID())) return;
    const esShapePath* source = static_cast<const esShapePath*>(src);
    // The copy's figures replace this path's, never join them.
    RemoveAllPts();
    for (esSegList* list = source->m_pFirstList; list; list = list->m_pNextList)
    {
        esSegList* copy = new esSegList();
        AddSegList(copy);
        copy->CopyFrom(list, exchanger);
    }
    ResetFirstSeg();
    // The matrices kept from reading go along, so that the copy is stored with the same ones as
    // its source.
    m_hasReadMatrix = source->m_hasReadMatrix;
    std::memcpy(m_readMatrix, source->m_readMatrix, sizeof m_readMatrix);
    // The brush and the liquid are cloned because each path replaces and drops its own; a missing
    // one clears what this path had.
    SetBrush(source->m_pBrush ? source->m_pBrush->Clone() : nullptr);
    m_hasReadBrushMatrix = source->m_hasReadBrushMatrix;
    std::memcpy(m_readBrushMatrix, source->m_readBrushMatrix, sizeof m_readBrushMatrix);
    SetLiquid(source->m_pLiquid ? source->m_pLiquid->Clone() : nullptr);
    m_byBright = source->m_byBright;
}

// Compares the base part, brightness, fill, liquid and then the lists pairwise in order. The
// matrices kept from reading are not compared, so two paths can be equal and still be stored
// differently.
int esShapePath::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esShapeCap::IsEqual(other, sheet) || !other->isKindOf(esShapePath::ID())) return 0;
    const esShapePath* o = static_cast<const esShapePath*>(other);
    if (m_byBright != o->m_byBright) return 0;
    // The negations turn the pointers into yes or no: a brush on one side only means unequal, and
    // the brushes are compared only when both exist.
    if (!m_pBrush != !o->m_pBrush || (m_pBrush && !m_pBrush->IsEqual(o->m_pBrush))) return 0;
    if (!m_pLiquid != !o->m_pLiquid || (m_pLiquid && !m_pLiquid->IsEqual(o->m_pLiquid))) return 0;
    esSegList* a = m_pFirstList;
    esSegList* b = o->m_pFirstList;
    for (; a && b; a = a->m_pNextList, b = b->m_pNextList)
        if (!a->IsEqual(b, sheet)) return 0;
    // Both walks must end together: two lists against three leave b set after the loop, and the
    // result is 0.
    return !a && !b ? 1 : 0;
}

esObject* esShapePath::CreateObject(WORD code) const
{
    // Lists are made here because esSeg::Create knows segments only.
    if (code == ES_SEG_LIST) return new esSegList();
    return esSeg::Create(code);
}

void esShapePath::CollectStyles(esStyleSheet* sheet) const
{
    esShapeBase::CollectStyles(sheet);
    if (m_pBrush) m_pBrush->CollectStyles(sheet);
    for (esSegList* list = m_pFirstList; list; list = list->m_pNextList) list->CollectStyles(sheet);
}

int esShapePath::OnMessage(esMessage* msg, DWORD pass)
{
    // The message reaches every list, even after one has reported a change; each report marks the
    // path modified.
    for (esSegList* list = m_pFirstList; list; list = list->m_pNextList)
        if (list->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esGraphObject::OnMessage(msg, pass);
}

void esShapePath::SetModifiedFlags(int force)
{
    esGraphObject::SetModifiedFlags(force);
}

// ================================================================ undo

void* esShapePath::Undata(WORD& code, void* data, int& size)
{
    // Each case applies the record and turns it into its own reverse: code and size are changed in
    // place, and the returned block is the reverse record's data. Returning data itself keeps the
    // block already there.
    switch (code)
    {
    case ES_UNDO_PATH_BRIGHT:
        if (!data || size != 1) return data;
        // After the swap the block holds the value just replaced, so the same record works both
        // ways: with 40 recorded and 70 set, undo sets 40 and keeps 70 for redo.
        std::swap(*static_cast<BYTE*>(data), m_byBright);
        return data;
    case ES_UNDO_PATH_BRUSH_REMOVED:
        // The record keeps its block and frees it; the reverse record holds none.
        SetBrush(esBrush::CreateBrush(static_cast<const BYTE*>(data), size));
        code = ES_UNDO_PATH_BRUSH_ADDED;
        size = 0;
        return nullptr;
    case ES_UNDO_PATH_BRUSH_ADDED:
    {
        // With no brush to take away, the record stays as it is, code and size included.
        if (!m_pBrush) return data;
        // GetBrushData also sets size to the new block's length; it has to run before the brush is
        // dropped.
        BYTE* taken = m_pBrush->GetBrushData(size);
        SetBrush(nullptr);
        code = ES_UNDO_PATH_BRUSH_REMOVED;
        return taken;
    }
    case ES_UNDO_PATH_BRUSH_REPLACED:
    {
        // A second length is needed because size still measures the recorded data until
        // CreateBrush has read it. The code stays the same, as a replacement reverses into a
        // replacement.
        int now = 0;
        BYTE* current = m_pBrush ? m_pBrush->GetBrushData(now) : nullptr;
        SetBrush(esBrush::CreateBrush(static_cast<const BYTE*>(data), size));
        size = now;
        return current;
    }
    case ES_UNDO_PATH_LIQUID_ADDED:
    {
        if (!m_pLiquid) return data;
        // Mirrors the added brush: the data is taken first, then the liquid is dropped and the
        // record becomes a removal.
        BYTE* taken = m_pLiquid->GetObjData(size);
        SetLiquid(nullptr);
        code = ES_UNDO_PATH_LIQUID_REMOVED;
        return taken;
    }
    case ES_UNDO_PATH_LIQUID_REMOVED:
    {
        esLiquid* liquid = new esLiquid();
        try
        {
            liquid->SetObjData(static_cast<const BYTE*>(data), size);
        }
        catch (...)
        {
            // The liquid doesn't belong to the path until SetLiquid, so it has to be freed here
            // when its data can't be read; the path's present liquid is untouched.
            delete liquid;
            throw;
        }
        SetLiquid(liquid);
        code = ES_UNDO_PATH_LIQUID_ADDED;
        size = 0;
        return nullptr;
    }
    default: return esShapeCap::Undata(code, data, size);
    }
}

void esShapePath::Undo(WORD code, zArchive& out, zArchive& in)
{
    // The liquid is offered the record first, and the base class sees it only when the liquid
    // returns zero or there is none.
    if (m_pLiquid && m_pLiquid->Undo(code, out, in)) return;
    esShapeCap::Undo(code, out, in);
}
