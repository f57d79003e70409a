/*
 * Fills shapes with linear or path gradients and carries their stops through descriptions, undo
 * records, archives and the scene. The low four bits of the style choose the road: 0 draws a
 * linear gradient by angle, other values a path gradient around a centre given as fractions of the
 * tile. Style bit 0x10 makes a blend, which has two colours and one factor per stop; otherwise
 * each stop has its own colour. TakeStops, RestoreStops and Serialize each replace the arrays
 * together with the count, because copying and drawing rely on their lengths agreeing. Colours are
 * stored unresolved and pass through make_color when drawn or loaded into a scene.
 */
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/esfieldrecord.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esmatrix.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/eggraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace
{
// Undo records of the gradient: the value to restore.
const WORD kGradUndoColours = 1350; // the whole colour array
const WORD kGradUndoStyle = 1352;   // DWORD
const WORD kGradUndoStops = 1354;   // the stop block
const WORD kGradUndoAngle = 1355;   // the angle in the low word of 4 bytes
const WORD kGradUndoCenterX = 1356; // float
const WORD kGradUndoCenterY = 1357; // float
const WORD kGradUndoPathRect = 1359; // RECT

// Stop block contents.
const BYTE kHasColours = 0x01;
// A count change needs the positions in the same block, because RestoreStops refuses arrays that
// do not fit the count.
const BYTE kHasPositions = 0x02;
const BYTE kHasFactors = 0x04;
const BYTE kHasCount = 0x08;
// Says that the state to restore had no factors. With neither this bit nor kHasFactors set, the
// factors stay as they are.
const BYTE kNoFactors = 0x80;

// The description's gradient values and their flag bits.
const DWORD kGradientBits = 0x7A340;
// The masks cut the style word into fields. In 0x02030114 the mode is 4, the stop style 0x10 (a
// blend), the wrap 1, the rows 3 and the columns 2.
const DWORD kModeBits = 0xF;
const DWORD kWrapBits = 0xFF00;
const DWORD kRowBits = 0xFF0000;
const DWORD kColumnBits = 0xFF000000;
const DWORD kStopStyleBits = 0xF0;

// Versions whose stored gradients read differently.
const DWORD kGradModesRenumbered = 0x0107000D;
// Compared inclusively, while the other two version limits are exclusive.
const DWORD kGradOldModeThree = 0x0106060A;
const DWORD kGradOldArrays = 0x0106080C;
const WORD kGradOldColourForm = 17;

bool GradHasArea(const RECT& r)
{
    return r.right > r.left && r.bottom > r.top;
}

RECT GradInflate(RECT r, int by)
{
    return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by};
}

void* GradBlock(const void* bytes, int size)
{
    // The history frees undo blocks, so they come from malloc. An empty block still asks for one
    // byte, so that a null result can only mean a failed allocation.
    void* block = malloc(size > 0 ? (size_t)size : 1);
    if (!block) zApiThrowMemoryException();
    if (size > 0) std::memcpy(block, bytes, (size_t)size);
    return block;
}

float GradFinite(float value)
{
    // Refuses NaN and infinity from an archive by throwing, before the value reaches the brush.
    if (!std::isfinite(value)) zApiThrowMemoryException();
    return value;
}

// Appends to a growing block.
struct GradWriter
{
    std::vector<BYTE> bytes;
    // Values are packed without padding, so a later one may lie unaligned; GradReader therefore
    // copies bytes instead of casting the pointer.
    template <class T> void Put(T v)
    {
        const BYTE* p = reinterpret_cast<const BYTE*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
};

// Reads from an undo block; false once it runs short.
struct GradReader
{
    const BYTE* p;
    int left;
    template <class T> bool Get(T& v)
    {
        // A failed read moves nothing and leaves v as it was.
        if (left < (int)sizeof(T)) return false;
        std::memcpy(&v, p, sizeof(T));
        p += sizeof(T);
        left -= (int)sizeof(T);
        return true;
    }
};
} // namespace

// The arrays of one state, read or rebuilt before they replace the brush's.
struct esGradientBrush::Stops
{
    // Two entries for a blend, otherwise one per stop.
    std::vector<DWORD> colours;
    std::vector<float> positions;
    std::vector<float> factors;
    // Kept apart from the array's length, because a blend with no stops has factors that are
    // merely empty.
    bool hasFactors = false;
};

const WCHAR esGradientBrush::classid_esGradientBrush[] = u"esGradientBrush";
ZOBJECT_IDENTITY(esGradientBrush, esBrushEx)

esGradientBrush::esGradientBrush(BYTE kind) : esBrushEx(kind, 255)
{
}

// A null description gives an opaque brush without stops, which the drawing code skips.
esGradientBrush::esGradientBrush(esBrushInfo* info) : esBrushEx(ES_BRUSH_GRADIENT_KIND, info ? info->m_byAlpha : 255)
{
    if (!info) return;
    TakeStops(info, 1);
    // Just the values the mode uses are taken and the others are zeroed, so leftovers in a
    // description cannot make two like brushes unequal in IsEqual.
    if (m_dwStyle & kModeBits)
    {
        m_fCenterX = info->m_fFocusX;
        m_fCenterY = info->m_fFocusY;
        m_wAngle = 0;
    }
    else
    {
        m_fCenterX = m_fCenterY = 0;
        m_wAngle = (WORD)info->m_nAngle;
    }
}

// The cast is harmless: the constructor it delegates to only reads the description.
esGradientBrush::esGradientBrush(const esBrushInfo& info) : esGradientBrush(const_cast<esBrushInfo*>(&info))
{
}

