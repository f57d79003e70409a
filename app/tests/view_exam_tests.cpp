// The exam mark-up commands of a document view, sent as the ribbon and the keys send them: the
// mark-up dialog and its counts, choice columns and their checks, the display states of
// answers, analyses and blanks as radio groups, removing answers, and the services not offered
// yet. Each editing command is one undo step that gives the stored bytes back.
#include "app/tests/textview.h"

#include <afxcmdui.h>

#include <string>

#include "app/exam/epdlgblanks.h"
#include "app/tests/examdialogfixture.h"
#include "app/exam/epdlgexam.h"
#include "app/exam/epfrmexam.h"
#include "app/exam/epexamtext.h"
#include "app/exam/epdlginseranswer.h"
#include "app/exam/epdlghidemanager.h"
#include "app/exam/epdlgmarkupexam.h"
#include "app/shell/ephelper.h"
#include "app/tests/appfixture.h"
#include "app/tests/docfixture.h"
#include "testsupport/testsupport.h"
#include "document/core/esundo.h"
#include "document/edit/esselector.h"
#include "document/exam/esques.h"
#include "document/exam/marks/esmarkplan.h"
#include "document/layout/eslinehead.h"
#include "document/style/esbultstyle.h"
#include "document/style/esindentstyle.h"
#include "document/style/esblanklist.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/userdata_fixture.h"

namespace
{
using textview::kLine;

using State = textview::UpdateState;
using Probe = textview::UpdateProbe;

class ExamView : public textview::TextView
{
protected:
    // The mark plan file of these tests lives in a folder of their own.
    estest::UserDataFolder planFolder{"examplan"};
    void Type(const std::u16string& text)
    {
        for (char16_t ch : text)
        {
            view->SendMessage(WM_CHAR, ch, 1);
            session.PumpUntilIdle();
        }
    }
    State Update(UINT id)
    {
        Probe p;
        p.m_nID = id;
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &p, nullptr);
        return p.state;
    }
    std::string Stored() { return doctest::StoredBytes(*doc); }
    // Paragraph p made an answer (command 1851 at its caret): of nature 9.
    void MakeAnswer(int p)
    {
        Caret(p, 1);
        Command(1851);
        ASSERT_EQ(paras[(size_t)p]->GetNature(), 9) << p;
    }
    // The command refused with the caret outside any question, then offered with the caret in
    // paragraph p of the question made of paragraphs 2 and 3 (1850): that question in `ques`;
    // fails fatally where none was made (call it in ASSERT_NO_FATAL_FAILURE).
    void OfferedInNewQuestion(UINT command, int p, esQues*& ques)
    {
        Caret(1, 1);
        EXPECT_EQ(Update(command).enabled, 0) << "no question";
        Select(2, 2, 3, 2);
        Command(1850);
        ques = paras[2]->GetQues();
        ASSERT_NE(ques, nullptr);
        Caret(p, 1);
        EXPECT_EQ(Update(command).enabled, 1);
    }
    // Paragraphs 2 to 4 a question, its middle one an answer.
    void MakeQuestion()
    {
        Select(2, 2, 4, 2);
        Command(1850);
        MakeAnswer(3);
    }

    // The counts' text takes two numbers; the others as the numbered helper gives them.
    apptest::NumberedHelper helper{{2495, u"#2495 %d %d"}};
    apptest::RecordingDialogs dialogs;
};

// Each display command leaves exactly one command of its group checked, the one it sent, with
// the flag words of the exam style as its row says; the other groups stay as they were.
TEST_F(ExamView, DisplayStatesActAsRadioGroupsOnTheExamStylesFlags)
{
    ASSERT_NE(view, nullptr);
    const struct
    {
        UINT id;
        DWORD first;  // the first display word's switches after the command
        DWORD second; // the second's
    } rows[] = {
        {1702, 0x20000, 0},  {1703, 0x80000, 0},  {1701, 0, 0},           {1705, 0x100000, 0},
        {1706, 0x40000, 0},  {1704, 0, 0},        {1708, 0, 0x10},        {1709, 0, 0x8},
        {1707, 0, 0},        {1703, 0x80000, 0},  {1706, 0xC0000, 0},     {1708, 0xC0000, 0x10},
    };
    esQuesStyle* style = Sheet()->GetExamStyle();
    style->m_dwLayout[2] &= ~0x1E0000u;
    style->m_dwLayout[3] &= ~0x18u;
    const DWORD otherFirst = style->m_dwLayout[2], otherSecond = style->m_dwLayout[3];
    for (const auto& r : rows)
    {
        Command(r.id);
        EXPECT_EQ(style->m_dwLayout[2] & 0x1E0000u, r.first) << r.id;
        EXPECT_EQ(style->m_dwLayout[3] & 0x18u, r.second) << r.id;
        EXPECT_EQ(style->m_dwLayout[2] & ~0x1E0000u, otherFirst & ~0x1E0000u) << r.id;
        EXPECT_EQ(style->m_dwLayout[3] & ~0x18u, otherSecond & ~0x18u) << r.id;
        const UINT group = EP_ID_EXAM_VIEW_FIRST + (r.id - EP_ID_EXAM_VIEW_FIRST) / 3 * 3;
        for (UINT id = group; id < group + 3; ++id)
        {
            const State s = Update(id);
            EXPECT_EQ(s.enabled, 1) << id;
            EXPECT_EQ(s.checked, id == r.id ? 1 : 0) << "after " << r.id << ", " << id;
        }
    }
    // A fresh document shows everything: 1701 alone of its group is checked.
    style->m_dwLayout[2] &= ~0x1E0000u;
    EXPECT_EQ(Update(1701).checked, 1);
    EXPECT_EQ(Update(1702).checked, 0);
    EXPECT_EQ(Update(1703).checked, 0);
}

