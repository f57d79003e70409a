// The axis object: defaults, copies, storage, step lengths and directions, placing, the content
// rectangle, tick positions and lines, drawing, hit tests and snapping.
#include "document/plots/esaxisobj.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/brushes/espeninfo.h"
#include "document/brushes/esscriber.h"
#include "document/core/esprop.h"
#include "document/core/esrender.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
// Undo snapshots count as this version.
const DWORD kAxCurrentVersion = 0x02000837;
// Files from this version keep label offsets and origin values in thousandths.
const DWORD kAxOffsetsVersion = 0x0200012F;
// Files before this version could keep a vertical grid without horizontal ticks.
const DWORD kAxGridVersion = 0x02000230;
// Files from this version keep the two scales.
const DWORD kAxScaleVersion = 0x0109082B;
const double kAxPi = 3.14159265358979;

// The value is brought into the LONG range before the conversion, so a huge length times a large
// scale saturates at the limit instead of overflowing.
LONG AxRoundAway(double v)
{
    return zFtoL(std::clamp(v, -2147483648.0, 2147483647.0));
}

// Counts decimal digits without the sign. Zero counts as one digit, and 9999 gives 4.
int AxDigits(long long v)
{
    int n = 1;
    for (v = std::llabs(v); v >= 10; v /= 10) n++;
    return n;
}

// The usable length on one side: an extent reaching out (out > 0) less the margin, cut down to a
// multiple of the half step plus one; an extent on the other side gives its negative length.
// Coordinates from files may lie anywhere in 32 bits: sums are taken wide and kept in range.
LONG AxClamp(long long v)
{
    return (LONG)std::clamp<long long>(v, INT32_MIN, INT32_MAX);
}

// With out 10000, margin 1000 and step 1000 the unit is 501; 9000 / 501 is 17, so the result is
// 8517.
long long AxUsable(long long out, int margin, int step)
{
    // A negative result is kept on purpose: it tells Build that the axis starts beyond the origin,
    // and by how much, so that the ticks in the gap can be left out.
    if (out <= 0) return out;
    const long long unit = step / 2 + 1;
    // A scale of 0 or below (a damaged file) leaves no step to cut by.
    if (unit <= 0) return 0;
    return ((out - margin) / unit) * unit;
}

// Sub-steps on one side at most: a damaged file with a tiny step over a huge range would
// otherwise make billions of ticks.
const long long kAxMaxSubSteps = 20000;

// u must not be 0; Build checks that before each call. The division drops the remainder, so 8517
// with u 500 gives 17, and a negative length gives a negative count.
int AxSubSteps(long long usable, long long u)
{
    return (int)std::clamp(usable / u, -kAxMaxSubSteps, kAxMaxSubSteps);
}

// The order and widths (word, word, double word, double word) have to match AxWriteAxis, as
// nothing in the record marks where a field begins.
void AxReadAxis(zArchive& ar, ES_AXIS& a)
{
    a.style = ar.ReadWord();
    a.unit = ar.ReadWord();
    a.origin = ar.ReadDWord();
    a.increment = ar.ReadDWord();
}

void AxWriteAxis(zArchive& ar, const ES_AXIS& a)
{
    ar << a.style << a.unit << a.origin << a.increment;
}

// A NaN or infinity would spread through every later product, so it ends the load by an exception.
// Serialize is then left before the object has been assigned.
float AxReadFinite(zArchive& ar)
{
    const float v = ar.ReadFloat();
    if (!std::isfinite(v)) zApiThrowMemoryException();
    return v;
}
} // namespace

// An origin word of 10 packs ten subdivisions in the low byte and an origin value of 0 above it.
// An increment of 10000 is 1.0 as GetInc scales it, and a unit of 0 makes GetStep start from 4000.
esAxisObj::esAxisObj()
    : xAxis{256, 0, 10, 10000}, yAxis{256, 0, 10, 10000}, tickLength(400), majorTickWidth(80), minorTickWidth(40),
      majorTickColor(0xFF01), minorTickColor(0xFF01), xScale(1.0f), yScale(1.0f), options(1), gridDash{0, 0, 0},
      gridWidth{40, 40, 40}, gridColor{0xFFFFAD5B, 0xFF99CCFF, 0xFFDCDCDC}, gridBackground(0)
{
    m_lines.reserve(16);
}

// Copies the settings but neither the scales and label offsets, which CopyScalesAndLabelOffsets
// takes, nor the extents. Tick positions and lines still follow the former settings until Build
// runs.
void esAxisObj::CopyFrom(const esAxisObj* other)
{
    if (!other || other == this) return;
    xAxis = other->xAxis;
    yAxis = other->yAxis;
    tickLength = other->tickLength;
    majorTickWidth = other->majorTickWidth;
    minorTickWidth = other->minorTickWidth;
    majorTickColor = other->majorTickColor;
    minorTickColor = other->minorTickColor;
    for (int i = 0; i < 3; i++)
    {
        gridWidth[i] = other->gridWidth[i];
        gridDash[i] = other->gridDash[i];
        gridColor[i] = other->gridColor[i];
    }
    gridBackground = other->gridBackground;
    options = other->options;
}

// The counterpart of CopyFrom. The labels are marked because their offsets change; new scales
// reach the ticks with the next Build, which reads them through GetStep.
void esAxisObj::CopyScalesAndLabelOffsets(const esAxisObj* other)
{
    if (!other || other == this) return;
    xScale = other->xScale;
    yScale = other->yScale;
    m_offsets = other->m_offsets;
    m_bRebuildLabels = 1;
}

