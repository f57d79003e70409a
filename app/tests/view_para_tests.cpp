// The paragraph commands of a document view, sent as the ribbon and the keys send them: the
// alignments and their toggle, the special tabs and the remembered kind, bullets, numbering and
// the tag dialog, outline levels and their check, raising and lowering, moving paragraphs, a
// cell's text columns, the line feed of the typing road and the caret object's properties that
// yield to waiting keys. Each change is one undo step of the command's number, undone whole.
#include "app/tests/keytableloop.h"
#include "app/tests/textview.h"

#include <string>

#include "app/agents/epuiagent.h"
#include "app/dialogs/page/epdlgcolumn.h"
#include "app/dialogs/text/epdlgdropcap.h"
#include "app/dialogs/text/epdlgeditbullet.h"
#include "app/dialogs/text/epdlgparatag.h"
#include "app/dialogs/text/eptabparatag.h"
#include "app/dialogs/text/tests/paratagcontrols.h"
#include "app/dialogs/text/epdlgpsmanager.h"
#include "app/dialogs/text/epdlgtextformat.h"
#include "app/dialogs/text/eptabformulastyle.h"
#include "app/dialogs/text/eptabwriteformat.h"
#include "platform/win32/include/winidle.h"
#include "ui/tests/uifixture.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/exam/esdialog.h"
#include "document/testing/dialogmanager_fixture.h"
#include "document/exam/esques.h"
#include "document/edit/estextui_breaklines.h"
#include "document/style/escellstyle.h"
#include "document/layout/escolumninfo.h"
#include "document/layout/eslinehead.h"
#include "document/formula/estemplates.h"
#include "document/style/esblockstyle.h"
#include "document/style/esboxstyle.h"
#include "document/style/esbultstyle.h"
#include "document/style/esfont.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylelists.h"
#include "document/style/esparatmpl.h"
#include "document/style/esglobalsheet.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"

namespace
{
using textview::kLine;

using State = textview::UpdateState;
using Probe = textview::UpdateProbe;

// The library's messages, as shown texts.
class Messages : public estest::ScopedDialogManager
{
public:
    int ShowText(const zwstr& text, UINT) override
    {
        shown.emplace_back(text.GetString());
        return IDOK;
    }
    int ShowString(WORD, UINT) override { return IDOK; }
    std::vector<std::u16string> shown;
};

class ParaView : public textview::TextView
{
protected:
    ParaView() : savedTabKind(epUIAgent::GetTabKind()) {}
    ~ParaView() override { epUIAgent::SetTabKind(savedTabKind); }

    int Align(int p) { return paras[(size_t)p]->GetStyle(Sheet())->GetHorzAlign(); }
    State Update(UINT id)
    {
        Probe p;
        p.m_nID = id;
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &p, nullptr);
        return p.state;
    }
    // The paragraphs of the body cell in their order now, by their index at the start.
    std::vector<int> Order()
    {
        std::vector<int> order;
        for (esTextLine* l = body->GetFirstCell()->GetFirst(); l; l = l->m_pNext)
            for (size_t i = 0; i < paras.size(); ++i)
                if (paras[i] == l) order.push_back((int)i);
        return order;
    }
    // Undoes count steps; the history's count keeps the steps that may be redone.
    void UndoSteps(int count)
    {
        for (int i = 0; i < count; ++i) ASSERT_EQ(doc->OnUnset(1), 1) << "step " << i;
        session.PumpUntilIdle();
    }

    int savedTabKind;
};

// Each press from the alignment before it: the wanted code, except that pressing the code the
// paragraph has already makes it justified (1), and justified pressed again makes it left (0).
// Each press is one step of 643; undoing them all gives the paragraph its first style back.
TEST_F(ParaView, PressingTheAlignmentItHasSwitchesToJustifiedAndJustifiedToLeft)
{
    ASSERT_NE(view, nullptr);
    Caret(2, 5);
    const WORD style = paras[2]->GetStyleIdx();
    const int steps = Steps();
    ASSERT_EQ(Align(2), 1) << "a new paragraph is justified";
    const struct
    {
        UINT id;
        int expected;
    } presses[] = {
        {32818, 2}, {32818, 1}, {32817, 0}, {32817, 1}, {32819, 3}, {32820, 4}, {32820, 1}, {32816, 0}, {32816, 1},
    };
    int made = 0;
    for (const auto& p : presses)
    {
        SCOPED_TRACE(testing::Message() << "press " << p.id << " after step " << made);
        Command(p.id);
        EXPECT_EQ(Align(2), p.expected);
        EXPECT_EQ(Steps(), steps + ++made);
        EXPECT_EQ(LastCommand(), 643);
        for (UINT id = 32816; id <= 32820; ++id)
        {
            const State s = Update(id);
            EXPECT_EQ(s.enabled, TRUE) << id;
            EXPECT_EQ(s.checked, (int)(id - 32816) == p.expected ? 1 : 0) << id;
        }
        EXPECT_EQ(Align(1), 1) << "only the caret's paragraph";
    }
    UndoSteps(made);
    EXPECT_EQ(Align(2), 1);
    EXPECT_EQ(paras[2]->GetStyleIdx(), style);
}

// A selection over paragraphs of two alignments disables all five; a selection inside one of
// them offers them again. The command over a mixed selection changes nothing.
TEST_F(ParaView, MixedAlignmentsDisableEveryAlignment)
{
    ASSERT_NE(view, nullptr);
    Caret(3, 2);
    Command(32818);
    ASSERT_EQ(Align(3), 2);
    Select(2, 3, 3, 6);
    for (UINT id = 32816; id <= 32820; ++id)
    {
        const State s = Update(id);
        EXPECT_EQ(s.enabled, FALSE) << id;
        EXPECT_EQ(s.checked, 0) << id;
    }
    const int steps = Steps();
    Command(32819);
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(Align(2), 1);
    EXPECT_EQ(Align(3), 2);
    Select(3, 1, 3, 6);
    EXPECT_EQ(Update(32818).checked, 1);
    EXPECT_EQ(Update(32817).enabled, TRUE);
}

// In a formula line justified is not offered: only 32817 is disabled there.
TEST_F(ParaView, InAFormulaLineOnlyJustifiedIsDisabled)
{
    ASSERT_NE(view, nullptr);
    auto* item = new esTextItem();
    item->AddChild(2, 0);
    esTextLine* inner = item->box(0)->GetFirst();
    ASSERT_NE(inner, nullptr);
    linetest::Fill(*inner, u"xyz");
    paras[2]->AddChrObj(item, 3, nullptr);
    ui->CancelSel(ePos(inner, 1, ES_TRIM_NORMAL));
    ASSERT_EQ(ui->GetCaretOwner(), inner);
    for (UINT id = 32816; id <= 32820; ++id) EXPECT_EQ(Update(id).enabled, id == 32817 ? FALSE : TRUE) << id;
}

