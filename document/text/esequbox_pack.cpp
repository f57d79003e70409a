// The packed layouts of the tree template: lines stacked or set side by side as close as their
// ink allows, measured through a region list.
#include <algorithm>
#include <climits>
#include <vector>
#include "document/layout/estxtrgionlist.h"
#include "document/text/eseqline.h"
#include "document/text/eseqrgnbuffer.h"
#include "document/text/esequbox.h"

namespace esequbox_pack
{
// The flags GetLinkPoint is asked with: a tree node decides, at the top.
const int kPackLinkFlags = 33;

// The working record of one line during packing. The line is borrowed from the box, node is its
// measured ink or null, and link is the x of its link point, filled only by the side-by-side
// layout.
struct PackedLine
{
    esEQLine* line;
    esTxtRgionNode* node;
    int link;
};

// Keeps the box's line order, so the difference of two indexes is the number of steps between two
// lines. The uniform layouts divide by it.
std::vector<PackedLine> PackLines(esLineBox* box)
{
    std::vector<PackedLine> lines;
    for (esTextLine* l = box->GetFirst(); l; l = l->m_pNext)
        if (l->isKindOf(esEQLine::ID())) lines.push_back({static_cast<esEQLine*>(l), nullptr, 0});
    return lines;
}

// The result can be null. Both layouts then leave the line out of every clearance test.
esTxtRgionNode* InkNode(esTxtRgionList* list, esEQLine* line, esFontSheet* sheet, float scale)
{
    esRgnBuffer buffer;
    line->GetRgnInfo(&buffer, sheet, scale);
    return buffer.TakeNode(list, line);
}
} // namespace esequbox_pack

using namespace esequbox_pack;

void esEquBox::ResizeEx_Vert(esTxtRgionList* list, eg_gui::GDC* gdc, esFontSheet* sheet, int level, float scale,
                             int uniform)
{
    // Callers without a region list get a local one that lasts for the whole call, as the nodes
    // are used until the last line is placed.
    esTxtRgionList own;
    if (!list) list = &own;
    std::vector<PackedLine> lines = PackLines(this);
    const int gap = m_nLineOffset;
    const int arrangement = m_wFlags & ES_EQB_ARRANGE_MASK;
    int minX = INT_MAX;
    for (size_t i = 0; i < lines.size(); i++)
    {
        esEQLine* line = lines[i].line;
        line->m_nOrder = (UINT)i;
        LayoutLine(line, gdc, sheet, level, scale, 0);
        // Puts the alignment points of all lines at x 0. The line must be laid out by now, since
        // its alignment position and its ink are both read from the finished layout.
        line->m_nX = -line->GetAlignPos(arrangement);
        minX = std::min(minX, line->m_nX);
        lines[i].node = InkNode(list, line, sheet, scale);
    }
    if (lines.empty())
    {
        m_nWidth = m_nAscent = m_nDescent = 0;
        EraseModifyFlags(0);
        return;
    }
    const int n = (int)lines.size();
    if (uniform)
    {
        long long step = 0;
        for (int j = 1; j < n; j++)
            for (int k = 0; k < j; k++)
                if (lines[k].node && lines[j].node)
                    step = std::max(step, (long long)lines[k].node->GetVertClearance(lines[j].node, gap) / (j - k));
        const int firstAscent = lines[0].line->m_nAscent;
        for (int i = 0; i < n; i++) lines[i].line->m_nY = (int)(step * i + firstAscent - lines[i].line->m_nAscent);
    }
    else
    {
        lines[0].line->m_nY = 0;
        for (int j = 1; j < n; j++)
        {
            esEQLine* lj = lines[j].line;
            if (!lines[j].node)
            {
                lj->m_nY = 0;
                continue;
            }
            // Starts with the baseline at 0 as the upper limit. The top may thus be negative until
            // the final shift by minY.
            long long y = -lj->m_nAscent;
            for (int k = 0; k < j; k++)
            {
                if (!lines[k].node) continue;
                const esEQLine* lk = lines[k].line;
                // The clearance is added to the baseline of line k, then the own ascent is taken
                // off to get a top. With k at 0, ascent 200, clearance 350 and own ascent 250, the
                // top is 350 + 0 + 200 - 250 = 300.
                y = std::max(y, (long long)lines[k].node->GetVertClearance(lines[j].node, gap) + lk->m_nY + lk->m_nAscent -
                                    lj->m_nAscent);
            }
            lj->m_nY = (int)y;
        }
    }
    int minY = 0;
    m_nWidth = 0;
    for (const PackedLine& p : lines)
    {
        if (p.line->m_nX != 0) p.line->m_nX -= minX;
        m_nWidth = std::max(m_nWidth, p.line->m_nWidth);
        minY = std::min(minY, p.line->m_nY);
    }
    m_nAscent = lines[0].line->m_nAscent;
    int bottom = 0;
    for (const PackedLine& p : lines)
    {
        p.line->m_nY -= minY;
        bottom = std::max(bottom, p.line->Height() + p.line->m_nY);
    }
    // Makes Height() end at the lowest line: a bottom of 900 with ascent 200 gives descent 700.
    m_nDescent = bottom - m_nAscent;
    EraseModifyFlags(0);
}

