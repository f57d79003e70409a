// The formula insert dialogs driven through their windows: the sparse matrix's preview clicks,
// counts and code; the function name's flags, zoom and refusals; the arithmetic layout's checks
// and normalised operands; the mapping frame's OK by its columns.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "app/dialogs/function/epdlgformula.h"
#include "app/dialogs/function/epdlgfunction.h"
#include "app/dialogs/function/epdlgmappg.h"
#include "app/dialogs/function/epdlgmatrixex.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "app/tests/appfixture.h"
#include "document/exam/esdialog.h"
#include "document/core/eshelper.h"
#include "platform/testing/uidriver.h"

namespace
{
// Records the messages shown, answering OK.
using FormulaMessages = apptest::RecordingDialogs;

class FormulaDialogs : public ::testing::Test
{
protected:
    // The centre of cell (row, column) of the matrix preview, in the dialog's client.
    static POINT CellCentre(const epDlgMatrixEx& d, int row, int column)
    {
        const RECT p = d.GetPreview();
        return POINT{p.left + d.ColumnX(column) + d.CellSize() / 2, p.top + d.RowY(row) + d.CellSize() / 2};
    }
    // The middle of the gap right of column k, level with row r.
    static POINT GapRight(const epDlgMatrixEx& d, int column, int row)
    {
        const POINT c = CellCentre(d, row, column);
        return POINT{c.x + d.CellSize() / 2 + 1, c.y};
    }

    funtest::TableHelper strings;
    ui::Session session;
    funtest::OwnerWindow owner;
};
} // namespace

// A right click on an ordinary cell makes it the up-right ellipsis, a left click steps it up from
// there; a click between two columns steps the line after the first; the picture goes to
// build/test-output/dialogs/matrix.png.
TEST_F(FormulaDialogs, MatrixCellsAndLinesStepOnClicks)
{
    epDlgMatrixEx d(2, &owner);
    session.OnModal(IDD_MATRIXEX,
                    [&](HWND dialog)
                    {
                        ASSERT_GT(d.CellSize(), 0);
                        session.Click(dialog, CellCentre(d, 0, 0), ui::Button::Right);
                        session.Click(dialog, CellCentre(d, 1, 1));
                        session.Click(dialog, CellCentre(d, 2, 2));
                        session.Click(dialog, CellCentre(d, 2, 2));
                        session.Click(dialog, GapRight(d, 1, 0));
                        session.Click(dialog, GapRight(d, 3, 0), ui::Button::Right);
                        const funtest::DialogShot shot = funtest::SnapDialog(session, dialog, "matrix.png");
                        // The line after column 1 is drawn in the gap before column 2.
                        const RECT p = d.GetPreview();
                        const int y = p.top + d.RowY(2) + d.CellSize() / 2;
                        bool dark = false;
                        for (int x = p.left + d.ColumnX(1) + d.CellSize(); x < p.left + d.ColumnX(2); x++)
                            if ((shot.At(x, y) & 0xFF) < 0x80) dark = true;
                        EXPECT_TRUE(dark) << "the partition line after column 1";
                        session.Click(IDOK);
                    });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(d.m_byTypes[0][0], 4);
    EXPECT_EQ(epDlgMatrixEx::TypeChar(4), (WCHAR)0x22F0);
    EXPECT_EQ(d.m_byTypes[1][1], 1);
    EXPECT_EQ(epDlgMatrixEx::TypeChar(1), (WCHAR)8943);
    EXPECT_EQ(d.m_byTypes[2][2], 2);
    EXPECT_EQ(d.m_byColLines[1], 1);
    EXPECT_EQ(d.m_byColLines[3], 3);
    EXPECT_EQ(d.m_byRowLines[0], 0);
    EXPECT_EQ(d.GetMatrixCode(), 0x1155u);
}

// "Equal height" alone sets bit 11 only, "Equal width" alone bit 10 only.
TEST_F(FormulaDialogs, MatrixEqualChecksSetOneBitEach)
{
    const struct
    {
        int check;
        DWORD code;
    } cases[] = {{IDC_MATRIX_EQUAL_HEIGHT, 0x1155u | 0x800u}, {IDC_MATRIX_EQUAL_WIDTH, 0x1155u | 0x400u}};
    for (const auto& c : cases)
    {
        epDlgMatrixEx d(2, &owner);
        session.OnModal(IDD_MATRIXEX,
                        [&](HWND)
                        {
                            session.Click(c.check);
                            session.Click(IDOK);
                        });
        ASSERT_EQ(d.DoModal(), IDOK);
        session.ExpectModalsDone();
        EXPECT_EQ(d.GetMatrixCode(), c.code) << c.check;
    }
}