// Hiding answers reaches the document: the state changes and the pages are laid out again, the
// caret where it may stand.
TEST_F(ExamView, HidingAnswersChangesTheVisualStateOfTheDocument)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NO_FATAL_FAILURE(MakeQuestion());
    Select(1, 0, 4, 3);
    Command(1703);
    EXPECT_EQ(Sheet()->GetVisualState(9), 2);
    EXPECT_EQ(ui->GetSelState(), 0) << "the selection is cancelled";
    EXPECT_EQ(Sheet()->IsHidden(paras[3]->GetCompos()), 2u) << "the answer paragraph is hidden";
    Command(1701);
    EXPECT_EQ(Sheet()->GetVisualState(9), 0);
}

// With three selected paragraphs of 2, 2 and 3 columns, two columns (703) is offered but not
// checked; after it, all three have 2 and 703 is checked. One step of 701 gives the bytes back.
TEST_F(ExamView, ChoiceColumnsAreCheckedOnlyWhenEverySelectedParagraphHasThem)
{
    ASSERT_NE(view, nullptr);
    paras[1]->OnSeChoiceColumn(2);
    paras[2]->OnSeChoiceColumn(2);
    paras[3]->OnSeChoiceColumn(3);
    Select(1, 1, 3, 1);
    const std::string before = Stored();
    const int steps = Steps();
    EXPECT_EQ(Update(703).enabled, 1);
    EXPECT_EQ(Update(703).checked, 0);
    EXPECT_EQ(Update(704).checked, 0);
    Command(703);
    EXPECT_EQ(LastCommand(), 701);
    EXPECT_EQ(Steps(), steps + 1);
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(paras[(size_t)p]->GetColumns(), 2) << p;
    EXPECT_EQ(paras[0]->GetColumns(), 0) << "outside the selection";
    EXPECT_EQ(Update(703).checked, 1);
    EXPECT_EQ(Update(702).checked, 0);
    // 708 asks for 7, stored as none, and is checked against none.
    Command(708);
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(paras[(size_t)p]->GetColumns(), 0) << p;
    EXPECT_EQ(Update(708).checked, 1);
    EXPECT_EQ(Update(701).checked, 1);
    ASSERT_EQ(doc->OnUnset(1), 1);
    ASSERT_EQ(doc->OnUnset(1), 1);
    session.PumpUntilIdle();
    EXPECT_EQ(Stored(), before);
}

// Spreading the caret's count needs a table at hand; the caret in a paragraph alone offers the
// counts 701 to 708.
TEST_F(ExamView, ChoiceColumnCommandsNeedAnExamText)
{
    ASSERT_NE(view, nullptr);
    Caret(2, 1);
    EXPECT_EQ(Update(702).enabled, 1);
    EXPECT_EQ(Update(709).checked, 0);
    ui->SetTextUI(nullptr);
    EXPECT_EQ(Update(702).enabled, 0);
    EXPECT_EQ(Update(709).enabled, 0);
}

// Two numbered paragraphs marked up from the dialog become two questions; the counts are told;
// one step of 656 gives the stored bytes back. Cancel changes nothing and tells nothing.
TEST_F(ExamView, MarkUpMakesQuestionsOfNumberedParagraphsAndTellsTheCounts)
{
    ASSERT_NE(view, nullptr);
    esMarkPlan& plan = epGetMarkPlan();
    plan.Clear();
    plan.SetSourceParaType(0);
    EXPECT_EQ(epDlgMarkupExam::EnsureQuestionHead(plan), 1);
    EXPECT_EQ(epDlgMarkupExam::EnsureQuestionHead(plan), 0) << "one default head only";
    Caret(1, 0);
    Type(u"1.");
    Caret(3, 0);
    Type(u"2.");
    Select(1, 0, 4, 3);
    EXPECT_EQ(Update(712).enabled, 1);
    const std::string before = Stored();
    const int steps = Steps();

    session.OnModal(IDD_MARKUPEXAM, [&](HWND) { session.Click(IDCANCEL); });
    Command(712);
    session.ExpectModalsDone();
    EXPECT_EQ(Steps(), steps);
    EXPECT_TRUE(dialogs.shown.empty());

    int heads = -1;
    std::u16string headText;
    session.OnModal(IDD_MARKUPEXAM, [&](HWND dialog) {
        const examfixture::MarkupHeads found = examfixture::HeadsOfMarkup(dialog);
        heads = found.ticked;
        headText = found.last;
        session.Click(IDC_MARKUP_RUN);
    });
    Command(712);
    session.ExpectModalsDone();
    EXPECT_EQ(heads, 1) << "the question head, ticked under its kind";
    EXPECT_FALSE(headText.empty());
    EXPECT_EQ(LastCommand(), 656);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_TRUE(paras[1]->IsQueHead());
    EXPECT_TRUE(paras[3]->IsQueHead());
    EXPECT_NE(paras[1]->GetQues(), paras[3]->GetQues());
    EXPECT_EQ(paras[2]->GetQues(), paras[1]->GetQues());
    EXPECT_EQ(linetest::Text(*paras[1]), std::u16string(kLine)) << "the number goes";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"#2495 2 0");
    EXPECT_EQ(dialogs.shown[0].type, (UINT)MB_ICONINFORMATION);

    ASSERT_EQ(doc->OnUnset(1), 1);
    session.PumpUntilIdle();
    EXPECT_EQ(Stored(), before);
    plan.Clear();
}

// Removing answers from a selection takes the answer paragraph away as one step of 664; with a
// bare caret in the body the whole document is asked for first, and No removes nothing.
TEST_F(ExamView, RemovingAnswersTakesThemAwayAsOneStep)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NO_FATAL_FAILURE(MakeQuestion());
    const std::string before = Stored();
    const int steps = Steps();
    EXPECT_EQ(Update(1694).enabled, 1);

    Caret(2, 1);
    dialogs.answer = IDNO;
    Command(1694);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].number, 2492);
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(paras[3]->GetNature(), 9);

    Select(2, 0, 4, 3);
    Command(1694);
    EXPECT_EQ(dialogs.shown.size(), 1u) << "a selection is not asked about";
    EXPECT_EQ(LastCommand(), 664);
    EXPECT_EQ(Steps(), steps + 1);
    int answers = 0;
    for (esTextLine* l = body->GetFirstCell()->GetFirst(); l; l = l->m_pNext)
        answers += static_cast<esPara*>(l)->GetNature() == 9;
    EXPECT_EQ(answers, 0);
    ASSERT_EQ(doc->OnUnset(1), 1);
    session.PumpUntilIdle();
    EXPECT_EQ(Stored(), before);
}