// The scales and the label offsets are left out as well, so two axes that differ just in those
// count as equal.
int esAxisObj::IsEqual(esAxisObj* o)
{
    if (!o) return 0;
    auto same = [](const ES_AXIS& a, const ES_AXIS& b) {
        return a.style == b.style && a.unit == b.unit && a.origin == b.origin && a.increment == b.increment;
    };
    // The minor grid's width, dash and colour are not compared.
    return same(xAxis, o->xAxis) && same(yAxis, o->yAxis) && tickLength == o->tickLength &&
                   majorTickWidth == o->majorTickWidth && majorTickColor == o->majorTickColor &&
                   minorTickColor == o->minorTickColor && minorTickWidth == o->minorTickWidth &&
                   gridWidth[0] == o->gridWidth[0] && gridWidth[1] == o->gridWidth[1] &&
                   gridDash[0] == o->gridDash[0] && gridDash[1] == o->gridDash[1] &&
                   gridColor[0] == o->gridColor[0] && gridColor[1] == o->gridColor[1] &&
                   gridBackground == o->gridBackground && options == o->options
               ? 1
               : 0;
}

// A null sheet means an undo snapshot, otherwise a document record. The storing half and the
// reading half must keep the same field order, and a field added later needs a version test on the
// reading side.
void esAxisObj::Serialize(zArchive& ar, esStyleSheet* sheet)
{
    if (ar.IsStoring())
    {
        AxWriteAxis(ar, xAxis);
        AxWriteAxis(ar, yAxis);
        // A document keeps only the offsets that found their label; an undo snapshot keeps all.
        BYTE n = 0;
        // The count goes out ahead of the records in one byte, so it stops at 255. The second loop
        // repeats this filter and ends at n, which keeps the count and the records in step.
        for (const ES_LABOFFSET& o : m_offsets)
            if ((!sheet || o.applied) && n < 255) n++;
        ar << n;
        BYTE written = 0;
        for (const ES_LABOFFSET& o : m_offsets)
        {
            if (written == n) break;
            if (sheet && !o.applied) continue;
            ar << o.id << o.dx << o.dy;
            written++;
        }
        ar << tickLength << majorTickWidth << minorTickWidth << majorTickColor << minorTickColor;
        for (WORD w : gridWidth) ar << w;
        for (BYTE d : gridDash) ar << d;
        for (DWORD c : gridColor) ar << c;
        ar << gridBackground << options << xScale << yScale;
        return;
    }
    const DWORD version = sheet ? sheet->version() : kAxCurrentVersion;
    // Everything is read aside first: a damaged record leaves the object as it was.
    esAxisObj in(*this);
    AxReadAxis(ar, in.xAxis);
    AxReadAxis(ar, in.yAxis);
    // The working object starts from this one, so its offsets have to go: those read would
    // otherwise be appended to them, and an older file without offsets would inherit them.
    in.m_offsets.clear();
    if (version >= kAxOffsetsVersion)
    {
        const BYTE n = ar.ReadByte();
        for (int i = 0; i < n; i++)
        {
            ES_LABOFFSET o{};
            o.id = ar.ReadByte();
            o.dx = AxReadFinite(ar);
            o.dy = AxReadFinite(ar);
            in.m_offsets.push_back(o);
        }
    }
    in.tickLength = ar.ReadWord();
    in.majorTickWidth = ar.ReadWord();
    in.minorTickWidth = ar.ReadWord();
    in.majorTickColor = ar.ReadDWord();
    in.minorTickColor = ar.ReadDWord();
    for (WORD& w : in.gridWidth) w = ar.ReadWord();
    for (BYTE& d : in.gridDash) d = ar.ReadByte();
    for (DWORD& c : in.gridColor) c = ar.ReadDWord();
    in.gridBackground = ar.ReadDWord();
    in.options = ar.ReadByte();
    // Files older than the scales mean a scale of 1, not whatever this object had before loading.
    in.xScale = in.yScale = 1.0f;
    if (version >= kAxScaleVersion)
    {
        in.xScale = AxReadFinite(ar);
        in.yScale = AxReadFinite(ar);
    }
    if (version < kAxOffsetsVersion)
        for (ES_AXIS* a : {&in.xAxis, &in.yAxis})
        {
            // The high half held the origin value as a whole number.
            const int whole = (short)(a->origin >> 16);
            // The mask keeps the value in 24-bit two's complement above the subdivision byte. An
            // old origin of 0x0003000A holds 3 and 10 subdivisions: 3 becomes 3000, or 0xBB8, and
            // the word becomes 0x000BB80A.
            const DWORD thousandths = (DWORD)(whole * 1000) & 0xFFFFFF;
            a->origin = (thousandths << 8) | (a->origin & 0xFF);
        }
    if (version < kAxGridVersion && in.xAxis.GridLevel() == 0 && in.yAxis.GridLevel() != 0 &&
        in.xAxis.TickStyle() == 0)
        in.yAxis.style &= (WORD)~0xC0;
    *this = std::move(in);
    // Just the labels are marked here. Tick positions and lines come from Build, which the caller
    // has to run once the extents are known.
    m_bRebuildLabels = 1;
}

// ---------------------------------------------------------------- properties

