#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <gdiplus.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "base/zarray.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esimage.h"
#include "document/core/esdtimg.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/edit/esselector.h"
#include "document/tables/esselitem.h"
#include "document/tables/esintext.h"
#include "document/segments/essegimage.h"
#include "document/shapes/esshapebase.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/para/escompgroup.h"
#include "document/layout/esupdaterect.h"
#include "document/exam/esphrase.h"
#include "document/formula/estemplates.h"
#include "document/testing/layout_linecolumn.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esframetable.h"
#include "document/tables/estable.h"
#include "document/text/esequbox.h"
#include "document/text/esformulabox.h"
#include "document/text/estextitem.h"
#include "document/testing/blankpicture_fixture.h"
#include "document/testing/esline_fixture.h"
#include "document/edit/tests/edit_fixture.h"
#include "platform/testing/uidriver.h"
#include "document/style/esfontsheet.h"

using linetest::Fill;
using linetest::Text;

namespace
{
using Doc = edittest::WritingDoc;
using edittest::TextTable;

class TextBox : public esLineBox
{
public:
    TextBox()
    {
        m_wType = ES_UI_TEXTBOX;
        esPara* para = new esPara();
        Append(para);
    }
};

// A document whose page list holds a body table and a note table, and a controller on its
// sheet bound to the body.
struct Editing
{
    explicit Editing(std::initializer_list<std::u16string> texts = {u"abc", u"second"})
        : body(ES_TYPE_TOP_TABLE, texts), ui(doc.GetStyleSheet())
    {
        body.SetParent(doc.get_ppl());
        notes.SetParent(doc.get_ppl());
        doc.GetStyleSheet()->CheckMakeFont0();
        body.LayOut(column, doc.GetStyleSheet());
    }
    ~Editing() { ui.SetTextUI(nullptr); }
    // Types the characters and flushes them as one command.
    int Type(const std::u16string& keys, esUpdateRect* rect = nullptr)
    {
        for (char16_t c : keys) ui.OnChar(c, 1, 0);
        esUpdateRect scratch(0, 0);
        return ui.FlushTyping(&doc, rect ? rect : &scratch).edit;
    }
    esUndo* History() { return doc.get_ppl()->GetUndoObj(); }
    // The controller bound to the body, the caret at index pos of paragraph para.
    void BindAt(int para, int pos)
    {
        ui.SetTextUI(&body);
        ui.CancelSel(ePos(body.Para(para), pos, ES_TRIM_NORMAL));
    }
    // The first paragraph made a choice paragraph (genre 12), the caret at its end.
    esPara* ChoicePara()
    {
        esPara* para = body.Para(0);
        ESCOMPOS compos = para->GetCompos();
        compos.set_genre(12);
        para->SetCompos(compos);
        ui.CancelSel(ePos(para, 3, ES_TRIM_NORMAL));
        return para;
    }

    Doc doc;
    TextTable body;
    TextTable notes{ES_UI_NOTES, {u"note"}};
    esTextUI ui;
    layouttest::LineColumn column{400000};
};
} // namespace

TEST(EditController, BindingTheSameContainerTwiceChangesNothing)
{
    Editing e;
    EXPECT_EQ(e.ui.type(), 255);
    EXPECT_EQ(e.ui.IsValid(), 0);
    EXPECT_EQ(e.ui.SetTextUI(&e.body), 1);
    EXPECT_EQ(e.ui.GetCaretOwner(), e.body.Para(0));
    e.ui.CancelSel(ePos(e.body.Para(1), 3, ES_TRIM_NORMAL));
    EXPECT_EQ(e.ui.SetTextUI(&e.body), 0);
    EXPECT_EQ(e.ui.caret().Owner(), e.body.Para(1)) << "the caret stays";
    EXPECT_EQ(e.ui.caret().Pos(), 3);
    EXPECT_EQ(e.ui.SetTextUI(nullptr), 1);
    EXPECT_EQ(e.ui.IsValid(), 0);
    EXPECT_EQ(e.ui.SetTextUI(nullptr), 0);
}

TEST(EditController, OwnerTypesAndTheirBits)
{
    Editing e;
    TextBox box;
    // A frame table's text as the tables area will give it: one cell of paragraphs.
    TextTable frameText(ES_UI_FRAMETABLE, {u"cell"});
    esFormulaBox formula;
    formula.Append(new esPara());
    // Container, owner type, owner is the page list, IsBodyUI(0), IsBodyUI(1), CheckUIType(0x1F).
    struct Case
    {
        esObject* obj;
        WORD type;
        bool pageList;
        int body, exact;
        UINT bit;
    } cases[] = {
        {&e.body, 896, true, 1, 1, 1},
        {&e.notes, 144, true, 1, 0, 16},
        {&box, 7, false, 0, 0, 4},
        {&formula, 261, false, 0, 0, 8},
        {&frameText, 384, false, 0, 0, 2},
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(e.ui.SetTextUI(c.obj), 1) << c.type;
        EXPECT_EQ(e.ui.GetOwnerType(), c.type);
        EXPECT_EQ(e.ui.GetOwner(), c.pageList ? static_cast<esObject*>(e.doc.get_ppl()) : c.obj);
        EXPECT_EQ(e.ui.IsBodyUI(0), c.body) << c.type;
        EXPECT_EQ(e.ui.IsBodyUI(1), c.exact) << c.type;
        EXPECT_EQ(e.ui.CheckUIType(0x1F), c.bit) << c.type;
        EXPECT_NE(e.ui.GetCaretOwner(), nullptr);
    }
    // Not on a table segment: not floating, and the transform is the identity.
    EXPECT_EQ(e.ui.IsFloattingUI(), 0);
    ASSERT_NE(e.ui.GetUITransfrom(), nullptr);
    EXPECT_TRUE(e.ui.GetUITransfrom()->IsIdentity());
    e.ui.SetTextUI(&e.notes);
    EXPECT_EQ(e.doc.get_ppl()->GetUI(), &e.ui) << "the page list knows its controller";
    e.ui.SetTextUI(&formula);
    EXPECT_EQ(e.doc.get_ppl()->GetUI(), nullptr) << "and forgets it when the controller leaves";
    EXPECT_EQ(formula.GetUI(), &e.ui) << "the formula box knows its controller";
    EXPECT_EQ(e.ui.IsFloattingUI(), 1);
    e.ui.SetTextUI(nullptr);
    EXPECT_EQ(formula.GetUI(), nullptr);
    EXPECT_EQ(e.ui.CheckUIType(0x1F), 0u) << "idle";
    EXPECT_EQ(e.ui.IsBodyUI(0), 0);

    // A frame table without text to put the caret in cannot be bound.
    esFrameTable frame;
    EXPECT_EQ(e.ui.SetTextUI(&frame), 0);
    EXPECT_EQ(e.ui.IsValid(), 0);
    // A body table outside any page list neither.
    TextTable loose(ES_TYPE_TOP_TABLE, {u"x"});
    EXPECT_EQ(e.ui.SetTextUI(&loose), 0);
}

TEST(EditController, LockFailsWhileIdleOrLockedAndTheGuardUnlocksOnlyWhatItLocked)
{
    Editing e;
    EXPECT_EQ(e.ui.Lock(), 0) << "idle";
    e.ui.SetTextUI(&e.body);
    {
        esUILocker outer(&e.ui);
        EXPECT_EQ(outer.IsLocked(), 1);
        {
            esUILocker inner(&e.ui);
            EXPECT_EQ(inner.IsLocked(), 0);
        }
        EXPECT_EQ(e.ui.IsLocked(), 1) << "the inner guard got nothing to unlock";
        EXPECT_EQ(e.ui.CheckOnChar('a'), 0);
    }
    EXPECT_EQ(e.ui.IsLocked(), 0);
    EXPECT_EQ(e.ui.Unlock(), 0);
}

TEST(EditController, ControlBracketRestoresTheFlagsExactly)
{
    Editing e;
    for (WORD start : {0, 1, 5})
    {
        e.ui.EndContrl(start);
        const WORD old = e.ui.BeginContrl(1, 4);
        EXPECT_EQ(old, start);
        EXPECT_EQ(e.ui.GetContrlFlags(), (WORD)((start | 1) & ~4));
        EXPECT_EQ(e.ui.EndContrl(old), (WORD)((start | 1) & ~4));
        EXPECT_EQ(e.ui.GetContrlFlags(), start);
    }
}

TEST(EditController, ActiveInputModeRemembersTheLastNonTextMode)
{
    Editing e;
    esStyleSheet* sheet = e.doc.GetStyleSheet();
    sheet->SetActiveFontType(ES_FONT_KIND_PLAIN);
    e.ui.SetAutoMdoe(0);
    EXPECT_EQ(e.ui.GetInputMode(), ES_INPUT_TEXT);
    EXPECT_EQ(e.ui.GetActiveInputMode(), ES_INPUT_MATH) << "a fresh controller answers math";
    sheet->SetActiveFontType(ES_FONT_KIND_CUSTOM1);
    EXPECT_EQ(e.ui.GetActiveInputMode(), ES_INPUT_CHEMISTRY);
    sheet->SetActiveFontType(ES_FONT_KIND_MATH);
    EXPECT_EQ(e.ui.GetInputMode(), ES_INPUT_MATH);
    EXPECT_EQ(e.ui.GetActiveInputMode(), ES_INPUT_MATH);
    sheet->SetActiveFontType(ES_FONT_KIND_PLAIN);
    EXPECT_EQ(e.ui.GetActiveInputMode(), ES_INPUT_MATH) << "math, then text";
    e.ui.SetAutoMdoe(1);
    EXPECT_EQ(e.ui.GetInputMode(), ES_INPUT_AUTO);
}

