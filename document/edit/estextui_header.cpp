// The controller's header change from the tag dialog: one paragraph's tag, spread on request to
// the paragraphs of its kind.
#include "document/edit/estextui.h"

#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/layout/eslinehead.h"
#include "document/para/espara.h"
#include "document/style/esbultstyle.h"
#include "document/style/esstylesheet.h"

namespace
{
const WORD kHeaderGroup = 0x5100;
const WORD kItemHeader = 0x5125;
const WORD kItemHeaderLevel = 0x5134;

// The header a paragraph shows: its head's tag, else its bullet.
esBultStyle* HeaderShownBy(const esPara* para)
{
    // A null paragraph, or one without a line head, gives null, which both callers take as showing
    // no header.
    const esLineHead* head = para ? para->GetLineHead() : nullptr;
    if (!head) return nullptr;
    if (esBultStyle* tag = head->GetTagStyle()) return tag;
    return head->GetBultStyle();
}
} // namespace

void esTextUI::ApplyHeader(esPara* para, esPropManager* bag, int spread)
{
    esStyleSheet* sheet = bag ? bag->GetSheet() : nullptr;
    esPropGroup* group = bag ? bag->FindGroup(kHeaderGroup) : nullptr;
    const esBultStyle* old = HeaderShownBy(para);
    // Everything is checked before the first change, so a bag without modified header items leaves
    // the text as it was.
    if (!sheet || !group || !old || !group->HasModify()) return;
    esUndo* undo = esObject::GetUndo();
    // Read before any paragraph changes, since AfterParaChange gets this point at the end.
    const DWORD point = undo ? (DWORD)undo->GetPoint() : 0;
    esPropItem* header = group->Find(kItemHeader);
    int index = 0;
    // Index 0 means no header. It stays 0 only if the item was modified and both readings of its
    // value are zero; otherwise the bag's settings go onto a clone, so the style other paragraphs
    // share is not altered.
    if (!(header && header->IsModified() && ((DWORD)header->GetIntValue() | header->GetDWordValue()) == 0))
    {
        esBultStyle* copy = old->Clone();
        copy->SavePropForLable(bag);
        index = sheet->m_bulletSheet.GetIndex(copy);
        if (index < 0) return;
    }
    const esBultStyle* chosen = index ? sheet->m_bulletSheet[index] : nullptr;
    esPropItem* levelItem = group->Find(kItemHeaderLevel);
    // -1 tells SetHeader that the bag changes no level.
    const int level = levelItem && levelItem->IsModified() ? levelItem->GetIntValue() : -1;
    // Taken before SetHeader, so the others are matched against the paragraph as it was.
    const WORD feature = para->GetFeature();
    para->SetHeader(bag, nullptr, chosen, level, spread);
    if (spread)
    {
        const esBultStyle none(32);
        const DWORD changed = (chosen ? chosen : &none)->GetHeaderDifference(old);
        EnumTextLines(0, [&](esTextLine* line) {
            if (line == para || !line->isKindOf(esPara::ID())) return 0;
            auto* other = static_cast<esPara*>(line);
            const esBultStyle* own = other->GetFeature() == feature ? HeaderShownBy(other) : nullptr;
            if (!own) return 0;
            const esBultStyle* next = nullptr;
            // The same style object takes the new header whole; others go by bits: similarities
            // 0110 and changed 0011 leave shared 0010, and a zero result leaves the paragraph
            // alone.
            if (own == old)
                next = chosen;
            else if (const DWORD shared = own->GetHeaderSimilarities(old) & changed)
            {
                // With no header chosen, next stays null, so sharing a single changed part is
                // enough to pass a null header on.
                if (chosen)
                {
                    // Only the changed parts it shared with the old header: its own stay.
                    esBultStyle* copy = own->Clone();
                    copy->UpdateHeaderFrom(chosen, shared);
                    const int at = sheet->m_bulletSheet.GetIndex(copy);
                    if (at < 0) return 0;
                    next = sheet->m_bulletSheet[at];
                }
            }
            else
                return 0;
            other->SetHeader(bag, nullptr, next, level, 1);
            return 0;
        });
    }
    AfterParaChange(point);
    SetModifiedFlags(0);
}
