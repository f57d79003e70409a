// The tools tab's clean-ups of the selection: empty lines, blank runs and line breaks removed as
// one undo step, then the count told (or the message for nothing found).
#include "app/view/epdocview.h"

#include "app/shell/services/epgcmdui.h"
#include "document/core/eshelper.h"
#include "document/edit/estextui.h"

namespace
{
// The undo step of every clean-up.
constexpr int kUndoCleanUp = 574;
// The controller kinds the clean-ups need, and those that offer them (no owner kind 8).
constexpr UINT kCleanUpMask = 23;

// What each command calls, and the messages of a count and of none.
struct CleanUpEntry
{
    UINT id;
    int call; // 0 empty lines, 1 blank runs, 2 line breaks
    int mode;
    WORD found;
    WORD none;
    UINT updateCode;
};
constexpr CleanUpEntry kCleanUps[] = {
    {864, 0, 0, 2023, 2026, 24}, {872, 0, 1, 2023, 2026, 24}, {865, 1, 1, 2024, 2025, 25},
    {866, 1, 2, 2024, 2025, 25}, {867, 1, 3, 2024, 2025, 25}, {868, 1, 15, 2024, 2025, 25},
    {869, 1, 7, 2024, 2025, 25}, {870, 2, 1, 2027, 2028, 31}, {871, 2, 0, 2027, 2028, 31},
};

const CleanUpEntry* CleanUpOf(UINT id)
{
    for (const CleanUpEntry& entry : kCleanUps)
        if (entry.id == id) return &entry;
    return nullptr;
}
} // namespace

void epDocView::OnCleanUp(UINT id)
{
    const CleanUpEntry* entry = CleanUpOf(id);
    if (!entry) return;
    UINT count = 0;
    {
        CWaitCursor wait;
        esTextUI* ui = m_agent.GetTUI(kCleanUpMask);
        if (!ui) return;
        epViewModify step(&m_agent, kUndoCleanUp);
        if (!step) return;
        if (entry->call == 0)
            count = ui->DeleteEmptyLines(entry->mode);
        else if (entry->call == 1)
            count = ui->RemoveSpaceCharacters((UINT)entry->mode);
        else
            count = ui->RemoveLineBreaks(entry->mode);
        step.End(1, 0);
    }
    if (!count)
    {
        esMsgBox(entry->none, MB_ICONINFORMATION);
        return;
    }
    // Without the string the count alone is still told.
    const WCHAR* pattern = esHelper::LoadAppString(entry->found);
    zwstr text;
    text.Format(pattern && *pattern ? pattern : u"%d", (int)count);
    esMsgBox(text, MB_ICONINFORMATION);
}

void epDocView::OnUpdateCleanUp(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    const CleanUpEntry* entry = CleanUpOf(cmdUI->m_nID);
    esTextUI* ui = GetTextTarget(kCleanUpMask, cmdUI);
    if (!ui) return;
    if (!entry)
    {
        cmdUI->Enable(FALSE);
        return;
    }
    epGCmdUI adapter(cmdUI);
    ui->UpdateCommandUI(&adapter, entry->updateCode);
}
