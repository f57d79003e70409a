// The timeline grid's selection in the project keeper: frame ranges per actor row, the focus
// cell and the anchor of a mouse drag.
#include <algorithm>
#include <functional>
#include <vector>
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eaactslice.h"
#include "document/animation/tprokpr.h"

namespace
{
// One drag at a time: the anchor and the focus cell saved at the button-down. Per thread, as
// every keeper lives on the thread of its window.
thread_local int g_anchorCol = 0;
// A row of -1 marks the anchor as unset. Users of the anchor test both values for being negative,
// so column 0 on its own does not count as a cell.
thread_local int g_anchorRow = -1;
thread_local int g_savedCol = -1;
thread_local int g_savedRow = -1;

// The shown actors under act in row order: a closed actor hides its children's rows.
void EachShownActor(eaAct* act, const std::function<void(eaActor*)>& fn)
{
    if (!act) return;
    eaActor* actor = act->GetActor();
    if (actor) fn(actor);
    // The test comes after fn, so a closed actor still gets its own row. An act without an actor
    // adds no row but its children are still visited.
    if (actor && actor->IsClosed()) return;
    for (int i = 0; i < act->GetChildCount(); i++)
        EachShownActor(act->GetChild(i), fn);
}

// Every actor of the tree, shown or not.
void EachTreeActor(eaAct* act, const std::function<void(eaActor*)>& fn)
{
    if (!act) return;
    if (eaActor* actor = act->GetActor()) fn(actor);
    for (int i = 0; i < act->GetChildCount(); i++)
        EachTreeActor(act->GetChild(i), fn);
}

// Goes through the whole tree, so ranges on rows hidden under a closed actor are cleared too.
void GridClearFrames(eaAct* scene)
{
    EachTreeActor(scene, [](eaActor* a) { a->exClearFrameSel(); });
}
} // namespace

int TProKpr::GetActiveFrame()
{
    eaActScene* scene = GetScene();
    if (eaActSlice* slice = scene->GetActive()) return slice->GetActiveFrame();
    return scene->GetActiveFrame();
}

void TProKpr::SetActiveFrame(int f)
{
    eaActScene* scene = GetScene();
    scene->SetActiveFrame(f, (float)(f + 1), scene->GetActive());
    m_nKeptFrame = f;
    UpdateFrame();
}

// The order of the calls is the row number used by SelectFrames, and the result is the number of
// rows. With no active slice fn is not called and the result is 0.
unsigned TProKpr::EnumVisibleActor(const std::function<void(eaActor*)>& fn)
{
    unsigned n = 0;
    EachShownActor(GetScene()->GetActive(), [&](eaActor* a) {
        n++;
        fn(a);
    });
    return n;
}

int TProKpr::ClearAllSelect()
{
    GridClearFrames(GetScene());
    ClearSelBounds();
    m_nRow = m_nCol = -1;
    const int had = m_wSelState ? 1 : 0;
    m_wSelState = 0;
    return had;
}

// The larger end becomes the focus column and the active frame: first 9 and last 4 select frames 4
// to 9 and go to frame 9. A null actor or a negative end changes nothing.
int TProKpr::SelectFrameRange(eaActor* actor, int first, int last)
{
    if (!actor || first < 0 || last < 0) return 0;
    if (first > last) std::swap(first, last);
    actor->exSetFrameSel(first, last);
    m_nCol = last;
    SetActiveFrame(last);
    actor->exAddState(eaActor::kSelected);
    UpdateSelState(1);
    return 1;
}

void TProKpr::UpdateRoleItemSelection()
{
    EnumVisibleActor([](eaActor* a) {
        if (a->exIsFrameSelected()) a->exAddState(eaActor::kSelected);
        else a->exRemoveState(eaActor::kSelected);
    });
}

int TProKpr::SelectFrames(int& frame, int& row, UINT keys, int message)
{
    // This message only asks for the anchor of a running drag, so it is answered before the active
    // frame or the focus cell can move.
    if (message == 24)
    {
        if (!m_bDragging || g_anchorCol < 0 || g_anchorRow < 0) return 0;
        frame = g_anchorCol;
        row = g_anchorRow;
        return 1;
    }
    SetActiveFrame(frame);
    std::vector<eaActor*> rows;
    rows.reserve(64);
    EnumVisibleActor([&](eaActor* a) { rows.push_back(a); });
    if (rows.empty()) return 0;
    // The clamp needs at least one row, hence the test before it. With 5 rows, row 12 becomes 4,
    // and the caller gets the corrected value back.
    row = std::clamp(row, 0, (int)rows.size() - 1);
    if (message == 513)
    {
        m_bDragging = 1;
        if (m_nRow >= (int)rows.size()) m_nRow = (int)rows.size() - 1;
        g_savedCol = m_nCol;
        g_savedRow = m_nRow;
        const int focused = m_nCol >= 0 && m_nRow >= 0 && CheckSelState(kFramesSelected);
        if (focused && (keys & 4))
        {
            // The anchor stays at the old focus cell, so the range grows from there: focus at
            // column 3 and a press at column 8 give frames 3 to 8 on release.
            GridClearFrames(GetScene());
            g_anchorCol = m_nCol;
            g_anchorRow = m_nRow;
        }
        else
        {
            // Earlier ranges survive only when bit 8 is set and a focus cell with selected frames
            // exists.
            if (!focused || !(keys & 8)) GridClearFrames(GetScene());
            g_anchorCol = frame;
            g_anchorRow = row;
        }
        m_nCol = frame;
        m_nRow = row;
        return 1;
    }
    if (message == 512)
    {
        if (frame == m_nCol && row == m_nRow) return 0;
        m_nCol = frame;
        m_nRow = row;
        return 1;
    }
    if (message != 514) return 1;
    m_bDragging = 0;
    m_nCol = frame;
    m_nRow = row;
    if (g_anchorCol < 0 || g_anchorRow < 0)
    {
        ClearAllSelect();
        return 1;
    }
    // A drag may run backwards: anchor column 8, row 2 and release at column 3, row 0 select
    // frames 3 to 8 on rows 0 to 2.
    const int c0 = std::min(g_anchorCol, m_nCol), c1 = std::max(g_anchorCol, m_nCol);
    const int r0 = std::min(g_anchorRow, m_nRow), r1 = std::max(g_anchorRow, m_nRow);
    for (int r = r0; r <= r1 && r < (int)rows.size(); r++)
        rows[(size_t)r]->exSetFrameSel(c0, c1);
    // After an extending drag the focus returns to the cell it had at the button-down, so another
    // extension starts from the same place.
    if ((keys & 4) && g_savedCol >= 0 && g_savedRow >= 0)
    {
        m_nCol = g_savedCol;
        m_nRow = g_savedRow;
    }
    g_anchorCol = g_anchorRow = g_savedCol = g_savedRow = -1;
    return 1;
}
