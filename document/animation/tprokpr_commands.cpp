// The project keeper's commands over the selected frames and its rotation and mirror steps.
#include <algorithm>
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eaactslice.h"
#include "document/animation/esmatrixcalc.h"
#include "document/animation/esrole.h"
#include "document/animation/tprokpr.h"

// Carries the editor's commands to the shown actors of the active slice, mostly by one walk
// through EnumVisibleActor. Whether a command is allowed is read from the selection flags, so
// these must be current before ExecuteCommand is called. Commands that move frames or films also
// shift the focus column and bring the actors up to date, and ModifyOptions recomputes the flags
// once the styles have changed. CalcTransfromEx stands apart: it only appends a rotation or mirror
// to the caller's matrix.
int TProKpr::ExecuteCommand(UINT command, int query)
{
    int available = 0;
    switch (command)
    {
    case 1:
    case 4:
    case 5:
        available = CheckSelState(kMotionShow) ? 1 : 0;
        break;
    case 2:
        available = CheckSelState(kSingleFrame) ? 1 : 0;
        break;
    case 3:
        available = CheckSelState(kSingleFrame) && eaActor::m_mcr.IsHasMatrix() ? 1 : 0;
        break;
    case 6:
        available = CheckSelState(kTouchesFilm) ? 1 : 0;
        break;
    case 7:
        available = CheckSelState(kFramesSelected) ? 1 : 0;
        break;
    case 8:
        available = CheckSelState(kAnySelection) && CheckSelState(kReachesNextFilm) ? 1 : 0;
        break;
    default:
        return 0;
    }
    // A query ends here, before the copied matrices or the selection are touched.
    if (query || !available || !GetScene()->GetActive()) return available;
    // A copy replaces the last one; a paste starts from the first matrix.
    if (command == 2) eaActor::m_mcr.Clear();
    if (command == 3) eaActor::m_mcr.Rewind();
    EnumVisibleActor([&](eaActor* a) { a->exExecuteCommand(command); });
    if (command == 6 || command == 7)
    {
        // The frames removed, the selection would point at frames that moved.
        eaActSlice* slice = GetScene()->GetActive();
        int first = 0, last = 0;
        slice->GetSelectedFrameRange(first, last);
        slice->CancelFrameSel(first);
    }
    return available;
}

void TProKpr::UnifyEffce(int)
{
    EnumVisibleActor([](eaActor* a) { a->exUnifyEffce(0); });
}

void TProKpr::RestoreFramePositons()
{
    EnumVisibleActor([](eaActor* a) { a->exRestoreFrame(); });
}

void TProKpr::SaveFramePositonChange()
{
    EnumVisibleActor([](eaActor* a) { a->exSaveLayoutChange(); });
}

void TProKpr::InsertShow(WORD kind)
{
    eaActSlice* slice = GetScene()->GetActive();
    if (!slice) return;
    const int f = slice->GetActiveFrame();
    EnumVisibleActor([&](eaActor* a) { a->InsertShow(f, kind); });
}

void TProKpr::InitPreview(int& first, int& last, eaFilmBox* box)
{
    eaActSlice* slice = GetScene()->GetActive();
    first = slice ? slice->GetLastPos() : 0;
    last = 0;
    if (!slice) return;
    EnumVisibleActor([&](eaActor* a) {
        int f = first, l = 0;
        a->exInitPreview(f, l, box);
        // An actor whose range stays empty is skipped. With first at 40, one that leaves 40 and 0
        // changes nothing, while one that answers 12 and 20 makes the span 12..20.
        if (l < f) return;
        first = std::min(first, f);
        last = std::max(last, l);
        a->InitializeShow();
    });
}

void TProKpr::OffsetSelectedFrame(int delta)
{
    if (!delta) return;
    // Both positions must stay at 0 or above, or no frame moves at all: with the column at 3 and
    // the active frame at 5, a delta of -4 is refused because of the column.
    if (GetScene()->GetActive() && m_nCol + delta >= 0 && GetActiveFrame() + delta >= 0)
    {
        EnumVisibleActor([&](eaActor* a) { a->exOffsetSelectedFrame(delta); });
        m_nCol += delta;
    }
    UpdateActors(1);
}

int TProKpr::OffsetSelectedFilms(int p0, int p1, int p2, int p3)
{
    const int all = CheckSelState(kFramesSelected) ? 0 : 1;
    int result = p0;
    eaActSlice* slice = GetScene()->GetActive();
    // A negative p0 is passed on as the question; any other value gives way to the active frame.
    // The result was taken from the caller's p0 beforehand.
    if (p0 >= 0) p0 = GetActiveFrame();
    if (slice)
    {
        eaAct* moved = nullptr;
        int stop = 0;
        EnumVisibleActor([&](eaActor* a) {
            if (stop || (!all && !a->exIsFrameSelected())) return;
            eaAct* act = a->GetAct();
            // A group's act moved its members with it.
            if (!act || (moved && act->IsChildOf(moved))) return;
            const int r = act->OffsetAfterFilms(p0, p1, p2, p3);
            moved = act;
            // While asking, one act that answers 0 settles it for all: the walk does nothing more
            // and the whole answer is 0.
            if (p0 < 0 && r == 0)
            {
                stop = 1;
                return;
            }
            result = std::max(result, r);
        });
        if (stop) return 0;
    }
    if (p1 != p2)
    {
        // The column follows the films: at active frame 10, an offset going from 2 to 5 puts it at
        // 13. The kept frame is set with it, so a later revival goes there too.
        m_nCol = GetActiveFrame() + (p2 - p1);
        m_nKeptFrame = m_nCol;
    }
    if (p0 > 0) UpdateActors(1);
    return result;
}

void TProKpr::ModifyOptions(int option, esUndo* undo)
{
    if (!undo || !GetScene()->GetActive() || option < 0 || option > 2) return;
    const WORD bit = (WORD)(1 << option);
    int any = 0;
    EnumVisibleActor([&](eaActor* a) {
        if (a->GetRole() && (a->GetRole()->GetStyle() & bit)) any = 1;
    });
    EnumVisibleActor([&](eaActor* a) {
        if (!a->GetRole()) return;
        if (any) a->GetRole()->RemoveStyle(bit, undo);
        else a->GetRole()->AddStyle(bit, undo);
    });
    UpdateSelState(1);
}

void TProKpr::CalcTransfromEx(UINT mode, POINT p, int value, Gdiplus::Matrix* m)
{
    if (!m) return;
    if (mode != 6)
    {
        m->RotateAt((float)value / 100.0f, Gdiplus::PointF((float)p.x, (float)p.y), Gdiplus::MatrixOrderAppend);
        return;
    }
    // The point is moved to the origin, mirrored and moved back. About p (100, 50) with a non-zero
    // value, (120, 80) becomes (20, 30), then (20, -30), and ends at (120, 20).
    const Gdiplus::Matrix mirror(value ? 1.0f : -1.0f, 0, 0, value ? -1.0f : 1.0f, 0, 0);
    m->Translate((float)-p.x, (float)-p.y, Gdiplus::MatrixOrderAppend);
    m->Multiply(&mirror, Gdiplus::MatrixOrderAppend);
    m->Translate((float)p.x, (float)p.y, Gdiplus::MatrixOrderAppend);
}
