// The document view: the command-UI adapters, the message map's order and update rules, keys
// and characters through the UI driver, scrolling for the caret, and printing into the built-in
// PDF printer.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxframe.h>
#include <afxview.h>

#include <array>
#include <climits>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/dialogs/function/epdlglabletext.h"
#include "app/tests/appfixture.h"
#include "app/tests/docfixture.h"
#include "app/shell/epdocument.h"
#include "app/shell/services/epcmdui.h"
#include "app/tests/bodyview.h"
#include "app/tests/viewfixture.h"
#include "app/view/epdocview.h"
#include "app/shell/services/epgcmdui.h"
#include "app/view/epmfcwnd.h"
#include "document/core/escolorset.h"
#include "document/core/essettings.h"
#include "document/doc/esdocpage.h"
#include "document/player/esstage.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/testing/layout_linecolumn.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

// A document view that also records the messages its default processing receives, and names
// the handlers the map should find.
class ProbeView : public epDocView
{
    DECLARE_DYNCREATE(ProbeView)
public:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CHAR || message == WM_KEYDOWN) defaults.push_back(message);
        return epDocView::DefWindowProc(message, wParam, lParam);
    }
    static AFX_PMSG Plain(void (ProbeView::*fn)()) { return afx::MemberCast<AFX_PMSG>(static_cast<AFX_PMSG_v>(fn)); }
    static AFX_PMSG Ranged(void (ProbeView::*fn)(UINT))
    {
        return afx::MemberCast<AFX_PMSG>(static_cast<AFX_PMSG_u>(fn));
    }
    static AFX_PMSG ActionProperties() { return Plain(&ProbeView::OnActionProperties); }
    static AFX_PMSG KeeperCommand() { return Ranged(&ProbeView::OnKeeperCommand); }
    static AFX_PMSG ToolCommand() { return Ranged(&ProbeView::OnToolCommand); }
    static AFX_PMSG Escape() { return Plain(&ProbeView::OnEscape); }
    static AFX_PMSG BlankSize() { return Ranged(&ProbeView::OnBlankSize); }
    static const AFX_MSGMAP* Map() { return epDocView::GetThisMessageMap(); }

    std::vector<UINT> defaults;
};
IMPLEMENT_DYNCREATE(ProbeView, epDocView)

namespace
{

// One document view over a hostless document of one writing page whose body is laid out; the
// view's agent is attached to it.
class DocView : public viewtest::BodyViewOf<ProbeView>
{
protected:
    DocView() : BodyViewOf({u"abc", u"second"}) {}

