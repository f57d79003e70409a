#pragma once
// A document whose pages take ink kept from a show, for the tests and the fuzz target of the
// kept ink's stored form: three pages, and ink as played strokes become it.
#include <windows.h>

#include "document/canvas/esinktraces.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/scene/elftabula.h"
#include "document/shapes/escontainer.h"

namespace inkkept
{
// A first page and two stream pages after it; the ink goes on the later ones.
inline void ThreePages(esDocument& doc)
{
    doc.InitFirstPage(ES_KIND_WRITING);
    for (int i = 0; i < 2; i++)
    {
        auto* page = new esTextPage();
        page->InitAsStreamPage();
        doc.get_ppl()->Add(page);
    }
}

// A stroke (dashed when asked) and a dot into box, as played ink becomes them.
inline void AddInk(esShapeBox* box, LONG x, LONG y, int dashed = 0)
{
    const POINT line[3] = {{x, y}, {x + 400, y + 30}, {x + 800, y}};
    elfScript stroke((DWORD)(elfScript::kOrdinary | (dashed ? elfScript::kDashed : 0)), 0xFF7030A0, line, 3);
    stroke.SetWidth(60);
    box->AddItem(esInkTraces::ToShape(&stroke, 0));
    const POINT at{x + 200, y + 500};
    elfScript dot(0, 0xFFE0C000, &at, 1);
    dot.SetWidth(40);
    box->AddItem(esInkTraces::ToShape(&dot, 1));
}
} // namespace inkkept