TEST(EditController, SavedSelectionStateBringsBackOwnerAndCaret)
{
    Editing e;
    int length = -1;
    EXPECT_EQ(e.ui.SaveSelState(length), nullptr) << "idle";
    EXPECT_EQ(length, 0);

    ASSERT_NE(e.doc.OnBeginModify(300), nullptr);
    e.BindAt(1, 4);
    BYTE* state = e.ui.SaveSelState(length);
    ASSERT_NE(state, nullptr);
    EXPECT_GE(length, 6);
    e.ui.SetTextUI(&e.notes);
    e.ui.RestoreSelState(state, length);
    EXPECT_EQ(e.ui.GetOwnerType(), ES_UI_BODY);
    EXPECT_EQ(e.ui.GetOwner(), e.doc.get_ppl());
    EXPECT_EQ(e.ui.caret().Owner(), e.body.Para(1));
    EXPECT_EQ(e.ui.caret().Pos(), 4);
    EXPECT_EQ(e.ui.BodyTable(), &e.body);
    e.ui.RestoreSelState(nullptr, 0);
    EXPECT_EQ(e.ui.IsValid(), 0);
    e.doc.OnEndModify(0, 0);
    free(state);
}

TEST(TypingRoad, OnlyBreaksAndTabsPassAmongControlCodes)
{
    Editing e;
    e.ui.SetTextUI(&e.body);
    for (UINT c = 0; c < 32; c++)
    {
        const int passes = c == 8 || c == 9 || c == 10 || c == 13;
        EXPECT_EQ(e.ui.OnChar(c, 1, 0), passes) << c;
        e.ui.ClearBuffer();
    }
    EXPECT_EQ(e.ui.OnChar('x', 3, 0), 1);
    EXPECT_EQ(e.ui.GetBufferCount(), 3u);
}

TEST(TypingRoad, BackspaceIsAlwaysFlushedAlone)
{
    Editing e;
    e.ui.SetTextUI(&e.body);
    EXPECT_EQ(e.ui.OnChar('a', 1, 0), 1);
    EXPECT_EQ(e.ui.OnChar(8, 1, 0), 0) << "refused after buffered text";
    e.ui.ClearBuffer();
    EXPECT_EQ(e.ui.OnChar(8, 1, 0), 1);
    EXPECT_EQ(e.ui.GetCharLinkMode(), 2) << "a lone Backspace merges without limit";
    EXPECT_EQ(e.ui.OnChar('a', 1, 0), 0);
    EXPECT_EQ(e.ui.GetBufferCount(), 1u);
}

TEST(TypingRoad, CheckOnCharFollowsTheSpaceTiming)
{
    Editing e;
    e.ui.SetTextUI(&e.body);
    // Space state, answer for a space, answer for a letter.
    const struct
    {
        int state, space, letter;
    } cases[] = {{0, 1, 1}, {1, 1, 1}, {2, 0, 0}, {3, 0, 1}, {4, 1, 0}, {7, 0, 0}};
    for (const auto& c : cases)
    {
        e.ui.m_keyTimes.nSpaceState = c.state;
        EXPECT_EQ(e.ui.CheckOnChar(' '), c.space) << c.state;
        EXPECT_EQ(e.ui.CheckOnChar('a'), c.letter) << c.state;
    }
}

TEST(TypingRoad, TwoQuickLettersAreOneFlushAndOneUndoStep)
{
    Editing e;
    e.BindAt(0, 3);
    const int steps = e.History()->GetCount();
    EXPECT_EQ(e.Type(u"de"), ES_EDIT_LINE);
    EXPECT_EQ(Text(*e.body.Para(0)), u"abcde");
    EXPECT_EQ(e.ui.caret().Pos(), 5);
    EXPECT_EQ(e.ui.GetBufferCount(), 0u);
    ASSERT_EQ(e.History()->GetCount(), steps + 1);
    EXPECT_EQ(e.History()->GetCurActiveRec()->GetCommand(), ES_CMD_TYPING);

    // The same class of character merges with link 2, another class with link 1.
    e.ui.OnChar('f', 1, 0);
    EXPECT_EQ(e.ui.GetCharLinkMode(), 2);
    e.ui.ClearBuffer();
    e.ui.OnChar(',', 1, 0);
    EXPECT_EQ(e.ui.GetCharLinkMode(), 1);
    e.ui.ClearBuffer();
    EXPECT_EQ(e.Type(u"f"), ES_EDIT_LINE);
    EXPECT_EQ(e.Type(u","), ES_EDIT_LINE);
    EXPECT_EQ(e.History()->GetCount(), steps + 1) << "merged into the typing step";
    EXPECT_EQ(Text(*e.body.Para(0)), u"abcdef,");

    EXPECT_EQ(e.doc.OnUnset(1), 1);
    EXPECT_EQ(Text(*e.body.Para(0)), u"abc") << "one undo takes the whole run back";
}

TEST(TypingRoad, LinkModeOneStopsMergingAfterTwentyCharacters)
{
    Editing e;
    e.BindAt(0, 3);
    const int steps = e.History()->GetCount();
    e.Type(u"xxxxxxxxxxxxxxxxxxxxx");
    EXPECT_EQ(e.History()->GetCount(), steps + 1);
    e.Type(u"1");
    EXPECT_EQ(e.History()->GetCount(), steps + 2) << "another class after more than 20 characters";
    e.Type(u"2");
    EXPECT_EQ(e.History()->GetCount(), steps + 2) << "the same class merges without a limit";
}

TEST(TypingRoad, CarriageReturnAndLineFeedBreakOnce)
{
    Editing e;
    e.BindAt(0, 1);
    EXPECT_EQ(e.Type(u"\r\nz"), ES_EDIT_STRUCTURE);
    ASSERT_EQ(e.body.Count(), 3);
    EXPECT_EQ(Text(*e.body.Para(0)), u"a");
    EXPECT_EQ(Text(*e.body.Para(1)), u"zbc");
    EXPECT_EQ(e.ui.caret().Owner(), e.body.Para(1));
    EXPECT_EQ(e.ui.caret().Pos(), 1);

    // A line feed alone is a character of the paragraph and a structural change.
    EXPECT_EQ(e.Type(u"\n"), ES_EDIT_STRUCTURE);
    EXPECT_EQ(Text(*e.body.Para(1)), u"z\nbc");
    EXPECT_EQ(e.body.Count(), 3);
}

TEST(TypingRoad, ALockedControllerDropsTheBuffer)
{
    Editing e;
    e.ui.SetTextUI(&e.body);
    e.ui.OnChar('q', 1, 0);
    ASSERT_EQ(e.ui.Lock(), 1);
    EXPECT_EQ(e.ui.FlushTyping(&e.doc, nullptr).ran, 0);
    EXPECT_EQ(e.ui.GetBufferCount(), 0u);
    EXPECT_EQ(Text(*e.body.Para(0)), u"abc");
    e.ui.Unlock();
}

// A step the document refuses (while it plays) loses nothing: the characters wait for the next
// flush. A flush that may not join (an input method's result came between) is a step of its
// own even in the same line.
TEST(TypingRoad, ARefusedStepKeepsTheBufferAndAnUnjoinableFlushIsAStepOfItsOwn)
{
    Editing e;
    e.BindAt(0, 3);
    const int steps = e.History()->GetCount();
    e.doc.OnPlaying(1);
    e.ui.OnChar('x', 1, 0);
    esUpdateRect rect(0, 0);
    EXPECT_EQ(e.ui.FlushTyping(&e.doc, &rect).ran, 0);
    EXPECT_EQ(e.ui.GetBufferCount(), 1u);
    e.doc.OnPlaying(0);
    const esTextUI::TypingFlush done = e.ui.FlushTyping(&e.doc, &rect);
    EXPECT_EQ(done.ran, 1);
    EXPECT_EQ(done.edit, ES_EDIT_LINE);
    EXPECT_EQ(Text(*e.body.Para(0)), u"abcx");
    EXPECT_EQ(e.History()->GetCount(), steps + 1);

    e.ui.OnChar('y', 1, 0);
    EXPECT_EQ(e.ui.FlushTyping(&e.doc, &rect, 0).ran, 1);
    EXPECT_EQ(e.History()->GetCount(), steps + 2) << "not joined";
    EXPECT_EQ(e.Type(u"z"), ES_EDIT_LINE);
    EXPECT_EQ(e.History()->GetCount(), steps + 2) << "joined again";
    EXPECT_EQ(Text(*e.body.Para(0)), u"abcxyz");
}

// The filter of typed characters as the controller's OnChar applies it: Backspace and Enter
// always; text (Tab, line feed, 32 and above) only where the caret takes input; other controls
// and codes beyond 16 bits never.
TEST(TypingRoad, TheControllerTakesTextOnlyWhereItsCaretTakesInput)
{
    Editing e;
    e.BindAt(0, 3);
    const struct
    {
        UINT ch;
        bool inText, inHidden;
    } cases[] = {
        {u'a', true, false}, {0x4E2D, true, false}, {0xD83D, true, false}, {0xFFFF, true, false},
        {9, true, false},    {10, true, false},     {8, true, true},       {13, true, true},
        {0, false, false},   {7, false, false},     {11, false, false},    {31, false, false},
        {0x10000, false, false},
    };
    for (bool hidden : {false, true})
    {
        if (hidden) e.body.Para(0)->m_wState |= esPara::ES_PS_HIDDEN;
        for (const auto& c : cases)
        {
            const bool taken = hidden ? c.inHidden : c.inText;
            EXPECT_EQ(e.ui.TypedChar(c.ch), taken ? (WCHAR)c.ch : 0) << std::hex << c.ch << " hidden " << hidden;
            EXPECT_EQ(e.ui.OnChar(c.ch, 1, 0), taken ? 1 : 0) << std::hex << c.ch << " hidden " << hidden;
            e.ui.ClearBuffer();
        }
    }
}

TEST(TypingRoad, ALetterRelaysItsLineInPlaceIntoTheUpdateRectangle)
{
    Editing e;
    e.BindAt(1, 6);
    ASSERT_NE(e.body.Para(1)->GetFirstRow(), nullptr);
    esUpdateRect rect(0, 0);
    EXPECT_EQ(e.Type(u"!", &rect), ES_EDIT_LINE);
    ASSERT_NE(rect.GetBounding(), nullptr);
    const RECT* dirty = rect.GetBounding();
    EXPECT_LT(dirty->left, dirty->right);
    EXPECT_LT(dirty->top, dirty->bottom);
    EXPECT_EQ(e.body.Para(1)->IsModified(), 0) << "relaid in place";
    ASSERT_NE(e.body.Para(1)->GetFirstRow(), nullptr) << "the rows stay";
    EXPECT_EQ(layouttest::RowSpans(*e.body.Para(1)).back().second, 7);

    // A break is a structural change: the owner is laid out again and the rectangle stays empty.
    esUpdateRect none(0, 0);
    EXPECT_EQ(e.Type(u"\r", &none), ES_EDIT_STRUCTURE);
    EXPECT_EQ(none.GetBounding(), nullptr);
}

