#pragma once
// The ink of equation lines for packed layouts: a region buffer gathers a line's ink rectangles,
// and a region list keeps one node per line (the line and a copy of its rectangles) so that the
// clearances between lines can be measured. Rectangles are in line coordinates: x from the
// line's left edge, y from its baseline (negative above).
#include <windows.h>
#include <memory>
#include <vector>
#include "base/znocopy.h"

class esEQLine;

// One line's ink: the line (borrowed) and its rectangles.
class esTxtRgionNode
{
public:
    esTxtRgionNode(const esEQLine* line, std::vector<RECT> rects) : m_pLine(line), m_rects(std::move(rects)) {}
    const esEQLine* GetLine() const { return m_pLine; }
    const std::vector<RECT>& GetRects() const { return m_rects; }
    int IsEmpty() const { return m_rects.empty(); }

    // How far below this node's baseline lower's baseline must sit so that every rectangle of
    // lower clears every horizontally overlapping rectangle of this one by gap; gap alone when
    // none overlap. The lines' x offsets are applied.
    int GetVertClearance(const esTxtRgionNode* lower, int gap) const;
    // How far right of this node's link x right's link x must sit so that every rectangle of
    // right clears every vertically overlapping rectangle of this one by gap (baselines level);
    // gap alone when none overlap.
    int GetHorzClearance(const esTxtRgionNode* right, int linkX, int rightLinkX, int gap) const;

private:
    const esEQLine* m_pLine;
    std::vector<RECT> m_rects;
};

// The nodes of one packed layout; owns them.
class esTxtRgionList
{
public:
    esTxtRgionList() = default;
    Z_NO_COPY(esTxtRgionList);

    // Takes node; answers it.
    esTxtRgionNode* Add(esTxtRgionNode* node);
    int GetCount() const { return (int)m_nodes.size(); }
    esTxtRgionNode* GetAt(int i) const { return m_nodes[(size_t)i].get(); }
    void Clear() { m_nodes.clear(); }

private:
    std::vector<std::unique_ptr<esTxtRgionNode>> m_nodes;
};
