// Played ink and the document's shapes: a script's figures as segment lists and as a shape, a
// script rebuilt on a shape path, and the visible ink into a page's trace box. The scene stands
// below the shapes, so these parts of its ink classes live here.
#include <vector>

#include "document/canvas/esinktraces.h"
#include "document/doc/esdocpage.h"
#include "document/scene/elftabula.h"
#include "document/segments/esseg.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

namespace
{
const WORD kBezierCode = 0x4703;

// The path's figures in a script's form: each list's first point starts a figure; a Bezier
// segment's later points are Bezier points, any other segment's line ends.
elfOutline OutlineOf(esShapePath* path)
{
    elfOutline outline;
    for (esSegList* list = path ? path->GetFirstList() : nullptr; list; list = list->GetNextList())
    {
        bool first = true;
        for (esSeg* seg = list->GetFirst(); seg; seg = seg->GetNext())
        {
            int n = 0;
            const POINT* pts = seg->GetPoints(n);
            if (!pts || n < 1) continue;
            if (first)
            {
                outline.points.push_back(pts[0]);
                outline.kinds.push_back(elfScript::kStart);
                first = false;
            }
            const BYTE kind = seg->Is(kBezierCode) ? elfScript::kBezierFirst : elfScript::kLine;
            for (int i = 1; i < n; i++)
            {
                outline.points.push_back(pts[i]);
                outline.kinds.push_back(kind);
            }
        }
    }
    return outline;
}
} // namespace

elfScript::elfScript(const elfScript* model, esShapePath* path) : elfScript(0, 0, nullptr, 0)
{
    if (model) TakeOutline(*model, OutlineOf(path));
}

elfScript* elfScript::CloneWithPath(esShapePath* path)
{
    return new elfScript(this, path);
}

elfLinear::elfLinear(const elfScript* model, esShapePath* path) : elfScript(model, path) {}

elfScript* elfLinear::CloneWithPath(esShapePath* path)
{
    return new elfLinear(this, path);
}

int elfScript::BuildSegList(esShapePath* path) const
{
    if (!path || m_points.size() < 2) return 0;
    std::vector<POINT> pts(m_points);
    esSegList* list = new esSegList();
    auto flush = [&] {
        if (!list->GetFirst())
        {
            delete list;
            return;
        }
        if (m_byStyle & kFilled) list->CloseFigure();
        path->AddSegList(list);
    };
    for (size_t i = 1; i < pts.size(); i++)
    {
        if (m_kinds[i] == kStart)
        {
            flush();
            list = new esSegList();
        }
        else if (m_kinds[i] == kBezierFirst && i + 2 < pts.size())
        {
            list->AddPts(&pts[i - 1], 4);
            i += 2;
        }
        else
            list->AddPts(&pts[i - 1], 2);
    }
    flush();
    return path->IsEmpty() ? 0 : 1;
}

esShapeBase* elfScript::ToShape(int flag) const
{
    return esInkTraces::ToShape(this, flag);
}

void elfInkBox::AddToTraceBox(esShapeBox* box, int flag) const
{
    if (!box) return;
    for (unsigned i = 0; i < m_list.size(); i++)
        if (const elfScript* s = GetScript(i))
            if (esShapeBase* shape = s->ToShape(flag)) box->AddItem(shape);
}

void elfTabula::SaveTraces(esDocPage* page, int index) const
{
    esShapeBox* box = page ? page->MakeTraceBox(index) : nullptr;
    if (!box) return;
    m_box1.AddToTraceBox(box, 0);
    m_box2.AddToTraceBox(box, 1);
}
