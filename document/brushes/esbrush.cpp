/*
 * Implements the fill brushes of the document: solid, plain hatch, tiled extended hatch and the
 * two image brushes. A brush is made from its kind byte (Create, then Serialize) or from an
 * esBrushInfo description, and then either paints a path directly through FillPath or hands a
 * matching scene brush to an elfSubject through Load. Solid and hatch brushes take their colours
 * from make_color on both routes, which joins in m_byAlpha and the brightness percentage. Edits
 * run through LoadProp, which merges several brushes into one description, and SaveProp, which
 * applies the changed bits and records old values that Undata later swaps back. Brushes derived
 * from esBrushEx also carry a transform and the rectangle m_rcDest, which has to be set before a
 * picture brush is loaded.
 */
#include "document/brushes/esbrush.h"

#include "base/zarchive.h"
#include "base/zgeometry.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/brushes/esbufmap.h"
#include "document/brushes/esfieldrecord.h"
#include "document/brushes/eshatchpattern.h"
#include "document/brushes/esimageplace.h"
#include "document/brushes/esimagemodifiers.h"
#include "document/brushes/espeninfo.h"
#include "document/brushes/esscriber.h"
#include "document/core/esdtimg.h"
#include "document/core/esbrushinfo.h"
#include "document/core/escolorset.h"
#include "document/core/esmatrix.h"
#include "document/core/esobject.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/scene/elfpage.h"
#include "document/geometry/esgraph.h"
#include "document/scene/elfscene.h"
#include "document/scene/srcimage.h"
#include "document/style/esimagesheet.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

using eg_graphics::egGraphics;

namespace
{
// Undo records of the brushes: the previous value of one field.
const WORD kUndoTransparency = 1345; // BYTE
const WORD kUndoSolidColor = 1346;   // DWORD
const WORD kUndoForeColor = 1347;    // DWORD
const WORD kUndoBackColor = 1348;    // DWORD
// The style always passes through a WORD copy when it is recorded or swapped back, so the undo
// block holds exactly two bytes. Changing one side alone would make the sizes disagree.
const WORD kUndoStyle = 1349;        // WORD, hatch style or pattern
const WORD kUndoScale = 1351;        // BYTE
// 24 bytes, the smallest block esBrushEx::Undata accepts for a transform.
const int kMatrixBytes = 6 * (int)sizeof(float);

// Turns edges into a position and a size: left 10, top 20, right 110, bottom 70 becomes (10, 20,
// 100, 50).
Gdiplus::Rect ToGdip(const RECT& r)
{
    return Gdiplus::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Both comparisons are strict, so a zero-width, zero-height or reversed rectangle counts as having
// no area. LayoutRect depends on this to choose its fallback.
bool HasArea(const RECT& r)
{
    return r.right > r.left && r.bottom > r.top;
}

// Red, green and blue at percent of themselves, held to 0..255; alpha as it is.
DWORD ScaleBrightness(DWORD argb, int percent)
{
    if (percent == 100) return argb;
    DWORD out = argb & 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8)
    {
        // Widened before the multiplication so that a large percentage cannot overflow. At 150
        // percent a channel of 128 becomes 192, while 200 gives 300 and is held at 255; a negative
        // percentage ends at 0.
        const long long channel = (long long)((argb >> shift) & 0xFF) * percent / 100;
        out |= (DWORD)std::clamp(channel, 0LL, 255LL) << shift;
    }
    return out;
}

// Colour conversion of stored forms: every sheet for solid and hatch brushes.
const WORD kStoredColourForm = 1;
// The last sheet version whose extended hatches stored the old colour codes.
const DWORD kLastOldHatchColours = 0x01070310;

// A description's colour made opaque; 0 stays 0 (no colour).
DWORD Opaque(DWORD colour)
{
    return colour ? esColorSet::MakeEpColorForAlpha(colour, 255) : 0;
}

// One value of a merged description: taken while absent, else a difference marks it mixed.
template <class T> void MergeValue(esBrushInfo* info, DWORD bit, T& slot, T value)
{
    // The valid bit is only read here; the caller sets it after merging. Set earlier, it would
    // make the first value compare with an unfilled slot. For red, red, blue the slot takes red,
    // the second brush changes nothing and the third sets the mixed bit while the slot stays red.
    if (!(info->m_dwValid & bit))
        slot = value;
    else if (slot != value)
        info->m_dwMixed |= bit;
}

// One value of a description applied under its bit, the old value recorded under code.
template <class T, class F>
void ApplyValue(esUndo* undo, esObject* owner, const esBrushInfo* info, DWORD bit, WORD code, F& field, T value)
{
    // An unchanged value returns before the record is made, so undo holds no empty steps. The
    // record is taken in the stored type T, because Undata swaps a block of that same size.
    if (!(info->m_dwChanged & bit) || (T)field == value) return;
    if (undo) esRecordOld(undo, owner, code, (T)field);
    field = (F)value;
}

// Fills the path through the painter, anti-aliased, in one colour; nothing for an invisible one.
void FillSolid(esRender* render, eg_graphics::egPath& path, DWORD argb)
{
    egGraphics* g = render ? render->GetGraphics(3) : nullptr;
    // Visibility is judged by the alpha byte alone: 0x00FF0000 has a red channel but draws
    // nothing.
    if (!g || !(argb >> 24)) return;
    eg_graphics::egSolidBrush brush{Gdiplus::Color(argb)};
    g->FillPath(&brush, &path);
}
} // namespace

// ================================================================ esBrush

const WCHAR esBrush::classid_esBrush[] = u"esBrush";
ZOBJECT_IDENTITY(esBrush, esObject)

esBrush::~esBrush()
{
}

// Never returns null: a kind without a case of its own becomes a solid brush. The caller owns the
// result.
esBrush* esBrush::Create(BYTE kind)
{
    switch (kind)
    {
    case ES_BRUSH_HATCH: return new esHatchBrush();
    case ES_BRUSH_HATCH_EX: return new esHatchBrushEx();
    case ES_BRUSH_GRADIENT: return new esGradientBrush(kind);
    // Empty brushes of their class: their stored forms are not built, so reading one raises
    // instead of misreading every byte after it.
    case ES_BRUSH_TEXTURE: return new esTextureBrush();
    case ES_BRUSH_PICTURE: return new esPicBrush();
    default: return new esSolidBrush();
    }
}

// Create supplies an empty brush of the same class and CopyTo fills it, each class copying its own
// fields after its base. A field added to a brush must therefore be added to CopyTo as well, or
// clones lose it. The caller owns the copy.
esBrush* esBrush::Clone() const
{
    esBrush* copy = Create(m_byKind);
    CopyTo(copy);
    return copy;
}

void esBrush::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esObject::CopyFrom(other, exchanger);
    // The type check comes before the cast, so an object that is not a brush contributes only its
    // esObject part. Unlike CopyTo, this direction takes over the kind as well.
    if (!other || !other->isKindOf(esBrush::ID())) return;
    const esBrush* brush = static_cast<const esBrush*>(other);
    m_byKind = brush->m_byKind;
    m_byAlpha = brush->m_byAlpha;
}

void esBrush::CopyTo(esBrush* target) const
{
    if (target) target->m_byAlpha = m_byAlpha;
}

// Codes are resolved level by level: a derived class handles its own and passes the rest down, so
// only the transparency is left for this level and everything else belongs to esObject.
void* esBrush::Undata(WORD& code, void* data, int& size)
{
    if (code != kUndoTransparency) return esObject::Undata(code, data, size);
    return esSwapStored(data, size, m_byAlpha);
}

