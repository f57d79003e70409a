// The page table's part of the mark-up export: its text area, then its cells.
#include "document/import/ndnode.h"
#include "document/tables/estable.h"

void esTopTable::OnSave(ndSheet* sheet, ndNode* node, DWORD flags) const
{
    if (!sheet || !node) return;
    const RECT& m = m_rcMargins;
    if (m.left || m.top || m.right || m.bottom)
    {
        ndCmd* area = sheet->new_cmd(u"textarea");
        area->AddPrmEx(sheet, u"margin", (int)m.left, (int)m.top, (int)m.right, (int)m.bottom, 0);
        node->AddNode(area);
    }
    esTable::OnSave(sheet, node, flags);
}