// Ctrl+E and Ctrl+L are the alignment keys of the text key table, pressed as a user presses them.
TEST_F(ParaView, CtrlEAndCtrlLCentreAndJustifyThroughTheKeyTable)
{
    ASSERT_NE(view, nullptr);
    epDocView::RegisterKeyTables();
    apptest::KeyTableLoop loop(view, EP_ACCEL_TEXT);
    ASSERT_NE(loop.Keys(), nullptr);
    Caret(4, 1);
    session.Key('E', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(Align(4), 2);
    session.Key('L', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(Align(4), 1) << "justified from centred";
}

// The kind commands: a title level on the caret's paragraph, then on a run of three (each one
// step of 657, shown checked on the caret's paragraph); the same kind over the whole run again
// changes nothing; body text takes the title away; undo gives each back.
TEST_F(ParaView, KindCommandsMakeTitlesAndBodyTextAgain)
{
    ASSERT_NE(view, nullptr);
    Caret(2, 3);
    const int steps = Steps();
    const WORD style = paras[2]->GetStyleIdx();
    EXPECT_EQ(Update(1840).checked, 1) << "body text";
    const TEXT_STATE* shown = ui->GetTextState();
    ASSERT_NE(shown, nullptr);
    const int bodyKind = shown->nParaType;
    Command(1842);
    EXPECT_EQ(paras[2]->GetNature(), 2);
    // The status bar's state follows the kind while the caret stays.
    shown = ui->GetTextState();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->nParaType, bodyKind);
    EXPECT_EQ(shown->nParaType, (int)((paras[2]->GetCompos().value() >> 28) & 0xF));
    EXPECT_EQ(paras[2]->GetStyle(Sheet())->GetNature(), 2);
    EXPECT_EQ(LastCommand(), 657);
    EXPECT_EQ(Update(1842).checked, 1);
    EXPECT_EQ(Update(1840).checked, 0);
    EXPECT_EQ(paras[1]->GetNature(), 0) << "only the caret's paragraph";
    Select(1, 2, 3, 2);
    Command(1841);
    for (int p : {1, 2, 3}) EXPECT_EQ(paras[(size_t)p]->GetNature(), 1) << p;
    EXPECT_EQ(paras[4]->GetNature(), 0);
    Command(1841);
    for (int p : {1, 2, 3}) EXPECT_EQ(paras[(size_t)p]->GetNature(), 1) << p;
    Command(1848);
    for (int p : {1, 2, 3}) EXPECT_EQ(paras[(size_t)p]->GetNature(), 13) << p << " special";
    Command(1840);
    for (int p : {1, 2, 3}) EXPECT_EQ(paras[(size_t)p]->GetNature(), 0) << p;
    for (int p = 0; p < 6; ++p) EXPECT_EQ(linetest::Text(*paras[(size_t)p]), std::u16string(kLine)) << p;
    const int all = Steps() - steps;
    ASSERT_GE(all, 4);
    UndoSteps(1);
    for (int p : {1, 2, 3}) EXPECT_EQ(paras[(size_t)p]->GetNature(), 13) << p << " after one undo";
    UndoSteps(all - 1);
    EXPECT_EQ(paras[2]->GetNature(), 0);
    EXPECT_EQ(paras[2]->GetStyleIdx(), style);
    EXPECT_EQ(paras[1]->GetNature(), 0);
}

// The exam parts: the question command makes the first paragraph of a selection a question head
// and the rest its text (one step of 656); an answer is offered only on parts of a question; a
// class with the bare caret in a question goes to its head; the question pressed again on its
// one head takes the question away and its parts become body text; undo gives every style back.
TEST_F(ParaView, ExamPartCommandsMakeAQuestionItsPartsAndItsClass)
{
    ASSERT_NE(view, nullptr);
    std::vector<WORD> styles;
    for (esPara* p : paras) styles.push_back(p->GetStyleIdx());
    const int steps = Steps();
    Caret(2, 3);
    EXPECT_EQ(Update(1851).enabled, 0) << "no answer outside a question";
    EXPECT_EQ(Update(1850).enabled, 1);
    EXPECT_EQ(Update(1850).checked, 0);
    Select(2, 2, 4, 2);
    Command(1850);
    EXPECT_EQ(LastCommand(), 656);
    esQues* ques = paras[2]->GetQues();
    ASSERT_NE(ques, nullptr);
    EXPECT_TRUE(ques->IsBoundTo(paras[2]));
    EXPECT_TRUE(paras[2]->IsQueHead());
    EXPECT_EQ(paras[2]->GetStyle(Sheet())->GetExhead(), 1);
    for (int p : {3, 4})
    {
        EXPECT_EQ(paras[(size_t)p]->GetQues(), ques) << p;
        EXPECT_EQ(paras[(size_t)p]->GetNature(), 8) << p;
        EXPECT_FALSE(paras[(size_t)p]->IsQueHead()) << p;
    }
    EXPECT_EQ(paras[1]->GetQues(), nullptr);
    EXPECT_EQ(paras[5]->GetQues(), nullptr);

    Caret(3, 1);
    EXPECT_EQ(Update(1850).checked, 1) << "question text is of the question kind";
    EXPECT_EQ(Update(1851).enabled, 1);
    Command(1851);
    EXPECT_EQ(LastCommand(), 656);
    EXPECT_EQ(paras[3]->GetNature(), 9);
    EXPECT_EQ(paras[3]->GetQues(), ques);
    EXPECT_EQ(Update(1851).checked, 1);
    Caret(2, 1);
    EXPECT_EQ(Update(1851).enabled, 0) << "not on the head";

    Caret(3, 1);
    Command(1855);
    EXPECT_EQ(paras[2]->GetStyle(Sheet())->GetExhead(), 2) << "the head of the caret's question";
    EXPECT_EQ(paras[2]->GetBelong(), 3);
    EXPECT_EQ(paras[2]->GetQues(), ques);
    EXPECT_EQ(paras[3]->GetNature(), 9) << "the answer stays an answer";

    Caret(2, 1);
    Command(1850);
    for (int p : {2, 3, 4})
    {
        EXPECT_EQ(paras[(size_t)p]->GetNature(), 0) << p;
        EXPECT_FALSE(paras[(size_t)p]->IsExam()) << p;
    }
    EXPECT_FALSE(ques->IsBoundTo(paras[2]));
    for (int p = 0; p < 6; ++p) EXPECT_EQ(linetest::Text(*paras[(size_t)p]), std::u16string(kLine)) << p;

    UndoSteps(Steps() - steps);
    for (size_t p = 0; p < paras.size(); ++p)
    {
        EXPECT_EQ(paras[p]->GetStyleIdx(), styles[p]) << p;
        EXPECT_EQ(paras[p]->GetQues(), nullptr) << p;
    }
}

// A number typed before a line that becomes a question goes: the question numbers itself; the
// question's undo brings the typed number back.
TEST_F(ParaView, ATypedNumberGoesWhenTheLineBecomesAQuestion)
{
    ASSERT_NE(view, nullptr);
    Caret(1, 0);
    for (char16_t ch : std::u16string(u"12."))
    {
        view->SendMessage(WM_CHAR, ch, 1);
        session.PumpUntilIdle();
    }
    ASSERT_EQ(linetest::Text(*paras[1]), u"12." + std::u16string(kLine));
    Command(1850);
    ASSERT_TRUE(paras[1]->IsQueHead());
    EXPECT_EQ(linetest::Text(*paras[1]), std::u16string(kLine));
    UndoSteps(1);
    EXPECT_EQ(linetest::Text(*paras[1]), u"12." + std::u16string(kLine));
    EXPECT_FALSE(paras[1]->IsQueHead());
}

// The exam page break: on the paragraphs of a selection that start another question than the
// one before them, set by 713 and cleared by 714 (steps of 683); not on a first question.
TEST_F(ParaView, TheExamBreakGoesBeforeTheNextQuestionOnly)
{
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Update(713).enabled, 1);
    Caret(1, 1);
    Command(1850);
    Caret(2, 1);
    Command(1850);
    ASSERT_NE(paras[1]->GetQues(), paras[2]->GetQues());
    Select(1, 1, 2, 1);
    Command(713);
    EXPECT_EQ(LastCommand(), 683);
    EXPECT_EQ(paras[1]->GetStyle(Sheet())->GetBreaks(), 0) << "the first question";
    EXPECT_EQ(paras[2]->GetStyle(Sheet())->GetBreaks(), 0x2000);
    Command(714);
    EXPECT_EQ(paras[2]->GetStyle(Sheet())->GetBreaks(), 0);
    UndoSteps(1);
    EXPECT_EQ(paras[2]->GetStyle(Sheet())->GetBreaks(), 0x2000);
}

