// The formula box segment: alignment on the anchor, layout, dragging the text, crossing lines,
// drawing, the scene, hit tests, snapping, storage and undo.
#include "document/segments/essegformulabox.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/brushes/espeninfo.h"
#include "document/core/epgeometry.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/esseganchor.h"
#include "document/segments/essegmatrix.h"
#include "document/segments/estranspoints.h"
#include "document/segments/esundofield.h"
#include "document/shapes/esvertexgroup.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/esformulabox.h"
#include "document/text/erange.h"
#include "graphics/render/eggraphics.h"

namespace
{
// Files before this version keep no offsets and an old alignment code in the byte.
const DWORD kOffsetVersion = 0x01000303;
const BYTE kCentre = 4;
const BYTE kChemical = 9;
const BYTE kOldCode = 15;
// Anchor code 4 with ratios both ways: what every old free alignment becomes.
const BYTE kOldFree = 0x54;
// The outline stands this far around the formula; the preview lets the centre go this far
// beyond the formula's half size; a line end this near the anchor starts at the formula.
const int kOutlineMargin = 100;
const int kDragLimit = 600;
const int kNearAnchor = 100;
// Selection kinds of the formula's inside.
const int kHitInside = 23;
const int kHitInsideEx = 24;
const DWORD kChemicalHandle = 0x44620000;
const DWORD kEditedOver = 0x10000000;
const DWORD kChemicalFontType = 0x80000;
const WORD kChemicalLineOffset = 100;
// Snap kinds the segment offers: its anchor, its outline corners and the middles of its sides.
const DWORD kSnapAnchor = 2;
const DWORD kSnapCorners = 128;
const DWORD kSnapMiddles = 64;

// A float index read back as an int, rounded half away from zero and kept in range.
int IndexOf(float v, int count)
{
    if (!std::isfinite(v) || count <= 0) return 0;
    const double clamped = std::clamp((double)v, 0.0, (double)(count - 1));
    return (int)zFtoL(clamped);
}

double Ratio(LONG part, int whole)
{
    return whole == 0 ? 0.0 : (double)part / whole;
}

LONG Trunc(double v)
{
    return (LONG)std::clamp(std::trunc(v), -2147483648.0, 2147483647.0);
}

LONG Round(double v)
{
    return zFtoL(std::clamp(v, -2147483648.0, 2147483647.0));
}

int LineCount(const esFormulaBox* f)
{
    int n = 0;
    for (esTextLine* l = f->GetFirst(); l; l = l->m_pNext)
        if (l->isKindOf(esEQLine::ID())) n++;
    return n;
}

// The characters of the line at the position (the last line when there are fewer).
int CharCount(const esFormulaBox* f, int line)
{
    const esEQLine* found = nullptr;
    int i = 0;
    for (esTextLine* l = f->GetFirst(); l; l = l->m_pNext)
    {
        if (!l->isKindOf(esEQLine::ID())) continue;
        found = static_cast<const esEQLine*>(l);
        if (i++ == line) break;
    }
    return found ? found->length() : 0;
}
} // namespace

const WCHAR esSegFormulaBox::classid_esSegFormulaBox[] = u"esSegFormulaBox";
ZOBJECT_IDENTITY(esSegFormulaBox, esSeg)

WORD esSegFormulaBox::m_wDefStyle = 0x0100;

esSegFormulaBox::esSegFormulaBox()
    : m_pFormula(new esFormulaBox), m_btAlign(kCentre), m_fOffsetX(0), m_fOffsetY(0), m_dwBackColor(0)
{
    m_wType = ES_SEG_FORMULABOX;
    m_pFormula->SetParent(this);
    m_pFormula->SetFlags((WORD)(m_pFormula->GetFlags() | ES_EQB_DISPLAY));
}

esSegFormulaBox::esSegFormulaBox(zPoint pt) : esSegFormulaBox()
{
    const POINT one[1] = {pt};
    AddLines(one, 1);
    m_pFormula->AddLines(1);
}

esSegFormulaBox::~esSegFormulaBox()
{
    delete m_pFormula;
}

int esSegFormulaBox::IsHasTUI() const
{
    return m_pFormula->GetUI() ? 1 : 0;
}

int esSegFormulaBox::AnchorCode() const
{
    const int code = m_btAlign & 0x0F;
    return code == 13 || code == 14 ? kCentre : code;
}

POINT esSegFormulaBox::AnchorOnPage() const
{
    return esAnchorOnPage(*this);
}