void esBrush::SaveProp(esStyleSheet*, esBrushInfo* info, esUndo* undo)
{
    // The type of the description is not compared here. Derived classes call this first and test
    // the type afterwards, so alpha can be applied across a selection of different brushes while
    // colours reach only brushes of the matching kind.
    if (!info || !(info->m_dwChanged & ES_BI_ALPHA) || info->m_byAlpha == m_byAlpha) return;
    if (undo) esRecordOld(undo, this, kUndoTransparency, m_byAlpha);
    SetTransparency(info->m_byAlpha);
}

int esBrush::IsEqual(esBrushInfo* info)
{
    // Type and alpha are compared first, which spares building a full description when either
    // already differs.
    if (!info || info->m_byType != m_byKind || info->m_byAlpha != m_byAlpha) return 0;
    esBrushInfo fresh;
    GetBrushInfo(&fresh);
    return fresh.IsEqual(info);
}

int esBrush::IsEqual(esBrush* other)
{
    // Equal kinds are what allow the derived versions to cast the other brush statically, so they
    // must call this before they cast.
    return other && other->m_byKind == m_byKind && other->m_byAlpha == m_byAlpha;
}

// The base has no colours of its own, so the default does nothing; solid and hatch brushes
// override it.
void esBrush::ToFixColor(const esColorScheme*, esUndo*)
{
}

int esBrush::IsHasAutoColor() const
{
    return 0;
}

void esBrush::EnumColor(std::function<void(int, unsigned long)>) const
{
}

void esBrush::SetColor(int, unsigned long)
{
}

void esBrush::FixColor(const esColorScheme* scheme, esUndo* undo, WORD code, DWORD& colour)
{
    // Only values from 1 to 0xFFFFFF, those with an empty top byte, are looked up in the scheme.
    // 0xFF336699 is left as it is, and 0 stays no colour.
    if (!scheme || colour == 0 || colour >= 0x1000000) return;
    const DWORD fixed = scheme->GetColor(colour);
    if (fixed == colour) return;
    if (undo) esRecordOld(undo, this, code, colour);
    colour = fixed;
}

// Zero means no colour and leaves before the conversion, so callers can read a zero result as
// nothing to paint. Here the renderer receives the brush's alpha and joins it in itself; the page
// version below does that step on its own.
unsigned long esBrush::make_color(esRender* render, unsigned long colour, int percent)
{
    if (colour == 0 || !render) return 0;
    return ScaleBrightness(render->MakeBrushColor((DWORD)colour, m_byAlpha), percent);
}

unsigned long esBrush::make_color(elfPage* page, unsigned long colour, int percent)
{
    if (colour == 0 || !page) return 0;
    DWORD argb = page->toARGB((DWORD)colour, 255, 0);
    // The page converts at full alpha, then the brush's alpha is multiplied in, so a converted
    // colour that is already translucent keeps its share. With m_byAlpha 128, an alpha of 255
    // becomes 128 and one of 128 becomes 64 (128 * 128 / 255, rounded down).
    if (m_byAlpha != 255) argb = (argb & 0xFFFFFF) | ((m_byAlpha * (argb >> 24) / 255) << 24);
    return ScaleBrightness(argb, percent);
}

// Goes through FillPath with the rectangle as a path, no figure matrix and full brightness, so a
// brush class needs only one fill routine.
void esBrush::FillRect(esRender* render, RECT* rect)
{
    if (!render || !rect) return;
    eg_graphics::egPath path;
    path.AddRectangle(ToGdip(*rect));
    FillPath(render, nullptr, path, 100);
}

// The rectangle has no effect on a plain brush; esBrushEx stores it before loading.
int esBrush::LoadByRect(elfPage* page, elfSubject* subject, RECT*)
{
    return Load(page, subject, 100);
}

// The ignored number is half the line width as passed by FillLine. It is of no use to a brush
// whose fill does not depend on the figure's extent.
void esBrush::DrawPath(esRender* render, Gdiplus::Matrix* matrix, int, eg_graphics::egPath& path, int percent)
{
    FillPath(render, matrix, path, percent);
}

// Draws a line by turning the stroke into an area and filling that, which lets a hatch or another
// non-solid brush paint outlines too. The black of the pen never shows, since only its geometry is
// used.
void esBrush::FillLine(esRender* render, Gdiplus::Matrix* matrix, esPenInfo* pen, eg_graphics::egPath& path,
                       int percent)
{
    if (!pen) return;
    Gdiplus::Pen outline(Gdiplus::Color(0xFF000000), (Gdiplus::REAL)pen->m_nWidth);
    outline.SetLineJoin(Gdiplus::LineJoinMiter);
    outline.SetMiterLimit(1.4f);
    int count = 0;
    if (const float* dash = esScriber::GetPenDash((int)(pen->m_dwStyle & 0xFF), count))
        outline.SetDashPattern(dash, count);
    outline.SetLineCap(pen->GetStarCap(), pen->GetEndCap(), Gdiplus::DashCapFlat);
    // Joins, dashes and caps have to be set before this call, which reads them. It replaces the
    // caller's path with the outline of the stroke, so the original centre line is gone
    // afterwards. The last argument is the largest deviation allowed when curves become straight
    // pieces.
    path.Widen(&outline, nullptr, 0.25f);
    DrawPath(render, matrix, pen->m_nWidth / 2, path, percent);
}

// Counterpart of GetBrushData. Returns null for empty data, otherwise a brush owned by the caller;
// a failed read leaves as an exception, not as null.
esBrush* esBrush::CreateBrush(const BYTE* data, int size)
{
    if (!data || size <= 0) return nullptr;
    zMemory block(4096);
    block.CopyFrom(data, (unsigned)size);
    zArchive ar(&block, 1);
    // The kind byte is consumed here because it selects the class. That is why esBrush::Serialize
    // writes it but does not read it back.
    esBrush* brush = Create(ar.ReadByte());
    try
    {
        brush->Serialize(ar, nullptr, 0);
    }
    catch (...)
    {
        // A read that fails half-way would otherwise leak the brush, as the caller never receives
        // the pointer.
        delete brush;
        throw;
    }
    ar.Close();
    return brush;
}

BYTE* esBrush::GetBrushData(int& size)
{
    // Stored without a sheet, in the same layout CreateBrush reads: the kind byte first, then the
    // rest of the brush.
    return esStoreToBlock([this](zArchive& ar) { Serialize(ar, nullptr, 0); }, size);
}

void esBrush::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        // Whoever loads a brush must read this byte before calling Serialize. After it come the
        // alpha, the esObject part and then the fields of the derived classes; changing this order
        // breaks stored documents.
        ar.WriteByte(m_byKind);
        ar.WriteByte(m_byAlpha);
    }
    else
        m_byAlpha = ar.ReadByte();
    esObject::Serialize(ar, sheet, flags);
}

BYTE esBrush::SetTransparency(BYTE value)
{
    const BYTE previous = m_byAlpha;
    m_byAlpha = value;
    return previous;
}

