// The text of a formula box or a point's label dragged on the program clock (a button message within 150 ms is a
// click that opens the text when short; a drag moves the text as one undo step, or inside the
// step of a label being placed), placeholders converted into a picture or a table as one undo
// step, the picture file read as outside input, and the way back from a temporary mode.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/page/epdlgaddtable.h"
#include "app/tests/appfixture.h"
#include "app/tests/canvasview.h"
#include "app/tests/heldpress.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "graphics/render/eggraphics.h"
#include "document/geometry/eshittest.h"
#include "document/core/esrender.h"
#include "document/core/espagerender.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/essegimage.h"
#include "document/segments/esseglable.h"
#include "document/shapes/esshapeline.h"
#include "document/segments/essegplaceholder.h"
#include "document/segments/essegtable.h"
#include "document/shapes/esshapeholder.h"
#include "document/tables/esframetable.h"
#include "document/tables/estable.h"
#include "document/tables/estextbox.h"
#include "document/text/eseqline.h"
#include "document/text/esformulabox.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
// What the timer does once the drag's loop takes messages: the clock moved on, a move (when
// given), Escape (when asked) and the release.
struct HeldSteps
{
    DWORD waitMs = 0;
    bool move = false;
    POINT to{0, 0};
    bool escape = false;
};
HeldSteps g_steps;

void CALLBACK RunHeldSteps(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    PlatformClockAdvance(g_steps.waitMs);
    if (g_steps.move) PlatformInjectMouse(WM_MOUSEMOVE, g_steps.to, MK_LBUTTON);
    if (g_steps.escape) PlatformInjectKey(WM_KEYDOWN, VK_ESCAPE, 0);
    PlatformInjectMouse(WM_LBUTTONUP, g_steps.move ? g_steps.to : POINT{0, 0}, 0);
}

class LabelText : public viewtest::CanvasView
{
protected:
    void SetUp() override
    {
        ASSERT_NE(view, nullptr);
        holder = new esShapeHolder(zPoint(2000, 2000), ES_SEG_FORMULABOX);
        seg = static_cast<esSegFormulaBox*>(holder->GetSeg());
        seg->GetFormula()->Append(new esEQLine());
        holder->OnCreate(doc->GetStyleSheet());
        seg->RecalcLayout();
        Canvas()->AddItem(holder, 1);
        ShowCanvasAround(POINT{2000, 2000});
    }
    int LastCommand()
    {
        esUndo* undo = doc->get_ppl()->GetUndoObj();
        return undo && undo->GetCurActiveRec() ? undo->GetCurActiveRec()->GetCommand() : 0;
    }
    const void* TopRecord()
    {
        esUndo* undo = doc->get_ppl()->GetUndoObj();
        return undo ? undo->GetCurActiveRec() : nullptr;
    }
    int TextOpen() { return doc->GetTextUI()->IsFloattingUI(); }
    // The pointer at the canvas point, then the drag: held steps run by a timer once the drag's
    // loop waits for messages, or (quick) the release queued before the drag looks.
    int Drag(POINT from, bool quick, HeldSteps steps, int placing = 0, esSeg* target = nullptr)
    {
        if (!target) target = seg;
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(from), 0);
        session.PumpUntilIdle();
        doc->SetFloatTextboxUI(nullptr);
        if (quick)
        {
            // A move queued before the release is still a click: only a button message counts.
            if (steps.move) PlatformInjectMouse(WM_MOUSEMOVE, steps.to, MK_LBUTTON);
            PlatformInjectMouse(WM_LBUTTONUP, steps.move ? steps.to : Screen(from), 0);
            const int moved = agent->DragLabelText(target, placing);
            session.PumpUntilIdle();
            return moved;
        }
        g_steps = steps;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 1, &RunHeldSteps);
        const int moved = agent->DragLabelText(target, placing);
        ::KillTimer(nullptr, timer);
        session.PumpUntilIdle();
        return moved;
    }

    esShapeHolder* holder = nullptr;
    esSegFormulaBox* seg = nullptr;
};

