// The label segment: text layout, the box on its anchor, hit tests, dragging the text, crossing
// lines and the restyle broadcast.
#include "document/segments/esseglable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include "base/zsystem.h"
#include "document/core/escolorset.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/formula/estemplates.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/eshittest.h"
#include "document/segments/esseganchor.h"
#include "document/shapes/esvertexgroup.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/esequbox.h"
#include "graphics/render/gdc.h"

const WCHAR esSegLable::classid_esSegLable[] = u"esSegLable";
ZOBJECT_IDENTITY(esSegLable, esSeg)

namespace
{
// The kinds of hit that HitTest reports: on the frame line, inside an unframed label, and inside
// one when the caller asks with select set.
const int kLableHitFrame = 7;
const int kLableHitInside = 21;
const int kLableHitInsideSelect = 22;
// A line end this near the anchor starts at the box.
const int kLableNearAnchor = 100;
// The preview lets the centre go this far beyond the half size (or the margin when larger).
const int kLableDragReach = 600;
// Each part's length is kept in one byte.
const BYTE kLableMaxPart = 255;
// Script template kinds: one raised box, one lowered box, both.
const DWORD kLableScriptUpper = 0x16000041;
const DWORD kLableScriptLower = 0x16000081;
const DWORD kLableScriptBoth = 0x160000C2;

LONG LableTruncL(double v)
{
    // Offsets may come from a file, and turning a NaN or an oversized double into an integer is
    // undefined. A value that is not finite becomes 0, and others are held within 2^30 either way
    // before the cast.
    if (!std::isfinite(v)) return 0;
    return (LONG)std::clamp(std::trunc(v), -1073741824.0, 1073741824.0);
}

LONG LableRoundL(double v)
{
    // The same guards for the drag preview, with zFtoL doing the conversion.
    if (!std::isfinite(v)) return 0;
    return zFtoL(std::clamp(v, -1073741824.0, 1073741824.0));
}

Gdiplus::PointF LableApply(const Gdiplus::Matrix& m, double x, double y)
{
    Gdiplus::PointF p((float)x, (float)y);
    m.TransformPoints(&p, 1);
    return p;
}
} // namespace

esSegLable::esSegLable()
    : m_pText(nullptr), m_wMargin(0), m_wFont(0), m_btLen1(0), m_btLen2(0), m_btLen3(0), m_btFlags(0), m_btPos(0),
      m_fOffsetX(0), m_fOffsetY(0), m_pFontSheet(nullptr)
{
    m_wType = ES_SEG_LABLE;
}

esSegLable::esSegLable(zPoint anchor, const WCHAR* text, DWORD lengthsAndFlags, WORD font, WORD margin) : esSegLable()
{
    const POINT one[1] = {anchor};
    AddLines(one, 1);
    // One word carries the three lengths and the flags, lowest byte first: 0x10030205 means 5 main
    // characters, 2 upper, 3 lower and flags 0x10. They are set before GetTextLength is asked for
    // the buffer size.
    m_btLen1 = (BYTE)(lengthsAndFlags & 0xFF);
    m_btLen2 = (BYTE)((lengthsAndFlags >> 8) & 0xFF);
    m_btLen3 = (BYTE)((lengthsAndFlags >> 16) & 0xFF);
    m_btFlags = (BYTE)(lengthsAndFlags >> 24);
    const int n = GetTextLength();
    m_pText = new WCHAR[n + 1]();
    // A shorter text than the lengths say is padded with zeros, never read past its end.
    for (int i = 0; text && i < n && text[i]; i++)
        m_pText[i] = text[i];
    m_wFont = font;
    m_wMargin = margin;
    // Cell 4 is the middle of the three by three grid, so BoxOrigin centres the box on the anchor.
    m_btPos = 4;
}

esSegLable::~esSegLable()
{
    delete[] m_pText;
}

esSegLable& esSegLable::operator=(const esSegLable& other)
{
    if (this == &other) return *this;
    esSeg::CopyFrom(&other, nullptr);
    // The copy is made before ReplaceText deletes the old buffer. A source without text gives a
    // null buffer here too.
    WCHAR* text = nullptr;
    if (other.m_pText)
    {
        text = new WCHAR[other.GetTextLength() + 1]();
        std::memcpy(text, other.m_pText, sizeof(WCHAR) * other.GetTextLength());
    }
    ReplaceText(text, other.m_btLen1, other.m_btLen2, other.m_btLen3);
    m_wMargin = other.m_wMargin;
    m_wFont = other.m_wFont;
    m_btFlags = other.m_btFlags;
    m_btPos = other.m_btPos;
    m_fOffsetX = other.m_fOffsetX;
    m_fOffsetY = other.m_fOffsetY;
    // The sheet is shared, not copied: both labels look up their fonts in the same one.
    m_pFontSheet = other.m_pFontSheet;
    SetModifiedFlags(0);
    return *this;
}