esGradientBrush::~esGradientBrush()
{
}

void esGradientBrush::TakeStops(const esBrushInfo* info, int forceEnds)
{
    // The style goes in first, because the blend test below depends on it.
    m_dwStyle = info->m_dwStyle;
    // A description holds at most 22 stops; anything else is not a count.
    m_nCount = std::clamp(info->m_nStopCount, 0, ES_BRUSH_MAX_STOPS);
    // A blend of 5 stops takes 2 colours, 5 positions and 5 factors; a plain gradient of 5 stops
    // takes 5 colours, 5 positions and no factors.
    const int colours = IsBlend() ? 2 : m_nCount;
    m_colours.assign(info->m_crStops, info->m_crStops + colours);
    m_positions.assign(info->m_fPositions, info->m_fPositions + m_nCount);
    m_bFactors = IsBlend() != 0;
    if (m_bFactors)
        m_factors.assign(info->m_fFactors, info->m_fFactors + m_nCount);
    else
        m_factors.clear();
    // A new brush gets its outer stops pinned to 0 and 1 whatever the description says; a single
    // stop ends at 1, the second assignment. SaveProp passes 0 and keeps edited positions as
    // given.
    if (forceEnds && m_nCount > 0)
    {
        m_positions.front() = 0;
        m_positions.back() = 1;
    }
    // An empty path rectangle makes GetPathRect fall back to GetRect until ResetMatrix stores one.
    if (forceEnds) m_rcPath = RECT{0, 0, 0, 0};
}

// ---------------------------------------------------------------- description exchange

void esGradientBrush::GetBrushInfo(esBrushInfo* info) const
{
    info->Clear();
    info->m_byType = m_byKind;
    info->m_byAlpha = m_byAlpha;
    info->m_nStopCount = m_nCount;
    info->m_dwStyle = m_dwStyle;
    info->m_nAngle = m_wAngle;
    info->m_fFocusX = m_fCenterX;
    info->m_fFocusY = m_fCenterY;
    const int n = std::min(m_nCount, ES_BRUSH_MAX_STOPS);
    // Reading n entries relies on the positions being at least as long as the count.
    std::copy(m_positions.begin(), m_positions.begin() + n, info->m_fPositions);
    const int colours = std::min((int)m_colours.size(), ES_BRUSH_MAX_STOPS);
    std::copy(m_colours.begin(), m_colours.begin() + colours, info->m_crStops);
    // Factors are copied for blends alone; for a plain gradient the description keeps what Clear
    // left.
    if (IsBlend() && m_bFactors)
        std::copy(m_factors.begin(), m_factors.begin() + std::min((int)m_factors.size(), n), info->m_fFactors);
    info->NormalMasks(1);
    info->m_dwValid |= kGradientBits;
}

// Folds this brush into a description shared by several. A value not yet valid is taken over; a
// valid one that differs is kept and its bit marked as mixed, so the description shows the first
// brush's values.
void esGradientBrush::LoadProp(esBrushInfo* info) const
{
    if (!info || !MergeBaseProp(info)) return;
    if (!(info->m_dwValid & ES_BI_SHAPE))
    {
        info->m_nStopCount = m_nCount;
        info->m_dwStyle = m_dwStyle;
        info->m_nAngle = m_wAngle;
    }
    else
    {
        // Each field of the style is judged separately: 0x00010104 against 0x00020104 differs by
        // 0x00030000, so only the rows are marked as mixed.
        const DWORD diff = info->m_dwStyle ^ m_dwStyle;
        if (diff & kModeBits) info->m_dwMixed |= ES_BI_SHAPE;
        if (diff & kWrapBits) info->m_dwMixed |= ES_BI_STYLE_BYTE1;
        if (diff & kRowBits) info->m_dwMixed |= ES_BI_STYLE_BYTE2;
        if (diff & kColumnBits) info->m_dwMixed |= ES_BI_STYLE_BYTE3;
        if (info->m_nAngle != m_wAngle) info->m_dwMixed |= ES_BI_ANGLE;
    }
    if (!(info->m_dwValid & ES_BI_FOCUS_X))
        info->m_fFocusX = m_fCenterX;
    else if (info->m_fFocusX != m_fCenterX)
        info->m_dwMixed |= ES_BI_FOCUS_X;
    if (!(info->m_dwValid & ES_BI_FOCUS_Y))
        info->m_fFocusY = m_fCenterY;
    else if (info->m_fFocusY != m_fCenterY)
        info->m_dwMixed |= ES_BI_FOCUS_Y;
    const int n = std::min(m_nCount, ES_BRUSH_MAX_STOPS);
    if (!(info->m_dwValid & ES_BI_STOPS))
    {
        std::copy(m_positions.begin(), m_positions.begin() + n, info->m_fPositions);
        std::copy(m_colours.begin(), m_colours.begin() + std::min((int)m_colours.size(), ES_BRUSH_MAX_STOPS),
                  info->m_crStops);
        if (IsBlend() && m_bFactors)
            std::copy(m_factors.begin(), m_factors.begin() + std::min((int)m_factors.size(), n), info->m_fFactors);
    }
    else
    {
        // The counts are compared before the arrays, and once same is false none of the loops
        // below reads another entry.
        bool same = (info->m_dwStyle & kStopStyleBits) == (m_dwStyle & kStopStyleBits) && info->m_nStopCount == m_nCount;
        for (int i = 0; same && i < (int)m_colours.size(); i++) same = info->m_crStops[i] == m_colours[i];
        for (int i = 0; same && IsBlend() && i < (int)m_factors.size() && i < n; i++)
            same = info->m_fFactors[i] == m_factors[i];
        for (int i = 0; same && i < n; i++) same = info->m_fPositions[i] == m_positions[i];
        if (!same) info->m_dwMixed |= ES_BI_STOPS;
    }
    // Set last: the tests above read these bits to tell the first brush from the later ones.
    info->m_dwValid |= kGradientBits;
}