    // The command's state as the view's update rule decides it.
    std::pair<int, int> State(UINT id)
    {
        epCmdUI ui(id, 0, 0);
        view->OnCmdMsg(id, (int)CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return {ui.GetEnabled(), ui.m_nCheckState};
    }
    // The handler the map finds for the command, without running it.
    AFX_PMSG HandlerOf(UINT id)
    {
        AFX_CMDHANDLERINFO info{nullptr, nullptr};
        return view->OnCmdMsg(id, CN_COMMAND, nullptr, &info) ? info.pmf : nullptr;
    }
    // The EPM_FLUSHCHARS messages waiting in the queue, dispatched one by one: their results.
    std::vector<LRESULT> DispatchFlushes()
    {
        std::vector<LRESULT> results;
        MSG m;
        while (::PeekMessageW(&m, view->GetSafeHwnd(), EPM_FLUSHCHARS, EPM_FLUSHCHARS, PM_REMOVE))
            results.push_back(::DispatchMessageW(&m));
        return results;
    }
    esUndo* History() { return doc->get_ppl()->GetUndoObj(); }
    MSG Message(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        MSG m{};
        m.hwnd = view->GetSafeHwnd();
        m.message = message;
        m.wParam = wParam;
        m.lParam = lParam;
        return m;
    }
};
} // namespace

// ---------------------------------------------------------------- command-UI adapters

// The packed word: bit 0 enables, bits 1-2 are the check state; the other bits are ignored.
TEST(CommandUiAdapters, APackedWordSetsEnableThenCheck)
{
    struct Row
    {
        UINT word;
        int enabled;
        int check;
    } rows[] = {{5, 1, 2}, {2, 0, 1}, {0, 0, 0}, {1, 1, 0}, {7, 1, 3}, {0x19, 1, 0}};
    for (const Row& r : rows)
    {
        epCmdUI ui(100, -1, -1);
        SetCmdUIFromWord(&ui, r.word);
        EXPECT_EQ(ui.GetEnabled(), r.enabled) << r.word;
        EXPECT_EQ(ui.m_nCheckState, r.check) << r.word;
        EXPECT_TRUE(ui.m_bEnableChanged) << "a recorded enable is never taken for a missing handler";
    }
}

TEST(CommandUiAdapters, ARecordingElementKeepsWhatNoRuleSet)
{
    // Routed to a target without any handler: nothing is recorded, so it stays disabled.
    CCmdTarget target;
    epCmdUI never(34298, 0, 0);
    EXPECT_FALSE(never.DoUpdate(&target, FALSE));
    EXPECT_EQ(never.GetEnabled(), 0);
    EXPECT_EQ(never.m_nCheckState, 0);

    // The framework's radio and text: a radio mark is a check, a text goes nowhere.
    epCmdUI radio(1, 0, 0);
    radio.SetRadio(TRUE);
    EXPECT_EQ(radio.m_nCheckState, 1);
    radio.SetRadio(FALSE);
    EXPECT_EQ(radio.m_nCheckState, 0);
    radio.SetText(u"ignored");
    EXPECT_EQ(radio.GetEnabled(), 0);
}

TEST(CommandUiAdapters, TheLibrarysAdapterCarriesTheIdAndForwardsBothStates)
{
    epCmdUI recorded(33326, 0, 0);
    epGCmdUI adapter(&recorded);
    eg_gui::GCmdUI& library = adapter;
    EXPECT_EQ(library.m_nID, 33326u);
    library.Enable(1);
    library.SetCheck(2);
    EXPECT_EQ(recorded.GetEnabled(), 1);
    EXPECT_EQ(recorded.m_nCheckState, 2);
}

// ---------------------------------------------------------------- the message map

// What the table proves: entries ahead of an overlapping range win, ids in a range reach its
// handler, and the ranges a later entry overlaps hide that entry.
TEST_F(DocView, TheFirstEntryThatMatchesACommandWins)
{
    struct Row
    {
        UINT id;
        AFX_PMSG handler;
    } rows[] = {
        {34809, ProbeView::ActionProperties()}, {34808, ProbeView::KeeperCommand()},
        {34810, ProbeView::KeeperCommand()},    {34825, ProbeView::KeeperCommand()},
        {1500, ProbeView::ToolCommand()},       {1637, ProbeView::ToolCommand()},
        {1639, ProbeView::ToolCommand()},       {923, ProbeView::Escape()},
        {34298, ProbeView::BlankSize()},        {34299, ProbeView::BlankSize()},
    };
    for (const Row& r : rows)
        EXPECT_TRUE(HandlerOf(r.id) == r.handler) << r.id;
}

TEST_F(DocView, TheMapHoldsTwentyThreeWindowMessagesAheadOfItsCommands)
{
    int messages = 0;
    bool commandSeen = false, messageAfterCommand = false;
    for (const AFX_MSGMAP_ENTRY* e = ProbeView::Map()->lpEntries; e->nSig != AfxSig_end; ++e)
    {
        if (e->nMessage == WM_COMMAND)
        {
            commandSeen = true;
            continue;
        }
        messages++;
        messageAfterCommand |= commandSeen;
    }
    EXPECT_EQ(messages, 23);
    EXPECT_FALSE(messageAfterCommand);
}

TEST_F(DocView, TheToolRangeTakes1637AndArmsNothing)
{
    EXPECT_EQ(view->SendMessage(WM_COMMAND, 1637), 1) << "handled";
    EXPECT_EQ(agent->GetActiveTool(), 0);
    EXPECT_EQ(agent->GetEditMode(0), (DWORD)EP_EDIT_INITIAL);
}

// ---------------------------------------------------------------- painting

// The view paints through its agent: the page shows on the view's background.
TEST_F(DocView, PaintingDrawsTheDocumentsPageThroughTheAgent)
{
    view->Invalidate();
    ui::Image image = session.Snapshot(view->GetSafeHwnd());
    ASSERT_TRUE(image.valid());
    std::filesystem::create_directories("test-output");
    image.SavePng("test-output/docview_page.png");
    // The client area only: the rulers are drawn in the window's strips around it.
    HWND hwnd = view->GetSafeHwnd();
    RECT window, client;
    ::GetWindowRect(hwnd, &window);
    ::GetClientRect(hwnd, &client);
    POINT corner{0, 0};
    ::ClientToScreen(hwnd, &corner);
    const int left = corner.x - window.left, top = corner.y - window.top;
    // The paper's colour, at the client's centre.
    const DWORD paper = image.Pixel(left + client.right / 2, top + client.bottom / 2);
    const int covered = image.Count(paper, left, top, left + client.right, top + client.bottom);
    EXPECT_GT(covered, client.right * client.bottom / 10) << "the page";
    EXPECT_LT(covered, client.right * client.bottom) << "and the background around it";
}

// ---------------------------------------------------------------- update rules

TEST_F(DocView, EscapeNeedsNoToolAndTheBlankCommandsATextAndProjectModeDisablesAll)
{
    EXPECT_EQ(State(923), std::make_pair(1, 0));
    EXPECT_EQ(State(34298), std::make_pair(0, 0)) << "no text controller";
    EXPECT_EQ(State(34299), std::make_pair(0, 0));

    EditBody();
    EXPECT_EQ(State(34298), std::make_pair(1, 0));
    EXPECT_EQ(State(34299), std::make_pair(1, 0));
    ASSERT_EQ(agent->SetActiveTool(959, 1), 1);
    EXPECT_EQ(State(923), std::make_pair(0, 0)) << "a mouse tool is active";
    agent->SetActiveTool(0, 1);

    doc->EnableProject(1);
    EXPECT_EQ(State(923), std::make_pair(1, 0)) << "enabled projects count only in the single-page view";
    doc->SetViewType(ES_HDR_SINGLE_PAGE);
    for (UINT id : {923u, 34298u, 34299u})
        EXPECT_EQ(State(id), std::make_pair(0, 0)) << id;
    doc->SetViewType(0);
    doc->EnableProject(0);
}

// The anatomy's guard and undo bracket: a playing document refuses edits and disables their
// elements; a bracket that opened is closed on every path, one that did not changes nothing.
TEST_F(DocView, TheHandlerAnatomyGuardsPlayingDocumentsAndAlwaysClosesItsUndoStep)
{
    epCmdUI element(34298, 1, 0);
    EXPECT_EQ(view->RefuseEdit(&element), 0);
    EXPECT_EQ(element.GetEnabled(), 1);
    EXPECT_EQ(view->GetTextTarget(ES_TUI_ANY, &element), nullptr);
    EXPECT_EQ(element.GetEnabled(), 0) << "no text controller: disabled";
    EditBody();
    EXPECT_NE(view->GetTextTarget(ES_TUI_ANY), nullptr);

    const int steps = History()->GetCount();
    {
        epViewModify step(agent, 685);
        ASSERT_TRUE(step);
        linetest::Fill(*body.First(), u"!");
        History()->Rec_String(body.First(), 1, zwstr(u"abc"));
    } // an early return: the destructor closes the step
    EXPECT_EQ(History()->GetCount(), steps + 1);
    EXPECT_EQ(History()->GetUnBackData()->GetCommand(), 685);

    doc->OnPlaying(1);
    epCmdUI playing(34298, 1, 0);
    EXPECT_EQ(view->RefuseEdit(&playing), 1);
    EXPECT_EQ(playing.GetEnabled(), 0);
    {
        epViewModify refused(agent, 685);
        EXPECT_FALSE(refused);
        EXPECT_EQ(refused.End(1, 0), 0);
    }
    doc->OnPlaying(0);
}

// ---------------------------------------------------------------- keys and characters

TEST_F(DocView, TheApplicationKeyKeepsCharactersOutButNotFromDefaultProcessing)
{
    EditBody();
    session.KeyDown(VK_APPS);
    view->defaults.clear();
    session.Type(u"x");
    session.KeyUp(VK_APPS);
    EXPECT_EQ(linetest::Text(*body.First()), u"abc");
    EXPECT_EQ(std::count(view->defaults.begin(), view->defaults.end(), (UINT)WM_CHAR), 1);

    view->defaults.clear();
    session.Type(u"x");
    EXPECT_EQ(linetest::Text(*body.First()), u"abcx");
    EXPECT_EQ(std::count(view->defaults.begin(), view->defaults.end(), (UINT)WM_CHAR), 1) << "always";
}

TEST_F(DocView, FiveQuickCharactersAreOneTypingStepAndTheLaterFlushesFindNothing)
{
    EditBody();
    const int steps = History()->GetCount();
    for (char16_t c : std::u16string(u"vwxyz"))
        view->SendMessage(WM_CHAR, c, 1);
    EXPECT_EQ(DispatchFlushes(), (std::vector<LRESULT>{1, 0, 0, 0, 0}));
    EXPECT_EQ(linetest::Text(*body.First()), u"abcvwxyz");
    EXPECT_EQ(History()->GetCount(), steps + 1);
    esUnRecoder* step = History()->GetUnBackData();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetCommand(), 501);
}

