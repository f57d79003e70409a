// Cell styles: their lines drawn, loaded into the scene and stored; the cell sheet's changes.
#include "document/style/escellstyle.h"

#include <algorithm>

#include "base/zarchive.h"
#include "document/core/esrender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
// The scheme's first colour: the default line colour.
const DWORD kDefaultLine = 0xFF01;
// The guide line's colour in editing views.
const DWORD kGuideColour = 0x3F04;
// Width bytes count in units of 40.
const int kWidthUnit = 40;

// Stored flags: position 0's bit, the 2-bit codes of positions 1 and 2, the 3-bit codes of 3-5.
const WORD kHasLine0 = 0x0001;
const WORD kHasBack = 0x4000;
const int kShift[6] = {0, 1, 3, 5, 8, 11};
const WORD kMask[6] = {1, 3, 3, 7, 7, 7};

void SquareCaps(eg_graphics::egPen& pen)
{
    pen.SetLineCap(Gdiplus::LineCapSquare, Gdiplus::LineCapSquare, Gdiplus::DashCapFlat);
}

void WriteLine(zArchive& ar, BYTE kind, BYTE width, DWORD colour)
{
    ar.WriteByte(kind);
    ar.WriteByte(width);
    ar.WriteDWord(colour);
}
} // namespace

esCellStyle::esCellStyle()
{
    for (int i = 0; i < 6; i++)
        SetLine(i, 0, 0, kDefaultLine);
}

esCellStyle::esCellStyle(BYTE kind, BYTE width, DWORD colour)
{
    for (int i = 0; i < 4; i++)
        SetLine(i, kind, width, colour);
    SetLine(4, 0, 0, 0);
    SetLine(5, 0, 0, 0);
}

int esCellStyle::IsEqual(const esCellStyle* other) const
{
    if (!other || other->m_crBack != m_crBack) return 0;
    for (int i = 0; i < 6; i++)
    {
        if (other->m_byKind[i] != m_byKind[i]) return 0;
        // A diagonal without a line is never drawn, stored or taken over, so its width and
        // colour are no difference: a read frame (absent diagonals in 0xFF01) stays the solid
        // frame the sheet made (diagonals in 0), and a document reopens to the same bytes.
        if (i >= 4 && !m_byKind[i]) continue;
        if (other->m_byWidth[i] != m_byWidth[i] || other->m_crLine[i] != m_crLine[i]) return 0;
    }
    return 1;
}

int esCellStyle::CheckPenStyles(esRender* render, eg_graphics::egPen& pen, int position) const
{
    if (!m_byKind[position]) return 0;
    pen.SetColor(Gdiplus::Color(render->MakeSolidColor(m_crLine[position], 255)));
    pen.SetWidth((float)render->GetPenWidth(m_byWidth[position] * kWidthUnit));
    return 1;
}

int esCellStyle::GetLineStyle(WORD position, DWORD& colour, int& width, int& kind) const
{
    if (position >= 6 || !m_crLine[position] || !m_byKind[position]) return 0;
    colour = m_crLine[position];
    kind = m_byKind[position];
    width = std::max(m_byWidth[position] * kWidthUnit, kWidthUnit);
    return 1;
}

void esCellStyle::Draw(esRender* render, RECT* rect, WORD edges)
{
    if (!render || !rect) return;
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    // Grid lines of editing and tool views stay crisp unless the page is turned or skewed.
    const Gdiplus::SmoothingMode smoothing = g->GetSmoothingMode();
    if (render->IsSets(0x74000) && !g->IsInclining()) g->SetSmoothingMode((Gdiplus::SmoothingMode)0);
    eg_graphics::egPen pen(render->MakeSolidColor(m_crLine[0], 255), (float)kWidthUnit);
    CheckPenStyles(render, pen, 0);
    SquareCaps(pen);
    const int l = rect->left, t = rect->top, r = rect->right, b = rect->bottom;
    if ((edges & 1) && render->SetPenDashStyle(&pen, m_byKind[0])) g->DrawLine(&pen, l, b, l, t);
    if (edges & 2)
    {
        // A continued top edge carries the line of the bottom edge it continues.
        const int from = (edges & 0x10) ? 3 : 1;
        if (render->SetPenDashStyle(&pen, m_byKind[from]))
        {
            CheckPenStyles(render, pen, from);
            g->DrawLine(&pen, l, t, r, t);
        }
    }
    if ((edges & 4) && render->SetPenDashStyle(&pen, m_byKind[2]))
    {
        CheckPenStyles(render, pen, 2);
        g->DrawLine(&pen, r, t, r, b);
    }
    if ((edges & 8) && render->SetPenDashStyle(&pen, m_byKind[3]))
    {
        CheckPenStyles(render, pen, 3);
        g->DrawLine(&pen, r, b, l, b);
    }
    if (CheckPenStyles(render, pen, 4))
    {
        render->SetPenDashStyle(&pen, m_byKind[4]);
        g->DrawLine(&pen, l, t, r, b);
    }
    if (CheckPenStyles(render, pen, 5))
    {
        render->SetPenDashStyle(&pen, m_byKind[5]);
        g->DrawLine(&pen, r, t, l, b);
    }
    g->SetSmoothingMode(smoothing);
}