// 16 columns: OK shows the range message and the dialog stays; a setting clicked beyond the size
// is kept and shows when the size grows to take it in.
TEST_F(FormulaDialogs, MatrixCountsOutsideTheRangeKeepTheDialogOpen)
{
    FormulaMessages messages;
    epDlgMatrixEx d(0, &owner);
    bool stayed = false;
    session.OnModal(IDD_MATRIXEX,
                    [&](HWND dialog)
                    {
                        // 5 x 1: row 1 lies below the grid, in the preview's margin.
                        const POINT below = CellCentre(d, 1, 0);
                        session.Click(dialog, below);
                        session.Edit(IDC_MATRIX_ROWS).Type(u"2");
                        session.PumpUntilIdle();
                        EXPECT_EQ(d.GetRows(), 2) << "a valid count is taken while typing";
                        const funtest::DialogShot shot = funtest::SnapDialog(session, dialog);
                        const POINT glyph = CellCentre(d, 1, 0);
                        int dark = 0;
                        for (int dy = -3; dy <= 3; dy++)
                            for (int dx = -d.CellSize() / 3; dx <= d.CellSize() / 3; dx++)
                                if ((shot.At(glyph.x + dx, glyph.y + dy) & 0xFF) < 0x80) dark++;
                        EXPECT_GT(dark, 0) << "the ellipsis set beyond the size shows once the row is there";
                        stayed = funtest::TypedEntryRefused(session, dialog, IDC_MATRIX_COLUMNS, u"16");
                        session.Edit(IDC_MATRIX_COLUMNS).Type(u"15");
                        session.Click(IDOK);
                    });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(messages.shown.size(), 1u) << "the range message";
    EXPECT_EQ(d.m_byTypes[1][0], 1);
    EXPECT_EQ(d.GetMatrixCode() & 0xFF, 0x2Fu);
}

// A preview too small for a cell lays out nothing and takes no click.
TEST(MatrixLayout, ATinyPreviewHasNoCells)
{
    epDlgMatrixEx d(2, nullptr);
    d.SetPreview(RECT{0, 0, 30, 30});
    EXPECT_EQ(d.CellSize(), 0);
    EXPECT_FALSE(d.PreviewClick(POINT{25, 25}, 1));
    d.SetPreview(RECT{0, 0, 300, 300});
    EXPECT_GT(d.CellSize(), 0);
    EXPECT_TRUE(d.PreviewClick(POINT{d.ColumnX(0) + 2, d.RowY(0) + 2}, -1));
    EXPECT_EQ(d.m_byTypes[0][0], 4);
    EXPECT_FALSE(d.PreviewClick(POINT{d.ColumnX(0) - 1, d.RowY(0) + 2}, 1)) << "left of the first column";
}

