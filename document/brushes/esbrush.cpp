#include "document/brushes/esbrush.h"

#include "base/zarchive.h"
#include "base/zgeometry.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/brushes/espeninfo.h"
#include "document/brushes/esscriber.h"
#include "document/core/esdtimg.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esmatrix.h"
#include "document/core/esobject.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/scene/elfpage.h"
#include "document/geometry/esgraph.h"
#include "document/scene/elfscene.h"
#include "document/style/escolorscheme.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/eggraphics.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

using eg_graphics::egGraphics;

namespace
{
// The rectangle a bound brush is laid out over: its destination, else the filled one.
RECT LayoutRect(const RECT& dest, const RECT* filled)
{
    return dest.right > dest.left && dest.bottom > dest.top ? dest : *filled;
}

Gdiplus::Rect ToGdip(const RECT& r)
{
    return Gdiplus::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Red, green and blue at percent of themselves, held to 0..255; alpha as it is.
DWORD ScaleBrightness(DWORD argb, int percent)
{
    if (percent == 100) return argb;
    DWORD out = argb & 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const long long channel = (long long)((argb >> shift) & 0xFF) * percent / 100;
        out |= (DWORD)std::clamp(channel, 0LL, 255LL) << shift;
    }
    return out;
}

// A colour for the scene: no colour stays none; the brush's alpha scales the colour's.
DWORD SceneBrushColor(elfPage* page, DWORD colour, BYTE alpha)
{
    return colour ? page->toARGB(colour, alpha, 0) : 0;
}
} // namespace

const WCHAR esBrush::classid_esBrush[] = u"esBrush";
ZOBJECT_IDENTITY(esBrush, esObject)

namespace
{
// Undo record of the transparency: the previous byte.
const WORD kUndoTransparency = 1345;
} // namespace

esBrush::~esBrush()
{
}

esBrush* esBrush::Create(BYTE kind)
{
    switch (kind)
    {
    case ES_BRUSH_HATCH: return new esHatchBrush(0, 0, 0, 255);
    case ES_BRUSH_HATCH_EX: return new esHatchBrushEx(0, 0, 0, 255);
    // Empty brushes of their class: their stored forms are not built, so reading one raises
    // instead of misreading every byte after it.
    case ES_BRUSH_GRADIENT:
    {
        esBrushInfo info;
        info.Clear();
        info.m_byType = ES_BRUSH_GRADIENT;
        info.m_byAlpha = 255;
        return new esGradientBrush(info);
    }
    case ES_BRUSH_TEXTURE: return new esTextureBrush(nullptr, 1.0f, 255);
    case ES_BRUSH_PICTURE: return new esPicBrush(nullptr, 255);
    default: return new esSolidBrush(0, 255);
    }
}

void esBrush::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esObject::CopyFrom(other, exchanger);
    if (!other || !other->isKindOf(esBrush::ID())) return;
    const esBrush* brush = static_cast<const esBrush*>(other);
    m_byKind = brush->m_byKind;
    m_byAlpha = brush->m_byAlpha;
}

void* esBrush::Undata(WORD& code, void* data, int& size)
{
    if (code != kUndoTransparency) return esObject::Undata(code, data, size);
    if (!data || size < 1) return nullptr;
    BYTE* stored = static_cast<BYTE*>(data);
    std::swap(*stored, m_byAlpha);
    return data;
}

void esBrush::SaveProp(esStyleSheet*, esBrushInfo* info, esUndo* undo)
{
    if (!info || !(info->m_dwChanged & ES_BI_ALPHA) || info->m_byAlpha == m_byAlpha) return;
    if (undo)
    {
        BYTE* previous = static_cast<BYTE*>(malloc(1));
        if (!previous) zApiThrowMemoryException();
        *previous = m_byAlpha;
        undo->Rec_Data(this, kUndoTransparency, previous, 1);
    }
    SetTransparency(info->m_byAlpha);
}

