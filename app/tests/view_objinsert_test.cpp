// Function names, matrices and chemical structures from their dialogs through the document view: each insert is one
// undo step (502) that undoes to the stored bytes; Cancel, or a refused name, opens no step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/dialogs/function/epdlgben.h"
#include "app/dialogs/function/epdlgdzs.h"
#include "app/dialogs/function/epdlgdzzy.h"
#include "app/dialogs/function/epdlgformula.h"
#include "app/dialogs/function/epdlgfunction.h"
#include "app/dialogs/function/epdlghxx.h"
#include "app/dialogs/function/epdlgmappg.h"
#include "app/dialogs/function/epdlgmatrixex.h"
#include "app/shell/epcommandids.h"
#include "app/tests/appfixture.h"
#include "app/tests/refusedentry.h"
#include "app/tests/viewfixture.h"
#include "app/tests/writingview.h"
#include "app/view/epmfcwnd.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/formula/estemplates.h"
#include "document/tables/esintext.h"
#include "document/testing/esobject_fixture.h"
#include "document/text/esequbox.h"
#include "platform/testing/uidriver.h"

namespace
{
constexpr int kUndoInsertObject = 502;

// One writing page whose body holds the text, in a document view, the caret at its end.
struct ObjView : viewtest::WritingView
{
    explicit ObjView(const std::u16string& text) : WritingView({text}, -1) {}
    esPara* Para() const { return First(); }
    WORD LastCommand() { return doc->get_ppl()->GetUndoObj()->GetCurActiveRec()->GetCommand(); }
    template <class T> T* ObjAt(int i)
    {
        esChrObj* obj = Para()->GetAt(i) == ES_CHR_OBJECT ? Para()->GetChrObj(i) : nullptr;
        return obj && obj->isKindOf(T::ID()) ? static_cast<T*>(obj) : nullptr;
    }
    // The last step is the one insert (502) after the opening steps; undo gives the opening bytes
    // back. Returns the bytes with it.
    std::vector<BYTE> UndoInsert()
    {
        const std::vector<BYTE> after = Stored();
        [&]
        {
            ASSERT_EQ(Steps(), steps + 1);
            EXPECT_EQ(LastCommand(), kUndoInsertObject);
            Command(EP_ID_EDIT_UNDO_STEP);
            EXPECT_EQ(Stored(), before);
        }();
        return after;
    }
    void ExpectRedo(const std::vector<BYTE>& after)
    {
        Command(EP_ID_EDIT_REDO_STEP);
        EXPECT_EQ(Stored(), after);
    }
    // The command whose dialog (its handler already set) puts a chemistry template after the two
    // letters: the template, or null with the failure reported.
    esTmplChem* ChemFrom(UINT command)
    {
        Command(command);
        session.ExpectModalsDone();
        EXPECT_EQ(Para()->length(), 3);
        esTmplChem* chem = Para()->length() == 3 ? ObjAt<esTmplChem>(2) : nullptr;
        EXPECT_NE(chem, nullptr);
        return chem;
    }
    // The paragraph's bytes and the undo steps as the view opened, before any insert.
    const std::vector<BYTE> before = Stored();
    const int steps = Steps();
};

// A control's rectangle in its dialog's client coordinates.
RECT ItemArea(HWND dialog, int id)
{
    RECT area{};
    ::GetWindowRect(::GetDlgItem(dialog, id), &area);
    ::MapWindowPoints(nullptr, dialog, (POINT*)&area, 2);
    return area;
}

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
    v.session.OnModal(IDD_FUNCTION,
                      [&](HWND)
                      {
                          v.session.Edit(IDC_FUNCTION_NAME).Type(u"  sin ");
                          v.session.Click(IDOK);
                      });
    v.Command(epcmd::kFunction);
    v.session.ExpectModalsDone();
    ASSERT_EQ(v.Para()->length(), 3);
    esTmplFunc* func = v.ObjAt<esTmplFunc>(2);
    ASSERT_NE(func, nullptr);
    EXPECT_EQ(std::u16string(func->GetName(), (size_t)func->GetNameLength()), u"sin")
        << "the name is trimmed";
    EXPECT_EQ(func->GetBoxCount(), 1);
    v.UndoInsert();