namespace
{
const WORD kAxPropGroup = 3072;
// Item ids of the horizontal axis; the vertical axis's are 16 higher.
const WORD kAxPropAxisStep = 16;

// The style bits that are one item each: item offset from 3073, shift and width.
const struct
{
    // The entries cover the 16 style bits once each: 0, 1-3, 4-5, 6-7, 8-9, 10-12 and 13-15. Item
    // 10 stands apart because offsets 6 to 9 hold the unit, subdivision count, origin value and
    // increment.
    WORD item;
    int shift;
    int width;
} kAxStyleItems[] = {
    {0, 1, 3}, {1, 0, 1}, {2, 4, 2}, {3, 6, 2}, {4, 8, 2}, {10, 10, 3}, {5, 13, 3},
};

// Shifts the wanted bits down and masks off the rest: 0x0100 with shift 8 and width 2 gives 1. The
// width must stay below 32.
int AxBits(DWORD field, int shift, int width)
{
    return (int)((field >> shift) & ((1u << width) - 1));
}

// The value is masked to its width, so an oversized one cannot spill into the neighbouring bits: 5
// in a field of width 2 is stored as 1. The other bits of the field stay as they are.
DWORD AxIntoBits(DWORD field, int shift, int width, int value)
{
    const DWORD mask = ((1u << width) - 1) << shift;
    return (field & ~mask) | (((DWORD)value << shift) & mask);
}

// A length in quarter units back to logical units, kept within a WORD.
WORD AxFromQuarter(esPropItem* item)
{
    // The upper limit is 16383, as 16383 * 4 = 65532 still fits a WORD; a negative entry becomes
    // 0.
    return (WORD)std::clamp(item->GetIntValue(), 0, 0xFFFF / 4) * 4;
}

// Only a real difference counts as a change, so entering the old value again does not make
// SaveProp report an edit. The flag is set and never cleared, which lets one flag run through a
// series of calls.
template <class T> void AxTake(T& field, T value, int& changed)
{
    if (field == value) return;
    field = value;
    changed = 1;
}
} // namespace

// Puts each setting into the group under the item id that SaveProp looks for, so the two methods
// have to be changed together. Lengths are shown divided by 4, which drops a remainder: 402 shows
// as 100.
void esAxisObj::LoadProp(esPropManager* manager)
{
    if (!manager) return;
    esPropGroup* group = manager->GetPropGroup(kAxPropGroup, nullptr);
    for (int v = 0; v < 2; v++)
    {
        const ES_AXIS& a = v ? yAxis : xAxis;
        // The horizontal items start at 3073 and the vertical ones at 3089. The highest vertical
        // item is 3099, which stays clear of the shared items from 3105 on.
        const WORD base = (WORD)(3073 + v * kAxPropAxisStep);
        for (const auto& s : kAxStyleItems) group->AddItem((WORD)(base + s.item), AxBits(a.style, s.shift, s.width));
        group->AddItem((WORD)(base + 6), (int)a.unit / 4);
        group->AddItem((WORD)(base + 7), a.SubCount());
        group->AddItem((WORD)(base + 8), a.OriginValue());
        // The increment and the colours are passed as DWORD to agree with GetDWordValue in
        // SaveProp.
        group->AddItem((WORD)(base + 9), (DWORD)a.increment);
    }
    group->AddItem((WORD)3105, (int)tickLength / 4);
    group->AddItem((WORD)3106, (int)majorTickWidth / 4);
    group->AddItem((WORD)3107, (DWORD)majorTickColor);
    group->AddItem((WORD)3108, (int)minorTickWidth / 4);
    group->AddItem((WORD)3109, (DWORD)minorTickColor);
    for (int i = 0; i < 3; i++)
    {
        // Three ids per grid level: 3121 to 3123 for level 0, 3124 to 3126 for level 1 and 3127 to
        // 3129 for level 2, just short of the background's 3130.
        group->AddItem((WORD)(3121 + 3 * i), (int)gridWidth[i] / 4);
        group->AddItem((WORD)(3122 + 3 * i), (int)gridDash[i]);
        group->AddItem((WORD)(3123 + 3 * i), (DWORD)gridColor[i]);
    }
    group->AddItem((WORD)3130, (DWORD)gridBackground);
    for (int b = 0; b < 3; b++) group->AddItem((WORD)(3137 + b), (options >> b) & 1);
}

