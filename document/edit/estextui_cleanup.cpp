// The Tools tab's empty-line clean-up over the selected text; the count of paragraphs removed
// goes to the program's count message.
#include "document/edit/estextui.h"

#include <utility>
#include <vector>

#include "document/edit/esselector.h"
#include "document/para/espara.h"
#include "document/tables/esselitem.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"
#include "document/text/estextline.h"

UINT esTextUI::DeleteEmptyLines(int mode)
{
    if (!m_selector.first()) return 0;
    // Gathered first: the removal takes lines out of the walk's own box.
    std::vector<std::pair<esPara*, eRange>> ranges;
    for (esSelItem* item = m_selector.first(); item; item = item->next())
        item->EnumSelLine([&](const eRange& range) {
            esTextLine* line = range.GetPara1();
            if (line && line->isKindOf(esPara::ID())) ranges.emplace_back(static_cast<esPara*>(line), range);
            return 0;
        });
    esCaret kept(caret());
    UINT count = 0;
    for (auto& [para, range] : ranges) count += (UINT)para->RemoveEmpyLines(range, &kept, mode);
    if (!count) return 0;
    // The selection's ends may have stood in a removed line.
    m_selector.CancelSel(kept);
    SetModifiedFlags(0);
    return count;
}