// Applies the values marked as changed and records the old ones. Angle and centre get a record
// each; the style gets its own record only when the stops stay, since a stop block already carries
// it.
void esGradientBrush::SaveProp(esStyleSheet* sheet, esBrushInfo* info, esUndo* undo)
{
    esBrush::SaveProp(sheet, info, undo);
    // A description of another brush kind has only its base values applied.
    if (!info || info->m_byType != m_byKind || !(info->m_dwChanged & kGradientBits)) return;
    const DWORD apply = info->m_dwChanged;
    const DWORD oldStyle = m_dwStyle;
    DWORD style = m_dwStyle;
    auto take = [&](DWORD bit, DWORD mask)
    {
        // Replaces one field and leaves the rest: with the rows marked, 0x00000104 and a
        // description style of 0x00030002 give 0x00030104.
        if (apply & bit) style = (style & ~mask) | (info->m_dwStyle & mask);
    };
    take(ES_BI_SHAPE, kModeBits);
    take(ES_BI_STYLE_BYTE1, kWrapBits);
    take(ES_BI_STYLE_BYTE2, kRowBits);
    take(ES_BI_STYLE_BYTE3, kColumnBits);
    if ((apply & ES_BI_ANGLE) && (WORD)info->m_nAngle != m_wAngle)
    {
        // Widened to a DWORD, because Undata swaps four bytes for this code and refuses a shorter
        // record.
        esRecordOld(undo, this, kGradUndoAngle, (DWORD)m_wAngle);
        m_wAngle = (WORD)info->m_nAngle;
    }
    if ((apply & ES_BI_FOCUS_X) && info->m_fFocusX != m_fCenterX)
    {
        esRecordOld(undo, this, kGradUndoCenterX, m_fCenterX);
        m_fCenterX = info->m_fFocusX;
    }
    if ((apply & ES_BI_FOCUS_Y) && info->m_fFocusY != m_fCenterY)
    {
        esRecordOld(undo, this, kGradUndoCenterY, m_fCenterY);
        m_fCenterY = info->m_fFocusY;
    }
    if (!(apply & ES_BI_STOPS))
    {
        m_dwStyle = style;
        if (style != oldStyle) esRecordOld(undo, this, kGradUndoStyle, oldStyle);
        return;
    }
    // The old state, then the new arrays built as a description gives them.
    const int oldCount = m_nCount;
    // The old arrays are moved out rather than copied: TakeStops fills the members anew, and both
    // states are needed below for the comparison.
    std::vector<DWORD> oldColours = std::move(m_colours);
    std::vector<float> oldPositions = std::move(m_positions);
    std::vector<float> oldFactors = std::move(m_factors);
    const bool oldHasFactors = m_bFactors;
    esBrushInfo fresh(*info);
    // TakeStops copies the whole style word, so it gets a description holding the merged style.
    // The stop style comes from the caller's description, because it decides how the new arrays
    // are to be read.
    fresh.m_dwStyle = (style & ~kStopStyleBits) | (info->m_dwStyle & kStopStyleBits);
    const RECT path = m_rcPath;
    TakeStops(&fresh, 0);
    m_rcPath = path;
    BYTE contents = 0;
    if (oldCount != m_nCount) contents |= kHasCount;
    // Positions go along whenever the count changed, even if the values both states share are
    // equal.
    if (oldCount != m_nCount || oldPositions != m_positions) contents |= kHasPositions;
    if (oldColours != m_colours) contents |= kHasColours;
    // The bits describe the old state. Going from a blend to a plain gradient sets kHasFactors, so
    // undo brings the factors back; going the other way sets kNoFactors, so undo clears them.
    if (!oldHasFactors)
        contents |= kNoFactors;
    else if (!m_bFactors || oldFactors != m_factors)
        contents |= kHasFactors;
    if (!undo) return;
    int size = 0;
    void* block = StopBlock(oldStyle, oldCount, oldColours, oldPositions, oldFactors, oldHasFactors, contents, size);
    undo->Rec_Data(this, kGradUndoStops, block, size);
}

// ---------------------------------------------------------------- undo

void* esGradientBrush::StopBlock(DWORD style, int count, const std::vector<DWORD>& colours,
                                 const std::vector<float>& positions, const std::vector<float>& factors,
                                 bool hasFactors, BYTE contents, int& size) const
{
    // Asking for factors that the state does not have turns into kNoFactors, so the flags never
    // announce data that is not written.
    if (!hasFactors) contents = (BYTE)((contents & ~kHasFactors) | (contents & kHasFactors ? kNoFactors : 0));
    GradWriter w;
    // The order must match RestoreStops: style, contents, count, positions, colours, factors. A
    // plain state of 3 stops with count, positions and colours takes 4 + 1 + 4 + 12 + 12 = 33
    // bytes.
    w.Put(style);
    w.Put(contents);
    if (contents & kHasCount) w.Put((DWORD)count);
    if (contents & kHasPositions)
        for (float p : positions) w.Put(p);
    if (contents & kHasColours)
        for (DWORD c : colours) w.Put(c);
    if ((contents & kHasFactors) && hasFactors)
        for (float f : factors) w.Put(f);
    size = (int)w.bytes.size();
    return GradBlock(w.bytes.data(), size);
}

