// The exam paragraph style manager driven through its window over a sheet with the built-in
// kinds' templates: only the exam styles listed and written back (the others dropped by OK,
// untouched by Cancel), a new question head with its exam head and the style dialog's kind
// fixed, the remembered show-tags state that keeps the tag button off until the next OK, and
// the font of the checked styles through the small font dialog.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "app/dialogs/text/epdlgesmanager.h"
#include "app/dialogs/text/epdlgminifontex.h"
#include "app/dialogs/text/epdlgnewstyle.h"
#include "app/dialogs/text/epdlgparastyle.h"
#include "app/dialogs/text/epdlgpsmanager.h"
#include "app/dialogs/text/epminifonttemplate.h"
#include "app/dialogs/text/tests/edgetemplatefixture.h"
#include "app/dialogs/text/tests/stylemanagerfixture.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "document/para/esparamodel.h"
#include "document/style/esfont.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"
#include "testsupport/testsupport.h"
#include "ui/tests/uifixture.h"

namespace
{
class ExamStyleManager : public edgetest::StyleManagerTest
{
protected:
    ExamStyleManager()
        : StyleManagerTest({{9001, u"Edit"},
                            {9002, u"Delete"},
                            {9003, u"Copy"},
                            {9503, u"Delete the checked styles?"},
                            {2480, u"Body text"},
                            {7211, u"Question head"},
                            {2246, u"Regular\tBold\tItalic\tBold Italic\t"}})
    {
        epDlgEsManager::SetRememberedTags(1);
    }
    ~ExamStyleManager() override { epDlgEsManager::SetRememberedTags(1); }