int esBrush::IsEqual(esBrushInfo* info)
{
    if (!info || info->m_byType != m_byKind || info->m_byAlpha != m_byAlpha) return 0;
    esBrushInfo fresh;
    GetBrushInfo(&fresh);
    return fresh.IsEqual(info);
}

unsigned long esBrush::make_color(esRender* render, unsigned long colour, int percent)
{
    if (colour == 0 || !render) return 0;
    return ScaleBrightness(render->MakeBrushColor((DWORD)colour, m_byAlpha), percent);
}

unsigned long esBrush::make_color(elfPage* page, unsigned long colour, int percent)
{
    if (colour == 0 || !page) return 0;
    DWORD argb = page->toARGB((DWORD)colour, 255, 0);
    if (m_byAlpha != 255) argb = (argb & 0xFFFFFF) | ((m_byAlpha * (argb >> 24) / 255) << 24);
    return ScaleBrightness(argb, percent);
}

void esBrush::DrawPath(esRender* render, Gdiplus::Matrix* matrix, int, eg_graphics::egPath& path, int percent)
{
    FillPath(render, matrix, path, percent);
}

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
    path.Widen(&outline, nullptr, 0.25f);
    DrawPath(render, matrix, pen->m_nWidth / 2, path, percent);
}

esBrush* esBrush::CreateBrush(const BYTE* data, int size)
{
    if (!data || size <= 0) return nullptr;
    zMemory block(4096);
    block.CopyFrom(data, (unsigned)size);
    zArchive ar(&block, 1);
    esBrush* brush = Create(ar.ReadByte());
    try
    {
        brush->Serialize(ar, nullptr, 0);
    }
    catch (...)
    {
        delete brush;
        throw;
    }
    ar.Close();
    return brush;
}

BYTE* esBrush::GetBrushData(int& size)
{
    return esStoreToBlock([this](zArchive& ar) { Serialize(ar, nullptr, 0); }, size);
}

esBrush* esHatchBrushEx::Clone() const
{
    esHatchBrushEx* copy = new esHatchBrushEx(m_nStyle, m_crFore, m_crBack, m_byAlpha);
    copy->CopyLayout(*this);
    copy->m_byScale = m_byScale;
    return copy;
}

esBrush* esGradientBrush::Clone() const
{
    esGradientBrush* copy = new esGradientBrush(*m_pInfo);
    copy->m_byAlpha = m_byAlpha;
    copy->CopyLayout(*this);
    copy->m_rcPath = m_rcPath;
    return copy;
}

esBrush* esTextureBrush::Clone() const
{
    esTextureBrush* copy = new esTextureBrush(m_byKind, m_pImage, m_fScale, m_byAlpha);
    copy->CopyLayout(*this);
    copy->SetOffset(m_fOffsetX, m_fOffsetY);
    return copy;
}

esBrush* esPicBrush::Clone() const
{
    esPicBrush* copy = new esPicBrush(m_pImage, m_byAlpha);
    copy->CopyLayout(*this);
    return copy;
}

int esBrush::IsEqual(esBrush* other)
{
    return other && other->m_byKind == m_byKind && other->m_byAlpha == m_byAlpha;
}

void esBrush::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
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

namespace
{
// A scheme reference (non-zero, below 0x1000000) becomes the scheme's colour; 1 when it changed.
int FixSchemeColor(const esColorScheme* scheme, DWORD& colour)
{
    if (!scheme || colour == 0 || colour >= 0x1000000) return 0;
    const DWORD fixed = scheme->GetColor(colour);
    if (fixed == colour) return 0;
    colour = fixed;
    return 1;
}
} // namespace

int esSolidBrush::ToFixColor(const esColorScheme* scheme)
{
    return FixSchemeColor(scheme, m_crColor);
}

int esHatchBrush::ToFixColor(const esColorScheme* scheme)
{
    const int fore = FixSchemeColor(scheme, m_crFore);
    const int back = FixSchemeColor(scheme, m_crBack);
    return fore | back;
}

