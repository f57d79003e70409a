// The selection a style-match collector makes of its runs: the collector stands with the text it
// scans, the selection it fills with the controller.
#include "document/edit/esselector.h"
#include "document/text/erange.h"
#include "document/text/estextselector.h"

int esTextSelector::SelectRanges(esSelector* selector) const
{
    if (!selector || m_ranges.empty()) return 0;
    selector->CancelSel(nullptr, 0, ES_TRIM_NORMAL);
    for (const std::unique_ptr<eRange>& r : m_ranges) selector->AppendSel(r->pos1(), r->pos2());
    return GetCount();
}