// Puts a recorded state back and returns a new block holding the state it displaced. Everything is
// read and checked before the first member changes, so a null result leaves the brush as it was.
void* esGradientBrush::RestoreStops(void* data, int& size)
{
    if (!data) return nullptr;
    GradReader r{static_cast<const BYTE*>(data), size};
    DWORD style = 0;
    BYTE contents = 0;
    if (!r.Get(style) || !r.Get(contents)) return nullptr;
    // Without a stored count the present one holds, and the arrays in the block are read with it.
    int count = m_nCount;
    if (contents & kHasCount)
    {
        DWORD stored = 0;
        // The comparison is unsigned, so a negative count stored in the block is refused as well.
        if (!r.Get(stored) || stored > (DWORD)ES_BRUSH_MAX_STOPS) return nullptr;
        count = (int)stored;
    }
    // The block's own style says how many colours follow, since undo may cross from a blend to a
    // plain gradient.
    const bool blend = (style & 0x10) != 0;
    const int colourCount = blend ? 2 : count;
    Stops in;
    if (contents & kHasPositions)
    {
        in.positions.resize((size_t)count);
        for (float& p : in.positions)
            if (!r.Get(p)) return nullptr;
    }
    if (contents & kHasColours)
    {
        in.colours.resize((size_t)colourCount);
        for (DWORD& c : in.colours)
            if (!r.Get(c)) return nullptr;
    }
    if (contents & kHasFactors)
    {
        in.factors.resize((size_t)count);
        for (float& f : in.factors)
            if (!r.Get(f)) return nullptr;
    }
    // A block must leave every array as long as its count asks.
    if (!(contents & kHasPositions) && (size_t)count != m_positions.size()) return nullptr;
    if (!(contents & kHasColours) && (size_t)colourCount != m_colours.size()) return nullptr;
    // Factors will exist afterwards if the block brings them, or if the brush has them and the
    // block does not remove them. A blend cannot be restored without them.
    const bool factorsAfter = (contents & kHasFactors) || (!(contents & kNoFactors) && m_bFactors);
    if (blend && !factorsAfter) return nullptr;
    if (!(contents & (kHasFactors | kNoFactors)) && m_bFactors && (size_t)count != m_factors.size()) return nullptr;
    // The displaced state, as the block that brings it back.
    BYTE back = contents & (kHasCount | kHasPositions | kHasColours);
    // The factor bit follows what the brush holds now, not what the block holds. Undoing a change
    // from blend to plain reads kHasFactors but writes kNoFactors, so that redo clears the factors
    // again.
    if (contents & (kHasFactors | kNoFactors)) back |= m_bFactors ? kHasFactors : kNoFactors;
    int backSize = 0;
    // Must be built before the members are overwritten; if its allocation throws, the brush is
    // still untouched.
    void* reverse = StopBlock(m_dwStyle, m_nCount, m_colours, m_positions, m_factors, m_bFactors, back, backSize);
    m_dwStyle = style;
    m_nCount = count;
    if (contents & kHasPositions) m_positions = std::move(in.positions);
    if (contents & kHasColours) m_colours = std::move(in.colours);
    if (contents & kHasFactors)
    {
        m_factors = std::move(in.factors);
        m_bFactors = true;
    }
    else if (contents & kNoFactors)
    {
        m_factors.clear();
        m_bFactors = false;
    }
    // The caller's size now describes the returned block, which may differ in length from the one
    // passed in.
    size = backSize;
    return reverse;
}

void* esGradientBrush::Undata(WORD& code, void* data, int& size)
{
    switch (code)
    {
    case kGradUndoColours:
    {
        // The colours are swapped in place, so the same record serves undo and redo. The lower of
        // the two lengths bounds the swap if the array has changed size since.
        const int n = std::min((int)m_colours.size(), size / (int)sizeof(DWORD));
        if (!data || n <= 0) return nullptr;
        DWORD* stored = static_cast<DWORD*>(data);
        for (int i = 0; i < n; i++) std::swap(stored[i], m_colours[(size_t)i]);
        return data;
    }
    case kGradUndoStyle: return esSwapStored(data, size, m_dwStyle);
    case kGradUndoStops:
        // The record keeps and frees its own block; the reverse is a new one.
        return RestoreStops(data, size);
    case kGradUndoAngle:
    {
        // The field is a WORD but its record holds four bytes, so the swap goes through a DWORD. A
        // record that is too short leaves the angle unchanged.
        DWORD angle = m_wAngle;
        void* back = esSwapStored(data, size, angle);
        m_wAngle = (WORD)angle;
        return back;
    }
    case kGradUndoCenterX: return esSwapStored(data, size, m_fCenterX);
    case kGradUndoCenterY: return esSwapStored(data, size, m_fCenterY);
    case kGradUndoPathRect: return esSwapStored(data, size, m_rcPath);
    default: return esBrushEx::Undata(code, data, size);
    }
}

// Stores the present rectangle from GetRect as the path rectangle; no matrix is touched. The old
// rectangle goes to the current undo history, if there is one.
void esGradientBrush::ResetMatrix(esShapeBase*)
{
    const RECT fill = GetRect();
    // An unchanged rectangle returns early, which keeps empty steps out of the history.
    if (std::memcmp(&fill, &m_rcPath, sizeof(RECT)) == 0) return;
    esRecordOld(esObject::GetUndo(), this, kGradUndoPathRect, m_rcPath);
    m_rcPath = fill;
}