void esSegLable::Initialize(esFontSheet* sheet)
{
    // The first sheet stays, and later calls change nothing. Until one is set, LayoutText has no
    // fonts and returns at once.
    if (!m_pFontSheet) m_pFontSheet = sheet;
}

// Takes over the buffer, which must come from new[] since it is freed with delete[], and must hold
// at least l1 + l2 + l3 characters. It does not mark the label as modified; that is up to the
// caller.
void esSegLable::ReplaceText(WCHAR* text, BYTE l1, BYTE l2, BYTE l3)
{
    delete[] m_pText;
    m_pText = text;
    m_btLen1 = l1;
    m_btLen2 = l2;
    m_btLen3 = l3;
}

void esSegLable::SetFlags(BYTE flags)
{
    m_btFlags = flags;
    SetModifiedFlags(0);
}

void esSegLable::SetPos(BYTE pos)
{
    m_btPos = pos;
    SetModifiedFlags(0);
}

void esSegLable::SetParts(const zwstr& main, const zwstr& upper, const zwstr& lower)
{
    // A longer part is cut, not refused: of 300 characters the first 255 are kept. Without the
    // limit the cast to a byte would turn 300 into 44.
    const BYTE l1 = (BYTE)std::min<int>(main.GetLength(), kLableMaxPart);
    const BYTE l2 = (BYTE)std::min<int>(upper.GetLength(), kLableMaxPart);
    const BYTE l3 = (BYTE)std::min<int>(lower.GetLength(), kLableMaxPart);
    // The parts stand one after another without separators, so the three lengths are the sole way
    // to tell them apart again. The extra element keeps the text terminated with a zero.
    auto* text = new WCHAR[l1 + l2 + l3 + 1]();
    std::copy_n(main.GetString(), l1, text);
    std::copy_n(upper.GetString(), l2, text + l1);
    std::copy_n(lower.GetString(), l3, text + l1 + l2);
    ReplaceText(text, l1, l2, l3);
    SetModifiedFlags(0);
}

POINT esSegLable::AnchorOnPage() const
{
    return esAnchorOnPage(*this);
}

esFont* esSegLable::LableFont() const
{
    return m_pFontSheet ? m_pFontSheet->GetFont(m_wFont, 1.0f) : nullptr;
}

// ---------------------------------------------------------------- layout

void esSegLable::AppendParts(esFontSheet* sheet)
{
    const WCHAR* t = m_pText;
    if (!t) return;
    PutPart(sheet, &m_line, t, m_btLen1);
    // The upper part starts right after the main one and the lower part after that, matching the
    // layout SetParts writes.
    const WCHAR* upper = t + m_btLen1;
    const WCHAR* lower = upper + m_btLen2;
    auto fill = [&](esEquBox* box, const WCHAR* part, int n) {
        if (box) PutPart(sheet, box->GetFirst(), part, n);
    };
    // The fraction flag wins over the scripts, and a fraction is built even if both its parts are
    // empty.
    if (m_btFlags & ES_LABLE_FRACTION)
    {
        auto* frac = new esTmplFrac();
        frac->CreateItem(0, sheet);
        fill(frac->box(0), upper, m_btLen2);
        fill(frac->box(1), lower, m_btLen3);
        // Once appended, the template belongs to the line. If the line refuses it, it is still
        // owned here and has to be deleted.
        if (!m_line.AppendChrObj(frac)) delete frac;
        return;
    }
    if (!m_btLen2 && !m_btLen3) return;
    auto* script = new esTmplScript();
    if (m_btLen2 && m_btLen3)
    {
        script->CreateItem(kLableScriptBoth, sheet);
        fill(script->box(0), upper, m_btLen2);
        fill(script->box(1), lower, m_btLen3);
    }
    else if (m_btLen2)
    {
        script->CreateItem(kLableScriptUpper, sheet);
        fill(script->box(0), upper, m_btLen2);
    }
    else
    {
        // A template with a single script has its box at index 0, so the lower text goes into box
        // 0 here and into box 1 when both are present.
        script->CreateItem(kLableScriptLower, sheet);
        fill(script->box(0), lower, m_btLen3);
    }
    if (!m_line.AppendChrObj(script)) delete script;
}