// The same text elsewhere: with a word selected inside one line, 34934 gives every other
// occurrence its formatting and says how many (one step of 579), and 995 deletes every
// occurrence (one step of 584); without a selection both are disabled.
TEST_F(ParaView, TheSelectedWordsFormatGoesToEveryOccurrenceAndDeleteSameRemovesThem)
{
    ASSERT_NE(view, nullptr);
    Caret(1, 2);
    EXPECT_EQ(Update(34934).enabled, FALSE) << "no selection";
    EXPECT_EQ(Update(995).enabled, FALSE);
    Select(0, 6, 0, 10); // "beta"
    EXPECT_EQ(Update(34934).enabled, TRUE);
    EXPECT_EQ(Update(995).enabled, TRUE);
    Select(0, 6, 1, 10);
    EXPECT_EQ(Update(34934).enabled, FALSE) << "a selection over two lines";

    Select(0, 6, 0, 10);
    Command(32822);
    ASSERT_NE(Sheet()->GetFont(paras[0]->GetFontAt(7), 1.0f)->Is(ES_FONT_TYPE_BOLD), 0u);
    ASSERT_EQ(Sheet()->GetFont(paras[3]->GetFontAt(7), 1.0f)->Is(ES_FONT_TYPE_BOLD), 0u);
    const int steps = Steps();
    Messages messages;
    Command(34934);
    EXPECT_EQ(LastCommand(), 579);
    for (int p = 1; p < 6; ++p)
    {
        EXPECT_NE(Sheet()->GetFont(paras[(size_t)p]->GetFontAt(7), 1.0f)->Is(ES_FONT_TYPE_BOLD), 0u) << p;
        EXPECT_EQ(Sheet()->GetFont(paras[(size_t)p]->GetFontAt(3), 1.0f)->Is(ES_FONT_TYPE_BOLD), 0u) << p;
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], u"5") << "the five other occurrences are told (no string table here)";
    UndoSteps(Steps() - steps);
    EXPECT_EQ(Sheet()->GetFont(paras[3]->GetFontAt(7), 1.0f)->Is(ES_FONT_TYPE_BOLD), 0u) << "undone whole";

    Select(0, 6, 0, 11); // "beta "
    Command(995);
    EXPECT_EQ(LastCommand(), 584);
    const std::u16string without = u"Alpha gamma delta epsilon zeta eta theta iota kappa lambda.";
    for (int p = 0; p < 6; ++p) EXPECT_EQ(linetest::Text(*paras[(size_t)p]), without) << p;
    UndoSteps(1);
    for (int p = 0; p < 6; ++p) EXPECT_EQ(linetest::Text(*paras[(size_t)p]), std::u16string(kLine)) << p;
}

// The tab kinds 0-5 are remembered (and checked) and insert their own tab: 3 + 0x4000 for kind 3,
// 15 + 0x4000 for kind 5, a plain tab for kind 0. The special tabs of the keys then take the
// remembered kind: 3 + 0x4000 and 3 + 0x8000 + 0x4000 after kind 3, 15 in place of 3 after 5.
TEST_F(ParaView, SpecialTabsTakeTheRememberedKind)
{
    ASSERT_NE(view, nullptr);
    const struct
    {
        UINT choose;
        WORD own;
        UINT insert;
        WORD code;
    } rows[] = {
        {34506, 3 | 0x4000, 34511, 3 | 0x4000},
        {34506, 3 | 0x4000, 34510, 3 | 0x8000 | 0x4000},
        {34508, 15 | 0x4000, 34511, 15 | 0x4000},
        {34508, 15 | 0x4000, 34510, 15 | 0x8000 | 0x4000},
        {34503, 0, 34509, 0x8000 | 0x4000},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.choose << " then " << r.insert);
        Caret(1, 4);
        const int length = paras[1]->length();
        Command(r.choose);
        EXPECT_EQ(Update(r.choose).checked, 1);
        EXPECT_EQ(Update(r.choose == 34506 ? 34508 : 34506).checked, 0);
        ASSERT_EQ(paras[1]->length(), length + 1);
        ASSERT_EQ(paras[1]->GetAt(4), u'\t');
        EXPECT_EQ(Sheet()->GetStyleObj(paras[1]->GetFontAt(4))->m_wEdge, r.own);
        EXPECT_EQ(LastCommand(), 501);
        Command(r.insert);
        ASSERT_EQ(paras[1]->length(), length + 2);
        ASSERT_EQ(paras[1]->GetAt(5), u'\t');
        EXPECT_EQ(Sheet()->GetStyleObj(paras[1]->GetFontAt(5))->m_wEdge, r.code);
        EXPECT_EQ(LastCommand(), 501);
        UndoSteps(2);
        EXPECT_EQ(paras[1]->length(), length);
    }
}

// The bullet buttons: a symbol bullet, the same button again takes it away, numbering; the
// caret at the start of its line stays at index 0; each is one step of 635.
TEST_F(ParaView, BulletButtonsSetAndToggleTheBulletKind)
{
    ASSERT_NE(view, nullptr);
    Caret(2, 0);
    const int steps = Steps();
    ASSERT_EQ(paras[2]->QueryBulletType(Sheet()), 0);
    EXPECT_EQ(Update(34925).enabled, TRUE);
    Command(34925);
    EXPECT_EQ(paras[2]->QueryBulletType(Sheet()), ES_BULLET_SYMBOL);
    EXPECT_EQ(LastCommand(), 635);
    EXPECT_EQ(CaretLine(), paras[2]);
    EXPECT_EQ(CaretIndex(), 0);
    EXPECT_EQ(paras[1]->QueryBulletType(Sheet()), 0) << "only the caret's paragraph";
    Command(34925);
    EXPECT_EQ(paras[2]->QueryBulletType(Sheet()), 0) << "the same kind again removes it";
    Command(34926);
    EXPECT_EQ(paras[2]->QueryBulletType(Sheet()), ES_BULLET_NUMBER);
    EXPECT_EQ(Steps(), steps + 3);
    UndoSteps(3);
    EXPECT_EQ(paras[2]->QueryBulletType(Sheet()), 0);
}

// The heading button on a paragraph whose style carries a tag opens the tag dialog; on a plain
// paragraph it opens nothing. Cancel changes nothing.
TEST_F(ParaView, TheHeadingButtonOnATaggedParagraphOpensTheTagDialog)
{
    ASSERT_NE(view, nullptr);
    int opened = 0;
    session.OnModal(IDD_PARATAG, [&](HWND) {
        opened++;
        session.Click(IDCANCEL);
    });
    Caret(3, 2);
    Command(34928);
    EXPECT_EQ(opened, 0) << "a plain paragraph";

    auto* tag = new esBultStyle(u' ');
    tag->m_wCode = 127;
    tag->m_strPrefix = u"[Key]";
    const int index = Sheet()->m_bulletSheet.GetIndex(tag);
    ASSERT_GT(index, 0);
    esParaStyle* style = paras[3]->GetStyle(Sheet())->Clone();
    style->m_wBullet = (WORD)index;
    ASSERT_TRUE(paras[3]->ApplyStyleClone(Sheet(), style, nullptr));
    const WORD tagged = paras[3]->GetStyleIdx();
    const int steps = Steps();
    Command(34928);
    session.ExpectModalsDone();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(paras[3]->GetStyleIdx(), tagged);
    EXPECT_EQ(Steps(), steps);
}

