// Block backgrounds drawn on a render and built as play-scene items. Both roads share the
// geometry of esborder (paths, border styles, lace runs); the scene keeps colours as stored and
// differs from the drawing in the few points noted at the line.
#include "document/core/esborder.h"
#include "document/core/esrender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esblockstyle.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"

#include <algorithm>
#include <memory>
#include <vector>

using eg_graphics::egGraphics;
using eg_graphics::egPath;

namespace esblockstyle_draw
{
const int kBlockShadowOffset = 200;
const DWORD kBlockShadowColour = 0xFFC0C0C0;
// The second colour of multi-stroke lines, and the fill forced under a shadow.
const DWORD kBlockSecondColour = 0xFF02;

int BlockTransparent(DWORD argb)
{
    return (argb >> 24) == 0;
}

// The path's figures as a scene geometry of kind.
elfPathGeometry* BlockScenePath(egPath& path, BYTE kind)
{
    auto* geometry = new elfPathGeometry(kind);
    const int n = path.GetPointCount();
    if (n <= 0) return geometry;
    std::vector<Gdiplus::Point> pts((size_t)n);
    std::vector<BYTE> types((size_t)n);
    path.GetPathPoints(pts.data(), n);
    path.GetPathTypes(types.data(), n);
    // One figure per start point; a figure is closed when its last type carries the close bit.
    int begin = 0;
    for (int k = 1; k <= n; k++)
    {
        if (k < n && (types[(size_t)k] & 7) != 0) continue;
        std::vector<POINT> fp;
        std::vector<BYTE> ft;
        for (int j = begin; j < k; j++)
        {
            fp.push_back(POINT{pts[(size_t)j].X, pts[(size_t)j].Y});
            ft.push_back((BYTE)(types[(size_t)j] & 7));
        }
        geometry->AddPathEx(fp.data(), ft.data(), (int)fp.size(), (types[(size_t)k - 1] & 0x80) ? 1 : 0);
        begin = k;
    }
    return geometry;
}

// The lace symbol's font: the lace face at the lace width.
void BlockLaceFont(const esBlockStyle& block, esFontSheet* sheet, LOGFONTW* lf)
{
    *lf = LOGFONTW{};
    esFont* font = sheet ? sheet->GetFont(block.m_wLaceFont, 1.0f) : nullptr;
    if (font) font->GetLogFontEx(lf, 0xFFFF);
    lf->lfHeight = -(LONG)block.m_wWidth;
}

// Half the height of the sheet's first font: the radius of rounded line frames.
int BlockCornerRadius(const esBlockStyle& block, esFontSheet* sheet)
{
    if (!(block.m_byFrame & 0x20) || !sheet) return 0;
    esFont* font0 = sheet->GetFont(0, 1.0f);
    return font0 ? font0->GetFontHeight() / 2 : 0;
}
// A framed block's rectangle narrows to the middle of its border at top and bottom; the corner
// radius answered.
int BlockFrameInset(const esBlockStyle& block, esFontSheet* sheet, RECT& rc)
{
    const int half = block.GetEdgeSize(sheet).cy / 2;
    rc.top += half;
    rc.bottom -= half;
    return BlockCornerRadius(block, sheet);
}
// A framed block's shadow: the rectangle out to the border's outer edge, offset down and right.
zRect BlockShadowRect(const RECT& rc, int bw)
{
    return zRect(rc.left - bw / 2 + kBlockShadowOffset, rc.top - bw / 2 + kBlockShadowOffset,
                 rc.right + bw / 2 + kBlockShadowOffset, rc.bottom + bw / 2 + kBlockShadowOffset);
}
// A line frame's measures for the drawing and the scene alike: a flat block keeps its top side
// only, a framed one narrows to its border's middle and may round its corners (radius r).
struct BlockLine
{
    int style, width, bw, r;
    bool flat, shadow;
};
BlockLine BlockLineOf(const esBlockStyle& block, esFontSheet* sheet, RECT& rc, WORD& sides)
{
    BlockLine line{block.m_wStyle & 0xF, block.m_wWidth, 0, 0, rc.top == rc.bottom, (block.m_byFrame & 0x10) != 0};
    line.bw = epGetBorderWidth(line.style, line.width);
    if (line.flat)
        sides = 2;
    else
        line.r = BlockFrameInset(block, sheet, rc);
    return line;
}
// The shadow's corner radius grows with the frame's so it stays round outside the border.
int BlockShadowRadius(const BlockLine& line)
{
    return line.bw / 2 + line.r + line.r / 5;
}
// The lace's band: the rectangle shrinks by half the frame at top and bottom, a flat block moves
// down by it and keeps its top side only; rounded corners take the lace width as radius (the
// radius answered).
int BlockLaceRect(const esBlockStyle& block, esFontSheet* sheet, RECT& rc, WORD& sides)
{
    const int half = block.GetEdgeSize(sheet).cy / 2;
    if (rc.top == rc.bottom)
    {
        rc.top += half;
        rc.bottom += half;
        sides = 2;
        return 0;
    }
    rc.top += half;
    rc.bottom -= half;
    if (!(block.m_byFrame & 0x20)) return 0;
    sides |= 0x8000;
    return block.m_wWidth;
}
} // namespace esblockstyle_draw