TEST_F(DocView, ALockedTextDropsWhatWasTyped)
{
    esTextUI* ui = EditBody();
    view->SendMessage(WM_CHAR, u'q', 1);
    ASSERT_EQ(ui->GetBufferCount(), 1u);
    ui->Lock();
    EXPECT_EQ(DispatchFlushes(), (std::vector<LRESULT>{0}));
    ui->Unlock();
    EXPECT_EQ(ui->GetBufferCount(), 0u);
    EXPECT_EQ(linetest::Text(*body.First()), u"abc");
}

// The input method's Escape runs command 923 even while the command is disabled; any other
// lParam of VK_PROCESSKEY goes to the standard pre-translation.
TEST_F(DocView, TheInputMethodsEscapeRunsTheEscapeCommand)
{
    esTextUI* ui = EditBody();
    ASSERT_EQ(agent->SetActiveTool(959, 1), 1);
    ASSERT_EQ(State(923).first, 0);
    struct Row
    {
        LPARAM lParam;
        BOOL consumed;
    } rows[] = {{0x00010001, TRUE}, {0x00010002, FALSE}, {0x00020001, FALSE}, {0x40010001, FALSE}};
    for (const Row& r : rows)
    {
        ASSERT_EQ(agent->SetActiveTool(959, 1), 1);
        ui->GetSelector()->Select(body.First(), 0, 2);
        ASSERT_NE(ui->GetSelState(), ES_SS_CARET);
        MSG msg = Message(WM_KEYDOWN, VK_PROCESSKEY, r.lParam);
        EXPECT_EQ(view->PreTranslateMessage(&msg), r.consumed) << std::hex << r.lParam;
        // One level back: the tool goes first, the selection waits for the next Escape.
        EXPECT_EQ(agent->GetActiveTool() == 0, r.consumed == TRUE) << std::hex << r.lParam;
        EXPECT_NE(ui->GetSelState(), ES_SS_CARET) << std::hex << r.lParam;
        if (r.consumed)
        {
            msg = Message(WM_KEYDOWN, VK_PROCESSKEY, r.lParam);
            view->PreTranslateMessage(&msg);
            EXPECT_EQ(ui->GetSelState(), ES_SS_CARET) << "the second Escape takes the selection";
        }
    }
}