int esSolidBrush::IsEqual(esBrush* other)
{
    return esBrush::IsEqual(other) && static_cast<esSolidBrush*>(other)->m_crColor == m_crColor;
}

void esSolidBrush::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esBrush::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
        ar.WriteDWord(m_crColor);
    else
        m_crColor = ar.ReadDWord();
}

int esHatchBrush::IsEqual(esBrush* other)
{
    if (!esBrush::IsEqual(other)) return 0;
    const esHatchBrush* o = static_cast<esHatchBrush*>(other);
    return o->m_nStyle == m_nStyle && o->m_crBack == m_crBack && o->m_crFore == m_crFore;
}

void esHatchBrush::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esBrush::Serialize(ar, sheet, flags);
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

void esBrushEx::SetMatrixElements(const float* elements)
{
    for (int i = 0; elements && i < 6; i++)
        m_fMatrix[i] = elements[i];
}

void esBrushEx::AppendMatrix(const Gdiplus::Matrix* m)
{
    if (!m) return;
    if (m_bMoving) SetMatrixElements(m_fSnapshot);
    Gdiplus::Matrix combined(m_fMatrix[0], m_fMatrix[1], m_fMatrix[2], m_fMatrix[3], m_fMatrix[4], m_fMatrix[5]);
    combined.Multiply(m, Gdiplus::MatrixOrderAppend);
    combined.GetElements(m_fMatrix);
}

void esBrushEx::MatrixProc(UINT step)
{
    switch (step)
    {
    case ES_MATRIX_BEGIN:
        std::copy(m_fMatrix, m_fMatrix + 6, m_fSnapshot);
        m_bMoving = 1;
        break;
    case ES_MATRIX_CANCEL:
        if (m_bMoving) SetMatrixElements(m_fSnapshot);
        m_bMoving = 0;
        break;
    case ES_MATRIX_KEEP:
    case ES_MATRIX_COMMIT: m_bMoving = 0; break;
    default: break;
    }
}

void esBrushEx::UpdateFillRect(POINT* points, BYTE* types, int count)
{
    if (!points || !types || count <= 0) return;
    std::vector<POINT> own(points, points + count);
    Gdiplus::Matrix inverse(m_fMatrix[0], m_fMatrix[1], m_fMatrix[2], m_fMatrix[3], m_fMatrix[4], m_fMatrix[5]);
    if (inverse.IsInvertible() && inverse.Invert() == Gdiplus::Ok)
    {
        std::vector<Gdiplus::Point> mapped(own.size());
        for (size_t i = 0; i < own.size(); i++) mapped[i] = Gdiplus::Point(own[i].x, own[i].y);
        inverse.TransformPoints(mapped.data(), count);
        for (size_t i = 0; i < own.size(); i++) own[i] = POINT{mapped[i].X, mapped[i].Y};
    }
    zRect bounds;
    esGraph::GetPathBounds(own.data(), types, count, bounds);
    m_rcDest = RECT{bounds.left - 100, bounds.top - 100, bounds.right + 100, bounds.bottom + 100};
    if (esGradientBrush* gradient = dynamic_cast<esGradientBrush*>(this)) gradient->SetPathRect(&m_rcDest);
}

int esPicBrush::GetInvertMatrix(Gdiplus::Matrix* out) const
{
    if (!out) return 0;
    Gdiplus::Matrix m(m_fMatrix[0], m_fMatrix[1], m_fMatrix[2], m_fMatrix[3], m_fMatrix[4], m_fMatrix[5]);
    if (!m.IsInvertible() || m.Invert() != Gdiplus::Ok) return 0;
    float e[6];
    m.GetElements(e);
    out->SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
    return 1;
}