// Whether the press became a drag, moved the text as a step of its own and opened the text,
// by what came after it and when.
TEST_F(LabelText, TheClockAndTheMovesTellAClickFromADrag)
{
    const POINT at{2000, 2000};
    const struct
    {
        bool quick;
        DWORD waitMs;
        bool move;
        POINT to;
        bool escape;
        bool moved;
        bool opened;
        const char* what;
    } cases[] = {
        {true, 0, false, {}, false, false, true, "released within 150 ms: a click that opens the text"},
        {true, 0, true, {2600, 2400}, false, false, true, "moved and released within 150 ms: still a click"},
        {false, 0, false, {}, false, false, true, "held, released unmoved before 500 ms: opens the text"},
        {false, 600, false, {}, false, false, false, "held past 500 ms unmoved: nothing opens"},
        {false, 0, true, {2600, 2400}, false, true, false, "dragged: the text moves as one step"},
        {false, 0, true, {2000, 2000}, false, false, true, "dragged back to the start: no step"},
        {false, 0, true, {2600, 2400}, true, false, true, "Escape: the text stays where it was"},
    };
    for (const auto& c : cases)
    {
        const float x = seg->GetOffsetX(), y = seg->GetOffsetY();
        const void* top = TopRecord();
        HeldSteps steps;
        steps.waitMs = c.waitMs;
        steps.move = c.move;
        steps.to = Screen(c.to);
        steps.escape = c.escape;
        const int moved = Drag(at, c.quick, steps);
        EXPECT_EQ(moved != 0, c.moved) << c.what;
        EXPECT_EQ(TextOpen() != 0, c.opened) << c.what;
        if (!c.moved)
        {
            EXPECT_EQ(seg->GetOffsetX(), x) << c.what;
            EXPECT_EQ(seg->GetOffsetY(), y) << c.what;
            EXPECT_EQ(TopRecord(), top) << c.what << ": no undo step";
            continue;
        }
        EXPECT_NE(seg->GetOffsetX() != x || seg->GetOffsetY() != y, false) << c.what;
        EXPECT_EQ(LastCommand(), 975) << c.what;
        agent->UndoRedo(1);
        EXPECT_EQ(seg->GetOffsetX(), x) << c.what << ": one undo takes the drag back";
        EXPECT_EQ(seg->GetOffsetY(), y) << c.what;
    }
}

// While a label is placed its drag is stored inside the placing step, with no step of its own.
TEST_F(LabelText, APlacingDragCommitsInsideTheCallersStep)
{
    const float x = seg->GetOffsetX(), y = seg->GetOffsetY();
    ASSERT_NE(agent->OnBeginModify(653), nullptr);
    HeldSteps steps;
    steps.move = true;
    steps.to = Screen(POINT{2500, 2300});
    EXPECT_EQ(Drag(POINT{2000, 2000}, false, steps, 1), 1);
    agent->OnEndModify(1, 0);
    EXPECT_TRUE(seg->GetOffsetX() != x || seg->GetOffsetY() != y);
    EXPECT_EQ(LastCommand(), 653) << "the placing step carries the move";
    EXPECT_EQ(TextOpen(), 0) << "a placed label does not open its text";
    agent->UndoRedo(1);
    EXPECT_EQ(seg->GetOffsetX(), x);
    EXPECT_EQ(seg->GetOffsetY(), y);
}

// Other segments have no text to drag; the call changes nothing.
TEST_F(LabelText, OnlyTheLabelKindsAreDragged)
{
    esShapeHolder table(zPoint(100, 100), ES_SEG_HOLDER_TABLE);
    EXPECT_EQ(agent->DragLabelText(table.GetSeg(), 0), 0);
    EXPECT_EQ(agent->DragLabelText(nullptr, 0), 0);
}

// A point's label drags its text too: the release stores the free position as one undo step.
TEST_F(LabelText, APointLabelsTextMovesAsOneStep)
{
    esSegLable* label = AddPointLabel();
    HeldSteps steps;
    steps.move = true;
    steps.to = Screen(POINT{7500, 2000});
    EXPECT_EQ(Drag(POINT{6000, 2000}, false, steps, 0, label), 1);
    EXPECT_EQ(label->GetPos() & 0x30, 0x30) << "right of the anchor";
    EXPECT_GT(label->GetOffsetX(), 0.0f);
    EXPECT_EQ(LastCommand(), 975);
    agent->UndoRedo(1);
    EXPECT_EQ(label->GetPos(), 4);
    EXPECT_EQ(label->GetOffsetX(), 0.0f);
}

