// The styles a table marks before it is written with a style sheet.
#include <gtest/gtest.h>
#include "document/para/espara.h"
#include "document/style/escellstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"

namespace
{
WORD AddCellStyle(esStyleSheet& sheet, DWORD back)
{
    esCellStyle* style = new esCellStyle();
    style->m_crBack = back;
    return (WORD)sheet.m_cellSheet.GetIndex(style);
}
} // namespace

// Every cell marks its own style and its paragraphs mark theirs; a style no cell uses stays
// unmarked, and the marks are those of one writing pass.
TEST(TableStyles, EveryCellMarksItsStyleAndItsParagraphStyles)
{
    esStyleSheet sheet(nullptr);
    const WORD red = AddCellStyle(sheet, 0xFFFF0000);
    const WORD green = AddCellStyle(sheet, 0xFF00FF00);
    const WORD unused = AddCellStyle(sheet, 0xFF0000FF);
    ASSERT_NE(red, green);
    ASSERT_NE(green, unused);
    esParaStyle* paraStyle = new esParaStyle();
    paraStyle->m_dwCompos = 0x1234;
    const WORD para = (WORD)sheet.m_paraSheet.GetIndex(paraStyle);
    ASSERT_GT(para, 0);

    esTable table;
    table.SetGrid(2, 1);
    table.GetCellByCR(0, 0, FALSE)->m_wStyle = red;
    esCell* second = table.GetCellByCR(1, 0, FALSE);
    second->m_wStyle = green;
    esPara* styled = new esPara();
    styled->SetStyleIdx(para);
    second->Append(styled);

    ASSERT_EQ(sheet.BeginSerilize(1, esStyleSheet::kCurrentVersion), 1);
    table.CollectStyles(&sheet, 255);
    EXPECT_EQ(sheet.m_cellSheet.GetMark(red), 1);
    EXPECT_EQ(sheet.m_cellSheet.GetMark(green), 1);
    EXPECT_EQ(sheet.m_cellSheet.GetMark(unused), 0);
    EXPECT_EQ(sheet.m_paraSheet.GetMark(para), 1);
    sheet.EndSerilize();

    // Without a sheet nothing happens.
    table.CollectStyles(nullptr, 255);
}