RECT esGradientBrush::GetPathRect(int usePath) const
{
    // Only a stored rectangle of zero width or height counts as missing. One with exchanged edges
    // is returned as it is, and GradHasArea turns it down before drawing.
    if (usePath && m_rcPath.left != m_rcPath.right && m_rcPath.top != m_rcPath.bottom) return m_rcPath;
    return GetRect();
}

// ---------------------------------------------------------------- colours, comparison, copies

void esGradientBrush::EnumColor(std::function<void(int, unsigned long)> visit) const
{
    // Visitors get the colours as stored, automatic ones unresolved.
    for (int i = 0; i < (int)m_colours.size() && i < GetColorCount(); i++) visit(i, m_colours[(size_t)i]);
}

void esGradientBrush::SetColor(int index, unsigned long colour)
{
    // An index outside the colours is ignored, and no undo record is made here.
    if (index >= 0 && index < (int)m_colours.size() && index < GetColorCount()) m_colours[(size_t)index] = (DWORD)colour;
}

int esGradientBrush::IsHasAutoColor() const
{
    for (DWORD c : m_colours)
        if (IsAutoColor(c)) return 1;
    return 0;
}

void esGradientBrush::ToFixColor(const esColorScheme* scheme, esUndo* undo)
{
    if (!scheme) return;
    bool recorded = false;
    // Replaces automatic colours by what the scheme gives now, after which they no longer follow a
    // change of scheme.
    for (DWORD& c : m_colours)
    {
        if (!IsAutoColor(c)) continue;
        const DWORD fixed = scheme->GetColor(c);
        if (fixed == c) continue;
        // The whole array is recorded once, ahead of the first change, so a single undo step
        // brings every colour back.
        if (undo && !recorded)
        {
            const int size = (int)(m_colours.size() * sizeof(DWORD));
            undo->Rec_Data(this, kGradUndoColours, GradBlock(m_colours.data(), size), size);
            recorded = true;
        }
        c = fixed;
    }
}

int esGradientBrush::IsEqual(esBrush* other)
{
    // The base comparison goes first. The path rectangle takes no part, so brushes that differ
    // only there count as equal.
    if (!esBrushEx::IsEqual(other)) return 0;
    const esGradientBrush* o = dynamic_cast<const esGradientBrush*>(other);
    if (!o || o->m_dwStyle != m_dwStyle || o->m_nCount != m_nCount || o->m_fCenterX != m_fCenterX ||
        o->m_fCenterY != m_fCenterY || o->m_wAngle != m_wAngle)
        return 0;
    if (o->m_colours != m_colours) return 0;
    if (IsBlend()) return o->m_positions == m_positions && o->m_factors == m_factors ? 1 : 0;
    // Up to two plain stops compare without their positions, which the linear fill does not read
    // for them.
    return m_nCount <= 2 || o->m_positions == m_positions ? 1 : 0;
}

void esGradientBrush::CopyTo(esBrush* target) const
{
    esBrushEx::CopyTo(target);
    esGradientBrush* copy = dynamic_cast<esGradientBrush*>(target);
    // A target of another class has received the base values by now and gets nothing more.
    if (!copy || copy == this) return;
    copy->m_dwStyle = m_dwStyle;
    copy->m_fCenterX = m_fCenterX;
    copy->m_fCenterY = m_fCenterY;
    copy->m_nCount = m_nCount;
    copy->m_wAngle = m_wAngle;
    copy->m_rcPath = m_rcPath;
    copy->m_colours = m_colours;
    copy->m_positions = m_positions;
    copy->m_factors = m_factors;
    copy->m_bFactors = m_bFactors;
}

void esGradientBrush::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esBrushEx::CopyFrom(other, exchanger);
    // The source's CopyTo does the copying, so the list of gradient fields is kept in one place.
    if (const esGradientBrush* source = dynamic_cast<const esGradientBrush*>(other))
        if (source != this) source->CopyTo(this);
}

// ---------------------------------------------------------------- storage

void esGradientBrush::ReadOldArrays(zArchive& ar, esStyleSheet* sheet, DWORD style, int count, Stops& into)
{
    // The old form names its outer stops implicitly.
    if (count < 2) zApiThrowMemoryException();
    const bool path = (style & kModeBits) != 0;
    const bool blend = (style & 0x10) != 0;
    auto colour = [&]() { return sheet->ToEpColor(ar.ReadDWord(), kGradOldColourForm); };
    auto innerPositions = [&]()
    {
        // Only the inner stops are in the archive. With 3 stops one number is read, and a stored
        // 50 gives the positions 0, 0.25 and 1.
        into.positions.assign((size_t)count, 0.0f);
        into.positions.back() = 200 * 0.005f;
        for (int i = 1; i < count - 1; i++) into.positions[(size_t)i] = (float)ar.ReadInt32() * 0.005f;
    };
    if (blend)
    {
        // Braces evaluate their entries from left to right, which these two reads need to get the
        // colours in stored order.
        into.colours = {colour(), colour()};
        innerPositions();
        into.factors.resize((size_t)count);
        for (float& f : into.factors) f = (float)ar.ReadInt32() * 0.01f;
        into.hasFactors = true;
        if (path)
        {
            // Mirroring exchanges the end colours, reverses both arrays and takes each position
            // from 1: positions 0, 0.25, 1 become 0, 0.75, 1, still rising. The factors are
            // reversed along with them so that each stays with its stop.
            std::swap(into.colours[0], into.colours[1]);
            std::reverse(into.factors.begin(), into.factors.end());
            std::reverse(into.positions.begin(), into.positions.end());
            for (float& p : into.positions) p = 1 - p;
        }
        else
            for (float& f : into.factors) f = 1 - f;
        return;
    }
    into.colours.resize((size_t)count);
    for (DWORD& c : into.colours) c = colour();
    if (count > 2)
        innerPositions();
    else
        into.positions = {0.0f, 200 * 0.005f};
    // The same mirroring for plain stops, where each colour moves with its position.
    if (path)
    {
        std::reverse(into.colours.begin(), into.colours.end());
        std::reverse(into.positions.begin(), into.positions.end());
        for (float& p : into.positions) p = 1 - p;
    }
}

