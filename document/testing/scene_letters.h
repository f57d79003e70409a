#pragma once
// A scene subject's items as letters, for the tests that check what a page or table loads: B
// brush (with its colour), G filled rectangle or path, L stroked lines, P pen, T text, ? other.
#include <cstdio>
#include <string>
#include "document/scene/elfdisplaydc.h"
#include "document/scene/elfgeometry.h"
#include "document/scene/elfscene.h"

namespace scenetest
{
inline std::string ItemLetters(const elfSubject* s)
{
    std::string out;
    for (int i = 0; i < s->GetCount(); i++)
    {
        elfItem* item = s->GetAt(i);
        if (auto* b = dynamic_cast<elfSolidBrush*>(item))
        {
            char colour[16];
            snprintf(colour, sizeof colour, "B%08X ", (unsigned)b->GetColor());
            out += colour;
        }
        else if (auto* r = dynamic_cast<elfSimpleGeometry*>(item))
            out += r->GetKind() == 2 ? "G " : "? ";
        else if (auto* g = dynamic_cast<elfPathGeometry*>(item))
            out += g->GetMode() == 2 ? "G " : "L ";
        else if (dynamic_cast<elfPen*>(item))
            out += "P ";
        else if (dynamic_cast<elfFixedText*>(item))
            out += "T ";
        else
            out += "? ";
    }
    return out;
}
} // namespace scenetest
