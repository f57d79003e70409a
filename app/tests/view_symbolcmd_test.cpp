// The document view's symbol, auto-text and grid commands: the symbol table, a symbol typed at
// the caret as one typing step (and refused by a locked text without a flush posted), an auto
// text at the caret, and the grid style cycled, set and kept as the default in the profile.
#include <gtest/gtest.h>

#include <vector>

#include "app/shell/epapp.h"
#include "app/tests/canvasview.h"
#include "app/tests/bodyview.h"
#include "app/tests/viewfixture.h"
#include "app/view/epmfcwnd.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/segments/esrefline.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xprofile.h"

namespace
{
class SymbolView : public viewtest::BodyView
{
protected:
    // Whether a typed-character flush waits in the view's queue.
    bool FlushPosted()
    {
        MSG msg;
        return ::PeekMessageW(&msg, view->GetSafeHwnd(), EPM_FLUSHCHARS, EPM_FLUSHCHARS, PM_NOREMOVE) != FALSE;
    }
};

// The command state the view's update handler gives an id.
struct CommandState
{
    BOOL enabled = FALSE;
    int checked = -1;
};

CommandState StateOf(CWnd* target, UINT id)
{
    struct Probe : CCmdUI
    {
        CommandState state;
        void Enable(BOOL on) override { state.enabled = on; }
        void SetCheck(int check) override { state.checked = check; }
    } probe;
    probe.m_nID = id;
    probe.state.enabled = FALSE;
    if (!target->OnCmdMsg(id, (int)CN_UPDATE_COMMAND_UI, &probe, nullptr)) probe.state.enabled = -1;
    return probe.state;
}
} // namespace

// Each run of symbol commands types its characters in command order; the ids between the runs
// and after the last one type nothing.
TEST(SymbolCommandTable, CommandsGiveTheirCharacters)
{
    const struct
    {
        UINT id;
        WCHAR ch;
    } cases[] = {{33920, 8802}, {33947, 8740}, {33948, 0},   {33959, 0},   {33960, 9651}, {33973, 8780},
                 {33990, 8756}, {34002, 8944}, {34020, 8712}, {34037, 8709}, {34040, 8592}, {34060, 8654},
                 {34080, 945},  {34081, 946},  {34107, 962},  {34108, 0},   {34120, 913},  {34143, 936},
                 {34160, 176},  {34183, 9830}, {34184, 0},   {34195, 0}};
    for (const auto& c : cases) EXPECT_EQ(epDocView::SymbolCharOf(c.id), c.ch) << c.id;
    int typed = 0;
    for (UINT id = 33920; id <= 34195; id++) typed += epDocView::SymbolCharOf(id) != 0;
    EXPECT_EQ(typed, 28 + 14 + 13 + 18 + 21 + 28 + 24 + 24);
}

// A symbol command types its letter at the caret as one typing step (command 501); the posted
// flush then finds nothing left to type.
TEST_F(SymbolView, ASymbolIsTypedAtTheCaretAsOneTypingStep)
{
    EditBody();
    esUndo* history = doc->get_ppl()->GetUndoObj();
    ASSERT_NE(history, nullptr);
    const int steps = history->GetCount();
    view->SendMessage(WM_COMMAND, 34080, 0);
    EXPECT_TRUE(FlushPosted());
    esPara* para = body.First();
    ASSERT_EQ(para->length(), 4);
    EXPECT_EQ(ePos(para, 3, ES_TRIM_NORMAL).GetChar(), u'\u03B1');
    EXPECT_EQ(history->GetCount(), steps + 1);
    ASSERT_NE(history->GetCurActiveRec(), nullptr);
    EXPECT_EQ(history->GetCurActiveRec()->GetCommand(), 501);
    session.PumpUntilIdle();
    EXPECT_EQ(para->length(), 4) << "the flush found the buffer empty";

    view->SendMessage(WM_COMMAND, 34120, 0);
    session.PumpUntilIdle();
    ASSERT_EQ(para->length(), 5);
    EXPECT_EQ(ePos(para, 4, ES_TRIM_NORMAL).GetChar(), u'\u0391');
    view->SendMessage(WM_COMMAND, 33948, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(para->length(), 5) << "an id without a character";
}

// While the controller is locked the character is refused: the text stays and no flush waits.
TEST_F(SymbolView, ALockedTextRefusesTheSymbolAndPostsNoFlush)
{
    esTextUI* ui = EditBody();
    session.PumpUntilIdle();
    ASSERT_TRUE(ui->Lock());
    view->SendMessage(WM_COMMAND, 34080, 0);
    EXPECT_FALSE(FlushPosted());
    ui->Unlock();
    EXPECT_EQ(body.First()->length(), 3);
    EXPECT_EQ(ui->GetBufferCount(), 0u);
}

// An auto-text command puts its field at the caret as one formula step (502); without a text
// being edited nothing happens.
TEST_F(SymbolView, AnAutoTextGoesInAtTheCaret)
{
    view->SendMessage(WM_COMMAND, 34394, 0);
    EXPECT_EQ(body.First()->length(), 3) << "no text edited";
    EditBody();
    esUndo* history = doc->get_ppl()->GetUndoObj();
    view->SendMessage(WM_COMMAND, 34394, 0);
    esPara* para = body.First();
    ASSERT_EQ(para->length(), 4);
    EXPECT_NE(para->GetChrObj(3), nullptr) << "an object, not a character";
    ASSERT_NE(history->GetCurActiveRec(), nullptr);
    EXPECT_EQ(history->GetCurActiveRec()->GetCommand(), 502);
}

namespace
{
class GridView : public viewtest::CanvasView
{
protected:
    GridView()
    {
        keptDefault = esRefLine::m_def_grid_state;
        keptHide = epAutoHideGrid;
    }
    ~GridView() override
    {
        esRefLine::m_def_grid_state = keptDefault;
        epAutoHideGrid = keptHide;
    }
    esRefLine* Lines() { return doc->get_ppl()->GetRefLine(); }
    int Style() { return (int)((Lines()->GetRefLine() >> 4) & 3); }
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id, 0); }

    testsupport::TempDir config{"gridcommands"};
    testsupport::ScopedEnv home{"XDG_CONFIG_HOME", config.path().c_str()};
    int keptDefault = 0, keptHide = 1;
};
} // namespace