// OK in the tag dialog with another text: the tagged paragraph (34928 reaches the dialog) shows
// the new text as its tag in one step of 635, the sheet's old tag unchanged, and the undo gives
// the paragraph its tag back; a paragraph without a tag (34929) gets the text as a new tag of
// its own; OK with the text as it was changes nothing.
TEST_F(ParaView, TheTagDialogsOkRenamesTheTagOrAddsOneAsOneStep)
{
    ASSERT_NE(view, nullptr);
    std::u16string typed;
    auto okWith = [&](const std::u16string& text) {
        typed = text;
        session.OnModal(IDD_PARATAG, [&](HWND dialog) {
            if (!typed.empty())
            {
                ::SetWindowTextW(paratagtest::PageControl(dialog, IDC_TAG_CONTENT), typed.c_str());
                // A fixed tag: an automatic one would go to every paragraph of the kind.
                HWND fixed = paratagtest::PageControl(dialog, IDC_TAG_FIXED);
                ::CheckRadioButton(::GetParent(fixed), IDC_TAG_FIXED, IDC_TAG_HEADTEXT, IDC_TAG_FIXED);
                ::SendMessageW(::GetParent(fixed), WM_COMMAND, MAKEWPARAM(IDC_TAG_FIXED, BN_CLICKED), (LPARAM)fixed);
            }
            session.Click(IDOK);
        });
    };
    auto* key = new esBultStyle(u' ');
    key->m_wCode = 127;
    key->m_strPrefix = u"[Key]";
    const int index = Sheet()->m_bulletSheet.GetIndex(key);
    ASSERT_GT(index, 0);
    esParaStyle* style = paras[3]->GetStyle(Sheet())->Clone();
    style->m_wBullet = (WORD)index;
    ASSERT_TRUE(paras[3]->ApplyStyleClone(Sheet(), style, nullptr));
    paras[3]->CheckBulletState(Sheet());
    const WORD tagged = paras[3]->GetStyleIdx();
    auto shownTag = [&](int p) -> std::u16string {
        const esLineHead* head = paras[(size_t)p]->GetLineHead();
        const esBultStyle* tag = head ? head->GetTagStyle() : nullptr;
        if (!tag && head) tag = head->GetBultStyle();
        return tag && tag->IsTag() ? std::u16string(tag->m_strPrefix.GetString()) : std::u16string();
    };
    ASSERT_EQ(shownTag(3), u"[Key]");

    Caret(3, 2);
    int steps = Steps();
    okWith(u"");
    Command(34928);
    session.ExpectModalsDone();
    EXPECT_EQ(paras[3]->GetStyleIdx(), tagged) << "the text as it was";

    okWith(u"[Note]");
    Command(34928);
    session.ExpectModalsDone();
    EXPECT_EQ(shownTag(3), u"[Note]");
    EXPECT_EQ(Sheet()->m_bulletSheet[index]->m_strPrefix, zwstr(u"[Key]"));
    EXPECT_EQ(LastCommand(), 635);
    EXPECT_EQ(Steps(), steps + 1);
    UndoSteps(1);
    EXPECT_EQ(paras[3]->GetStyleIdx(), tagged);
    EXPECT_EQ(shownTag(3), u"[Key]");

    Caret(1, 2);
    ASSERT_EQ(shownTag(1), u"");
    steps = Steps();
    okWith(u"[New]");
    Command(34929);
    session.ExpectModalsDone();
    EXPECT_EQ(shownTag(1), u"[New]");
    EXPECT_EQ(shownTag(2), u"") << "only the selected paragraph";
    EXPECT_EQ(LastCommand(), 635);
    EXPECT_EQ(Steps(), steps) << "the new step takes the place of the one undone";
    UndoSteps(1);
    EXPECT_EQ(shownTag(1), u"");
}

// The header change spread over the paragraphs of its kind: those that show the same tag take
// the new one, a paragraph of another level keeps its own; one step undoes them all.
TEST_F(ParaView, ASpreadHeaderChangeReachesTheParagraphsOfItsKindOnly)
{
    ASSERT_NE(view, nullptr);
    auto* key = new esBultStyle(u' ');
    key->m_wCode = 127;
    key->m_strPrefix = u"[Key]";
    const WORD index = (WORD)Sheet()->m_bulletSheet.GetIndex(key);
    std::vector<WORD> before;
    for (int p : {0, 2, 4})
    {
        esParaStyle* style = paras[(size_t)p]->GetStyle(Sheet())->Clone();
        style->m_wAutoHead = index;
        if (p == 4) style->SetLevel(2);
        ASSERT_TRUE(paras[(size_t)p]->ApplyStyleClone(Sheet(), style, nullptr));
        paras[(size_t)p]->CheckBulletState(Sheet());
    }
    for (esPara* para : paras) before.push_back(para->GetStyleIdx());
    auto tagText = [&](int p) -> std::u16string {
        const esLineHead* head = paras[(size_t)p]->GetLineHead();
        const esBultStyle* tag = head ? head->GetTagStyle() : nullptr;
        return tag ? std::u16string(tag->m_strPrefix.GetString()) : std::u16string();
    };
    ASSERT_EQ(tagText(4), u"[Key]");
    esPropManager bag(Sheet());
    Caret(0, 1);
    ui->LoadProp(&bag, 32);
    ASSERT_NE(bag.FindGroup(0x5100), nullptr);
    bag.FindGroup(0x5100)->UpdateItem(0x5138, zwstr(u"[Spread]"), 1);
    const int steps = Steps();
    ASSERT_NE(agent->OnBeginModify(635), nullptr);
    ui->ApplyHeader(paras[0], &bag, 1);
    agent->OnEndModify(1, 0);
    EXPECT_EQ(tagText(0), u"[Spread]");
    EXPECT_EQ(tagText(2), u"[Spread]") << "the same kind and tag";
    EXPECT_EQ(tagText(4), u"[Key]") << "another level";
    EXPECT_EQ(tagText(1), u"") << "no tag to change";
    EXPECT_EQ(Steps(), steps + 1);
    UndoSteps(1);
    for (size_t i = 0; i < paras.size(); ++i) EXPECT_EQ(paras[i]->GetStyleIdx(), before[i]) << i;
    EXPECT_EQ(tagText(2), u"[Key]");
}

// The bullets and numbering dialog opens over the caret paragraph's bullet bag with the caret
// line's font in it (item 20765 of group 0x5100); Cancel changes nothing.
TEST_F(ParaView, TheBulletDialogGetsTheCaretLinesFont)
{
    ASSERT_NE(view, nullptr);
    Caret(4, 2);
    int font = -1;
    session.OnModal(IDD_EDITBULLET, [&](HWND dialog) {
        auto* d = dynamic_cast<epDlgEditBullet*>(CWnd::FromHandlePermanent(dialog));
        esPropGroup* group = d && d->GetPropManager() ? d->GetPropManager()->FindGroup(0x5100) : nullptr;
        esPropItem* item = group ? group->Find(20765) : nullptr;
        if (item) font = item->GetIntValue();
        session.Click(IDCANCEL);
    });
    const int steps = Steps();
    Command(34923);
    session.ExpectModalsDone();
    EXPECT_EQ(font, (int)paras[4]->m_wFont);
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(paras[4]->QueryBulletType(Sheet()), 0);
}