// The function name: the defaults give the box bit and one slot at zoom 1.0; everything off 0;
// over- and under-script 0x302 with the box; spaces only 3046; 350 % the zoom's range message.
TEST_F(FormulaDialogs, FunctionNameFlagsZoomAndRefusals)
{
    const struct
    {
        std::vector<int> clicks;
        DWORD flags;
    } cases[] = {{{}, 0x81},
                 {{IDC_FUNCTION_ARGUMENT}, 0},
                 {{IDC_FUNCTION_OVER, IDC_FUNCTION_UNDER}, 0x383},
                 {{IDC_FUNCTION_ARGUMENT, IDC_FUNCTION_OVER, IDC_FUNCTION_UNDER}, 0x302},
                 {{IDC_FUNCTION_SUPER, IDC_FUNCTION_OVER}, 0x182}};
    for (const auto& c : cases)
    {
        epDlgFunction d(&owner);
        session.OnModal(IDD_FUNCTION,
                        [&](HWND)
                        {
                            session.Edit(IDC_FUNCTION_NAME).Type(u"  sin ");
                            for (int id : c.clicks) session.Click(id);
                            session.Click(IDOK);
                        });
        ASSERT_EQ(d.DoModal(), IDOK);
        session.ExpectModalsDone();
        EXPECT_EQ(d.GetFlags(), c.flags) << c.flags;
        EXPECT_EQ(std::u16string(d.GetName().GetString()), u"sin");
        EXPECT_FLOAT_EQ(d.GetZoom(), 1.0f);
    }

    FormulaMessages messages;
    epDlgFunction d(&owner);
    bool blankStayed = false, zoomStayed = false;
    session.OnModal(IDD_FUNCTION,
                    [&](HWND dialog)
                    {
                        blankStayed = funtest::TypedEntryRefused(session, dialog, IDC_FUNCTION_NAME, u"   ");
                        session.Edit(IDC_FUNCTION_NAME).Type(u"log");
                        zoomStayed = funtest::TypedEntryRefused(session, dialog, IDC_FUNCTION_ZOOM, u"350");
                        session.Edit(IDC_FUNCTION_ZOOM).Type(u"250");
                        session.Click(IDOK);
                    });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_TRUE(blankStayed);
    EXPECT_TRUE(zoomStayed);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].number, 3046);
    EXPECT_EQ(messages.shown[1].number, 0) << "the zoom edit's range message";
    EXPECT_FLOAT_EQ(d.GetZoom(), 2.5f);
}

// The expressions of the arithmetic dialog: accepted ones give their normalised operands and
// operator, refused ones their message.
TEST(ArithmeticLayout, ExpressionsAreCheckedAndNormalised)
{
    const struct
    {
        const char16_t* expression;
        WORD refused;
        std::vector<std::u16string> operands;
        WCHAR op;
    } cases[] = {
        {u"12+034+5", 0, {u"12", u"34", u"5"}, u'+'},
        {u"12-3-10", epDlgFormula::kBelowZero, {}, 0},
        {u"12-3-9", 0, {u"12", u"3", u"9"}, u'-'},
        {u"6*7*8", epDlgFormula::kTwoOperands, {}, 0},
        {u"6*7", 0, {u"6", u"7"}, u'*'},
        {u"8/0", epDlgFormula::kDivideByZero, {}, 0},
        {u"8/0.0", epDlgFormula::kDivideByZero, {}, 0},
        {u"1.2.3+1", epDlgFormula::kSecondPoint, {}, 0},
        {u".2.3+1", epDlgFormula::kSecondPoint, {}, 0},
        {u"+5", epDlgFormula::kMissingNumber, {}, 0},
        {u"5++5", epDlgFormula::kMissingNumber, {}, 0},
        {u"5+", epDlgFormula::kTrailingOperator, {}, 0},
        {u"5", epDlgFormula::kNoOperator, {}, 0},
        {u"5+6-1", epDlgFormula::kMixedOperators, {}, 0},
        {u"5 + 5", epDlgFormula::kBadCharacter, {}, 0},
        {u".5+2.", 0, {u"0.5", u"2"}, u'+'},
        {u"007.50/2", 0, {u"7.50", u"2"}, u'/'},
    };
    for (const auto& c : cases)
    {
        zWstrArray operands;
        WCHAR op = 0, bad = 0;
        EXPECT_EQ(epDlgFormula::Parse(zwstr(c.expression), operands, op, bad), c.refused)
            << std::string(c.expression, c.expression + std::char_traits<char16_t>::length(c.expression));
        if (c.refused) continue;
        std::vector<std::u16string> got;
        for (unsigned i = 0; i < operands.GetCount(); i++) got.emplace_back(operands.GetAt((int)i));
        EXPECT_EQ(got, c.operands);
        EXPECT_EQ(op, c.op);
    }
    zWstrArray operands;
    WCHAR op = 0, bad = 0;
    epDlgFormula::Parse(zwstr(u"5 + 5"), operands, op, bad);
    EXPECT_EQ(bad, u' ');
}

// The options word: an empty box only without the bordered number.
TEST(ArithmeticLayout, OptionsWord)
{
    EXPECT_EQ(epDlgFormula::MakeOptions(TRUE, TRUE, FALSE, FALSE), 1);
    EXPECT_EQ(epDlgFormula::MakeOptions(FALSE, TRUE, TRUE, TRUE), 8 | 2 | 4);
    EXPECT_EQ(epDlgFormula::MakeOptions(FALSE, FALSE, FALSE, FALSE), 0);
}