    const int now = v.Steps();
    v.session.OnModal(IDD_FUNCTION,
                      [&](HWND)
                      {
                          v.session.Edit(IDC_FUNCTION_NAME).Type(u"cos");
                          v.session.Click(IDCANCEL);
                      });
    v.Command(epcmd::kFunction);
    v.session.ExpectModalsDone();
    EXPECT_EQ(v.Steps(), now);
    EXPECT_EQ(v.Stored(), v.before);
}

// A name of spaces only is refused with its message and the dialog stays open.
TEST_F(ObjInsertView, ABlankFunctionNameIsRefused)
{
    ObjView v(u"ab");
    ASSERT_NE(v.view, nullptr);
    bool stayed = false;
    apptest::TypeRefused(v.session, IDD_FUNCTION, IDC_FUNCTION_NAME, u"   ", stayed);
    v.Command(epcmd::kFunction);
    v.session.ExpectModalsDone();
    EXPECT_TRUE(stayed);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].number, 3046);
    EXPECT_EQ(v.Steps(), v.steps);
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
        EXPECT_EQ(v.Steps(), v.steps) << s.id << ": Cancel opens no step";
        EXPECT_EQ(v.Para()->length(), 1) << s.id;
    }

    ObjView v(u"x");
    ASSERT_NE(v.view, nullptr);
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
    v.UndoInsert();
}