// With nothing hidden the manager says so; with answers hidden its tree holds the global
// answers ticked and no explanations, and unticked with Space on OK the answers show again.
TEST_F(ExamView, TheHiddenParagraphManagerShowsAgainWhatIsUnchecked)
{
    ASSERT_NE(view, nullptr);
    Sheet()->ShowAllPara();
    Command(34930);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].number, 2497);

    Command(1703);
    ASSERT_EQ(Sheet()->GetVisualState(9), 2);
    int answers = -1, leaves = 0;
    session.OnModal(IDD_HIDEMANAGER, [&](HWND dialog) {
        auto* manager = static_cast<epDlgHideManager*>(CWnd::FromHandle(dialog));
        epCheckTreeCtrl& tree = manager->GetTree();
        HTREEITEM answer = nullptr;
        tree.EnumLeaves(nullptr, [&](HTREEITEM leaf) {
            ++leaves;
            if (tree.GetItemData(leaf) == epDlgHideManager::LeafData(32, 0)) answer = leaf;
        });
        ASSERT_NE(answer, nullptr);
        answers = tree.GetCheckState(answer);
        ASSERT_NO_FATAL_FAILURE(examfixture::ToggleLeafByHand(session, tree, answer));
        EXPECT_EQ(tree.GetCheckState(answer), 0);
        session.Click(IDOK);
    });
    Command(34930);
    session.ExpectModalsDone();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(leaves, 1) << "only the answers are hidden";
    EXPECT_EQ(Sheet()->GetVisualState(9), 0);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// The record on OK: the ticked leaves' bits only, every other byte cleared.
TEST(HideManagerChoices, TheTickedLeavesMakeTheRecord)
{
    BYTE set[33];
    for (BYTE& b : set) b = 0xFF;
    epDlgHideManager::RecordFromLeaves(set, {epDlgHideManager::LeafData(32, 2), epDlgHideManager::LeafData(3, 0),
                                             epDlgHideManager::LeafData(3, 2)});
    EXPECT_EQ(set[32], 0x4);
    EXPECT_EQ(set[3], 0x5);
    for (int i = 0; i < 32; ++i)
    {
        if (i != 3)
        {
            EXPECT_EQ(set[i], 0) << i;
        }
    }
    epDlgHideManager::RecordFromLeaves(set, {});
    for (BYTE b : set) EXPECT_EQ(b, 0);
}

// Answer space: 1716 gives the selected question an answer-space paragraph after its last one
// and blank scheme 5 of the program's list, 1711 scheme 0; a question that ends with one gets
// no second. One step of 689 gives the stored bytes back; outside questions 1716 is disabled.
TEST_F(ExamView, AppendingBlanksAddsAnswerSpaceWithTheCommandsScheme)
{
    ASSERT_NE(view, nullptr);
    esBlankList* list = esStyleSheet::GetBlanks();
    ASSERT_NE(list, nullptr);
    std::vector<esBlankScheme*> made;
    while (list->GetCount() < 6)
    {
        esBlankScheme scheme;
        scheme.m_strName.Format(u"s%d", list->GetCount());
        scheme.m_wBestHeight = (WORD)(200 + list->GetCount());
        made.push_back(list->Add(&scheme, [](esBlankScheme*) { return 1; }));
    }
    const WORD kept0 = list->GetAt(0)->m_wBestHeight, kept5 = list->GetAt(5)->m_wBestHeight;
    list->GetAt(5)->m_wBestHeight = 205;
    list->GetAt(0)->m_wBestHeight = 100;
    esQues* ques = nullptr;
    ASSERT_NO_FATAL_FAILURE(OfferedInNewQuestion(1716, 3, ques));
    const std::string before = Stored();
    const int steps = Steps();
    Command(1716);
    EXPECT_EQ(LastCommand(), 689);
    EXPECT_EQ(Steps(), steps + 1);
    esPara* space = static_cast<esPara*>(paras[3]->m_pNext);
    ASSERT_NE(space, nullptr);
    ASSERT_NE(space, paras[4]);
    EXPECT_EQ(space->GetNature(), 11);
    EXPECT_EQ(space->GetQues(), ques);
    EXPECT_FALSE(space->IsQueHead());
    EXPECT_EQ(ques->GetBlankPercent(), list->GetAt(5)->m_wBestHeight) << "scheme 5";
    auto natures = [&] {
        std::string n;
        for (esTextLine* l = body->GetFirstCell()->GetFirst(); l; l = l->m_pNext)
            n += std::to_string(static_cast<esPara*>(l)->GetNature()) + (static_cast<esPara*>(l)->GetQues() ? "q " : " ");
        return n;
    };
    EXPECT_EQ(natures(), "0 0 8q 8q 11q 0 0 ");
    Command(1711);
    EXPECT_EQ(natures(), "0 0 8q 8q 11q 0 0 ");
    EXPECT_EQ(static_cast<esPara*>(space->m_pNext), paras[4]) << "no second answer space";
    EXPECT_EQ(ques->GetBlankPercent(), list->GetAt(0)->m_wBestHeight) << "scheme 0";
    ASSERT_EQ(doc->OnUnset(1), 1);
    ASSERT_EQ(doc->OnUnset(1), 1);
    session.PumpUntilIdle();
    EXPECT_EQ(Stored(), before);
    list->GetAt(0)->m_wBestHeight = kept0;
    list->GetAt(5)->m_wBestHeight = kept5;
    for (esBlankScheme* scheme : made) list->Delete(scheme);
}

