// How an object attached to a controller follows it: the controller's own dialog edits the word
// it is attached with, or, for the plain controller point, a question attaches or detaches it.
#include "app/agents/epuiagent.h"

#include "app/dialogs/shape/epdlgctrl.h"
#include "app/shell/epmainframe.h"
#include "app/view/epwindow.h"
#include "document/core/eshelper.h"
#include "document/shapes/esctrlpoint.h"

namespace
{
// The plain controller point's questions: detach the object, attach it.
constexpr WORD kCtrlAskDetach = 2313;
constexpr WORD kCtrlAskAttach = 2312;
constexpr WORD kCtrlPlainWord = 0x1000;
} // namespace

int epUIAgent::EditCtrlPoint(esCtrlPoint* controller, esGraphObject* target, int index)
{
    if (!controller || !target) return 0;
    const WORD code = controller->type();
    const WORD old = controller->GetOldCtrlType(target, index);
    if (code == 0x7101)
    {
        if (esMsgBox(old ? kCtrlAskDetach : kCtrlAskAttach, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) return 0;
        if (old)
            controller->RemoveCtrlPoint(target, index);
        else
            controller->AddCtrlPoint(target, index, kCtrlPlainWord);
        return 1;
    }
    // The dialog goes into the view's bottom-right corner.
    RECT view{};
    if (epWindow* window = GetWindow(); window && window->GetSafeHwnd())
    {
        window->GetClientRect(&view);
        ::MapWindowPoints(window->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&view), 2);
    }
    // Equal steps only for a controller attached at its first point that can pass them on.
    auto* driven = dynamic_cast<esCtrlPoint*>(target);
    const BOOL equal = index == 0 && driven && (driven->type() & 0xF000) == 0x7000 && driven->IsCanUSeEqTime();
    CWnd* parent = GetMainFrame();
    WORD word = old;
    auto run = [&](epDlgCtrlBase& dialog) {
        if (DoModal(&dialog, FALSE) != IDOK) return false;
        word = dialog.GetCtrlType();
        return true;
    };
    bool accepted = false;
    if ((code >= 0x7102 && code <= 0x7106) || (code >= 0x710A && code <= 0x710C))
    {
        epDlgMoveCtr dialog(parent);
        dialog.Init(old, view.left, view.top, view.right, view.bottom, code, equal);
        accepted = run(dialog);
    }
    else if (code == 0x7107)
    {
        epDlgCtrS dialog(parent);
        dialog.Init(old, view.left, view.top, view.right, view.bottom);
        accepted = run(dialog);
    }
    else if (code == 0x7108 || code == 0x7109)
    {
        if (code == 0x7108)
        {
            epDlgCtrRotate dialog(parent);
            dialog.Init(old, view.left, view.top, view.right, view.bottom, index >= 0, equal);
            accepted = run(dialog);
        }
        else
        {
            epDlgScRotate dialog(parent);
            dialog.Init(old, view.left, view.top, view.right, view.bottom, index >= 0, equal);
            accepted = run(dialog);
        }
    }
    else if (code == 0x710D)
    {
        epDlgAnyRot dialog(parent);
        dialog.Init(old, index < 0);
        accepted = run(dialog);
    }
    else
        return 0;
    if (!accepted)
    {
        // The caller's step is dropped.
        CancelUndoSave();
        return 0;
    }
    if (word == old) return 0;
    if (word)
        controller->AddCtrlPoint(target, index, word);
    else
        controller->RemoveCtrlPoint(target, index);
    return 1;
}
