// The document's own properties in the property bag: its texts and its frame rate.
#include "document/core/esprop.h"
#include "document/doc/esdocument.h"

namespace
{
const WORD kPropDocument = 0x3000;
// Items 0x3001 to 0x3007 are the texts in this order.
const WORD kPropFirstText = 0x3001;
const int kPropTextCount = 7;
const WORD kPropFrameRate = 0x3009;
} // namespace

void esDocument::LoadProp(esPropManager* bag, DWORD)
{
    if (!bag) return;
    esPropGroup* group = bag->GetPropGroup(kPropDocument, this);
    group->AddItem(kPropFrameRate, (int)m_byFrameRate);
    for (int i = 0; i < kPropTextCount; i++)
        group->AddItem((WORD)(kPropFirstText + i), m_strTexts[ES_DOC_TITLE + i]);
}

void esDocument::SaveProp(esPropManager* bag, DWORD)
{
    esPropGroup* group = bag ? bag->FindGroup(kPropDocument) : nullptr;
    if (!group) return;
    bool changed = false, autoTexts = false;
    for (int i = 0; i < kPropTextCount; i++)
    {
        esPropItem* item = group->Find((WORD)(kPropFirstText + i));
        // Only what the dialog set is applied: a text the objects merely reported stays.
        if (!item || !item->IsModified()) continue;
        const WCHAR* text = item->GetStringValue();
        zwstr& own = m_strTexts[ES_DOC_TITLE + i];
        if (!text || own == text) continue;
        own = text;
        changed = true;
        const int which = ES_DOC_TITLE + i;
        if (which == ES_DOC_TITLE || which == ES_DOC_TOPIC || which == ES_DOC_AUTHOR || which == ES_DOC_SECTION)
            autoTexts = true;
    }
    if (esPropItem* item = group->Find(kPropFrameRate))
        if (item->IsModified() && (BYTE)item->GetIntValue() != m_byFrameRate)
        {
            m_byFrameRate = (BYTE)item->GetIntValue();
            changed = true;
        }
    if (!changed) return;
    if (autoTexts) UpdateAutoTexts();
    NotifyDocumentChange(1);
}
