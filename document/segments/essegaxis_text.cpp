// The coordinate axes' text boxes ("O", "x", "y"): making and removing them, their places by
// offset from their anchors, dragging them, the property bag of the axes and every undo record.
#include "document/segments/essegaxis.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/segments/esundofield.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/text/esfonttyper.h"
#include "document/text/esformulabox.h"
#include "document/text/estextline.h"

namespace
{
// Creates, places, drags and removes up to three formula boxes on the axes, and records and
// reverses those changes together with the axis settings. A box takes its place from an offset in
// m_ptOffsets: AxOffset makes that offset from a dragged centre, and AxPlace turns it back into a
// left or top edge. Old values are recorded either as short value records, which Undo reverses, or
// as byte blocks, which Undata reverses. Both hand back the state they replace, so one step serves
// undo and redo. Byte layouts and the settings table must therefore agree between the recording
// and the reversing side.
const WCHAR kAxTexts[3] = {u'O', u'x', u'y'};
// Anchors of the x and y boxes stand this far inside the arrow ends.
const int kAxBoxInset = 800;
// An offset of this magnitude or more is a distance to the near edge, below it a fraction.
const float kAxFractionLimit = 0.8f;
// The preview lets the centre go this far beyond the half size.
const int kAxDragReach = 1200;
// Margin put on each side of the active text's rectangle, after it has been transformed.
const int kAxRectGrow = 200;
const DWORD kAxTyperOptions = 0x40000;
// Packed size of one axis block: style 2, unit 2, origin 4 and increment 4 bytes.
const int kAxBlockBytes = 12;
// The axis settings of value records: item code, width and field.
enum AxWidth
{
    kAxByte,
    kAxWord,
    kAxDWord
};
// One row ties an undo code to an axis member. The width must equal the member's size, because
// Undo writes that many bytes straight into the field.
struct AxSetting
{
    WORD code;
    AxWidth width;
    void* (*field)(esAxisObj&);
};
#define AX_FIELD(f) [](esAxisObj& a) -> void* { return &a.f; }
// RecordAxisChanges walks this table to record and Undo searches it to reverse, so a new row gives
// a setting both directions at once. The codes must be unique, as AxFind stops at the first match.
const AxSetting kAxSettings[] = {
    {0x0C21, kAxWord, AX_FIELD(tickLength)},        {0x0C22, kAxWord, AX_FIELD(majorTickWidth)},
    {0x0C24, kAxWord, AX_FIELD(minorTickWidth)},    {0x0C23, kAxDWord, AX_FIELD(majorTickColor)},
    {0x0C25, kAxDWord, AX_FIELD(minorTickColor)},   {0x0C31, kAxWord, AX_FIELD(gridWidth[0])},
    {0x0C34, kAxWord, AX_FIELD(gridWidth[1])},      {0x0C37, kAxWord, AX_FIELD(gridWidth[2])},
    {0x0C32, kAxByte, AX_FIELD(gridDash[0])},       {0x0C35, kAxByte, AX_FIELD(gridDash[1])},
    {0x0C38, kAxByte, AX_FIELD(gridDash[2])},       {0x0C33, kAxDWord, AX_FIELD(gridColor[0])},
    {0x0C36, kAxDWord, AX_FIELD(gridColor[1])},     {0x0C39, kAxDWord, AX_FIELD(gridColor[2])},
    {0x0C3A, kAxDWord, AX_FIELD(gridBackground)},   {ES_UNDO_AXIS_OPTIONS, kAxByte, AX_FIELD(options)},
};
#undef AX_FIELD

const AxSetting* AxFind(WORD code)
{
    for (const AxSetting& s : kAxSettings)
        if (s.code == code) return &s;
    // Null tells Undo that the code is no axis setting and belongs to the base class.
    return nullptr;
}

BYTE* AxAt(esAxisObj& axis, const AxSetting& s)
{
    return static_cast<BYTE*>(s.field(axis));
}

// The getters take a mutable axis, so the const is cast away for the call and put back on the
// result; the snapshot is only read through it.
const BYTE* AxAt(const esAxisObj& axis, const AxSetting& s)
{
    return static_cast<const BYTE*>(s.field(const_cast<esAxisObj&>(axis)));
}

size_t AxSize(AxWidth w)
{
    return w == kAxByte ? 1 : w == kAxWord ? 2 : 4;
}

LONG AxRound(double v)
{
    // Tested before the clamp, since a NaN would pass through std::clamp unchanged.
    if (!std::isfinite(v)) return 0;
    return zFtoL(std::clamp(v, -1073741824.0, 1073741824.0));
}

POINT AxApply(const Gdiplus::Matrix& m, double x, double y)
{
    Gdiplus::PointF p((float)x, (float)y);
    m.TransformPoints(&p, 1);
    return POINT{AxRound(p.X), AxRound(p.Y)};
}

// The left (top) of a box of size w placed by offset f from anchor a.
LONG AxPlace(LONG a, int w, float f)
{
    // A stored offset may reach past the coordinate range: the place is held to it.
    double at;
    // With anchor 5000 and width 1000, an offset of 0.25 gives 5000 - 500 + 250 = 4750, so the
    // centre lies a quarter width past the anchor. An offset of -300 gives 3700, which leaves the
    // right edge 300 before the anchor, and 300 gives 5300, the left edge 300 after it.
    if (std::fabs(f) < kAxFractionLimit)
        at = (double)a - w / 2 + std::trunc((double)w * f);
    else if (f <= -kAxFractionLimit)
        at = (double)a - w + std::trunc((double)f);
    else
        at = (double)a + std::trunc((double)f);
    // True for NaN alone, which fails both tests above and lands in the last branch; the box then
    // starts at the anchor itself.
    if (!(at == at)) return a;
    return (LONG)std::clamp(at, (double)INT_MIN + 1, (double)INT_MAX - 1);
}

// The stored offset of a centre at n from the anchor, half size h.
float AxOffset(LONG n, int h)
{
    // The inverse of AxPlace. With h = 500, a centre at -800 gives -300, one at 800 gives 300 and
    // one at 250 gives 0.25. Distances start at 2, and for h of 2 or more the fractions stay at
    // 0.75 or below, so AxPlace can tell the two kinds apart by size. A box without size gets 0
    // near the anchor, which avoids a division by zero.
    if (n < -(h + 1)) return (float)(n + h);
    if (n > h + 1) return (float)(n - h);
    return h > 0 ? (float)n / (float)(2 * h) : 0.0f;
}

void* AxCopy(const void* data, int size)
{
    // At least one byte is requested, because malloc may answer a size of 0 with null, which would
    // look like a lack of memory.
    void* block = std::malloc((size_t)std::max(size, 1));
    if (!block) zApiThrowMemoryException();
    if (size > 0) std::memcpy(block, data, (size_t)size);
    return block;
}
} // namespace

