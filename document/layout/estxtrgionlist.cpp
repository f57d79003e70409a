// Clearances between the ink of equation lines.
#include "document/layout/estxtrgionlist.h"
#include <algorithm>
#include "document/text/eseqline.h"

// Measures how far apart two equation lines must stand by comparing every pair of their ink
// rectangles and keeping the largest shift needed. Pairs that do not overlap across the direction
// of movement are skipped, and the shift starts at 0, so the result is never less than the gap
// unless clamping cuts it. The list owns the nodes added to it.
int esTxtRgionNode::GetVertClearance(const esTxtRgionNode* lower, int gap) const
{
    if (!lower) return gap;
    const int ux = m_pLine ? m_pLine->m_nX : 0;
    const int lx = lower->m_pLine ? lower->m_pLine->m_nX : 0;
    long long shift = 0;
    for (const RECT& l : lower->m_rects)
        for (const RECT& u : m_rects)
        {
            if (u.left + ux >= l.right + lx || l.left + lx >= u.right + ux) continue;
            // A bottom at 20 over a top at -80 needs 100, before the gap.
            shift = std::max(shift, (long long)u.bottom - l.top);
        }
    return (int)std::clamp(shift + gap, (long long)INT_MIN, (long long)INT_MAX);
}

int esTxtRgionNode::GetHorzClearance(const esTxtRgionNode* right, int linkX, int rightLinkX, int gap) const
{
    if (!right) return gap;
    long long shift = 0;
    for (const RECT& r : right->m_rects)
        for (const RECT& u : m_rects)
        {
            if (u.top >= r.bottom || r.top >= u.bottom) continue;
            // Both edges are measured from their own link x: 300 - 250 and -20 - 0 give 70.
            shift = std::max(shift, ((long long)u.right - linkX) - ((long long)r.left - rightLinkX));
        }
    return (int)std::clamp(shift + gap, (long long)INT_MIN, (long long)INT_MAX);
}

esTxtRgionNode* esTxtRgionList::Add(esTxtRgionNode* node)
{
    if (node) m_nodes.emplace_back(node);
    return node;
}
