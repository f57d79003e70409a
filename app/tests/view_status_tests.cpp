// The editor view's status-bar texts: the page in pane 0, the caret or the pointer in
// millimetres in pane 1, the input mode in pane 2; each text from its parts by table, then the
// panes of a program document's view in the main frame.
#include "app/tests/docfixture.h"

#include <map>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/view/epdocview.h"
#include "app/shell/eplanguage.h"
#include "app/view/epview.h"
#include "document/canvas/escanvas.h"
#include "document/core/eptext.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/segments/esrefline.h"
#include "document/testing/pages_fixture.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xstatusbar.h"

namespace
{
// Numbered texts as "#number", with plain forms for the caret's two formats; a test may put a
// damaged text in place of any of them. As the program's table does, every text is handed out
// in one buffer that the next request overwrites. The host's helper comes back at the end.
class StatusHelper : public apptest::NumberedHelper
{
public:
    StatusHelper() : m_previous(esHelper::m_pInstance) { esHelper::m_pInstance = this; }
    ~StatusHelper() override { esHelper::m_pInstance = m_previous; }
    const WCHAR* OnLoadString(WORD number) override
    {
        // A text put into the map wins; otherwise the number itself becomes the text, so 3107
        // comes out as "#3107" and an expected value shows which string was asked for.
        auto it = texts.find(number);
        m_buffer = it != texts.end() ? it->second : u"#" + testsupport::U16(std::to_string(number));
        return m_buffer.c_str();
    }
    // Form 2037 takes three integers: row, column and depth. Form 2038 takes the paragraph type's
    // name, the level, the list kind and the finished caret text. The map is public so that a test
    // can swap in another form before it calls the view.
    std::map<WORD, std::u16string> texts{{2037, u"R%d C%d D%d"}, {2038, u"[%s|%d|%s|%s]"}};

private:
    esHelper* m_previous;
    std::u16string m_buffer;
};

std::u16string U(const zwstr& s)
{
    // A null pointer must not reach the std::u16string constructor, so a string without a buffer
    // becomes an empty one. Passing the length keeps any embedded zero in the comparison.
    return s.Str() ? std::u16string(s.Str(), (size_t)s.GetLength()) : std::u16string();
}

// Row 2, column 5 and depth 1 are fixed, which is why each expected caret text holds the same
// position. The default type -1 stands for no known paragraph type: the result is then the caret
// text alone, without form 2038 around it.
TEXT_STATE State(WCHAR ch, int type = -1, int list = 0, int level = 0)
{
    TEXT_STATE state;
    state.wChar = ch;
    state.nParaType = type;
    state.nBullet = list;
    state.nLevel = level;
    state.nRow = 2;
    state.nColumn = 5;
    state.nDepth = 1;
    return state;
}

// The cases name the list kinds in the program's first language, whatever language an earlier
// test of the same process left set.
class StatusTexts : public ::testing::Test
{
protected:
    // The language is read in the initializer, before the body changes it; the destructor relies
    // on that order to put the earlier one back.
    StatusTexts() : kept(GetThreadUILanguage()) { SetThreadUILanguage(LANGID_CHINESE_SIMPLIFIED); }
    ~StatusTexts() override { SetThreadUILanguage(kept); }
    LANGID kept;
    StatusHelper strings;
};
} // namespace