// 34463 cycles the styles and is checked on three of the four; 34464 to 34467 set a style
// and are checked on theirs; 34468 keeps the style as the default, in the profile too.
TEST_F(GridView, TheGridCyclesIsSetAndKeepsItsDefault)
{
    Canvas()->SetActive();
    ASSERT_NE(Lines(), nullptr);
    Command(34464);
    ASSERT_EQ(Style(), 0);
    int checked = 0;
    for (int i = 1; i <= 4; i++)
    {
        Command(34463);
        EXPECT_EQ(Style(), i % 4);
        const CommandState state = StateOf(view, 34463);
        EXPECT_TRUE(state.enabled);
        checked += state.checked == 1;
    }
    EXPECT_EQ(Style(), 0) << "four presses come round";
    EXPECT_EQ(checked, 3);
    for (int style = 0; style < 4; style++)
    {
        Command(34464 + style);
        EXPECT_EQ(Style(), style);
        for (int other = 0; other < 4; other++)
            EXPECT_EQ(StateOf(view, 34464 + other).checked, other == style ? 1 : 0) << style << other;
    }

    Command(34466);
    ASSERT_EQ(Style(), 2);
    esRefLine::m_def_grid_state = 0;
    EXPECT_EQ(StateOf(view, 34468).checked, 0);
    Command(34468);
    EXPECT_EQ(esRefLine::m_def_grid_state, 2);
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"DefGridStyle", 9), 2u);
    EXPECT_EQ(StateOf(view, 34468).checked, 1) << "checked while the style is the default";
}

// 34462 switches the grid's auto-hide and writes it; it is always enabled.
TEST_F(GridView, AutoHideIsSwitchedAndWritten)
{
    epAutoHideGrid = 1;
    EXPECT_EQ(StateOf(view, 34462).checked, 1);
    Command(34462);
    EXPECT_EQ(epAutoHideGrid, 0);
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"AutoHideGrid", 9), 0u);
    const CommandState state = StateOf(view, 34462);
    EXPECT_TRUE(state.enabled);
    EXPECT_EQ(state.checked, 0);
    Command(34462);
    EXPECT_EQ(epAutoHideGrid, 1);
}

// The dot map needs an active object on the active canvas and runs as undo step 1116; without
// one nothing is recorded.
TEST_F(GridView, TheDotMapNeedsAnActiveObject)
{
    Canvas()->SetActive();
    esUndo* history = doc->get_ppl()->GetUndoObj();
    ASSERT_NE(history, nullptr);
    esUnRecoder* before = history->GetCurActiveRec();
    Command(34512);
    EXPECT_EQ(history->GetCurActiveRec(), before) << "nothing active: nothing done";
    esShapePath* square = AddSquare(2000, 2000, 20000);
    Canvas()->SetSelObj(square, 3); // selected alone, and active
    Command(34512);
    ASSERT_NE(history->GetCurActiveRec(), before);
    EXPECT_EQ(history->GetCurActiveRec()->GetCommand(), 1116);
}
