// The mark-up of table cells: paragraph groups and question environments.
#include <gtest/gtest.h>
#include <string>
#include "document/import/ndnode.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

// A new "p" group opens when the style changes; a question head opens a "ques" environment of
// its kind, which takes the paragraphs after it; the cell's place is written only with bit 0.
TEST(TableMarkup, CellsGroupParagraphsByStyleAndQuestion)
{
    esCell cell;
    cell.RemoveAllItems();
    struct Para
    {
        const char16_t* text;
        WORD style;
        DWORD compos;
    };
    const Para paras[] = {{u"a", 0, 0}, {u"b", 1, 0}, {u"q", 0, 2u << 16}, {u"r", 0, 0}};
    for (const Para& p : paras)
    {
        auto* para = new esPara();
        linetest::Fill(*para, p.text, 0);
        para->SetStyleIdx(p.style);
        para->SetCompos(p.compos);
        cell.Append(para);
    }
    ndSheet sheet(0);
    ndNode* node = sheet.new_nod(u"cell");
    node->SetFlags(0x80);
    cell.OnSave(&sheet, node, 0);
    EXPECT_EQ(node->GetPrmCount(), 0);
    ndWriter w;
    node->WriteAsEML(w, 0);
    EXPECT_EQ(std::u16string(w.GetData()), u"cell*\n"
                                           u"p <ct, sty=#0, ft=#0>\n{\n\ta\\\n}\n"
                                           u"p <ct, sty=#1, ft=#0>\n{\n\tb\\\n}\n"
                                           u"\nbegin ques <2>\n"
                                           u"p <ct, sty=#0, ft=#0>\n{\n\tq\\\n\tr\\\n}\n"
                                           u"end ques\n\n");

    // A spanning cell gives its spans after its place.
    cell.m_wRow0 = 1;
    cell.m_wRow1 = 3;
    cell.m_wCol0 = 2;
    cell.m_wCol1 = 3;
    ndNode* placed = sheet.new_nod(u"cell");
    cell.OnSave(&sheet, placed, 1);
    ASSERT_NE(placed->GetFirstPrm(), nullptr);
    EXPECT_EQ(placed->GetFirstPrm()->GetValue(), u"(1,2,2,1)");
}