int esCellStyle::DrawBreakLine(esRender* render, RECT* rect)
{
    if (!render || !rect) return 1;
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return 1;
    const int y = (rect->top + rect->bottom) / 2;
    if (m_byKind[3])
    {
        const DWORD colour = render->GetColor(m_crLine[3]);
        if (!(colour >> 24)) return 0;
        eg_graphics::egPen pen(colour, (float)(m_byWidth[3] * kWidthUnit));
        SquareCaps(pen);
        if (!render->SetPenDashStyle(&pen, m_byKind[3])) return 0;
        g->DrawLine(&pen, rect->left, y, rect->right, y);
        return 1;
    }
    if (!render->IsEditMode() || render->GetScaleX() < 0.00478f) return 1;
    // One device pixel, whatever the zoom: drawn without the world transform.
    Gdiplus::Matrix m;
    g->GetTransform(&m);
    Gdiplus::PointF ends[2] = {Gdiplus::PointF((float)rect->left, (float)y), Gdiplus::PointF((float)rect->right, (float)y)};
    m.TransformPoints(ends, 2);
    const UINT state = g->Save();
    g->ResetTransform();
    eg_graphics::egPen pen(render->GetColor(kGuideColour), 1.0f);
    SquareCaps(pen);
    pen.SetDashStyle(Gdiplus::DashStyleCustom);
    const float dashes[2] = {4, 4};
    pen.SetDashPattern(dashes, 2);
    g->DrawLine(&pen, ends[0], ends[1]);
    g->Restore(state);
    return 1;
}

void esCellStyle::Load(elfPage* page, elfSubject* subject, RECT* rect)
{
    if (!subject || !rect) return;
    const LONG l = rect->left, t = rect->top, r = rect->right, b = rect->bottom;
    const LONG ends[6][4] = {{l, b, l, t}, {l, t, r, t}, {r, t, r, b}, {r, b, l, b}, {l, t, r, b}, {r, t, l, b}};
    elfPathGeometry* path = nullptr;
    DWORD lastColour = 0;
    int lastWidth = 0, lastKind = 0;
    for (WORD i = 0; i < 6; i++)
    {
        DWORD colour;
        int width, kind;
        if (!GetLineStyle(i, colour, width, kind)) continue;
        if (!path || colour != lastColour || width != lastWidth || kind != lastKind)
        {
            if (path) subject->Add(page, path, 1);
            path = nullptr;
            subject->Add(page, new elfPen(colour, (float)width, (kind - 1) | 0x1180), 1);
            lastColour = colour, lastWidth = width, lastKind = kind;
        }
        if (!path) path = new elfPathGeometry(1);
        path->AddExLine(ends[i][0], ends[i][1], ends[i][2], ends[i][3]);
    }
    if (path) subject->Add(page, path, 1);
}