// Returns null without a description, for a type not listed, or when an image brush has no image
// index in the sheet. Otherwise the caller owns the new brush.
esBrush* esBrush::CreateFromBrushInfo(esBrushInfo* info, esStyleSheet* sheet)
{
    if (!info) return nullptr;
    const BYTE alpha = info->m_byAlpha;
    switch (info->m_byType)
    {
    case ES_BRUSH_SOLID: return new esSolidBrush(info);
    case ES_BRUSH_HATCH: return new esHatchBrush(info);
    case ES_BRUSH_OLD_HATCH:
        // The old hatch type is stored as the extended one from now on.
        info->m_byType = ES_BRUSH_HATCH_EX;
        [[fallthrough]];
    case ES_BRUSH_HATCH_EX: return new esHatchBrushEx(info);
    case ES_BRUSH_GRADIENT: return new esGradientBrush(info);
    case ES_BRUSH_TEXTURE:
    {
        // The index 0xFFFF marks an image that could not be placed in the sheet, and no brush is
        // built for it.
        if (info->GetImageIndex2(sheet) == 0xFFFF) return nullptr;
        auto* texture = new esTextureBrush(info->GetImage2(), info->m_fTextureScale, alpha);
        // The focus fields carry the tile offset for a texture. esTextureBrush::GetBrushInfo
        // writes them the same way, so both sides must change together.
        texture->SetOffset(info->m_fFocusX, info->m_fFocusY);
        texture->BindImageEntry(sheet);
        return texture;
    }
    case ES_BRUSH_PICTURE:
    {
        if (info->GetImageIndex1(sheet) == 0xFFFF) return nullptr;
        auto* picture = new esPicBrush(info->GetImage1(), alpha);
        picture->BindImageEntry(sheet);
        return picture;
    }
    default: return nullptr;
    }
}

// Returns 0 when the description was still empty and this brush filled all of it, which leaves the
// caller nothing to merge. Returns 1 when the derived class still has to compare its own fields.
// The description must not be null, so callers test it first.
int esBrush::MergeBaseProp(esBrushInfo* info) const
{
    if (!(info->m_dwValid & ES_BI_TYPE))
    {
        GetBrushInfo(info);
        return 0;
    }
    if (m_byAlpha != info->m_byAlpha) info->m_dwMixed |= ES_BI_ALPHA;
    if (m_byKind != info->m_byType) info->m_dwMixed |= ES_BI_TYPE;
    return 1;
}

void esBrush::LoadProp(esBrushInfo* info) const
{
    if (!info) return;
    if (!(info->m_dwValid & ES_BI_TYPE))
    {
        // The first brush merged fills the description.
        GetBrushInfo(info);
        return;
    }
    esBrushInfo own;
    GetBrushInfo(&own);
    if (own.m_byAlpha != info->m_byAlpha) info->m_dwMixed |= ES_BI_ALPHA;
    if (own.m_byType != info->m_byType)
    {
        info->m_dwMixed |= ES_BI_TYPE;
        // With different types the remaining fields do not describe the same thing, so they are
        // not compared.
        return;
    }
    // Alpha is compared on its own above; the fill itself with both at one alpha.
    own.m_byAlpha = info->m_byAlpha;
    // Coarser than MergeValue: a single differing value marks every valid field of this brush as
    // mixed, apart from type and alpha, which were judged above.
    if (!own.IsEqual(info)) info->m_dwMixed |= own.m_dwValid & ~(DWORD)(ES_BI_TYPE | ES_BI_ALPHA);
}

// ================================================================ esSolidBrush

esSolidBrush::esSolidBrush(unsigned long colour)
    : esBrush(1, (BYTE)esColorSet::GetAlpha((DWORD)colour)),
      m_crColor(esColorSet::MakeEpColorForAlpha((DWORD)colour, 255))
{
}

// Without a description the brush is opaque with colour 0, which means no colour.
esSolidBrush::esSolidBrush(esBrushInfo* info)
    : esBrush(1, info ? info->m_byAlpha : 255), m_crColor(info ? info->m_crSolid : 0)
{
}

// The colour constructor splits its argument into a colour at alpha 255 and a separate m_byAlpha;
// this joins the two again. Code that reads m_crColor alone misses the transparency.
DWORD esSolidBrush::GetColor() const
{
    return esColorSet::MakeEpColorForAlpha(m_crColor, m_byAlpha);
}

void esSolidBrush::LoadProp(esBrushInfo* info) const
{
    if (!info || !MergeBaseProp(info)) return;
    MergeValue(info, ES_BI_SOLID, info->m_crSolid, m_crColor);
    // Set only after the merge, because MergeValue reads this bit to tell the first value from a
    // later one.
    info->m_dwValid |= ES_BI_SOLID;
}

void esSolidBrush::SaveProp(esStyleSheet* sheet, esBrushInfo* info, esUndo* undo)
{
    esBrush::SaveProp(sheet, info, undo);
    // Alpha has already been applied by the base; the colour goes only to a brush of the described
    // type.
    if (!info || info->m_byType != m_byKind) return;
    ApplyValue(undo, this, info, ES_BI_SOLID, kUndoSolidColor, m_crColor, info->m_crSolid);
}

void esSolidBrush::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esBrush::CopyFrom(other, exchanger);
    if (const esSolidBrush* solid = dynamic_cast<const esSolidBrush*>(other)) m_crColor = solid->m_crColor;
}

void* esSolidBrush::Undata(WORD& code, void* data, int& size)
{
    if (code == kUndoSolidColor) return esSwapStored(data, size, m_crColor);
    return esBrush::Undata(code, data, size);
}

void esSolidBrush::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esBrush::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
        ar.WriteDWord(m_crColor);
    else
        m_crColor = esStyleSheet::ToEpColor(sheet, ar.ReadDWord(), kStoredColourForm);
}

int esSolidBrush::IsEqual(esBrush* other)
{
    // The base call has confirmed the kind, which makes the static cast valid.
    return esBrush::IsEqual(other) && static_cast<esSolidBrush*>(other)->m_crColor == m_crColor;
}

void esSolidBrush::ToFixColor(const esColorScheme* scheme, esUndo* undo)
{
    FixColor(scheme, undo, kUndoSolidColor, m_crColor);
}

void esSolidBrush::CopyTo(esBrush* target) const
{
    esBrush::CopyTo(target);
    if (esSolidBrush* solid = dynamic_cast<esSolidBrush*>(target)) solid->m_crColor = m_crColor;
}

void esSolidBrush::GetBrushInfo(esBrushInfo* info) const
{
    info->Clear();
    info->m_byAlpha = m_byAlpha;
    info->SetAsSolidBrush(m_crColor);
    info->NormalMasks(1);
}

// The figure's matrix is ignored, since one flat colour looks the same under any transform.
void esSolidBrush::FillPath(esRender* render, const Gdiplus::Matrix*, eg_graphics::egPath& path, int percent)
{
    FillSolid(render, path, (DWORD)make_color(render, m_crColor, percent));
}

int esSolidBrush::Load(elfPage* page, elfSubject* subject, int percent)
{
    if (!page || !subject) return 0;
    // Even no colour adds its (transparent) brush: the figure still takes part in the scene.
    subject->Add(page, new elfSolidBrush((DWORD)make_color(page, m_crColor, percent)), 1);
    return 1;
}

// ================================================================ hatch fields

template <class Base>
esHatchFields<Base>::esHatchFields(BYTE kind, esBrushInfo* info)
    : Base(kind, info ? info->m_byAlpha : 255), m_nStyle(info ? info->m_nHatchStyle : 0),
      m_crFore(info ? Opaque(info->m_crHatch) : 0), m_crBack(info ? Opaque(info->m_crHatchBack) : 0)
{
}

