// The text controller's property bags: what the format dialogs show and write for the selection,
// the drop-cap bag given to every drop cap, and a caret paragraph's background carried to the
// neighbours that shared it.
#include "document/edit/estextui.h"

#include <memory>

#include "document/core/esobject.h"
#include "document/core/esprop.h"
#include "document/edit/esselector.h"
#include "document/para/espara.h"
#include "document/segments/essegplaceholder.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/tables/estextbox.h"
#include "document/text/esformulabox.h"
#include "document/text/estextline.h"
#include "base/zkindcast.h"

namespace
{
// The table dialog's group; the drop-cap group that ApplyAll takes.
constexpr DWORD kPropGroupTable = 0x100;
constexpr DWORD kPropGroupDropcap = 0x80;
// Levels 0 to 7 count. SaveProp checks this bound before it indexes the array from GetSelLevels.
constexpr int kPropLevels = 8;

// Zero comes back for a null paragraph, a paragraph without a style and a style with no
// background, so callers can read 0 as "nothing to carry over".
WORD PropBackgroundOf(esPara* para, esStyleSheet* sheet)
{
    const esParaStyle* style = para ? para->GetStyle(sheet) : nullptr;
    return style ? style->m_wBlock : 0;
}

} // namespace

void esTextUI::LoadProp(esPropManager* bag, DWORD group)
{
    if (!bag) return;
    // The table group is compared as a whole value, while the paragraph groups below are bits in
    // the low byte. A group of 0x100 therefore never reaches the paragraph walk.
    if (group == kPropGroupTable)
    {
        esTable* table = IsTableSelectMode();
        if (!table) table = GetActiveTable();
        if (table) table->LoadProp(bag, group);
        return;
    }
    if (!(group & 0xFF)) return;
    // The selected paragraphs all load into the same bag, one after another.
    m_selector.EnumSelPara([bag, group](esPara* para) {
        para->LoadProp(bag, group);
        return 0;
    });
}

// The target is chosen in a fixed order: the active formula box first, then a table in table
// selection, then the active table for the table group, and last the paragraphs. The first two
// take any group, so the group matters only when neither applies.
void esTextUI::SaveProp(esPropManager* bag, DWORD group)
{
    if (!bag) return;
    // Read before anything changes: only a caret (no selection) carries its background over.
    WORD oldBackground = 0;
    if (GetSelState() == 0) oldBackground = PropBackgroundOf(zKindCast<esPara>(GetCaretOwner()), m_pSheet);
    esUndo* undo = esObject::GetUndo();
    if (esFormulaBox* box = GetFB())
        box->SaveProp(bag, group);
    else if (esTable* selected = IsTableSelectMode())
        selected->SaveProp(bag, group);
    else if (group == kPropGroupTable)
    {
        if (esTable* table = GetActiveTable()) table->SaveProp(bag, group);
    }
    else if (group & 0xFF)
    {
        esTextBox* box = GetTB();
        if (box && IsPlaceHolderTextBox())
        {
            // Every paragraph of the touched levels, selected or not; no background carried.
            std::unique_ptr<BYTE[]> levels(m_selector.GetSelLevels(box, m_pSheet));
            for (esTextLine* line = box->GetFirst(); line; line = line->m_pNext)
            {
                esPara* para = zKindCast<esPara>(line);
                const int level = para ? para->GetLevel() : -1;
                // A line that is not a paragraph has level -1 and is skipped; the range test must
                // come before levels[level], which has no entry for -1.
                if (para && level >= 0 && level < kPropLevels && levels[level]) para->SaveProp(bag, group);
            }
            return;
        }
        esStyleSheet* sheet = m_pSheet;
        m_selector.EnumSelParaEx(
            [bag, group, sheet, undo](esPara* first, esPara* last)
            {
                // The run ends at last, or earlier if the next line is not a paragraph, because
                // the cast then gives null.
                for (esPara* para = first; para; para = zKindCast<esPara>(para->m_pNext))
                {
                    para->SaveProp(bag, group);
                    if (para == last) break;
                }
                // Called once per run, after its paragraphs have their new properties, not once
                // per paragraph.
                last->NormalExams(sheet, undo);
                return 0;
            });
    }
    // With 0 nothing is carried: there was a selection, the caret line is no paragraph, or it had
    // no background before. A first background so stays on its own paragraph.
    if (oldBackground) ExpandBackround(oldBackground);
}

// Works outwards from the caret paragraph in both directions and stops at the first neighbour with
// another background. Example: backgrounds 5, 5, caret, 5, 0, 5 with the caret changed from 5 to 7
// become 7, 7, 7, 7, 0, 5. The old value must not be 0, since a paragraph without a style would
// then match and take would use its missing style.
void esTextUI::ExpandBackround(WORD oldBackground)
{
    esPara* para = zKindCast<esPara>(GetCaretOwner());
    if (!para || !m_pSheet) return;
    const WORD now = PropBackgroundOf(para, m_pSheet);
    // Without this test an unchanged background would still clone and reapply the style of each
    // matching neighbour.
    if (now == oldBackground) return;
    esUndo* undo = esObject::GetUndo();
    esStyleSheet* sheet = m_pSheet;
    auto take = [sheet, undo, now, oldBackground](esPara* next) {
        if (!next || PropBackgroundOf(next, sheet) != oldBackground) return false;
        esParaStyle* clone = next->GetStyle(sheet)->Clone();
        clone->m_wBlock = now;
        next->ApplyStyleClone(sheet, clone, undo);
        return true;
    };
    // The work is done by take in the loop condition, so the body stays empty. A null or
    // non-paragraph neighbour ends the walk.
    for (esPara* p = zKindCast<esPara>(para->m_pPrev); take(p); p = zKindCast<esPara>(p->m_pPrev))
    {
    }
    for (esPara* p = zKindCast<esPara>(para->m_pNext); take(p); p = zKindCast<esPara>(p->m_pNext))
    {
    }
}

void esTextUI::ApplyAll(esPropManager* bag, DWORD group)
{
    if (!bag || group != kPropGroupDropcap) return;
    esStyleSheet* sheet = m_pSheet;
    EnumAllPara(0, [bag, group, sheet](esPara* para) {
        const esParaStyle* style = para->GetStyle(sheet);
        // Only paragraphs that already have a drop cap are written, so the bag never gives one to
        // a plain paragraph.
        if (style && style->m_wDropcap) para->SaveProp(bag, group);
        return 0;
    });
}