// Takes over the modified items and leaves the other settings untouched, so a length that is no
// multiple of 4 survives if its item was not edited. The result is 1 when a setting really
// changed; the caller then has to run Build to renew the ticks.
int esAxisObj::SaveProp(esPropManager* manager)
{
    esPropGroup* group = manager ? manager->FindGroup(kAxPropGroup) : nullptr;
    if (!group) return 0;
    int changed = 0;
    for (int v = 0; v < 2; v++)
    {
        ES_AXIS& a = v ? yAxis : xAxis;
        const WORD base = (WORD)(3073 + v * kAxPropAxisStep);
        // The edits are gathered in a copy and stored in one go, so AxTake compares the finished
        // style with the old one.
        DWORD style = a.style;
        for (const auto& s : kAxStyleItems)
            if (esPropItem* item = esModifiedItem(group, (WORD)(base + s.item)))
                style = AxIntoBits(style, s.shift, s.width, item->GetIntValue());
        AxTake(a.style, (WORD)style, changed);
        if (esPropItem* item = esModifiedItem(group, (WORD)(base + 6)))
            AxTake(a.unit, AxFromQuarter(item), changed);
        // Two items share this word: the count in the low byte and the value in the 24 bits above.
        // Each edit keeps the other's bits. A count of 10 with the value -1000 gives 0xFFFC180A.
        DWORD origin = a.origin;
        if (esPropItem* item = esModifiedItem(group, (WORD)(base + 7)))
            origin = (origin & ~0xFFu) | ((DWORD)item->GetIntValue() & 0xFF);
        if (esPropItem* item = esModifiedItem(group, (WORD)(base + 8)))
        {
            // The value has 24 bits above the subdivision count.
            const int value = std::clamp(item->GetIntValue(), -0x800000, 0x7FFFFF);
            origin = ((DWORD)value << 8) | (origin & 0xFF);
        }
        AxTake(a.origin, origin, changed);
        if (esPropItem* item = esModifiedItem(group, (WORD)(base + 9)))
            AxTake(a.increment, item->GetDWordValue(), changed);
    }
    if (esPropItem* item = esModifiedItem(group, 3105)) AxTake(tickLength, AxFromQuarter(item), changed);
    if (esPropItem* item = esModifiedItem(group, 3106)) AxTake(majorTickWidth, AxFromQuarter(item), changed);
    if (esPropItem* item = esModifiedItem(group, 3107))
        AxTake(majorTickColor, item->GetDWordValue(), changed);
    if (esPropItem* item = esModifiedItem(group, 3108)) AxTake(minorTickWidth, AxFromQuarter(item), changed);
    if (esPropItem* item = esModifiedItem(group, 3109))
        AxTake(minorTickColor, item->GetDWordValue(), changed);
    for (int i = 0; i < 3; i++)
    {
        if (esPropItem* item = esModifiedItem(group, (WORD)(3121 + 3 * i)))
            AxTake(gridWidth[i], AxFromQuarter(item), changed);
        if (esPropItem* item = esModifiedItem(group, (WORD)(3122 + 3 * i)))
            AxTake(gridDash[i], (BYTE)std::clamp(item->GetIntValue(), 0, 255), changed);
        if (esPropItem* item = esModifiedItem(group, (WORD)(3123 + 3 * i)))
            AxTake(gridColor[i], item->GetDWordValue(), changed);
    }
    if (esPropItem* item = esModifiedItem(group, 3130))
        AxTake(gridBackground, item->GetDWordValue(), changed);
    // Three low bits are items of their own; the higher option bits pass through unchanged.
    BYTE opts = options;
    for (int b = 0; b < 3; b++)
        if (esPropItem* item = esModifiedItem(group, (WORD)(3137 + b)))
            opts = (BYTE)AxIntoBits(opts, b, 1, item->GetIntValue() ? 1 : 0);
    AxTake(options, opts, changed);
    if (changed) m_bRebuildLabels = 1;
    return changed;
}

// ---------------------------------------------------------------- scales and directions

int esAxisObj::GetStep(int horizontal) const
{
    // Returns the length of one axis step on the drawing, which Build uses as the distance between
    // major ticks.
    const ES_AXIS& a = horizontal ? xAxis : yAxis;
    double len;
    // A unit of 400 or more is the length itself and skips the factors and limits below.
    if (a.unit >= 400)
        len = a.unit;
    else
    {
        // Smaller units count in hundreds, and 0 stands for 4000. A unit of 50 gives 5000; a
        // non-zero label kind multiplies that by pi to about 15708, and the fraction 1/2 then
        // halves it to 7854.
        double base = a.unit ? a.unit * 100.0 : 4000.0;
        if (a.LabelKind()) base = (double)AxRoundAway(base * kAxPi);
        // A fraction shortens the step only when it is below one. A denominator of 0 is passed
        // over, as it would divide by zero.
        if (a.IsFraction() && a.Denominator() && a.Numerator() < a.Denominator())
            base = (double)AxRoundAway(base * a.Numerator() / a.Denominator());
        len = std::clamp(base, 400.0, 40000.0);
    }
    // The scale comes after the limits, so the result can leave 400 to 40000 and even be 0 or
    // negative; Build therefore tests for a positive step.
    return (int)AxRoundAway(len * (horizontal ? xScale : yScale));
}

// The value of one step: a plain increment is kept in ten-thousandths, so 25000 is 2.5, while a
// fraction is divided out, so 1/2 is 0.5.
double esAxisObj::GetInc(int horizontal) const
{
    const ES_AXIS& a = horizontal ? xAxis : yAxis;
    // A denominator of 0 from a file counts as 1, as everywhere else.
    if (a.IsFraction()) return (double)a.Numerator() / a.Divisor();
    return a.increment / 10000.0;
}

// The origin value is kept in thousandths, so 1500 is 1.5; GetOffsetY does the same for the
// vertical axis.
double esAxisObj::GetOffsetX() const
{
    return xAxis.OriginValue() / 1000.0;
}

double esAxisObj::GetOffsetY() const
{
    return yAxis.OriginValue() / 1000.0;
}

// The extents are relative to the origin, the left one normally negative. A shorter side of at
// most 500 cannot carry the arrow, so the axis points the other way whatever the setting says:
// left -5000 and right 300 give 1. With more room on both sides the setting decides.
int esAxisObj::IsRevX() const
{
    if (std::llabs((long long)m_right) < std::llabs((long long)m_left))
        return m_right <= 500 ? 1 : xAxis.Reversed();
    return m_left >= -500 ? 0 : xAxis.Reversed();
}

// The same rule with y growing downwards: unreversed means pointing up. With top -200 and bottom
// 4000 the upper side is too short, so the result is 1.
int esAxisObj::IsRevY() const
{
    if (std::llabs((long long)m_top) < std::llabs((long long)m_bottom))
        return m_top >= -500 ? 1 : yAxis.Reversed();
    return m_bottom <= 500 ? 0 : yAxis.Reversed();
}