// Compiled sections go into an empty body paragraph: paragraph 5 is emptied, paragraph 0
// becomes a title and paragraphs 2 to 4 a question whose paragraph 3 is its answer.
class CompiledSections : public ExamView
{
protected:
    void SetUp() override
    {
        ASSERT_NE(view, nullptr);
        Select(5, 0, 5, paras[5]->length());
        ui->DeleteSel(0, 1);
        ui->UpdateSelInfo(1, 1);
        ASSERT_EQ(paras[5]->length(), 0);
    }
    void MakeTitle(int p, int nature)
    {
        esParaStyle* style = Sheet()->m_paraSheet.GetStyleObj(0)->Clone();
        style->SetNature(nature);
        paras[(size_t)p]->ResetParaSIdx((WORD)Sheet()->m_paraSheet.GetIndex(style), nullptr);
        paras[(size_t)p]->OnParaStyleChanged(Sheet());
        paras[(size_t)p]->ResetupStyles(Sheet());
    }
    // The natures of the body's paragraphs, and their texts where asked.
    std::vector<esPara*> Body()
    {
        std::vector<esPara*> out;
        for (esTextLine* l = body->GetFirstCell()->GetFirst(); l; l = l->m_pNext) out.push_back(static_cast<esPara*>(l));
        return out;
    }
    void AnswerDialog(int button, int choice)
    {
        session.OnModal(IDD_INSERANSWER, [this, button, choice](HWND dialog) {
            EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_INSERANSWER_ANSWERS), (UINT)BST_CHECKED) << "answers preselected";
            if (choice >= 0)
            {
                for (int i = 0; i < 3; ++i)
                    ::CheckDlgButton(dialog, IDC_INSERANSWER_ANSWERS + i, i == choice ? BST_CHECKED : BST_UNCHECKED);
            }
            session.Click(button);
        });
    }
    // The answers compiled (2083) through the answer dialog's button and choice.
    void CompileAnswers(int button, int choice)
    {
        AnswerDialog(button, choice);
        Command(2083);
        session.ExpectModalsDone();
    }
};

// Contents: every heading becomes an entry of nature 14 at its level with a tab and its page
// number, in place of the empty paragraph, the caret at the start of the last entry; one step
// of 678 gives the bytes back.
TEST_F(CompiledSections, ContentsListTheHeadingsInPlaceOfTheEmptyParagraph)
{
    MakeTitle(0, 1);
    MakeTitle(2, 1);
    Caret(5, 0);
    EXPECT_EQ(Update(2080).enabled, 1);
    const std::string before = Stored();
    const int steps = Steps();
    Command(2080);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(LastCommand(), 678);
    EXPECT_EQ(Steps(), steps + 1);
    const std::vector<esPara*> now = Body();
    ASSERT_EQ(now.size(), 7u) << "two entries in place of one empty paragraph";
    EXPECT_EQ(now[4], paras[4]);
    for (int i : {5, 6})
    {
        esPara* heading = paras[i == 5 ? 0 : 2];
        EXPECT_EQ(now[(size_t)i]->GetNature(), 14) << i;
        EXPECT_EQ(now[(size_t)i]->GetLevel(), 1) << i;
        const std::u16string number = std::u16string(u"\t") + (char16_t)(u'0' + heading->GetPageNumber());
        EXPECT_EQ(linetest::Text(*now[(size_t)i]), std::u16string(kLine) + number) << i;
    }
    EXPECT_EQ(ui->GetCaretOwner(), now[6]);
    EXPECT_EQ(ui->GetSelState(), 0);
    ASSERT_EQ(doc->OnUnset(1), 1);
    session.PumpUntilIdle();
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Body().size(), 6u);
}

// A wrong place or an empty outline is told and changes nothing; the blank line never changes
// the document and stays disabled.
TEST_F(CompiledSections, WrongPlacesAndEmptyResultsChangeNothing)
{
    const struct
    {
        int caret;    // the caret's paragraph
        int title;    // a title made first, -1 none
        const char16_t* told; // the start of the message
    } rows[] = {
        {1, 0, u"只能将目录插入"}, // a paragraph with text
        {0, 0, u"只能将目录插入"}, // a title
        {5, -1, u"没有发现什么目录"}, // no headings
    };
    for (const auto& r : rows)
    {
        if (r.title >= 0) MakeTitle(r.title, 1);
        Caret(r.caret, 0);
        const std::string before = Stored();
        dialogs.shown.clear();
        Command(2080);
        ASSERT_EQ(dialogs.shown.size(), 1u) << r.caret;
        EXPECT_EQ(dialogs.shown[0].text.rfind(r.told, 0), 0u) << r.caret;
        EXPECT_EQ(Stored(), before) << r.caret;
        EXPECT_EQ(Body().size(), 6u) << r.caret;
        if (r.title >= 0) MakeTitle(r.title, 0);
    }
    Select(4, 0, 5, 0);
    dialogs.shown.clear();
    Command(2080);
    EXPECT_TRUE(dialogs.shown.empty()) << "a selection is refused silently";
    EXPECT_EQ(Body().size(), 6u);

    Caret(5, 0);
    EXPECT_EQ(Update(1199).enabled, 0);
    const std::string before = Stored();
    Command(1199);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(ui->OnInsertBlankLine(0), 0);
}