void esGradientBrush::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esBrushEx::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        // The reading half below takes the values in exactly this order, so a field added to one
        // half must be added to the other at the same place.
        ar.WriteDWord(m_dwStyle);
        ar.WriteInt32(m_nCount);
        // Entries an array lacks are written as 0, so the reader finds as many values as the count
        // promises.
        for (int i = 0; i < GetColorCount(); i++) ar.WriteDWord(i < (int)m_colours.size() ? m_colours[(size_t)i] : 0);
        for (int i = 0; i < m_nCount; i++) ar.WriteFloat(i < (int)m_positions.size() ? m_positions[(size_t)i] : 0);
        if (IsBlend())
            for (int i = 0; i < m_nCount; i++) ar.WriteFloat(i < (int)m_factors.size() ? m_factors[(size_t)i] : 0);
        ar.WriteFloat(m_fCenterX);
        ar.WriteFloat(m_fCenterY);
        ar.WriteWord(m_wAngle);
        ar.WriteInt32(m_rcPath.left);
        ar.WriteInt32(m_rcPath.top);
        ar.WriteInt32(m_rcPath.right);
        ar.WriteInt32(m_rcPath.bottom);
        return;
    }
    // Everything is read into locals first, so that damaged data leaves the brush as it was.
    DWORD style = ar.ReadDWord();
    const int count = ar.ReadInt32();
    // Checked before any array is sized by it, so a damaged count cannot cause a huge allocation.
    if (count < 0 || count > ES_BRUSH_MAX_STOPS) zApiThrowMemoryException();
    const DWORD version = esStyleSheet::version(sheet);
    // Without a sheet there is no version to go by, and the data is read in the present form.
    if (sheet && version < kGradModesRenumbered)
    {
        if (version <= kGradOldModeThree)
        {
            // Runs before the renumbering and feeds it: in these oldest archives mode 3 becomes 4
            // here and 3 again through the table. In later ones that still need renumbering, a
            // stored 3 becomes 2.
            if ((style & kModeBits) == 3) style = (style & ~kModeBits) | 4;
            // This bit makes FillPath and Load measure the gradient from the stored path
            // rectangle.
            style |= 0x20;
        }
        static const DWORD kRenumber[16] = {0, 3, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        // Mode 0 maps to itself, so a linear gradient stays linear and the path test in
        // ReadOldArrays gives the same answer as before the renumbering.
        style = (style & ~kModeBits) | kRenumber[style & kModeBits];
    }
    Stops in;
    if (sheet && version < kGradOldArrays)
        ReadOldArrays(ar, sheet, style, count, in);
    else
    {
        const bool blend = (style & 0x10) != 0;
        in.colours.resize(blend ? 2 : (size_t)count);
        for (DWORD& c : in.colours) c = ar.ReadDWord();
        in.positions.resize((size_t)count);
        for (float& p : in.positions) p = ar.ReadFloat();
        in.hasFactors = blend;
        if (blend)
        {
            in.factors.resize((size_t)count);
            for (float& f : in.factors) f = GradFinite(ar.ReadFloat());
        }
    }
    // Covers the positions of both forms, after they have been read or converted.
    for (float p : in.positions) GradFinite(p);
    const float cx = GradFinite(ar.ReadFloat());
    const float cy = GradFinite(ar.ReadFloat());
    const WORD angle = ar.ReadWord();
    RECT path;
    path.left = ar.ReadInt32();
    path.top = ar.ReadInt32();
    path.right = ar.ReadInt32();
    path.bottom = ar.ReadInt32();
    // From here on there are only plain assignments and moves, so nothing can fail with the brush
    // half replaced.
    m_dwStyle = style;
    m_nCount = count;
    m_colours = std::move(in.colours);
    m_positions = std::move(in.positions);
    m_factors = std::move(in.factors);
    m_bFactors = in.hasFactors;
    m_fCenterX = cx;
    m_fCenterY = cy;
    m_wAngle = angle;
    m_rcPath = path;
}

// ---------------------------------------------------------------- drawing

SIZE esGradientBrush::PathTile(const RECT& rect, DWORD style)
{
    const long long columns = std::max(1, (int)(style >> 24));
    const long long rows = std::max(1, (int)((style >> 16) & 0xFF));
    // Stored rectangles may span more than an int.
    const long long w = (long long)rect.right - rect.left, h = (long long)rect.bottom - rect.top;
    // The limit is even too, so clamping keeps the size even.
    return SIZE{(LONG)std::clamp((w / columns) / 2 * 2, -0x7FFFFFFELL, 0x7FFFFFFELL),
                (LONG)std::clamp((h / rows) / 2 * 2, -0x7FFFFFFELL, 0x7FFFFFFELL)};
}

SIZE esGradientBrush::LinearTile(const RECT& rect, DWORD style)
{
    const long long columns = (long long)(style >> 24), rows = (long long)((style >> 16) & 0xFF);
    long long w = (long long)rect.right - rect.left, h = (long long)rect.bottom - rect.top;
    // Here the size is divided only for counts above 1 and is not made even, but a divided side
    // never drops below 1: 3 wide in 8 columns gives 1, not 0.
    if (columns > 1) w = std::max(1LL, w / columns);
    if (rows > 1) h = std::max(1LL, h / rows);
    return SIZE{(LONG)std::clamp(w, -0x7FFFFFFFLL, 0x7FFFFFFFLL), (LONG)std::clamp(h, -0x7FFFFFFFLL, 0x7FFFFFFFLL)};
}

