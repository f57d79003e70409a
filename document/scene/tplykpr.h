#pragma once
// The player's keeper of a play page: the page's agents as a keeper keeps them, plus what the
// player asks of the page's steps: where the next and previous steps and pages lead (as stage
// command ids, 0 for none), the state bits that enable the player's commands, the view the
// presenter fitted the page into, and replaying the page from its start.
#include <windows.h>
#include "base/zgeometry.h"
#include "document/animation/tkpr.h"

class elfPPage;
class esStage;

class TPlyKpr : public TKpr
{
public:
    explicit TPlyKpr(elfPPage* page);

    // className() is "TKpr", as the keeper family answers with its base's name.
    ZOBJECT_IDENTITY_DECL(TPlyKpr);

    // The page always carries the play bit (it may be written on).
    static constexpr DWORD kPlayBit = 0x10000000;
    // state with the keeper's bits added: the play bit and 0x80 (the show can end) always;
    // 0x500 with a page to go back to, else 0x400 with a step back; 0xA00 with a page to go on
    // to, else 0x800 with a step on; 0x1000 with a page to return to; 0x30 while the active
    // slice plays.
    DWORD FillPageState(DWORD state) const;

    // Where the page's play leads. Pages are play-page indexes; kinds: 0 the next page, 2 a
    // jump, 3 back to the page a jump came from, 4 the end of the show, 5 nothing.
    int NextPageIndex() const;
    int PreviousPageIndex() const;
    int JumpTarget() const;
    int NextPageKind() const;
    // Stage commands: 13 next page, 20 jump, 14 return, 31 end, 12 back page, 19 step back, 4
    // step on.
    int NextPageCommand() const;
    int NextStepCommand() const;
    int BackPageCommand() const;
    int PreviousStepCommand() const;
    int ReturnCommand() const;
    // The stage of the keeper's page, or null.
    esStage* GetStage() const;

    // The page's act from its start: the scene becomes the active slice again and, when its
    // films are not playing yet, they are loaded (when needed) and started from the beginning.
    void Replay();

    // The view rectangle and page scale of the presenter's last layout.
    void SetViewInfo(const RECT& view, int scale)
    {
        m_rcView = view;
        m_nPageScale = scale;
    }
    const zRect& GetViewRect() const { return m_rcView; }
    int GetPageScale() const { return m_nPageScale; }

private:
    // The active slice is not the keeper's own act (a division plays).
    int IsNestedSlice() const;
    int PageIndex() const;
    int PageCount() const;
    int HasSourceEntry() const;

    elfPPage* m_pPlayPage;
    zRect m_rcView{0, 0, 0, 0};
    int m_nPageScale = 100;
};