// Answers: the dialog preselects answers only; its choice decides which paragraphs of the
// question go in. Cancel inserts nothing; explanations only finds none and says so; answers
// only gives the answer's text as body text in one step of 678 that gives the bytes back.
TEST_F(CompiledSections, AnswersComeFromTheQuestionsByTheDialogsChoice)
{
    MakeQuestion();
    Caret(5, 0);
    EXPECT_EQ(Update(2083).enabled, 1);
    const std::string before = Stored();
    const int steps = Steps();

    AnswerDialog(IDCANCEL, -1);
    Command(2083);
    session.ExpectModalsDone();
    EXPECT_EQ(Steps(), steps);
    EXPECT_TRUE(dialogs.shown.empty());

    CompileAnswers(IDOK, 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text.rfind(u"文档中未发现对应内容", 0), 0u);
    EXPECT_EQ(Stored(), before);

    CompileAnswers(IDOK, -1);
    EXPECT_EQ(LastCommand(), 678);
    const std::vector<esPara*> now = Body();
    ASSERT_EQ(now.size(), 6u) << "one answer in place of the empty paragraph";
    EXPECT_NE(now[5], paras[5]);
    EXPECT_EQ(now[5]->GetNature(), 0);
    EXPECT_EQ(now[5]->GetQues(), nullptr);
    EXPECT_EQ(linetest::Text(*now[5]), linetest::Text(*paras[3]));
    EXPECT_EQ(ui->GetCaretOwner(), now[5]);
    ASSERT_EQ(doc->OnUnset(1), 1);
    session.PumpUntilIdle();
    EXPECT_EQ(Stored(), before);
}

// The exam style dialog shows the style's texts; Cancel keeps them; OK with a changed text is
// one step of 662 whose undo gives the style and the stored bytes back; the redo applies the
// change again.
TEST_F(ExamView, ExamStyleDialogChangesTheTextsAsOneStep)
{
    ASSERT_NE(view, nullptr);
    Select(1, 0, 4, 3);
    EXPECT_EQ(Update(1742).enabled, 1);
    esQuesStyle* style = Sheet()->GetExamStyle();
    const esQuesStyle kept(*style);
    const std::string before = Stored();
    const int steps = Steps();

    std::u16string shown;
    session.OnModal(IDD_EXAMSTYLE, [&](HWND) {
        // The choice page's answer brackets, on the second tab.
        session.Tab(IDC_EXAMSTYLE_TAB).Select(1);
        HWND page = session.Page(IDD_EXAMCHOICE);
        ASSERT_NE(page, nullptr);
        WCHAR text[32] = {};
        ::GetDlgItemTextW(page, IDC_EXAMPAGE_LEFT_BRACKET, text, 32);
        shown = text;
        ::SetDlgItemTextW(page, IDC_EXAMPAGE_LEFT_BRACKET, u"<<");
        ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_EXAMPAGE_LEFT_BRACKET, CBN_EDITCHANGE),
                       (LPARAM)::GetDlgItem(page, IDC_EXAMPAGE_LEFT_BRACKET));
        session.Click(IDCANCEL);
    });
    Command(1742);
    session.ExpectModalsDone();
    EXPECT_EQ(shown, std::u16string(kept.m_strTexts[0].GetString()));
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(style->GetModifyFlags(kept), 0u) << "Cancel keeps the style";

    session.OnModal(IDD_EXAMSTYLE, [&](HWND dialog) {
        session.Tab(IDC_EXAMSTYLE_TAB).Select(1);
        HWND page = session.Page(IDD_EXAMCHOICE);
        ASSERT_NE(page, nullptr);
        ::SetDlgItemTextW(page, IDC_EXAMPAGE_RIGHT_BRACKET, u"]]");
        ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_EXAMPAGE_RIGHT_BRACKET, CBN_EDITCHANGE),
                       (LPARAM)::GetDlgItem(page, IDC_EXAMPAGE_RIGHT_BRACKET));
        ::CheckDlgButton(dialog, IDC_EXAMSTYLE_APPLY_ALL, BST_CHECKED);
        session.Click(IDOK);
    });
    Command(1742);
    session.ExpectModalsDone();
    EXPECT_EQ(LastCommand(), 662);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(std::u16string(style->m_strTexts[1].GetString()), u"]]");
    EXPECT_EQ(style->GetModifyFlags(kept), 0x4u) << "only the answer box's right bracket changed";
    EXPECT_NE(Stored(), before);
    ASSERT_EQ(doc->OnUnset(1), 1);
    session.PumpUntilIdle();
    EXPECT_EQ(style->GetModifyFlags(kept), 0u);
    EXPECT_EQ(Stored(), before);
    ASSERT_EQ(doc->OnUnset(0), 1);
    session.PumpUntilIdle();
    EXPECT_EQ(std::u16string(style->m_strTexts[1].GetString()), u"]]");

    ui->SetTextUI(nullptr);
    EXPECT_EQ(Update(1742).enabled, 0);
}

// OK without a change records no undo data (flags 0), with the apply-to-all choice as well: the
// document's bytes and history stay as they were.
TEST_F(ExamView, AnUnchangedExamStyleRecordsNothing)
{
    ASSERT_NE(view, nullptr);
    Select(1, 0, 4, 3);
    esQuesStyle* style = Sheet()->GetExamStyle();
    const esQuesStyle kept(*style);
    const std::string before = Stored();
    const int steps = Steps();
    for (const bool all : {false, true})
    {
        session.OnModal(IDD_EXAMSTYLE, [&](HWND dialog) {
            ::CheckDlgButton(dialog, IDC_EXAMSTYLE_APPLY_ALL, all ? BST_CHECKED : BST_UNCHECKED);
            session.Click(IDOK);
        });
        EXPECT_EQ(view->GetAgent()->EditExamStyle(), 1) << all;
        session.ExpectModalsDone();
        EXPECT_EQ(style->GetModifyFlags(kept), 0u) << all;
        EXPECT_EQ(Steps(), steps) << all << ": nothing recorded";
        EXPECT_EQ(Stored(), before) << all;
    }
}