// The typer of the label: with math typing each character takes the slot style of its math kind,
// in the label's face (kind 6, symbols, keeps its slot's face); kinds 0, 1 and 10 take the label's
// bold and italic bits, kinds 0 and 1 without italic. Without math typing the label font stays.
WORD esSegLable::TypedFont(esFontSheet* sheet, WCHAR ch)
{
    if (!(m_btFlags & ES_LABLE_MATH)) return m_wFont;
    const esFont* base = sheet->GetFont(m_wFont, 1.0f);
    const int kind = esFontSheet::GetMathCharType(ch, ES_FMODE_MATH);
    if (!base || kind < 0 || kind >= ES_MATH_SLOTS) return m_wFont;
    // The font found in the sheet serves other text as well, so the changes are made on a copy.
    std::unique_ptr<esFont> f(base->Clone());
    const esMathSlot& slot = sheet->GetSlot(kind);
    DWORD style = slot.m_wStyle & 3u;
    if (kind == 0 || kind == 1 || kind == 10) style = base->m_dwFlags & (kind == 10 ? 3u : 1u);
    // The two low bits are bold and italic; the rest of the label font's flags are kept.
    f->m_dwFlags = (f->m_dwFlags & ~3u) | style;
    if (kind == 6 && slot.m_wFontID != 0xFFFF) f->m_wFontID = slot.m_wFontID;
    f->SetColor(base->m_crColor);
    // The copy is handed over to the sheet with release, so it is not freed here. A negative index
    // falls back to the label's own font.
    const int index = sheet->GetIndex(f.release());
    return index >= 0 ? (WORD)index : m_wFont;
}

void esSegLable::PutPart(esFontSheet* sheet, esTextLine* line, const WCHAR* part, int n)
{
    if (!line || n <= 0) return;
    // Characters go in one at a time because neighbours may get different fonts, as a letter and a
    // digit can with math typing.
    for (int i = 0; i < n; i++)
        line->InsertString(part + i, 1, TypedFont(sheet, part[i]), -1);
}

void esSegLable::LayoutText()
{
    esFontSheet* sheet = m_pFontSheet;
    if (!sheet) return;
    // The line is emptied before the font is looked up, so a label whose font is missing ends up
    // empty and does not keep its old text.
    m_line.ClearAllContent(1);
    esFont* font = sheet->GetFont(m_wFont, 1.0f);
    if (!font) return;
    sheet->SetActiveFont(font, 0xFFFFFFFF);
    // The font mode belongs to the shared sheet. It is put back as soon as the parts are in, or
    // other text using the sheet would be typed in math mode.
    const WORD oldMode = sheet->SetFontMode(ES_FMODE_MATH);
    m_line.m_wFont = m_wFont;
    AppendParts(sheet);
    sheet->SetFontMode(oldMode);
    // The screen's device context is borrowed just for measuring. The wrapper is detached before
    // the context goes back to the system.
    HDC screen = ::GetDC(nullptr);
    eg_gui::GDC gdc(screen);
    m_line.RecalcLayout(&gdc, sheet, 0, 1.0f, 0);
    gdc.Detach();
    if (screen) ::ReleaseDC(nullptr, screen);
    m_line.m_nX = 0;
    m_line.m_nY = 0;
}