using namespace esblockstyle_draw;

WORD esBlockStyle::CheckRect(RECT* rect, WORD sides) const
{
    if (!rect || rect->bottom <= rect->top || !IsAutoClose()) return sides;
    if (!(sides & 2)) rect->top -= m_wInsideTB;
    if (!(sides & 8)) rect->bottom += m_wInsideTB;
    return (WORD)(sides | 15);
}

SIZE esBlockStyle::GetEdgeSize(esFontSheet* sheet) const
{
    switch (GetType())
    {
    case 1:
    {
        const int bw = epGetBorderWidth(m_wStyle & 0xF, m_wWidth);
        return SIZE{bw, bw};
    }
    case 2:
    {
        esFont* font = sheet ? sheet->GetFont(m_wLaceFont, 1.0f) : nullptr;
        esFontMetrics* metrics = sheet && sheet->GetMetrics() ? sheet->GetMetrics() : esFontMetrics::GetDefault();
        if (!font || !metrics) return SIZE{0, 0};
        ABC abc{};
        metrics->GetCharABC(nullptr, font, (WCHAR)m_wStyle, &abc);
        int ascent = 0, descent = 0;
        metrics->GetAscDesc(font, ascent, descent);
        const int sx = abc.abcA + (int)abc.abcB + abc.abcC, sy = ascent + descent;
        const int big = std::max(sx, sy);
        if (big <= 0) return SIZE{0, 0};
        const double k = (double)m_wWidth / big;
        const int cy = (int)(sy * k);
        return (m_byFrame & 0x20) ? SIZE{cy, cy} : SIZE{(int)(sx * k), cy};
    }
    default: return SIZE{0, 0};
    }
}

void esBlockStyle::Draw(esRender* render, RECT* rect, WORD sides) const
{
    if (!render || !rect) return;
    RECT rc = *rect;
    sides = CheckRect(&rc, sides);
    egGraphics* g = render->GetGraphics(3);
    esStyleSheet* sheet = render->GetStyleSheet();
    if (!g) return;
    const DWORD fill = render->MakeSolidColor(m_crFill, 255);
    auto fillPath = [&](egPath& path, DWORD colour)
    {
        if (IsPatternOn())
        {
            eg_graphics::egHatchBrush hatch((Gdiplus::HatchStyle)(m_byPattern & 0x7F),
                                            render->MakeSolidColor(m_crPattern, 255), colour);
            g->FillPath(&hatch, &path);
        }
        else if (!BlockTransparent(colour))
        {
            eg_graphics::egSolidBrush solid{Gdiplus::Color(colour)};
            g->FillPath(&solid, &path);
        }
    };
    switch (GetType())
    {
    case 0:
    {
        egPath path;
        path.AddRectangle(Gdiplus::Rect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top));
        fillPath(path, fill);
        break;
    }
    case 1:
    {
        const BlockLine line = BlockLineOf(*this, sheet, rc, sides);
        if (line.flat)
        {
            if (line.shadow)
            {
                eg_graphics::egSolidBrush shadow{Gdiplus::Color(kBlockShadowColour)};
                g->FillRectangle(&shadow, (int)rc.left - line.bw / 2 + kBlockShadowOffset,
                                 (int)rc.top - line.bw / 2 + kBlockShadowOffset,
                                 (int)(rc.right - rc.left) + line.bw, line.bw);
            }
        }
        else
        {
            DWORD colour = fill;
            if (line.shadow)
            {
                const zRect sh = BlockShadowRect(rc, line.bw);
                egPath shadowPath;
                epMakePath(sh, BlockShadowRadius(line), shadowPath, 15);
                eg_graphics::egSolidBrush shadow{Gdiplus::Color(kBlockShadowColour)};
                g->FillPath(&shadow, &shadowPath);
                // A shadowed block is never see-through.
                if (BlockTransparent(colour)) colour = render->MakeSolidColor(kBlockSecondColour, 255);
            }
            egPath path;
            epMakePath(zRect(rc), line.r, path, 15);
            fillPath(path, colour);
        }
        epDrawBoder(line.style, &rc, render->MakeSolidColor(m_crBorder, 255),
                    render->MakeSolidColor(kBlockSecondColour, 255), line.width, line.r, sides,
                    [&](WORD, egPath* path, DWORD colour, int width, int dash)
                    {
                        eg_graphics::egPen pen(colour, (float)width);
                        pen.SetDashStyle((Gdiplus::DashStyle)dash);
                        pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
                        g->DrawPath(&pen, path);
                    });
        break;
    }
    case 2:
    {
        const int r = BlockLaceRect(*this, sheet, rc, sides);
        LOGFONTW lf;
        BlockLaceFont(*this, sheet, &lf);
        eg_graphics::egFont font(&lf);
        eg_graphics::egSolidBrush brush{Gdiplus::Color(render->MakeSolidColor(m_crBorder, 255))};
        epDrawSymbolBorder(&lf, (WCHAR)m_wStyle, &rc, sides,
                           [&](int count, Gdiplus::PointF& pos, float dx, float dy, Gdiplus::Matrix* matrix)
                           {
                               if (count == 0)
                               {
                                   egPath path;
                                   epMakePath(zRect((int)pos.X, (int)pos.Y, (int)(pos.X + dx), (int)(pos.Y + dy)), r, path,
                                              15);
                                   fillPath(path, fill);
                                   return;
                               }
                               g->DrawCharactors((WCHAR)m_wStyle, count, &font, pos, dx, dy, &brush, matrix);
                           });
        break;
    }
    default: break;
    }
}

