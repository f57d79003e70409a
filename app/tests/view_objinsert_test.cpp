// Function names, matrices and chemical structures from their dialogs through the document view: each insert is one
// undo step (502) that undoes to the stored bytes; Cancel, or a refused name, opens no step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/function/epdlgfunction.h"
#include "app/dialogs/function/epdlghxx.h"
#include "app/dialogs/function/epdlgmatrixex.h"
#include "app/tests/appfixture.h"
#include "app/tests/viewfixture.h"
#include "app/view/epmfcwnd.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/formula/estemplates.h"
#include "document/testing/esobject_fixture.h"
#include "document/text/esequbox.h"
#include "platform/testing/uidriver.h"

namespace
{
constexpr int kUndoInsertObject = 502;

// One writing page whose body holds the text, in a document view, the caret at its end.
struct ObjView
{
    explicit ObjView(const std::u16string& text)
    {
        auto* page = static_cast<esTextPage*>(doc->InitFirstPage(ES_KIND_WRITING));
        body = new esTopTable();
        body->SetGrid(1, 1);
        body->GetFirstCell()->RemoveAllItems();
        page->SetTopTable(body);
        doc->GetStyleSheet()->CheckMakeFont0();
        auto* para = new esPara();
        linetest::Fill(*para, text, 0);
        body->GetFirstCell()->Append(para);
        column.Layout(*para, doc->GetStyleSheet());
        para->EraseModifyFlags(1);
        doc->AdjustLayoutPages(1);
        view = viewtest::MakeView(0);
        if (!view) return;
        view->GetAgent()->Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
        doc->GetTextUI()->SetTextUI(body);
        doc->GetTextUI()->CancelSel(ePos(Para(), para->length(), ES_TRIM_NORMAL));
        view->SetFocus();
        session.PumpUntilIdle();
    }
    ~ObjView()
    {
        doc->GetTextUI()->SetTextUI(nullptr);
        if (view) view->GetParentFrame()->DestroyWindow();
        session.PumpUntilIdle();
    }
    esPara* Para() const { return static_cast<esPara*>(body->GetFirstCell()->GetFirst()); }
    std::vector<BYTE> Stored() { return estest::StoreBytes(*body->GetFirstCell(), doc->GetStyleSheet()); }
    int Steps() { return doc->get_ppl()->GetUndoObj()->GetCount(); }
    WORD LastCommand() { return doc->get_ppl()->GetUndoObj()->GetCurActiveRec()->GetCommand(); }
    void Command(UINT id)
    {
        view->SendMessage(WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }
    template <class T> T* ObjAt(int i)
    {
        esChrObj* obj = Para()->GetAt(i) == ES_CHR_OBJECT ? Para()->GetChrObj(i) : nullptr;
        return obj && obj->isKindOf(T::ID()) ? static_cast<T*>(obj) : nullptr;
    }

    viewtest::HeldDocument held;
    epDocument* doc = held.doc;
    esTopTable* body = nullptr;
    layouttest::LineColumn column{400000};
    ui::Session session;
    epDocView* view = nullptr;
};

class ObjInsertView : public ::testing::Test
{
protected:
    apptest::NumberedHelper helper;
    apptest::RecordingDialogs dialogs;
};
} // namespace

// The boxes chosen give the flags word: the count in the low bits, over/under winning over
// super/sub.
TEST(FunctionDialogFlags, TheChosenBoxesGiveTheFlags)
{
    const struct
    {
        BOOL argument, over, under, super, sub;
        DWORD flags;
    } cases[] = {
        {TRUE, FALSE, FALSE, FALSE, FALSE, 0x81},  {FALSE, FALSE, FALSE, FALSE, FALSE, 0},
        {FALSE, TRUE, TRUE, FALSE, FALSE, 0x302},  {TRUE, TRUE, TRUE, FALSE, FALSE, 0x383},
        {TRUE, FALSE, FALSE, TRUE, TRUE, 0xC83},   {FALSE, TRUE, FALSE, TRUE, TRUE, 0x101},
        {FALSE, FALSE, FALSE, FALSE, TRUE, 0x801},
    };
    for (const auto& c : cases)
        EXPECT_EQ(epDlgFunction::MakeFlags(c.argument, c.over, c.under, c.super, c.sub), c.flags) << c.flags;
}

// A name typed in the dialog with its defaults (argument box, 100 %) goes in as a function
// template at the caret, one step undone to the stored bytes; Cancel opens no step.
TEST_F(ObjInsertView, AFunctionFromItsDialogIsOneStep)
{
    ObjView v(u"ab");
    ASSERT_NE(v.view, nullptr);
    const std::vector<BYTE> before = v.Stored();
    const int steps = v.Steps();
    v.session.OnModal(IDD_FUNCTION,
                      [&](HWND)
                      {
                          v.session.Edit(IDC_FUNCTION_NAME).Type(u"  sin ");
                          v.session.Click(IDOK);
                      });
    v.Command(EP_ID_INSERT_FUNCTION);
    v.session.ExpectModalsDone();
    ASSERT_EQ(v.Para()->length(), 3);
    esTmplFunc* func = v.ObjAt<esTmplFunc>(2);
    ASSERT_NE(func, nullptr);
    EXPECT_EQ(std::u16string(func->GetName(), (size_t)func->GetNameLength()), u"sin")
        << "the name is trimmed";
    EXPECT_EQ(func->GetBoxCount(), 1);
    ASSERT_EQ(v.Steps(), steps + 1);
    EXPECT_EQ(v.LastCommand(), kUndoInsertObject);
    v.Command(EP_ID_EDIT_UNDO_STEP);
    EXPECT_EQ(v.Stored(), before);

    const int now = v.Steps();
    v.session.OnModal(IDD_FUNCTION,
                      [&](HWND)
                      {
                          v.session.Edit(IDC_FUNCTION_NAME).Type(u"cos");
                          v.session.Click(IDCANCEL);
                      });
    v.Command(EP_ID_INSERT_FUNCTION);
    v.session.ExpectModalsDone();
    EXPECT_EQ(v.Steps(), now);
    EXPECT_EQ(v.Stored(), before);
}

// A name of spaces only is refused with its message and the dialog stays open.
TEST_F(ObjInsertView, ABlankFunctionNameIsRefused)
{
    ObjView v(u"ab");
    ASSERT_NE(v.view, nullptr);
    const int steps = v.Steps();
    bool stayed = false;
    v.session.OnModal(IDD_FUNCTION,
                      [&](HWND dialog)
                      {
                          v.session.Edit(IDC_FUNCTION_NAME).Type(u"   ");
                          v.session.Click(IDOK);
                          stayed = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
                          v.session.Click(IDCANCEL);
                      });
    v.Command(EP_ID_INSERT_FUNCTION);
    v.session.ExpectModalsDone();
    EXPECT_TRUE(stayed);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].number, 3046);
    EXPECT_EQ(v.Steps(), steps);
    EXPECT_EQ(v.Para()->length(), 2);
}

