// The project keeper's commands over the selected frames and its rotation and mirror steps.
#include "document/animation/eaactor.h"
#include "document/animation/eaactslice.h"
#include "document/animation/esmatrixcalc.h"
#include "document/animation/esrole.h"
#include "document/animation/tprokpr.h"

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
    if (query || !available || !GetScene()->GetActive()) return available;
    // A copy replaces the last one; a paste starts from the first matrix.
    if (command == 2) eaActor::m_mcr.Clear();
    if (command == 3) eaActor::m_mcr.Rewind();
    EnumVisibleActor([&](eaActor* a) { a->exExecuteCommand(command); });
    return available;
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
    const Gdiplus::Matrix mirror(value ? 1.0f : -1.0f, 0, 0, value ? -1.0f : 1.0f, 0, 0);
    m->Translate((float)-p.x, (float)-p.y, Gdiplus::MatrixOrderAppend);
    m->Multiply(&mirror, Gdiplus::MatrixOrderAppend);
    m->Translate((float)p.x, (float)p.y, Gdiplus::MatrixOrderAppend);
}