// A press inside the selected formula box reaches the text drag through the press handler: a
// quick click opens the text. On a box not selected the press only selects it.
TEST_F(LabelText, APressOnTheBoxIsTheTextDrag)
{
    Canvas()->SetSelObj(holder, 3);
    Canvas()->InvalidateState();
    doc->SetFloatTextboxUI(nullptr);
    // Inside the box, away from its anchor's handle.
    const zRect& r = seg->GetSolidRect(1);
    const POINT inside{(r.left + r.right) / 2, (r.top + r.bottom) / 2 + 700};
    PlatformInjectMouse(WM_MOUSEMOVE, Screen(inside), 0);
    session.PumpUntilIdle();
    PlatformInjectMouse(WM_LBUTTONUP, Screen(inside), 0);
    EXPECT_EQ(agent->PressCanvasObject(Doc(inside)), 1);
    session.PumpUntilIdle();
    EXPECT_EQ(TextOpen(), 1);
    EXPECT_EQ(agent->GetModifyState(), 0) << "no modifier drag waits behind it";

    doc->SetFloatTextboxUI(nullptr);
    Canvas()->CancelAllSelect();
    Canvas()->InvalidateState();
    PlatformInjectMouse(WM_LBUTTONUP, Screen(inside), 0);
    EXPECT_EQ(agent->PressCanvasObject(Doc(inside)), 1);
    agent->ModifyMouseUp(1);
    session.PumpUntilIdle();
    EXPECT_TRUE(Canvas()->IsSelected(holder));
    EXPECT_EQ(TextOpen(), 0);
    EXPECT_EQ(agent->GetModifyState(), 0);
}

// Through the view's own mouse messages: a press released at once opens the selected box's
// text, a press held until the view waits moves the text as one step.
TEST_F(LabelText, TheViewsPressesReachTheTextDrag)
{
    Canvas()->SetSelObj(holder, 3);
    Canvas()->InvalidateState();
    doc->SetFloatTextboxUI(nullptr);
    const zRect& r = seg->GetSolidRect(1);
    const POINT inside{(r.left + r.right) / 2, (r.top + r.bottom) / 2 + 700};
    const POINT to{inside.x + 500, inside.y + 300};
    PlatformInjectMouse(WM_MOUSEMOVE, Screen(inside), 0);
    session.PumpUntilIdle();
    viewtest::HeldPress::Inject(session, Screen(inside), Screen(inside), false, false);
    session.PumpUntilIdle();
    EXPECT_EQ(TextOpen(), 1);

    doc->SetFloatTextboxUI(nullptr);
    Canvas()->SetSelObj(holder, 3);
    Canvas()->InvalidateState();
    // Not a double click.
    PlatformClockAdvance(1000);
    const float x = seg->GetOffsetX(), y = seg->GetOffsetY();
    PlatformInjectMouse(WM_MOUSEMOVE, Screen(inside), 0);
    session.PumpUntilIdle();
    viewtest::HeldPress::Inject(session, Screen(inside), Screen(to), true, false);
    session.PumpUntilIdle();
    EXPECT_TRUE(seg->GetOffsetX() != x || seg->GetOffsetY() != y) << "the text moved";
    EXPECT_EQ(LastCommand(), 975);
    EXPECT_EQ(TextOpen(), 0);
    EXPECT_EQ(agent->GetModifyState(), 0);
}

// ---------------------------------------------------------------- placeholders

class Placeholder : public viewtest::CanvasView
{
protected:
    void SetUp() override
    {
        ASSERT_NE(view, nullptr);
        const RECT r{1000, 1000, 5000, 4000};
        holder = new esShapeHolder(ES_SEG_PLACEHOLDER_EMPTY, 0x300, &r);
        Canvas()->AddItem(holder, 1);
        ShowCanvasAround(POINT{3000, 2500});
        testsupport::DibSurface picture(4, 3);
        picture.Fill(0xFF2040C0);
        ASSERT_TRUE(picture.SavePng(folder.Native("four.png")));
        folder.Write("notes.png", "these are no picture bytes");
    }
    ~Placeholder() override { esSegPlaceHolder::SetActiveHolder(agent, nullptr, -1, nullptr); }
    int LastCommand()
    {
        esUndo* undo = doc->get_ppl()->GetUndoObj();
        return undo && undo->GetCurActiveRec() ? undo->GetCurActiveRec()->GetCommand() : 0;
    }
    void Light(int item) { esSegPlaceHolder::SetActiveHolder(agent, holder->GetSeg(), item, nullptr); }
    WORD SegType() { return holder->GetSeg() ? holder->GetSeg()->type() : 0; }

    apptest::NumberedHelper helper;
    apptest::RecordingDialogs dialogs;
    testsupport::TempDir folder{"holder"};
    esShapeHolder* holder = nullptr;
};

