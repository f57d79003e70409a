// How an object attached to a controller follows it: the controller's own dialog edits the word
// it is attached with, or, for the plain controller point, a question attaches or detaches it.
// The control list dialog reorders and deletes the objects of one controller.
#include "app/agents/epuiagent.h"
#include "app/agents/epuiviewagent.h"
#include "base/znocopy.h"

#include <cstdlib>
#include <cstring>

#include "app/dialogs/shape/epdlgcontroledit.h"
#include "app/dialogs/shape/epdlgctrl.h"
#include "app/shell/epmainframe.h"
#include "app/view/epdocview.h"
#include "app/view/epwindow.h"
#include "document/core/eshelper.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/geometry/eshittest.h"
#include "document/shapes/esctrlpoint.h"
#include "document/shapes/esshapecontrol.h"

namespace
{
// The plain controller point's questions: detach the object, attach it.
constexpr WORD kCtrlAskDetach = 2313;
constexpr WORD kCtrlAskAttach = 2312;
constexpr WORD kCtrlPlainWord = 0x1000;
// The control list: its undo step, the control-editing mode, the shape's two option flags and
// the refusals of the command.
constexpr int kUndoControlEdit = 971;
constexpr DWORD kModeControlEdit = 16;
constexpr DWORD kShapeHideInGroups = 0x400;
constexpr DWORD kShapeWhenGenerating = 0x800;
constexpr WORD kCtrlNoList = 2416;
constexpr WORD kCtrlNotControl = 2186;
// The step of a binding edited on the canvas; the hit kinds that name the whole object and a
// group's handle.
constexpr int kUndoCtrlPointAt = 0xF004;
constexpr int kHitWholeObject = 19;
constexpr WORD kTypeGroupHandle = 0x3008;

// The list's link data, on the C run-time heap, freed unless handed to the history.
struct LinkCopy
{
    void* data = nullptr;
    int size = 0;
    ~LinkCopy() { std::free(data); }
    void Drop()
    {
        std::free(data);
        data = nullptr;
        size = 0;
    }
    void* Release()
    {
        void* d = data;
        data = nullptr;
        return d;
    }
    LinkCopy() = default;
    Z_NO_COPY(LinkCopy);
};

bool SameLinks(esCtrlList* list, const LinkCopy& copy)
{
    LinkCopy now;
    now.data = list->GetLinkInfo(now.size);
    return now.size == copy.size && (copy.size == 0 || std::memcmp(now.data, copy.data, (size_t)copy.size) == 0);
}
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

int epUIAgent::EditControlShape(esObject* object)
{
    auto* controller = dynamic_cast<esCtrlPoint*>(object);
    auto* shape = controller ? dynamic_cast<esShapeControl*>(controller->GetParent()) : nullptr;
    if (!shape) return 0;
    esUndo* undo = OnBeginModify(kUndoControlEdit);
    if (!undo) return 0;
    esCtrlList* list = controller->GetCtrlList();
    LinkCopy copy;
    copy.data = list->GetLinkInfo(copy.size);
    controller->OnBeginCtrlEdit();
    const DWORD oldMode = GetEditMode(0xFF);
    SetEditMode(kModeControlEdit);
    Invalidate();
    epDlgControlEdit dialog((CWnd*)GetMainFrame());
    const DWORD flags = shape->m_dwFlags;
    dialog.Init(((flags & kShapeHideInGroups) ? EP_CTRLEDIT_HIDE_IN_GROUPS : 0) |
                    ((flags & kShapeWhenGenerating) ? EP_CTRLEDIT_WHEN_GENERATING : 0),
                controller, (CWnd*)GetView());
    const INT_PTR result = DoModal(&dialog, FALSE);
    if (dialog.GetChangeCount() == 0) copy.Drop();
    if (result == IDOK || result == EP_CTRLEDIT_EDIT)
    {
        if (copy.data && !SameLinks(list, copy))
        {
            const int size = copy.size;
            undo->Rec_Data(list, ES_UNDO_CTRL_LINKS_SWAP, copy.Release(), size);
        }
        const DWORD options = dialog.GetOptions();
        DWORD next = flags & ~(kShapeHideInGroups | kShapeWhenGenerating);
        if (options & EP_CTRLEDIT_HIDE_IN_GROUPS) next |= kShapeHideInGroups;
        if (options & EP_CTRLEDIT_WHEN_GENERATING) next |= kShapeWhenGenerating;
        if (next != shape->m_dwFlags)
        {
            undo->Rec_DWord(shape, ES_UNDO_SHAPE_FLAGS, shape->m_dwFlags);
            shape->m_dwFlags = next;
        }
        OnEndModify(1, 0);
        if (result == IDOK) SetEditMode(oldMode ? oldMode : EP_EDIT_NORMAL);
        Invalidate();
        return 1;
    }
    if (copy.data) list->SetLinkInfo(static_cast<BYTE*>(copy.data), copy.size);
    SetEditMode(oldMode ? oldMode : EP_EDIT_NORMAL);
    Invalidate();
    OnEndModify(0, 0);
    return 0;
}

int epUIAgent::EditActiveControl()
{
    esCanvas* canvas = GetActiveCanvas();
    esShapeBase* active = canvas ? canvas->GetActive() : nullptr;
    auto* shape = active && active->type() == ES_TYPE_SHAPE_CONTROL ? dynamic_cast<esShapeControl*>(active) : nullptr;
    esCtrlPoint* controller = shape ? shape->GetCtrl() : nullptr;
    if (!controller)
    {
        esMsgBox(kCtrlNotControl, MB_ICONINFORMATION);
        return 0;
    }
    if ((controller->type() & 0xFF00) == 0x7000)
    {
        esMsgBox(kCtrlNoList, MB_ICONINFORMATION);
        return 0;
    }
    return EditControlShape(controller);
}

namespace
{
// What a press in the control-editing mode found: the active controller and the object (with
// its point index) that may follow it.
struct CtrlHit
{
    esCtrlPoint* controller = nullptr;
    esGraphObject* target = nullptr;
    int index = 0;
    // The target is another controller's own point.
    bool isController = false;
};

bool HitCtrlTarget(epUIViewAgent& agent, POINT docPt, CtrlHit& hit)
{
    esCanvas* canvas = agent.GetActiveCanvas();
    esShapeBase* active = canvas ? canvas->GetActive() : nullptr;
    auto* shape = active && active->type() == ES_TYPE_SHAPE_CONTROL ? dynamic_cast<esShapeControl*>(active) : nullptr;
    hit.controller = shape ? shape->GetCtrl() : nullptr;
    if (!hit.controller) return false;
    // The test in the control-editing mode: vertices (kind 16) and whole objects (19).
    esHitTest test;
    test.Initialize(docPt, agent.GetActiveGPage(), agent.GetZoom(), agent.GetFineHit());
    test.SetViewMode(agent.GetEditMode(0), agent.GetViewFlags());
    if (canvas->HitTestGraphics(&test) != 1) return false;
    test.OnEndHitTest();
    esObject* found = test.GetSelObj();
    // Another control shape stands for its controller's point.
    if (auto* other = dynamic_cast<esShapeControl*>(found); other && other != shape && other->GetCtrl())
    {
        hit.target = other->GetCtrl();
        hit.index = 0;
        hit.isController = true;
        return true;
    }
    hit.target = found && found != hit.controller && found != shape ? dynamic_cast<esGraphObject*>(found) : nullptr;
    if (!hit.target) return false;
    hit.isController = dynamic_cast<esCtrlPoint*>(hit.target) != nullptr;
    hit.index = test.GetSelType() == kHitWholeObject ? -1
                : hit.target->type() == kTypeGroupHandle ? -test.GetSelValue()
                                                          : test.GetSelValue();
    if (hit.isController) hit.index = 0;
    return true;
}
} // namespace

int epUIViewAgent::EditCtrlPointAt(POINT docPt)
{
    CtrlHit hit;
    if (!HitCtrlTarget(*this, docPt, hit)) return 0;
    // Another controller's point was connected by the click before this double click.
    if (hit.isController) return 1;
    if (!OnBeginModify(kUndoCtrlPointAt)) return 0;
    EditCtrlPoint(hit.controller, hit.target, hit.index);
    OnEndModify(1, 0);
    return 1;
}

int epUIViewAgent::ConnectControlPoint(POINT docPt)
{
    CtrlHit hit;
    if (!HitCtrlTarget(*this, docPt, hit) || !hit.isController) return 0;
    if (!OnBeginModify(kUndoCtrlPointAt)) return 0;
    EditCtrlPoint(hit.controller, hit.target, hit.index);
    OnEndModify(1, 0);
    return 1;
}
