// The view agent's selection commands through their dialogs: the text between a head and a
// tail, paragraphs of a kind, questions, text of a format, and the pending notice.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/agents/epviewcaret.h"
#include "app/find/epdlgcutsel.h"
#include "app/find/epdlgexamfinder.h"
#include "app/find/epdlgparaselector.h"
#include "app/find/epdlgsearchprogress.h"
#include "app/find/epdlgtextselector.h"
#include "app/shell/epdocument.h"
#include "app/tests/appfixture.h"
#include "app/tests/bodyfixture.h"
#include "app/tests/viewfixture.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "document/core/epinput.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "platform/testing/uidriver.h"

namespace
{
const std::u16string kNoFeature = u"没有找到符合指定特征的段落";
const std::u16string kNoQuestion = u"没有找到满足条件的试题";

// A writing document whose body holds the paragraphs, shown in an editor view whose agent's
// controller edits the body, the caret at the start.
class Filtering : public ::testing::Test
{
protected:
    void Open(const std::vector<std::u16string>& texts)
    {
        epDlgCutSel::ResetKept();
        epDlgTextSelector::ResetMask();
        table = bodytest::WriteBody(doc, texts);
        view = viewtest::MakeView(0);
        a.Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
        ui = doc->GetTextUI();
        ui->SetTextUI(table);
        ui->CancelSel(Line(0)->first());
    }
    ~Filtering() override
    {
        if (ui) ui->SetTextUI(nullptr);
        epViewCaret::Release();
        // The dialogs' buttons were clicked: the pointer goes back where later tests expect it.
        ::SetCursorPos(0, 0);
    }
    esTextLine* Line(int i)
    {
        esTextLine* l = table->GetFirstCell()->GetFirst();
        while (i-- > 0 && l) l = l->m_pNext;
        return l;
    }
    int LineNo(const esTextLine* line)
    {
        int n = 0;
        for (esTextLine* l = table->GetFirstCell()->GetFirst(); l; l = l->m_pNext, ++n)
            if (l == line) return n;
        return -1;
    }
    // (first line, start, last line, end) of every selected item.
    std::vector<std::vector<int>> Selected()
    {
        std::vector<std::vector<int>> out;
        for (esSelItem* i = ui->GetSelector()->first(); i; i = i->next())
            out.push_back({LineNo(i->GetSite1().Owner()), i->GetSite1().Pos(), LineNo(i->GetSite2().Owner()),
                           i->GetSite2().Pos()});
        return out;
    }
    // Types the texts into the head-and-tail dialog's fields and presses OK.
    void AnswerCutSel(const std::u16string& head, const std::u16string& tail, const std::u16string& middle = u"")
    {
        session.OnModal(IDD_CUTSEL, [=, this](HWND dialog) {
            ::SetDlgItemTextW(dialog, IDC_CUTSEL_HEAD, head.c_str());
            ::SetDlgItemTextW(dialog, IDC_CUTSEL_TAIL, tail.c_str());
            ::SetDlgItemTextW(dialog, IDC_CUTSEL_MIDDLE, middle.c_str());
            session.Click(IDOK);
        });
    }

    // The library's messages, with their types.
    std::vector<std::u16string> Messages() const
    {
        std::vector<std::u16string> out;
        for (const apptest::Shown& m : dialogs.shown)
        {
            // Refused fields are errors, the rest information.
            EXPECT_EQ(m.type, (UINT)(m.text.find(u"必须") == 0 ? MB_ICONERROR : MB_ICONINFORMATION)) << m.type;
            out.push_back(m.text);
        }
        return out;
    }

    ui::Session session;
    apptest::RecordingDialogs dialogs;
    viewtest::HeldDocument held;
    epDocument* doc = held.doc;
    esTopTable* table = nullptr;
    epDocView* view = nullptr;
    esTextUI* ui = nullptr;
    // Destroyed first: it leaves the document's list before the document goes.
    epUIViewAgent a;
};
} // namespace