POINT esSegLable::BoxOrigin(int w, int h)
{
    const POINT a = m_nVertex > 0 ? m_pVertex[0] : POINT{0, 0};
    // A hostile anchor or offset from a file must not carry the box past the integer range: the
    // corner is kept within 2^29 either way.
    auto keep = [](long long v) { return (LONG)std::clamp<long long>(v, -(1LL << 29), 1LL << 29); };
    // Small values name a grid cell, with column e % 3 and row e / 3; 9 to 15 count as the middle.
    // For an anchor at (1000, 1000) and a box of 200 by 100, cell 0 gives (800, 900), above and
    // left of the anchor, cell 4 gives (900, 950), centred, and cell 8 gives (1000, 1000).
    if (m_btPos < 16)
    {
        const int e = m_btPos > 8 ? 4 : m_btPos;
        m_btFlags = (BYTE)((m_btFlags & ~ES_LABLE_GRID_MASK) | e);
        return POINT{keep((long long)a.x - w + (e % 3) * (w / 2)), keep((long long)a.y - h + (e / 3) * (h / 2))};
    }
    // From 16 on, bits 4-5 place the box across and bits 6-7 down, each with its own offset. The
    // sums are done in 64 bits and narrowed at the end.
    long long left = a.x, top = a.y;
    int col = 1, row = 1;
    switch (m_btPos & 0x30)
    {
    // Here the offset is a ratio of the width: 0 puts the box's right edge on the anchor and 1 its
    // left edge. With w = 200 and 0.25 the box starts 150 left of the anchor. The next two cases
    // use the offset as a gap on the left or right side.
    case 0x10: left += LableTruncL((double)w * m_fOffsetX) - w; break;
    case 0x20: left -= (long long)LableTruncL(m_fOffsetX) + w, col = 0; break;
    case 0x30: left += LableTruncL(m_fOffsetX), col = 2; break;
    default: left -= w / 2; break;
    }
    switch (m_btPos & 0xC0)
    {
    case 0x40: top += LableTruncL((double)h * m_fOffsetY) - h; break;
    case 0x80: top -= (long long)LableTruncL(m_fOffsetY) + h, row = 0; break;
    case 0xC0: top += LableTruncL(m_fOffsetY), row = 2; break;
    default: top -= h / 2; break;
    }
    // Besides returning the corner, this keeps the matching grid cell in the flags, numbered as
    // above: a box to the right of and above the anchor is 2 + 3 * 0 = 2.
    m_btFlags = (BYTE)((m_btFlags & ~ES_LABLE_GRID_MASK) | (col + 3 * row));
    return POINT{keep(left), keep(top)};
}

void esSegLable::Build(int)
{
    // The text is laid out first because the box size, and through it the origin, depends on the
    // result.
    LayoutText();
    // The margin counts just for framed labels; without a frame the box fits the text closely.
    const int m = (m_btFlags & ES_LABLE_FRAME) ? m_wMargin : 0;
    const int w = m_line.m_nWidth + 2 * m, h = m_line.Height() + 2 * m;
    const POINT o = BoxOrigin(w, h);
    // Five points go round the box and close it: top left, bottom left, bottom right, top right,
    // top left. HandMoveText relies on 0 and 2 being opposite corners. The sixth is where the text
    // starts inside the margin. It is neither transformed nor counted in the 5 given to SetPtInfo.
    auto* pts = new POINT[6]{{o.x, o.y}, {o.x, o.y + h}, {o.x + w, o.y + h}, {o.x + w, o.y}, {o.x, o.y}, {o.x + m, o.y + m}};
    TransformPoints(pts, 5);
    auto* types = new BYTE[6]{0, 1, 1, 1, 1, 1};
    SetPtInfo(pts, types, 5, 1, 0);
}

void esSegLable::RecalcLayout()
{
    if (!m_pPts) Build(0);
    esSeg::RecalcLayout();
}

// ---------------------------------------------------------------- hit tests, handles and crossing lines

int esSegLable::HitTest(esHitTest* test, int select)
{
    if (!test || !m_pPts || m_nPts < 5) return 0;
    int kind = 0;
    // A framed label is hit on its outline, so a click inside it passes through. An unframed one
    // has no line to aim at and is hit anywhere inside its box.
    if (m_btFlags & ES_LABLE_FRAME)
    {
        if (test->HitTestLines(m_pPts, 5)) kind = kLableHitFrame;
    }
    else if (esGraph::IsPtInGon(test->get_point(), m_pPts, 5))
        kind = select ? kLableHitInsideSelect : kLableHitInside;
    if (!kind) return 0;
    test->SetSelInfo(kind, this, 0);
    return 1;
}

int esSegLable::MoveAcmePoints(esVertexGroup* group, POINT* pts, int n)
{
    const tag_EPACME* list = group ? group->GetAcmeList() : nullptr;
    if (!pts || !list) return 1;
    // The shorter of the two counts is used, and indices outside the vertices are skipped. Points
    // arrive in page coordinates and are brought back to the label's own before they are stored.
    const int count = std::min(n, group->GetAcmeCount());
    for (int i = 0; i < count; i++)
    {
        const int index = list[i].GetIndex();
        if (index >= 0 && index < m_nVertex) m_pVertex[index] = Invert(pts[i]);
    }
    SetModifiedFlags(0);
    return 1;
}