void esCellStyle::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    if (ar.IsStoring())
    {
        WORD flags = m_crBack ? kHasBack : 0;
        WORD codes[6] = {};
        for (int i = 0; i < 6; i++)
        {
            if (!m_byKind[i]) continue;
            codes[i] = 1;
            // A copy of the nearest earlier position with the same line.
            for (int j = i - 1; j >= 0; j--)
                if (m_byKind[j] && IsSameLine(i, j))
                {
                    codes[i] = (WORD)(j + 2);
                    break;
                }
            flags |= (WORD)(codes[i] << kShift[i]);
        }
        ar.WriteWord(flags);
        if (flags & kHasBack) ar.WriteDWord(m_crBack);
        if (flags & kHasLine0) WriteLine(ar, m_byKind[0], m_byWidth[0], m_crLine[0]);
        for (int i = 1; i < 6; i++)
            if (codes[i] == 1) WriteLine(ar, m_byKind[i], m_byWidth[i], m_crLine[i]);
        return;
    }
    const WORD flags = ar.ReadWord();
    const WORD own = m_wIndex;
    *this = esCellStyle();
    m_wIndex = own;
    m_crBack = (flags & kHasBack) ? esStyleSheet::ToEpColor(sheet, ar.ReadDWord(), 1) : 0;
    WORD codes[6];
    for (int i = 0; i < 6; i++)
        codes[i] = (WORD)((flags >> kShift[i]) & kMask[i]);
    for (int i = 0; i < 6; i++)
    {
        if (codes[i] != 1) continue;
        const BYTE kind = ar.ReadByte();
        const BYTE width = ar.ReadByte();
        SetLine(i, kind, width, esStyleSheet::ToEpColor(sheet, ar.ReadDWord(), 1));
    }
    for (int i = 1; i < 6; i++)
    {
        const int j = codes[i] - 2;
        // A code naming this position or a later one (7 among them) is no copy.
        if (codes[i] >= 2 && j < i) SetLine(i, m_byKind[j], m_byWidth[j], m_crLine[j]);
    }
}

// ---------------------------------------------------------------------------------------------

esCellSheet::esCellSheet(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esCellStyle());
    Add(new esCellStyle(1, 2, kDefaultLine));
}

void esCellSheet::DrawTableLine(esRender* render, RECT* rect, WORD index, WORD mask)
{
    if (index < GetCount()) GetObj(index)->Draw(render, rect, mask);
}

void esCellSheet::LoadTableLine(elfPage* page, elfSubject* subject, RECT* rect, WORD index)
{
    if (index < GetCount()) GetObj(index)->Load(page, subject, rect);
}

DWORD esCellSheet::GetBkColor(int index) const
{
    const esCellStyle* style = GetObj(index);
    return style ? style->GetBkColor() : 0;
}

WORD esCellSheet::Intern(esCellStyle* copy, WORD original, int plain)
{
    const int index = plain ? Add(copy) : GetIndex(copy);
    return index < 0 ? original : (WORD)index;
}

WORD esCellSheet::ModifyBackColor(WORD index, DWORD colour)
{
    const esCellStyle* style = GetObj(index);
    if (!style || style->m_crBack == colour) return index;
    esCellStyle* copy = style->Clone();
    copy->m_crBack = colour;
    return Intern(copy, index, 1);
}

WORD esCellSheet::ModifyStyle(WORD index, DWORD mask, BYTE kind, BYTE width, DWORD colour)
{
    const esCellStyle* style = GetObj(index);
    if (!style) return index;
    if (!kind) width = 0, colour = 0;
    esCellStyle* copy = style->Clone();
    if (mask & 0xF)
    {
        for (int i = 0; i < 4; i++)
            if (mask & (1u << i)) copy->SetLine(i, kind, width, colour);
    }
    else if (mask & 0x10)
        copy->SetLine(4, kind, width, colour);
    else if (mask & 0x20)
        copy->SetLine(5, kind, width, colour);
    return Intern(copy, index, 0);
}

WORD esCellSheet::ModifyBootmLineStyle(int what, WORD index, BYTE kind, BYTE width, DWORD colour)
{
    const esCellStyle* style = GetObj(index);
    if (!style) return index;
    esCellStyle* copy = style->Clone();
    if (index == 0)
        copy->SetLine(3, 1, 2, kDefaultLine);
    else if (what != 0 && copy->m_byKind[3] == 0)
        copy->m_byKind[3] = 1;
    if (what == 0) copy->m_byKind[3] = kind;
    else if (what == 1) copy->m_byWidth[3] = width;
    else if (what == 2) copy->m_crLine[3] = colour;
    return Intern(copy, index, 0);
}

int esCellSheet::HebingStyle(WORD a, WORD b)
{
    if (a == b) return a;
    const esCellStyle* first = GetObj(a);
    const esCellStyle* second = GetObj(b);
    if (!first || !second) return a;
    esCellStyle* copy = first->Clone();
    for (int i : {2, 3})
        copy->SetLine(i, second->m_byKind[i], second->m_byWidth[i], second->m_crLine[i]);
    copy->SetLine(4, 0, 0, 0);
    copy->SetLine(5, 0, 0, 0);
    return Intern(copy, a, 0);
}