namespace
{
// The label state's three texts set, and read back.
void SetLabelParts(const char16_t* body, const char16_t* upper, const char16_t* lower)
{
    epDlgLableText::SetLabelState(zwstr(body), zwstr(upper), zwstr(lower), epDlgLableText::GetLabelOptions());
}
std::u16string LabelPart(int part)
{
    return epDlgLableText::GetLabelPart(part).GetString();
}
} // namespace

TEST_F(DocView, TheLabelToolTakesTypedCharactersIntoItsTexts)
{
    ASSERT_EQ(agent->GetTUI(ES_TUI_ANY), nullptr);
    SetLabelParts(u"A", u"1", u"a");
    session.Type(u"7");
    EXPECT_EQ(LabelPart(1), u"1") << "no label tool: nothing";

    ASSERT_EQ(agent->SetActiveTool(EP_TOOL_LABEL, 1), 1);
    session.Type(u"7");
    session.Type(u"b");
    session.Type(u"%");
    EXPECT_EQ(LabelPart(0), u"B") << "the body first, in its case";
    EXPECT_EQ(LabelPart(1), u"7") << "the only digit text";
    EXPECT_EQ(LabelPart(2), u"a");
    agent->SetActiveTool(0, 1);
    SetLabelParts(u"", u"", u"");
}