TEST(TypingRoad, CharactersBeforeTheCaret)
{
    Editing e;
    e.BindAt(0, 3);
    e.Type(u" ");
    EXPECT_EQ(e.ui.GetBeforeChar(), u' ');
    EXPECT_EQ(e.ui.IsBeforeHas(32, 1), 1);
    EXPECT_EQ(e.ui.IsBeforeHas(32, 2), 0) << "one space only";
    e.Type(u" ");
    EXPECT_EQ(e.ui.IsBeforeHas(32, 2), 1);
    EXPECT_EQ(e.ui.IsBeforeHas(32, 6), 0) << "fewer characters than asked";
    e.ui.CancelSel(ePos(e.body.Para(0), 0, ES_TRIM_NORMAL));
    EXPECT_EQ(e.ui.GetBeforeChar(), 0);
}

namespace
{
// A view as the program's: a character the controller takes posts a flush message, and the
// message runs the controller's flush.
const UINT kFlushMessage = WM_APP + 35;
struct ViewState
{
    Editing* editing = nullptr;
    std::vector<int> flushes;
};
ViewState g_view;

LRESULT CALLBACK TypingViewProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_CHAR)
    {
        if (g_view.editing->ui.OnChar((UINT)wp, 1, 0)) PostMessageW(hwnd, kFlushMessage, 0, 0);
        return 0;
    }
    if (msg == kFlushMessage)
    {
        esUpdateRect rect(0, 0);
        g_view.flushes.push_back(g_view.editing->ui.FlushTyping(&g_view.editing->doc, &rect).ran);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

HWND TypingView()
{
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &TypingViewProc;
        wc.lpszClassName = u"TypingView";
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    return CreateWindowExW(0, u"TypingView", u"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                           nullptr);
}
} // namespace

TEST(TypingRoad, LettersThatArriveBeforeThePostedFlushAreOneFlush)
{
    ui::Session session;
    Editing e;
    e.BindAt(0, 3);
    g_view = ViewState();
    g_view.editing = &e;
    HWND view = TypingView();
    ASSERT_NE(view, nullptr);
    const int steps = e.History()->GetCount();

    // Both characters are queued before the flush the first one posts: it takes both, and the
    // second finds nothing.
    PostMessageW(view, WM_CHAR, u'x', 0);
    PostMessageW(view, WM_CHAR, u'y', 0);
    session.PumpUntilIdle();
    EXPECT_EQ(g_view.flushes, (std::vector<int>{1, 0}));
    EXPECT_EQ(Text(*e.body.Para(0)), u"abcxy");
    EXPECT_EQ(e.History()->GetCount(), steps + 1);

    // A character handled after the flush opens the next one.
    PostMessageW(view, WM_CHAR, u'z', 0);
    session.PumpUntilIdle();
    EXPECT_EQ(g_view.flushes, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(Text(*e.body.Para(0)), u"abcxyz");
    EXPECT_EQ(e.History()->GetCount(), steps + 1) << "the same class of letter merges";
    DestroyWindow(view);
    g_view = ViewState();
}

TEST(TypingRoad, APhraseGoesInAtTheCaretOrAtTheGivenPlace)
{
    Editing e;
    esPhrase phrase(u"XY");
    EXPECT_EQ(e.ui.InsertByPhrase(&phrase, -1), 0) << "no caret line";
    e.BindAt(0, 1);
    ASSERT_NE(e.doc.OnBeginModify(ES_CMD_TYPING), nullptr);
    EXPECT_EQ(e.ui.InsertByPhrase(&phrase, -1), 1);
    EXPECT_EQ(Text(*e.body.Para(0)), u"aXYbc");
    EXPECT_EQ(e.ui.caret().Pos(), 3);
    EXPECT_EQ(e.ui.InsertByPhrase(&phrase, 100), 1) << "a place beyond the text is its end";
    EXPECT_EQ(Text(*e.body.Para(0)), u"aXYbcXY");
    esPhrase empty;
    EXPECT_EQ(e.ui.InsertByPhrase(&empty, -1), 0);
    e.doc.OnEndModify(0, 0);
    EXPECT_EQ(e.doc.OnUnset(1), 1);
    EXPECT_EQ(Text(*e.body.Para(0)), u"abc");
}

// A phrase that names a function goes in as a function-name template of its name and slots, the
// caret in its first slot, and one undo takes it out.
TEST(TypingRoad, AFunctionPhraseInsertsItsTemplate)
{
    Editing e;
    esPhrase sin(u"sin");
    sin.m_wFlags = 0x0081;
    e.BindAt(0, 1);
    ASSERT_NE(e.doc.OnBeginModify(ES_CMD_TYPING), nullptr);
    EXPECT_EQ(e.ui.InsertByPhrase(&sin, -1), 1);
    esPara* para = e.body.Para(0);
    ASSERT_EQ(para->length(), 4);
    esChrObj* obj = para->GetChrObj(1);
    ASSERT_NE(obj, nullptr);
    ASSERT_TRUE(obj->isKindOf(esTmplFunc::ID()));
    auto* func = static_cast<esTmplFunc*>(obj);
    EXPECT_EQ(std::u16string(func->GetName(), (size_t)func->GetNameLength()), u"sin");
    ASSERT_EQ(func->GetBoxCount(), 1);
    EXPECT_EQ(e.ui.caret().Owner(), func->box(0)->GetFirst());
    EXPECT_EQ(e.ui.caret().Pos(), 0);
    e.doc.OnEndModify(0, 0);
    EXPECT_EQ(e.doc.OnUnset(1), 1);
    EXPECT_EQ(Text(*e.body.Para(0)), u"abc");
}

namespace
{
// Holds Shift down (through the thread's key state, which GetKeyState reads) while alive.
struct ShiftHeld
{
    ShiftHeld() { Set(0x80); }
    ~ShiftHeld() { Set(0); }
    static void Set(BYTE state)
    {
        BYTE keys[256] = {};
        keys[VK_SHIFT] = state;
        SetKeyboardState(keys);
    }
};
} // namespace

TEST(EditingKeys, BackspaceDeletesTheCharacterBeforeTheCaretAsOneUndoStep)
{
    Editing e;
    e.BindAt(0, 2);
    const int steps = e.History()->GetCount();
    esUpdateRect rect(0, 0);
    EXPECT_EQ(e.Type(u"\b", &rect), ES_EDIT_LINE);
    EXPECT_EQ(Text(*e.body.Para(0)), u"ac");
    EXPECT_EQ(e.ui.caret().Pos(), 1);
    ASSERT_NE(rect.GetBounding(), nullptr) << "the line is relaid in place";
    EXPECT_EQ(e.Type(u"\b"), ES_EDIT_LINE);
    EXPECT_EQ(Text(*e.body.Para(0)), u"c");
    EXPECT_EQ(e.History()->GetCount(), steps + 1) << "lone Backspaces merge (link mode 2)";
    EXPECT_EQ(e.doc.OnUnset(1), 1);
    EXPECT_EQ(Text(*e.body.Para(0)), u"abc");
}

TEST(EditingKeys, BackspaceAtAParagraphStartJoinsOrStops)
{
    Editing e;
    e.ui.SetTextUI(&e.body);
    // At the very start of the text: nothing to join, only the caret answers.
    e.ui.CancelSel(ePos(e.body.Para(0), 0, ES_TRIM_NORMAL));
    EXPECT_EQ(e.Type(u"\b"), ES_EDIT_CARET);
    EXPECT_EQ(e.body.Count(), 2);
    // At the start of the second paragraph: the two join and the caret stands at the seam.
    e.ui.CancelSel(ePos(e.body.Para(1), 0, ES_TRIM_NORMAL));
    EXPECT_EQ(e.Type(u"\b"), ES_EDIT_STRUCTURE);
    ASSERT_EQ(e.body.Count(), 1);
    EXPECT_EQ(Text(*e.body.Para(0)), u"abcsecond");
    EXPECT_EQ(e.ui.caret().Owner(), e.body.Para(0));
    EXPECT_EQ(e.ui.caret().Pos(), 3);
    // A selection is deleted whole.
    e.ui.GetSelector()->Select(ePos(e.body.Para(0), 1, ES_TRIM_NORMAL),
                               ePos(e.body.Para(0), 4, ES_TRIM_NORMAL), 0);
    EXPECT_EQ(e.Type(u"\b"), ES_EDIT_STRUCTURE);
    EXPECT_EQ(Text(*e.body.Para(0)), u"aecond");
}

TEST(EditingKeys, EnterBreaksTheParagraphAtTheCaret)
{
    Editing e;
    e.BindAt(1, 3);
    EXPECT_EQ(e.Type(u"\r"), ES_EDIT_STRUCTURE);
    ASSERT_EQ(e.body.Count(), 3);
    EXPECT_EQ(Text(*e.body.Para(1)), u"sec");
    EXPECT_EQ(Text(*e.body.Para(2)), u"ond");
    EXPECT_EQ(e.ui.caret().Owner(), e.body.Para(2));
    EXPECT_EQ(e.ui.caret().Pos(), 0);
    // With a selection the selection goes and the break takes its place.
    e.ui.GetSelector()->Select(ePos(e.body.Para(0), 1, ES_TRIM_NORMAL),
                               ePos(e.body.Para(0), 2, ES_TRIM_NORMAL), 0);
    EXPECT_EQ(e.Type(u"\r"), ES_EDIT_STRUCTURE);
    ASSERT_EQ(e.body.Count(), 4);
    EXPECT_EQ(Text(*e.body.Para(0)), u"a");
    EXPECT_EQ(Text(*e.body.Para(1)), u"c");
}

TEST(EditingKeys, TabIndentsAtTheStartAndShiftTabTakesATabBack)
{
    Editing e;
    e.ui.SetTextUI(&e.body);
    esStyleSheet* sheet = e.doc.GetStyleSheet();
    // At the start of a plain paragraph Tab gives it a first-line indent instead of a tab.
    e.ui.CancelSel(ePos(e.body.Para(1), 0, ES_TRIM_NORMAL));
    const WORD before = e.body.Para(1)->GetStyleIdx();
    EXPECT_EQ(e.Type(u"\t"), ES_EDIT_STRUCTURE);
    EXPECT_EQ(Text(*e.body.Para(1)), u"second");
    EXPECT_NE(e.body.Para(1)->GetStyleIdx(), before);
    ASSERT_NE(e.body.Para(1)->GetStyle(sheet), nullptr);
    // Inside the text the tab is typed.
    e.ui.CancelSel(ePos(e.body.Para(0), 2, ES_TRIM_NORMAL));
    EXPECT_EQ(e.Type(u"\t"), ES_EDIT_LINE);
    EXPECT_EQ(Text(*e.body.Para(0)), u"ab\tc");
    EXPECT_EQ(e.ui.caret().Pos(), 3);
    EXPECT_EQ(e.ui.caret().Owner(), e.body.Para(0));
    {
        ShiftHeld shift;
        // Shift+Tab right behind a tab takes it away again.
        EXPECT_EQ(e.Type(u"\t"), ES_EDIT_LINE);
        EXPECT_EQ(Text(*e.body.Para(0)), u"abc");
        EXPECT_EQ(e.ui.caret().Pos(), 2);
        // Behind a letter Shift+Tab only answers with the caret.
        EXPECT_EQ(e.Type(u"\t"), ES_EDIT_CARET);
        EXPECT_EQ(Text(*e.body.Para(0)), u"abc");
    }
}

TEST(EditingKeys, SpaceIsTypedInTextModeAndLeavesMathModeAtATopLine)
{
    Editing e;
    e.ui.SetTextUI(&e.body);
    esStyleSheet* sheet = e.doc.GetStyleSheet();
    e.ui.CancelSel(ePos(e.body.Para(0), 3, ES_TRIM_NORMAL));
    sheet->SetActiveFontType(0);
    EXPECT_EQ(e.Type(u" "), ES_EDIT_LINE) << "text mode: the space is typed";
    EXPECT_EQ(Text(*e.body.Para(0)), u"abc ");

    // Math mode, the option off: typed as well.
    sheet->SetActiveFontType(0x40000);
    ASSERT_EQ(e.ui.GetInputMode(), ES_INPUT_MATH);
    EXPECT_EQ(e.Type(u" "), ES_EDIT_LINE);
    EXPECT_EQ(Text(*e.body.Para(0)), u"abc  ");
    // With the control bit that lets Space end math mode: the mode ends and nothing is typed.
    const WORD old = e.ui.BeginContrl(esTextUI::ES_CONTRL_SPACE_ENDS_MATH, 0);
    e.ui.m_keyTimes.nSpaceState = 1;
    e.ui.OnChar(' ', 1, 0);
    EXPECT_EQ(e.ui.EndCharEx(nullptr), ES_EDIT_CARET);
    e.ui.EndContrl(old);
    EXPECT_EQ(e.ui.GetInputMode(), ES_INPUT_TEXT);
    EXPECT_EQ(e.ui.m_keyTimes.nSpaceState, 3) << "state 1 moves to 3";
    EXPECT_EQ(Text(*e.body.Para(0)), u"abc  ");
}

TEST(TypingRoad, ALineFeedInAChoiceParagraphOpensTheNextChoice)
{
    Editing e;
    e.ui.SetTextUI(&e.body);
    esPara* para = e.ChoicePara();
    EXPECT_EQ(e.Type(u"\n"), ES_EDIT_STRUCTURE);
    ASSERT_EQ(para->length(), 5);
    EXPECT_EQ(para->GetAt(3), u'\n');
    EXPECT_EQ(para->IsEqObj(4, 39), 1) << "a choice behind the line feed";
    EXPECT_EQ(e.ui.caret().Pos(), 5);
    // Where a choice already stands, no second one is made.
    e.ui.CancelSel(ePos(para, 4, ES_TRIM_NORMAL));
    e.ui.OnChar('\n', 1, 0);
    EXPECT_EQ(e.ui.EndCharEx(nullptr), ES_EDIT_STRUCTURE);
    EXPECT_EQ(para->length(), 6) << "only the line feed went in";
}

TEST(TypingRoad, ATabWithALeaderTakesTheLeaderFont)
{
    Editing e;
    e.ui.SetTextUI(&e.body);
    esStyleSheet* sheet = e.doc.GetStyleSheet();
    e.ui.CancelSel(ePos(e.body.Para(0), 1, ES_TRIM_NORMAL));
    e.ui.OnChar('x', 1, 0);
    e.ui.InsertOterTab(3);
    EXPECT_EQ(e.ui.GetBufferCount(), 0u) << "the buffer is emptied first";
    EXPECT_EQ(Text(*e.body.Para(0)), u"a\tbc");
    EXPECT_EQ(e.ui.caret().Pos(), 2);
    const WORD plain = sheet->MakeExtraFont(nullptr, 0);
    EXPECT_EQ(e.body.Para(0)->GetFontAt(1), sheet->MakeExtraFont(plain, 3));
    EXPECT_NE(e.body.Para(0)->GetFontAt(1), plain);
    // A typed tab afterwards is a plain one again.
    EXPECT_EQ(e.Type(u"\t"), ES_EDIT_LINE);
    EXPECT_EQ(e.body.Para(0)->GetFontAt(2), plain);

    // Nothing goes in on a controller that edits nothing.
    e.ui.SetTextUI(nullptr);
    e.ui.InsertOterTab(3);
    EXPECT_EQ(Text(*e.body.Para(0)), u"a\t\tbc");
}

TEST(EditingKeys, TabInAChoiceParagraphMakesTheNextChoiceOrStepsPastTheLast)
{
    Editing e;
    e.ui.SetTextUI(&e.body);
    esPara* para = e.ChoicePara();
    EXPECT_EQ(e.Type(u"\t"), ES_EDIT_STRUCTURE);
    ASSERT_EQ(para->length(), 4);
    EXPECT_EQ(para->IsEqObj(3, 39), 1);
    EXPECT_EQ(e.ui.caret().Pos(), 4);
    // Right in front of the last choice the Tab steps past it instead of making another.
    e.ui.CancelSel(ePos(para, 3, ES_TRIM_NORMAL));
    EXPECT_EQ(e.Type(u"\t"), ES_EDIT_CARET);
    EXPECT_EQ(para->length(), 4);
    EXPECT_EQ(e.ui.caret().Pos(), 4);
}

TEST(EditingKeys, InsertBreakMarksTheParagraphOrSplitsIt)
{
    Editing e;
    esStyleSheet* sheet = e.doc.GetStyleSheet();
    EXPECT_EQ(e.ui.InsertBreak(0), 0) << "idle";
    e.ui.SetTextUI(&e.body);
    // Inside a paragraph: split, the new paragraph carries the page break.
    e.ui.CancelSel(ePos(e.body.Para(1), 3, ES_TRIM_NORMAL));
    EXPECT_EQ(e.ui.InsertBreak(0), 1);
    ASSERT_EQ(e.body.Count(), 3);
    EXPECT_EQ(Text(*e.body.Para(1)), u"sec");
    EXPECT_EQ(Text(*e.body.Para(2)), u"ond");
    EXPECT_EQ(e.body.Para(2)->GetStyle(sheet)->GetBreaks(), 0x1000);
    EXPECT_EQ(e.body.Para(1)->GetStyle(sheet)->GetBreaks(), 0);
    EXPECT_EQ(e.ui.caret().Owner(), e.body.Para(2));
    // At the start of a paragraph the column break replaces the mark; nothing is split.
    EXPECT_EQ(e.ui.InsertBreak(1), 1);
    EXPECT_EQ(e.body.Count(), 3);
    EXPECT_EQ(e.body.Para(2)->GetStyle(sheet)->GetBreaks(), 0x2000);
    // At the end of a paragraph the next one takes it.
    e.ui.CancelSel(ePos(e.body.Para(0), 3, ES_TRIM_NORMAL));
    EXPECT_EQ(e.ui.InsertBreak(0), 1);
    EXPECT_EQ(e.body.Count(), 3);
    EXPECT_EQ(e.body.Para(1)->GetStyle(sheet)->GetBreaks(), 0x1000);
    EXPECT_EQ(e.ui.caret().Owner(), e.body.Para(1));
}

TEST(EditingKeys, PinyinTemplatesTakeLettersAndStepWithTabAndEnter)
{
    Editing e;
    esPara* para = e.body.Para(0);
    // "a" [pinyin] "b" [pinyin]: two templates of one slot each.
    esTextLine* slots[2] = {};
    for (int k = 0; k < 2; k++)
    {
        esTmplPinYin* tmpl = new esTmplPinYin();
        tmpl->AddChild(1, 0);
        ASSERT_TRUE(para->AddChrObj(tmpl, k == 0 ? 1 : 3, nullptr));
        slots[k] = tmpl->First()->GetFirst();
        ASSERT_NE(slots[k], nullptr);
    }
    ASSERT_EQ(para->length(), 5);
    e.ui.SetTextUI(&e.body);
    e.ui.CancelSel(ePos(slots[0], 0, ES_TRIM_NORMAL));
    // A lone v is written as u with diaeresis; other letters as typed.
    EXPECT_EQ(e.Type(u"v"), ES_EDIT_LINE);
    EXPECT_EQ(Text(*slots[0]), u"\u00FC");
    e.Type(u"e");
    EXPECT_EQ(Text(*slots[0]), u"\u00FCe");
    // Tab selects the next template's slot; Shift+Tab the previous one; at either end nothing.
    EXPECT_EQ(e.Type(u"\t"), ES_EDIT_CARET);
    EXPECT_EQ(e.ui.caret().Owner(), slots[1]);
    EXPECT_EQ(e.Type(u"\t"), ES_EDIT_CONSUMED) << "no template after the last";
    {
        ShiftHeld shift;
        EXPECT_EQ(e.Type(u"\t"), ES_EDIT_CARET);
    }
    EXPECT_EQ(e.ui.caret().Owner(), slots[0]);
    // Enter leaves the template: the caret stands behind it in the paragraph.
    EXPECT_EQ(e.Type(u"\r"), ES_EDIT_CARET);
    EXPECT_EQ(e.ui.caret().Owner(), para);
    EXPECT_EQ(e.ui.caret().Pos(), 2);
    EXPECT_EQ(e.body.Count(), 2) << "no paragraph break";
}

// An undo step rewrites the text a composition is shown in: the group forgets its line, so no
// later composition update or paint reads a range the step moved or a line it freed.
TEST(TypingRoad, UndoEndsTheComposition)
{
    Editing e;
    e.BindAt(0, 3);
    const int steps = e.History()->GetCount();
    EXPECT_EQ(e.Type(u"d"), ES_EDIT_LINE);
    ASSERT_EQ(e.History()->GetCount(), steps + 1);
    // The document's own controller is the one the program composes in.
    esTextUI* ui = e.doc.GetTextUI();
    ASSERT_EQ(ui->SetTextUI(&e.body), 1);
    ui->GetCompGroup()->StartComosition(0x10);
    ui->GetCompGroup()->SetCompInfo(e.body.Para(0), 3, 4);
    ASSERT_EQ(ui->GetCompGroup()->GetLine(), e.body.Para(0));
    EXPECT_EQ(e.doc.OnUnset(1), 1);
    EXPECT_EQ(Text(*e.body.Para(0)), u"abc");
    EXPECT_EQ(ui->GetCompGroup()->GetLine(), nullptr);
    EXPECT_EQ(ui->GetCompGroup()->IsCompsitionMode(), 0);
    ui->SetTextUI(nullptr);
}

namespace
{
// The bracket template at index i of the line, or null.
esTmplBrace* BraceIn(esTextLine* line, int i)
{
    esChrObj* obj = i < line->length() && line->GetAt(i) == ES_CHR_OBJECT ? line->GetChrObj(i) : nullptr;
    return obj && obj->isKindOf(esTmplBrace::ID()) ? static_cast<esTmplBrace*>(obj) : nullptr;
}
} // namespace

TEST(BracketKeys, AnOpenerInsertsABracketAndTheCloserCompletesIt)
{
    Editing e;
    esUpdateRect rect(0, 0);
    e.ui.InsertCmmandChar(0, 0, &rect);
    EXPECT_EQ(Text(*e.body.Para(0)), u"abc") << "an idle controller inserts nothing";

    e.ui.SetTextUI(&e.body);
    esPara* para = e.body.Para(0);
    e.ui.CancelSel(ePos(para, 1, ES_TRIM_NORMAL));
    ASSERT_NE(e.doc.OnBeginModify(ES_CMD_TYPING), nullptr);
    e.ui.InsertCmmandChar(0, 0, &rect);
    esTmplBrace* brace = BraceIn(para, 1);
    ASSERT_NE(brace, nullptr);
    EXPECT_EQ(brace->GetStyle(), 0x4400) << "only the left delimiter";
    ASSERT_EQ(brace->GetBoxCount(), 1);
    esTextLine* inside = brace->First()->GetFirst();
    EXPECT_EQ(e.ui.caret().Owner(), inside) << "the caret goes inside";

    // The closer typed at the end of the bracket's content completes it and steps out.
    linetest::Fill(*inside, u"x", 0);
    e.ui.CancelSel(ePos(inside, 1, ES_TRIM_NORMAL));
    e.ui.InsertCmmandChar(1, 0, &rect);
    EXPECT_EQ(brace->GetStyle(), 0x44C4);
    EXPECT_EQ(e.ui.caret().Owner(), para);
    EXPECT_EQ(e.ui.caret().Pos(), 2) << "behind the bracket";
    EXPECT_EQ(para->length(), 4) << "no second bracket";

    // Once complete, the same closer right after it is a bracket of its own.
    e.ui.InsertCmmandChar(1, 0, &rect);
    esTmplBrace* second = BraceIn(para, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetStyle(), 0x00C4);
    e.ui.InsertCmmandChar(20, 0, &rect);
    EXPECT_EQ(para->length(), 5) << "codes beyond 13 insert nothing";
    e.doc.OnEndModify(0, 0);

    EXPECT_EQ(e.doc.OnUnset(1), 1);
    EXPECT_EQ(Text(*e.body.Para(0)), u"abc") << "one undo step takes it all back";
}

TEST(BracketKeys, ASelectionOnOneLineGoesIntoTheBracket)
{
    Editing e;
    e.ui.SetTextUI(&e.body);
    esPara* para = e.body.Para(0);
    e.ui.GetSelector()->Select(para, 0, 2);
    ASSERT_NE(e.ui.GetSelector()->first(), nullptr);
    ASSERT_NE(e.doc.OnBeginModify(ES_CMD_TYPING), nullptr);
    esUpdateRect rect(0, 0);
    e.ui.InsertCmmandChar(10, 0, &rect);
    esTmplBrace* brace = BraceIn(para, 0);
    ASSERT_NE(brace, nullptr);
    EXPECT_EQ(brace->GetStyle(), 0x3500) << "code 10 keeps only its left delimiter";
    EXPECT_EQ(Text(*brace->First()->GetFirst()), u"ab");
    EXPECT_EQ(para->length(), 2) << "the bracket and the rest";
    EXPECT_EQ(para->GetAt(1), u'c');
    e.doc.OnEndModify(0, 0);
    EXPECT_EQ(e.doc.OnUnset(1), 1);
    EXPECT_EQ(Text(*e.body.Para(0)), u"abc");
}

namespace
{
// The object at index i of the line when it is of class T, else null.
template <class T> T* ObjIn(esTextLine* line, int i)
{
    esChrObj* obj =
        i >= 0 && i < line->length() && line->GetAt(i) == ES_CHR_OBJECT ? line->GetChrObj(i) : nullptr;
    return obj && obj->isKindOf(T::ID()) ? static_cast<T*>(obj) : nullptr;
}

// Keeps the process-wide edit options as a test found them.
struct EditOptionScope
{
    explicit EditOptionScope(DWORD value) : saved(esFontSheet::g_dwEditOption)
    {
        esFontSheet::g_dwEditOption = value;
    }
    ~EditOptionScope() { esFontSheet::g_dwEditOption = saved; }
    DWORD saved;
};
} // namespace

// Chemistry input: with the option on, a digit typed after a letter becomes a subscript and a
// second digit after that subscript another one; after any other character, with the option
// off, outside chemistry input or over a selection the digit is plain text.
TEST(TypingRoad, ChemistryDigitsAfterALetterBecomeSubscripts)
{
    struct Case
    {
        const char* what;
        std::u16string text;
        int caret;
        DWORD option;
        DWORD fontKind;
        int select;
        std::u16string keys;
        int subscripts;
    } cases[] = {
        {"H then 2", u"H", 1, 1, ES_FONT_KIND_CUSTOM1, 0, u"2", 1},
        {"the next digit runs on", u"H", 1, 1, ES_FONT_KIND_CUSTOM1, 0, u"23", 2},
        {"after a space", u"H ", 2, 1, ES_FONT_KIND_CUSTOM1, 0, u"2", 0},
        {"at the line start", u"H", 0, 1, ES_FONT_KIND_CUSTOM1, 0, u"2", 0},
        {"option off", u"H", 1, 0, ES_FONT_KIND_CUSTOM1, 0, u"2", 0},
        {"text input", u"H", 1, 1, ES_FONT_KIND_PLAIN, 0, u"2", 0},
        {"over a selection", u"Ho", 1, 1, ES_FONT_KIND_CUSTOM1, 1, u"2", 0},
    };
    for (const Case& c : cases)
    {
        EditOptionScope option(c.option);
        Editing e({c.text});
        e.ui.SetTextUI(&e.body);
        e.ui.SetAutoMdoe(0);
        e.doc.GetStyleSheet()->SetActiveFontType(c.fontKind);
        esPara* para = e.body.Para(0);
        if (c.select)
            e.ui.GetSelector()->Select(para, c.caret, c.caret + 1);
        else
            e.ui.CancelSel(ePos(para, c.caret, ES_TRIM_NORMAL));
        // Each key is flushed on its own, as quick typing of digits in this mode is.
        for (char16_t k : c.keys)
            e.Type(std::u16string(1, k));
        int subscripts = 0;
        std::u16string plain;
        for (int i = 0; i < para->length(); i++)
        {
            if (esTmplSuper* sub = ObjIn<esTmplSuper>(para, i))
            {
                EXPECT_TRUE(sub->IsSub()) << c.what;
                EXPECT_EQ(sub->GetChar(), c.keys[(size_t)subscripts]) << c.what;
                subscripts++;
            }
            else
                plain += para->GetAt(i);
        }
        EXPECT_EQ(subscripts, c.subscripts) << c.what;
        if (!c.subscripts)
        {
            EXPECT_NE(plain.find(c.keys), std::u16string::npos) << "typed as text: " << c.what;
        }
        else
        {
            EXPECT_EQ(e.ui.caret().Pos(), para->length()) << "the caret behind the subscripts: " << c.what;
        }
        e.doc.GetStyleSheet()->SetActiveFontType(ES_FONT_KIND_PLAIN);
    }

    // A subscript typed this way is one undo step.
    EditOptionScope option(1);
    Editing e({u"H"});
    e.ui.SetTextUI(&e.body);
    e.ui.SetAutoMdoe(0);
    e.doc.GetStyleSheet()->SetActiveFontType(ES_FONT_KIND_CUSTOM1);
    e.ui.CancelSel(ePos(e.body.Para(0), 1, ES_TRIM_NORMAL));
    e.Type(u"2");
    ASSERT_EQ(e.body.Para(0)->length(), 2);
    e.doc.GetStyleSheet()->SetActiveFontType(ES_FONT_KIND_PLAIN);
    EXPECT_EQ(e.doc.OnUnset(1), 1);
    EXPECT_EQ(Text(*e.body.Para(0)), u"H");
}

// Formula inserts: typed trigger text goes (with a backslash before it) and is refused over a
// selection; an accent goes over the character before the caret; a further prime raises the
// prime count of the primes before the caret; each selected range of a line becomes the content
// of its own new template, and the new templates stay selected.
TEST(FormulaInsert, TriggersAccentsPrimesAndSeveralSelectedRanges)
{
    {
        Editing e({u"ab\\xy"});
        e.ui.SetTextUI(&e.body);
        esPara* para = e.body.Para(0);
        e.ui.CancelSel(ePos(para, 5, ES_TRIM_NORMAL));
        e.ui.InsertFormula(0x13004400, 3);
        ASSERT_EQ(para->length(), 3) << "the trigger and its backslash went";
        EXPECT_EQ(Text(*para).substr(0, 2), u"ab");
        EXPECT_NE(ObjIn<esTmplBrace>(para, 2), nullptr);

        e.ui.GetSelector()->Select(para, 0, 1);
        e.ui.InsertFormula(0x13004400, 0);
        EXPECT_EQ(para->length(), 3) << "a triggered formula over a selection is refused";
    }
    {
        Editing e({u"abc"});
        e.ui.SetTextUI(&e.body);
        esPara* para = e.body.Para(0);
        e.ui.CancelSel(ePos(para, 3, ES_TRIM_NORMAL));
        e.ui.InsertFormula(0x22000005, -1);
        EXPECT_EQ(para->length(), 3) << "no object of its own";
        EXPECT_NE(ObjIn<esTmplAcc>(para, 2), nullptr) << "the c carries the accent";

        e.ui.CancelSel(ePos(para, 1, ES_TRIM_NORMAL));
        e.ui.InsertFormula(0x21000301, -1);
        esTmplSuper* prime = ObjIn<esTmplSuper>(para, 1);
        ASSERT_NE(prime, nullptr);
        EXPECT_EQ(prime->GetStyle(), 0x301);
        EXPECT_EQ(e.ui.caret().Pos(), 2) << "behind the prime";
        e.ui.InsertFormula(0x21000301, -1);
        EXPECT_EQ(prime->GetStyle(), 0x302) << "the second prime joins the first";
        EXPECT_EQ(para->length(), 4);
    }
    {
        Editing e({u"ab+cd"});
        e.ui.SetTextUI(&e.body);
        esPara* para = e.body.Para(0);
        esSelector* sel = e.ui.GetSelector();
        sel->Select(para, 0, 2);
        sel->AppendSel(ePos(para, 3, ES_TRIM_NORMAL), ePos(para, 5, ES_TRIM_NORMAL));
        ASSERT_NE(sel->first(), nullptr);
        ASSERT_NE(sel->first()->next(), nullptr);
        ASSERT_NE(e.doc.OnBeginModify(ES_CMD_TYPING), nullptr);
        e.ui.InsertFormula(0x13004400, -1);
        e.doc.OnEndModify(0, 0);
        ASSERT_EQ(para->length(), 3);
        esTmplBrace* first = ObjIn<esTmplBrace>(para, 0);
        esTmplBrace* second = ObjIn<esTmplBrace>(para, 2);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(Text(*first->First()->GetFirst()), u"ab");
        EXPECT_EQ(para->GetAt(1), u'+');
        EXPECT_EQ(Text(*second->First()->GetFirst()), u"cd");
        std::vector<std::pair<int, int>> selected;
        for (const esSelItem* item = sel->first(); item; item = item->next())
            selected.emplace_back(item->GetSite1().Pos(), item->GetSite2().Pos());
        EXPECT_EQ(selected, (std::vector<std::pair<int, int>>{{0, 1}, {2, 3}})) << "both stay selected";
        EXPECT_EQ(e.doc.OnUnset(1), 1);
        EXPECT_EQ(Text(*para), u"ab+cd") << "one undo step";
    }
}

// A formula's content carries none of the underline kinds: each line's own font loses them
// (a new format is registered, other flags stay), and the characters of a non-empty line take
// that font's colour; an empty line keeps no characters to change.
// A written calculation goes in at the caret with every working line; an operator without a
// calculation, or rows the calculation refuses (a zero divisor), insert nothing.
TEST(FormulaInsert, VerticalFormulasWriteTheirCalculation)
{
    Editing e({u"ab"});
    e.ui.SetTextUI(&e.body);
    esPara* para = e.body.Para(0);
    e.ui.CancelSel(ePos(para, 2, ES_TRIM_NORMAL));
    zWstrArray rows;
    rows.Add(u"7");
    rows.Add(u"2");
    for (char16_t op : {u',', u'.', u'%'}) e.ui.InsertVerticalFormula(&rows, op, 0);
    EXPECT_EQ(para->length(), 2);
    zWstrArray zero;
    zero.Add(u"7");
    zero.Add(u"0");
    e.ui.InsertVerticalFormula(&zero, u'/', 0);
    EXPECT_EQ(para->length(), 2) << "a zero divisor writes no calculation";

    const WORD modeBefore = e.doc.GetStyleSheet()->GetFontMode();
    e.ui.InsertVerticalFormula(&rows, u'/', 0x2);
    ASSERT_EQ(para->length(), 3);
    esTmplArith* arith = ObjIn<esTmplArith>(para, 2);
    ASSERT_NE(arith, nullptr);
    EXPECT_EQ(arith->GetArithKind(), ES_ARITH_DIV2);
    EXPECT_EQ(arith->box(0)->GetLineCount(), 3u) << "the dividend, the product and the remainder";
    EXPECT_EQ(arith->box(2)->GetFirst()->GetAt(0), u'3');
    EXPECT_EQ(e.doc.GetStyleSheet()->GetFontMode(), modeBefore);

    e.ui.CancelSel(ePos(para, 0, ES_TRIM_NORMAL));
    e.ui.InsertVerticalFormula(&rows, u'*', 0);
    esTmplArith* product = ObjIn<esTmplArith>(para, 0);
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->GetArithKind(), ES_ARITH_MUL);
    EXPECT_EQ(product->box(1)->GetFirst()->GetAt(0), u'1');
    EXPECT_EQ(product->box(1)->GetFirst()->GetAt(1), u'4');
}

TEST(FormulaInsert, TemplateContentDropsUnderlinesAndTakesTheLineFont)
{
    struct Case
    {
        DWORD ownFlags;
        const char16_t* content;
        DWORD wantFlags;
    };
    const Case cases[] = {
        {ES_FONT_UNDERLINE, u"ab", 0},
        {0x300, u"", 0},
        {0x1F00 | ES_FONT_BOLD, u"x", ES_FONT_BOLD},
        {ES_FONT_ITALIC, u"xy", ES_FONT_ITALIC},
    };
    for (const Case& c : cases)
    {
        Editing e({u"ab"});
        esStyleSheet* sheet = e.doc.GetStyleSheet();
        esFont* own = sheet->GetStyleObj(0)->Clone();
        own->m_dwFlags = c.ownFlags;
        own->m_crColor = own->m_crBase = 0x00123456;
        const int ownIndex = sheet->GetIndex(own);
        esFont* red = sheet->GetStyleObj(0)->Clone();
        red->m_crColor = red->m_crBase = 0x00FF0000;
        const int redIndex = sheet->GetIndex(red);
        ASSERT_GE(ownIndex, 0);
        ASSERT_GE(redIndex, 0);

        esTmplBrace brace;
        brace.CreateItem(0x4400, sheet);
        esTextLine* line = brace.First()->GetFirst();
        Fill(*line, c.content, (WORD)redIndex);
        line->m_wFont = (WORD)ownIndex;
        brace.RemoveImproperStyle(sheet);

        const esFont* now = sheet->GetStyleObj(line->m_wFont);
        // The change over a whole line rebuilds the line's own font too, which keeps no bold or
        // italic of its own.
        const bool rebuilt = c.content[0] != 0;
        const DWORD ownWant = rebuilt ? c.wantFlags & ~(DWORD)(ES_FONT_BOLD | ES_FONT_ITALIC) : c.wantFlags;
        EXPECT_EQ(now->m_dwFlags & ~(DWORD)ES_FONT_KIND_MASK, ownWant) << c.ownFlags;
        EXPECT_EQ(now->m_crBase, 0x00123456u) << "the rest of the own font stays: " << c.ownFlags;
        EXPECT_EQ(line->m_wFont == ownIndex, !(c.ownFlags & 0x1F00) && ownWant == c.ownFlags)
            << "a new format only when needed";
        EXPECT_EQ(Text(*line), c.content);
        for (int i = 0; i < line->length(); i++)
            EXPECT_EQ(sheet->GetStyleObj(line->GetFontAt(i))->m_crBase, 0x00123456u) << c.ownFlags << " at " << i;
    }

    // Through the insert: red selected text wrapped into a brace takes the brace line's colour.
    Editing e({u""});
    e.ui.SetTextUI(&e.body);
    esStyleSheet* sheet = e.doc.GetStyleSheet();
    esFont* red = sheet->GetStyleObj(0)->Clone();
    red->m_crColor = red->m_crBase = 0x00FF0000;
    const int redIndex = sheet->GetIndex(red);
    esPara* para = e.body.Para(0);
    Fill(*para, u"ab+c", (WORD)redIndex);
    e.ui.GetSelector()->Select(para, 0, 2);
    e.ui.InsertFormula(0x13004400, -1);
    esTmplBrace* brace = ObjIn<esTmplBrace>(para, 0);
    ASSERT_NE(brace, nullptr);
    esTextLine* inner = brace->First()->GetFirst();
    ASSERT_EQ(Text(*inner), u"ab");
    const DWORD lineColour = sheet->GetStyleObj(inner->m_wFont)->m_crBase;
    EXPECT_EQ(sheet->GetStyleObj(inner->m_wFont)->m_dwFlags & 0x1F00, 0u);
    for (int i = 0; i < 2; i++)
        EXPECT_EQ(sheet->GetStyleObj(inner->GetFontAt(i))->m_crBase, lineColour) << i;
    EXPECT_EQ(Text(*para).substr(1), u"+c");
    EXPECT_EQ(sheet->GetStyleObj(para->GetFontAt(1))->m_crBase, 0x00FF0000u) << "text outside keeps its format";
}

// A circled word over a selection: a range that starts at a row's end (or between) is made a
// plain range of the same characters (only when not just testing), and the word takes exactly
// them.
TEST(FormulaInsert, CircledWordMakesItsRangesPlain)
{
    struct Case
    {
        eTrim startTrim;
        int testOnly;
        eTrim wantTrim;
    };
    const Case cases[] = {
        {ES_TRIM_ROWEND, 1, ES_TRIM_ROWEND},
        {ES_TRIM_ROWEND, 0, ES_TRIM_NORMAL},
        {ES_TRIM_BETWEEN, 0, ES_TRIM_NORMAL},
        {ES_TRIM_NORMAL, 0, ES_TRIM_NORMAL},
    };
    for (const Case& c : cases)
    {
        Editing e({u"ab 12"});
        e.ui.SetTextUI(&e.body);
        esPara* para = e.body.Para(0);
        esSelector* sel = e.ui.GetSelector();
        sel->Select(para, 1, 3);
        ASSERT_NE(sel->first(), nullptr);
        sel->first()->SetEnds(sel->first()->GetOwner(), ePos(para, 1, c.startTrim), ePos(para, 3, ES_TRIM_NORMAL),
                              sel->first()->GetFlags());
        ASSERT_EQ(sel->first()->GetSite1().GetTrim(), c.startTrim) << "the fixture's range";
        EXPECT_EQ(e.ui.OnPreInsertCircelWord(c.testOnly), 1);
        const esSelItem* item = sel->first();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetSite1().GetTrim(), c.wantTrim) << c.startTrim << "/" << c.testOnly;
        EXPECT_EQ(item->GetSite1().Pos(), 1);
        EXPECT_EQ(item->GetSite2().Pos(), 3);
        EXPECT_EQ(item->GetSite2().GetTrim(), ES_TRIM_NORMAL);
    }

    Editing e({u"ab 12"});
    e.ui.SetTextUI(&e.body);
    esPara* para = e.body.Para(0);
    esSelector* sel = e.ui.GetSelector();
    sel->Select(para, 1, 3);
    sel->first()->SetEnds(sel->first()->GetOwner(), ePos(para, 1, ES_TRIM_ROWEND), ePos(para, 3, ES_TRIM_NORMAL),
                          sel->first()->GetFlags());
    e.ui.InsertFormula(0x1F000000, -1);
    esTmplCirceld* word = ObjIn<esTmplCirceld>(para, 1);
    ASSERT_NE(word, nullptr);
    ASSERT_NE(word->First(), nullptr);
    EXPECT_EQ(Text(*word->First()->GetFirst()), u"b ");
    EXPECT_EQ(para->length(), 4);
    EXPECT_EQ(para->GetAt(0), u'a');
    EXPECT_EQ(Text(*para).substr(2), u"12");
    EXPECT_EQ(word->First()->GetFlags(), 0x1D);
    EXPECT_EQ(word->GetStyle(), 0);

    // The ring's font keeps faces, colour, bold and italic only.
    esStyleSheet* sheet = e.doc.GetStyleSheet();
    for (DWORD flags : {(DWORD)ES_FONT_UNDERLINE | ES_FONT_BOLD, (DWORD)ES_FONT_BOLD | ES_FONT_ITALIC})
    {
        esFont* styled = sheet->GetStyleObj(0)->Clone();
        styled->m_dwFlags = flags;
        const int index = sheet->GetIndex(styled);
        ASSERT_GE(index, 0);
        esTmplCirceld ring;
        ring.ResetFont((WORD)index, nullptr);
        ring.PlainFont(sheet);
        EXPECT_EQ(sheet->GetStyleObj(ring.GetFont())->m_dwFlags, flags & 0x1F0003) << flags;
        EXPECT_EQ(ring.GetFont() == index, !(flags & ~(DWORD)0x1F0003)) << "a copy only when needed: " << flags;
    }
}