// ---------------------------------------------------------------- creation and styles

void esSegFormulaBox::InitializeEqbox(esStyleSheet* sheet, int invert)
{
    m_dwBackColor = m_def_font.m_crBack;
    const bool chem = (m_wDefStyle & 0x8000) != 0;
    m_btAlign = chem != (invert != 0) ? kChemical : kCentre;
    const DWORD type = chem ? kChemicalFontType : sheet ? sheet->ModeToType((WORD)(m_wDefStyle & 0x0F)) : 0;
    m_pFormula->ResetFont(&m_def_font, sheet, type);
    OnCreate(sheet);
}

void esSegFormulaBox::OnCreate(esStyleSheet* sheet)
{
    m_pFormula->Initialize(sheet);
    if (!IsChemical()) return;
    m_pFormula->m_nLineOffset = kChemicalLineOffset;
    m_pFormula->SetFlags(0);
    m_pFormula->SetModifiedFlags(0);
}

void esSegFormulaBox::ModifyStyle(const esFont* font, esFontSheet* fonts, esUndo* undo)
{
    if (!font) return;
    if (font->m_crBack != m_dwBackColor)
    {
        if (undo) undo->Rec_DWord(this, ES_UNDO_FBOX_BACKCOLOR, m_dwBackColor);
        m_dwBackColor = font->m_crBack;
        SetModifiedFlags(0);
    }
    if (!m_pFormula->GetFirst()) return;
    for (esTextLine* l = m_pFormula->GetFirst(); l; l = l->m_pNext) l->ModifyFonts(font, 0x1F0010, 0, fonts, eRange(l), undo);
    m_pFormula->SetModifiedFlags(0);
}

void esSegFormulaBox::SetTextColor(DWORD colour, esFontSheet* fonts)
{
    esFont font;
    font.SetColor(colour);
    for (esTextLine* l = m_pFormula->GetFirst(); l; l = l->m_pNext)
        l->ModifyFonts(&font, 0x100000, 0, fonts, eRange(l), esObject::GetUndo());
    m_pFormula->SetModifiedFlags(0);
}

// ---------------------------------------------------------------- alignment and layout

void esSegFormulaBox::ConvertOldAlign()
{
    const int old = (m_btAlign >> 4) & 0x0F;
    const int w = m_pFormula->m_nWidth, h = m_pFormula->Height();
    m_fOffsetX = 0;
    m_fOffsetY = 0;
    static const BYTE kBoxCode[16] = {0, 0xFF, 1, 0xFF, 2, 0xFF, 0xFF, 3, 5, 0xFF, 0xFF, 6, 0xFF, 7, 0xFF, 8};
    if (kBoxCode[old] != 0xFF)
    {
        m_btAlign = kBoxCode[old];
        return;
    }
    m_btAlign = kOldFree;
    // Ratios of an empty formula are 0, never a division by zero.
    switch (old)
    {
    case 1:
    case 12:
        m_fOffsetX = (float)Ratio(m_pFormula->GetChrOffset(0, 0).x, w);
        m_fOffsetY = old == 12 ? 1.0f : 0.0f;
        break;
    case 3:
    case 14:
        m_fOffsetX = (float)Ratio(m_pFormula->GetChrOffset(-1, 0).x, w);
        m_fOffsetY = old == 14 ? 1.0f : 0.0f;
        break;
    case 5:
    case 6:
        m_fOffsetX = old == 6 ? 1.0f : 0.0f;
        m_fOffsetY = (float)Ratio(m_pFormula->GetChrOffset(0, 0).y, h);
        break;
    default: // 9, 10
        m_fOffsetX = old == 10 ? 1.0f : 0.0f;
        m_fOffsetY = (float)Ratio(m_pFormula->GetChrOffset(0, -1).y, h);
        break;
    }
}

