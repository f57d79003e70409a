// The note-collecting main flow and the note flow.
#include "document/layout/esmainlayouter.h"
#include "document/layout/escolumnitem.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esnotetable.h"
#include "document/tables/estable.h"

const WCHAR esMainLayouter::classid_esMainLayouter[] = u"esMainLayouter";
ZOBJECT_IDENTITY(esMainLayouter, esLayouter)
const WCHAR esNoteLayouter::classid_esNoteLayouter[] = u"esNoteLayouter";
ZOBJECT_IDENTITY(esNoteLayouter, esLayouter)

namespace
{
esNoteTable* MainFlowNoteTable(esTable* table)
{
    return table && table->isKindOf(esTopTable::ID()) ? static_cast<esTopTable*>(table)->GetNoteTable() : nullptr;
}

esLayoutInfo* NoteFlowInfo(esColumnItem* host)
{
    esBaseLayouter* flow = host ? host->GetLayouter() : nullptr;
    return flow ? flow->GetLayoutInfo() : nullptr;
}
} // namespace

esMainLayouter::esMainLayouter(esLayoutInfo* info, esTable* table)
    : esLayouter(info, table), m_pNoteTable(MainFlowNoteTable(table))
{
}

esMainLayouter::~esMainLayouter()
{
    if (m_pNoteTable) m_pNoteTable->EraseModifyFlags(0);
}

esNoteLayouter::esNoteLayouter(esColumnItem* host) : esLayouter(NoteFlowInfo(host), nullptr), m_pHost(host)
{
    // A host flow without a layout record still lends its sheet.
    if (!m_pSheet && host && host->GetLayouter()) m_pSheet = host->GetLayouter()->GetStyleSheet();
    const esNoteStyle* style = m_pSheet ? m_pSheet->GetNoteStyle() : nullptr;
    auto* item = new esColumnItem(this, host, style ? (int)style->m_wNumberIndent : 0);
    AddColumnItem(item);
    SwitchColumn(item);
}