// Shared by the copy routines of both hatch classes. The colours go over unchanged, without
// conversion between sheets or schemes.
template <class Base> void esHatchFields<Base>::CopyHatch(const esHatchFields& from)
{
    m_nStyle = from.m_nStyle;
    m_crFore = from.m_crFore;
    m_crBack = from.m_crBack;
}

// The result tells esHatchBrushEx whether to go on and merge its scale: 0 means that there was no
// description or that the whole of it was just filled from this brush.
template <class Base> int esHatchFields<Base>::MergeHatchProp(esBrushInfo* info) const
{
    if (!info || !this->MergeBaseProp(info)) return 0;
    MergeValue(info, ES_BI_HATCH_COLOR, info->m_crHatch, m_crFore);
    MergeValue(info, ES_BI_HATCH_BACK, info->m_crHatchBack, m_crBack);
    MergeValue(info, ES_BI_HATCH_STYLE, info->m_nHatchStyle, m_nStyle);
    info->m_dwValid |= ES_BI_HATCH_COLOR | ES_BI_HATCH_BACK | ES_BI_HATCH_STYLE;
    return 1;
}

template <class Base> void esHatchFields<Base>::ApplyHatchProp(esBrushInfo* info, esUndo* undo)
{
    // ApplyValue works on a WORD copy, which is written back afterwards whether or not it changed.
    // Callers have already checked that the description exists and is of this type.
    WORD style = (WORD)m_nStyle;
    ApplyValue(undo, this, info, ES_BI_HATCH_STYLE, kUndoStyle, style, (WORD)info->m_nHatchStyle);
    m_nStyle = style;
    ApplyValue(undo, this, info, ES_BI_HATCH_COLOR, kUndoForeColor, m_crFore, info->m_crHatch);
    ApplyValue(undo, this, info, ES_BI_HATCH_BACK, kUndoBackColor, m_crBack, info->m_crHatchBack);
}

template <class Base> void* esHatchFields<Base>::Undata(WORD& code, void* data, int& size)
{
    switch (code)
    {
    case kUndoForeColor: return esSwapStored(data, size, m_crFore);
    case kUndoBackColor: return esSwapStored(data, size, m_crBack);
    case kUndoStyle:
    {
        // The swap needs a two-byte variable to match the recorded block, so the field is copied
        // out, exchanged and copied back.
        WORD style = (WORD)m_nStyle;
        void* back = esSwapStored(data, size, style);
        m_nStyle = style;
        return back;
    }
    default: return Base::Undata(code, data, size);
    }
}

// Writes ten bytes: two for the style and four for each colour, read back in the same order. The
// colours are raw here; each class decides after loading whether they need conversion.
template <class Base> void esHatchFields<Base>::SerializeHatch(zArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteWord((WORD)m_nStyle);
        ar.WriteDWord(m_crFore);
        ar.WriteDWord(m_crBack);
        return;
    }
    m_nStyle = ar.ReadWord();
    m_crFore = ar.ReadDWord();
    m_crBack = ar.ReadDWord();
}

template <class Base> int esHatchFields<Base>::IsEqual(esBrush* other)
{
    if (!Base::IsEqual(other)) return 0;
    const esHatchFields* o = static_cast<esHatchFields*>(other);
    return o->m_nStyle == m_nStyle && o->m_crBack == m_crBack && o->m_crFore == m_crFore;
}

template <class Base> void esHatchFields<Base>::ToFixColor(const esColorScheme* scheme, esUndo* undo)
{
    // Each colour is recorded under its own code, so undo can restore the two independently.
    this->FixColor(scheme, undo, kUndoForeColor, m_crFore);
    this->FixColor(scheme, undo, kUndoBackColor, m_crBack);
}

// The type comes from m_byKind, so the plain and the extended hatch share this code and still
// describe themselves correctly. Clear wipes earlier content, so extra fields of a derived class
// must be filled in afterwards.
template <class Base> void esHatchFields<Base>::GetBrushInfo(esBrushInfo* info) const
{
    info->Clear();
    info->m_byType = this->m_byKind;
    info->m_nHatchStyle = m_nStyle;
    info->m_crHatch = m_crFore;
    info->m_crHatchBack = m_crBack;
    info->m_byAlpha = this->m_byAlpha;
    info->NormalMasks(1);
}

template <class Base> void esHatchFields<Base>::EnumColor(std::function<void(int, unsigned long)> visit) const
{
    visit(0, m_crFore);
    visit(1, m_crBack);
}

// Uses the numbering of EnumColor: 0 is the foreground, and every other index reaches the
// background. Nothing is recorded for undo here.
template <class Base> void esHatchFields<Base>::SetColor(int index, unsigned long colour)
{
    (index == 0 ? m_crFore : m_crBack) = (DWORD)colour;
}

// The template bodies live in this source file, so both bases have to be instantiated here for
// other sources to link. A third base would need its own line.
template class esHatchFields<esBrush>;
template class esHatchFields<esBrushEx>;

// ================================================================ esHatchBrush

void esHatchBrush::LoadProp(esBrushInfo* info) const
{
    MergeHatchProp(info);
}

void esHatchBrush::SaveProp(esStyleSheet* sheet, esBrushInfo* info, esUndo* undo)
{
    esBrush::SaveProp(sheet, info, undo);
    if (!info || info->m_byType != m_byKind) return;
    ApplyHatchProp(info, undo);
}

void esHatchBrush::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esBrush::CopyFrom(other, exchanger);
    if (const esHatchBrush* hatch = dynamic_cast<const esHatchBrush*>(other)) CopyHatch(*hatch);
}

void esHatchBrush::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esBrush::Serialize(ar, sheet, flags);
    SerializeHatch(ar);
    // The conversion below belongs to loading only. It must follow SerializeHatch, which has just
    // filled the raw colours.
    if (ar.IsStoring()) return;
    m_crFore = esStyleSheet::ToEpColor(sheet, m_crFore, kStoredColourForm);
    m_crBack = esStyleSheet::ToEpColor(sheet, m_crBack, kStoredColourForm);
}

void esHatchBrush::CopyTo(esBrush* target) const
{
    esBrush::CopyTo(target);
    if (esHatchBrush* hatch = dynamic_cast<esHatchBrush*>(target)) hatch->CopyHatch(*this);
}

void esHatchBrush::FillPath(esRender* render, const Gdiplus::Matrix*, eg_graphics::egPath& path, int percent)
{
    egGraphics* g = render ? render->GetGraphics(3) : nullptr;
    if (!g) return;
    const DWORD fore = (DWORD)make_color(render, m_crFore, percent);
    const DWORD back = (DWORD)make_color(render, m_crBack, percent);
    if (!(fore >> 24) && !(back >> 24)) return;
    // The GDI+ hatch styles run from 0 to 52. A larger number is painted as a solid area in the
    // foreground colour instead of being passed to GDI+; Load follows the same rule for the scene.
    if (m_nStyle > 52)
    {
        FillSolid(render, path, fore);
        return;
    }
    eg_graphics::egHatchBrush brush((Gdiplus::HatchStyle)m_nStyle, fore, back);
    g->FillPath(&brush, &path);
}

