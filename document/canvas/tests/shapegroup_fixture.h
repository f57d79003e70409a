#pragma once
// Shapes for the canvas and group tests: a shape hit anywhere in its rectangle, a line shape of a
// rectangle segment, and a laid-out group of shapes.
#include <memory>
#include <vector>
#include "document/canvas/esshapegroup.h"
#include "document/geometry/eshittest.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapeline.h"

// A shape whose rectangle is its layout and which a click anywhere in it hits (kind 4).
class RectHitShape : public esShapeBase
{
public:
    explicit RectHitShape(RECT rect) : m_rect(rect) {}
    void RecalcLayout() override
    {
        RECT solid = m_rect, bounding = m_rect;
        SetSolidRect(&solid);
        SetBoundingRect(&bounding);
    }
    int HitTestObjClick(esHitTest* test, int) override
    {
        const POINT p = test->get_point();
        if (p.x < m_rect.left || p.x > m_rect.right || p.y < m_rect.top || p.y > m_rect.bottom) return 0;
        test->SetSelInfo(4, this, 0);
        return 1;
    }

protected:
    void Render(esRender*) override {}

    RECT m_rect;
};

// A line shape holding one rectangle segment.
inline esShapeLine* Line(RECT r, DWORD flags = 0)
{
    auto* line = new esShapeLine();
    line->m_dwFlags = flags;
    line->Insert(new esSegRect(&r), nullptr, 0);
    return line;
}

// A group of the shapes, with its rectangle, laid out.
inline std::unique_ptr<esShapeGroup> GroupOf(std::vector<esShapeBase*> members)
{
    auto group = std::make_unique<esShapeGroup>();
    group->SetRectObject();
    for (esShapeBase* m : members)
        group->Append(m);
    group->RecalcLayout();
    return group;
}