// The texts are offered body, subscript, superscript; only single characters of the class take
// one, letters in the text's case.
TEST(LabelTexts, ACharacterReplacesTheFirstFittingText)
{
    struct Row
    {
        const char16_t* parts[3];
        WCHAR ch;
        int taken;
        const char16_t* after[3];
    } rows[] = {
        {{u"A", u"1", u"a"}, u'7', 1, {u"A", u"7", u"a"}},
        {{u"A", u"1", u"a"}, u'b', 1, {u"B", u"1", u"a"}},
        {{u"10", u"1", u"x"}, u'Q', 1, {u"10", u"1", u"q"}},
        {{u"5", u"6", u"7"}, u'2', 1, {u"2", u"6", u"7"}},
        {{u"AB", u"12", u""}, u'3', 0, {u"AB", u"12", u""}},
        {{u"A", u"1", u"a"}, u'-', 0, {u"A", u"1", u"a"}},
        {{u"A", u"", u"1"}, u'5', 1, {u"A", u"", u"5"}},
    };
    for (const Row& r : rows)
    {
        SetLabelParts(r.parts[0], r.parts[1], r.parts[2]);
        EXPECT_EQ(epDlgLableText::ReplaceLabelChar(r.ch), r.taken) << (char)r.ch;
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(LabelPart(i), r.after[i]) << (char)r.ch << i;
    }
    SetLabelParts(u"", u"", u"");
}

TEST_F(DocView, TheTextKeysGrowAndShrinkTheBlankWithCtrlShiftPlusAndMinus)
{
    HACCEL table = ::LoadAcceleratorsW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(EP_ACCEL_TEXT));
    ASSERT_NE(table, nullptr);
    ACCEL keys[200];
    ASSERT_EQ(::CopyAcceleratorTableW(table, keys, 200), 142);
    std::vector<WORD> found;
    for (const ACCEL& k : std::vector<ACCEL>(keys, keys + 142))
        if ((k.key == 187 || k.key == 189) && (k.fVirt & (FCONTROL | FSHIFT | FALT)) == (FCONTROL | FSHIFT))
            found.push_back(k.cmd);
    EXPECT_EQ(found, (std::vector<WORD>{34299, 34298}));

    // Through the table to the view's handler: the blank command runs as a command.
    MSG key = Message(WM_KEYDOWN, 187, 0x000D0001);
    session.KeyDown(VK_CONTROL);
    session.KeyDown(VK_SHIFT);
    ui::Spy spy(view->GetSafeHwnd());
    EXPECT_EQ(::TranslateAcceleratorW(view->GetSafeHwnd(), table, &key), 1);
    session.KeyUp(VK_SHIFT);
    session.KeyUp(VK_CONTROL);
    bool command = false;
    for (const ui::Spied& m : spy.Log())
        command |= m.msg == WM_COMMAND && LOWORD(m.wParam) == 34298;
    EXPECT_TRUE(command);
    ::DestroyAcceleratorTable(table);
}

TEST_F(DocView, TheKeyFilterReachesTheAgentsKeyHandlers)
{
    view->defaults.clear();
    KBDLLHOOKSTRUCT key{};
    key.vkCode = 'A';
    key.scanCode = 0x1E;
    view->ForwardHookKey(WM_KEYDOWN, &key);
    EXPECT_EQ(agent->GetLastKey(), (UINT)'A');
    key.vkCode = 'B';
    view->ForwardHookKey(WM_CHAR, &key);
    view->ForwardHookKey(WM_SYSKEYDOWN, &key);
    view->ForwardHookKey(WM_KEYDOWN, nullptr);
    EXPECT_EQ(agent->GetLastKey(), (UINT)'A') << "other messages are ignored";
    key.flags = LLKHF_UP;
    view->ForwardHookKey(WM_KEYUP, &key);
    EXPECT_EQ(agent->GetLastKey(), 0u);
    // The agent answers 1 for every key, so the window's default processing follows each.
    EXPECT_EQ(view->defaults, std::vector<UINT>{WM_KEYDOWN}) << "the key press had its default processing";
}

// ---------------------------------------------------------------- scrolling for the caret

