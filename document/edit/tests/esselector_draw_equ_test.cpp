// The selector's part in drawing an equation line: the text items of the line's box that reach
// over the line fill the part of it that lies on the line, drawn into an off-screen surface.
#include <gtest/gtest.h>
#include <string>
#include "document/core/esrender.h"
#include "document/edit/esselector.h"
#include "document/testing/layout_canvas.h"
#include "document/testing/layout_testfont.h"
#include "document/text/esdrawinfo.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "testsupport/testsupport.h"

namespace
{
// An equation box of two lines of 500-unit characters, laid out by the test metrics.
struct EquSelFixture
{
    EquSelFixture()
    {
        box.AddLines(2);
        Fill(first(), u"abcd");
        Fill(second(), u"efgh");
        for (esTextLine* l = box.GetFirst(); l; l = l->m_pNext)
            static_cast<esEQLine*>(l)->RecalcLayout(nullptr, &ts.sheet, 0, 1.0f, 0);
    }
    static void Fill(esEQLine* line, const std::u16string& text)
    {
        line->InsertString(text.data(), (int)text.size(), 0, -1);
    }
    esEQLine* first() { return static_cast<esEQLine*>(box.GetFirst()); }
    esEQLine* second() { return static_cast<esEQLine*>(box.GetFirst()->m_pNext); }
    layouttest::TestSheet ts;
    esEquBox box;
};

// Inked pixel columns of row y: first and one past the last, or {-1, -1}.
std::pair<int, int> InkedColumns(const testsupport::DibSurface& s, int y)
{
    int left = -1, right = -1;
    for (int x = 0; x < s.width(); x++)
        if (!testsupport::NearColor(s.Pixel(x, y), 0xFFFFFFFF, 8))
        {
            if (left < 0) left = x;
            right = x + 1;
        }
    return {left, right};
}
} // namespace

// A selection from the first line's index 1 to the second's index 2: the first line is filled
// from its second character to its end, the second from its start to its third character; a line
// of another box, or nothing selected, draws nothing and answers 0.
TEST(SelectionDrawing, EquationLinesDrawTheirPartOfTheBoxSelection)
{
    EquSelFixture f;
    esSelector sel(nullptr);
    struct Case
    {
        const char* name;
        int line;
        std::pair<int, int> columns; // pixels of 20 units; the line stands at pixel 0
    };
    const Case cases[] = {{"first line", 0, {25, 100}}, {"second line", 1, {0, 50}}};
    {
        layouttest::LogicalCanvas canvas(200, 100, 4000, 2000);
        esRender render(&canvas.dc, &f.ts.sheet);
        EXPECT_EQ(sel.DrawSelState_TextEqu(&render, 0, 0, f.first()), 0) << "nothing selected";
    }
    sel.Select(f.first(), 1, f.second(), 2);
    ASSERT_NE(sel.first(), nullptr);
    ASSERT_EQ(sel.first()->GetOwner(), (esObject*)&f.box);
    for (const Case& c : cases)
    {
        layouttest::LogicalCanvas canvas(200, 100, 4000, 2000);
        {
            esRender render(&canvas.dc, &f.ts.sheet);
            esEQLine* line = c.line ? f.second() : f.first();
            EXPECT_EQ(sel.DrawSelState_TextEqu(&render, 0, 0, line), 1) << c.name;
        }
        const std::pair<int, int> got = InkedColumns(canvas.surface, 3);
        EXPECT_NEAR(got.first, c.columns.first, 1) << c.name;
        EXPECT_NEAR(got.second, c.columns.second, 1) << c.name;
    }
    // The line's own drawing asks the draw info's selector.
    {
        layouttest::LogicalCanvas canvas(200, 100, 4000, 2000);
        {
            esRender render(&canvas.dc, &f.ts.sheet);
            esDrawInfo info(&render);
            info.m_pSelector = esRowsOf(&sel);
            f.second()->Draw(&render, &info, 0, 0, 0, 1.0f);
        }
        canvas.surface.SavePng(testsupport::OutputDir() + "/equation_line_selection.png");
        // Above the letters: filled over the selected part only.
        EXPECT_FALSE(testsupport::NearColor(canvas.surface.Pixel(10, 3), 0xFFFFFFFF, 8)) << "selected part";
        EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(70, 3), 0xFFFFFFFF, 8)) << "not selected";
    }
    EquSelFixture other;
    layouttest::LogicalCanvas canvas(200, 100, 4000, 2000);
    {
        esRender render(&canvas.dc, &f.ts.sheet);
        EXPECT_EQ(sel.DrawSelState_TextEqu(&render, 0, 0, other.first()), 0) << "another box";
    }
    EXPECT_EQ(InkedColumns(canvas.surface, 3).first, -1);
}
