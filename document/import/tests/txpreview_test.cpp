// A picture of a preview document read from Markdown with a matrix, a sum and a table, drawn
// off-screen into build/test-output/markup/preview.png for a person to look at.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "document/doc/esminidoc.h"
#include "document/import/tex/txdocreader.h"
#include "document/import/tex/txnode.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

// The Markdown goes through both stages: Read turns the prepared text into a tree under root, and
// ReadDoc turns that tree into document lines.
TEST(MarkupPreview, MatrixSumAndTableAreDrawn)
{
    esMiniDoc doc(0xFF02);
    doc.Initialize(60000, 20000, 0);
    txDocReader reader(emark_markdown);
    txCmdItem root(u"root", TXCMD_INFO());
    // The empty TXCMD_INFO names no command, so the root gets its id by hand before Read and
    // ReadDoc see it.
    root.ResetCmdID(TXID_ROOT);
    // In the C++ literal six backslashes before sin stand for three: two end the matrix row and
    // the third begins the sine command.
    const std::u16string text = u"A rotation $R=\\begin{pmatrix}\\cos t&-\\sin t\\\\\\sin t&\\cos t\\end{pmatrix}$\n\n"
                                u"and a sum $\\sum_{i=1}^{n} i=\\frac{n(n+1)}{2}$\n\n"
                                u"| n | sum |\n|:--|--:|\n| 1 | 1 |\n| 2 | 3 |\n| 3 | 6 |\n";
    ASSERT_EQ(reader.CopyFrom(text.data(), (int)text.size()), 1);
    reader.Read(&root, 0);
    ASSERT_EQ(reader.GetErrorCode(), 0);
    ASSERT_EQ(reader.ReadDoc(&root, &doc), 1);
    bool table = false;
    // A table stands alone in its line as a single object. Testing the length first keeps
    // IsTable(0) away from empty lines.
    for (esTextLine* l = doc.GetMainTable()->GetFirstCell()->GetFirst(); l; l = l->m_pNext)
        table = table || (l->length() == 1 && l->IsTable(0));
    EXPECT_TRUE(table);
    doc.RecalcLayout();

    testsupport::DibSurface s(600, 400);
    s.Fill(0xFFFFFFFF);
    RECT target{10, 10, 590, 390};
    eg_gui::GDC gdc(s.dc());
    doc.DrawMTG(&gdc, &target, 0, nullptr);
    // The device context came from the surface, which is still read below, so the wrapper lets go
    // of it.
    gdc.Detach();
    EXPECT_GT(s.CountNot(0xFFFFFFFF), 500) << "the preview draws its text, formulas and table";
    // The table's grey header row.
    EXPECT_GT(s.Count(0xFFEEEEEE, 0, 0, 600, 400), 200);
    const std::string dir = testsupport::OutputDir() + "/markup";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(s.SavePng(dir + "/preview.png"));
}