void esEquBox::ResizeEx_Horz(esTxtRgionList* list, eg_gui::GDC* gdc, esFontSheet* sheet, int level, float scale,
                             int uniform)
{
    esTxtRgionList own;
    if (!list) list = &own;
    std::vector<PackedLine> lines = PackLines(this);
    const int gap = 2 * m_nLineOffset;
    // Zeroed up front because the loops only raise them; a box without equation lines skips every
    // loop and keeps zero metrics.
    m_nAscent = m_nDescent = m_nWidth = 0;
    for (size_t i = 0; i < lines.size(); i++)
    {
        esEQLine* line = lines[i].line;
        line->m_nOrder = (UINT)i;
        LayoutLine(line, gdc, sheet, level, scale, 0);
        m_nAscent = std::max(m_nAscent, line->m_nAscent);
        m_nDescent = std::max(m_nDescent, line->m_nDescent);
        lines[i].link = line->GetLinkPoint(0, 0, sheet, kPackLinkFlags, scale).x;
        lines[i].node = InkNode(list, line, sheet, scale);
    }
    const int n = (int)lines.size();
    auto clearance = [&](int k, int j) {
        return (long long)lines[k].node->GetHorzClearance(lines[j].node, lines[k].link, lines[j].link, gap);
    };
    const int firstLink = n ? lines[0].link : 0;
    if (uniform)
    {
        long long step = 0;
        for (int j = 1; j < n; j++)
            for (int k = 0; k < j; k++)
                if (lines[k].node && lines[j].node) step = std::max(step, clearance(k, j) / (j - k));
        for (int i = 0; i < n; i++) lines[i].line->m_nX = (int)(step * i + firstLink - lines[i].link);
    }
    else
    {
        std::vector<long long> shift((size_t)n, 0);
        for (int j = 1; j < n; j++)
        {
            if (!lines[j].node) continue;
            for (int k = j - 1; k >= 0; k--)
            {
                if (!lines[k].node) continue;
                const long long b = clearance(k, j) + shift[(size_t)k];
                if (b <= shift[(size_t)j]) continue;
                // The lines between move apart evenly with the widened pair.
                if (j - k > 1)
                {
                    const long long d = (b - shift[(size_t)j]) / (j - k);
                    for (int m = k + 1; m < j; m++) shift[(size_t)m] += d * (m - k);
                }
                shift[(size_t)j] = b;
            }
        }
        for (int i = 0; i < n; i++) lines[i].line->m_nX = (int)(firstLink + shift[(size_t)i] - lines[i].link);
    }
    int minX = 0;
    for (const PackedLine& p : lines)
    {
        // Sets all lines on one baseline: box ascent 300 and line ascent 220 give y 80.
        p.line->m_nY = m_nAscent - p.line->m_nAscent;
        m_nWidth = std::max(m_nWidth, p.line->m_nX + p.line->m_nWidth);
        minX = std::min(minX, p.line->m_nX);
    }
    if (minX < 0)
    {
        m_nWidth -= minX;
        for (const PackedLine& p : lines) p.line->m_nX -= minX;
    }
    EraseModifyFlags(0);
}