void esBrushEx::SerializeMatrix(zArchive& ar)
{
    static const float identity[6] = {1, 0, 0, 1, 0, 0};
    if (ar.IsStoring())
    {
        BYTE mask = 0;
        for (int i = 0; i < 6; i++)
            if (m_fMatrix[i] != identity[i]) mask |= (BYTE)(1 << i);
        ar.WriteByte(mask);
        for (int i = 0; i < 6; i++)
            if (mask & (1 << i)) ar.WriteFloat(m_fMatrix[i]);
        return;
    }
    const BYTE mask = ar.ReadByte();
    if (mask & 0xC0) zApiThrowMemoryException();
    for (int i = 0; i < 6; i++)
        m_fMatrix[i] = (mask & (1 << i)) ? ar.ReadFloat() : identity[i];
}

int esHatchBrushEx::IsEqual(esBrush* other)
{
    return esHatchBrush::IsEqual(other) && static_cast<esHatchBrushEx*>(other)->m_byScale == m_byScale;
}

void esHatchBrushEx::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esBrush::Serialize(ar, sheet, flags);
    SerializeMatrix(ar);
    if (ar.IsStoring())
    {
        ar.WriteWord((WORD)m_nStyle);
        ar.WriteDWord(m_crFore);
        ar.WriteDWord(m_crBack);
        ar.WriteByte(m_byScale);
        return;
    }
    m_nStyle = ar.ReadWord();
    m_crFore = ar.ReadDWord();
    m_crBack = ar.ReadDWord();
    m_byScale = ar.ReadByte();
}

void esGradientBrush::Serialize(zArchive&, esStyleSheet*, WORD)
{
    zApiThrowMemoryException();
}

void esTextureBrush::Serialize(zArchive&, esStyleSheet*, WORD)
{
    zApiThrowMemoryException();
}

esBrush* esBrush::CreateFromBrushInfo(esBrushInfo* info, esStyleSheet* sheet)
{
    if (!info) return nullptr;
    const BYTE alpha = info->m_byAlpha;
    switch (info->m_byType)
    {
    case ES_BRUSH_SOLID: return new esSolidBrush(info->m_crSolid, alpha);
    case ES_BRUSH_HATCH: return new esHatchBrush(info->m_nHatchStyle, info->m_crHatch, info->m_crHatchBack, alpha);
    case ES_BRUSH_OLD_HATCH:
        // The old hatch type is stored as the extended one from now on.
        info->m_byType = ES_BRUSH_HATCH_EX;
        [[fallthrough]];
    case ES_BRUSH_HATCH_EX:
    {
        esHatchBrushEx* hatch = new esHatchBrushEx(info->m_nHatchStyle, info->m_crHatch, info->m_crHatchBack, alpha);
        hatch->SetScale(info->m_byHatchOption);
        return hatch;
    }
    case ES_BRUSH_GRADIENT: return new esGradientBrush(*info);
    case ES_BRUSH_TEXTURE:
    {
        if (info->GetImageIndex2(sheet) == 0xFFFF) return nullptr;
        auto* texture = new esTextureBrush(info->GetImage2(), info->m_fTextureScale, alpha);
        texture->SetOffset(info->m_fFocusX, info->m_fFocusY);
        return texture;
    }
    case ES_BRUSH_PICTURE:
        if (info->GetImageIndex1(sheet) == 0xFFFF) return nullptr;
        return new esPicBrush(info->GetImage1(), alpha);
    default: return nullptr;
    }
}

void esBrush::FillPath(esRender* render, const Gdiplus::Matrix*, eg_graphics::egPath& path, int)
{
    egGraphics* g = render ? render->GetGraphics(3) : nullptr;
    if (!g) return;
    Gdiplus::Rect bounds;
    if (!path.GetBounds(&bounds, nullptr, nullptr) || bounds.Width <= 0 || bounds.Height <= 0) return;
    RECT rect{bounds.X, bounds.Y, bounds.X + bounds.Width, bounds.Y + bounds.Height};
    const UINT state = g->Save();
    g->SetClip(&path);
    FillRect(render, &rect);
    g->Restore(state);
}