// The picture item: the chosen file's picture replaces the placeholder where it stood, as one
// step (321) that leaves the holder selected; undo brings the placeholder back, redo the picture.
TEST_F(Placeholder, APictureReplacesThePlaceholderAsOneStep)
{
    const zRect before = holder->GetSolidRect(1);
    Light(0x200);
    session.AnswerFileDialog([&](HWND dialog) { session.FileDialogChoose(dialog, folder.Path("four.png")); });
    EXPECT_EQ(agent->ConvertHolder(), 1);
    session.ExpectModalsDone();
    EXPECT_EQ(SegType(), ES_SEG_HOLDER_IMAGE);
    EXPECT_EQ(LastCommand(), 321);
    EXPECT_TRUE(Canvas()->IsSelected(holder));
    const zRect after = holder->GetSolidRect(1);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);
    EXPECT_EQ(esSegPlaceHolder::GetActiveHolder(agent), nullptr) << "the highlight is gone";
    agent->UndoRedo(1);
    EXPECT_EQ(SegType(), ES_SEG_PLACEHOLDER_EMPTY);
    agent->UndoRedo(0);
    EXPECT_EQ(SegType(), ES_SEG_HOLDER_IMAGE);
}

// Hovering: a hit on a placeholder's icon makes that icon the lit one and repaints its cell in
// the view; a hit elsewhere, or none, puts the light out and repaints the cell again.
TEST_F(Placeholder, TheIconUnderThePointerLightsAndGoesOutWhenThePointerLeaves)
{
    auto* seg = static_cast<esSegPlaceHolder*>(holder->GetSeg());
    // The icons laid out as an editing view with placeholders shown lays them out.
    {
        testsupport::DibSurface dib(400, 300);
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, 0.05f, 0.05f);
        render.SetModeFlags(ES_MODE_EDIT | 0x2000);
        holder->Draw(&render);
    }
    RECT cell{};
    ASSERT_TRUE(seg->GetItemRect(&cell, 1)) << "the icons have their cells";
    const POINT a = agent->DocToClient(Doc(POINT{cell.left, cell.top}), -1);
    const POINT b = agent->DocToClient(Doc(POINT{cell.right, cell.bottom}), -1);
    const POINT mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    auto repainted = [&] {
        RECT dirty{};
        const BOOL any = ::GetUpdateRect(hwnd, &dirty, FALSE);
        ::ValidateRect(hwnd, nullptr);
        return any && dirty.left <= mid.x && mid.x < dirty.right && dirty.top <= mid.y && mid.y < dirty.bottom;
    };
    session.PumpUntilIdle();
    ::ValidateRect(hwnd, nullptr);

    esHitTest onIcon;
    onIcon.SetSelInfo(5, seg, 1);
    agent->FollowHolderHighlight(&onIcon);
    EXPECT_EQ(esSegPlaceHolder::GetActiveHolder(agent), seg);
    EXPECT_EQ(esSegPlaceHolder::GetActiveHolderType(agent), 0x200) << "the second kind present";
    EXPECT_TRUE(repainted()) << "the lit cell is painted again";
    agent->FollowHolderHighlight(&onIcon);
    EXPECT_FALSE(repainted()) << "the same icon again changes nothing";

    esHitTest onShape;
    onShape.SetSelInfo(1, holder, 0);
    agent->FollowHolderHighlight(&onShape);
    EXPECT_EQ(esSegPlaceHolder::GetActiveHolder(agent), nullptr) << "another hit puts the light out";
    EXPECT_TRUE(repainted());
    agent->FollowHolderHighlight(&onIcon);
    agent->FollowHolderHighlight(nullptr);
    EXPECT_EQ(esSegPlaceHolder::GetActiveHolder(agent), nullptr) << "so does no hit";
}

// At idle time the lit icon goes out once the pointer is no longer on it: over the holder's
// body (another hit, as the hover has it) or outside the view. Nothing lit, nothing to do.
TEST_F(Placeholder, AtIdleTheLitIconGoesOutOnceThePointerIsOffIt)
{
    auto* seg = static_cast<esSegPlaceHolder*>(holder->GetSeg());
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    const struct
    {
        POINT screen;
        const char* what;
    } cases[] = {
        {Screen(POINT{1200, 3800}), "the holder's body"},
        {POINT{window.right + 200, window.bottom + 200}, "outside the view"},
    };
    for (const auto& c : cases)
    {
        PlatformInjectMouse(WM_MOUSEMOVE, c.screen, 0);
        session.PumpUntilIdle();
        agent->UpdateActiveHolder();
        EXPECT_EQ(esSegPlaceHolder::GetActiveHolder(agent), nullptr) << c.what << ": nothing lit stays unlit";
        esHitTest onIcon;
        onIcon.SetSelInfo(5, seg, 1);
        agent->FollowHolderHighlight(&onIcon);
        ASSERT_EQ(esSegPlaceHolder::GetActiveHolder(agent), seg) << c.what;
        agent->UpdateActiveHolder();
        EXPECT_EQ(esSegPlaceHolder::GetActiveHolder(agent), nullptr) << c.what << ": the light stayed";
    }
}