// The arithmetic command: Cancel opens no step; 12+34 goes in as a written sum, one step (502)
// undone to the stored bytes.
TEST_F(ObjInsertView, AWrittenSumFromItsDialogIsOneStep)
{
    ObjView v(u"x");
    ASSERT_NE(v.view, nullptr);
    v.session.OnModal(IDD_ARITHMETIC, [&](HWND) { v.session.Click(IDCANCEL); });
    v.Command(epcmd::kVerticalFormula);
    v.session.ExpectModalsDone();
    EXPECT_EQ(v.Steps(), v.steps);
    v.session.OnModal(IDD_ARITHMETIC,
                      [&](HWND)
                      {
                          v.session.Edit(IDC_ARITH_EXPRESSION).Type(u"12+34");
                          v.session.Click(IDOK);
                      });
    v.Command(epcmd::kVerticalFormula);
    v.session.ExpectModalsDone();
    ASSERT_EQ(v.Para()->length(), 2);
    esTmplArith* sum = v.ObjAt<esTmplArith>(1);
    ASSERT_NE(sum, nullptr);
    EXPECT_GT(sum->Width(), 0);
    v.UndoInsert();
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

// The chemical structure command: Cancel opens no step; two atoms clicked on the dialog's grid
// with a double bond between them go in at the caret as one step (502), the caret in the first
// atom's box, undone to the stored bytes; the drawn hexagon goes in with its six atoms and the
// baseline two rows below its top.
TEST_F(ObjInsertView, AChemicalStructureFromItsDialogIsOneStep)
{
    // The middle of the dialog's grid cell (row, col), in its client coordinates.
    auto cellPoint = [](HWND dialog, int row, int col) {
        auto* d = dynamic_cast<epDlgHxx*>(CWnd::FromHandlePermanent(dialog));
        if (!d) return POINT{-1, -1};
        const RECT a = d->GetArea();
        const POINT o = d->Origin();
        const int s = d->CellSize();
        return POINT{a.left + o.x + col * s + s / 2, a.top + o.y + row * s + s / 2};
    };
    {
        ObjView v(u"ab");
        ASSERT_NE(v.view, nullptr);
        std::u16string row;
        v.session.OnModal(IDD_CHEMSTRUCTURE,
                          [&](HWND dialog)
                          {
                              row = v.session.Edit(IDC_HXX_BASELINE).Text();
                              v.session.Click(dialog, cellPoint(dialog, 6, 6));
                              v.session.Click(IDCANCEL);
                          });
        v.Command(34273);
        v.session.ExpectModalsDone();
        EXPECT_EQ(row, u"6");
        EXPECT_EQ(v.Steps(), v.steps);
        EXPECT_EQ(v.Para()->length(), 2);
    }
    {
        ObjView v(u"ab");
        ASSERT_NE(v.view, nullptr);
        v.session.OnModal(IDD_CHEMSTRUCTURE,
                          [&](HWND dialog)
                          {
                              auto* d = dynamic_cast<epDlgHxx*>(CWnd::FromHandlePermanent(dialog));
                              ASSERT_NE(d, nullptr);
                              const RECT r = d->Presets().GetButtonRect(0);
                              v.session.Click(::GetDlgItem(dialog, IDC_HXX_PRESETS), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
                              v.session.Advance(1000);
                              v.session.Click(IDOK);
                          });
        esTmplChem* hexagon = v.ChemFrom(34273);
        ASSERT_NE(hexagon, nullptr);
        EXPECT_EQ(hexagon->GetStyle(), 0x572) << "seven columns, five rows, baseline row 2";
        EXPECT_EQ(hexagon->GetCells().size(), 12u);
        EXPECT_EQ(hexagon->GetBoxCount(), 6);
    }
    ObjView v(u"ab");
    ASSERT_NE(v.view, nullptr);
    v.session.OnModal(IDD_CHEMSTRUCTURE,
                      [&](HWND dialog)
                      {
                          for (POINT cell : {POINT{6, 6}, POINT{8, 6}, POINT{7, 6}, POINT{7, 6}})
                          {
                              v.session.Click(dialog, cellPoint(dialog, cell.y, cell.x));
                              v.session.Advance(600);
                          }
                          v.session.Click(IDOK);
                      });
    esTmplChem* chem = v.ChemFrom(34273);
    ASSERT_NE(chem, nullptr);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(chem->GetStyle(), 0x130);
    EXPECT_EQ(chem->GetCells(), (std::vector<WORD>{0x0001, 0x0102, 0x0201}));
    ASSERT_EQ(chem->GetBoxCount(), 2);
    EXPECT_GT(chem->Width(), 0);
    EXPECT_EQ(v.doc->GetTextUI()->caret().Owner(), chem->box(0)->GetFirst());
    const std::vector<BYTE> after = v.UndoInsert();
    EXPECT_EQ(v.Para()->length(), 2);
    v.ExpectRedo(after);
}


// The transfer dialog's code: each option only for an arc its style has; no heads ignore the
// reversals; a reversal swaps the arc's two species.
TEST(ChemDialogs, TransferCodes)
{
    struct Case
    {
        int style;
        BOOL dottedUpper, dottedLower, noArrow, reverseUpper, reverseLower;
        DWORD code;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 0x1D003010},
        {4, 1, 0, 0, 0, 1, 0x1D003811},
        {4, 0, 0, 1, 1, 1, 0x1D003214},
        {0, 0, 1, 0, 0, 0, 0x1D003010},
        {1, 1, 1, 0, 1, 0, 0x1D003102},
        {6, 0, 0, 0, 1, 0, 0x1D003290},
        {11, 1, 1, 0, 0, 0, 0x1D003273},
        {12, 0, 0, 0, 0, 0, 0},
        {-1, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(epDlgDzzy::MakeCode(c.style, c.dottedUpper, c.dottedLower, c.noArrow, c.reverseUpper, c.reverseLower),
                  c.code)
            << c.style;
}

// The electron formula grid: marks cycle through 0-12 both ways; an atom joins the centre only
// through a mark between them; OK at once packs the centre alone.
TEST(ChemDialogs, ElectronFormulaGridJoinsAndPacks)
{
    epDlgDzs grid(nullptr);
    const int d = 10;
    WORD baseline = 2;
    EXPECT_TRUE(grid.IsJoined());
    EXPECT_EQ(grid.Pack(baseline), (std::vector<WORD>{0x1101, 0x8000}));
    EXPECT_EQ(baseline, 0);
    // The atom square of (2,4) lies one unit into its click cell; its left gap before it.
    EXPECT_EQ(grid.ClickAt(2 * d * 4 + d + 2, 2 * d * 2 + d + 2, d, 1), 1);
    EXPECT_TRUE(grid.Cell(2, 4) & epDlgDzs::kAtom);
    EXPECT_FALSE(grid.IsJoined());
    EXPECT_EQ(grid.ClickAt(2 * d * 4 + 2, 2 * d * 2 + d + 2, d, 1), 1);
    EXPECT_EQ(grid.Cell(2, 4) & 0xF0, 0x10u);
    EXPECT_TRUE(grid.IsJoined());
    baseline = 2;
    EXPECT_EQ(grid.Pack(baseline), (std::vector<WORD>{0x1202, 0x8000, 0x8110}));
    // The corner between gaps and the centre atom ignore clicks.
    EXPECT_EQ(grid.ClickAt(2 * d * 4 + 2, 2 * d * 2 + 2, d, 1), 0);
    EXPECT_EQ(grid.ClickAt(2 * d * 3 + d + 2, 2 * d * 2 + d + 2, d, 1), 0);
    EXPECT_EQ(grid.ClickAt(-1, 5, d, 1), 0);
    // The upper gap's mark wraps from 0 down to 12 and from 12 up to 0.
    EXPECT_EQ(grid.ClickAt(2 * d * 1 + d + 2, 2 * d * 1 + 2, d, -1), 1);
    EXPECT_EQ(grid.Cell(1, 1) & 0x0F, 12u);
    EXPECT_EQ(grid.ClickAt(2 * d * 1 + d + 2, 2 * d * 1 + 2, d, 1), 1);
    EXPECT_EQ(grid.Cell(1, 1) & 0x0F, 0u);
    // A mark below the last row needs the atom above it joined; right of the last column the
    // atom left of it.
    grid.Reset();
    grid.SetCell(5, 3, 0x01);
    EXPECT_FALSE(grid.IsJoined());
    grid.SetCell(5, 3, 0);
    grid.SetCell(2, 7, 0x30);
    EXPECT_FALSE(grid.IsJoined());
    grid.SetCell(2, 6, epDlgDzs::kAtom | 0x10);
    grid.SetCell(2, 5, epDlgDzs::kAtom | 0x10);
    grid.SetCell(2, 4, epDlgDzs::kAtom | 0x10);
    EXPECT_TRUE(grid.IsJoined());
}

namespace
{
// The middle of an electron formula dialog's grid place: the atom square of (row, col), or
// the gap left of it (gap 1) or above it (gap 2), in the dialog's client coordinates.
POINT DzsPoint(HWND dialog, int row, int col, int gap)
{
    const RECT area = ItemArea(dialog, IDC_DZS_AREA);
    const int w = area.right - area.left, h = area.bottom - area.top, d = std::min(h / 12, w / 16);
    const int ox = area.left + (w - 13 * d) / 2, oy = area.top + (h - 9 * d) / 2;
    const int x = ox + 2 * d * col + d / 2, y = oy + 2 * d * row + d / 2;
    return gap == 1 ? POINT{x - d, y} : gap == 2 ? POINT{x, y - d} : POINT{x, y};
}
} // namespace

// The transfer dialog's layout goes in as the agent's formula (one step) with its species
// and label boxes; Cancel opens no step.
TEST_F(ObjInsertView, AnElectronTransferFromItsDialogIsOneStep)
{
    ObjView v(u"ab");
    ASSERT_NE(v.view, nullptr);
    v.session.OnModal(IDD_ELECTRONTRANSFER, [&](HWND) { v.session.Click(IDCANCEL); });
    v.Command(34275);
    EXPECT_EQ(v.Steps(), v.steps);
    BOOL reverseEnabled = TRUE;
    v.session.OnModal(IDD_ELECTRONTRANSFER,
                      [&](HWND dialog)
                      {
                          HWND grid = ::GetDlgItem(dialog, IDC_DZZY_STYLE);
                          auto* styles = dynamic_cast<epWndButtons*>(CWnd::FromHandlePermanent(grid));
                          ASSERT_NE(styles, nullptr);
                          const RECT cell = styles->GetButtonRect(4);
                          v.session.Click(grid, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
                          v.session.Advance(1000);
                          v.session.Click(IDC_DZZY_DOTTED_UPPER);
                          v.session.Click(IDC_DZZY_REVERSE_LOWER);
                          v.session.Click(IDC_DZZY_NO_ARROW);
                          reverseEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_DZZY_REVERSE_LOWER));
                          v.session.Click(IDC_DZZY_NO_ARROW);
                          v.session.Click(IDOK);
                      });
    esTmplChem* chem = v.ChemFrom(34275);
    ASSERT_NE(chem, nullptr);
    EXPECT_FALSE(reverseEnabled);
    EXPECT_EQ(chem->GetStyle(), 0x3811);
    EXPECT_EQ(chem->GetBoxCount(), 5);
    EXPECT_EQ(chem->GetRecords().size(), 8u);
    v.ExpectRedo(v.UndoInsert());
}

// The electron formula dialog: a second atom clicked without a shared mark is refused with
// the not-joined message and the dialog stays; with the mark it goes in as one step (502) of
// the packed words, undone to the stored bytes.
TEST_F(ObjInsertView, AnElectronFormulaFromItsDialogIsOneStep)
{
    ObjView v(u"ab");
    ASSERT_NE(v.view, nullptr);
    v.session.OnModal(IDD_ELECTRONFORMULA,
                      [&](HWND dialog)
                      {
                          v.session.Click(dialog, DzsPoint(dialog, 2, 4, 0));
                          v.session.Click(IDOK);
                          v.session.Click(dialog, DzsPoint(dialog, 2, 4, 1));
                          v.session.Click(IDOK);
                      });
    esTmplChem* chem = v.ChemFrom(34277);
    ASSERT_NE(chem, nullptr);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].number, 2292);
    EXPECT_EQ(chem->GetStyle(), 0x5012);
    EXPECT_EQ(chem->GetCells(), (std::vector<WORD>{0x8000, 0x8110}));
    EXPECT_EQ(chem->GetBoxCount(), 2);
    EXPECT_EQ(chem->GetRecords().size(), 1u);
    v.ExpectRedo(v.UndoInsert());
}