void esSolidBrush::FillRect(esRender* render, RECT* rect)
{
    egGraphics* g = render && rect ? render->GetGraphics(3) : nullptr;
    if (!g) return;
    eg_graphics::egSolidBrush brush{Gdiplus::Color(render->MakeBrushColor(m_crColor, m_byAlpha))};
    g->FillRectangle(&brush, ToGdip(*rect));
}

int esBrush::LoadByRect(elfPage*, elfSubject*, RECT*)
{
    return 0;
}

int esSolidBrush::LoadByRect(elfPage* page, elfSubject* subject, RECT* rect)
{
    if (!page || !subject || !rect) return 0;
    subject->Add(page, new elfSolidBrush(page->toARGB(m_crColor, m_byAlpha, 0)), 1);
    return 1;
}

void esHatchBrush::FillRect(esRender* render, RECT* rect)
{
    egGraphics* g = render && rect ? render->GetGraphics(3) : nullptr;
    if (!g) return;
    const DWORD back = m_crBack ? render->MakeBrushColor(m_crBack, m_byAlpha) : 0;
    eg_graphics::egHatchBrush brush((Gdiplus::HatchStyle)m_nStyle, render->MakeBrushColor(m_crFore, m_byAlpha),
                                    back);
    g->FillRectangle(&brush, ToGdip(*rect));
}

int esHatchBrush::LoadByRect(elfPage* page, elfSubject* subject, RECT* rect)
{
    if (!page || !subject || !rect) return 0;
    const DWORD fore = SceneBrushColor(page, m_crFore, m_byAlpha);
    const DWORD back = SceneBrushColor(page, m_crBack, m_byAlpha);
    if (!fore && !back) return 0;
    if (m_nStyle > 52)
    {
        if (!fore) return 0;
        subject->Add(page, new elfSolidBrush(fore), 1);
        return 1;
    }
    subject->Add(page, new elfHatchBrush((BYTE)m_nStyle, fore, back), 1);
    return 1;
}

int esHatchBrushEx::LoadByRect(elfPage* page, elfSubject* subject, RECT* rect)
{
    if (!page || !subject || !rect) return 0;
    SetDestRect(rect);
    const DWORD fore = SceneBrushColor(page, m_crFore, m_byAlpha);
    const DWORD back = SceneBrushColor(page, m_crBack, m_byAlpha);
    if (!(fore >> 24) && !(back >> 24)) return 0;
    auto* hatch = new elfHatchBrushEx((BYTE)m_nStyle, m_byScale, fore, back);
    hatch->SetTransfrom(m_fMatrix);
    subject->Add(page, hatch, 1);
    return 1;
}

void esHatchBrushEx::FillRect(esRender* render, RECT* rect)
{
    egGraphics* g = render && rect ? render->GetGraphics(3) : nullptr;
    if (!g) return;
    // The hatch starts at the destination's corner, so that it moves with the object.
    const RECT dest = LayoutRect(m_rcDest, rect);
    g->SetRenderingOrigin(dest.left, dest.top);
    esHatchBrush::FillRect(render, rect);
}

esGradientBrush::esGradientBrush(const esBrushInfo& info)
    : esBrush(ES_BRUSH_GRADIENT, info.m_byAlpha), m_pInfo(info.Clone()), m_nShape((int)(info.m_dwStyle & 0xF)), m_nAngle(info.m_nAngle),
      m_fFocusX(info.m_fFocusX), m_fFocusY(info.m_fFocusY),
      m_nCount(std::clamp(info.m_nStopCount, 0, ES_BRUSH_MAX_STOPS))
{
    std::copy(info.m_crStops, info.m_crStops + ES_BRUSH_MAX_STOPS, m_crStops);
    std::copy(info.m_fPositions, info.m_fPositions + ES_BRUSH_MAX_STOPS, m_fPositions);
}