int esHatchBrush::Load(elfPage* page, elfSubject* subject, int percent)
{
    if (!page || !subject) return 0;
    const DWORD fore = (DWORD)make_color(page, m_crFore, percent);
    const DWORD back = (DWORD)make_color(page, m_crBack, percent);
    if (!fore && !back) return 0;
    if (m_nStyle > 52)
    {
        // Above style 52 the background is not used, so a missing foreground leaves nothing to
        // add. A result of 0 means that the subject received no brush.
        if (!fore) return 0;
        subject->Add(page, new elfSolidBrush(fore), 1);
        return 1;
    }
    subject->Add(page, new elfHatchBrush((BYTE)m_nStyle, fore, back), 1);
    return 1;
}

// ================================================================ esBrushEx

const WCHAR esBrushEx::classid_esBrushEx[] = u"esBrushEx";
ZOBJECT_IDENTITY(esBrushEx, esBrush)

esBrushEx::~esBrushEx()
{
}

void esBrushEx::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esBrush::CopyFrom(other, exchanger);
    if (other && other->isKindOf(esBrushEx::ID())) m_matrix = static_cast<const esBrushEx*>(other)->m_matrix;
}

void* esBrushEx::Undata(WORD& code, void* data, int& size)
{
    if (code != ES_UNDO_MATRIX) return esBrush::Undata(code, data, size);
    // A missing or short block is refused before Restore reads six floats from it, and the
    // transform stays as it was.
    if (!data || size < kMatrixBytes) return nullptr;
    // The transform hands back a new block with the elements it replaced.
    void* replaced = m_matrix.Restore(data);
    // The size now describes the returned block, not the one passed in.
    size = kMatrixBytes;
    return replaced;
}

void esBrushEx::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esBrush::Serialize(ar, sheet, flags);
    // A transform that is not finite would fill nothing sensible and copy inexactly.
    m_matrix.SerializeFinite(ar);
}

// Compares kind and alpha; the transform and m_rcDest take no part.
int esBrushEx::IsEqual(esBrush* other)
{
    return other && esBrush::IsEqual(other);
}

void esBrushEx::CopyTo(esBrush* target) const
{
    esBrush::CopyTo(target);
    if (!target || !target->isKindOf(esBrushEx::ID())) return;
    esBrushEx* ex = static_cast<esBrushEx*>(target);
    ex->m_matrix = m_matrix;
    // The rectangle goes along, so a clone can be laid out without another UpdateFillRect.
    ex->m_rcDest = m_rcDest;
}

void esBrushEx::FillRect(esRender* render, RECT* rect)
{
    // Stored before the base fills, because brushes that are laid out over m_rcDest read it while
    // painting.
    SetDestRect(rect);
    esBrush::FillRect(render, rect);
}

int esBrushEx::LoadByRect(elfPage* page, elfSubject* subject, RECT* rect)
{
    SetDestRect(rect);
    return Load(page, subject, 100);
}

// Gives the caller's rectangle as long as no usable m_rcDest has been set.
RECT esBrushEx::LayoutRect(const RECT& fallback) const
{
    return HasArea(m_rcDest) ? m_rcDest : fallback;
}

void esBrushEx::SetMatrixElements(const float* e)
{
    if (e) m_matrix.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
}

void esBrushEx::AppendMatrix(const Gdiplus::Matrix* m, esUndo* undo)
{
    if (m) m_matrix.AppendMatrix(m, this, undo);
}

void esBrushEx::MatrixProc(UINT command)
{
    m_matrix.MatrixPro(this, command);
}

// Finds the rectangle the brush must cover, measured before its own transform is applied. The
// figure's points are taken back through the inverse of m_matrix and then bounded. With a
// transform that doubles sizes, a figure from 0 to 1000 maps to 0 to 500 and is stored as -100 to
// 600; drawn through the transform that spans -200 to 1200 and covers the figure.
void esBrushEx::UpdateFillRect(POINT* points, BYTE* types, int count)
{
    if (!points || !types || count <= 0) return;
    // A copy, because the mapping below must not move the caller's figure.
    std::vector<POINT> own(points, points + count);
    const float* e = m_matrix.Elements();
    Gdiplus::Matrix inverse(e[0], e[1], e[2], e[3], e[4], e[5]);
    // A transform that cannot be inverted, such as one with a zero scale, leaves the points as
    // they are, so the bounds are then those of the figure itself.
    if (inverse.IsInvertible() && inverse.Invert() == Gdiplus::Ok)
    {
        std::vector<Gdiplus::Point> mapped(own.size());
        for (size_t i = 0; i < own.size(); i++) mapped[i] = Gdiplus::Point(own[i].x, own[i].y);
        inverse.TransformPoints(mapped.data(), count);
        for (size_t i = 0; i < own.size(); i++) own[i] = POINT{mapped[i].X, mapped[i].Y};
    }
    zRect bounds;
    esGraph::GetPathBounds(own.data(), types, count, bounds);
    // A margin of 100 round the bounds, held at the coordinate range's ends (a damaged figure can
    // reach them).
    m_rcDest = RECT{zHoldL((long long)bounds.left - 100), zHoldL((long long)bounds.top - 100),
                    zHoldL((long long)bounds.right + 100), zHoldL((long long)bounds.bottom + 100)};
    // A gradient also needs the new rectangle for its own path, so it is told each time the
    // rectangle changes.
    if (esGradientBrush* gradient = dynamic_cast<esGradientBrush*>(this)) gradient->SetPathRect(&m_rcDest);
}

// ================================================================ esHatchBrushEx

const WCHAR esHatchBrushEx::classid_esHatchBrushEx[] = u"esHatchBrushEx";
ZOBJECT_IDENTITY(esHatchBrushEx, esBrushEx)

int esHatchBrushEx::m_nHatchExCount = ES_HATCHEX_COUNT;

namespace
{
// Tiles already drawn, so that a page of hatched shapes draws each tile once. Keyed by
// pattern, edge, pen width and both colours; emptied when it holds too many pixels.
class HatchTileCache
{
public:
    using Key = std::tuple<int, int, float, DWORD, DWORD>;
    // The lock is held while a missing tile is drawn, so two threads asking for the same key do
    // not both draw it. The tile returned is shared with the cache and must not be altered.
    std::shared_ptr<Gdiplus::Bitmap> Get(const Key& key)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_tiles.find(key);
        if (found != m_tiles.end()) return found->second;
        const int edge = std::get<1>(key);
        auto tile = std::make_shared<Gdiplus::Bitmap>(edge, edge, Gdiplus::PixelFormat32bppARGB);
        epDrawHatchTile(tile.get(), (float)edge, std::get<0>(key), std::get<2>(key), std::get<3>(key),
                        std::get<4>(key));
        const long long pixels = (long long)edge * edge;
        if (m_pixels + pixels > kMaxPixels)
        {
            // Dropping the whole map is harmless for callers still painting, since their shared
            // pointers keep those tiles alive. The new tile is stored afterwards, even when it
            // alone exceeds the limit.
            m_tiles.clear();
            m_pixels = 0;
        }
        m_tiles.emplace(key, tile);
        m_pixels += pixels;
        return tile;
    }

private:
    // 16,777,216 pixels, for instance 256 tiles of 256 by 256. At four bytes a pixel this is 64
    // MB.
    static constexpr long long kMaxPixels = 16LL << 20;
    std::mutex m_mutex;
    std::map<Key, std::shared_ptr<Gdiplus::Bitmap>> m_tiles;
    long long m_pixels = 0;
};

HatchTileCache& TileCache()
{
    // Built on first use; the language guarantees that this happens once even when several threads
    // arrive together.
    static HatchTileCache cache;
    return cache;
}