// ---------------------------------------------------------------- the boxes

int esSegAxis::AddOrRemoveTextBox(esStyleSheet* sheet, BYTE i, int add, esUndo* undo)
{
    if (i >= 3) return 0;
    if (add)
    {
        // A box that is already there, or already gone in the removing branch, gives 0 and no
        // record, so the caller sees that nothing changed.
        if (m_pBoxes[i]) return 0;
        // Undoing an addition needs just the index, so the record is that single byte.
        if (undo) undo->Rec_Data(this, ES_UNDO_AXIS_BOX_ADDED, AxCopy(&i, 1), 1);
        auto* box = new esFormulaBox;
        box->SetParent(this);
        m_pBoxes[i] = box;
        box->AddLines(1);
        if (esTextLine* line = box->GetFirst()) line->SetText(&kAxTexts[i], 1, sheet, 0xFFFF);
        if (sheet)
        {
            esFontTyper typer(sheet, kAxTyperOptions, 0);
            box->StylizeFonts(&typer, undo);
        }
        box->Initialize(sheet);
        return 1;
    }
    if (!m_pBoxes[i]) return 0;
    // The whole box goes into the record, and it has to be serialized before the delete below.
    if (undo)
    {
        int size = 0;
        void* bytes = StoreBox(i, size, undo);
        undo->Rec_Data(this, ES_UNDO_AXIS_BOX_REMOVED, bytes, size);
    }
    delete m_pBoxes[i];
    // The empty slot must read as null: drawing, dragging and adding all test the pointer to see
    // whether the box exists.
    m_pBoxes[i] = nullptr;
    return 1;
}