// What the bullets dialog leaves changed in its bag reaches the selected paragraph on OK: a new
// bullet style with the changed distance, in one step of 635 that undo takes back.
TEST_F(ParaView, TheBulletDialogsOkSavesItsBagIntoTheParagraph)
{
    ASSERT_NE(view, nullptr);
    Caret(4, 2);
    Command(34925);
    const esParaStyle* bulleted = paras[4]->GetStyle(Sheet());
    ASSERT_NE(bulleted->m_wBullet, 0);
    const WORD styleBefore = paras[4]->GetStyleIdx();
    const BYTE leading = Sheet()->m_bulletSheet[bulleted->m_wBullet]->m_byLeading;
    session.OnModal(IDD_EDITBULLET, [&](HWND dialog) {
        auto* d = dynamic_cast<epDlgEditBullet*>(CWnd::FromHandlePermanent(dialog));
        esPropGroup* group = d && d->GetPropManager() ? d->GetPropManager()->FindGroup(0x5100) : nullptr;
        if (group) group->UpdateItem(0x5129, leading + 25, 1);
        session.Click(IDOK);
    });
    Command(34923);
    session.ExpectModalsDone();
    const esParaStyle* now = paras[4]->GetStyle(Sheet());
    ASSERT_NE(now->m_wBullet, 0);
    EXPECT_EQ(Sheet()->m_bulletSheet[now->m_wBullet]->m_byLeading, leading + 25);
    EXPECT_EQ(LastCommand(), 635);
    UndoSteps(1);
    EXPECT_EQ(paras[4]->GetStyleIdx(), styleBefore);
}

// The drop-cap command opens its dialog over the caret paragraph's drop-cap bag (the defaults
// for a paragraph without one); OK gives the paragraph a drop cap in one step of 570, undone
// whole; Cancel changes nothing.
TEST_F(ParaView, TheDropCapDialogsOkGivesTheParagraphADropCap)
{
    ASSERT_NE(view, nullptr);
    Caret(2, 2);
    const WORD before = paras[2]->GetStyleIdx();
    ASSERT_EQ(paras[2]->GetStyle(Sheet())->m_wDropcap, 0);
    int lines = -1;
    auto answer = [&](int button) {
        session.OnModal(IDD_DROPCAP, [&, button](HWND dialog) {
            auto* d = dynamic_cast<epDlgDropcap*>(CWnd::FromHandlePermanent(dialog));
            esPropGroup* group = d ? d->GetPropManager()->FindGroup(0x5600) : nullptr;
            esPropItem* item = group ? group->Find(0x5605) : nullptr;
            lines = item ? item->GetIntValue() : -1;
            // An untouched OK writes nothing: the drop cap is switched on first.
            if (button == IDOK) session.Click(IDC_DROPCAP_ENABLE);
            session.Click(button);
        });
    };
    const int steps = Steps();
    answer(IDCANCEL);
    Command(34385);
    session.ExpectModalsDone();
    EXPECT_EQ(lines, 2) << "a new drop cap's two lines";
    EXPECT_EQ(paras[2]->GetStyleIdx(), before);
    EXPECT_EQ(Steps(), steps);
    answer(IDOK);
    Command(34385);
    session.ExpectModalsDone();
    ASSERT_NE(paras[2]->GetStyle(Sheet())->m_wDropcap, 0);
    const esDropcapStyle* drop = Sheet()->m_dropcapSheet.GetStyleObj(paras[2]->GetStyle(Sheet())->m_wDropcap);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->GetLines(), 2);
    EXPECT_EQ(drop->m_wDistance, 5 * 40) << "0.5 mm from the text";
    EXPECT_EQ(paras[1]->GetStyle(Sheet())->m_wDropcap, 0) << "only the caret paragraph";
    EXPECT_EQ(LastCommand(), 570);
    UndoSteps(1);
    EXPECT_EQ(paras[2]->GetStyleIdx(), before);
}

// The break-line buttons over the running page body: enabled by the body's selection flags, the
// command doing nothing for a caret; over two of its blocks the controller gives the first block's break line the width, one step
// that undo takes back, and leaves the last block's alone.
TEST_F(ParaView, TheBreakLinesOfTheSelectedBlocksTakeTheToolbarsWidth)
{
    ASSERT_NE(view, nullptr);
    body->AppendRows(1);
    body->ResetGUArray(1);
    esCell* first = body->GetFirstCell();
    esCell* second = first->m_pNext;
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->GetFirst(), nullptr);
    Caret(2, 1);
    // The buttons follow the body's selection flags; the command acts only over selected blocks.
    for (UINT id : {33244u, 33245u, 33246u})
        EXPECT_EQ(Update(id).enabled, (ui->GetSelFlags() & 0xE000u) ? TRUE : FALSE) << id;
    const int steps = Steps();
    Command(33244);
    EXPECT_EQ(Steps(), steps) << "nothing for a caret";

    ui->GetSelector()->Select(ePos(paras[2], 1, ES_TRIM_NORMAL), ePos(second->GetFirst(), 0, ES_TRIM_NORMAL), 0);
    ui->UpdateSelInfo(1, 1);
    ASSERT_NE(ui->GetSelFlags() & 0xE000u, 0u) << "a selection over blocks";
    for (UINT id : {33244u, 33245u, 33246u}) EXPECT_EQ(Update(id).enabled, TRUE) << id;
    const WORD firstStyle = first->m_wStyle;
    const WORD secondStyle = second->m_wStyle;
    ASSERT_NE(agent->OnBeginModify(561), nullptr);
    EXPECT_EQ(esSetSelBreakLineStyle(*ui, 1, 6), 1);
    agent->OnEndModify(1, 0);
    const esCellStyle* style = Sheet()->m_cellSheet.GetObj(first->m_wStyle);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->m_byWidth[3], 6);
    EXPECT_EQ(second->m_wStyle, secondStyle) << "the last block has no break line";
    EXPECT_EQ(LastCommand(), 561);
    UndoSteps(1);
    EXPECT_EQ(first->m_wStyle, firstStyle);
}

// 5073-5080 set the outline level; the level shows checked for a caret or a selection inside one
// line, not for a selection over lines. Undo gives level 0 back.
TEST_F(ParaView, OutlineLevelSevenIsSetAndCheckedForACaretOrAOneLineSelection)
{
    ASSERT_NE(view, nullptr);
    Caret(2, 3);
    const int steps = Steps();
    Command(5080);
    EXPECT_EQ(paras[2]->GetLevel(), 7);
    EXPECT_EQ(LastCommand(), 650);
    EXPECT_EQ(Update(5080).checked, 1);
    EXPECT_EQ(Update(5079).checked, 0);
    Select(2, 1, 2, 6);
    EXPECT_EQ(Update(5080).checked, 1) << "a selection inside the line";
    Select(2, 1, 3, 6);
    EXPECT_EQ(Update(5080).checked, 0) << "a selection over two lines";
    EXPECT_EQ(Update(5080).enabled, TRUE);
    EXPECT_EQ(Steps(), steps + 1);
    UndoSteps(1);
    EXPECT_EQ(paras[2]->GetLevel(), 0);
}