TEST_F(StatusTexts, ThePageTextNamesThePageModeOrInModeZeroThePageType)
{
    // In mode 0 the page type picks the string; in the other modes listed it has no say, so type
    // 0x2001 gives #3107 in mode 0 but #3109 in mode 1. A type or mode without a string still gets
    // the " - ", with nothing after it.
    const struct
    {
        int current, count, mode;
        WORD type;
        const char16_t* text;
    } cases[] = {
        {3, 10, 0, 0x2001, u" 3/10 - #3107"}, {1, 1, 0, 0x2002, u" 1/1 - #3108"},  {2, 4, 0, 0x2004, u" 2/4 - #3120"},
        {2, 4, 0, 0x2010, u" 2/4 - #3109"},   {2, 4, 0, 0x2040, u" 2/4 - "},       {2, 4, 0, 0, u" 2/4 - "},
        {3, 10, 1, 0x2001, u" 3/10 - #3109"}, {3, 10, 2, 0x2001, u" 3/10 - #3126"}, {3, 10, 3, 0x2001, u" 3/10 - #3127"},
        {3, 10, 4, 0x2001, u" 3/10 - #3128"}, {3, 10, 8, 0x2001, u" 3/10 - #3125"}, {3, 10, 5, 0x2001, u" 3/10 - "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U(epView::PageStatusText(c.current, c.count, c.mode, c.type)), c.text)
            << c.mode << " " << std::hex << c.type;
}

TEST_F(StatusTexts, TheCaretTextDescribesTheCharacterAndWithAKnownTypeTheParagraph)
{
    // Characters shown by code have two spaces before the bracket, the named ones (TAB, LF, OBJ) a
    // single space, and controls such as 7 and 31 add nothing. With a type, form 2038 wraps the
    // same text: 'A' with type 12, list 2, level 3 gives "#7210", "3", the numbering name, then
    // the caret text. List kinds 5 and 7 have no name and leave their field empty.
    const struct
    {
        TEXT_STATE state;
        const char16_t* text;
    } cases[] = {
        {State(9), u"R2 C5 D1 (TAB)"},
        {State(u'A'), u"R2 C5 D1  (U+0041)"},
        {State(7), u"R2 C5 D1"},
        {State(31), u"R2 C5 D1"},
        {State(0), u"R2 C5 D1 (BULLET)"},
        {State(8), u"R2 C5 D1 (OBJ)"},
        {State(10), u"R2 C5 D1 (LF)"},
        {State(13), u"R2 C5 D1 (CR)"},
        {State(u' '), u"R2 C5 D1  (U+0020)"},
        {State(0x4E2D), u"R2 C5 D1  (U+4E2D)"},
        {State(0xFFFF), u"R2 C5 D1  (U+FFFF)"},
        {State(u'A', 12, 2, 3), u"[#7210|3| / 编号|R2 C5 D1  (U+0041)]"},
        {State(9, 0, 0), u"[#2480|0| / 无|R2 C5 D1 (TAB)]"},
        {State(9, 1, 1), u"[#2484|0| / 符号|R2 C5 D1 (TAB)]"},
        {State(9, 2, 3), u"[#2481|0| / 多级|R2 C5 D1 (TAB)]"},
        {State(9, 5, 4), u"[#2485|0| / 标识|R2 C5 D1 (TAB)]"},
        {State(9, 11, 5), u"[#2491|0||R2 C5 D1 (TAB)]"},
        {State(9, 13, 7), u"[#7213|0||R2 C5 D1 (TAB)]"},
        {State(9, 14, 0), u"[#7212|0| / 无|R2 C5 D1 (TAB)]"},
        {State(9, 15, 0), u"[#7211|0| / 无|R2 C5 D1 (TAB)]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U(epView::CaretStatusText(c.state)), c.text) << (int)c.state.wChar << " type " << c.state.nParaType;
}

// The list kind speaks the interface language with the rest of the status text.
TEST_F(StatusTexts, TheListKindIsNamedInTheInterfaceLanguage)
{
    epRegisterDialogTexts();
    // This local hides the fixture's member of the same name and holds the language the fixture
    // has set, not the one the process had. The checks in the loop don't return early, so the
    // restore after it is reached.
    const LANGID kept = GetThreadUILanguage();
    const struct
    {
        LANGID language;
        int list;
        const char16_t* name;
    } cases[] = {{LANGID_ENGLISH_US, 0, u" / None"},         {LANGID_ENGLISH_US, 1, u" / Bullets"},
                 {LANGID_ENGLISH_US, 2, u" / Numbering"},    {LANGID_ENGLISH_US, 3, u" / Multilevel"},
                 {LANGID_ENGLISH_US, 4, u" / Marks"},        {LANGID_CHINESE_SIMPLIFIED, 0, u" / 无"},
                 {LANGID_KOREAN, 2, u" / 번호 매기기"}};
    for (const auto& c : cases)
    {
        SetThreadUILanguage(c.language);
        // Type 0 is passed because a state of type -1 names no list kind at all. The search looks
        // for the name alone; the layout around it has its own test.
        const std::u16string text = U(epView::CaretStatusText(State(9, 0, c.list)));
        EXPECT_NE(text.find(c.name), std::u16string::npos) << testsupport::U8(text.c_str());
    }
    SetThreadUILanguage(kept);
}

TEST_F(StatusTexts, ADamagedCaretFormatIsNotGivenTheWrongArgumentsAndTheProgramsOwnFormIsUsed)
{
    // Each table text would read a number as a string, or too many arguments.
    for (const char16_t* damaged : {u"%s", u"%d %d %d %d", u"%d %d", u"%d %*d %d", u"%n"})
    {
        // A form is accepted when it takes exactly the three integers. "%d %d" takes too few, the
        // star in "%*d" uses up one more integer as a width, and "%n" would write through an
        // argument instead of reading it. The character's suffix is still added to the built-in
        // form.
        strings.texts[2037] = damaged;
        EXPECT_EQ(U(epView::CaretStatusText(State(9))), u" Ln 2, Col 5, Depth 1 (TAB)") << testsupport::U8(damaged);
    }
    strings.texts[2037] = u"R%d%% C%d D%d";
    EXPECT_EQ(U(epView::CaretStatusText(State(7))), u"R2% C5 D1") << "a percent sign is no argument";
    // The first field of form 2038 has to be a string, so "%d" there brings in the built-in outer
    // form. The two forms are judged separately: the inner text still comes from the table's 2037
    // as set above, hence "R2% C5 D1" inside the built-in one.
    strings.texts[2038] = u"%d%s%s%s";
    EXPECT_EQ(U(epView::CaretStatusText(State(7, 0, 0))), u" #2480, level 0 / 无 -R2% C5 D1");
}

TEST_F(StatusTexts, CoordinatesShowTheAxesTheFlagsAskForInMillimetres)
{
    // Coordinates are in hundredths of a millimetre, 309 being 3.09. Flag 2 asks for x and flag 4
    // for y; other bits are ignored, so 7 reads like 6, and 1 or 8 give an empty text. The value
    // -2 checks that the sign survives when the whole part is zero.
    const struct
    {
        POINT at;
        UINT flags;
        const char16_t* text;
    } cases[] = {
        {{309, -2}, 6, u" x:3.09  y:-0.02  (mm)"},
        {{309, -2}, 2, u" x = 3.09 mm"},
        {{309, -2}, 4, u" y = -0.02 mm"},
        {{309, -2}, 0, u""},
        {{309, -2}, 1, u""},
        {{309, -2}, 8, u""},
        {{0, 100}, 7, u" x:0.00  y:1.00  (mm)"},
        {{-150, 1005}, 6, u" x:-1.50  y:10.05  (mm)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U(epView::CoordinateText(c.at, c.flags)), c.text) << c.at.x << "," << c.at.y << " flags " << c.flags;
}

TEST_F(StatusTexts, EachInputModeHasItsStringAndAnUnknownOneIsAutomatic)
{
    // Modes 1 to 5 map to 2424 to 2428 in order. Mode 0 is the automatic one, and values outside
    // the range, here 6 and -1, share its string.
    const int cases[][2] = {{0, 2132}, {1, 2424}, {2, 2425}, {3, 2426}, {4, 2427}, {5, 2428}, {6, 2132}, {-1, 2132}};
    for (const auto& c : cases) EXPECT_EQ(epView::InputModeString(c[0]), c[1]) << c[0];
}

namespace
{
class StatusPanes : public doctest::DocFixture
{
protected:
    void SetUp() override
    {
        view = NewProgramEditor();
        ASSERT_NE(view, nullptr);
        agent = view->GetAgent();
        bar = dynamic_cast<xStatusBar*>(frame->GetStatusBar());
        ASSERT_NE(bar, nullptr);
        // The view skips writing pane 2 when the string number equals this static one. Zero makes
        // the first update write the pane; a number left by an earlier test could match and leave
        // the new frame's pane untouched. TearDown clears it again for whatever runs next in the
        // process.
        epView::m_nShownModeString = 0;
        view->SetFocus();
        session.PumpUntilIdle();
    }
    void TearDown() override { epView::m_nShownModeString = 0; }
    std::u16string Pane(int index) { return U(bar->GetPaneText(index)); }
    // The idle update the framework sends every view.
    void Idle() { view->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0); }

    // As a member it is in place before SetUp creates the editor, so the texts the view loads from
    // the start are already the numbered ones.
    StatusHelper strings;
    epDocView* view = nullptr;
    epUIViewAgent* agent = nullptr;
    xStatusBar* bar = nullptr;
};
} // namespace

TEST_F(StatusPanes, ThePagePaneNamesTheActivePageOfTheDocument)
{
    esPageList* pages = agent->GetPageList();
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(pages->GetPage(-1), nullptr);
    frame->SetPaneText(0, u"");
    view->UpdatePageStatus();
    // The active page index counts from zero, the text from one. Mode 0 lets the page type choose
    // the name.
    const std::u16string expected = U(epView::PageStatusText(pages->GetActivePPage() + 1, pages->GetPaperCount(), 0,
                                                             pages->GetPage(-1)->GetPageType()));
    EXPECT_EQ(Pane(0), expected);
    // The expected text comes from the same function the view may use, so this check against a
    // literal start guards the numbers independently. The "#" shows that the page type has a name.
    EXPECT_EQ(Pane(0).rfind(u" 1/1 - #", 0), 0u) << testsupport::U8(Pane(0));
    frame->SetPaneText(0, u"other");
    view->OnActivateView(TRUE, view, nullptr);
    EXPECT_EQ(Pane(0), expected) << "activation names the page";
}

TEST_F(StatusPanes, ThePointerShowsMillimetresFromTheOriginAlongTheTurnedAxes)
{
    esRefLine* lines = agent->GetPageList() ? agent->GetPageList()->GetRefLine() : nullptr;
    ASSERT_NE(lines, nullptr);
    // The points are the canvas's own; the view is given them on the page.
    esCanvas* canvas = agent->GetPageList()->GetActiveCanvas(1);
    auto onPage = [&](int x, int y) {
        Gdiplus::Point p(x, y);
        // The table's points are in canvas coordinates, while ShowCoordinates takes page
        // coordinates. Without a canvas the point goes through unchanged.
        if (canvas) canvas->ToExternal(&p, 1);
        return p;
    };
    lines->SetOrigin(1000, 2000);
    // A specified origin (kind 5): the point itself, not a corner of the page.
    const DWORD plain =
        (lines->GetRefLine() & ~(ES_REFLINE_MODE | ES_REFLINE_X_REVERSED | ES_REFLINE_Y_REVERSED | ES_REFLINE_ORIGIN_KIND)) |
        ES_REFLINE_ORG_CUSTOM;
    // The offsets fit four units to a hundredth of a millimetre, with halves rounded away from
    // zero: 1234 / 4 = 308.5 shows as 3.09, and 6 / 4 = 1.5 shows as 0.02 on either side of the
    // origin. Reversing an axis flips the sign of that axis and leaves the other alone.
    const struct
    {
        DWORD turn;
        int x, y;
        UINT flags;
        const char16_t* text;
    } cases[] = {
        {0, 1000 + 1234, 2000 - 8, 6, u" x:3.09  y:-0.02  (mm)"},
        {0, 1000 + 1234, 2000 - 8, 2, u" x = 3.09 mm"},
        {0, 1000 + 1234, 2000 - 8, 4, u" y = -0.02 mm"},
        {ES_REFLINE_X_REVERSED, 1000 + 1234, 2000 - 8, 6, u" x:-3.09  y:-0.02  (mm)"},
        {ES_REFLINE_Y_REVERSED, 1000 + 1234, 2000 - 8, 6, u" x:3.09  y:0.02  (mm)"},
        {0, 1000 - 6, 2000 + 6, 6, u" x:-0.02  y:0.02  (mm)"},
    };
    for (const auto& c : cases)
    {
        lines->SetRefLine(plain | c.turn);
        frame->SetPaneText(1, u"before");
        const Gdiplus::Point at = onPage(c.x, c.y);
        view->ShowCoordinates(at.X, at.Y, 0, 0, c.flags);
        EXPECT_EQ(Pane(1), c.text) << c.turn << " flags " << c.flags;
    }
    frame->SetPaneText(1, u"before");
    // With neither axis asked for the pane keeps its old text; it is not cleared, although
    // CoordinateText gives an empty string for these flags.
    view->ShowCoordinates(1, 1, 0, 0, 1);
    EXPECT_EQ(Pane(1), u"before") << "neither axis asked for";
}

TEST_F(StatusPanes, TheCaretPaneFollowsTheCaretOnEachIdleUpdate)
{
    session.Type(u"A\tb");
    session.Advance(1000);
    session.PumpUntilIdle();
    esTextUI* ui = agent->GetTUI(ES_TUI_ANY);
    ASSERT_NE(ui, nullptr);
    // The pane describes the character after the caret: Home stands before 'A', one step right
    // before the tab, the next before 'b'.
    session.Key(VK_HOME);
    session.PumpUntilIdle();
    Idle();
    EXPECT_NE(Pane(1).find(u"  (U+0041)"), std::u16string::npos) << testsupport::U8(Pane(1));
    EXPECT_EQ(Pane(1).rfind(u"[#", 0), 0u) << "a body paragraph names its type: " << testsupport::U8(Pane(1));
    EXPECT_EQ(Pane(2), u"#" + testsupport::U16(std::to_string(epView::InputModeString(ui->GetInputMode()))));
    session.Key(VK_RIGHT);
    session.PumpUntilIdle();
    Idle();
    EXPECT_NE(Pane(1).find(u" (TAB)"), std::u16string::npos) << testsupport::U8(Pane(1));
    EXPECT_EQ(Pane(1).find(u"U+"), std::u16string::npos) << testsupport::U8(Pane(1));
    session.Key(VK_RIGHT);
    session.PumpUntilIdle();
    Idle();
    EXPECT_NE(Pane(1).find(u"  (U+0062)"), std::u16string::npos) << testsupport::U8(Pane(1));
}

TEST_F(StatusPanes, LeavingTheTextSwitchesTheModePaneOnceAndDoesNotRewriteIt)
{
    ASSERT_NE(agent->GetTUI(ES_TUI_ANY), nullptr);
    Idle();
    const std::u16string mode = Pane(2);
    EXPECT_EQ(mode.rfind(u"#24", 0) == 0 || mode == u"#2132", true) << testsupport::U8(mode);
    // A shape tool takes the input from the text.
    ASSERT_TRUE(agent->SetActiveTool(0x8000001, 1));
    frame->SetPaneText(1, u"caret");
    Idle();
    EXPECT_EQ(Pane(2), u"#2459");
    EXPECT_EQ(Pane(1), u"caret") << "no caret, no caret text";
    // Writing the pane directly leaves the view's remembered number at 2459. Both the idle update
    // and the direct call then find the number unchanged and leave "other" standing.
    frame->SetPaneText(2, u"other");
    Idle();
    view->UpdateCaretStatus();
    EXPECT_EQ(Pane(2), u"other") << "the same number is not written again";
    // Going back to the text changes the number, so the pane is written again.
    agent->SetActiveTool(0, 1);
    Idle();
    EXPECT_EQ(Pane(2), mode) << "back in the text";
}

TEST_F(StatusPanes, TheModePaneWaitsWhileThePrintPreviewShows)
{
    ASSERT_NE(agent->GetTUI(ES_TUI_ANY), nullptr);
    frame->SetPaneText(2, u"kept");
    // With the remembered number cleared, an update would normally write the pane, so "kept"
    // surviving shows that the preview held it back. The number must not be recorded during the
    // preview either, or the update after it would find nothing new to write.
    epView::m_nShownModeString = 0;
    frame->GetDockManager()->m_bPrintPreview = TRUE;
    view->UpdateCaretStatus();
    EXPECT_EQ(Pane(2), u"kept");
    frame->GetDockManager()->m_bPrintPreview = FALSE;
    view->UpdateCaretStatus();
    EXPECT_NE(Pane(2), u"kept");
}

TEST_F(StatusPanes, AnotherActivePageIsNamedOnTheNextIdleUpdate)
{
    esDocument* doc = agent->GetDocument();
    ASSERT_NE(doc, nullptr);
    esPageList* list = doc->get_ppl();
    esDocPage* first = list->GetFirstPage();
    ASSERT_NE(first, nullptr);
    auto* page = new esTextPage();
    // The new page shares the first page's format and gets the document's style sheet and a top
    // table before it joins the list. Nothing here deletes it after Add.
    page->SetFmtPage(first->GetFmtPageIndex(), 0);
    page->Initialize(doc->GetStyleSheet());
    page->SetTopTable(doctest::Frame({{u"Page 2"}}));
    list->Add(page);
    doc->AdjustLayoutPages(0);
    ASSERT_EQ(list->GetPaperCount(), 2);
    // The page count alone has changed here, and the idle update already shows it: still page 1,
    // now of 2.
    Idle();
    EXPECT_EQ(Pane(0).rfind(u" 1/2 - ", 0), 0u) << testsupport::U8(Pane(0));
    agent->SetActivePage(1, 1);
    session.PumpUntilIdle();
    ASSERT_EQ(list->GetActivePPage(), 1);
    Idle();
    EXPECT_EQ(Pane(0).rfind(u" 2/2 - #", 0), 0u) << testsupport::U8(Pane(0));
}

TEST_F(StatusPanes, TheAnimationProjectNamesItsModeAndLeavesTheCaretPane)
{
    esDocument* doc = agent->GetDocument();
    ASSERT_NE(doc, nullptr);
    const WORD type = doc->GetViewType();
    doc->SetViewType(ES_HDR_SINGLE_PAGE);
    doc->EnableProject(1);
    ASSERT_EQ(agent->IsProjectMode(), 1);
    frame->SetPaneText(1, u"caret");
    view->UpdateCaretStatus();
    EXPECT_EQ(Pane(2), u"#2133");
    EXPECT_EQ(Pane(1), u"caret");
    // The project is switched off before the earlier view type returns, the reverse of the order
    // in which they were set.
    doc->EnableProject(0);
    doc->SetViewType(type);
}