// The caret queries of the controller: a controller without a caret line is "in hidden text"
// and has no table; in the body its table is the page table around the caret's cell.
TEST(EditController, CaretQueriesAnswerTheHiddenStateAndTheActiveTable)
{
    Editing e;
    EXPECT_EQ(e.ui.IsCaretInHidden(), 1);
    EXPECT_EQ(e.ui.GetActiveTable(), nullptr);
    e.BindAt(0, 1);
    EXPECT_EQ(e.ui.IsCaretInHidden(), 0);
    EXPECT_EQ(e.ui.GetActiveTable(), static_cast<esTable*>(&e.body));
    e.ui.GetSelector()->Select(e.body.Para(0), 0, 1);
    EXPECT_EQ(e.ui.GetActiveTable(), static_cast<esTable*>(&e.body)) << "a text range keeps the table";
}

namespace
{
// The table the anchor at the start of the paragraph holds; null when there is none.
esDataTable* TableIn(esPara* para)
{
    if (!para || para->length() < 1) return nullptr;
    esObject* obj = para->GetChrObj(0);
    return obj && obj->isKindOf(esTableAnchor::ID()) ? static_cast<esTableAnchor*>(obj)->GetTable() : nullptr;
}

// The distinct cells of the grid.
int CellCount(const esTable& table)
{
    std::vector<const esCell*> seen;
    for (int r = 0; r < table.GetRowCount(); r++)
        for (int c = 0; c < table.GetColCount(); c++)
        {
            const esCell* cell = table.GetCellByCR(c, r, 0);
            if (std::find(seen.begin(), seen.end(), cell) == seen.end()) seen.push_back(cell);
        }
    return (int)seen.size();
}
}  // namespace

