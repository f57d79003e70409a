// The document's way to its canvases: the page list's canvas list of the current page mode, its
// active canvas and that canvas's guide lines.
#include "document/canvas/escanvas.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"

esCanvasList* esPageList::GetCanvasList()
{
    if (m_nPageMode > 1) return nullptr;
    esDocPage* page = GetActivePage();
    return page ? page->GetCanvasList() : nullptr;
}

esCanvas* esPageList::GetActiveCanvas(int mode)
{
    if (!IsValid()) return nullptr;
    esCanvasList* list = GetCanvasList();
    return list ? list->GetActive(mode) : nullptr;
}

esRefLine* esPageList::GetRefLine()
{
    esCanvas* canvas = GetActiveCanvas(1);
    return canvas ? canvas->GetRefLine() : nullptr;
}

esCanvas* esBaseDoc::GetActiveCanvas()
{
    return m_pPageList ? m_pPageList->GetActiveCanvas(1) : nullptr;
}

esCanvas* esBaseDoc::GetOrigin(tag_REFLINE_OPTION& option)
{
    option = tag_REFLINE_OPTION{};
    esRefLine* line = m_pPageList ? m_pPageList->GetRefLine() : nullptr;
    if (!line) return nullptr;
    line->GetRefLine(option);
    return line->GetCanvas();
}