// Each question's first answer shows the question's number as a fixed tag and every answer is
// indented one and a half font heights; the step gives the bytes back.
TEST_F(CompiledSections, AnswersCarryTheirQuestionsNumbers)
{
    Select(1, 2, 2, 2);
    Command(1850);
    Select(3, 2, 4, 2);
    Command(1850);
    for (int p : {2, 4}) ASSERT_NO_FATAL_FAILURE(MakeAnswer(p));
    ASSERT_TRUE(paras[1]->IsQueHead());
    ASSERT_TRUE(paras[3]->IsQueHead());
    ASSERT_NE(paras[1]->GetQues(), paras[3]->GetQues());
    // The numbers the question heads show.
    std::u16string numbers[2];
    for (int q = 0; q < 2; ++q)
    {
        const esBullet* number = paras[(size_t)(1 + 2 * q)]->GetBullet();
        ASSERT_NE(number, nullptr) << q;
        numbers[q] = std::u16string(number->GetString().GetString(), (size_t)number->GetString().GetLength());
        ASSERT_FALSE(numbers[q].empty()) << q;
    }
    ASSERT_NE(numbers[0], numbers[1]);
    Caret(5, 0);
    const std::string before = Stored();
    CompileAnswers(IDOK, -1);
    EXPECT_EQ(LastCommand(), 678);
    const std::vector<esPara*> now = Body();
    ASSERT_EQ(now.size(), 7u) << "two answers in place of the empty paragraph";
    for (int q = 0; q < 2; ++q)
    {
        esPara* answer = now[(size_t)(5 + q)];
        EXPECT_EQ(linetest::Text(*answer), linetest::Text(*paras[(size_t)(2 + 2 * q)])) << q;
        const esParaStyle* style = answer->GetStyle(Sheet());
        ASSERT_NE(style, nullptr) << q;
        const esBultStyle* tag = Sheet()->m_bulletSheet[style->m_wAutoHead];
        ASSERT_NE(tag, nullptr) << q << ": the answer has a head tag";
        EXPECT_EQ(tag->m_wCode, 127) << q;
        EXPECT_EQ(tag->m_byFlags, 16) << q;
        EXPECT_EQ(std::u16string(tag->m_strPrefix.GetString(), (size_t)tag->m_strPrefix.GetLength()), numbers[q])
            << q << ": its question's number";
        ASSERT_NE(answer->GetLineHead(), nullptr) << q;
        EXPECT_EQ(answer->GetLineHead()->GetTagStyle(), tag) << q << ": the tag is shown";
        const esIndentStyle* indent = Sheet()->m_indentSheet[style->m_wIndent];
        ASSERT_NE(indent, nullptr) << q;
        EXPECT_EQ(indent->m_nLeft, -150) << q << ": one and a half font heights";
    }
    ASSERT_EQ(doc->OnUnset(1), 1);
    session.PumpUntilIdle();
    EXPECT_EQ(Stored(), before);
}

// Only a question's first answer shows the number: its second answer carries no tag of its own.
TEST_F(CompiledSections, OnlyTheFirstAnswerOfAQuestionShowsItsNumber)
{
    Select(1, 2, 4, 2);
    Command(1850);
    for (int p : {2, 4}) ASSERT_NO_FATAL_FAILURE(MakeAnswer(p));
    ASSERT_TRUE(paras[1]->IsQueHead());
    ASSERT_EQ(paras[4]->GetQues(), paras[1]->GetQues()) << "one question over four paragraphs";
    ASSERT_NE(paras[1]->GetBullet(), nullptr);
    Caret(5, 0);
    CompileAnswers(IDOK, -1);
    const std::vector<esPara*> now = Body();
    ASSERT_EQ(now.size(), 7u);
    const esParaStyle* first = now[5]->GetStyle(Sheet());
    const esParaStyle* second = now[6]->GetStyle(Sheet());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->m_wAutoHead, 0) << "the first answer shows the number";
    EXPECT_EQ(second->m_wAutoHead, 0) << "the second shows none";
    EXPECT_EQ(second->m_wIndent, first->m_wIndent) << "both take the answers' indent";
}

// The services not offered yet tell so and change nothing.
TEST_F(ExamView, ServicesNotOfferedTellSo)
{
    ASSERT_NE(view, nullptr);
    const int steps = Steps();
    for (UINT id : {2081u, 2082u, 2084u, 880u}) Command(id);
    ASSERT_EQ(dialogs.shown.size(), 4u);
    for (const auto& s : dialogs.shown) EXPECT_EQ(s.number, 2496);
    EXPECT_EQ(Steps(), steps);
}
// Each removal asks its own question about the whole document when nothing is selected; No
// records nothing, and a selection is not asked about.
TEST_F(ExamView, EachRemovalAsksItsQuestionForTheWholeDocument)
{
    ASSERT_NE(view, nullptr);
    const struct
    {
        UINT command;
        WORD question;
    } rows[] = {{1694, 2492}, {1695, 2493}, {1696, 2494}};
    const int steps = Steps();
    for (const auto& r : rows)
    {
        dialogs.shown.clear();
        Caret(2, 1);
        dialogs.answer = IDNO;
        Command(r.command);
        ASSERT_EQ(dialogs.shown.size(), 1u) << r.command;
        EXPECT_EQ(dialogs.shown[0].number, r.question);
        EXPECT_EQ(dialogs.shown[0].type, (UINT)MB_YESNO);
        EXPECT_EQ(Steps(), steps) << r.command;
        Select(1, 0, 3, 2);
        Command(r.command);
        EXPECT_EQ(dialogs.shown.size(), 1u) << r.command << ": a selection is not asked about";
    }
}

