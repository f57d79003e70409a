// Paragraph rows on the editing view: the hidden-paragraph mark, the ruled line of a block
// style, the nature lines, the content through the paragraph, the break mark and the row's
// selection. All of it reads the layout; nothing here changes it.
#include "document/core/eshelper.h"
#include "document/core/esrender.h"
#include "document/layout/escolumn.h"
#include "document/layout/eslinehead.h"
#include "document/layout/esparow.h"
#include "document/layout/esrowselection.h"
#include "document/text/eslinebox.h"
#include "document/para/espara.h"
#include "document/style/esblockstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/esdrawinfo.h"
#include "graphics/render/eggraphics.h"

#include <algorithm>

namespace esparow_draw
{
const DWORD kRowBreakMarks = 0xF000;
const DWORD kShowMarks = 0x40000000;
const DWORD kShowBreaks = 0x38000000;
const UINT kSelectWhole = 0x20000000;
const int kNatureBlankSpace = 11;
const int kNatureSpecial = 13;
const WORD kTypeTextBox = 7;

// A horizontal line; dash 0 is solid, any other is the render's dash style.
void HorzLine(esRender* render, DWORD colour, float width, int dash, int x1, int x2, int y)
{
    eg_graphics::egGraphics* g = render->GetGraphics(1);
    if (!g) return;
    eg_graphics::egPen pen(colour, width);
    if (dash && !render->SetPenDashStyle(&pen, dash)) return;
    g->DrawLine(&pen, x1, y, x2, y);
}

// The nature colour of a paragraph style: answer spaces of the two exam kinds are lined.
DWORD NatureColour(const esParaStyle* style)
{
    // Zero stands for no line, and Draw uses the colour as a condition. The leading 0x7F is the
    // alpha byte, so these lines are about half transparent.
    if (!style) return 0;
    if (style->GetNature() == 9) return 0x7F007FFF;
    if (style->GetNature() == 10) return 0x7FFF7F00;
    return 0;
}
} // namespace esparow_draw

using namespace esparow_draw;

void esParaRow::DrawParaHideMark(esRender* render, const zRect& area, int x, int y)
{
    esPara* para = GetPara();
    // Only the first of a run of hidden paragraphs is marked.
    esPara* before = para ? para->back() : nullptr;
    if (before && before->IsInvisiable(0)) return;
    if (m_pColumn && m_pColumn->m_pBox && m_pColumn->m_pBox->Is(kTypeTextBox)) x += 800;
    render->DrawParaHideMark(x + std::min((int)area.left, m_nContentLeft), y + m_rcRow.top);
}