TEST_F(DocView, ScrollingForTheCaretClampsToTheLimitsAndAnswersZeroThere)
{
    view->SetScrollSizes(MM_TEXT, CSize(4000, 3000));
    const int xLimit = view->GetScrollLimit(SB_HORZ), yLimit = view->GetScrollLimit(SB_VERT);
    ASSERT_GT(xLimit, 0);
    ASSERT_GT(yLimit, 0);
    view->ScrollToPosition(CPoint(0, 0));

    EXPECT_EQ(view->ScrollByLimited(-50, -50, 1), 0) << "at the origin already";
    EXPECT_EQ(view->ScrollByLimited(30, 40, 0), 1) << "would move";
    EXPECT_EQ(view->GetScrollPos(SB_HORZ), 0) << "but only asked";
    EXPECT_EQ(view->ScrollByLimited(30, 40, 1), 1);
    EXPECT_EQ(view->GetScrollPos(SB_HORZ), 30);
    EXPECT_EQ(view->GetScrollPos(SB_VERT), 40);
    EXPECT_EQ(view->ScrollByLimited(INT_MAX, INT_MAX, 1), 1) << "no overflow: clamped";
    EXPECT_EQ(view->GetScrollPos(SB_HORZ), xLimit);
    EXPECT_EQ(view->GetScrollPos(SB_VERT), yLimit);
    EXPECT_EQ(view->ScrollByLimited(10, 10, 1), 0) << "at both limits";
    EXPECT_EQ(view->ScrollByLimited(INT_MIN, 0, 1), 1);
    EXPECT_EQ(view->GetScrollPos(SB_HORZ), 0);
    EXPECT_EQ(view->GetScrollPos(SB_VERT), yLimit);

    // Without its bar a direction does not scroll.
    view->ModifyStyle(WS_HSCROLL, 0);
    EXPECT_EQ(view->ScrollByLimited(100, 0, 1), 0);
    EXPECT_EQ(view->GetScrollPos(SB_HORZ), 0);
}

// ---------------------------------------------------------------- printing

namespace
{
int PdfPageCount(const std::string& bytes)
{
    std::regex page(R"(/Type\s*/Page[^s])");
    return (int)std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator());
}

class Printing : public DocView
{
protected:
    Printing() : documents("XDG_DOCUMENTS_DIR", dir.Native("").c_str()) {}
    // The PDF files written into the documents folder.
    std::vector<std::string> Written() const
    {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Native("")))
            if (entry.path().extension() == ".pdf") out.push_back(entry.path().filename().string());
        return out;
    }
    CWinApp app;
    testsupport::TempDir dir;
    testsupport::ScopedEnv documents;
};
} // namespace

TEST_F(Printing, AThreePageDocumentPrintsThreePdfPages)
{
    for (int i = 0; i < 2; ++i)
        doc->get_ppl()->Add(esPageList::MakeDocPage(0x2002));
    doc->AdjustLayoutPages(1);
    ASSERT_EQ(doc->get_ppl()->GetPaperCount(), 3);
    // The built-in printer asks for its file; the proposal is in the documents folder.
    session.AnswerFileDialog([&](HWND) { session.Click(IDOK); });
    view->OnFilePrint();
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    const std::vector<std::string> files = Written();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(PdfPageCount(dir.Read(files[0])), 3);
}

// The preview's flag is taken once: the pages are built without resetting the print range (and
// its start page) only right after it was set.
TEST_F(Printing, PrintingFromThePreviewBuildsThePagesWithoutResettingTheRange)
{
    for (BOOL fromPreview : {TRUE, FALSE})
    {
        doc->SetPrintStart(5);
        if (fromPreview) epDocView::SetPrintFromPreview();
        CPrintInfo info;
        EXPECT_TRUE(view->OnPreparePrinting(&info));
        EXPECT_EQ(doc->GetPrintStart(), fromPreview ? 5 : 1) << fromPreview;
        EXPECT_EQ(info.GetMinPage(), 1u);
        EXPECT_EQ(info.GetMaxPage(), 1u);
        EXPECT_EQ(app.m_nNumPreviewPages, 1u);
        EXPECT_FALSE(info.m_strPageDesc.IsEmpty());
    }
}

// ---------------------------------------------------------------- in the program

namespace
{
class ProgramDocuments : public doctest::DocFixture
{
};
} // namespace