// Raising and lowering one level at a time, refused at the ends: the commands are disabled
// there, and one paragraph at level 0 in a selection disables lowering them all.
TEST_F(ParaView, LevelsRiseAndFallOneAtATimeWithinZeroAndSeven)
{
    ASSERT_NE(view, nullptr);
    Caret(1, 3);
    EXPECT_EQ(Update(33267).enabled, FALSE) << "level 0 cannot be lowered";
    EXPECT_EQ(Update(33268).enabled, TRUE);
    const int steps = Steps();
    Command(33268);
    EXPECT_EQ(paras[1]->GetLevel(), 1);
    EXPECT_EQ(LastCommand(), 650);
    EXPECT_EQ(Update(33267).enabled, TRUE);
    Select(0, 2, 1, 2);
    EXPECT_EQ(Update(33267).enabled, FALSE) << "paragraph 0 is at level 0";
    Caret(1, 3);
    Command(5080);
    EXPECT_EQ(Update(33268).enabled, FALSE) << "level 7 cannot be raised";
    Command(33267);
    EXPECT_EQ(paras[1]->GetLevel(), 6);
    EXPECT_EQ(Steps(), steps + 3);
    UndoSteps(3);
    EXPECT_EQ(paras[1]->GetLevel(), 0);
}

// Moving the caret's paragraph up past its neighbour and back down, each one step of 640 that
// undo takes back; the first paragraph cannot go up nor the last down.
TEST_F(ParaView, AParagraphMovesPastItsNeighbourAndUndoPutsItBack)
{
    ASSERT_NE(view, nullptr);
    Caret(0, 1);
    EXPECT_EQ(Update(710).enabled, FALSE);
    EXPECT_EQ(Update(711).enabled, TRUE);
    Caret(5, 1);
    EXPECT_EQ(Update(711).enabled, FALSE);
    Caret(2, 1);
    const int steps = Steps();
    Command(710);
    EXPECT_EQ(Order(), (std::vector<int>{0, 2, 1, 3, 4, 5}));
    EXPECT_EQ(LastCommand(), 640);
    EXPECT_EQ(CaretLine(), paras[2]) << "the caret goes with its paragraph";
    Command(711);
    Command(711);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 3, 2, 4, 5}));
    ASSERT_EQ(doc->OnUnset(1), 1);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Steps(), steps + 3);
    UndoSteps(2);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The lines know their places again: a move after the undo works from there.
    Caret(4, 1);
    Command(711);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3, 5, 4}));
}

// The page body's cell takes text columns from the column dialog in one step of 640; none
// removes them again; Cancel changes nothing.
TEST_F(ParaView, TheBodyCellTakesTextColumnsFromTheColumnDialog)
{
    ASSERT_NE(view, nullptr);
    Caret(1, 1);
    auto* cell = static_cast<esCellEx*>(body->GetFirstCell());
    ASSERT_EQ(cell->GetColumnInfo(), nullptr);
    const auto answer = [&](int count, int button) {
        session.OnModal(IDD_COLUMN, [&, count, button](HWND dialog) {
            ::SetDlgItemInt(dialog, IDC_COLUMN_COUNT, (UINT)count, FALSE);
            session.Click(button);
        });
    };
    const int steps = Steps();
    answer(3, IDC_COLUMN_CANCEL);
    Command(700);
    session.ExpectModalsDone();
    EXPECT_EQ(cell->GetColumnInfo(), nullptr);
    EXPECT_EQ(Steps(), steps);
    answer(3, IDC_COLUMN_OK);
    Command(700);
    session.ExpectModalsDone();
    ASSERT_NE(cell->GetColumnInfo(), nullptr);
    EXPECT_EQ(cell->GetColumnInfo()->GetWidthsAndOffsets(nullptr, nullptr), 3);
    EXPECT_EQ(LastCommand(), 640);
    answer(0, IDC_COLUMN_OK);
    Command(700);
    session.ExpectModalsDone();
    EXPECT_EQ(cell->GetColumnInfo(), nullptr);
    EXPECT_EQ(Steps(), steps + 2);
    UndoSteps(1);
    ASSERT_NE(cell->GetColumnInfo(), nullptr) << "undo gives the three columns back";
    EXPECT_EQ(cell->GetColumnInfo()->GetWidthsAndOffsets(nullptr, nullptr), 3);
    UndoSteps(1);
    EXPECT_EQ(cell->GetColumnInfo(), nullptr);
}

// The line feed goes in through the typing road: typed before the flush ran, a character and
// the line feed are one typing step (501) that one undo takes back whole.
TEST_F(ParaView, TheLineFeedJoinsTheTypingBeforeItInOneStep)
{
    ASSERT_NE(view, nullptr);
    Caret(2, 5);
    const std::u16string before = linetest::Text(*paras[2]);
    const int steps = Steps();
    view->SendMessage(WM_CHAR, u'x', 1);
    view->SendMessage(WM_COMMAND, 33325, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(linetest::Text(*paras[2]).substr(0, 7), before.substr(0, 5) + u"x\n");
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastCommand(), 501);
    ASSERT_EQ(doc->OnUnset(1), 1);
    EXPECT_EQ(linetest::Text(*paras[2]), before);
}

// The caret object's properties: with a key waiting nothing opens; then the caret's paragraph
// opens the style manager, whose Cancel changes nothing.
TEST_F(ParaView, TheCaretObjectsPropertiesYieldToWaitingKeys)
{
    ASSERT_NE(view, nullptr);
    int opened = 0;
    session.OnModal(IDD_PSMANAGER, [&](HWND) {
        opened++;
        session.Click(IDCANCEL);
    });
    Caret(1, 2);
    ::PostMessageW(hwnd, WM_KEYUP, VK_SHIFT, 0xC0000001);
    view->SendMessage(WM_COMMAND, 1007, 0);
    EXPECT_EQ(opened, 0) << "a key waits in the queue";
    session.PumpUntilIdle();
    const int steps = Steps();
    Command(1007);
    session.ExpectModalsDone();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Steps(), steps);
}
} // namespace

// Apply to similar (F3): the caret paragraph's look, here its line spacing, goes to every paragraph
// of its kind in one step of 578, undone whole; each keeps its own alignment, and the learnt
// template is not left fixed. Register (34935) learns the looks of the selected paragraphs into
// the sheet's templates without an undo step and tells the count.
TEST_F(ParaView, ApplyToSimilarGivesEveryBodyParagraphTheCaretParagraphsLook)
{
    ASSERT_NE(view, nullptr);
    Caret(4, 3);
    Command(32818);
    ASSERT_EQ(Align(4), 2);
    const short spacing = paras[2]->GetSpacingValue();
    paras[2]->SetSpacingValue((short)(spacing + 100));
    Caret(2, 3);
    EXPECT_EQ(Update(34933).enabled, TRUE);
    EXPECT_EQ(Update(34935).enabled, TRUE);
    std::vector<WORD> before;
    for (esPara* p : paras) before.push_back(p->GetStyleIdx());
    const int steps = Steps();
    Command(34933);
    EXPECT_EQ(LastCommand(), 578);
    EXPECT_EQ(Steps(), steps + 1);
    for (int p = 0; p < 6; ++p) EXPECT_EQ(paras[(size_t)p]->GetSpacingValue(), spacing + 100) << p;
    EXPECT_EQ(Align(4), 2) << "the paragraph keeps its alignment";
    EXPECT_EQ(Align(1), 1);
    for (esParaTmplItem* item = Sheet()->m_paraTmpls.GetHead(); item; item = item->Next())
        EXPECT_EQ(item->m_pTmpl->m_wFlags & 2, 0) << "no template stays fixed";
    UndoSteps(1);
    for (int p = 0; p < 6; ++p)
    {
        EXPECT_EQ(paras[(size_t)p]->GetStyleIdx(), before[(size_t)p]) << p << " undone";
        if (p != 2)
        {
            EXPECT_EQ(paras[(size_t)p]->GetSpacingValue(), spacing) << p << " undone";
        }
    }

    Messages messages;
    Select(3, 2, 4, 4);
    const unsigned templates = Sheet()->m_paraTmpls.GetCount();
    const int learnt = Steps();
    Command(34935);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], u"2 个段落样式已添加到样式表。");
    EXPECT_EQ(Steps(), learnt) << "no undo step";
    EXPECT_GE(Sheet()->m_paraTmpls.GetCount(), templates);
    int centred = 0;
    for (esParaTmplItem* item = Sheet()->m_paraTmpls.GetHead(); item; item = item->Next())
    {
        EXPECT_EQ(item->m_pTmpl->m_wFlags & 2, 0);
        centred += item->m_pTmpl->m_compos.halign() == 2 ? 1 : 0;
    }
    EXPECT_EQ(centred, 1) << "the centred paragraph learnt a template of its own";
}