// Takes a row through its early exits in order: a hidden paragraph leaves only its mark, a row out
// of view is skipped unless its line head shows, and a shielded paragraph stops before content and
// selection. Without info just the ruled line, the shield line and the content are drawn.
void esParaRow::Draw(esRender* render, const zRect& area, int x, int y, esDrawInfo* info, UINT selMode,
                     const RECT* visible)
{
    esPara* para = GetPara();
    if (!render || !para) return;
    const int firstRow = para->GetFirstRow() == this;
    if (para->IsInvisiable(0))
    {
        if (info && firstRow && render->IsShow(kShowMarks)) DrawParaHideMark(render, area, x, y);
        return;
    }
    tag_ZABC* rec = Records();
    esStyleSheet* sheet = render->GetStyleSheet();
    const esParaStyle* style = sheet ? para->GetStyle(sheet) : nullptr;

    zRect box = m_rcRow;
    // The box is widened only for the visibility test; top and bottom stay the row's own, because
    // box.bottom places the lines further down.
    box.left = std::min((int)area.left, m_nContentLeft);
    box.right = std::max((int)area.right, m_nContentRight);
    if (info && rec)
    {
        // The break mark behind the text is covered too.
        int need = rec[m_nEnd].x + rec[m_nEnd].y + rec[m_nEnd].Width() - rec[m_nFirst].x;
        // The text runs from the first record to the right edge of the end record: first x 1000,
        // end x 5000, extra 50 and advance 300 need 4350. The break mark's width is added only on
        // the paragraph's last row.
        if (!NextParaRow()) need += esDrawInfo::m_break_width;
        box.right = std::max((int)box.right, (int)box.left + need);
    }
    // From here box already contains x and y, so later uses of box.bottom must not add y again.
    box.OffsetRect(x, y);
    const bool outside = visible && (box.right <= visible->left || box.left >= visible->right ||
                                     box.bottom <= visible->top || box.top >= visible->bottom);
    if (outside || !render->IsVisible(&box))
    {
        if (!firstRow) return;
        // A line head can reach beyond the row's box, so a first row is still drawn while its head
        // is visible.
        if (!para->GetLineHead() || !para->GetLineHead()->IsVisiable(render, x, y, this)) return;
    }

    DWORD nature = NatureColour(style);
    const int onePixel = render->GetLPM(1, 0.01f);
    if (style && style->m_wBlock && !(m_dwFlags & ROW_EDGE_ALIGNED) && !IsDropcapRow())
    {
        const esBlockStyle* block = style->m_wBlock < sheet->m_blockSheet.GetCount() ? sheet->m_blockSheet.GetObj(style->m_wBlock) : nullptr;
        if (block && block->m_crRule)
        {
            const int dash = block->m_byRule & 0xF;
            HorzLine(render, render->MakeSolidColor(block->m_crRule, 255), (float)std::max(60, onePixel),
                     dash ? dash + 1 : 0, x + m_nContentLeft, x + m_nContentRight, box.bottom);
            // The nature line would fall on the same bottom edge, so the ruled line replaces it,
            // also for a shielded paragraph.
            nature = 0;
        }
    }
    if (para->IsShield())
    {
        if (nature && para->GetNature() != kNatureBlankSpace && render->IsShow(kShowMarks))
            HorzLine(render, render->GetColor(0x5FFF01), (float)onePixel, 0, left(x), right(x), box.bottom);
        return;
    }
    // Content comes first, so that break mark, nature line and selection are painted over it.
    DrawContent(render, info, x, y);
    if (!info) return;
    // The mark stands where the row's text ends, on the baseline: row left 500, first x 2000 and
    // end x 6000 put it at x + 4500.
    if ((m_dwFlags & kRowBreakMarks) && !IsDropcapRow() && render->IsShow(kShowBreaks) && rec)
        DrawEnterSymbol(render, zPoint(x + m_rcRow.left + rec[m_nEnd].x - rec[m_nFirst].x, y + m_rcRow.top + m_nBaseline));
    if (nature && render->IsShow(kShowMarks)) HorzLine(render, nature, (float)onePixel, 2, left(x), right(x), box.bottom);
    if (selMode == kSelectWhole)
        DrawSelState(render, x, y, eRange(ePos(para, m_nFirst, ES_TRIM_NORMAL), ePos(para, m_nEnd, ES_TRIM_AFTER)), 0);
    else if (selMode && info->m_pSelector)
        info->m_pSelector->DrawParaSelState(render, x, y, this);
    if (para->GetNature() == kNatureSpecial && firstRow && render->IsShow(kShowMarks))
    {
        if (eg_graphics::egGraphics* g = render->GetGraphics(1))
        {
            eg_graphics::egSolidBrush brush{Gdiplus::Color(render->GetColor(16129))};
            // The square's top is at half the row's height: a box from 1000 to 1600 gives a square
            // from 1300 to 1600.
            g->FillRectangle(&brush, left(x) - 800, (int)(box.top + box.bottom) / 2, 300, 300);
        }
    }
}

// Draws line head, bar tabs and characters in that order. The first two take x and y as passed in,
// so OffXY has to come after them.
void esParaRow::DrawContent(esRender* render, esDrawInfo* info, int x, int y)
{
    esPara* para = GetPara();
    if (!para) return;
    // This precedes the empty-row test, so a paragraph without characters still shows its line
    // head.
    if (m_nFirst == 0 && para->GetLineHead()) para->GetLineHead()->Draw(render, x, y, this);
    // Entry 0 is the count; entries 1 to count are x offsets from the caller's x, not from the
    // row's left edge.
    const int* bars = para->GetBarTabs();
    if (bars && bars[0] > 0 && !IsDropcapRow())
    {
        esStyleSheet* sheet = render->GetStyleSheet();
        esFont* font = sheet ? sheet->GetFont(para->m_wFont, 1.0f) : nullptr;
        if (eg_graphics::egGraphics* g = render->GetGraphics(1))
        {
            eg_graphics::egPen pen(font ? render->GetFontColor(font) : 0xFF000000, 1.0f);
            for (int k = 1; k <= bars[0]; k++)
            {
                const int bx = x + bars[k];
                if (bx <= x + m_rcRow.right) g->DrawLine(&pen, bx, y + m_rcRow.top, bx, y + m_rcRow.bottom);
            }
        }
    }
    OffXY(x, y);
    if (m_nFirst >= m_nEnd) return;
    if (IsDropcapRow()) para->DrawDropcap(render, info, x, y, this);
    else para->Draw(render, info, x, y, this);
}

void esParaRow::DrawSelState(esRender* render, int x, int y, const eRange& range, int mode)
{
    if (!render || range.IsInvalid(nullptr)) return;
    zRect rc = GetRect(range);
    // A range given backwards yields left greater than right; once normalised, only a zero width
    // is left to skip.
    rc.NormalizeRect();
    if (rc.left >= rc.right) return;
    rc.OffsetRect(x, y);
    render->FillSelRect(&rc, mode);
}

void esParaRow::DrawEnterSymbol(esRender* render, zPoint pt)
{
    esHelper* helper = esHelper::GetInstance();
    if (!helper) return;
    // The comparison below takes all four bits, so the next-column condition applies only when
    // 0x2000 is the single one set.
    const DWORD kind = m_dwFlags & kRowBreakMarks;
    // A section-end mark belongs to a column that others follow.
    if (kind == 0x2000 && (!m_pColumn || !m_pColumn->m_pNext)) return;
    helper->DrawBreaks(render, pt, kind);
}