POINT esSegFormulaBox::GetAlignOffset()
{
    if ((m_btAlign & 0x0F) == kOldCode) ConvertOldAlign();
    const int w = m_pFormula->m_nWidth, h = m_pFormula->Height();
    const int code = AnchorCode();
    const int free = (m_btAlign >> 4) & 0x0F;
    if (!free)
    {
        switch (code)
        {
        case 9: return m_pFormula->GetChrOffset(0, 0);
        case 10: return m_pFormula->GetChrOffset(-1, 0);
        case 11: return m_pFormula->GetChrOffset(0, -1);
        case 12: return m_pFormula->GetChrOffset(-1, -1);
        default: break;
        }
        const int col = code % 3, row = code / 3;
        return POINT{col == 0 ? 0 : col == 1 ? w / 2 : w, row == 0 ? 0 : row == 1 ? h / 2 : h};
    }
    if (code > 8)
    {
        // Indexes from a file or a drag are kept inside the formula.
        const int line = IndexOf(m_fOffsetY, LineCount(m_pFormula));
        const int chr = IndexOf(m_fOffsetX, CharCount(m_pFormula, line));
        return m_pFormula->GetChrOffset(chr, line);
    }
    auto along = [](int mode, int size, float offset) -> LONG {
        switch (mode)
        {
        case 0: return size / 2;
        case 1: return Trunc((double)size * offset);
        case 2: return Trunc((double)Trunc(offset) + size);
        default: return Trunc(-(double)Trunc(offset));
        }
    };
    return POINT{along(free & 3, w, m_fOffsetX), along((free >> 2) & 3, h, m_fOffsetY)};
}

void esSegFormulaBox::Build(int)
{
    if (m_pFormula->IsModified()) m_pFormula->RecalcLayout();
    if (m_nVertex < 1)
    {
        SetPtInfo(nullptr, nullptr, 0, ES_PATH_LINE, 0);
        return;
    }
    const POINT a = GetAlignOffset();
    // A hostile anchor or offset from a file must not carry the box and its outline past the
    // integer range: the position is kept within 2^29 either way.
    const double limit = 1 << 29;
    m_pFormula->m_nX = Trunc(std::clamp((double)m_pVertex[0].x - a.x, -limit, limit));
    m_pFormula->m_nY = Trunc(std::clamp((double)m_pVertex[0].y - a.y, -limit, limit));
    RECT r = m_pFormula->GetBounds();
    // A formula as wide as the range (its box held at the range's end) keeps its outline there.
    const LONG l = zHoldL((long long)r.left - kOutlineMargin), t = zHoldL((long long)r.top - kOutlineMargin);
    const LONG rr = zHoldL((long long)r.right + kOutlineMargin), b = zHoldL((long long)r.bottom + kOutlineMargin);
    POINT* five = new POINT[5]{{l, t}, {rr, t}, {rr, b}, {l, b}, {l, t}};
    SetPtInfo(five, nullptr, 5, ES_PATH_LINE, 1);
}

void esSegFormulaBox::RecalcLayout()
{
    // A formula whose size changed needs its outline again, not only its own layout.
    if (m_pFormula->IsModified()) Build(0);
    esSeg::RecalcLayout();
}

// ---------------------------------------------------------------- dragging and crossing lines

int esSegFormulaBox::HandMoveText(POINT& delta, int preview)
{
    Gdiplus::Matrix inverse;
    inverse.Multiply(&m_matrix, Gdiplus::MatrixOrderAppend);
    if (!inverse.IsInvertible() || inverse.Invert() != Gdiplus::Ok) return 0;
    if (m_pFormula->IsModified()) m_pFormula->RecalcLayout();
    float v[6];
    inverse.GetElements(v);
    const double dx = delta.x, dy = delta.y;
    const LONG Dx = Round(dx * v[0] + dy * v[2]), Dy = Round(dx * v[1] + dy * v[3]);
    const int W2 = m_pFormula->m_nWidth / 2, H2 = m_pFormula->Height() / 2;
    const POINT A = GetAlignOffset();
    const bool onChar = AnchorCode() > 8;
    INT64 x = (INT64)W2 - A.x + Dx, y = (INT64)H2 - A.y + Dy;
    if (preview)
    {
        if (onChar)
        {
            int cx = (int)std::clamp<INT64>(x, INT32_MIN, INT32_MAX), cy = (int)std::clamp<INT64>(y, INT32_MIN, INT32_MAX);
            m_pFormula->CheckOffset(cx, cy, 0);
            x = cx, y = cy;
        }
        else
        {
            x = std::clamp<INT64>(x, -(INT64)(W2 + kDragLimit), W2 + kDragLimit);
            y = std::clamp<INT64>(y, -(INT64)(H2 + kDragLimit), H2 + kDragLimit);
        }
        const double lx = (double)(x - ((INT64)W2 - A.x)), ly = (double)(y - ((INT64)H2 - A.y));
        float e[6];
        m_matrix.GetElements(e);
        delta.x = Round(lx * e[0] + ly * e[2]);
        delta.y = Round(lx * e[1] + ly * e[3]);
        return 1;
    }
    BYTE align;
    float newX, newY;
    if (onChar)
    {
        align = (BYTE)((m_btAlign & 0x0F) | 0x10);
        int cx = (int)std::clamp<INT64>(x, INT32_MIN, INT32_MAX), cy = (int)std::clamp<INT64>(y, INT32_MIN, INT32_MAX);
        m_pFormula->CheckOffset(cx, cy, 1);
        newX = (float)cx;
        newY = (float)cy;
    }
    else
    {
        // Anchor right of the formula (2), left of it (3), or inside it as a ratio (1).
        auto along = [](INT64 c, int half, float& offset) -> int {
            if (-c >= half)
            {
                offset = (float)(-c - half);
                return 2;
            }
            if (c >= half)
            {
                offset = (float)(c - half);
                return 3;
            }
            offset = (float)(((double)half - c) / (2.0 * half));
            return 1;
        };
        const int hm = along(x, W2, newX);
        const int vm = along(y, H2, newY);
        align = (BYTE)((m_btAlign & 0x0F) | (hm << 4) | (vm << 6));
    }
    esMoveAnchored(this, {ES_UNDO_FBOX_OFFSETX, ES_UNDO_FBOX_OFFSETY, ES_UNDO_FBOX_ALIGN}, m_fOffsetX,
                   m_fOffsetY, m_btAlign, newX, newY, align);
    SetModifiedFlags(0);
    return 1;
}