// Writes the index byte followed by the serialized box and returns a malloc copy, with its length
// in size. The slot must hold a box; both callers check that first.
void* esSegAxis::StoreBox(int i, int& size, esUndo* undo) const
{
    zMemory block(4096);
    zArchive ar(&block, 0);
    if (undo) ar.SetOleDoc(undo->GetOleDoc());
    ar << (BYTE)i;
    m_pBoxes[i]->Serialize(ar, nullptr, 0);
    // Closed before the length is taken, so that the block holds everything written to the
    // archive.
    ar.Close();
    size = (int)block.GetLength();
    return AxCopy(block.GetData(), size);
}

int esSegAxis::RestoreBox(const void* data, int size, esUndo* undo)
{
    // Less than the index byte and the word after it cannot be a stored box.
    if (!data || size < 3) return 0;
    zMemory block;
    block.CopyFrom(static_cast<const BYTE*>(data), (unsigned)size);
    zArchive ar(&block, 1);
    if (undo) ar.SetOleDoc(undo->GetOleDoc());
    const BYTE i = ar.ReadByte();
    // An occupied slot is refused, as overwriting its pointer would leak the box in it.
    if (i >= 3 || m_pBoxes[i]) return 0;
    // StoreBox writes only the index itself, so this word is the start of what the box's own
    // Serialize wrote. It is consumed here, ahead of the loading call.
    ar.ReadWord();
    // The box stays owned by the pointer until it is complete, so an exception while loading frees
    // it and leaves the slot empty.
    auto box = std::make_unique<esFormulaBox>();
    box->SetParent(this);
    box->Serialize(ar, nullptr, 0);
    box->Initialize(undo ? undo->GetStyleSheet() : nullptr);
    m_pBoxes[i] = box.release();
    return 1;
}

// Point 0 is where the axes cross, points 1 and 2 are the two corners. With corners (0,0) and
// (10000,8000) and the crossing at (5000,4000), the x anchor is (9200,4000), or (800,4000) when x
// is reversed; the y anchor is (5000,800), or (5000,7200) when y is reversed.
POINT esSegAxis::GetTBOrg(int i) const
{
    const POINT o = GetStoredPoint(0), a = GetStoredPoint(1), b = GetStoredPoint(2);
    switch (i)
    {
    case 0: return o;
    case 1: return m_axis.IsRevX() ? POINT{a.x + kAxBoxInset, o.y} : POINT{b.x - kAxBoxInset, o.y};
    case 2: return m_axis.IsRevY() ? POINT{o.x, b.y - kAxBoxInset} : POINT{o.x, a.y + kAxBoxInset};
    default: return POINT{0, 0};
    }
}

void esSegAxis::SetTextBoxPostion(int i)
{
    esFormulaBox* box = GetBox(i);
    if (!box) return;
    const POINT a = GetTBOrg(i);
    // Width and height are read below, so a changed box needs its layout brought up to date first.
    if (box->IsModified()) box->RecalcLayout();
    box->m_nX = AxPlace(a.x, box->m_nWidth, m_ptOffsets[i].X);
    box->m_nY = AxPlace(a.y, box->Height(), m_ptOffsets[i].Y);
}

// Bit i stands for box i, and an empty axis hides its own letter: with all three boxes and an
// empty x axis the result is 7 without bit 2, that is 5. Changed boxes get their layout renewed on
// the way, even one whose bit is cleared afterwards.
DWORD esSegAxis::GerDrawFlags()
{
    DWORD flags = 0;
    for (int i = 0; i < 3; i++)
    {
        if (!m_pBoxes[i]) continue;
        if (m_pBoxes[i]->IsModified()) m_pBoxes[i]->RecalcLayout();
        flags |= 1u << i;
    }
    if (IsXEmpty()) flags &= ~2u;
    if (IsYEmpty()) flags &= ~4u;
    return flags;
}

// Active codes 0 to 2 are box slots, higher ones name an axis label. The result is null for a
// label and for an empty slot.
esFormulaBox* esSegAxis::GetActiveTBox() const
{
    return m_byActive <= 2 ? m_pBoxes[m_byActive] : nullptr;
}

