// The controller's selected text as one string, for proposals (file names, the find text).
#include "document/edit/estextui.h"

#include <algorithm>

#include "document/tables/esselitem.h"
#include "document/text/estextline.h"

zwstr esTextUI::GetSngleSelString()
{
    if (GetSelState() != ES_SS_TEXT || !(GetSelFlags() & ES_SELS_ONELINE)) return zwstr();
    const esSelItem* item = m_selector.first();
    esTextLine* line = GetCaretOwner();
    if (!item || !line || !item->GetSite1().Check(line) || !item->GetSite2().Check(line)) return zwstr();
    const int from = std::min(item->GetSite1().Pos(), item->GetSite2().Pos());
    const int to = std::max(item->GetSite1().Pos(), item->GetSite2().Pos());
    if (from >= to) return zwstr();
    return line->GetSelString(from, to).Trim();
}
