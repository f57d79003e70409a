// Tolerance rows and the frame's creation context: cell texts with signs and modifiers, adding,
// deleting, moving between and clearing rows, the projected-zone text, and copies that own
// their rows.
#include <gtest/gtest.h>
#include <string>
#include "document/segments/esdimseg.h"

namespace
{
// Takes the pointer together with the length, so the comparison covers exactly the characters the
// string counts.
std::u16string DifferText(const zwstr& s)
{
    return std::u16string(s.GetString(), (size_t)s.GetLength());
}
} // namespace

TEST(ToleranceRows, CellsCarryTheirSignsAndModifiers)
{
    esDiffer row;
    // Valid cells are 0 to 4. The loop also asks for -1 and 5, which must answer with empty text
    // just as the unset cells do.
    for (int cell = -1; cell <= 5; cell++)
        EXPECT_TRUE(row.GetDiffer(cell).IsEmpty()) << cell;
    row.m_nDia1 = 1;
    row.m_strTol1 = zwstr(u"0.02");
    row.m_nMod1 = 1;
    row.m_nMod2 = 2;
    row.m_strDatum[0] = zwstr(u"A");
    row.m_nDatumMod[0] = 7;
    // Negative codes stand for no sign: cell 4 reads plain "C" and cell 1 gets no diameter mark.
    // The positive codes 1, 2 and 7 each append a circled letter.
    row.m_nDatumMod[2] = -1;
    row.m_strDatum[2] = zwstr(u"C");
    row.m_nDia2 = -3;
    struct Case
    {
        int cell;
        std::u16string text;
    };
    for (const Case& c : {Case{0, u"\u23000.02\u24C2"}, Case{1, u"\u24C1"}, Case{2, u"A\u24C8"}, Case{3, u""},
                          Case{4, u"C"}, Case{5, u""}})
        EXPECT_EQ(DifferText(row.GetDiffer(c.cell)), c.text) << c.cell;
    esDiffer copy(row);
    EXPECT_EQ(DifferText(copy.GetDiffer(0)), u"\u23000.02\u24C2");
}

TEST(ToleranceRows, AFreshContextHoldsOneActiveRowAndTakesAtMostThree)
{
    esDifferContext ctx;
    EXPECT_EQ(ctx.GetCount(), 1);
    EXPECT_EQ(ctx.GetActiveIndex(), 0);
    ASSERT_NE(ctx.GetActiveGc(), nullptr);
    EXPECT_EQ(ctx.CreateNew(), 1);
    EXPECT_EQ(ctx.CreateNew(), 2);
    EXPECT_EQ(ctx.GetCount(), 3);
    // Keeps the third row's address to show that a refused CreateNew answers the current index, 2,
    // and leaves the same row active.
    esDiffer* last = ctx.GetActiveGc();
    EXPECT_EQ(ctx.CreateNew(), 2);
    EXPECT_EQ(ctx.GetCount(), 3);
    EXPECT_EQ(ctx.GetActiveGc(), last);
    // Moving: Next on the last row and Back on row 0 change nothing.
    EXPECT_EQ(ctx.Next(), 2);
    EXPECT_EQ(ctx.Back(), 1);
    EXPECT_EQ(ctx.Back(), 0);
    EXPECT_EQ(ctx.Back(), 0);
    EXPECT_EQ(ctx.Next(), 1);
}

TEST(ToleranceRows, DeletingMovesTheRowsAboveDownAndTheLastLeavesNone)
{
    esDifferContext ctx;
    ctx.GetActiveGc()->m_strTol1 = zwstr(u"r0");
    ctx.CreateNew();
    ctx.GetActiveGc()->m_strTol1 = zwstr(u"r1");
    ctx.CreateNew();
    ctx.GetActiveGc()->m_strTol1 = zwstr(u"r2");
    // CreateNew leaves the newest row active, so two steps back from row 2 are needed before
    // Delete removes "r0".
    ctx.Back();
    ctx.Back();
    EXPECT_EQ(ctx.Delete(), 0);
    EXPECT_EQ(ctx.GetCount(), 2);
    EXPECT_EQ(DifferText(ctx.GetActiveGc()->m_strTol1), u"r1");
    EXPECT_EQ(DifferText(ctx.GetRow(1)->m_strTol1), u"r2");
    EXPECT_EQ(ctx.GetRow(2), nullptr);
    // Deleting the last row makes the one below it active.
    ctx.Next();
    // Delete answers the index that is active afterwards. With "r1" and "r2" left and "r2" active
    // it gives 0, then -1 once no row remains.
    EXPECT_EQ(ctx.Delete(), 0);
    EXPECT_EQ(ctx.Delete(), -1);
    EXPECT_EQ(ctx.GetCount(), 0);
    EXPECT_EQ(ctx.GetActiveGc(), nullptr);
    EXPECT_EQ(ctx.Delete(), -1);
    EXPECT_EQ(ctx.Next(), -1);
    EXPECT_EQ(ctx.Back(), -1);
    // An emptied context stays usable: the next row created gets index 0.
    EXPECT_EQ(ctx.CreateNew(), 0);
    EXPECT_EQ(ctx.GetCount(), 1);
}

TEST(ToleranceRows, ClearAndTheProjectedZoneText)
{
    esDifferContext ctx;
    ctx.CreateNew();
    ctx.m_strOther = zwstr(u"12");
    ctx.m_strIdent = zwstr(u"ID");
    EXPECT_EQ(DifferText(ctx.GetOtherStr()), u"12");
    // The sign is joined on when the text is read, so setting the flag after the string still
    // changes the answer and m_strOther needs no edit.
    ctx.m_bProjected = 1;
    EXPECT_EQ(DifferText(ctx.GetOtherStr()), u"12\u24C5");
    ctx.m_strOther = zwstr();
    EXPECT_EQ(DifferText(ctx.GetOtherStr()), u"\u24C5");
    // Clear returns to one active row, unlike repeated Delete, which can leave none.
    ctx.Clear();
    EXPECT_EQ(ctx.GetCount(), 1);
    EXPECT_EQ(ctx.GetActiveIndex(), 0);
    EXPECT_TRUE(ctx.m_strIdent.IsEmpty());
    EXPECT_EQ(ctx.m_bProjected, 0);
    EXPECT_TRUE(ctx.GetOtherStr().IsEmpty());
}

// A copied context owns its rows: each deletes its own (a shared row would be freed twice).
TEST(ToleranceRows, CopiesOwnTheirRows)
{
    auto* ctx = new esDifferContext;
    ctx->GetActiveGc()->m_strDatum[1] = zwstr(u"B");
    ctx->CreateNew();
    esDifferContext copy(*ctx);
    esDifferContext assigned;
    assigned = *ctx;
    esDifferContext& self = assigned;
    // A self-assignment: an operator that freed its own rows before copying would lose them here,
    // and the checks below would show it.
    assigned = self;
    EXPECT_NE(copy.GetRow(0), ctx->GetRow(0));
    EXPECT_NE(assigned.GetRow(1), ctx->GetRow(1));
    // The source goes first, so a row still shared with it would already be freed when the copies
    // are read below.
    delete ctx;
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetActiveIndex(), 1);
    EXPECT_EQ(DifferText(copy.GetRow(0)->GetDiffer(3)), u"B");
    EXPECT_EQ(DifferText(assigned.GetRow(0)->GetDiffer(3)), u"B");
    copy.Delete();
    EXPECT_EQ(assigned.GetCount(), 2);
}