// Goes by the reversal setting itself, not by IsRevX, and asks whether the axis reaches more than
// 500 past the origin on that side. Build widens the tick margin there.
int esAxisObj::IsVisibleArrowX() const
{
    return (xAxis.Reversed() ? m_left < -500 : m_right > 500) ? 1 : 0;
}

int esAxisObj::IsVisibleArrowY() const
{
    return (yAxis.Reversed() ? m_bottom > 500 : m_top < -500) ? 1 : 0;
}

// ---------------------------------------------------------------- placing

void esAxisObj::InitSize(RECT* area, zPoint origin, int scale)
{
    if (!area) return;
    // With a scale of 1 the edges are stored as they come, so they must already be relative to the
    // origin. Nothing is built on this path; the caller has to run Build.
    if (scale == 1)
    {
        m_org = origin;
        m_left = area->left;
        m_top = area->top;
        m_right = area->right;
        m_bottom = area->bottom;
        return;
    }
    // For other scales the edges are measured from the given origin, which then becomes the zero
    // point of the scaled drawing.
    m_org = zPoint(0, 0);
    auto scaled = [&](LONG edge, LONG o, int inward) {
        // The inward term pulls each edge 800 towards the middle: a left edge of 100 with origin
        // 500 and scale 10 gives -400 * 10 + 800 = -3200. The sum is done in double so that it
        // cannot overflow a LONG.
        return AxRoundAway(((double)edge - o) * scale + inward);
    };
    m_left = scaled(area->left, origin.x, 800);
    m_top = scaled(area->top, origin.y, 800);
    m_right = scaled(area->right, origin.x, -800);
    m_bottom = scaled(area->bottom, origin.y, -800);
    Build(nullptr, 0);
}

RECT esAxisObj::GetContentRect(zPoint origin) const
{
    // Starts as an empty rectangle at the origin and is widened by the grid, the ticks and the
    // labels in turn. The grid part comes from the last Build, so the given origin has to be in
    // the same coordinates as m_rcGrid.
    RECT r{origin.x, origin.y, origin.x, origin.y};
    if (xAxis.GridLevel() || yAxis.GridLevel())
    {
        r.left = std::min(r.left, m_rcGrid.left);
        r.top = std::min(r.top, m_rcGrid.top);
        r.right = std::max(r.right, m_rcGrid.right);
        r.bottom = std::max(r.bottom, m_rcGrid.bottom);
    }
    // The tick style is read as two bits: 1 is up or right, 2 is down or left, and 3 sets both.
    const int tx = xAxis.TickStyle(), ty = yAxis.TickStyle();
    if (tx & 1) r.top = AxClamp((long long)r.top - tickLength);
    if (tx & 2) r.bottom = AxClamp((long long)r.bottom + tickLength);
    if (ty & 1) r.right = AxClamp((long long)r.right + tickLength);
    if (ty & 2) r.left = AxClamp((long long)r.left - tickLength);
    if (const int p = xAxis.LabelPos())
    {
        const LONG reach = tickLength + (xAxis.IsFraction() ? 2600 : 1200);
        // Position 1 takes room above the axis and the other positions below it; a reversed y axis
        // swaps the two sides.
        if ((p == 1) != !IsRevY())
            r.bottom = AxClamp((long long)r.bottom + reach);
        else
            r.top = AxClamp((long long)r.top - reach);
    }
    if (const int p = yAxis.LabelPos())
    {
        // A rough width of the longest label, in characters.
        const long long whole = std::llabs(yAxis.OriginValue() / 1000);
        // An origin value of 25, an increment of 1 and two decimals give 2 + 2 + 2 + 1 = 7
        // characters. At 650 each and a tick length of 400 that reserves 4950.
        int w;
        if (yAxis.IsFraction())
        {
            const long long q = yAxis.Divisor();
            w = 2 + AxDigits(std::max<long long>(q, whole * yAxis.Numerator() / q + 1));
        }
        else
        {
            const int dec = yAxis.Decimals();
            w = 2 + AxDigits(std::max<long long>(whole, yAxis.increment / 10000)) + dec + (dec ? 1 : 0);
        }
        const LONG reach = tickLength + 650 * w;
        // As for the horizontal axis: position 1 takes room on the right, the others on the left,
        // and a reversed x axis swaps them.
        if ((p == 1) != !IsRevX())
            r.left = AxClamp((long long)r.left - reach);
        else
            r.right = AxClamp((long long)r.right + reach);
    }
    return r;
}

// ---------------------------------------------------------------- building

int esAxisObj::SubKind(const ES_AXIS& a) const
{
    // The finer of what the ticks ask for and what the grid needs. Level 2 needs at least kind 1
    // to have medium positions, level 3 needs kind 2 to have minor ones, and level 0 gives -1,
    // which asks for nothing.
    return std::max(a.SubStyle(), a.GridLevel() - 1);
}