void esGradientBrush::FillRect(esRender* render, RECT* rect)
{
    egGraphics* g = render && rect ? render->GetGraphics(3) : nullptr;
    if (!g || m_nCount < 1) return;
    DWORD colours[ES_BRUSH_MAX_STOPS];
    for (int i = 0; i < m_nCount; i++) colours[i] = render->MakeBrushColor(m_crStops[i], m_byAlpha);
    if (m_nCount == 1)
    {
        eg_graphics::egSolidBrush brush{Gdiplus::Color(colours[0])};
        g->FillRectangle(&brush, ToGdip(*rect));
        return;
    }
    const RECT dest = LayoutRect(m_rcDest, rect);
    if (m_nShape == 0)
    {
        eg_graphics::egLinearGradientBrush brush(ToGdip(dest), colours[0], colours[m_nCount - 1], (float)m_nAngle);
        brush.SetInterpolationColors(colours, m_fPositions, m_nCount);
        g->FillRectangle(&brush, ToGdip(*rect));
        return;
    }
    const RECT area = LayoutRect(m_rcPath, &dest);
    eg_graphics::egPathGradientBrush brush((eg_gi::egGradientMode)m_nShape, ToGdip(area));
    brush.SetInterpolationColors(colours, m_fPositions, m_nCount);
    brush.SetCenterPoint(Gdiplus::PointF(area.left + m_fFocusX * (float)(area.right - area.left),
                                         area.top + m_fFocusY * (float)(area.bottom - area.top)));
    g->FillRectangle(&brush, ToGdip(*rect));
}

int esGradientBrush::LoadByRect(elfPage* page, elfSubject* subject, RECT* rect)
{
    if (!page || !subject || !rect || m_nCount < 1) return 0;
    DWORD colours[ES_BRUSH_MAX_STOPS];
    for (int i = 0; i < m_nCount; i++) colours[i] = SceneBrushColor(page, m_crStops[i], m_byAlpha);
    if (m_nCount == 1)
    {
        subject->Add(page, new elfSolidBrush(colours[0]), 1);
        return 1;
    }
    const RECT dest = LayoutRect(m_rcDest, rect);
    if (m_nShape == 0)
    {
        auto* linear = new elfLinearGradientBrush(colours[0], colours[m_nCount - 1], (float)m_nAngle, dest);
        linear->SetInterpolationColors(colours, m_fPositions, m_nCount);
        linear->SetTransfrom(m_fMatrix);
        subject->Add(page, linear, 1);
        return 1;
    }
    const RECT area = LayoutRect(m_rcPath, &dest);
    const float w = (float)(area.right - area.left), h = (float)(area.bottom - area.top);
    auto* path = new elfPathGradientBrush(m_nShape, (float)area.left, (float)area.top, w, h);
    path->SetInterpolationColors(colours, m_fPositions, m_nCount);
    path->SetCenterPoint(area.left + m_fFocusX * w, area.top + m_fFocusY * h);
    subject->Add(page, path, 1);
    return 1;
}

esTextureBrush::esTextureBrush(BYTE kind, esDtImg* image, float scale, BYTE alpha)
    : esBrush(kind, alpha), m_pImage(image), m_fScale(scale)
{
    if (m_pImage) m_pImage->AddRef();
}

esTextureBrush::~esTextureBrush()
{
    if (m_pImage) m_pImage->Release();
}

void esTextureBrush::FillRect(esRender* render, RECT* rect)
{
    egGraphics* g = render && rect ? render->GetGraphics(3) : nullptr;
    Gdiplus::Image* picture = m_pImage ? m_pImage->GetImage() : nullptr;
    if (!g || !picture) return;
    const RECT dest = LayoutRect(m_rcDest, rect);
    eg_graphics::egTextureBrush brush(picture);
    // Tiles start at the destination's corner, at the stored scale.
    brush.TranslateTransform((float)dest.left, (float)dest.top);
    if (m_fScale > 0) brush.ScaleTransform(m_fScale, m_fScale);
    g->FillRectangle(&brush, ToGdip(*rect));
}