void esGradientBrush::FillPath(esRender* render, const Gdiplus::Matrix* matrix, eg_graphics::egPath& path, int percent)
{
    // Style bit 0x20 chooses the stored path rectangle; without it the rectangle comes from
    // GetRect.
    const RECT rect = GetPathRect((int)(m_dwStyle & 0x20));
    if (!GradHasArea(rect)) return;
    const float* e = m_matrix.Elements();
    // The brush's own matrix applies first and the caller's after it; exchanging the two would
    // turn or scale the gradient about the wrong origin.
    Gdiplus::Matrix drawing(e[0], e[1], e[2], e[3], e[4], e[5]);
    if (matrix) drawing.Multiply(matrix, Gdiplus::MatrixOrderAppend);
    // The gradient spans 100 units more on each side than the rectangle: 0 to 400 becomes -100 to
    // 500. Load widens it equally, so both place the stops alike.
    FillOver(render, GradInflate(rect, 100), &drawing, path, percent);
}

void esGradientBrush::DrawPath(esRender* render, Gdiplus::Matrix* matrix, int, eg_graphics::egPath& path, int percent)
{
    // Unlike FillPath, this uses the stored path rectangle whatever the style says, and does not
    // widen it.
    const RECT rect = GetPathRect(1);
    if (!GradHasArea(rect)) return;
    // Without a caller's matrix the brush's own matrix is left out as well.
    if (!matrix)
    {
        FillOver(render, rect, nullptr, path, percent);
        return;
    }
    const float* e = m_matrix.Elements();
    Gdiplus::Matrix drawing(e[0], e[1], e[2], e[3], e[4], e[5]);
    drawing.Multiply(matrix, Gdiplus::MatrixOrderAppend);
    FillOver(render, rect, &drawing, path, percent);
}

void esGradientBrush::FillRect(esRender* render, RECT* rect)
{
    // The bit is cleared in the brush itself, not just for this call, so later FillPath and Load
    // calls also measure from GetRect.
    m_dwStyle &= ~(DWORD)0x20;
    esBrushEx::FillRect(render, rect);
}

void esGradientBrush::FillOver(esRender* render, const RECT& rect, const Gdiplus::Matrix* transform,
                               eg_graphics::egPath& path, int percent)
{
    // Both fill roads use the graphics unchecked, and the linear one takes the first and last
    // colour, so an empty array must stop here.
    if (!render || !render->GetGraphics(3) || m_colours.empty()) return;
    if (m_dwStyle & kModeBits)
        FillGradients(render, rect, transform, path, percent);
    else
        FillLinear(render, rect, transform, path, percent);
}

void esGradientBrush::FillLinear(esRender* render, const RECT& rect, const Gdiplus::Matrix* transform,
                                 eg_graphics::egPath& path, int percent)
{
    const SIZE tile = LinearTile(rect, m_dwStyle);
    const DWORD start = (DWORD)make_color(render, m_colours.front(), percent);
    // A blend ends in its second colour, a plain gradient in its last one.
    const DWORD end = (DWORD)make_color(render, IsBlend() && m_colours.size() > 1 ? m_colours[1] : m_colours.back(), percent);
    eg_graphics::egLinearGradientBrush brush(Gdiplus::Rect(rect.left, rect.top, tile.cx, tile.cy), start, end,
                                             (float)m_wAngle);
    if (IsBlend() && m_bFactors && m_nCount > 0)
        brush.SetBlend(m_factors.data(), m_positions.data(), Usable());
    else if (!IsBlend() && m_nCount > 2)
    {
        // Two plain stops are already complete with the start and end colours; only further ones
        // need the colour list.
        std::vector<DWORD> made(m_colours.size());
        for (size_t i = 0; i < made.size(); i++) made[i] = (DWORD)make_color(render, m_colours[i], percent);
        brush.SetInterpolationColors(made.data(), m_positions.data(), Usable());
    }
    const DWORD wrap = (m_dwStyle >> 8) & 0xFF;
    // Larger values leave the new brush's own wrap mode in place.
    if (wrap <= 3) brush.SetWrapMode((Gdiplus::WrapMode)wrap);
    brush.SetGammaCorrection(FALSE);
    if (transform) brush.MultiplyTransform(transform, Gdiplus::MatrixOrderAppend);
    render->GetGraphics(3)->FillPath(&brush, &path);
}

