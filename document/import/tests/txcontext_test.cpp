#include <gtest/gtest.h>
#include "document/import/tex/txcmdinfo.h"
#include "document/import/tex/txcontext.h"
#include "document/style/esfontsheet.h"

TEST(MarkupContext, PairedFlagsReplaceEachOther)
{
    struct Case
    {
        DWORD before, add, after;
    } cases[] = {
        {TXF_MATH_ITALIC, TXF_MATH_UPRIGHT, TXF_MATH_UPRIGHT},
        {TXF_MATH_UPRIGHT | TXF_BOLD, TXF_MATH_ITALIC, TXF_MATH_ITALIC | TXF_BOLD},
        {TXF_PARA_LEFT, TXF_PARA_CENTER, TXF_PARA_CENTER},
        {TXF_PARA_CENTER, 0x30000, 0x30000},
        {0x30000 | TXF_MATH_BOLD, TXF_PARA_LEFT, TXF_PARA_LEFT | TXF_MATH_BOLD},
        {TXF_MATH_ITALIC, TXF_ITALIC, TXF_MATH_ITALIC | TXF_ITALIC},
    };
    for (const Case& c : cases)
    {
        txContext ctx((esFontSheet*)nullptr, nullptr);
        ctx.ResetFlags(c.before);
        EXPECT_EQ(ctx.AddFlags(c.add), c.before);
        EXPECT_EQ(ctx.flags(), c.after) << std::hex << c.before << " + " << c.add;
    }
}

TEST(MarkupContext, GuardRestoresFlagsAndFontModeInNestedOrder)
{
    esFontSheet sheet;
    sheet.SetFontMode(0);
    txContext ctx(&sheet, nullptr);
    ctx.ResetFlags(TXF_BOLD);
    {
        txEnv math(&ctx, TXF_MATH_INLINE, 0);
        EXPECT_EQ(ctx.IsMathMode(), 1);
        EXPECT_EQ(sheet.GetFontMode(), 1);
        {
            txEnv text(&ctx, TXF_ITALIC, 0xFFFF & ~TXF_ITALIC);
            EXPECT_EQ(ctx.flags(), TXF_ITALIC);
            EXPECT_EQ(sheet.GetFontMode(), 0);
        }
        EXPECT_EQ(ctx.flags(), TXF_BOLD | TXF_MATH_INLINE);
        EXPECT_EQ(sheet.GetFontMode(), 1);
    }
    EXPECT_EQ(ctx.flags(), (DWORD)TXF_BOLD);
    EXPECT_EQ(sheet.GetFontMode(), 0);
    EXPECT_EQ(ctx.GetStyleSheet(), nullptr);
    EXPECT_EQ(ctx.GetFontSheet(), &sheet);
}