TEST(TableEditing, DataTableGoesIntoItsOwnParagraphAsOneUndoStep)
{
    Editing e;
    e.BindAt(0, 1);
    const int steps = e.History()->GetCount();
    ASSERT_NE(e.doc.OnBeginModify(503), nullptr);
    EXPECT_EQ(e.ui.InsertDataTable(0x80030002), 1);
    e.doc.OnEndModify(0, 0);
    EXPECT_EQ(e.History()->GetCount(), steps + 1);
    // The text before the caret, the table's own paragraph, the text after it.
    ASSERT_EQ(e.body.Count(), 4);
    EXPECT_EQ(Text(*e.body.Para(0)), u"a");
    EXPECT_EQ(e.body.Para(1)->length(), 1);
    EXPECT_EQ(Text(*e.body.Para(2)), u"bc");
    EXPECT_EQ(Text(*e.body.Para(3)), u"second");
    esDataTable* table = TableIn(e.body.Para(1));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetColCount(), 3);
    EXPECT_EQ(table->GetRowCount(), 2);
    EXPECT_EQ(CellCount(*table), 6);
    EXPECT_EQ(e.ui.caret().Owner(), table->GetFirstCell()->GetFirst()) << "the caret at the table's start";

    // One undo takes the table and both splits back; redo brings them again.
    EXPECT_EQ(e.doc.OnUnset(1), 1);
    ASSERT_EQ(e.body.Count(), 2);
    EXPECT_EQ(Text(*e.body.Para(0)), u"abc");
    // The caret stood in the removed table: it is on a line of the text again.
    EXPECT_TRUE(e.ui.caret().Owner() == e.body.Para(0) || e.ui.caret().Owner() == e.body.Para(1));
    EXPECT_EQ(e.doc.OnUnset(0), 1);
    ASSERT_EQ(e.body.Count(), 4);
    ASSERT_NE(TableIn(e.body.Para(1)), nullptr);
    EXPECT_EQ(TableIn(e.body.Para(1))->GetColCount(), 3);
}