RECT esSegAxis::GetActiveBoxRect() const
{
    RECT r{0, 0, 0, 0};
    if (m_byActive > 2)
    {
        const esAxisLab* label = m_axis.GetLabel(m_byActive);
        if (!label) return r;
        const zRect b = m_axis.GetBounds(label);
        r = RECT{b.left, b.top, b.right, b.bottom};
    }
    else
    {
        const esFormulaBox* box = GetActiveTBox();
        if (!box) return r;
        r = box->GetBounds();
    }
    // An empty rectangle goes back as it is, neither transformed nor grown, so the margin cannot
    // make it look filled.
    if (r.left >= r.right || r.top >= r.bottom) return r;
    // All four corners are mapped, because under a rotation two opposite ones no longer span the
    // bounds.
    POINT corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    TransformPoints(corners, 4);
    zRect out(corners, 4);
    return RECT{out.left - kAxRectGrow, out.top - kAxRectGrow, out.right + kAxRectGrow, out.bottom + kAxRectGrow};
}

// ---------------------------------------------------------------- dragging a text

int esSegAxis::HandMoveText(POINT& delta, int preview)
{
    // Takes delta in outer coordinates and works in the axes' own. A preview stores nothing and
    // rewrites delta to the permitted move; the final call turns the new centre into a stored
    // offset. The result is 0 when there is no text to drag or the matrix cannot be inverted.
    Gdiplus::Matrix inverse;
    // A GDI+ matrix cannot be copied by assignment, so m_matrix is multiplied onto a fresh
    // identity.
    inverse.Multiply(&m_matrix, Gdiplus::MatrixOrderAppend);
    if (!inverse.IsInvertible() || inverse.Invert() != Gdiplus::Ok) return 0;
    // The dragged text: a box (0 to 2) or the axis label of that code.
    const int i = m_byActive;
    esFormulaBox* box = i <= 2 ? GetActiveTBox() : nullptr;
    const esAxisLab* label = i > 2 ? m_axis.GetLabel((BYTE)i) : nullptr;
    if (!box && !label) return 0;
    RECT b;
    POINT a;
    if (box)
    {
        if (box->IsModified()) box->RecalcLayout();
        b = box->GetBounds();
        a = GetTBOrg(i);
    }
    else
    {
        const zRect bounds = m_axis.GetBounds(label);
        b = RECT{bounds.left, bounds.top, bounds.right, bounds.bottom};
        const zPoint tick = m_axis.GetLableOrg(label);
        a = POINT{tick.x, tick.y};
    }
    const LONG cx = (LONG)(((long long)b.left + b.right) / 2), cy = (LONG)(((long long)b.top + b.bottom) / 2);
    // Where the centre stands now, measured from the anchor; the drag is added to this.
    const long long dx = (long long)cx - a.x, dy = (long long)cy - a.y;
    const int hw = (int)(((long long)b.right - b.left) / 2), hh = (int)(((long long)b.bottom - b.top) / 2);
    // The zero point is mapped too and subtracted, which cancels the translation. If the matrix
    // shifts by 100, the inverse takes 0 to -100 and a delta of 50 to -50, and the difference is
    // 50 again.
    const POINT o = AxApply(inverse, 0, 0), d = AxApply(inverse, delta.x, delta.y);
    long long nx = (long long)d.x - o.x + dx, ny = (long long)d.y - o.y + dy;
    if (preview)
    {
        // With a half width of 500 the centre may go 1700 either way. From dx = 200 a drag of 2000
        // reaches 2200, is held at 1700 and leaves a move of 1500.
        nx = std::clamp<long long>(nx, -(long long)(hw + kAxDragReach), hw + kAxDragReach);
        ny = std::clamp<long long>(ny, -(long long)(hh + kAxDragReach), hh + kAxDragReach);
        // The permitted move is mapped forward from o, and the image of o is subtracted, so delta
        // is again a pure difference.
        const POINT p = AxApply(m_matrix, (double)o.x + (double)(nx - dx), (double)o.y + (double)(ny - dy));
        const POINT zero = AxApply(m_matrix, o.x, o.y);
        delta = POINT{p.x - zero.x, p.y - zero.y};
        return 1;
    }
    // This clamp merely makes the values fit a LONG; the drag reach applies to the preview branch.
    const Gdiplus::PointF next(AxOffset((LONG)std::clamp<long long>(nx, INT32_MIN, INT32_MAX), hw),
                               AxOffset((LONG)std::clamp<long long>(ny, INT32_MIN, INT32_MAX), hh));
    if (label)
    {
        // The axis object records its own undo step.
        if (m_axis.SetLabOffset(this, (BYTE)i, next)) SetModifiedFlags(1);
        return 1;
    }
    const Gdiplus::PointF old = m_ptOffsets[i];
    // A drop that gives the same offset leaves no undo step.
    if (next.X != old.X || next.Y != old.Y)
    {
        // Without a history (a drag outside any command) the offset changes unrecorded.
        if (esUndo* undo = esObject::GetUndo())
        {
            // Layout shared with Undata: the index, then X at byte 1 and Y at byte 5. The floats
            // are unaligned there, hence memcpy.
            BYTE record[9];
            record[0] = (BYTE)i;
            std::memcpy(record + 1, &old.X, 4);
            std::memcpy(record + 5, &old.Y, 4);
            undo->Rec_Data(this, ES_UNDO_AXIS_BOX_OFFSET, AxCopy(record, 9), 9);
        }
        m_ptOffsets[i] = next;
    }
    SetModifiedFlags(0);
    return 1;
}