std::shared_ptr<Gdiplus::Bitmap> CachedHatchMap(esPainter* painter, int tileUnit, int pattern, float factor,
                                                DWORD fore, DWORD back, int thin)
{
    float pen = 1;
    // The pen width is worked out along with the edge, and both belong in the key: thin mode can
    // ask for the same edge with a different pen.
    const int edge = esHatchBrushEx::HatchMapEdge(painter, tileUnit, factor, &pen, thin);
    return TileCache().Get(HatchTileCache::Key(pattern, edge, pen, fore, back));
}
} // namespace

esHatchBrushEx::esHatchBrushEx(esBrushInfo* info)
    : esHatchFields(20, info), m_byScale(info ? info->m_byHatchOption : 0)
{
}

// The edge of one tile before any zoom: the chosen scale times the pattern's size factor, so a
// scale of 8 and a factor of 2 give 16. An unknown pattern counts with factor 1.
int esHatchBrushEx::GetTileUnit() const
{
    const esHatchPattern* record = epGetHatchPattern(m_nStyle);
    return epGetHatchScale(m_byScale) * (record ? record->SizeFactor() : 1);
}

// Chooses the pixel edge of a tile for the current zoom, so that lines stay sharp without tiles
// growing without limit. With factor 1, pattern scale 2 and painter scale 1.5, s is 3; a tile unit
// of 8 then gives an edge of 24 pixels and a pen of 1.8, as long as the cap is not reached. The
// larger of the two painter scales decides.
int esHatchBrushEx::HatchMapEdge(esPainter* painter, int tileUnit, float factor, float* penWidth, int thin)
{
    const float unit = painter ? painter->GetPatternScale() : 100.0f;
    const float scale = painter ? std::max(painter->GetScaleX(), painter->GetScaleY()) : 1.0f;
    const double s = (double)factor * unit * scale;
    const double wanted = std::isfinite(s) ? (double)tileUnit * s : 0.0;
    // The limit of 1e9 keeps the value inside the integer range before it is converted. A scale
    // that is not finite has already become 0 and ends at the smallest edge, 8.
    double edge = std::isfinite(wanted) ? (double)zFtoL(std::min(wanted, 1e9)) : 8.0;
    edge = std::clamp(edge, 8.0, (double)kMaxTileEdge);
    // A capped tile draws its lines thinner by the same ratio, so the picture keeps its weight.
    double pen = s * 0.6;
    if (wanted > kMaxTileEdge) pen *= kMaxTileEdge / wanted;
    // Written as a negated comparison so that a value that is not a number also falls back to one
    // pixel, as do pens thinner than that.
    if (penWidth) *penWidth = (thin || !(pen >= 1.0)) ? 1.0f : (float)pen;
    return (int)edge;
}

Gdiplus::Bitmap* esHatchBrushEx::CreateHatchMap(esPainter* painter, int tileUnit, WORD pattern, float factor,
                                                unsigned long foreground, unsigned long background, int thin)
{
    std::shared_ptr<Gdiplus::Bitmap> tile =
        CachedHatchMap(painter, tileUnit, pattern, factor, (DWORD)foreground, (DWORD)background, thin);
    // The caller receives a bitmap of its own to delete; handing out the cached one would let a
    // change show up in every shape that uses the tile.
    return tile->Clone(0, 0, (INT)tile->GetWidth(), (INT)tile->GetHeight(), Gdiplus::PixelFormat32bppARGB);
}

void esHatchBrushEx::LoadProp(esBrushInfo* info) const
{
    // When this brush was the first one merged, GetBrushInfo has already entered the scale, so
    // there is nothing left to compare.
    if (!MergeHatchProp(info)) return;
    MergeValue(info, ES_BI_HATCH_OPTION, info->m_byHatchOption, m_byScale);
    info->m_dwValid |= ES_BI_HATCH_OPTION;
}

void esHatchBrushEx::SaveProp(esStyleSheet* sheet, esBrushInfo* info, esUndo* undo)
{
    esBrush::SaveProp(sheet, info, undo);
    const DWORD own = ES_BI_HATCH_COLOR | ES_BI_HATCH_BACK | ES_BI_HATCH_STYLE | ES_BI_HATCH_OPTION;
    if (!info || info->m_byType != m_byKind || !(info->m_dwChanged & own)) return;
    ApplyHatchProp(info, undo);
    ApplyValue(undo, this, info, ES_BI_HATCH_OPTION, kUndoScale, m_byScale, info->m_byHatchOption);
}

void esHatchBrushEx::FillRectangle(eg_gui::GDC* dc, int pattern, RECT* rect, unsigned long foreground,
                                   unsigned long background, BYTE scale)
{
    const esHatchPattern* record = epGetHatchPattern(pattern);
    if (!dc || !dc->GetSafeHdc() || !rect || !record || rect->right <= rect->left || rect->bottom <= rect->top) return;
    // Held to at least 1, because a bitmap cannot be created with a zero edge.
    const int edge = std::max(1, epGetHatchScale(scale) * std::max(1, record->SizeFactor()));
    Gdiplus::Bitmap tile(edge, edge, Gdiplus::PixelFormat32bppARGB);
    {
        // Lives only inside this block, so drawing on the tile has ended before the texture brush
        // takes it as its source.
        Gdiplus::Graphics painter(&tile);
        painter.Clear(Gdiplus::Color((Gdiplus::ARGB)background));
        // Swatches are small: one-pixel lines without smoothing stay crisp at every size.
        painter.SetSmoothingMode(Gdiplus::SmoothingModeNone);
        Gdiplus::Pen pen(Gdiplus::Color((Gdiplus::ARGB)foreground), 1.0f);
        pen.SetStartCap(Gdiplus::LineCapSquare);
        pen.SetEndCap(Gdiplus::LineCapSquare);
        epDrawHatchPattern(&painter, &pen, pattern, (float)edge);
    }
    Gdiplus::TextureBrush brush(&tile, Gdiplus::WrapModeTile);
    // Starts the first tile at the rectangle's corner. Without it the pattern would be anchored to
    // the origin of the device context, and equal swatches would look different by position.
    brush.TranslateTransform((Gdiplus::REAL)rect->left, (Gdiplus::REAL)rect->top);
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    graphics.FillRectangle(&brush, (INT)rect->left, (INT)rect->top, (INT)(rect->right - rect->left),
                           (INT)(rect->bottom - rect->top));
}

void esHatchBrushEx::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esBrushEx::CopyFrom(other, exchanger);
    if (!other || !other->isKindOf(esHatchBrushEx::ID())) return;
    const esHatchBrushEx* hatch = static_cast<const esHatchBrushEx*>(other);
    CopyHatch(*hatch);
    m_byScale = hatch->m_byScale;
}

void* esHatchBrushEx::Undata(WORD& code, void* data, int& size)
{
    if (code == kUndoScale) return esSwapStored(data, size, m_byScale);
    return esHatchFields::Undata(code, data, size);
}

void esHatchBrushEx::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    // The stored order is the base part with the transform, then style and colours, then the scale
    // byte. All of it has to be read before the colours are converted.
    esBrushEx::Serialize(ar, sheet, flags);
    SerializeHatch(ar);
    if (ar.IsStoring())
    {
        ar.WriteByte(m_byScale);
        return;
    }
    m_byScale = ar.ReadByte();
    // Later sheets and undo snapshots (no sheet) store the colours as they are.
    if (sheet && esStyleSheet::version(sheet) <= kLastOldHatchColours)
    {
        m_crFore = sheet->ToEpColor(m_crFore, kStoredColourForm);
        m_crBack = sheet->ToEpColor(m_crBack, kStoredColourForm);
    }
}