TEST(TableEditing, DataTableTakesAnEmptyParagraphAndRefusesOtherPlaces)
{
    Editing e({u"", u"x"});
    EXPECT_EQ(e.ui.InsertDataTable(0x80020002), 0) << "idle";
    e.BindAt(0, 0);
    ASSERT_NE(e.doc.OnBeginModify(503), nullptr);
    EXPECT_EQ(e.ui.InsertDataTable(0x80020002), 1);
    EXPECT_EQ(GetLastError(), 0u);
    ASSERT_EQ(e.body.Count(), 2) << "an empty paragraph is the table's own";
    ASSERT_NE(TableIn(e.body.Para(0)), nullptr);
    EXPECT_EQ(CellCount(*TableIn(e.body.Para(0))), 4);
    EXPECT_EQ(Text(*e.body.Para(1)), u"x");

    // With a selection nothing goes in.
    e.ui.GetSelector()->SelectTableColumns(TableIn(e.body.Para(0))->GetCellByCR(0, 0, 0),
                                           TableIn(e.body.Para(0))->GetCellByCR(1, 0, 0));
    ASSERT_NE(e.ui.GetSelState(), 0);
    EXPECT_EQ(e.ui.InsertDataTable(0x80020002), 0);
    EXPECT_EQ(e.body.Count(), 2);
    e.doc.OnEndModify(0, 0);
}