// Head and tail over paragraphs: the dialog's kept options (match case and width, crossing
// paragraphs, the nearest pair) select the stretches between the markers; a tail that is never
// found selects nothing and says so; the texts come back in the recent lists.
TEST_F(Filtering, BetweenMarkersSelectsTheStretchesAcrossParagraphs)
{
    Open({u"one <alpha", u"beta> two", u"<gamma>"});
    AnswerCutSel(u"<", u">");
    a.SelectBetween();
    session.ExpectModalsDone();
    EXPECT_EQ(Selected(), (std::vector<std::vector<int>>{{0, 5, 1, 4}, {2, 1, 2, 6}}));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(epDlgCutSel::GetOptions(), 0x4000123u) << "the options as the dialog kept them";

    AnswerCutSel(u"<", u"}");
    a.SelectBetween();
    session.ExpectModalsDone();
    EXPECT_TRUE(Selected().empty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], kNoFeature);
    EXPECT_EQ(epDlgCutSel::GetRecent(1), (std::vector<std::u16string>{u">", u"}"}));
    EXPECT_EQ(epDlgCutSel::GetRecent(0), (std::vector<std::u16string>{u"<"})) << "a text used again moves up";
}

// The progress windows: top-level windows holding the Stop button.
int ProgressWindows()
{
    int n = 0;
    for (HWND w = ::FindWindowExW(nullptr, nullptr, nullptr, nullptr); w; w = ::FindWindowExW(nullptr, w, nullptr, nullptr))
        if (::GetDlgItem(w, IDC_SEARCH_PROGRESS_STOP)) ++n;
    return n;
}
int g_duringRun = -1;
WNDPROC g_staticProc = nullptr;
// The static's own procedure keeps the rest (its state goes with its destruction).
LRESULT CALLBACK LookDuringRun(HWND w, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP) g_duringRun = ProgressWindows();
    return ::CallWindowProcW(g_staticProc, w, message, wParam, lParam);
}

// The run stands under a progress window (hidden while it is short), gone when it ends.
TEST_F(Filtering, BetweenMarkersRunsUnderAProgressWindow)
{
    Open({u"one <alpha", u"beta> two"});
    epDoEvent(1); // the program's pump is on
    g_duringRun = -1;
    // A message that the run's first pump hands over, after the dialog has closed.
    HWND look = ::CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(look, nullptr);
    g_staticProc = (WNDPROC)::SetWindowLongPtrW(look, GWLP_WNDPROC, (LONG_PTR)LookDuringRun);
    session.OnModal(IDD_CUTSEL, [&](HWND dialog) {
        ::SetDlgItemTextW(dialog, IDC_CUTSEL_HEAD, u"<");
        ::SetDlgItemTextW(dialog, IDC_CUTSEL_TAIL, u">");
        session.Click(IDOK);
        ::PostMessageW(look, WM_APP, 0, 0);
    });
    EXPECT_EQ(ProgressWindows(), 0);
    a.SelectBetween();
    session.ExpectModalsDone();
    ::DestroyWindow(look);
    EXPECT_EQ(g_duringRun, 1) << "one progress window during the run";
    EXPECT_EQ(ProgressWindows(), 0) << "gone when the run ended";
    EXPECT_EQ(Selected(), (std::vector<std::vector<int>>{{0, 5, 1, 4}}));
}

// An empty head keeps the dialog open with its message; Cancel then runs nothing.
TEST_F(Filtering, BetweenMarkersRefusesAnEmptyHead)
{
    Open({u"<a>"});
    session.OnModal(IDD_CUTSEL, [&](HWND dialog) {
        ::SetDlgItemTextW(dialog, IDC_CUTSEL_TAIL, u">");
        session.Click(IDOK);
        EXPECT_TRUE(::IsWindowVisible(dialog)) << "still open";
        session.Click(IDCANCEL);
    });
    a.SelectBetween();
    session.ExpectModalsDone();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], u"必须填写头部特征文字.");
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(epDlgCutSel::GetOptions(), 0x123u) << "Cancel keeps the word";
}

// The filters run on an unlocked text only: a locked controller opens no dialog.
TEST_F(Filtering, FiltersOpenNothingOnALockedText)
{
    Open({u"<a>"});
    ASSERT_EQ(ui->Lock(), 1);
    a.SelectBetween();
    a.SelectParaByFeature();
    a.SelectQuestions();
    ui->Unlock();
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Selected().empty());
}