int esTextureBrush::LoadByRect(elfPage* page, elfSubject* subject, RECT* rect)
{
    if (!page || !subject || !rect || !m_pImage) return 0;
    const RECT dest = LayoutRect(m_rcDest, rect);
    auto* bitmap = new elfBitmapBrush();
    BYTE digest[16];
    m_pImage->GetMD5().GetDigestBytes(digest);
    bitmap->SetDigest(digest);
    // Placement in page units: image pixels scaled onto the destination.
    Gdiplus::Image* picture = m_pImage->GetImage();
    const float iw = picture ? (float)picture->GetWidth() : 0.0f, ih = picture ? (float)picture->GetHeight() : 0.0f;
    if (m_byKind == 22)
    {
        const float sx = iw > 0 ? (float)(dest.right - dest.left) / iw : 1.0f;
        const float sy = ih > 0 ? (float)(dest.bottom - dest.top) / ih : 1.0f;
        const float placement[6] = {sx, 0, 0, sy, (float)dest.left, (float)dest.top};
        bitmap->SetTransfrom(placement);
        bitmap->SetWrapMode(4);
    }
    else
    {
        const float s = m_fScale > 0 ? m_fScale : 1.0f;
        const float placement[6] = {s, 0, 0, s, (float)dest.left, (float)dest.top};
        bitmap->SetTransfrom(placement);
        bitmap->SetWrapMode(0);
    }
    bitmap->SetOpacity(m_byAlpha);
    subject->Add(page, bitmap, 1);
    return 1;
}

void esPicBrush::FillRect(esRender* render, RECT* rect)
{
    egGraphics* g = render && rect ? render->GetGraphics(3) : nullptr;
    Gdiplus::Image* picture = m_pImage ? m_pImage->GetImage() : nullptr;
    if (!g || !picture) return;
    const RECT dest = LayoutRect(m_rcDest, rect);
    eg_graphics::egImage image(picture);
    g->DrawImage(&image, ToGdip(dest), 0, 0, (int)picture->GetWidth(), (int)picture->GetHeight(), m_byAlpha);
}

// ---------------------------------------------------------------- descriptions of live brushes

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
        return;
    }
    // Alpha is compared on its own above; the fill itself with both at one alpha.
    own.m_byAlpha = info->m_byAlpha;
    if (!own.IsEqual(info)) info->m_dwMixed |= own.m_dwValid & ~(DWORD)(ES_BI_TYPE | ES_BI_ALPHA);
}

void esSolidBrush::GetBrushInfo(esBrushInfo* info) const
{
    info->Clear();
    info->m_byAlpha = m_byAlpha;
    info->SetAsSolidBrush(m_crColor);
    info->NormalMasks(1);
}

void esHatchBrush::GetBrushInfo(esBrushInfo* info) const
{
    info->Clear();
    info->m_byType = m_byKind;
    info->m_nHatchStyle = m_nStyle;
    info->m_crHatch = m_crFore;
    info->m_crHatchBack = m_crBack;
    info->m_byAlpha = m_byAlpha;
    info->NormalMasks(1);
}

esGradientBrush::~esGradientBrush()
{
    delete m_pInfo;
}

void esGradientBrush::GetBrushInfo(esBrushInfo* info) const
{
    *info = *m_pInfo;
    info->NormalMasks(1);
}

void esTextureBrush::GetBrushInfo(esBrushInfo* info) const
{
    info->Clear();
    info->m_byType = m_byKind;
    info->m_byAlpha = m_byAlpha;
    if (m_byKind == ES_BRUSH_PICTURE)
        info->SetImage1(m_pImage);
    else
    {
        info->SetImage2(m_pImage);
        info->m_fTextureScale = m_fScale;
        info->m_fFocusX = m_fOffsetX;
        info->m_fFocusY = m_fOffsetY;
    }
    info->NormalMasks(1);
}