int esSegLable::GetDefaultPtOrg(POINT* pt)
{
    if (pt) *pt = AnchorOnPage();
    return 1;
}

void esSegLable::UnitOtherMaxRect(zRect& r)
{
    if (m_nVertex < 1) return;
    // The box may lie well away from its anchor, so the anchor is added to the rectangle on its
    // own.
    esWidenToHold(r, AnchorOnPage());
}

void esSegLable::ClipAgainstBox(POINT from, POINT to, double& t)
{
    for (int i = 0; i < 4; i++)
    {
        // Keeps the largest crossing, which is where a line starting within the box finally leaves
        // it: crossings at 0.1 and 0.3 turn t = 0 into 0.3. A larger t given by the caller stays.
        double u = 0;
        if (esGraph::Jiao_LineLine(from, to, m_pPts[i], m_pPts[i + 1], u) && u > t) t = u;
    }
}

void esSegLable::GetEntersectInfo(zPoint a, zPoint b, double& ta, double& tb)
{
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts < 5) return;
    const POINT anchor = AnchorOnPage();
    const zPoint at(anchor.x, anchor.y);
    // A line ending near the anchor should stop at the box and not run through the text. For the
    // second end the line is passed reversed, so tb is measured from b. If both ends are near, a
    // is the one that is cut.
    if (distance(a, at) < kLableNearAnchor)
        ClipAgainstBox(a, b, ta);
    else if (distance(b, at) < kLableNearAnchor)
        ClipAgainstBox(b, a, tb);
}

// ---------------------------------------------------------------- dragging the text

int esSegLable::HandMoveText(POINT& delta, int clamp)
{
    Gdiplus::Matrix inverse;
    // Multiplying into a fresh identity matrix is the way to copy here, as GDI+ matrices cannot be
    // copied directly. A matrix without an inverse ends the drag with 0 and nothing changed.
    inverse.Multiply(&m_matrix, Gdiplus::MatrixOrderAppend);
    if (!inverse.IsInvertible() || inverse.Invert() != Gdiplus::Ok) return 0;
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts < 5 || m_nVertex < 1) return 0;
    // The built points are already transformed, so two opposite corners are taken back to the
    // label's own coordinates, where the anchor and the offsets live.
    const Gdiplus::PointF c0 = LableApply(inverse, m_pPts[0].x, m_pPts[0].y);
    const Gdiplus::PointF c2 = LableApply(inverse, m_pPts[2].x, m_pPts[2].y);
    const double ax = m_pVertex[0].x, ay = m_pVertex[0].y;
    const double cx = (c0.X + c2.X) / 2.0 - ax, cy = (c0.Y + c2.Y) / 2.0 - ay;
    const double hw = std::fabs(c2.X - c0.X) / 2.0, hh = std::fabs(c2.Y - c0.Y) / 2.0;
    // The delta is a direction, not a place. Subtracting the image of the origin removes the
    // matrix's translation, and dx, dy then give the box centre's new position relative to the
    // anchor.
    const Gdiplus::PointF o = LableApply(inverse, 0, 0), d = LableApply(inverse, delta.x, delta.y);
    double dx = d.X - o.X + cx, dy = d.Y - o.Y + cy;
    if (clamp)
    {
        // The preview limits the delta and stores nothing. With a half width of 400 and a margin
        // of 50, the centre may go 1000 to either side. The allowed move is then taken back to
        // page coordinates for the caller.
        const double g = std::max<int>(m_wMargin, kLableDragReach);
        dx = std::clamp(dx, -(hw + g), hw + g);
        dy = std::clamp(dy, -(hh + g), hh + g);
        const Gdiplus::PointF back = LableApply(m_matrix, o.X + dx - cx, o.Y + dy - cy);
        const Gdiplus::PointF zero = LableApply(m_matrix, o.X, o.Y);
        delta.x = LableRoundL((double)back.X - zero.X);
        delta.y = LableRoundL((double)back.Y - zero.Y);
        return 1;
    }
    // The anchor left of the box (0x30), right of it (0x20), or inside it as a ratio (0x10).
    auto along = [](double c, double half, float& offset, BYTE before, BYTE after, BYTE inside) -> BYTE {
        // c is the centre's distance from the anchor. For half = 200, c = -500 means the box ends
        // 300 before the anchor and stores that gap, while c = 100 gives the ratio 300 / 400 =
        // 0.75. BoxOrigin turns both back into the same place.
        if (-c >= half)
        {
            offset = (float)(-c - half);
            return before;
        }
        if (c >= half)
        {
            offset = (float)(c - half);
            return after;
        }
        // A box of no size holds the anchor at its start, never at a NaN fraction.
        offset = half > 0 ? (float)((half + c) / (2.0 * half)) : 0.0f;
        return inside;
    };
    float nx = 0, ny = 0;
    const BYTE hm = along(dx, hw, nx, 0x20, 0x30, 0x10);
    const BYTE vm = along(dy, hh, ny, 0x80, 0xC0, 0x40);
    // The low four bits are carried over. The new high bits make the value at least 0x50, so
    // BoxOrigin uses the offsets from now on and not the grid.
    const BYTE pos = (BYTE)((m_btPos & 0x0F) | hm | vm);
    esMoveAnchored(this, {ES_UNDO_LABLE_OFFSETX, ES_UNDO_LABLE_OFFSETY, ES_PROP_LABLE_POS}, m_fOffsetX,
                   m_fOffsetY, m_btPos, nx, ny, pos);
    SetModifiedFlags(0);
    return 1;
}

