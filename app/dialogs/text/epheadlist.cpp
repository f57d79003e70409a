// The tag lists of the paragraph tag dialog.
#include "app/dialogs/text/epheadlist.h"

#include "document/core/esobject.h"
#include "document/doc/esbasedoc.h"
#include "document/para/espara.h"
#include "document/style/esbultstyle.h"
#include "document/style/esglobalsheet.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"

namespace
{
const WCHAR kAutoTagCode = 31;

BOOL InNoSheet(const esBultStyle* style) { return style && style->m_wIndex == 0xFFFF; }

// The index in sheet of a stored style, or of an automatic copy of one in no sheet.
WORD StoredIndex(esStyleSheet* sheet, const esBultStyle* style)
{
    if (!InNoSheet(style)) return style->m_wIndex;
    esBultStyle* copy = style->Clone();
    copy->m_wCode = kAutoTagCode;
    const int index = sheet->m_bulletSheet.GetIndex(copy);
    return index > 0 ? (WORD)index : 0;
}
} // namespace

epHeadList::epHeadList(esStyleSheet* sheet) : m_bDocument(sheet != nullptr), m_pSheet(sheet)
{
    m_entries.reserve(64);
    if (sheet)
    {
        CollectDocumentTags();
        sheet->EnumAuotHeader([&](WORD feature, WORD bullet) {
            esBultStyle* style = bullet ? sheet->m_bulletSheet[bullet] : nullptr;
            if (style) AddOrUpdate(feature, style, ES_HEAD_KIND_AUTO);
        });
        return;
    }
    esGlobalSheet* global = esStyleSheet::GetGlobalSheet();
    m_pSheet = global ? global->GetStyleSheet() : nullptr;
    if (!global || !m_pSheet) return;
    m_nGeneration = global->GetSheetGeneration();
    global->EnumPredefHeader([&](WORD index) {
        esBultStyle* style = index ? m_pSheet->m_bulletSheet[index] : nullptr;
        if (style) AddOrUpdate(ES_HEAD_KEY_PREDEFINED, style, ES_HEAD_KIND_NORMAL);
    });
}

epHeadList::~epHeadList()
{
    for (ESHEADER& entry : m_entries)
        if (entry.owned) delete entry.style;
}

void epHeadList::CollectDocumentTags()
{
    esBaseDoc* doc = m_pSheet->GetEpDocument();
    if (!doc) return;
    // A run of paragraphs of one style shows its tag once.
    WORD lastStyle = 0xFFFF;
    WORD lastTag = 0;
    doc->EnumParagraphs(
        [&](esPara* para) {
            const WORD styleIndex = para->GetStyleIdx();
            if (styleIndex == lastStyle) return 0;
            lastStyle = styleIndex;
            const esParaStyle* style = para->GetStyle(m_pSheet);
            const WORD tag = style ? style->m_wBullet : 0;
            esBultStyle* bullet = tag && tag != 0xFFFF ? m_pSheet->m_bulletSheet[tag] : nullptr;
            if (!bullet || !bullet->IsTag() || tag == lastTag) return 0;
            lastTag = tag;
            AddOrUpdate(para->GetFeature(), bullet, bullet->IsAutomatic() ? ES_HEAD_KIND_AUTO : ES_HEAD_KIND_NORMAL);
            return 0;
        },
        0);
}

ESHEADER epHeadList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount()) return ESHEADER{};
    return m_entries[(size_t)index];
}

ESHEADER* epHeadList::GetEntry(int index)
{
    return index >= 0 && index < GetCount() ? &m_entries[(size_t)index] : nullptr;
}

int epHeadList::AddOrUpdate(WORD key, esBultStyle* style, WORD flags)
{
    if (!style) return -1;
    for (size_t i = 0; i < m_entries.size(); i++)
    {
        ESHEADER& entry = m_entries[i];
        if (entry.key != key || !entry.style || !entry.style->IsEqual(style)) continue;
        const BOOL wasDeleted = (entry.flags & ES_HEAD_DELETED) != 0;
        entry.flags = flags;
        if (InNoSheet(style) && style != entry.style) delete style;
        return wasDeleted ? (int)i : -1;
    }
    m_entries.push_back(ESHEADER{key, flags, style, InNoSheet(style) != FALSE});
    return GetCount() - 1;
}

void epHeadList::MarkEqual(esBultStyle* style)
{
    if (!style) return;
    for (ESHEADER& entry : m_entries)
    {
        if (!entry.style || (entry.flags & ES_HEAD_PREDEFINED)) continue;
        style->m_wCode = entry.style->m_wCode;
        if (style->IsEqual(entry.style)) entry.flags |= ES_HEAD_PREDEFINED;
    }
}

BOOL epHeadList::Apply()
{
    if (!m_pSheet || m_entries.empty()) return FALSE;
    if (m_bDocument)
    {
        esUndo* undo = m_pSheet->GetEpDocument() ? esObject::GetUndo() : nullptr;
        BOOL changed = FALSE;
        for (ESHEADER& entry : m_entries)
        {
            if (!entry.style) continue;
            if (entry.flags & ES_HEAD_ADDED)
            {
                const WORD index = StoredIndex(m_pSheet, entry.style);
                if (index && m_pSheet->SetAutoHead(entry.key, index, undo)) changed = TRUE;
            }
            else if ((entry.flags & ES_HEAD_DELETED) && !InNoSheet(entry.style))
            {
                if (m_pSheet->RemoveAutoHeader(entry.key, entry.style->m_wIndex, undo)) changed = TRUE;
            }
        }
        return changed;
    }
    // The global sheet was replaced since the list was built: its indexes mean nothing there.
    esGlobalSheet* global = esStyleSheet::GetGlobalSheet();
    if (!global || global->GetStyleSheet() != m_pSheet || global->GetSheetGeneration() != m_nGeneration) return FALSE;
    std::vector<WORD> indexes;
    for (const ESHEADER& entry : m_entries)
    {
        if (!entry.style || (entry.flags & ES_HEAD_DELETED)) continue;
        const WORD index = StoredIndex(m_pSheet, entry.style);
        if (index) indexes.push_back(index);
    }
    return global->RestHeadList(indexes.data(), (UINT)indexes.size()) ? TRUE : FALSE;
}
