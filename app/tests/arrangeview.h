#pragma once
// The canvas view of the command tests on shapes: squares and open lines in the page's own
// canvas, commands sent to the view as the ribbon sends them, their update state, and the
// canvas's stored bytes for comparisons around an undo.
#include <afxwin.h>

#include <string>
#include <vector>

#include "app/tests/appfixture.h"
#include "app/tests/canvasview.h"
#include "document/testing/esobject_fixture.h"

namespace viewtest
{
// The messages the commands format, with their numbers in front.
class ArrangeHelper : public apptest::NumberedHelper
{
public:
    ArrangeHelper()
        : NumberedHelper({{2254, u"#2254 %d"}, {2304, u"#2304 %d %d"}, {2672, u"F\tT\tS\tTR\tTL\tSR\tSL\t"}})
    {
    }
};

class ArrangeView : public CanvasView
{
protected:
    ArrangeView() { hwnd = view ? view->GetSafeHwnd() : nullptr; }

    using State = CommandState;
    State Update(UINT id) { return UpdateOf(view, id); }
    void Command(UINT id)
    {
        ::SendMessageW(hwnd, WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }
    std::vector<BYTE> Bytes() { return estest::StoreBytes(*Canvas(), doc->GetStyleSheet()); }
    // A floating canvas of the page with one square, active and focused.
    esCanvas* AddBox()
    {
        auto* box = new esCanvas(6000, 6000);
        box->SetOffset(20000, 20000);
        auto* square = new esShapePath(std::vector<POINT>{{500, 500}, {2500, 500}, {2500, 2500}, {500, 500}}.data(),
                                       std::vector<BYTE>{0, 1, 1, 0x81}.data(), 4);
        box->AddItem(square, 1);
        box->RecalcLayout();
        page->canvases.Append(box);
        box->SetActive();
        box->SetFocus();
        session.PumpUntilIdle();
        return box;
    }
    // The shapes selected, the first leading.
    void Select(std::vector<esShapeBase*> shapes)
    {
        Canvas()->SetSelObj(shapes.front(), 3);
        for (size_t i = 1; i < shapes.size(); i++) Canvas()->SetSelObj(shapes[i], 4);
        Canvas()->SetSelObj(shapes.front(), 2);
    }
    std::vector<esShapeBase*> Shapes()
    {
        std::vector<esShapeBase*> out;
        for (esShapeBase* s = Canvas()->GetFirstChild(); s; s = s->GetNext()) out.push_back(s);
        return out;
    }
    // One undo of the view's agent.
    void Undo()
    {
        ASSERT_NE(agent->CanUndo(1), 0);
        agent->UndoRedo(1);
        session.PumpUntilIdle();
    }

    ArrangeHelper helper;
    apptest::RecordingDialogs dialogs;
};
} // namespace viewtest