// The program's own document template (the first) shows its documents in document views.
TEST_F(ProgramDocuments, ANewDocumentShowsInADocumentView)
{
    epDoc* doc = NewProgramDocument();
    ASSERT_NE(doc, nullptr) << "the program's own template makes no document";
    POSITION views = doc->GetFirstViewPosition();
    CView* view = doc->GetNextView(views);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsKindOf(RUNTIME_CLASS(epDocView)));
    EXPECT_EQ(static_cast<epDocView*>(view)->GetAgent()->GetDocument(), doc->GetDocument());
}

// A drawing page is shown in single-page mode on a background of the page's colour scheme: the
// view's activation makes that scheme the one colours resolve against, so the view is never drawn
// in the black an empty colour set gives.
TEST_F(ProgramDocuments, ADrawingPageShowsOnItsSchemesBackgroundNotBlack)
{
    esColorSet::SetColors(std::array<DWORD, 12>{}.data(), 12, 0); // as at a program's start
    epDoc::m_nNewDocKind = 2;
    POSITION pos = app.GetFirstDocTemplatePosition();
    CDocTemplate* program = app.GetNextDocTemplate(pos);
    ASSERT_NE(program, nullptr);
    auto* doc = dynamic_cast<epDoc*>(program->OpenDocumentFile(nullptr));
    epDoc::m_nNewDocKind = 0;
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->GetDocument()->IsSinglePageMode());
    session.PumpUntilIdle();
    POSITION views = doc->GetFirstViewPosition();
    CView* view = doc->GetNextView(views);
    ASSERT_NE(view, nullptr);
    view->Invalidate();
    ui::Image image = session.Snapshot(view->GetSafeHwnd());
    ASSERT_TRUE(image.valid());
    std::filesystem::create_directories("test-output");
    image.SavePng("test-output/docview_drawing_page.png");
    const int pixels = image.width() * image.height();
    EXPECT_LT(image.Count(0xFF000000), pixels / 100) << "no black page";
    const DWORD centre = image.Pixel(image.width() / 2, image.height() / 2);
    EXPECT_GT(centre & 0xFF, 0xE0u) << std::hex << centre;
}

// The editor comes back from a show that left ink on the pages: the show's options keep it
// (bit 24) or clear it (bit 25) without a question; otherwise the user is asked, and No clears
// it. A view activated without a show just played asks nothing.
TEST_F(DocView, InkAShowLeftIsKeptClearedOrAskedAboutWhenTheEditorComesBack)
{
    esPageList* list = doc->get_ppl();
    const DWORD saved = esSetting::m_play_option;
    apptest::RecordingDialogs dialogs;
    struct Row
    {
        DWORD options;
        int answer; // 0: no question expected
        int kept;
    } rows[] = {
        {0x00FE8013, IDYES, 1},
        {0x00FE8013, IDNO, 0},
        {0x01FE8013, 0, 1},
        {0x02FE8013, 0, 0},
        {0x03FE8013, 0, 1},
    };
    for (const Row& r : rows)
    {
        esSetting::m_play_option = r.options;
        list->GetFirstPage()->MakeTraceBox(0);
        esStage::m_pLastPPL = list;
        esStage::m_nLastPPage = 0;
        dialogs.shown.clear();
        dialogs.answer = r.answer;
        view->OnActivateView(TRUE, view, nullptr);
        EXPECT_EQ(dialogs.Numbers(), r.answer ? std::vector<WORD>{4501} : std::vector<WORD>{}) << std::hex << r.options;
        if (r.answer)
        {
            EXPECT_EQ((UINT)(MB_YESNO | MB_ICONINFORMATION), dialogs.shown[0].type);
        }
        EXPECT_EQ(list->IsHasInkTrance(), r.kept) << std::hex << r.options << " " << r.answer;
        EXPECT_EQ(nullptr, esStage::m_pLastPPL);
    }
    // Ink, but no show returning: nothing is asked.
    esSetting::m_play_option = 0x00FE8013;
    list->GetFirstPage()->MakeTraceBox(0);
    dialogs.shown.clear();
    view->OnActivateView(TRUE, view, nullptr);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(1, list->IsHasInkTrance());
    list->ClearAllInkTraces();
    esSetting::m_play_option = saved;
}