// The mapping frame dialog's state: OK at once gives one further column and its word; a
// removed second column with connector 1 left on is invalid until the connector cycles to 0;
// a third column needs the second; a right click on connector kind 0 gives 8.
TEST(ChemDialogs, MappingFrameCodesAndValidity)
{
    epDlgMappg d(nullptr);
    EXPECT_TRUE(d.IsValid());
    EXPECT_EQ(d.MakeCode(), 0x0021);
    EXPECT_EQ(d.MakeData(), (std::vector<WORD>{0x1020}));
    d.ToggleSlot(2);
    EXPECT_FALSE(d.IsValid());
    for (int i = 0; i < 8; i++) d.StepConnector(1, 1);
    EXPECT_EQ(d.Connector(1), 0);
    EXPECT_TRUE(d.IsValid());
    EXPECT_EQ(d.MakeCode(), 0x0020);
    EXPECT_TRUE(d.MakeData().empty());
    d.ToggleSlot(4);
    EXPECT_FALSE(d.IsValid());
    d.ToggleSlot(2);
    EXPECT_TRUE(d.IsValid());
    d.StepConnector(2, -1);
    EXPECT_EQ(d.Connector(2), 8);
    d.ToggleSlot(3);
    d.SetStyle(3, 3, 2);
    d.SetStyle(1, 1, 1);
    EXPECT_EQ(d.MakeCode(), 0x0112);
    EXPECT_EQ(d.MakeData(), (std::vector<WORD>{0x0020, 0x8231}));
    // The first column cannot be removed.
    d.ToggleSlot(0);
    EXPECT_EQ(d.Slot(0) & 1, 1);
}