int esHatchBrushEx::IsEqual(esBrush* other)
{
    return esHatchFields::IsEqual(other) && static_cast<esHatchBrushEx*>(other)->m_byScale == m_byScale;
}

void esHatchBrushEx::CopyTo(esBrush* target) const
{
    esBrushEx::CopyTo(target);
    if (!target || !target->isKindOf(esHatchBrushEx::ID())) return;
    esHatchBrushEx* hatch = static_cast<esHatchBrushEx*>(target);
    hatch->CopyHatch(*this);
    hatch->m_byScale = m_byScale;
}

void esHatchBrushEx::GetBrushInfo(esBrushInfo* info) const
{
    esHatchFields::GetBrushInfo(info);
    // Filled in after the shared part, which begins by clearing the description.
    info->m_byHatchOption = m_byScale;
}

// Paints with a repeated tile: the colours are fixed first, then a cached tile is chosen by zoom,
// and a placement matrix scales it back to logical size before the brush's and the figure's
// transforms act. PDF output leaves early, because there the pattern number, colours and unit are
// passed on instead of a drawn tile.
void esHatchBrushEx::FillPath(esRender* render, const Gdiplus::Matrix* matrix, eg_graphics::egPath& path, int percent)
{
    egGraphics* g = render ? render->GetGraphics(3) : nullptr;
    if (!g) return;
    const DWORD fore = (DWORD)make_color(render, m_crFore, percent);
    const DWORD back = (DWORD)make_color(render, m_crBack, percent);
    if (!fore && !back) return;
    // The brush's own transform, then the figure's.
    const float* e = m_matrix.Elements();
    Gdiplus::Matrix drawing(e[0], e[1], e[2], e[3], e[4], e[5]);
    if (matrix) drawing.Multiply(matrix, Gdiplus::MatrixOrderAppend);
    const int unit = GetTileUnit();
    const float factor = render->GetPatternScale();
    Gdiplus::Matrix placement;
    if (render->IsPdfDevice())
    {
        // The PDF writer draws the pattern itself; the texture only carries the placement.
        Gdiplus::Bitmap carrier(8, 8, Gdiplus::PixelFormat32bppARGB);
        eg_graphics::egTextureBrush brush(&carrier);
        brush.SetWrapMode(Gdiplus::WrapModeTile);
        placement.Scale(factor * 8 / 100, factor * 8 / 100);
        placement.Multiply(&drawing, Gdiplus::MatrixOrderAppend);
        brush.SetTransform(&placement);
        g->FillPath(&brush, m_nStyle, fore, back, unit, &path);
        return;
    }
    // The larger diagonal element of the brush's own transform raises the tile's resolution:
    // scales of 2 and 3 give 3. The figure's matrix does not take part in this choice.
    const float f = std::max(std::fabs(e[0]), std::fabs(e[3]));
    // The shared pointer is held until the fill is done, because the brush works on the bare
    // bitmap and another thread may empty the cache meanwhile.
    std::shared_ptr<Gdiplus::Bitmap> tile =
        CachedHatchMap(render, unit, m_nStyle, f, fore, back, render->IsObserveMode());
    eg_graphics::egTextureBrush brush(tile.get());
    brush.SetWrapMode(Gdiplus::WrapModeTile);
    // One tile covers unit x factor logical units whatever its pixel size.
    placement.Scale(unit * factor / (float)tile->GetWidth(), unit * factor / (float)tile->GetHeight());
    placement.Multiply(&drawing, Gdiplus::MatrixOrderAppend);
    brush.SetTransform(&placement);
    g->FillPath(&brush, &path);
}

int esHatchBrushEx::Load(elfPage* page, elfSubject* subject, int percent)
{
    if (!page || !subject) return 0;
    const DWORD fore = (DWORD)make_color(page, m_crFore, percent);
    const DWORD back = (DWORD)make_color(page, m_crBack, percent);
    if (!(fore >> 24) && !(back >> 24)) return 0;
    auto* hatch = new elfHatchBrushEx((BYTE)m_nStyle, m_byScale, fore, back);
    // Only the brush's own transform goes to the scene brush, not the figure's.
    hatch->SetTransfrom(m_matrix.Elements());
    subject->Add(page, hatch, 1);
    return 1;
}

// ================================================================ image brushes

esImgBrush::esImgBrush(BYTE kind, esDtImg* image, BYTE alpha) : esBrushEx(kind, alpha), m_pImage(image)
{
    // The brush holds one counted reference to its image, given back by the destructor or when
    // SetImage replaces the image.
    if (m_pImage) m_pImage->AddRef();
}

esImgBrush::~esImgBrush()
{
    UpdateImage();
    if (m_pImage) m_pImage->Release();
}

void esImgBrush::SetImage(esDtImg* image)
{
    if (image == m_pImage) return;
    // The new image gains its reference before the old one loses its own, so an image kept alive
    // only through the old one survives the change.
    if (image) image->AddRef();
    if (m_pImage) m_pImage->Release();
    m_pImage = image;
    // Keeps the rule that a sheet entry, when present, belongs to the current image.
    if (m_pEntry && m_pEntry->GetDtImg() != image) m_pEntry = nullptr;
}

int esImgBrush::IsBitmap() const
{
    return m_pImage && m_pImage->GetKind() == 1 ? 1 : 0;
}

void esImgBrush::MakeImageModifier(esImageModifiers* modifiers)
{
    // Passes the addresses of the brush's own fields, not copies of them.
    if (modifiers) modifiers->Set(this, &m_attrib, &m_byAlpha);
}

void esImgBrush::CopyTo(esBrush* target) const
{
    esBrushEx::CopyTo(target);
    if (esImgBrush* copy = dynamic_cast<esImgBrush*>(target))
    {
        copy->SetImage(m_pImage);
        // Set after SetImage, which may have cleared the entry of the target.
        copy->m_pEntry = m_pEntry;
        copy->m_attrib = m_attrib;
        copy->UpdateImage();
    }
}

void esTextureBrush::CopyTo(esBrush* target) const
{
    esImgBrush::CopyTo(target);
    if (esTextureBrush* copy = dynamic_cast<esTextureBrush*>(target))
    {
        copy->m_fScale = m_fScale;
        copy->SetOffset(m_fOffsetX, m_fOffsetY);
    }
}

// Returns null for an image of zero width or height too, so the callers can divide by its size
// without a test of their own.
srcImage* esImgBrush::LoadedImage(elfPage* page, elfSubject* subject) const
{
    if (!page || !subject || !m_pImage) return nullptr;
    srcImage* scene = page->AddImage(m_pImage);
    return scene && scene->GetWidth() && scene->GetHeight() ? scene : nullptr;
}

// Changes the caller's placement by appending the brush's transform, so the image is first laid
// out and then transformed. A negative wrap leaves the scene brush at the mode it was created
// with.
int esImgBrush::AddBitmapBrush(elfPage* page, elfSubject* subject, srcImage* scene, Gdiplus::Matrix& placement,
                               int wrap) const
{
    placement.Multiply(&m_matrix, Gdiplus::MatrixOrderAppend);
    const ES_IMAGE_ATTRIB attrib = esBufMap::MackIndependentAttrib(page->GetColorScheme(), &m_attrib);
    auto* bitmap = new elfBitmapBrush(scene, &attrib);
    bitmap->SetOpacity(m_byAlpha);
    bitmap->SetTransfrom(placement);
    if (wrap >= 0) bitmap->SetWrapMode((BYTE)wrap);
    subject->Add(page, bitmap, 1);
    return 1;
}