// Turns the extents and step lengths into tick positions, draws m_rcGrid in to the outermost ticks
// and hands over to BuildLines. The origin and the extents must be set first; the flags matter to
// BuildLines alone.
void esAxisObj::Build(Gdiplus::Matrix*, DWORD flags)
{
    m_bRebuildLabels = 1;
    // Counts and positions are emptied before the early returns below, so that Draw cannot meet
    // ticks of an earlier build.
    for (int& s : m_nSteps) s = 0;
    for (auto& axis : m_pos)
        for (auto& v : axis) v.clear();
    // A grid without ticks still needs the positions, since its lines run through them.
    const bool hasX = xAxis.TickStyle() || xAxis.GridLevel();
    const bool hasY = yAxis.TickStyle() || yAxis.GridLevel();
    // Nothing to show: no lines either, so that snapping finds none that no longer draw.
    if (!hasX && !hasY)
    {
        m_lines.clear();
        return;
    }
    const int sx = GetStep(1), sy = GetStep(0);
    // Ticks stay 1000 away from an axis end, or 2000 where the arrow is, to keep clear of its
    // head.
    int mL = 1000, mR = 1000, mT = 1000, mB = 1000;
    if (IsVisibleArrowX()) (xAxis.Reversed() ? mL : mR) = 2000;
    if (IsVisibleArrowY()) (yAxis.Reversed() ? mB : mT) = 2000;
    // The left and top extents are negated so that outward is positive on each of the four sides.
    const long long uL = AxUsable(-(long long)m_left, mL, sx), uR = AxUsable(m_right, mR, sx);
    const long long uT = AxUsable(-(long long)m_top, mT, sy), uB = AxUsable(m_bottom, mB, sy);
    // A first version from the usable lengths; a side that does not reach past the origin stays at
    // the origin. The side calls below move each edge to its last tick.
    m_rcGrid = RECT{AxClamp(m_org.x - std::max(uL, 0LL)), AxClamp(m_org.y - std::max(uT, 0LL)),
                    AxClamp(m_org.x + std::max(uR, 0LL)), AxClamp(m_org.y + std::max(uB, 0LL))};

    // Sub-step, major divisor and medium divisor (0: none) of one axis.
    struct Division
    {
        LONG u = 0;
        int major = 1;
        int medium = 0;
    };
    // A step of 4000 with ten subdivisions gives u 400 and major 10, with medium 5, or 2 for kind
    // 4.
    auto divide = [&](const ES_AXIS& a, int step) {
        Division d;
        const int f = SubKind(a);
        if (f == 0)
            d.u = step;
        else if (f == 1)
        {
            d.u = step / 2;
            d.major = 2;
            d.medium = 1;
        }
        else
        {
            // A count below 1 would divide the step by nothing, so it counts as 1.
            const int n = std::max(a.SubCount(), 1);
            d.u = step / n;
            d.major = n;
            // An odd count has no middle tick. Medium then equals major, and place tests major
            // first, so no medium position arises.
            d.medium = n % 2 == 0 ? (f == 4 ? 2 : n / 2) : n;
        }
        return d;
    };
    Division dx, dy;
    int cL = 0, cR = 0, cT = 0, cB = 0;
    // A step scaled down to nothing gives no sub-steps rather than a division by zero.
    if (hasX && sx > 0)
    {
        // Whole steps to the left, right, top and bottom, in that order; a count is negative where
        // the axis starts beyond the origin.
        m_nSteps[0] = AxSubSteps(uL, sx);
        m_nSteps[1] = AxSubSteps(uR, sx);
        dx = divide(xAxis, sx);
        // More subdivisions than the step has units make u 0; the axis then gets no ticks.
        if (dx.u > 0) cL = AxSubSteps(uL, dx.u), cR = AxSubSteps(uR, dx.u);
    }
    if (hasY && sy > 0)
    {
        m_nSteps[2] = AxSubSteps(uT, sy);
        m_nSteps[3] = AxSubSteps(uB, sy);
        dy = divide(yAxis, sy);
        if (dy.u > 0) cT = AxSubSteps(uT, dy.u), cB = AxSubSteps(uB, dy.u);
    }
    if (!cL && !cR && !cT && !cB)
    {
        m_lines.clear();
        return;
    }

    // Sorts a position into major, medium or minor by its index. Major has to be tested first,
    // because such an index can be a multiple of medium too: with ten subdivisions 10 is major, 5
    // medium and 3 minor.
    auto place = [](std::vector<LONG>* pos, const Division& d, int i, LONG at) {
        if (i % d.major == 0)
            pos[0].push_back(at);
        else if (d.medium && i % d.medium == 0)
            pos[1].push_back(at);
        else
            pos[2].push_back(at);
    };
    // One side: i from 1 (or past the other side's overlap) to count, at origin + sign * u * i.
    auto side = [&](std::vector<LONG>* pos, const Division& d, int count, int other, LONG origin, int sign, LONG& edge) {
        // A negative count on the other side means the axis starts that many sub-steps out on this
        // side: with other -3 the first tick is number 4, as 1 to 3 lie off the axis.
        for (int i = other < 0 ? 1 - other : 1; i <= count; i++)
        {
            // The product is taken in 64 bits, then clamped, since step times index can pass 32
            // bits.
            const LONG at = AxClamp(origin + (long long)sign * d.u * i);
            place(pos, d, i, at);
            // The index rises outwards, so the edge ends at the outermost tick; with no tick on
            // this side it keeps its first value.
            edge = at;
        }
    };
    side(m_pos[0], dx, cL, cR, m_org.x, -1, m_rcGrid.left);
    side(m_pos[0], dx, cR, cL, m_org.x, 1, m_rcGrid.right);
    side(m_pos[1], dy, cT, cB, m_org.y, -1, m_rcGrid.top);
    side(m_pos[1], dy, cB, cT, m_org.y, 1, m_rcGrid.bottom);
    BuildLines(flags);
}

// Positions lie along the axis, while from and to are offsets from the origin across it. The
// direction is stored as a bit beside the class, which is why readers mask the kind with 0xF.
void esAxisObj::MakeLines(int vertical, const std::vector<LONG>& positions, int from, int to, DWORD lineClass)
{
    for (LONG p : positions)
    {
        ESLINE l;
        if (vertical)
            l = ESLINE{lineClass | ES_AXLINE_VERTICAL, p, AxClamp((long long)m_org.y + from), p, AxClamp((long long)m_org.y + to)};
        else
            l = ESLINE{lineClass, AxClamp((long long)m_org.x + from), p, AxClamp((long long)m_org.x + to), p};
        m_lines.push_back(l);
    }
}