// The mapping frame dialog: a click on the third column and a right click on its connector
// (kind 0 to 8), then OK: the diagram goes in as one step (502) with a box per set, undone to
// the stored bytes.
TEST_F(ObjInsertView, AMappingFrameFromItsDialogIsOneStep)
{
    ObjView v(u"ab");
    ASSERT_NE(v.view, nullptr);
    v.session.OnModal(IDD_MAPPINGFRAME,
                      [&](HWND dialog)
                      {
                          const RECT area = ItemArea(dialog, IDC_MAPPG_AREA);
                          const int W = area.right - area.left, H = area.bottom - area.top, b = 20;
                          const int g = (W - 5 * b) / 6;
                          const POINT column3{area.left + g + 4 * (b + g) + b / 2, area.top + H / 3 + 2};
                          const POINT connector2{column3.x - b / 2 - g, column3.y};
                          v.session.Click(dialog, column3);
                          v.session.Click(dialog, connector2, ui::Button::Right);
                          v.session.Click(IDOK);
                      });
    esTmplChem* chem = v.ChemFrom(34278);
    ASSERT_NE(chem, nullptr);
    EXPECT_EQ(chem->GetStyle(), 0x6020);
    EXPECT_EQ(chem->GetCells(), (std::vector<WORD>{0x1020, 0x8020}));
    EXPECT_EQ(chem->GetBoxCount(), 3);
    EXPECT_GT(chem->Width(), 0);
    v.ExpectRedo(v.UndoInsert());
}

