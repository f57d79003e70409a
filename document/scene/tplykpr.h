#pragma once
// The player's keeper of a play page: the page's agents as a keeper keeps them, plus what the
// player needs of the page's steps: the view the presenter fitted the page into and the state
// bits it adds to the page's state. Replaying and its step bits come with the player.
#include <windows.h>
#include "base/zgeometry.h"
#include "document/animation/tkpr.h"

class elfPPage;

class TPlyKpr : public TKpr
{
public:
    explicit TPlyKpr(elfPPage* page);

    // The page always carries the play bit.
    static constexpr DWORD kPlayBit = 0x10000000;
    DWORD AddStateBits(DWORD state) const { return state | kPlayBit; }

    // The view rectangle and page scale of the presenter's last layout.
    void SetViewInfo(const RECT& view, int scale)
    {
        m_rcView = view;
        m_nPageScale = scale;
    }
    const zRect& GetViewRect() const { return m_rcView; }
    int GetPageScale() const { return m_nPageScale; }

private:
    zRect m_rcView{0, 0, 0, 0};
    int m_nPageScale = 100;
};
