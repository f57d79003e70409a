#pragma once
// Where a test's laid-out paragraphs stand: the first row of one on its page, and which of them
// holds a given object, for the tests that place and drag anchors over the text.
#include <vector>

#include "base/zgeometry.h"
#include "document/core/esobject.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"

namespace pararowplace
{
// The first row of paragraph i in page coordinates, and its local page (-1 when it is not laid
// out) into local.
inline zRect FirstRowOnPage(const std::vector<esPara*>& paras, int i, int* local = nullptr)
{
    zRect rect;
    auto* row = static_cast<esParaRow*>(paras[(size_t)i]->GetFirstRow());
    esMainColumn* main = row ? row->GetRectOnPage(rect, 0) : nullptr;
    if (local) *local = main ? main->m_wPageIndex : -1;
    return rect;
}

// The index of the paragraph that holds object; -1 when none of them does.
inline int IndexOfHolder(const std::vector<esPara*>& paras, const esObject* object)
{
    for (size_t i = 0; i < paras.size(); i++)
        if (object->GetParent() == paras[i]) return (int)i;
    return -1;
}
} // namespace pararowplace