void esSegFormulaBox::GetEntersectInfo(zPoint a, zPoint b, double& ta, double& tb)
{
    if (!m_pPts) Build(0);
    if (!m_pPts) return;
    const POINT anchor = AnchorOnPage();
    if (distance(a, zPoint(anchor.x, anchor.y)) < kNearAnchor)
        GetEntersectInfo_Proc(a, b, ta);
    else if (distance(b, zPoint(anchor.x, anchor.y)) < kNearAnchor)
        GetEntersectInfo_Proc(b, a, tb);
}

void esSegFormulaBox::GetEntersectInfo_Proc(zPoint from, zPoint to, double& t)
{
    if (!m_pPts || m_nPts < 5) return;
    if (AnchorCode() <= 8 || LineCount(m_pFormula) == 1)
    {
        for (int i = 0; i < 4; i++)
        {
            double u = 0;
            if (esGraph::Jiao_LineLine(from, to, m_pPts[i], m_pPts[i + 1], u) && u > t) t = u;
        }
        return;
    }
    POINT f = Invert(POINT{from.x, from.y}), e = Invert(POINT{to.x, to.y});
    f.x -= m_pFormula->m_nX, f.y -= m_pFormula->m_nY;
    e.x -= m_pFormula->m_nX, e.y -= m_pFormula->m_nY;
    m_pFormula->GetEntersectInfo(zPoint(f.x, f.y), zPoint(e.x, e.y), t);
}

// ---------------------------------------------------------------- object slots

void esSegFormulaBox::CollectStyles(esStyleSheet* sheet) const
{
    m_pFormula->CollectStyles(sheet, 255);
}

void esSegFormulaBox::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    if (!src || src == this || !src->isKindOf(esSegFormulaBox::ID())) return;
    const auto* from = static_cast<const esSegFormulaBox*>(src);
    // The base copies the one anchor and the matrix.
    esSeg::CopyFrom(src, exchanger);
    m_btAlign = from->m_btAlign;
    m_dwBackColor = from->m_dwBackColor;
    m_fOffsetX = from->m_fOffsetX;
    m_fOffsetY = from->m_fOffsetY;
    m_pFormula->CopyFrom(from->m_pFormula, exchanger);
    if (exchanger) m_pFormula->Initialize(exchanger->GetDestSheet());
    SetModifiedFlags(0);
}

void esSegFormulaBox::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code == ES_UNDO_FBOX_ANCHOR)
    {
        POINT now{0, 0};
        if (m_nVertex > 0) now = m_pVertex[0];
        out << code << now;
        POINT back;
        in >> back;
        if (m_nVertex > 0) m_pVertex[0] = back;
    }
    else if (!esSwapUndoSlots(code, out, in, esSlot(ES_UNDO_FBOX_BACKCOLOR, m_dwBackColor),
                              esSlot(ES_UNDO_FBOX_ALIGN, m_btAlign),
                              esFiniteSlot(ES_UNDO_FBOX_OFFSETX, m_fOffsetX),
                              esFiniteSlot(ES_UNDO_FBOX_OFFSETY, m_fOffsetY)))
    {
        esSeg::Undo(code, out, in);
        return;
    }
    SetModifiedFlags(0);
}