// With the caret in a framed box the paragraph command is off (no paragraph mode). The
// controller's spreading, asked there without a template word, gives the box's style to the
// document's boxes of a similar style, not to the paragraphs; a box with a template word of its
// own keeps its style, the caret stays in the box, and the step takes it back.
TEST_F(ParaView, InAFramedBoxApplyToSimilarSpreadsTheBoxStyle)
{
    ASSERT_NE(view, nullptr);
    auto* near = new esBoxStyle();
    near->m_wInnerH = 80;
    const WORD similar = (WORD)Sheet()->m_boxSheet.GetIndex(near);
    ASSERT_NE(similar, 0);
    const auto makeBox = [](esPara* para, int pos, WORD kind, WORD style) {
        auto* box = new esTmplBox();
        box->AddChild(1, 24);
        box->SetStyle(kind);
        box->m_wBoxStyle = style;
        EXPECT_TRUE(para->AddChrObj(box, pos, nullptr));
        return box;
    };
    esTmplBox* source = makeBox(paras[0], 1, 0, 0);
    esTmplBox* plain = makeBox(paras[3], 2, 0, similar);
    esTmplBox* own = makeBox(paras[4], 4, 1, similar);
    const WORD sourceInner = Sheet()->m_boxSheet[0]->m_wInnerH;
    ASSERT_NE(sourceInner, 80);
    const WORD style3 = paras[3]->GetStyleIdx();
    ui->CancelSel(ePos(source->box(0)->GetFirst(), 0, ES_TRIM_NORMAL));
    ui->UpdateSelInfo(1, 0);
    EXPECT_EQ(Update(34933).enabled, FALSE);
    Command(34933);
    EXPECT_EQ(plain->m_wBoxStyle, similar) << "the command is off in a box";
    const int steps = Steps();
    ASSERT_NE(agent->OnBeginModify(578), nullptr);
    ui->ApplyParaStyleToSimilar();
    agent->OnEndModify(1, 0);
    EXPECT_EQ(LastCommand(), 578);
    EXPECT_EQ(Sheet()->m_boxSheet[plain->m_wBoxStyle]->m_wInnerH, sourceInner) << "the similar box took the style";
    EXPECT_EQ(own->m_wBoxStyle, similar) << "a template word of its own";
    EXPECT_EQ(paras[3]->GetStyleIdx(), style3) << "paragraphs are left as they are";
    EXPECT_EQ(ui->GetCaretOwner(), source->box(0)->GetFirst()) << "the caret stays in the box";
    UndoSteps(Steps() - steps);
    EXPECT_EQ(plain->m_wBoxStyle, similar);
}

// Refresh (2168) brings the caret paragraph back to the sheet's model in one step of 677, and its
// undo gives the paragraph's own spacing back.
TEST_F(ParaView, RefreshingTheParagraphStyleIsUndoneWhole)
{
    ASSERT_NE(view, nullptr);
    const short spacing = paras[1]->GetSpacingValue();
    paras[1]->SetSpacingValue((short)(spacing + 70));
    Caret(1, 2);
    const int steps = Steps();
    Command(2168);
    EXPECT_EQ(LastCommand(), 677);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_NE(paras[1]->GetSpacingValue(), spacing + 70) << "the model's spacing";
    UndoSteps(1);
    EXPECT_EQ(paras[1]->GetSpacingValue(), spacing + 70) << "undone";
}

// The text style sheet: OK gives the document the dialog's edited copy, Cancel leaves the sheet;
// the copy is the dialog's own, not the document's sheet.
TEST_F(ParaView, TheTextStyleSheetTakesTheDialogsCopyOnlyOnOk)
{
    ASSERT_NE(view, nullptr);
    const DWORD math = Sheet()->m_crMath;
    for (const UINT button : {IDCANCEL, IDOK})
    {
        SCOPED_TRACE(button);
        int opened = 0;
        session.OnModal(IDD_TEXT_FORMAT, [&](HWND dialog) {
            auto* d = dynamic_cast<epDlgTextFormat*>(CWnd::FromHandlePermanent(dialog));
            if (d && d->GetFontSheet() && d->GetFontSheet() != Sheet())
            {
                opened++;
                EXPECT_EQ(d->GetFontSheet()->m_crMath, math);
                d->GetFontSheet()->m_crMath = math ^ 0x00FF00;
            }
            session.Click(button);
        });
        Command(822);
        session.ExpectModalsDone();
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(Sheet()->m_crMath, button == IDOK ? (math ^ 0x00FF00) : math);
    }
}

// A document's text style dialog offers "Set as Default" on its pages: checked, the default
// sheet takes the faces page's variable face and display flags and the formula style page's low
// sixteen bits, keeping its own high ones.
TEST_F(ParaView, SetAsDefaultGivesTheDefaultSheetThePagesValues)
{
    ASSERT_NE(view, nullptr);
    // The default style file goes to private folders.
    uitest::UserFolders folders;
    const bool made = esStyleSheet::GetGlobalStyleSheet() == nullptr;
    if (made) esStyleSheet::GetGlobalSheet()->Initialize();
    esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet();
    ASSERT_NE(global, nullptr);
    const esMathSlot savedSlot = global->GetSlot(3);
    const DWORD savedOptions = global->m_dwFormulaOptions;
    const DWORD savedFlags = global->m_dwFlags;
    global->m_dwFormulaOptions = 0xABCD0000 | (savedOptions & 0xFFFF);
    WORD picked = 0xFFFF;
    bool offered[2] = {};
    session.OnModal(IDD_TEXT_FORMAT, [&](HWND dialog) {
        auto* d = dynamic_cast<epDlgTextFormat*>(CWnd::FromHandlePermanent(dialog));
        ASSERT_NE(d, nullptr);
        epTabWriteFormat* faces = d->GetWriteFormatPage();
        epTabFormulaStyle* style = d->GetFormulaStylePage();
        ASSERT_TRUE(faces && style);
        offered[0] = ::IsWindowVisible(::GetDlgItem(faces->m_hWnd, IDC_WF_SET_DEFAULT)) != FALSE;
        epFontComboBox& variable = faces->m_faces[3];
        WORD own = 0xFFFF;
        variable.GetSelFontID(own);
        for (int i = 0; i < variable.GetCount() && picked == 0xFFFF; i++)
            if ((WORD)variable.GetItemData(i) != own)
            {
                variable.SetCurSel(i);
                variable.GetSelFontID(picked);
            }
        ::SendDlgItemMessageW(faces->m_hWnd, IDC_WF_CHEMISTRY, BM_SETCHECK,
                              ::SendDlgItemMessageW(faces->m_hWnd, IDC_WF_CHEMISTRY, BM_GETCHECK, 0, 0) ? BST_UNCHECKED : BST_CHECKED, 0);
        ::SendDlgItemMessageW(faces->m_hWnd, IDC_WF_SET_DEFAULT, BM_SETCHECK, BST_CHECKED, 0);
        d->GetTab().SelFromPWnd(style);
        session.PumpUntilIdle();
        offered[1] = ::IsWindowVisible(::GetDlgItem(style->m_hWnd, IDC_FST_SET_DEFAULT)) != FALSE;
        ::SendDlgItemMessageW(style->m_hWnd, IDC_FST_COMPACT, BM_SETCHECK,
                              ::SendDlgItemMessageW(style->m_hWnd, IDC_FST_COMPACT, BM_GETCHECK, 0, 0) ? BST_UNCHECKED : BST_CHECKED, 0);
        ::SendDlgItemMessageW(style->m_hWnd, IDC_FST_SET_DEFAULT, BM_SETCHECK, BST_CHECKED, 0);
        session.Click(IDOK);
    });
    Command(822);
    session.ExpectModalsDone();
    const WORD globalFace = global->GetSlot(3).m_wFontID;
    const DWORD globalOptions = global->m_dwFormulaOptions;
    const DWORD globalFlags = global->m_dwFlags;
    const DWORD docOptions = Sheet()->m_dwFormulaOptions;
    global->SetSlot(3, savedSlot.m_szName, savedSlot.m_wStyle);
    global->m_dwFormulaOptions = savedOptions;
    global->m_dwFlags = savedFlags;
    if (made) esStyleSheet::GetGlobalSheet()->Reset();
    EXPECT_TRUE(offered[0]);
    EXPECT_TRUE(offered[1]);
    // Without a second listed face only the flags show the faces page's defaults.
    if (picked != 0xFFFF)
    {
        EXPECT_EQ(globalFace, picked);
    }
    EXPECT_EQ(globalFlags & 0xF, Sheet()->m_dwFlags & 0xF) << "the display flags, chemistry changed";
    EXPECT_EQ(globalOptions >> 16, 0xABCDu) << "the default sheet's high bits stay";
    EXPECT_EQ(globalOptions & 0xFFFF, docOptions & 0xFFFF) << "the page's low bits";
}