// The table item: the dialog's size becomes a table over the placeholder's place.
TEST_F(Placeholder, ATableOfTheDialogsSizeReplacesThePlaceholder)
{
    Light(0x100);
    session.OnModal(IDD_ADDTABLE, [this](HWND) {
        session.Edit(IDC_ADDTABLE_COLUMNS).Type(u"3");
        session.Edit(IDC_ADDTABLE_ROWS).Type(u"2");
        session.Click(IDOK);
    });
    EXPECT_EQ(agent->ConvertHolder(), 1);
    session.ExpectModalsDone();
    ASSERT_EQ(SegType(), ES_SEG_HOLDER_TABLE);
    esFrameTable* table = static_cast<esSegTable*>(holder->GetSeg())->GetTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetColCount(), 3);
    EXPECT_EQ(table->GetRowCount(), 2);
    EXPECT_EQ(LastCommand(), 321);
    agent->UndoRedo(1);
    EXPECT_EQ(SegType(), ES_SEG_PLACEHOLDER_EMPTY);
}

// Nothing changes and no step is recorded when the user cancels, when the file holds no picture
// (a message names the file), without a highlighted item, or for an item kind not offered.
TEST_F(Placeholder, RefusalsLeaveThePlaceholder)
{
    const struct
    {
        int item;
        int answer; // 0 cancel the dialog, 1 choose the damaged file, -1 no dialog
        const char* what;
    } cases[] = {
        {0x200, 0, "the file dialog cancelled"},
        {0x200, 1, "a file without a picture"},
        {0x100, 0, "the table dialog cancelled"},
        {-1, -1, "no highlighted item"},
        {0x2000, -1, "a video item, which this view does not convert"},
    };
    for (const auto& c : cases)
    {
        const int step = LastCommand();
        if (c.item != -1) Light(c.item);
        if (c.answer >= 0 && c.item == 0x200)
            session.AnswerFileDialog([&](HWND dialog) {
                if (c.answer)
                    session.FileDialogChoose(dialog, folder.Path("notes.png"));
                else
                    ::EndDialog(dialog, IDCANCEL);
            });
        if (c.answer == 0 && c.item == 0x100)
            session.OnModal(IDD_ADDTABLE, [this](HWND) { session.Click(IDCANCEL); });
        const size_t shown = dialogs.shown.size();
        EXPECT_EQ(agent->ConvertHolder(), 0) << c.what;
        session.ExpectModalsDone();
        EXPECT_EQ(SegType(), ES_SEG_PLACEHOLDER_EMPTY) << c.what;
        EXPECT_EQ(LastCommand(), step) << c.what;
        if (c.answer == 1)
        {
            ASSERT_EQ(dialogs.shown.size(), shown + 1) << c.what;
            EXPECT_EQ(dialogs.shown.back().text.find(u"#2671 "), 0u);
            EXPECT_NE(dialogs.shown.back().text.find(u"notes.png"), std::u16string::npos)
                << "the message names the file";
        }
    }
}

// ---------------------------------------------------------------- temporary modes

// The way back to the plain mode: the temporary modes and the canvas's own operations (bits
// 0xF006) end, other modes stay.
TEST_F(Placeholder, LeavingATemporaryModeKeepsThePlainModes)
{
    const struct
    {
        DWORD mode;
        DWORD after;
    } cases[] = {
        {1, 1}, {2, 1}, {4, 1}, {8, 8}, {16, 16}, {0x1000, 1}, {0x2000, 1},
    };
    for (const auto& c : cases)
    {
        agent->SetEditMode(1);
        agent->SetEditMode(c.mode);
        agent->LeaveTempMode();
        EXPECT_EQ(agent->GetEditMode(0xFFFF), c.after) << std::hex << c.mode;
    }
}
} // namespace