void esSegFormulaBox::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    const bool withMatrix = !(flags & 1);
    if (ar.IsStoring())
    {
        const POINT anchor = m_nVertex > 0 ? m_pVertex[0] : POINT{0, 0};
        ar << m_wType << m_btAlign << m_dwBackColor << anchor << m_fOffsetX << m_fOffsetY;
        if (withMatrix) m_matrix.Serialize(ar);
        m_pFormula->Serialize(ar, sheet, flags);
        esObject::Serialize(ar, sheet, flags);
        return;
    }
    // Read aside first: a damaged record leaves the segment as it was, up to the formula.
    BYTE align = ar.ReadByte();
    DWORD colour = ar.ReadDWord();
    POINT anchor;
    ar >> anchor;
    if (sheet) colour = sheet->ToEpColor(colour, 17);
    float ox = 0, oy = 0;
    if (sheet && sheet->version() < kOffsetVersion)
        align = (BYTE)((align << 4) | kOldCode);
    else
    {
        ox = ar.ReadFloat();
        oy = ar.ReadFloat();
        if (!std::isfinite(ox) || !std::isfinite(oy)) zApiThrowMemoryException();
    }
    esMatrixObj matrix;
    if (withMatrix) matrix.SerializeFinite(ar);
    if (!sheet) ar.ReadWord();
    m_pFormula->Serialize(ar, sheet, flags);
    m_pFormula->Initialize(sheet);
    esObject::Serialize(ar, sheet, flags);
    const POINT one[1] = {anchor};
    delete[] m_pVertex;
    m_pVertex = nullptr;
    m_nVertex = 0;
    AddLines(one, 1);
    m_btAlign = align;
    m_dwBackColor = colour;
    m_fOffsetX = ox;
    m_fOffsetY = oy;
    if (withMatrix) m_matrix.CopyFrom(matrix);
    SetModifiedFlags(0);
}

int esSegFormulaBox::OnMessage(esMessage* msg, DWORD pass)
{
    if (m_pFormula->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esSeg::OnMessage(msg, pass);
}

int esSegFormulaBox::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esSeg::IsEqual(other, sheet) || !other->isKindOf(esSegFormulaBox::ID())) return 0;
    const auto* f = static_cast<const esSegFormulaBox*>(other);
    return f->m_btAlign == m_btAlign && f->m_dwBackColor == m_dwBackColor && f->m_fOffsetX == m_fOffsetX &&
                   f->m_fOffsetY == m_fOffsetY && m_pFormula->IsEqual(f->m_pFormula, sheet)
               ? 1
               : 0;
}

void esSegFormulaBox::MovePoint(zPoint pt, int, UINT, esObjCheck*)
{
    if (m_nVertex < 1) return;
    m_pVertex[0] = Invert(POINT{pt.x, pt.y});
}

// ---------------------------------------------------------------- segment slots

void esSegFormulaBox::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    if (!render) return;
    if (dp && (dp->flags & kEditedOver)) return;
    if (m_pFormula->IsModified() || !m_pPts) Build(0);
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    if (m_dwBackColor != 0 && m_pPts)
    {
        const POINT* pts = get_safe_points(m);
        std::vector<Gdiplus::Point> points((size_t)m_nPts);
        for (int i = 0; i < m_nPts; i++) points[(size_t)i] = Gdiplus::Point(pts[i].x, pts[i].y);
        eg_graphics::egPath path(points.data(), m_pTypes, m_nPts);
        eg_graphics::egSolidBrush brush(Gdiplus::Color(render->MakeSolidColor(m_dwBackColor, 255)));
        g->FillPath(&brush, &path);
    }
    Gdiplus::Matrix combined = esOwnThenView(m_matrix, m);
    const UINT state = g->Save();
    g->MultiplyTransform(&combined, Gdiplus::MatrixOrderPrepend);
    m_pFormula->OnDraw(render);
    if (render->IsEditMode()) m_pFormula->DrawEdge(render, IsSelected(render));
    g->Restore(state);
    if (dp && dp->pen && dp->pen->IsVisible())
    {
        // The outline only: the formula is drawn already and a fill would cover it.
        tag_DRAWPARAM outline = *dp;
        outline.brush = nullptr;
        esSeg::Draw(render, &outline, m);
    }
}

