// A paragraph handing its properties to another: the style parts a mask names go into a clone
// of the target's style, then leading, spacing, margin and base font; with a history every
// change is recorded and one undo gives the target back as it was.
#include <gtest/gtest.h>

#include <string>

#include "base/zarray.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esline_fixture.h"

namespace
{
struct TwoParas : linetest::SheetParas
{
    TwoParas()
    {
        from = Add(u"source", Style(1, 2, 3, 4, 5));
        to = Add(u"target", Style(11, 12, 13, 14, 15));
        from->SetLeadingValue(70);
        from->SetSpacingValue(120);
        from->SetMarginValue(-300);
        from->m_wFont = 3;
        to->m_wFont = 1;
    }

    WORD Style(WORD indent, WORD tab, WORD bullet, WORD block, WORD dropcap)
    {
        esParaStyle* style = sheet.m_paraSheet.GetStyleObj(0)->Clone();
        style->m_wIndent = indent;
        style->m_wTab = tab;
        style->m_wBullet = bullet;
        style->m_wBlock = block;
        style->m_wDropcap = dropcap;
        return (WORD)sheet.m_paraSheet.GetIndex(style);
    }
    esPara* Add(const std::u16string& text, WORD style)
    {
        esPara* para = new esPara();
        linetest::Fill(*para, text);
        box.Append(para);
        para->SetStyleIdx(style);
        return para;
    }
    // Indent, tab, bullet, block and drop cap of the target's style.
    std::string Parts() const
    {
        const esParaStyle* s = to->GetStyle(&sheet);
        return std::to_string(s->m_wIndent) + "," + std::to_string(s->m_wTab) + "," + std::to_string(s->m_wBullet) +
               "," + std::to_string(s->m_wBlock) + "," + std::to_string(s->m_wDropcap);
    }

    esPara* from = nullptr;
    esPara* to = nullptr;
};
} // namespace

// The masks: 3 takes indent and tab, 15 keeps the target's style, 31 drops only the drop cap,
// 8 takes block and drop cap; the values and the base font always follow the source.
TEST(ParaCopyProp, TheMaskPicksTheStyleParts)
{
    struct Case
    {
        WORD what;
        const char* parts;
    };
    const Case cases[] = {
        {3, "1,2,13,14,15"},
        {15, "11,12,13,14,15"},
        {31, "11,12,13,14,0"},
        {4, "11,12,3,14,15"},
        {8, "11,12,13,4,5"},
    };
    for (const Case& c : cases)
    {
        TwoParas p;
        const WORD before = p.to->GetStyleIdx();
        p.from->CopyPropTo(p.to, &p.sheet, c.what, nullptr);
        EXPECT_EQ(p.Parts(), c.parts) << c.what;
        if (c.what == 15) { EXPECT_EQ(p.to->GetStyleIdx(), before); }
        EXPECT_EQ(p.to->GetLeadingValue(), 70) << c.what;
        EXPECT_EQ(p.to->GetSpacingValue(), 120) << c.what;
        EXPECT_EQ(p.to->GetMarginValue(), -300) << c.what;
        EXPECT_EQ(p.to->m_wFont, 3) << c.what;
        EXPECT_EQ(p.from->GetStyleIdx(), p.Style(1, 2, 3, 4, 5)) << "the source keeps its own";
    }
}

// With a history every changed value is recorded: one undo gives the target's style index,
// leading, spacing, margin and base font back; without one nothing is recorded.
TEST(ParaCopyProp, AHistoryRecordsEveryChangeAndUndoesThem)
{
    TwoParas p;
    const WORD style = p.to->GetStyleIdx();
    const short leading = p.to->GetLeadingValue(), spacing = p.to->GetSpacingValue(), margin = p.to->GetMarginValue();
    p.from->CopyPropTo(p.to, &p.sheet, 3, &p.undo);
    EXPECT_NE(p.to->GetStyleIdx(), style);
    p.UndoLast();
    EXPECT_EQ(p.to->GetStyleIdx(), style);
    EXPECT_EQ(p.to->GetLeadingValue(), leading);
    EXPECT_EQ(p.to->GetSpacingValue(), spacing);
    EXPECT_EQ(p.to->GetMarginValue(), margin);
    EXPECT_EQ(p.to->m_wFont, 1);

    TwoParas q;
    q.from->CopyPropTo(q.to, &q.sheet, 3, nullptr);
    q.undo.EndUndoSet(0, nullptr);
    EXPECT_EQ(q.undo.GetUnBackData(), nullptr) << "nothing recorded without a history";
}