// The home tab's first-line indent button gives the caret's paragraph two characters of indent
// and takes them away again; the hanging button makes them hanging. Over a selection the first
// paragraph's toggle decides for all. Each press is one step of its command, undone whole.
TEST_F(ParaView, IndentButtonsToggleTheSelectedParagraphsIndent)
{
    ASSERT_NE(view, nullptr);
    auto special = [&](int p) {
        const esParaStyle* style = paras[(size_t)p]->GetStyle(Sheet());
        const esIndentStyle* indent = Sheet()->m_indentSheet[style->m_wIndent];
        return indent ? (int)indent->m_nSpecial : -1;
    };
    auto hanging = [&](int p) { return paras[(size_t)p]->GetStyle(Sheet())->IsHanging() != 0; };
    Caret(2, 3);
    const WORD style = paras[2]->GetStyleIdx();
    const int steps = Steps();
    EXPECT_EQ(Update(33269).enabled, TRUE);
    Command(33269);
    EXPECT_EQ(special(2), -200);
    EXPECT_FALSE(hanging(2));
    EXPECT_EQ(LastCommand(), 645);
    EXPECT_EQ(special(1), 0) << "only the caret's paragraph";
    Command(34768);
    EXPECT_EQ(special(2), -200);
    EXPECT_TRUE(hanging(2)) << "the hanging button turns the first-line indent into a hanging one";
    EXPECT_EQ(LastCommand(), 646);
    Command(34768);
    EXPECT_EQ(special(2), 0);
    EXPECT_FALSE(hanging(2));
    EXPECT_EQ(Steps(), steps + 3);
    UndoSteps(3);
    EXPECT_EQ(paras[2]->GetStyleIdx(), style);

    // Over two paragraphs, the first with an indent: both lose it.
    Caret(1, 0);
    Command(33269);
    ASSERT_EQ(special(1), -200);
    Select(1, 0, 2, 2);
    Command(33269);
    EXPECT_EQ(special(1), 0);
    EXPECT_EQ(special(2), 0);
}

// The home tab's line spacing: the wider step spreads the caret's paragraph rows, the tighter
// step brings them back, a menu preset sets its own value; consecutive steps are one undo step.
TEST_F(ParaView, LineSpacingStepsAndPresetsReachTheCaretsParagraph)
{
    ASSERT_NE(view, nullptr);
    auto spacing = [&](int p) { return (int)paras[(size_t)p]->GetSpacingValue(); };
    Caret(2, 3);
    const WORD style = paras[2]->GetStyleIdx();
    const int before = spacing(2);
    const int other = spacing(1);
    const int steps = Steps();
    EXPECT_EQ(Update(32829).enabled, TRUE);
    EXPECT_EQ(Update(32815).enabled, TRUE);
    EXPECT_EQ(Update(34563).enabled, TRUE);
    Command(32829);
    const int wider = spacing(2);
    EXPECT_GT(wider, before);
    EXPECT_EQ(LastCommand(), 102);
    EXPECT_EQ(spacing(1), other) << "only the caret's paragraph";
    Command(32829);
    EXPECT_GT(spacing(2), wider);
    Command(32815);
    EXPECT_EQ(spacing(2), wider);
    EXPECT_EQ(Steps(), steps + 1) << "consecutive spacing steps link into one undo step";
    UndoSteps(1);
    EXPECT_EQ(paras[2]->GetStyleIdx(), style);
    EXPECT_EQ(spacing(2), before);

    Command(34566);
    EXPECT_NE(spacing(2), before) << "the 200 preset changes the paragraph";
    UndoSteps(1);
    EXPECT_EQ(spacing(2), before);
}

// Each preset of the line-spacing menu sets its own value; presets in a row are one undo step.
TEST_F(ParaView, EachLineSpacingPresetSetsItsValueAndPresetsInARowAreOneStep)
{
    ASSERT_NE(view, nullptr);
    Caret(2, 3);
    const int before = (int)paras[2]->GetSpacingValue();
    const int steps = Steps();
    const int values[] = {0, 100, 125, 150, 175, 200, 250};
    for (int i = 0; i < 7; ++i)
    {
        Command(34561 + (UINT)i);
        EXPECT_EQ((int)paras[2]->GetSpacingValue(), values[i]) << "preset " << i;
        EXPECT_EQ(LastCommand(), 102);
    }
    EXPECT_EQ(Steps(), steps + 1);
    UndoSteps(1);
    EXPECT_EQ((int)paras[2]->GetSpacingValue(), before);
}

// The ruler's markers reach the selected paragraphs through the controller (family 4): the
// first-line marker right of the left one makes a first-line indent, one step undone whole.
TEST_F(ParaView, TheRulerFamilyReachesTheParagraphsThroughTheController)
{
    ASSERT_NE(view, nullptr);
    Caret(2, 3);
    const WORD style = paras[2]->GetStyleIdx();
    esPropManager bag(Sheet());
    bag.GetPropGroup(0x5100, nullptr)->UpdateItem(0x5110, 1200, 1);
    const int steps = Steps();
    ASSERT_NE(agent->OnBeginModify(645), nullptr);
    ui->SaveProp(&bag, 4);
    agent->OnEndModify(1, 0);
    const esParaStyle* now = paras[2]->GetStyle(Sheet());
    const esIndentStyle* indent = Sheet()->m_indentSheet[now->m_wIndent];
    ASSERT_NE(indent, nullptr);
    EXPECT_NE(indent->m_nSpecial, 0);
    EXPECT_FALSE(now->IsHanging());
    EXPECT_EQ(Steps(), steps + 1);
    UndoSteps(1);
    EXPECT_EQ(paras[2]->GetStyleIdx(), style);
}