TEST(TableEditing, MergeJoinsARectangleOfCellsAndUndoSplitsItAgain)
{
    Editing e({u""});
    e.BindAt(0, 0);
    ASSERT_NE(e.doc.OnBeginModify(503), nullptr);
    ASSERT_EQ(e.ui.InsertDataTable(0x80030003), 1);
    e.doc.OnEndModify(0, 0);
    esDataTable* table = TableIn(e.body.Para(0));
    ASSERT_NE(table, nullptr);

    // A caret alone merges nothing.
    EXPECT_EQ(e.ui.MergeCells(), 0);
    // The first two cells of the first row.
    ASSERT_EQ(e.ui.GetSelector()->SelectTableColumns(table->GetCellByCR(0, 0, 0), table->GetCellByCR(1, 0, 0)), 1);
    ASSERT_EQ(e.ui.GetSelState(), 2);
    ASSERT_NE(e.doc.OnBeginModify(550), nullptr);
    EXPECT_EQ(e.ui.MergeCells(), 1);
    e.doc.OnEndModify(0, 0);
    EXPECT_EQ(CellCount(*table), 8);
    esCell* merged = table->GetCellByCR(0, 0, 0);
    EXPECT_EQ(table->GetCellByCR(1, 0, 0), merged);
    EXPECT_EQ(e.ui.GetSelState(), 0) << "the selection collapses";
    EXPECT_EQ(e.ui.caret().Owner(), merged->GetFirst());

    EXPECT_EQ(e.doc.OnUnset(1), 1);
    EXPECT_EQ(CellCount(*table), 9);
    EXPECT_NE(table->GetCellByCR(0, 0, 0), table->GetCellByCR(1, 0, 0));
}

namespace
{
using picturetest::BlankPicture;

// The frame of the picture the in-text canvas at the paragraph's character shows.
bool PictureFrameAt(esPara* para, int index, zRect& frame)
{
    esObject* obj = index < para->length() ? para->GetChrObj(index) : nullptr;
    if (!obj || obj->type() != 64) return false;
    esCanvas* canvas = static_cast<esEmbedder*>(obj)->GetCanvas();
    esShapeBase* shape = canvas ? canvas->GetFirstChild() : nullptr;
    esSeg* seg = shape ? shape->GetSeg() : nullptr;
    if (!seg || !seg->isKindOf(esSegImage::ID())) return false;
    frame = shape->GetSolidRect(1);
    return true;
}
} // namespace