// ---------------------------------------------------------------- the property bag

void esSegAxis::LoadProp(esPropManager* manager, DWORD)
{
    if (!manager) return;
    esPropGroup* group = manager->GetPropGroup(ES_PROP_AXIS, nullptr);
    esStyleSheet* sheet = manager->GetSheet();
    // Without a sheet or font the four font items are left out, while the boxes and the axis still
    // add theirs.
    if (esFont* font = sheet ? sheet->GetFont(m_wFont, 1.0f) : nullptr)
    {
        group->AddItem(ES_PROP_AXIS_FACE, (int)font->m_wFontID);
        group->AddItem(ES_PROP_AXIS_SIZE, font->m_nHeight);
        group->AddItem(ES_PROP_AXIS_STYLE, (int)(font->m_dwFlags & 3));
        group->AddItem(ES_PROP_AXIS_COLOR, font->m_crColor);
    }
    // The three box codes are consecutive, and SaveProp relies on the same numbering.
    for (int i = 0; i < 3; i++) group->AddItem((WORD)(ES_PROP_AXIS_BOX0 + i), m_pBoxes[i] ? 1 : 0);
    m_axis.LoadProp(manager);
}

// Compares a snapshot taken before the edit with the present axis and records the old value of
// whatever differs. It must run after the axis has changed.
void esSegAxis::RecordAxisChanges(const esAxisObj& before, esUndo* undo)
{
    if (!undo) return;
    const ES_AXIS* blocks[2][2] = {{&before.xAxis, &m_axis.xAxis}, {&before.yAxis, &m_axis.yAxis}};
    for (int v = 0; v < 2; v++)
    {
        const ES_AXIS& old = *blocks[v][0];
        const ES_AXIS& now = *blocks[v][1];
        // The four members travel as one block, so a change in one of them records all four.
        if (old.style == now.style && old.unit == now.unit && old.origin == now.origin && old.increment == now.increment)
            continue;
        // Packed member by member, so struct padding does not enter the record; Undata reads the
        // same positions.
        BYTE raw[kAxBlockBytes];
        std::memcpy(raw, &old.style, 2);
        std::memcpy(raw + 2, &old.unit, 2);
        std::memcpy(raw + 4, &old.origin, 4);
        std::memcpy(raw + 8, &old.increment, 4);
        undo->Rec_Data(this, v ? ES_UNDO_AXIS_YBLOCK : ES_UNDO_AXIS_XBLOCK, AxCopy(raw, kAxBlockBytes), kAxBlockBytes);
    }
    for (const AxSetting& s : kAxSettings)
    {
        const BYTE* was = AxAt(before, s);
        if (std::memcmp(was, AxAt(m_axis, s), AxSize(s.width)) == 0) continue;
        if (s.width == kAxByte) undo->Rec_Byte(this, s.code, *was);
        else if (s.width == kAxWord)
        {
            WORD w;
            std::memcpy(&w, was, 2);
            undo->Rec_UShort(this, s.code, w);
        }
        else
        {
            DWORD d;
            std::memcpy(&d, was, 4);
            undo->Rec_DWord(this, s.code, d);
        }
    }
}