int esTextureBrush::Load(elfPage* page, elfSubject* subject, int)
{
    srcImage* scene = LoadedImage(page, subject);
    if (!scene) return 0;
    // The scene's copy may be smaller than the picture: each axis is scaled back to its pixels.
    const float sx = m_fScale * ((float)m_pImage->GetWidth() * 100.0f / (float)scene->GetWidth());
    // With m_fScale 1, a picture 400 pixels high and a scene copy of 200, the factor is 400 * 100
    // / 200 = 200. The copy then covers 40000 units, as the full picture would at 100 units a
    // pixel.
    const float sy = m_fScale * ((float)m_pImage->GetHeight() * 100.0f / (float)scene->GetHeight());
    // The offset is applied after the scale, so it counts in logical units, not in image pixels.
    Gdiplus::Matrix placement(sx, 0, 0, sy, m_fOffsetX, m_fOffsetY);
    // The wrap mode sits in three bits from bit 5 of the flags: 0x40 gives 2.
    return AddBitmapBrush(page, subject, scene, placement, (int)((m_attrib.flags >> 5) & 7));
}

void esTextureBrush::GetBrushInfo(esBrushInfo* info) const
{
    info->Clear();
    info->m_byType = m_byKind;
    info->m_byAlpha = m_byAlpha;
    info->SetImage2(m_pImage);
    info->m_fTextureScale = m_fScale;
    info->m_fFocusX = m_fOffsetX;
    info->m_fFocusY = m_fOffsetY;
    info->m_dwImgAdjust[0] = m_attrib.flags;
    info->m_dwImgAdjust[1] = m_attrib.color;
    info->NormalMasks(1);
    // Added after NormalMasks so that the offset and the image count as present when LoadProp
    // compares brushes.
    info->m_dwValid |= ES_BI_FOCUS_X | ES_BI_FOCUS_Y | ES_BI_IMAGE2;
}

esPicBrush::esPicBrush(const esImageObj* image) : esImgBrush(22, image ? image->GetDtImg() : nullptr, 255)
{
    // The entry is kept beside the image reference taken by the base. A null argument leaves both
    // empty, and Load then adds nothing.
    m_pEntry = image;
}

// Gives the matrix that undoes the picture's stretch to m_rcDest together with the brush's
// transform. A picture 100 units wide filling 200 gives 2, so the inverse holds 0.5. On a result
// of 0 the output is left untouched.
int esPicBrush::GetInvertMatrix(Gdiplus::Matrix* out) const
{
    if (!out || !m_pImage) return 0;
    const zSize logical = esPictureLogicalSize(m_pImage);
    if (logical.cx <= 0 || logical.cy <= 0) return 0;
    Gdiplus::Matrix m((float)(m_rcDest.right - m_rcDest.left) / (float)logical.cx, 0, 0,
                      (float)(m_rcDest.bottom - m_rcDest.top) / (float)logical.cy, 0, 0);
    m.Multiply(&m_matrix, Gdiplus::MatrixOrderAppend);
    if (!m.IsInvertible() || m.Invert() != Gdiplus::Ok) return 0;
    float inverse[6];
    m.GetElements(inverse);
    // An identity in these four elements means there is nothing to undo, and the caller gets 0. A
    // mere shift does not count, as the translation is dropped from the result anyway.
    if (inverse[0] == 1 && inverse[1] == 0 && inverse[2] == 0 && inverse[3] == 1) return 0;
    out->SetElements(inverse[0], inverse[1], inverse[2], inverse[3], 0, 0);
    return 1;
}

// Cuts a bitmap down to the part of rect that lies inside m_rcDest and switches the brush to the
// cropped image in the sheet. Nothing changes when the two do not overlap, when all of rect is
// covered, or when no new image results.
void esPicBrush::ResetImageSize(esStyleSheet* sheet, RECT* rect, esObject* owner, esUndo* undo)
{
    if (!sheet || !rect || !IsBitmap() || !m_pImage) return;
    const LONG rw = rect->right - rect->left, rh = rect->bottom - rect->top;
    // The crop scale divides by the rectangle's size.
    if (rw <= 0 || rh <= 0) return;
    RECT seen{std::max(rect->left, m_rcDest.left), std::max(rect->top, m_rcDest.top),
              std::min(rect->right, m_rcDest.right), std::min(rect->bottom, m_rcDest.bottom)};
    if (seen.right <= seen.left || seen.bottom <= seen.top) return;
    // Made relative to rect, because the pixel scale below maps rect's corner to the first pixel
    // of the picture.
    seen = RECT{seen.left - rect->left, seen.top - rect->top, seen.right - rect->left, seen.bottom - rect->top};
    if (seen.right - seen.left == rw && seen.bottom - seen.top == rh) return;
    // A picture 400 pixels wide over a rectangle of 200 gives kx 2, so a visible part from 50 to
    // 150 becomes pixels 100 to 300.
    const float kx = (float)m_pImage->GetWidth() / (float)rw, ky = (float)m_pImage->GetHeight() / (float)rh;
    const RECT pixels{zFtoL(seen.left * kx), zFtoL(seen.top * ky), zFtoL(seen.right * kx), zFtoL(seen.bottom * ky)};
    esDtImg* cropped = esPictureClip(m_pImage, &pixels);
    if (!cropped || cropped == m_pImage) return;
    const int index = sheet->GetImageSheet()->GetIndex(new esImageObj(cropped));
    esImageSheet* list = sheet->GetImageSheet();
    if (index < 0 || index >= list->GetCount() || index == (int)ImageIndex()) return;
    if (undo && owner)
        if (void* block = std::malloc(2))
        {
            // Read before SetEntry below changes it; afterwards the index would already be that of
            // the cropped image.
            const WORD old = ImageIndex();
            std::memcpy(block, &old, 2);
            undo->Rec_Data(owner, ES_UNDO_IMGMOD_IMAGE_INDEX, block, 2);
        }
    SetEntry(list->GetStyleObj(index));
    UpdateImage();
}

int esPicBrush::Load(elfPage* page, elfSubject* subject, int)
{
    srcImage* scene = LoadedImage(page, subject);
    if (!scene) return 0;
    // The scene's image stretched once over the fill rectangle, then the brush's transform.
    Gdiplus::Matrix placement((float)(m_rcDest.right - m_rcDest.left) / (float)scene->GetWidth(), 0, 0,
                              (float)(m_rcDest.bottom - m_rcDest.top) / (float)scene->GetHeight(),
                              (float)m_rcDest.left, (float)m_rcDest.top);
    // Passes no wrap mode, because the picture is stretched once over the rectangle instead of
    // being tiled.
    return AddBitmapBrush(page, subject, scene, placement, -1);
}

void esPicBrush::GetBrushInfo(esBrushInfo* info) const
{
    info->Clear();
    info->m_byType = m_byKind;
    info->m_byAlpha = m_byAlpha;
    // Pictures use the first image slot of the description and textures the second;
    // CreateFromBrushInfo reads them back from the same slots.
    info->SetImage1(m_pImage);
    info->m_dwImgAdjust[0] = m_attrib.flags;
    info->m_dwImgAdjust[1] = m_attrib.color;
    info->NormalMasks(1);
}