TEST(PictureInsert, APictureSitsInsetOnItsCanvasAndAWideOneIsScaledToTheUsableWidth)
{
    // What the table proves: a picture inside the paragraph's width keeps its logical size
    // (its pixels at 96 dpi, 400 units a millimetre) at (400, 400);
    // a wider one takes the usable width and keeps its aspect.
    const struct
    {
        const char* what;
        int w, h;
    } cases[] = {{"a small picture", 40, 20}, {"a picture far wider than the text", 4000, 100}};
    for (const auto& c : cases)
    {
        Editing e;
        e.ui.SetTextUI(&e.body);
        esPara* para = e.body.Para(0);
        e.ui.CancelSel(ePos(para, 1, ES_TRIM_NORMAL));
        std::unique_ptr<esImageObj> picture(BlankPicture(c.w, c.h));
        ASSERT_NE(picture, nullptr) << c.what;
        zSize size;
        {
            esImage image(picture.get());
            size = image.GetLagicSize();
        }
        const int usable = para->GetUsebleWidth(1, e.doc.GetStyleSheet());
        int cx = size.cx, cy = size.cy;
        if (cx > usable)
        {
            cy = (int)((double)usable / cx * cy);
            cx = usable;
        }
        ASSERT_NE(e.doc.OnBeginModify(651), nullptr);
        esCanvas* canvas = e.ui.InsertImage(picture.get());
        e.doc.OnEndModify(0, 0);
        ASSERT_NE(canvas, nullptr) << c.what;
        EXPECT_EQ(Text(*para).size(), 4u) << c.what;
        zRect frame;
        ASSERT_TRUE(PictureFrameAt(para, 1, frame)) << c.what;
        EXPECT_EQ(frame.left, 400) << c.what;
        EXPECT_EQ(frame.top, 400) << c.what;
        EXPECT_EQ(frame.right - frame.left, cx) << c.what;
        EXPECT_EQ(frame.bottom - frame.top, cy) << c.what;
        EXPECT_EQ(e.ui.caret().Owner(), para) << c.what;
        EXPECT_EQ(e.ui.caret().Pos(), 2) << c.what << ": the caret after the picture";
        // The picture joined the sheet's image list once; undo takes the canvas out again.
        EXPECT_EQ(e.doc.GetStyleSheet()->GetImageSheet()->GetCount(), 1) << c.what;
        EXPECT_EQ(e.doc.OnUnset(1), 1) << c.what;
        EXPECT_EQ(Text(*para), u"abc") << c.what;
    }
}

TEST(PictureInsert, RedoBringsThePictureBackAndTheParagraphStoresIt)
{
    Editing e;
    e.ui.SetTextUI(&e.body);
    esPara* para = e.body.Para(0);
    e.ui.CancelSel(ePos(para, 1, ES_TRIM_NORMAL));
    std::unique_ptr<esImageObj> picture(BlankPicture(40, 20));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(e.doc.OnBeginModify(651), nullptr);
    ASSERT_NE(e.ui.InsertImage(picture.get()), nullptr);
    e.doc.OnEndModify(0, 0);
    zRect inserted;
    ASSERT_TRUE(PictureFrameAt(para, 1, inserted));
    const auto box = [](esPara* p) {
        auto* embedder = static_cast<esEmbedder*>(p->GetChrObj(1));
        return std::make_pair(embedder->Width(), embedder->Height());
    };
    const std::pair<int, int> sized = box(para);
    ASSERT_GT(sized.second, 0);

    ASSERT_EQ(e.doc.OnUnset(1), 1);
    EXPECT_EQ(Text(*para), u"abc");
    ASSERT_EQ(e.doc.OnUnset(0), 1);
    zRect redone;
    ASSERT_TRUE(PictureFrameAt(para, 1, redone)) << "the redone insert lost its picture";
    EXPECT_EQ(redone, inserted);
    e.column.Layout(*para, e.doc.GetStyleSheet());
    EXPECT_EQ(box(para), sized) << "the revived picture takes its room in the line";
    // Undone and redone once more: the same picture again.
    ASSERT_EQ(e.doc.OnUnset(1), 1);
    ASSERT_EQ(e.doc.OnUnset(0), 1);
    ASSERT_TRUE(PictureFrameAt(para, 1, redone));
    EXPECT_EQ(redone, inserted);

    // The paragraph's stored form carries the canvas, and what follows it still reads.
    zMemory m;
    {
        zArchive out(&m, 0);
        para->Serialize(out, e.doc.GetStyleSheet(), 0);
        out.WriteInt32(0x5A5A5A5A);
    }
    zArchive in(&m, 1);
    esPara copy;
    copy.Serialize(in, e.doc.GetStyleSheet(), 0);
    EXPECT_EQ(in.ReadInt32(), 0x5A5A5A5A);
    EXPECT_TRUE(copy.IsEqual(para, e.doc.GetStyleSheet()));
    zRect read;
    ASSERT_TRUE(PictureFrameAt(&copy, 1, read));
    EXPECT_EQ(read, inserted);
    e.column.Layout(copy, e.doc.GetStyleSheet());
    EXPECT_EQ(box(&copy), sized) << "the picture read back takes its room in the line";
}

TEST(PictureInsert, ALineThatIsNoParagraphTakesNoPicture)
{
    edittest::FormulaInPara<> text(u"ab", 1);
    Doc doc;
    esTextUI ui(doc.GetStyleSheet());
    ui.SetTextUI(&text.box);
    ui.CancelSel(ePos(text.inner(), 1, ES_TRIM_NORMAL));
    std::unique_ptr<esImageObj> picture(BlankPicture(4, 4));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(ui.InsertImage(picture.get()), nullptr);
    EXPECT_EQ(Text(*text.inner()), u"xyz");
    EXPECT_EQ(ui.InsertImage(nullptr), nullptr);
    ui.SetTextUI(nullptr);
}

TEST(FormatBrush, AFramedBoxFormatIsPickedUpAndPaintedOntoBoxesOrAroundText)
{
    Editing e({u"abc", u"second"});
    esPara* first = e.body.Para(0);
    esPara* second = e.body.Para(1);
    const auto makeBox = [](esPara* para, int pos, WORD kind, WORD frame) {
        auto* box = new esTmplBox();
        box->AddChild(1, 24);
        box->SetStyle(kind);
        box->box(0)->SetFlags(frame);
        box->m_wBoxStyle = 0; // the sheet's default box style
        EXPECT_TRUE(para->AddChrObj(box, pos, nullptr));
        return box;
    };
    esTmplBox* source = makeBox(first, 1, 0, 0x21);
    esTmplBox* plain = makeBox(second, 2, 0, 0);
    esTmplBox* own = makeBox(second, 4, 1, 0); // a template word of its own: counted, left alone
    e.ui.SetTextUI(&e.body);

    // Picked up inside a box without a template word of its own.
    e.ui.CancelSel(ePos(source->box(0)->GetFirst(), 0, ES_TRIM_NORMAL));
    ASSERT_EQ(e.ui.OnBrushFormat(0), 4u);
    // Painted onto the boxes of the selection: one takes the frame word, the other keeps its own.
    e.ui.GetSelector()->Select(ePos(second, 0, ES_TRIM_NORMAL), ePos(second, second->length(), ES_TRIM_NORMAL), 0);
    ASSERT_NE(e.doc.OnBeginModify(4), nullptr);
    EXPECT_EQ(e.ui.OnBrushFormat(4), 0u);
    e.doc.OnEndModify(0, 0);
    EXPECT_EQ(plain->box(0)->GetFlags(), 0x21);
    EXPECT_EQ(own->box(0)->GetFlags(), 0);
    // One undo step takes it back.
    ASSERT_EQ(e.doc.OnUnset(1), 1);
    EXPECT_EQ(plain->box(0)->GetFlags(), 0);

    // A selection without boxes on one line: its text goes into a new box of the format.
    e.ui.GetSelector()->Select(ePos(first, 2, ES_TRIM_NORMAL), ePos(first, 4, ES_TRIM_NORMAL), 0);
    const int before = first->length();
    ASSERT_NE(e.doc.OnBeginModify(4), nullptr);
    e.ui.OnBrushFormat(4);
    e.doc.OnEndModify(0, 0);
    EXPECT_EQ(first->length(), before - 1) << "two characters became one framed box";
    esChrObj* made = first->GetChrObj(2);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->isKindOf(esTmplBox::ID()));
    EXPECT_EQ(static_cast<esTmplBox*>(made)->box(0)->GetFlags(), 0x21);

    // Another kind picked up paints nothing; a caret outside any box picks up no box format.
    EXPECT_EQ(e.ui.OnBrushFormat(2), 0u);
    e.ui.CancelSel(ePos(second, 1, ES_TRIM_NORMAL));
    EXPECT_EQ(e.ui.OnBrushFormat(0), 3u) << "in a paragraph the paragraph format is picked up";
}

// The answer box commands insert a choice box of the command's kind (0x26003000 a true/false box)
// in the sheet's built font; the choice box command's box is of no kind.
TEST(FormulaInsert, AnswerBoxesTakeTheirKind)
{
    const struct
    {
        DWORD code;
        int kind;
    } cases[] = {{0x26000000, 0}, {0x26003000, 3}, {0x26001000, 1}};
    for (const auto& c : cases)
    {
        Editing e({u"ab"});
        e.ui.SetTextUI(&e.body);
        esPara* para = e.body.Para(0);
        e.ui.CancelSel(ePos(para, 2, ES_TRIM_NORMAL));
        e.ui.InsertFormula(c.code, -1);
        esChoiBox* box = ObjIn<esChoiBox>(para, 2);
        ASSERT_NE(box, nullptr) << std::hex << c.code;
        EXPECT_EQ(box->GetBoxType(), c.kind) << std::hex << c.code;
        EXPECT_EQ(box->GetSetting(), (WORD)(c.code & 0xFFFF)) << std::hex << c.code;
        EXPECT_EQ(box->GetStyle(), 0);
    }
}