    std::vector<int> Belongs() const
    {
        std::vector<int> out;
        for (const esParaTmplItem* i = sheet.m_paraTmpls.GetHead(); i; i = i->Next())
            out.push_back(i->m_pTmpl->m_compos.position());
        return out;
    }
    int CountOf(int belong) const
    {
        int n = 0;
        for (int b : Belongs())
            n += b == belong;
        return n;
    }
    BOOL Enabled(HWND d, int id) const { return ::IsWindowEnabled(::GetDlgItem(d, id)); }
    // A dialog over the sheet whose body runs with the first row selected and previewed; what
    // DoModal returned.
    INT_PTR OnFirstRow(const std::function<void(epDlgEsManager&, HWND)>& body)
    {
        epDlgEsManager dialog(&sheet, nullptr, nullptr);
        session.OnModal(IDD_ESMANAGER,
                        [&](HWND d)
                        {
                            dialog.GetList().SetCurSel(0);
                            dialog.RefreshPreview();
                            body(dialog, d);
                        });
        return dialog.DoModal();
    }
};

// The list holds the exam styles only; Cancel leaves the sheet as it was, OK keeps the exam
// templates and drops every other belong.
TEST_F(ExamStyleManager, OnlyExamStylesAreListedAndWrittenBack)
{
    const int exams = CountOf(2);
    ASSERT_GT(exams, 0);
    ASSERT_GT((int)Belongs().size(), exams) << "the fixture has styles of other kinds";
    const std::vector<int> before = Belongs();
    int rows = -1;
    {
        epDlgEsManager dialog(&sheet, nullptr, nullptr);
        session.OnModal(IDD_ESMANAGER,
                        [&](HWND)
                        {
                            rows = dialog.GetList().GetCount();
                            session.Click(IDCANCEL);
                        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(rows, exams);
    EXPECT_EQ(Belongs(), before) << "Cancel changes nothing";

    epDlgEsManager dialog(&sheet, nullptr, nullptr);
    session.OnModal(IDD_ESMANAGER, [&](HWND) { session.Click(IDOK); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ((int)Belongs().size(), exams);
    EXPECT_EQ(CountOf(2), exams) << "only the exam styles stay";
}

// New... offers the exam kinds; a question head made here carries exam head 1, the style
// dialog opened by this manager has its kind fixed, and OK adds the style to the list.
TEST_F(ExamStyleManager, ANewQuestionHeadHasItsExamHeadAndAFixedKind)
{
    epDlgEsManager dialog(&sheet, nullptr, nullptr);
    int rowsBefore = -1, rowsAfter = -1;
    BOOL typeEnabled = TRUE;
    ESCOMPOS made;
    session.OnModal(IDD_ESMANAGER,
                    [&](HWND)
                    {
                        rowsBefore = dialog.GetList().GetCount();
                        session.Click(IDC_ESMANAGER_NEW);
                        rowsAfter = dialog.GetList().GetCount();
                        if (esParaModel* m = dialog.GetSelectedModel()) made = m->GetCompos();
                        session.Click(IDOK);
                    });
    session.OnModal(IDD_NEWSTYLE, [&](HWND) { session.Click(IDOK); });
    session.OnModal(IDD_PARASTYLE,
                    [&](HWND d)
                    {
                        typeEnabled = Enabled(d, IDC_PS_TYPE);
                        session.Click(IDOK);
                    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_FALSE(typeEnabled) << "the kind is fixed under the exam manager";
    EXPECT_EQ(rowsAfter, rowsBefore + 1);
    EXPECT_EQ(made.genre(), 15) << "the question head is the first exam kind";
    EXPECT_EQ(made.examhead(), 1);
    EXPECT_EQ(made.position(), 2);
    EXPECT_EQ(CountOf(2), rowsAfter) << "OK wrote the new style";
}

// The tag button follows this dialog's remembered state: switched off at an OK, ticking the
// box again does not enable it until the next OK.
TEST_F(ExamStyleManager, TheTagButtonFollowsTheStateRememberedAtTheLastOK)
{
    BOOL first = FALSE, unticked = TRUE, ticked = TRUE, later = FALSE;
    EXPECT_EQ(OnFirstRow(
                  [&](epDlgEsManager&, HWND d)
                  {
                      first = Enabled(d, IDC_ESMANAGER_TAGS);
                      session.Click(IDC_ESMANAGER_SHOW_TAGS);
                      session.Click(IDOK);
                  }),
              IDOK);
    EXPECT_EQ(epDlgEsManager::GetRememberedTags(), 0);
    EXPECT_EQ(OnFirstRow(
                  [&](epDlgEsManager&, HWND d)
                  {
                      // Selecting a row leaves the box as the dialog opened it.
                      EXPECT_EQ(::IsDlgButtonChecked(d, IDC_ESMANAGER_SHOW_TAGS), (UINT)BST_UNCHECKED);
                      unticked = Enabled(d, IDC_ESMANAGER_TAGS);
                      session.Click(IDC_ESMANAGER_SHOW_TAGS);
                      ticked = Enabled(d, IDC_ESMANAGER_TAGS);
                      session.Click(IDOK);
                  }),
              IDOK);
    OnFirstRow(
        [&](epDlgEsManager&, HWND d)
        {
            later = Enabled(d, IDC_ESMANAGER_TAGS);
            session.Click(IDCANCEL);
        });
    EXPECT_TRUE(first);
    EXPECT_FALSE(unticked);
    EXPECT_FALSE(ticked) << "not before the next OK";
    EXPECT_TRUE(later);
}

// Font... of the checked styles opens the small font dialog; its style reaches every checked
// style of the list; Paragraph... and Font... are off while nothing is checked.
TEST_F(ExamStyleManager, TheCheckedStylesFontIsEditedInTheSmallFontDialog)
{
    epDlgEsManager dialog(&sheet, nullptr, nullptr);
    BOOL offUnchecked = TRUE, shown = FALSE;
    std::vector<int> bold;
    session.OnModal(IDD_ESMANAGER,
                    [&](HWND d)
                    {
                        epParaStyleListBox& list = dialog.GetList();
                        ASSERT_GT(list.GetCount(), 0);
                        for (int row = 0; row < list.GetCount(); row++)
                            list.GetEntry(row)->GetModel()->SetSel(0);
                        dialog.UpdateButtons();
                        offUnchecked = Enabled(d, IDC_ESMANAGER_FONT) || Enabled(d, IDC_ESMANAGER_PARAGRAPH);
                        list.GetEntry(0)->GetModel()->SetSel(1);
                        dialog.UpdateButtons();
                        session.Click(IDC_ESMANAGER_FONT);
                        esStyleSheet* working = list.GetStyleSheet();
                        for (int row = 0; row < list.GetCount(); row++)
                            bold.push_back(working->GetStyleObj(list.GetEntry(row)->GetModel()->m_wFont)->IsBold());
                        session.Click(IDCANCEL);
                    });
    session.OnModal(IDD_MINIFONT,
                    [&](HWND h)
                    {
                        shown = TRUE;
                        auto* font = dynamic_cast<epDlgMiniFontEx*>(CWnd::FromHandlePermanent(h));
                        ASSERT_NE(font, nullptr);
                        paratest::ChooseEntry(session, font->m_style.m_hWnd, 1);
                        session.Click(IDOK);
                    });
    dialog.DoModal();
    session.ExpectModalsDone();
    EXPECT_FALSE(offUnchecked);
    EXPECT_TRUE(shown);
    ASSERT_FALSE(bold.empty());
    EXPECT_EQ(bold[0], 1) << "the checked style";
    for (size_t i = 1; i < bold.size(); i++)
        EXPECT_EQ(bold[i], 0) << "unchecked row " << i;
}
// The exam styles with the first one's sample in the preview; the picture goes to
// build/test-output/dialogs/exam-paragraph-styles.png.
TEST_F(ExamStyleManager, Picture)
{
    bool sample = false, laidOut = false;
    EXPECT_EQ(OnFirstRow(
                  [&](epDlgEsManager& dialog, HWND d)
                  {
                      ui::Image shot = paratest::KeptShot(session, d, "exam-paragraph-styles.png");
                      ASSERT_TRUE(shot.valid());
                      sample = dialog.GetPreview().GetPreview().HasSample();
                      laidOut = dialog.GetList().GetEntry(0)->IsLaidOut();
                      session.Click(IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_TRUE(sample) << "the selected style's sample";
    EXPECT_TRUE(laidOut) << "painted rows lay their samples out";
}
} // namespace
