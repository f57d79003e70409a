// The player's keeper of a play page: step and page navigation, state bits, replay.
#include "document/scene/tplykpr.h"

#include "document/animation/eaactslice.h"
#include "document/animation/eaproject.h"
#include "document/animation/ttopic.h"
#include "document/player/esstage.h"
#include "document/scene/elfpage.h"

// Works out where a play page leads from the page's index and page box, its act's skip code and
// the progress of the active slice. The skip code becomes a kind and the kind a stage command;
// step queries fall back to page commands where no step is left. FillPageState asks these queries
// afresh on each call and turns nonzero commands into state bits, while Replay restarts the act
// itself.
const WCHAR TPlyKpr::classid_TPlyKpr[] = u"TPlyKpr";
ZOBJECT_IDENTITY(TPlyKpr, TKpr)

TPlyKpr::TPlyKpr(elfPPage* page) : TKpr(page), m_pPlayPage(page)
{
}

esStage* TPlyKpr::GetStage() const
{
    return m_pPlayPage ? m_pPlayPage->GetStage() : nullptr;
}

int TPlyKpr::PageIndex() const
{
    return m_pPlayPage ? m_pPlayPage->GetPPage() : -1;
}

int TPlyKpr::PageCount() const
{
    esPageBox* box = m_pPlayPage ? m_pPlayPage->GetPageBox() : nullptr;
    return box ? box->GetPageCount() : 0;
}

int TPlyKpr::HasSourceEntry() const
{
    esPageBox* box = m_pPlayPage ? m_pPlayPage->GetPageBox() : nullptr;
    // Entry 0 counts as a source; a negative answer means there is none.
    return box && box->FindSourceEntry() >= 0 ? 1 : 0;
}

int TPlyKpr::IsNestedSlice() const
{
    eaActScene* scene = const_cast<TPlyKpr*>(this)->GetScene();
    // A null active slice would also count as nested, so NextStepCommand rules null out before
    // asking.
    return scene->GetActive() != scene ? 1 : 0;
}

int TPlyKpr::NextPageIndex() const
{
    const int index = PageIndex();
    // Page 9 of 10 stays 9. Without a page box the count is 0, which leaves the index unchanged
    // too.
    return index + 1 < PageCount() ? index + 1 : index;
}

int TPlyKpr::PreviousPageIndex() const
{
    const int index = PageIndex();
    return index > 0 ? index - 1 : 0;
}

int TPlyKpr::JumpTarget() const
{
    const WORD skip = const_cast<TPlyKpr*>(this)->GetScene()->GetSkipCode();
    if ((skip & 0x8000) && m_pPlayPage)
    {
        // 0x8003 looks up page id 3; a negative answer falls through to the page's own index.
        const int target = m_pPlayPage->PageIDtoPPage((WORD)(skip & 0x7FFF));
        if (target >= 0) return target;
    }
    return PageIndex();
}

int TPlyKpr::NextPageKind() const
{
    if (!m_pPlayPage || PageIndex() < 0 || !m_pPlayPage->GetPageBox()) return 5;
    const WORD skip = const_cast<TPlyKpr*>(this)->GetScene()->GetSkipCode();
    // Tested before the switch, where a code with this bit would land in default. The id is not
    // looked up here, so a jump that cannot be resolved is still kind 2.
    if (skip & 0x8000) return 2;
    const int last = PageIndex() + 1 >= PageCount();
    switch (skip)
    {
    case 0:
        return !last ? 0 : HasSourceEntry() ? 3 : 4;
    case 1:
        return !last ? 0 : 4;
    case 2:
        return HasSourceEntry() ? 3 : 5;
    case 3:
        return 4;
    default:
        return 5;
    }
}

int TPlyKpr::NextPageCommand() const
{
    switch (NextPageKind())
    {
    case 0:
        return 13;
    case 2:
        return 20;
    case 3:
        return 14;
    case 4:
        return 31;
    default:
        return 0;
    }
}

int TPlyKpr::NextStepCommand() const
{
    eaActSlice* active = const_cast<TPlyKpr*>(this)->GetScene()->GetActive();
    if (!active) return 0;
    const UINT info = active->GetCurStepInfo(0);
    if (info == 1) return 4;
    // Inside a division the play goes on with a step; in the keeper's own act it leaves the page.
    if (info == 2) return IsNestedSlice() ? 4 : NextPageCommand();
    switch (active->GetProject()->GetPlayState())
    {
    case 1:
    case 3:
    case 4:
        return 4;
    case 5:
        return IsNestedSlice() ? 0 : NextPageCommand();
    default:
        return 0;
    }
}

int TPlyKpr::BackPageCommand() const
{
    esPageBox* box = m_pPlayPage ? m_pPlayPage->GetPageBox() : nullptr;
    if (!box) return 0;
    // Either is enough: page 0 at history position 1 can go back, and so can page 3 at position
    // -1.
    return box->GetPosition() > 0 || PageIndex() > 0 ? 12 : 0;
}

int TPlyKpr::PreviousStepCommand() const
{
    eaActSlice* active = const_cast<TPlyKpr*>(this)->GetScene()->GetActive();
    if (active && active->GetProject()->CheckBackStep()) return 19;
    return BackPageCommand();
}

int TPlyKpr::ReturnCommand() const
{
    return HasSourceEntry() ? 14 : 0;
}

DWORD TPlyKpr::FillPageState(DWORD state) const
{
    state |= kPlayBit | 0x80;
    // Page 2 of 10 with skip code 0 gets 0x80 | 0x500 | 0xA00 = 0xF80 beside the play bit. The
    // else branch runs with no back page, so a step back alone can set 0x400.
    if (BackPageCommand())
        state |= 0x500;
    else if (PreviousStepCommand())
        state |= 0x400;
    // Ending the show is command 31, also nonzero, so the last page gets 0xA00 as well.
    if (NextPageCommand())
        state |= 0xA00;
    else if (NextStepCommand())
        state |= 0x800;
    if (ReturnCommand()) state |= 0x1000;
    eaActSlice* active = const_cast<TPlyKpr*>(this)->GetScene()->GetActive();
    if (active && active->GetProject()->GetState() == kProPlaying) state |= 0x30;
    return state;
}

void TPlyKpr::Replay()
{
    eaActScene* scene = GetScene();
    // Comes first so that play starts with the whole act active rather than a division of it.
    scene->OnSliceChanged(scene);
    // A scene that plays already goes on as it is.
    scene->OnInitPlay();
}