// Through the window: a refusal shows its message and keeps the dialog; a space is named in
// string 2166; the two box options exclude each other; OK gives the operands and options. The
// picture goes to build/test-output/dialogs/arithmetic.png.
TEST_F(FormulaDialogs, ArithmeticDialogRefusesAndAccepts)
{
    FormulaMessages messages;
    epDlgFormula d(&owner);
    bool stayed = false;
    int emptyAfterBordered = -1;
    session.OnModal(IDD_ARITHMETIC,
                    [&](HWND dialog)
                    {
                        session.Edit(IDC_ARITH_EXPRESSION).Type(u"5+");
                        session.Click(IDOK);
                        stayed = funtest::TypedEntryRefused(session, dialog, IDC_ARITH_EXPRESSION, u"5 + 5");
                        session.Click(IDC_ARITH_EMPTYBOX);
                        session.Click(IDC_ARITH_BORDERED);
                        emptyAfterBordered = (int)::IsDlgButtonChecked(dialog, IDC_ARITH_EMPTYBOX);
                        session.Click(IDC_ARITH_FRENCH);
                        session.Edit(IDC_ARITH_EXPRESSION).Type(u"1024/8");
                        funtest::SnapDialog(session, dialog, "arithmetic.png");
                        session.Click(IDOK);
                    });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(emptyAfterBordered, (int)BST_UNCHECKED);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].number, epDlgFormula::kTrailingOperator);
    EXPECT_EQ(messages.shown[1].number, 0);
    const std::u16string named = messages.shown[1].text;
    EXPECT_NE(named.find(u"\" \""), std::u16string::npos) << std::string(named.begin(), named.end());
    EXPECT_EQ(d.GetOperator(), u'/');
    ASSERT_EQ(d.GetOperands().GetCount(), 2u);
    EXPECT_EQ(std::u16string(d.GetOperands().GetAt(0)), u"1024");
    EXPECT_EQ(d.GetOptions(), epDlgFormula::kBordered | epDlgFormula::kFrench);
}

// The mapping frame through its window: OK at once gives code 0x0021 and the one word 0x1020; a
// click taking column 2 away while connector 1 is set greys OK, a click putting it back enables
// it; a right click on the second connector (kind 0) makes it kind 8.
TEST_F(FormulaDialogs, MappingFrameOkFollowsItsColumns)
{
    {
        epDlgMappg d(&owner);
        session.OnModal(IDD_MAPPINGFRAME, [&](HWND) { session.Click(IDOK); });
        ASSERT_EQ(d.DoModal(), IDOK);
        session.ExpectModalsDone();
        EXPECT_EQ(d.GetCode(), 0x0021);
        EXPECT_EQ(d.GetData(), (std::vector<WORD>{0x1020}));
    }
    epDlgMappg d(&owner);
    bool greyed = false, again = false;
    session.OnModal(IDD_MAPPINGFRAME,
                    [&](HWND dialog)
                    {
                        auto slotCentre = [&](int slot) {
                            const RECT a = d.GetArea(), r = d.SlotSquare(slot, false);
                            return POINT{a.left + (r.left + r.right) / 2, a.top + (r.top + r.bottom) / 2};
                        };
                        session.Click(dialog, slotCentre(2));
                        greyed = !::IsWindowEnabled(::GetDlgItem(dialog, IDOK));
                        session.Click(dialog, slotCentre(2));
                        again = ::IsWindowEnabled(::GetDlgItem(dialog, IDOK)) != FALSE;
                        const POINT column3 = slotCentre(4);
                        const RECT a = d.GetArea(), r2 = d.SlotSquare(2, false);
                        const POINT connector2{(a.left + r2.right + column3.x - (r2.right - r2.left) / 2) / 2, column3.y};
                        session.Click(dialog, connector2, ui::Button::Right);
                        session.Click(IDCANCEL);
                    });
    d.DoModal();
    session.ExpectModalsDone();
    EXPECT_TRUE(greyed) << "OK stays on without column 2 while connector 1 is set";
    EXPECT_TRUE(again);
    EXPECT_EQ(d.Connector(2), 8);
}