namespace
{
POINT Between(POINT a, POINT b)
{
    return POINT{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// The benzene dialog's third ring (type 2) laid out as the open dialog lays it out on its area,
// to find where a user clicks on it.
struct BenzeneOnDialog
{
    explicit BenzeneOnDialog(HWND dialog) : area(ItemArea(dialog, IDC_BEN_AREA))
    {
        ring.SetAreaSize(area.right - area.left, area.bottom - area.top);
        ring.SelectType(2);
    }
    // A point of the ring's area in the dialog's client coordinates.
    POINT OnDialog(POINT p) const { return POINT{area.left + p.x, area.top + p.y}; }
    RECT area;
    epDlgBen ring{nullptr};
};
} // namespace

// The benzene dialog's result: the defaults give the private character of glyph 0xF072; plain
// bonds and a baseline candidate go into that code; a label makes the kind and data words; a
// removed label takes its baseline with it; each family keeps its own baseline; a click on a
// labelled bond clears both.
TEST(ChemDialogs, BenzeneCodes)
{
    {
        epDlgBen d(nullptr);
        d.SetAreaSize(300, 240);
        d.Build();
        EXPECT_EQ(d.GetCode(), 0x25000072u);
        EXPECT_EQ(d.GetKind(), 0);
    }
    {
        epDlgBen d(nullptr);
        d.SetAreaSize(300, 240);
        d.SelectType(0);
        ASSERT_EQ(d.GetGlyph(), 0xF071);
        EXPECT_EQ(d.ClickAt(Between(d.CornerPoint(0), d.End(0))), 1);
        EXPECT_EQ(d.ClickAt(Between(d.CornerPoint(3), d.End(3))), 1);
        EXPECT_EQ(d.ClickAt(POINT{20, d.CandidateY(1)}), 1);
        d.Build();
        EXPECT_EQ(d.GetCode(), 0x25000000u | 0x4000 | 0x0900 | 0x71);
    }
    epDlgBen d(nullptr);
    d.SetAreaSize(300, 240);
    d.SelectType(0);
    EXPECT_FALSE(d.IsAvailable(3));
    EXPECT_EQ(d.ClickAt(d.End(0)), 1);
    EXPECT_TRUE(d.HasLabel(0));
    EXPECT_TRUE(d.IsAvailable(3));
    EXPECT_EQ(d.ClickAt(POINT{20, d.CandidateY(3)}), 1);
    EXPECT_EQ(d.GetBaseline(false), 3);
    // The other family keeps its own baseline.
    d.SelectType(1);
    EXPECT_EQ(d.GetBaseline(true), 5);
    d.SelectType(0);
    EXPECT_EQ(d.GetBaseline(false), 3);
    {
        epDlgBen copy(nullptr);
        copy.SetAreaSize(300, 240);
        copy.SelectType(0);
        copy.ClickAt(copy.End(0));
        copy.ClickAt(POINT{20, copy.CandidateY(3)});
        copy.Build();
        EXPECT_EQ(copy.GetKind(), 0x0041);
        EXPECT_EQ(copy.GetCode() & 0xFFFF, 0x4071u);
    }
    // A click on the labelled bond clears the bond and the label; baseline 3 goes with it.
    EXPECT_EQ(d.ClickAt(Between(d.CornerPoint(0), d.End(0))), 1);
    EXPECT_FALSE(d.HasLabel(0));
    EXPECT_FALSE(d.HasBond(0));
    EXPECT_EQ(d.GetBaseline(false), 0);
}

// The benzene dialog through the view: a label at the top corner gives a chemistry template of
// one box in one step (502); without labels the ring goes in as the agent's formula.
TEST_F(ObjInsertView, ABenzeneRingFromItsDialogIsOneStep)
{
    ObjView v(u"ab");
    ASSERT_NE(v.view, nullptr);
    v.session.OnModal(IDD_BENZENE,
                      [&](HWND dialog)
                      {
                          BenzeneOnDialog shape(dialog);
                          v.session.Click(dialog, shape.OnDialog(shape.ring.End(0)));
                          v.session.Click(IDOK);
                      });
    esTmplChem* chem = v.ChemFrom(34274);
    ASSERT_NE(chem, nullptr);
    EXPECT_EQ(chem->GetStyle(), 0x2041);
    EXPECT_EQ(chem->GetCells(), (std::vector<WORD>{0x0072}));
    EXPECT_EQ(chem->GetBoxCount(), 1);
    EXPECT_EQ(chem->GetRecords().size(), 2u);
    v.ExpectRedo(v.UndoInsert());
}

// Without labels the ring goes in as the agent's formula: one private character, one step.
TEST_F(ObjInsertView, ABenzeneRingWithoutLabelsIsAFormula)
{
    ObjView v(u"ab");
    ASSERT_NE(v.view, nullptr);
    v.session.OnModal(IDD_BENZENE, [&](HWND) { v.session.Click(IDOK); });
    v.Command(34274);
    v.session.ExpectModalsDone();
    ASSERT_EQ(v.Para()->length(), 3);
    EXPECT_EQ(v.ObjAt<esTmplChem>(2), nullptr);
    EXPECT_EQ(v.Para()->GetAt(2), ES_CHR_OBJECT);
    EXPECT_EQ(v.Steps(), v.steps + 1);
}

// Bonds clicked at the top and bottom corners, no label: the formula insertion makes the private
// character of the ring with those bonds in its flags word, laid out with two bond lines, in one
// step that undo takes back whole.
TEST_F(ObjInsertView, ABenzeneRingKeepsItsGlyphAndBonds)
{
    ObjView v(u"ab");
    ASSERT_NE(v.view, nullptr);
    v.session.OnModal(IDD_BENZENE,
                      [&](HWND dialog)
                      {
                          BenzeneOnDialog shape(dialog);
                          for (int corner : {0, 3})
                          {
                              v.session.Click(dialog, shape.OnDialog(Between(shape.ring.CornerPoint(corner),
                                                                             shape.ring.End(corner))));
                              v.session.Advance(1000);
                          }
                          v.session.Click(IDOK);
                      });
    v.Command(34274);
    v.session.ExpectModalsDone();
    esPrivateChar* ring = v.ObjAt<esPrivateChar>(2);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->GetChar(), 0xF072);
    EXPECT_EQ(ring->GetStyle(), 0x09);
    ring->ResetObjSize(nullptr, v.doc->GetStyleSheet(), 0, 1.0f);
    EXPECT_EQ(ring->GetPointCount(), 4);
    v.Command(EP_ID_EDIT_UNDO_STEP);
    EXPECT_EQ(v.Stored(), v.before);
}