int esSegAxis::SaveFontProps(esPropManager* manager, esUndo* undo)
{
    esPropGroup* group = manager->FindGroup(ES_PROP_AXIS);
    esStyleSheet* sheet = manager->GetSheet();
    esFont* current = sheet ? sheet->GetFont(m_wFont, 1.0f) : nullptr;
    if (!group || !current) return 0;
    // The edits go to a clone, because the font in the sheet is found by index and others may use
    // that index too.
    std::unique_ptr<esFont> clone(current->Clone());
    if (esPropItem* item = esModifiedItem(group, ES_PROP_AXIS_FACE))
        clone->m_wFontID = (WORD)item->GetIntValue();
    if (esPropItem* item = esModifiedItem(group, ES_PROP_AXIS_SIZE)) clone->m_nHeight = item->GetIntValue();
    // Only the low two bits come from the item: flags 0x15 with an item value of 2 become 0x16.
    if (esPropItem* item = esModifiedItem(group, ES_PROP_AXIS_STYLE))
        clone->m_dwFlags = (clone->m_dwFlags & ~3u) | ((DWORD)item->GetIntValue() & 3u);
    if (esPropItem* item = esModifiedItem(group, ES_PROP_AXIS_COLOR)) clone->SetColor(item->GetDWordValue());
    // The clone is released to the sheet here, and this method does not touch it again.
    const int index = sheet->GetIndex(clone.release());
    if (index < 0 || (WORD)index == m_wFont) return 0;
    // The face code stands for the whole font index in undo records, whichever font item was
    // changed; Undo swaps m_wFont under it.
    if (undo) undo->Rec_UShort(this, ES_PROP_AXIS_FACE, m_wFont);
    m_wFont = (WORD)index;
    return 1;
}

void esSegAxis::SaveProp(esPropManager* manager, DWORD)
{
    if (!manager) return;
    esUndo* undo = esObject::GetUndo();
    // The count shows later whether records were added, including those made inside the calls
    // below.
    const int before = undo ? undo->GetCount() : 0;
    // Must be copied before the axis takes the properties, since RecordAxisChanges finds the old
    // values nowhere else.
    esAxisObj snapshot;
    snapshot.CopyFrom(&m_axis);
    const int axisChanged = m_axis.SaveProp(manager);
    RecordAxisChanges(snapshot, undo);
    int changed = axisChanged;
    if (manager->FindGroup(ES_PROP_AXIS))
    {
        // The |= operator has no short circuit, so each step runs even when an earlier one already
        // reported a change.
        changed |= SaveFontProps(manager, undo);
        esPropGroup* group = manager->FindGroup(ES_PROP_AXIS);
        esStyleSheet* sheet = undo && undo->GetStyleSheet() ? undo->GetStyleSheet() : manager->GetSheet();
        for (int i = 0; i < 3; i++)
            if (esPropItem* item = group->Find((WORD)(ES_PROP_AXIS_BOX0 + i)); item && item->IsModified())
                changed |= AddOrRemoveTextBox(sheet, (BYTE)i, item->GetIntValue(), undo);
    }
    if ((undo && undo->GetCount() != before) || changed) SetModifiedFlags(0);
}

// ---------------------------------------------------------------- undo

void esSegAxis::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code == ES_PROP_AXIS_FACE)
    {
        esSwapFieldValue(code, out, in, m_wFont);
        SetModifiedFlags(0);
        return;
    }
    const AxSetting* s = AxFind(code);
    if (!s)
    {
        esSeg::Undo(code, out, in);
        return;
    }
    BYTE* field = AxAt(m_axis, *s);
    // The code and the present value go out before the field is overwritten, in the shape in which
    // the record came in. That makes the output the record for the opposite direction.
    out << code;
    out.Write(field, (DWORD)AxSize(s->width));
    // The bytes are gathered first and copied in one go, so the field keeps its old value if
    // reading is cut short by an exception.
    BYTE back[4] = {0, 0, 0, 0};
    for (size_t k = 0; k < AxSize(s->width); k++) back[k] = in.ReadByte();
    std::memcpy(field, back, AxSize(s->width));
    SetModifiedFlags(0);
}