// ---------------------------------------------------------------- signature and restyling

DWORD esSegLable::GetLableFreature() const
{
    if (!m_pFontSheet) return 0;
    // The signature has the font index in the upper 16 bits, the kinds of characters in bits 8-15,
    // flags in bits 4-7 and the parts present in bits 0-2. The grid cell, at most 8, sits in the
    // low flag bits and is left out, so position does not matter. Font 3, flags 0x10 and a main
    // text of kind 0 give 0x00030111.
    DWORD sig = ((DWORD)m_wFont << 16) | (m_btFlags & 0xF0);
    for (int i = 0; m_pText && i < m_btLen1; i++)
    {
        const WCHAR ch = m_pText[i];
        int kind = esFontSheet::GetMathCharType(ch, 10);
        if (kind == 6) continue;
        if (kind < 0) kind = ch > 255 ? 1 : 0;
        // Higher kinds are folded into 2 so that the shift stays below bit 16 and cannot spill
        // into the font index.
        if (kind > 7) kind = 2;
        sig |= 1u << (8 + kind);
    }
    if (m_btLen1) sig |= 1;
    if (m_btLen2) sig |= 2;
    if (m_btLen3) sig |= 4;
    return sig;
}

int esSegLable::OnMessage(esMessage* msg, DWORD pass)
{
    if (!msg || msg->GetCode() != ES_MSG_LABLE_RESTYLE) return esSeg::OnMessage(msg, pass);
    // The broadcast carries a signature, and labels with a different one ignore it. One font or
    // kind of character more or less is enough to be left out.
    if (msg->GetFirst() != (UINT_PTR)GetLableFreature()) return 0;
    SaveProp(reinterpret_cast<esPropManager*>(msg->GetSecond()), 0);
    return 1;
}

int esSegLable::SetTextColor(esPropItem* item)
{
    esUndo* undo = esObject::GetUndo();
    // Framed labels refuse the colour, and so does a label without an open history, which supplies
    // the style sheet.
    if (!item || !undo || (m_btFlags & ES_LABLE_FRAME)) return 0;
    SetTextColor(esColorSet::MakeEpColorForAlpha(item->GetDWordValue(), 255), undo->GetStyleSheet());
    return 1;
}

void esSegLable::SetTextColor(DWORD color, esStyleSheet* sheet)
{
    const esFont* font = sheet ? sheet->GetFont(m_wFont, 1.0f) : nullptr;
    // The same colour again changes nothing and leaves no undo step.
    if (!font || font->m_crColor == color) return;
    // The font entry may be used by other text, so a recoloured copy is entered in the sheet and
    // the label switches to its index.
    esFont* clone = font->Clone();
    clone->SetColor(color);
    const int index = sheet->GetIndex(clone);
    // Checked before the undo record is written, so a failed entry leaves neither a record nor a
    // change.
    if (index < 0) return;
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_UShort(this, ES_PROP_LABLE_FACE, m_wFont);
    m_wFont = (WORD)index;
    SetModifiedFlags(0);
}