// The three matrix commands start the dialog as 5 x 1, 1 x 5 and 5 x 5; OK inserts the grid
// the edits say as one step; Cancel opens none.
TEST_F(ObjInsertView, AMatrixFromItsDialogIsOneStep)
{
    const struct
    {
        UINT id;
        std::u16string columns, rows;
    } starts[] = {{33884, u"5", u"1"}, {33885, u"1", u"5"}, {33886, u"5", u"5"}};
    for (const auto& s : starts)
    {
        ObjView v(u"x");
        ASSERT_NE(v.view, nullptr);
        const int steps = v.Steps();
        std::u16string columns, rows;
        v.session.OnModal(IDD_MATRIXEX,
                          [&](HWND)
                          {
                              columns = v.session.Edit(IDC_MATRIX_COLUMNS).Text();
                              rows = v.session.Edit(IDC_MATRIX_ROWS).Text();
                              v.session.Click(IDCANCEL);
                          });
        v.Command(s.id);
        v.session.ExpectModalsDone();
        EXPECT_EQ(columns, s.columns) << s.id;
        EXPECT_EQ(rows, s.rows) << s.id;
        EXPECT_EQ(v.Steps(), steps) << s.id << ": Cancel opens no step";
        EXPECT_EQ(v.Para()->length(), 1) << s.id;
    }

    ObjView v(u"x");
    ASSERT_NE(v.view, nullptr);
    const std::vector<BYTE> before = v.Stored();
    const int steps = v.Steps();
    v.session.OnModal(IDD_MATRIXEX,
                      [&](HWND)
                      {
                          v.session.Edit(IDC_MATRIX_COLUMNS).Type(u"2");
                          v.session.Edit(IDC_MATRIX_ROWS).Type(u"3");
                          v.session.Click(IDOK);
                      });
    v.Command(33886);
    v.session.ExpectModalsDone();
    ASSERT_EQ(v.Para()->length(), 2);
    esTmplMatrix* matrix = v.ObjAt<esTmplMatrix>(1);
    ASSERT_NE(matrix, nullptr);
    UINT rows = 0, cols = 0;
    EXPECT_EQ(matrix->GetRowsCols(rows, cols), 6);
    EXPECT_EQ(rows, 3u);
    EXPECT_EQ(cols, 2u);
    EXPECT_EQ(v.doc->GetTextUI()->caret().Owner(), matrix->GetCell(0, 0)->GetFirst());
    ASSERT_EQ(v.Steps(), steps + 1);
    EXPECT_EQ(v.LastCommand(), kUndoInsertObject);
    v.Command(EP_ID_EDIT_UNDO_STEP);
    EXPECT_EQ(v.Stored(), before);
}