// The separator after question numbers: the current one is checked, the other enabled; setting
// the current one again changes nothing, the other one changes the sheet and comes back.
TEST_F(ExamView, TheNumberSeparatorChangesOnlyWhenItDiffers)
{
    ASSERT_NE(view, nullptr);
    epUIViewAgent* agent = view->GetAgent();
    Sheet()->SetNumSep(0);
    const struct
    {
        UINT command;
        int changed;
        int dash;
        int pointState, dashState;
    } rows[] = {{34976, 0, 0, 3, 1}, {34977, 1, 1, 1, 3}, {34977, 0, 1, 1, 3}, {34976, 1, 0, 3, 1}};
    for (const auto& r : rows)
    {
        const DWORD sep = r.command == 34977 ? 2048 : 0;
        EXPECT_EQ(agent->SetNumberSeparator(sep), r.changed) << r.command;
        EXPECT_EQ(Sheet()->GetNumSep(), r.dash) << r.command;
        EXPECT_EQ(agent->GetNumberSeparatorState(0), r.pointState) << r.command;
        EXPECT_EQ(agent->GetNumberSeparatorState(2048), r.dashState) << r.command;
        const State point = Update(34976), dash = Update(34977);
        EXPECT_EQ(point.enabled, 1);
        EXPECT_EQ(point.checked, r.pointState == 3 ? 1 : 0) << r.command;
        EXPECT_EQ(dash.checked, r.dashState == 3 ? 1 : 0) << r.command;
    }
    Command(34977);
    EXPECT_EQ(Sheet()->GetNumSep(), 1) << "the ribbon's command";
    Command(34976);
    EXPECT_EQ(Sheet()->GetNumSep(), 0);
    epUIViewAgent detached;
    EXPECT_EQ(detached.GetNumberSeparatorState(0), 0) << "no style sheet";
    EXPECT_EQ(detached.SetNumberSeparator(2048), 0);
}

// A mark-up whose undo step is refused marks nothing up and tells no counts.
TEST_F(ExamView, ARefusedMarkUpTellsNoCounts)
{
    ASSERT_NE(view, nullptr);
    esMarkPlan& plan = epGetMarkPlan();
    plan.Clear();
    plan.SetSourceParaType(0);
    epDlgMarkupExam::EnsureQuestionHead(plan);
    Caret(1, 0);
    Type(u"1.");
    Select(1, 0, 4, 3);
    const std::string before = Stored();
    doc->OnPlaying(1);
    session.OnModal(IDD_MARKUPEXAM, [&](HWND) { session.Click(IDC_MARKUP_RUN); });
    EXPECT_EQ(view->GetAgent()->MarkupExam(), -1);
    session.ExpectModalsDone();
    doc->OnPlaying(0);
    EXPECT_TRUE(dialogs.shown.empty()) << "no \"0, 0\" counts";
    EXPECT_FALSE(paras[1]->IsQueHead());
    EXPECT_EQ(Stored(), before);
    plan.Clear();
}

// The numbered texts take their values in their placeholders; a text with other placeholders
// than values gives way to the built-in one.
TEST(ExamTexts, ValuesGoInThePlaceholdersOfASoundText)
{
    const WCHAR* counts = u"本次完成新增试题 %d 个, 修正现有试题 %d 个.";
    const struct
    {
        const WCHAR* text;
        std::u16string shown;
    } rows[] = {
        {counts, u"本次完成新增试题 3 个, 修正现有试题 2 个."},
        {u"Added %d, corrected %d.", u"Added 3, corrected 2."},
        {u"100%% %s/%d", u"100% 3/2"},
        {u"%d only", u"本次完成新增试题 3 个, 修正现有试题 2 个."},
        {u"%d %d %d", u"本次完成新增试题 3 个, 修正现有试题 2 个."},
        {u"%n %d", u"本次完成新增试题 3 个, 修正现有试题 2 个."},
        {u"%ls %d", u"本次完成新增试题 3 个, 修正现有试题 2 个."},
        {u"trailing %", u"本次完成新增试题 3 个, 修正现有试题 2 个."},
        {u"", u"本次完成新增试题 3 个, 修正现有试题 2 个."},
        {nullptr, u"本次完成新增试题 3 个, 修正现有试题 2 个."},
    };
    for (const auto& r : rows)
        EXPECT_EQ(std::u16string(epFillExamText(r.text, counts, {zwstr(u"3"), zwstr(u"2")}).GetString()), r.shown)
            << (r.text ? testsupport::U8(r.text) : "null");
}

// Typed heights: a number of at most two decimals within the range, in hundredths.
TEST(ExamBlankHeights, TypedHeightsAreReadWithinTheirRange)
{
    const struct
    {
        const WCHAR* text;
        int high;
        int ok;
        int value;
    } rows[] = {
        {u"1", 20000, 1, 100},      {u"1.5", 20000, 1, 150},   {u"200.00", 20000, 1, 20000}, {u"200.01", 20000, 0, 0},
        {u"0.50", 20000, 0, 0},     {u" 2.25 ", 20000, 1, 225}, {u"100.01", 10000, 0, 0},    {u"100", 10000, 1, 10000},
        {u".5", 20000, 0, 0},       {u"1.234", 20000, 0, 0},   {u"abc", 20000, 0, 0},        {u"", 20000, 0, 0},
        {u"-1", 20000, 0, 0},       {u"99999999999", 20000, 0, 0},
    };
    for (const auto& r : rows)
    {
        int value = 0;
        EXPECT_EQ(epParseBlankHeight(r.text, kBlankHeightMin, r.high, value), r.ok) << testsupport::U8(r.text);
        EXPECT_EQ(value, r.value) << testsupport::U8(r.text);
    }
    EXPECT_EQ(std::u16string(epFormatBlankHeight(12550).GetString()), u"125.50");
    EXPECT_EQ(std::u16string(epFormatBlankHeight(100).GetString()), u"1.00");
}

// The manager's buttons: the default scheme on the first line is neither deleted nor moved, and
// nothing moves above it.
TEST(ExamBlankManager, ButtonsKeepTheDefaultSchemeFirst)
{
    const struct
    {
        int sel, count, buttons;
    } rows[] = {{-1, 3, 0}, {0, 3, 2}, {1, 3, 1 | 2 | 8}, {2, 3, 1 | 2 | 4}, {1, 2, 1 | 2}, {3, 5, 1 | 2 | 4 | 8}, {4, 5, 1 | 2 | 4}};
    for (const auto& r : rows) EXPECT_EQ(epDlgBlank::ButtonsFor(r.sel, r.count), r.buttons) << r.sel << " of " << r.count;
    esBlankScheme named;
    named.m_strName = u"wide";
    EXPECT_EQ(std::u16string(epDlgBlank::LineText(&named).GetString()), u"wide");
}