void esBlockStyle::Load(elfPage* page, elfSubject* subject, RECT* rect, WORD sides) const
{
    if (!subject || !rect) return;
    RECT rc = *rect;
    sides = CheckRect(&rc, sides);
    esStyleSheet* sheet = page ? page->GetStyleSheet() : nullptr;
    auto fillPath = [&](egPath& path, DWORD colour)
    {
        if (IsPatternOn())
            subject->Add(page, new elfHatchBrush((BYTE)(m_byPattern & 0x7F), m_crPattern, colour), 1);
        else if (colour)
            subject->Add(page, new elfSolidBrush(colour), 1);
        else
            return;
        subject->Add(page, BlockScenePath(path, 2), 1);
    };
    switch (GetType())
    {
    case 0:
    {
        if (IsPatternOn()) subject->Add(page, new elfHatchBrush((BYTE)(m_byPattern & 0x7F), m_crPattern, m_crFill), 1);
        else if (m_crFill) subject->Add(page, new elfSolidBrush(m_crFill), 1);
        else return;
        auto* geometry = new elfSimpleGeometry(2);
        geometry->AddRectangle(&rc);
        subject->Add(page, geometry, 1);
        break;
    }
    case 1:
    {
        const BlockLine line = BlockLineOf(*this, sheet, rc, sides);
        if (line.flat)
        {
            if (line.shadow)
            {
                const int half = line.bw / 2;
                const RECT sh{rc.left - half + kBlockShadowOffset, rc.top - half + kBlockShadowOffset,
                              rc.right + half + kBlockShadowOffset, rc.top + half + kBlockShadowOffset};
                subject->AddRectangle(page, kBlockShadowColour, &sh, 2);
            }
        }
        else
        {
            DWORD colour = m_crFill;
            if (line.shadow)
            {
                const zRect sh = BlockShadowRect(rc, line.bw);
                // The scene's shadow follows the sides, so a split block's shadow is open as its frame.
                egPath shadowPath;
                epMakePath(sh, BlockShadowRadius(line), shadowPath, sides);
                subject->Add(page, new elfSolidBrush(kBlockShadowColour), 1);
                subject->Add(page, BlockScenePath(shadowPath, 2), 1);
                if ((colour >> 24) == 0) colour = kBlockSecondColour;
            }
            egPath path;
            epMakePath(zRect(rc), line.r, path, 15);
            fillPath(path, colour);
        }
        epDrawBoder(line.style, &rc, m_crBorder, kBlockSecondColour, line.width, line.r, sides,
                    [&](WORD, egPath* path, DWORD colour, int width, int dash)
                    {
                        // The scene numbers dash and dot the other way round.
                        const int style = (dash == 1 ? 2 : dash == 2 ? 1 : dash) | 0x2280;
                        subject->Add(page, new elfPen(colour, (float)width, style), 1);
                        subject->Add(page, BlockScenePath(*path, 1), 1);
                    });
        break;
    }
    case 2:
    {
        const int r = BlockLaceRect(*this, sheet, rc, sides);
        LOGFONTW lf;
        BlockLaceFont(*this, sheet, &lf);
        const WORD laceSides = sides;
        epDrawSymbolBorder(&lf, (WCHAR)m_wStyle, &rc, sides,
                           [&](int count, Gdiplus::PointF& pos, float dx, float dy, Gdiplus::Matrix* matrix)
                           {
                               if (count == 0)
                               {
                                   egPath path;
                                   epMakePath(zRect((int)pos.X, (int)pos.Y, (int)(pos.X + dx), (int)(pos.Y + dy)), r, path,
                                              (WORD)(laceSides & 0xF));
                                   fillPath(path, m_crFill);
                                   return;
                               }
                               std::vector<WORD> chars((size_t)count, m_wStyle);
                               std::vector<float> xy;
                               for (int k = 0; k < count; k++)
                               {
                                   xy.push_back(pos.X + k * dx);
                                   xy.push_back(pos.Y + k * dy);
                               }
                               auto* text = new elfFixedText(chars.data(), xy.data(), count);
                               text->SetFont(m_wLaceFont);
                               text->SetTextColor(m_crBorder);
                               text->SetMatrix(matrix);
                               subject->Add(page, text, 1);
                           });
        break;
    }
    default: break;
    }
}