// OK at once on kind 2 gives 5 x 5, baseline rows, centred columns: 0x1155.
TEST_F(ObjInsertView, TheMatrixCodeOfTheDefaults)
{
    ui::Session session;
    epDlgMatrixEx dialog(2, nullptr);
    session.OnModal(IDD_MATRIXEX, [&](HWND) { session.Click(IDOK); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(dialog.GetMatrixCode(), 0x1155u);
}

// The chemical structure command: Cancel opens no step; two atoms with a double bond go in at
// the caret as one step (502), the caret in the first atom's box, undone to the stored bytes.
TEST_F(ObjInsertView, AChemicalStructureFromItsDialogIsOneStep)
{
    {
        ObjView v(u"ab");
        ASSERT_NE(v.view, nullptr);
        const int steps = v.Steps();
        std::u16string atoms;
        v.session.OnModal(IDD_CHEMSTRUCTURE,
                          [&](HWND)
                          {
                              atoms = v.session.Edit(IDC_CHEM_ATOMS).Text();
                              v.session.Click(IDCANCEL);
                          });
        v.Command(34273);
        v.session.ExpectModalsDone();
        EXPECT_EQ(atoms, u"3");
        EXPECT_EQ(v.Steps(), steps);
        EXPECT_EQ(v.Para()->length(), 2);
    }
    ObjView v(u"ab");
    ASSERT_NE(v.view, nullptr);
    const std::vector<BYTE> before = v.Stored();
    const int steps = v.Steps();
    v.session.OnModal(IDD_CHEMSTRUCTURE,
                      [&](HWND)
                      {
                          v.session.Edit(IDC_CHEM_ATOMS).Type(u"2");
                          v.session.Click(IDC_CHEM_BOND + 1);
                          v.session.Click(IDOK);
                      });
    v.Command(34273);
    v.session.ExpectModalsDone();
    ASSERT_EQ(v.Para()->length(), 3);
    esTmplChem* chem = v.ObjAt<esTmplChem>(2);
    ASSERT_NE(chem, nullptr);
    EXPECT_EQ(chem->GetStyle(), 0x130);
    EXPECT_EQ(chem->GetCells(), (std::vector<WORD>{0x0000, 0x0102, 0x0200}));
    ASSERT_EQ(chem->GetBoxCount(), 2);
    EXPECT_GT(chem->Width(), 0);
    EXPECT_EQ(v.doc->GetTextUI()->caret().Owner(), chem->box(0)->GetFirst());
    ASSERT_EQ(v.Steps(), steps + 1);
    EXPECT_EQ(v.LastCommand(), kUndoInsertObject);
    const std::vector<BYTE> after = v.Stored();
    v.Command(EP_ID_EDIT_UNDO_STEP);
    EXPECT_EQ(v.Stored(), before);
    EXPECT_EQ(v.Para()->length(), 2);
    v.Command(EP_ID_EDIT_REDO_STEP);
    EXPECT_EQ(v.Stored(), after);
}