void esAxisObj::BuildLines(DWORD flags)
{
    // Works from the positions and m_rcGrid left by Build, so it has to run after them.
    m_lines.clear();
    const int gx = xAxis.GridLevel(), gy = yAxis.GridLevel();
    if (gx || gy)
    {
        // The grid edges are made relative to the origin because MakeLines adds it back.
        const int vt = AxClamp((long long)m_rcGrid.top - m_org.y), vb = AxClamp((long long)m_rcGrid.bottom - m_org.y);
        const int hl = AxClamp((long long)m_rcGrid.left - m_org.x), hr = AxClamp((long long)m_rcGrid.right - m_org.x);
        // Draw follows the list order: minor, medium, then major grid lines, then ticks, so the
        // stronger line ends up on top where they cross.
        if (gx == 3) MakeLines(1, m_pos[0][2], vt, vb, ES_AXLINE_GRID_MINOR);
        if (gy == 3) MakeLines(0, m_pos[1][2], hl, hr, ES_AXLINE_GRID_MINOR);
        if (gx >= 2) MakeLines(1, m_pos[0][1], vt, vb, ES_AXLINE_GRID_MEDIUM);
        if (gy >= 2) MakeLines(0, m_pos[1][1], hl, hr, ES_AXLINE_GRID_MEDIUM);
        if (gx) MakeLines(1, m_pos[0][0], vt, vb, ES_AXLINE_GRID_MAJOR);
        if (gy) MakeLines(0, m_pos[1][0], hl, hr, ES_AXLINE_GRID_MAJOR);
    }
    const int tl = tickLength;
    for (int axis = 0; axis < 2; axis++)
    {
        const ES_AXIS& a = axis == 0 ? xAxis : yAxis;
        const int t = a.TickStyle();
        if (!t) continue;
        int s, e;
        if (axis == 0)
        {
            // Style 1 runs from the axis upwards, 2 downwards and 3 across both sides. A reversed
            // y axis turns the ticks to the other side.
            s = t == 3 ? tl : 0;
            e = t == 2 ? tl : -tl;
            if (IsRevY()) s = -s, e = -e;
        }
        else
        {
            s = t == 3 ? tl : 0;
            e = t == 1 ? tl : -tl;
            if (IsRevX()) s = -s, e = -e;
        }
        // Half and three-quarter lengths of both ends: with a tick length of 400 and style 1, e is
        // -400, he is -200 and te is -300.
        const int hs = s / 2, he = e / 2, ts = (s + hs) / 2, te = (e + he) / 2;
        const int vertical = axis == 0 ? 1 : 0;
        // Flag 4 leaves out the horizontal axis's tick at the origin and flag 2 the vertical
        // one's. The origin is not among the stored positions, so it needs this call of its own.
        const bool noOrigin = (flags & (axis == 0 ? 4u : 2u)) != 0;
        if (!noOrigin)
            MakeLines(vertical, std::vector<LONG>{axis == 0 ? m_org.x : m_org.y}, s, e, ES_AXLINE_TICK_MAJOR);
        MakeLines(vertical, m_pos[axis][0], s, e, ES_AXLINE_TICK_MAJOR);
        // The grid level counts here too: an axis with ticks and a medium grid gets half ticks
        // even if its own sub-style is 0.
        const int f = SubKind(a);
        if (f == 1)
            MakeLines(vertical, m_pos[axis][1], hs, he, ES_AXLINE_TICK_HALF);
        else if (f == 2)
            MakeLines(vertical, m_pos[axis][1], hs, he, ES_AXLINE_TICK_MEDIUM);
        else if (f >= 3)
        {
            if (axis == 0)
                MakeLines(vertical, m_pos[axis][1], hs, te, ES_AXLINE_TICK_HALF);
            else
                MakeLines(vertical, m_pos[axis][1], ts, te, ES_AXLINE_TICK_MEDIUM);
        }
        if (f >= 2) MakeLines(vertical, m_pos[axis][2], hs, he, ES_AXLINE_TICK_MINOR);
    }
}

// ---------------------------------------------------------------- drawing and interaction

void esAxisObj::ClassPen(DWORD cls, DWORD& colour, int& width, int& dash) const
{
    // Maps the stored dash number to the one SetPenDash takes; 0 leaves the line solid.
    static const int kDash[5] = {0, 2, 4, 7, 12};
    dash = 0;
    switch (cls)
    {
    case ES_AXLINE_GRID_MAJOR:
    case ES_AXLINE_GRID_MEDIUM:
    case ES_AXLINE_GRID_MINOR:
        // The grid class values double as indices into arrays of three, so they have to stay 0 to
        // 2.
        colour = gridColor[cls];
        width = gridWidth[cls];
        // The dash byte comes from a file unchecked; the limit keeps it within the table.
        dash = kDash[std::min<int>(gridDash[cls], 4)];
        break;
    case ES_AXLINE_TICK_MAJOR:
        colour = majorTickColor;
        width = majorTickWidth;
        break;
    // Half ticks take the major colour but the minor width.
    case ES_AXLINE_TICK_HALF:
        colour = majorTickColor;
        width = minorTickWidth;
        break;
    default:
        colour = minorTickColor;
        width = minorTickWidth;
        break;
    }
}