// The paragraph filter starts from the caret's paragraph (body text: the body category and its
// first type); OK selects the run of paragraphs of that kind.
TEST_F(Filtering, ParagraphFilterStartsFromTheCaretParagraphAndSelectsItsKind)
{
    Open({u"first", u"second", u"third"});
    ASSERT_EQ(ui->IsParaMode(), 1);
    session.OnModal(IDD_PARASELECTOR, [&](HWND dialog) {
        EXPECT_EQ(::SendDlgItemMessageW(dialog, IDC_PARASEL_CATEGORY, CB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(::SendDlgItemMessageW(dialog, IDC_PARASEL_CATEGORY, CB_GETCOUNT, 0, 0), 5) << "the five categories";
        EXPECT_EQ(::SendDlgItemMessageW(dialog, IDC_PARASEL_TYPE, CB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(::SendDlgItemMessageW(dialog, IDC_PARASEL_TYPE, CB_GETCOUNT, 0, 0), 4) << "any, then three body types";
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_PARASEL_INSELECTION)));
        session.Click(IDOK);
    });
    a.SelectParaByFeature();
    session.ExpectModalsDone();
    EXPECT_EQ(Selected(), (std::vector<std::vector<int>>{{0, 0, 2, 5}}));

    // A contains text no paragraph holds: nothing, and the message.
    ui->CancelSel(Line(0)->first());
    session.OnModal(IDD_PARASELECTOR, [&](HWND dialog) {
        ::SetDlgItemTextW(dialog, IDC_PARASEL_TEXT, u"(zebra");
        session.Click(IDOK);
    });
    a.SelectParaByFeature();
    session.ExpectModalsDone();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], kNoFeature);
}

// The question filter: without a type checked nothing is selected and nothing said; with all
// types and no question in the text the message says so.
TEST_F(Filtering, QuestionFilterNeedsATypeAndSaysWhenNothingMatched)
{
    Open({u"no questions here"});
    session.OnModal(IDD_EXAMFINDER, [&](HWND) { session.Click(IDOK); });
    a.SelectQuestions();
    session.ExpectModalsDone();
    EXPECT_TRUE(Messages().empty());

    session.OnModal(IDD_EXAMFINDER, [&](HWND) {
        session.Click(IDC_EXAMFIND_ALLTYPES);
        session.Click(IDOK);
    });
    a.SelectQuestions();
    session.ExpectModalsDone();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], kNoQuestion);
}

// The text style filter starts from the caret's format. A compared face that the font list
// does not offer keeps the dialog open with its message; without the face every other first
// setting matches all text of the body, in one run across the paragraph mark (the first symbol
// checks allow paragraph marks in a run). Cancel keeps the compare mask the last OK built.
TEST_F(Filtering, TextStyleFilterSelectsTheRunsOfTheCaretFormat)
{
    Open({u"alpha", u"beta"});
    session.OnModal(IDD_TEXTSELECTOR, [&](HWND dialog) {
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_TEXTSEL_INSELECTION))) << "no selection";
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_TEXTSEL_TYPE)));
        EXPECT_EQ(::SendDlgItemMessageW(dialog, 5276, BM_GETCHECK, 0, 0), BST_INDETERMINATE)
            << "an effect the format lacks is not compared";
        EXPECT_EQ(::SendDlgItemMessageW(dialog, 5851, BM_GETCHECK, 0, 0), BST_CHECKED) << "from the kept mask";
        session.Click(IDOK);
        EXPECT_TRUE(::IsWindowVisible(dialog)) << "no face to compare";
        session.Click(IDC_TEXTSEL_USEFACE);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_TEXTSEL_FACE)));
        session.Click(IDOK);
    });
    a.SelectTextByStyle();
    session.ExpectModalsDone();
    EXPECT_EQ(Messages(), (std::vector<std::u16string>{u"无效的字体."}));
    EXPECT_EQ(Selected(), (std::vector<std::vector<int>>{{0, 0, 1, 4}}));
    const DWORD mask = epDlgTextSelector::GetMask();
    EXPECT_EQ(mask & 0xF00000, 0xF00000u) << "every kind of text";
    EXPECT_EQ(mask & 0x1F, 0x1Au) << "italic, colour, size; not the face, not type bold";
    EXPECT_EQ(mask & 0x3F000000, 0x3F000000u) << "the symbols as they were";

    session.OnModal(IDD_TEXTSELECTOR, [&](HWND) { session.Click(IDCANCEL); });
    a.SelectTextByStyle();
    session.ExpectModalsDone();
    EXPECT_EQ(epDlgTextSelector::GetMask(), mask);
}

// Command 5072 shows its notice and changes nothing.
TEST_F(Filtering, PendingNoticeShowsItsTextAndChangesNothing)
{
    Open({u"text"});
    EXPECT_EQ(a.ShowPendingNotice(), IDOK);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], u"正在进行项目审批中, 哈哈！");
    EXPECT_TRUE(Selected().empty());
}