void esGradientBrush::FillGradients(esRender* render, const RECT& rect, const Gdiplus::Matrix* transform,
                                    eg_graphics::egPath& path, int percent)
{
    // A matrix that cannot be inverted draws nothing, whether or not a transform was passed.
    if (!m_matrix.IsInvertible()) return;
    const SIZE tile = PathTile(rect, m_dwStyle);
    eg_graphics::egPathGradientBrush brush((eg_gi::egGradientMode)(m_dwStyle & kModeBits),
                                           Gdiplus::RectF((float)rect.left, (float)rect.top, (float)tile.cx,
                                                          (float)tile.cy));
    // The centre is a fraction of the tile, cut to whole units and moved to its corner: 0.25 of a
    // tile 200 wide at left 50 gives 100.
    brush.SetCenterPoint(Gdiplus::Point((INT)(tile.cx * m_fCenterX) + rect.left, (INT)(tile.cy * m_fCenterY) + rect.top));
    std::vector<DWORD> made(m_colours.size());
    for (size_t i = 0; i < made.size(); i++) made[i] = (DWORD)make_color(render, m_colours[i], percent);
    if (IsBlend() && m_bFactors && made.size() >= 2 && m_nCount > 0)
        brush.SetBlend(made[0], made[1], m_factors.data(), m_positions.data(), Usable());
    else if (!IsBlend())
        brush.SetInterpolationColors(made.data(), m_positions.data(), Usable());
    brush.SetGammaCorrection(FALSE);
    // Wraps above 3 have no meaning here: they tile.
    const DWORD wrap = (m_dwStyle >> 8) & 0xFF;
    brush.SetWrapMode(wrap <= 3 ? (Gdiplus::WrapMode)wrap : Gdiplus::WrapModeTile);
    if (transform) brush.MultiplyTransform(transform, Gdiplus::MatrixOrderAppend);
    render->GetGraphics(3)->FillPath(&brush, &path);
}

int esGradientBrush::Usable() const
{
    // The brushes get bare pointers and one count, so the count must not exceed any array they
    // read: 5 stops with 4 factors give 4.
    int n = std::min(m_nCount, (int)m_positions.size());
    n = std::min(n, IsBlend() ? (int)m_factors.size() : (int)m_colours.size());
    return std::max(n, 0);
}

// ---------------------------------------------------------------- the scene

int esGradientBrush::Load(elfPage* page, elfSubject* subject, int percent)
{
    if (!page || !subject || m_colours.empty()) return 0;
    RECT rect = GetPathRect((int)(m_dwStyle & 0x20));
    if (!GradHasArea(rect)) return 0;
    rect = GradInflate(rect, 100);
    std::vector<DWORD> made(m_colours.size());
    for (size_t i = 0; i < made.size(); i++) made[i] = (DWORD)make_color(page, m_colours[i], percent);
    // The scene takes stops: a blend's factors become the colours they mix at their positions.
    std::vector<DWORD> stops = made;
    if (IsBlend() && made.size() >= 2)
    {
        stops.assign((size_t)m_nCount, 0);
        for (int i = 0; i < m_nCount && i < (int)m_factors.size(); i++)
        {
            // Kept within 0 to 1 so that each mixed channel stays within 0 to 255 and cannot spill
            // into its neighbour.
            const float f = std::clamp(m_factors[(size_t)i], 0.0f, 1.0f);
            DWORD mixed = 0;
            for (int shift = 0; shift < 32; shift += 8)
            {
                const float a = (float)((made[0] >> shift) & 0xFF), b = (float)((made[1] >> shift) & 0xFF);
                // Each of the four bytes is mixed on its own, alpha included: from 0 to 200 at a
                // factor of 0.25 gives 50.
                mixed |= (DWORD)std::lround(a + (b - a) * f) << shift;
            }
            stops[(size_t)i] = mixed;
        }
    }
    elfBrush* attribute = nullptr;
    if (m_dwStyle & kModeBits)
    {
        // Tested before the attribute is created, so leaving here abandons no object.
        if (!m_matrix.IsInvertible()) return 0;
        const SIZE tile = PathTile(rect, m_dwStyle);
        auto* gradient = new elfPathGradientBrush(
            (eg_gi::egGradientMode)(m_dwStyle & kModeBits),
            Gdiplus::RectF((float)rect.left, (float)rect.top, (float)tile.cx, (float)tile.cy));
        eg_gi::eg_gradient_brush* data = gradient->GetData();
        data->set_wrapmode((BYTE)((m_dwStyle >> 8) & 3));
        data->set_center_point(Gdiplus::PointF((float)((int)(tile.cx * m_fCenterX) + rect.left),
                                               (float)((int)(tile.cy * m_fCenterY) + rect.top)));
        const int count = std::min(Usable(), (int)m_positions.size());
        // A path gradient takes factors directly, so the mixed stops serve only the linear
        // gradient below.
        if (IsBlend() && made.size() >= 2)
            data->set_bolend(made[0], made[1], m_factors.data(), m_positions.data(),
                             std::min(count, (int)m_factors.size()));
        else
            data->set_interpolation_colors(stops.data(), m_positions.data(), std::min(count, (int)stops.size()));
        const float* e = m_matrix.Elements();
        const Gdiplus::Matrix transform(e[0], e[1], e[2], e[3], e[4], e[5]);
        data->set_transfrom(&transform);
        attribute = gradient;
    }
    else
    {
        const SIZE tile = LinearTile(rect, m_dwStyle);
        const DWORD end = IsBlend() && made.size() > 1 ? made[1] : made.back();
        auto* linear = new elfLinearGradientBrush(made.front(), end, (float)m_wAngle,
                                                  RECT{rect.left, rect.top, rect.left + tile.cx, rect.top + tile.cy});
        // A linear blend always passes its mixed stops, even with two of them, because its factors
        // need not be 0 and 1. Two plain stops are covered by the end colours.
        if (IsBlend() || m_nCount > 2)
            linear->SetInterpolationColors(stops.data(), m_positions.data(), std::min(Usable(), (int)stops.size()));
        linear->SetWrapMode((BYTE)((m_dwStyle >> 8) & 0xFF));
        // Only the brush's own matrix is given here; no drawing matrix is known at this point.
        linear->SetTransfrom(m_matrix.Elements());
        attribute = linear;
    }
    attribute->SetOpacity(m_byAlpha);
    subject->Add(page, attribute, 1);
    return 1;
}