// Applies a block and returns the one for the opposite direction, with code and size updated to
// fit. Some cases swap inside data and return it, others return a new malloc block. A block that
// fails its checks comes back untouched and the axes stay as they were.
void* esSegAxis::Undata(WORD& code, void* data, int& size)
{
    BYTE* bytes = static_cast<BYTE*>(data);
    esUndo* undo = esObject::GetUndo();
    switch (code)
    {
    case ES_UNDO_AXIS_XBLOCK:
    case ES_UNDO_AXIS_YBLOCK:
    {
        if (!bytes || size < kAxBlockBytes) return data;
        ES_AXIS& a = code == ES_UNDO_AXIS_XBLOCK ? m_axis.xAxis : m_axis.yAxis;
        BYTE now[kAxBlockBytes];
        std::memcpy(now, &a.style, 2);
        std::memcpy(now + 2, &a.unit, 2);
        std::memcpy(now + 4, &a.origin, 4);
        std::memcpy(now + 8, &a.increment, 4);
        std::memcpy(&a.style, bytes, 2);
        std::memcpy(&a.unit, bytes + 2, 2);
        std::memcpy(&a.origin, bytes + 4, 4);
        std::memcpy(&a.increment, bytes + 8, 4);
        size = kAxBlockBytes;
        SetModifiedFlags(0);
        return AxCopy(now, kAxBlockBytes);
    }
    case ES_UNDO_AXIS_SCALES:
    {
        if (!bytes || size < 8) return data;
        float scales[2];
        std::memcpy(scales, bytes, 8);
        // Both values are checked before either is swapped, so a bad one cannot leave half a
        // change.
        if (!std::isfinite(scales[0]) || !std::isfinite(scales[1])) return data;
        std::memcpy(bytes, &m_axis.xScale, 4);
        std::memcpy(bytes + 4, &m_axis.yScale, 4);
        m_axis.xScale = scales[0];
        m_axis.yScale = scales[1];
        SetModifiedFlags(0);
        return data;
    }
    case ES_UNDO_AXIS_BOX_OFFSET:
    {
        if (!bytes || size < 9 || bytes[0] >= 3) return data;
        const int i = bytes[0];
        Gdiplus::PointF old;
        std::memcpy(&old.X, bytes + 1, 4);
        std::memcpy(&old.Y, bytes + 5, 4);
        if (!std::isfinite(old.X) || !std::isfinite(old.Y)) return data;
        std::memcpy(bytes + 1, &m_ptOffsets[i].X, 4);
        std::memcpy(bytes + 5, &m_ptOffsets[i].Y, 4);
        m_ptOffsets[i] = old;
        // The offset alone does not move the box; its position has to be worked out again.
        SetTextBoxPostion(i);
        SetModifiedFlags(0);
        return data;
    }
    case ES_UNDO_AXIS_BOX_REMOVED:
    {
        if (!RestoreBox(data, size, undo)) return data;
        // A restored box is taken back by removing it, so the record turns into its opposite kind.
        code = ES_UNDO_AXIS_BOX_ADDED;
        size = 1;
        SetModifiedFlags(0);
        // A stored box begins with its index, and that first byte is all the opposite record
        // needs.
        return AxCopy(bytes, 1);
    }
    case ES_UNDO_AXIS_BOX_ADDED:
    {
        if (!bytes || size < 1 || bytes[0] >= 3 || !m_pBoxes[bytes[0]]) return data;
        const int i = bytes[0];
        // Saves the box before it is deleted and sets size to the new block's length.
        void* stored = StoreBox(i, size, undo);
        delete m_pBoxes[i];
        m_pBoxes[i] = nullptr;
        code = ES_UNDO_AXIS_BOX_REMOVED;
        SetModifiedFlags(0);
        return stored;
    }
    default:
        // The label offsets keep their own records.
        if (m_axis.OnUndata(code, data, size))
        {
            SetModifiedFlags(1);
            return data;
        }
        return esSeg::Undata(code, data, size);
    }
}