// The question properties: the selected question's best height shows, a new one typed goes to
// the question as one step of 679, an untouched box leaves its flag, Cancel changes nothing.
TEST_F(ExamView, QuestionPropertiesWriteTheTypedHeightAsOneStep)
{
    ASSERT_NE(view, nullptr);
    esQues* ques = nullptr;
    ASSERT_NO_FATAL_FAILURE(OfferedInNewQuestion(1741, 2, ques));
    const int steps = Steps();
    const int best = ques->GetBlankPercent(), min = ques->GetBlankMinPercent();
    const std::string before = Stored();

    session.OnModal(IDD_EXAMPROP, [&](HWND dialog) {
        EXPECT_EQ(::SendMessageW(::GetDlgItem(dialog, IDC_EXAMPROP_TAB), TCM_GETITEMCOUNT, 0, 0), 1)
            << "one tab: the blank space";
        HWND page = session.Page(IDD_TABBLANK);
        ASSERT_NE(page, nullptr) << "the blank-space page";
        ::SetDlgItemTextW(page, IDC_BLANK_BEST, u"150");
        session.Click(IDCANCEL);
    });
    Command(1741);
    session.ExpectModalsDone();
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(ques->GetBlankPercent(), best);

    std::u16string shown;
    int box = -1;
    session.OnModal(IDD_EXAMPROP, [&](HWND) {
        HWND page = nullptr;
        shown = examfixture::BlankHeightShown(session, page);
        ASSERT_NE(page, nullptr) << "the blank-space page";
        box = (int)::IsDlgButtonChecked(page, IDC_BLANK_ACROSS);
        ::SetDlgItemTextW(page, IDC_BLANK_BEST, u"0.5");
        session.Click(IDOK);
        // Refused: the range is told and the dialog stays.
        ::SetDlgItemTextW(page, IDC_BLANK_BEST, u"1.5");
        session.Click(IDOK);
    });
    Command(1741);
    session.ExpectModalsDone();
    EXPECT_EQ(shown, std::u16string(epFormatBlankHeight(best).GetString()));
    EXPECT_NE(box, 2) << "one question: its flag is definite";
    ASSERT_EQ(dialogs.shown.size(), 1u) << "the range told once";
    EXPECT_EQ(LastCommand(), 679);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(ques->GetBlankPercent(), 150);
    EXPECT_EQ(ques->GetBlankMinPercent(), min) << "the untouched height stays";
    ASSERT_EQ(doc->OnUnset(1), 1);
    session.PumpUntilIdle();
    EXPECT_EQ(ques->GetBlankPercent(), best);
    EXPECT_EQ(Stored(), before);
}

// Space after questions by the dialog: the chosen scheme's height goes to the selected question
// as one step of 690; without question parts the command is disabled.
TEST_F(ExamView, SpaceAfterQuestionsTakesTheDialogsScheme)
{
    ASSERT_NE(view, nullptr);
    esBlankList* list = esStyleSheet::GetBlanks();
    ASSERT_NE(list, nullptr);
    esBlankScheme wide;
    wide.m_strName = u"wide for the dialog";
    wide.m_wBestHeight = 321;
    esBlankScheme* made = list->Add(&wide, [](esBlankScheme*) { return 1; });
    ASSERT_NE(made, nullptr);
    const int index = list->GetCount() - 1;
    esQues* ques = nullptr;
    ASSERT_NO_FATAL_FAILURE(OfferedInNewQuestion(2051, 3, ques));
    const int steps = Steps();
    session.OnModal(IDD_APPENDBLANKS, [&](HWND dialog) {
        ::SendDlgItemMessageW(dialog, IDC_APPEND_SCHEME, CB_SETCURSEL, (WPARAM)(index + 1), 0);
        session.Click(IDOK);
    });
    Command(2051);
    session.ExpectModalsDone();
    EXPECT_EQ(LastCommand(), 690);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(ques->GetBlankPercent(), 321);
    session.OnModal(IDD_APPENDBLANKS, [&](HWND) { session.Click(IDCANCEL); });
    Command(2051);
    session.ExpectModalsDone();
    EXPECT_EQ(Steps(), steps + 1) << "Cancel records nothing";
    list->Delete(made);
}

// The blank-space manager edits a copy: Cancel keeps the program's list, a scheme saved on OK
// joins it; an empty name is refused.
TEST_F(ExamView, TheBlankManagerSavesASchemeIntoTheProgramsList)
{
    ASSERT_NE(view, nullptr);
    esBlankList* list = esStyleSheet::GetBlanks();
    ASSERT_NE(list, nullptr);
    const int count = list->GetCount();
    auto saveNamed = [&](const WCHAR* name, int button) {
        session.OnModal(IDD_BLANKMANAGER, [&, name, button](HWND dialog) {
            ::SetDlgItemTextW(dialog, IDC_BLANK_NAME, name);
            ::SetDlgItemTextW(dialog, IDC_BLANK_BEST, u"150.25");
            ::SetDlgItemTextW(dialog, IDC_BLANK_MIN, u"2");
            session.Click(IDC_BLANK_SAVE);
            session.Click(button);
        });
        Command(2050);
        session.ExpectModalsDone();
    };
    saveNamed(u"tall", IDCANCEL);
    EXPECT_EQ(list->GetCount(), count) << "Cancel";
    dialogs.shown.clear();
    saveNamed(u"", IDOK);
    EXPECT_EQ(dialogs.shown.size(), 1u) << "the empty name told";
    EXPECT_EQ(list->GetCount(), count);
    saveNamed(u"tall", IDOK);
    ASSERT_EQ(list->GetCount(), count + 1);
    esBlankScheme* tall = list->GetLast();
    EXPECT_EQ(std::u16string(tall->m_strName.GetString()), u"tall");
    EXPECT_EQ(tall->m_wBestHeight, 15025);
    EXPECT_EQ(tall->m_wMinHeight, 200);
    list->Delete(tall);
}
} // namespace