void esSegFormulaBox::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!subject) return;
    if (m_pFormula->IsModified() || !m_pPts) Build(0);
    RECT fr = m_pFormula->GetBounds();
    subject->SetRectB(&fr, &m_matrix);
    if (!GetParent() || !m_pPts) return;
    Gdiplus::Matrix inverse;
    inverse.Multiply(&m_matrix, Gdiplus::MatrixOrderAppend);
    if (m_dwBackColor != 0 && inverse.IsInvertible() && inverse.Invert() == Gdiplus::Ok)
    {
        subject->Add(page, new elfSolidBrush(m_dwBackColor), 0);
        auto* geometry = new elfPathGeometry(2);
        POINT* local = get_safe_points(&inverse);
        if (local) geometry->AddPathEx(local, m_pTypes, m_nPts, 1);
        subject->Add(page, geometry, 0);
    }
    if (page)
    {
        // The formula's lines load inside its own rectangle; the page's part is put back after.
        const RECT saved = page->GetLoadRect();
        page->SetLoadContext(&fr, page->GetLoadPageID(), page->GetLoadPageNumber(), page->GetLoadNumberResult());
        m_pFormula->Load(page, subject, 0, 0, 0, 1.0f, nullptr, nullptr);
        page->SetLoadContext(&saved, page->GetLoadPageID(), page->GetLoadPageNumber(), page->GetLoadNumberResult());
    }
    if (dp && subject->AddPen(page, dp->pen, 1))
    {
        auto* frame = new elfSimpleGeometry(1);
        frame->AddRectangle(&fr);
        subject->Add(page, frame, 0);
    }
}

int esSegFormulaBox::MoveAcmePoints(esVertexGroup* group, POINT* pts, int n)
{
    if (pts && n > 0 && group && group->GetAcmeList() && group->GetAcmeList()[0].GetIndex() == 0 && m_nVertex > 0)
    {
        m_pVertex[0] = Invert(pts[0]);
        SetModifiedFlags(0);
    }
    return 1;
}

int esSegFormulaBox::HitTest(esHitTest* test, int flag)
{
    if (!test || !m_pPts || m_nPts < 5) return 0;
    int kind = 0;
    if (flag == 0 && test->HitTestLines(m_pPts, 5))
        kind = ES_HIT_OUTLINE;
    else if (test->IsPtInGon(m_pPts, m_nPts))
        kind = flag ? kHitInsideEx : kHitInside;
    if (!kind) return 0;
    test->SetSelInfo(kind, this, 0);
    return 1;
}

int esSegFormulaBox::GetDefaultPtOrg(POINT* pt)
{
    if (pt) *pt = AnchorOnPage();
    return 1;
}

int esSegFormulaBox::GetCtlPts(esVertexList* list, int)
{
    if (!list || m_nVertex < 1) return 1;
    POINT* one = new POINT[1]{AnchorOnPage()};
    DWORD* kind = new DWORD[1]{IsChemical() ? kChemicalHandle : 0};
    list->AddVertexInfo(new esVertexInfo(one, kind, 1, this));
    return 1;
}

int esSegFormulaBox::DoSnap(esSnapManager* snap)
{
    if (!snap || m_nVertex < 1) return 0;
    if (!m_pPts) Build(0);
    if (snap->IsSnapable(kSnapAnchor)) snap->SnapPoint(zPoint(m_pVertex[0].x, m_pVertex[0].y), &m_matrix, (int)kSnapAnchor);
    if (!m_pPts || m_nPts < 2) return 0;
    if (snap->IsSnapable(kSnapCorners)) snap->SnapPoints(m_pPts, m_nPts - 1, (int)kSnapCorners);
    if (snap->IsSnapable(kSnapMiddles))
        for (int i = 0; i + 1 < m_nPts; i++)
            snap->SnapPoint((LONG)(((INT64)m_pPts[i].x + m_pPts[i + 1].x) / 2), (LONG)(((INT64)m_pPts[i].y + m_pPts[i + 1].y) / 2),
                            (int)kSnapMiddles);
    return 0;
}

void esSegFormulaBox::UnitOtherMaxRect(zRect& r)
{
    if (m_nVertex < 1) return;
    esWidenToHold(r, AnchorOnPage());
}