void esAxisObj::Draw(esRender* render, WORD fontIndex, Gdiplus::Matrix* m, DWORD, BYTE skipId)
{
    // Without a major position on either axis nothing is drawn, not even the background or labels.
    if (!render || (m_pos[0][0].empty() && m_pos[1][0].empty())) return;
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    // Paired with the Restore at the end, so the transform does not leak into later drawing; the
    // early returns come before it.
    const UINT state = g->Save();
    // Prepended, so the matrix acts on the axis coordinates before the transform already in place.
    if (m) g->MultiplyTransform(m, Gdiplus::MatrixOrderPrepend);
    if (gridBackground)
    {
        const DWORD c = render->MakeSolidColor(gridBackground, 255);
        // The top byte is the alpha; a fully transparent colour needs no fill.
        if (c >> 24)
        {
            eg_graphics::egSolidBrush brush{Gdiplus::Color(c)};
            g->FillRectangle(&brush, (int)m_rcGrid.left, (int)m_rcGrid.top, (int)(m_rcGrid.right - m_rcGrid.left),
                             (int)(m_rcGrid.bottom - m_rcGrid.top));
        }
    }
    const bool observe = render->IsObserveMode() != 0;
    for (const ESLINE& l : m_lines)
    {
        DWORD colour;
        int width, dash;
        ClassPen(l.kind & 0xF, colour, width, dash);
        // Observe mode draws each line with a width of 1 instead of the stored width.
        eg_graphics::egPen pen(render->MakeSolidColor(colour, 255), observe ? 1.0f : (float)width);
        if (dash) esScriber::SetPenDash(&pen, dash);
        g->DrawLine(&pen, (int)l.x1, (int)l.y1, (int)l.x2, (int)l.y2);
    }
    DrawAllLabels(render, g, fontIndex, skipId);
    g->Restore(state);
}

void esAxisObj::DrawAxis(esRender* render, esPenInfo* pen, WORD arrow, DWORD labelColour, LOGFONTW* font, DWORD)
{
    if (!render) return;
    // Grid and ticks go first, so the axis lines and arrows lie over them. Without a pen the
    // drawing ends there.
    Draw(render, 0, nullptr, 0, 255);
    if (!pen) return;
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    eg_graphics::egPen line(render->MakeSolidColor(pen->m_crColor, 255),
                            render->IsObserveMode() ? 1.0f : (float)pen->m_nWidth);
    if (const int dash = (int)(pen->m_dwStyle & 0xFF)) esScriber::SetPenDash(&line, dash);
    const LONG ox = m_org.x, oy = m_org.y;
    const POINT left{AxClamp((long long)ox + m_left), oy}, right{AxClamp((long long)ox + m_right), oy};
    const POINT top{ox, AxClamp((long long)oy + m_top)}, bottom{ox, AxClamp((long long)oy + m_bottom)};
    // Each axis points away from the end its arrow sits on; the line runs start to end.
    if (IsRevX())
        esScriber::DrawLine(render, &line, left, right, arrow, 0, 100);
    else
        esScriber::DrawLine(render, &line, left, right, 0, arrow, 100);
    // This line runs from top to bottom, so an unreversed arrow sits at its start, opposite to the
    // horizontal case.
    if (IsRevY())
        esScriber::DrawLine(render, &line, top, bottom, 0, arrow, 100);
    else
        esScriber::DrawLine(render, &line, top, bottom, arrow, 0, 100);
    if (!font || (!xAxis.LabelPos() && !yAxis.LabelPos())) return;
    // Labels are laid out anew only after something has marked them, as Build and SaveProp do.
    if (m_bRebuildLabels) ResetLablesFor(g, font);
    DrawLabels(g, *font, render->MakeSolidColor(labelColour, 255), render->IsObserveMode(), 0, nullptr);
}

// Only major grid lines count; ticks and finer grid lines are ignored, and without a grid there is
// no hit.
int esAxisObj::HitTest(POINT pt, int tolerance) const
{
    if (!xAxis.GridLevel() && !yAxis.GridLevel()) return 0;
    for (const ESLINE& l : m_lines)
    {
        if ((l.kind & 0xF) != ES_AXLINE_GRID_MAJOR) continue;
        // The distance is measured across the line alone, so a point beyond its ends still hits.
        const long long d = (l.kind & ES_AXLINE_VERTICAL) ? std::llabs((long long)pt.x - l.x1)
                                                          : std::llabs((long long)pt.y - l.y1);
        // The comparison is strict, so a tolerance of 0 never hits.
        if (d < tolerance) return 1;
    }
    return 0;
}

POINT esAxisObj::GetSnapPointBy(zPoint pt) const
{
    // x and y snap separately, x to the nearest vertical line and y to the nearest horizontal one,
    // ticks included. The origin is the first candidate and wins ties. With the origin at 0 and
    // vertical lines at 1000 and 2000, x 1600 snaps to 2000. There is no distance limit, so the
    // result can lie far from the point.
    POINT best = m_org;
    long long bx = std::llabs((long long)pt.x - m_org.x), by = std::llabs((long long)pt.y - m_org.y);
    for (const ESLINE& l : m_lines)
    {
        if (l.kind & ES_AXLINE_VERTICAL)
        {
            const long long d = std::llabs((long long)pt.x - l.x1);
            if (d < bx) bx = d, best.x = l.x1;
        }
        else
        {
            const long long d = std::llabs((long long)pt.y - l.y1);
            if (d < by) by = d, best.y = l.y1;
        }
    }
    return best;
}
