// Pictures in text found through the line, in formulas too: the canvas in text is the drawing's.
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include "document/canvas/escanvas.h"
#include "document/segments/essegimage.h"
#include "document/tables/esintext.h"
#include "document/testing/formulaline_fixture.h"
#include "document/testing/shapeprobe.h"

using namespace formulatest;

// A canvas in text holding one picture is found by the kind of its label, 0xFFFF for a picture
// without one; a canvas holding a drawing is not, nor is one in a formula searched by another kind.
TEST(LineFindImage, PicturesInTextAndInFormulas)
{
    FormulaLine f;
    std::vector<std::string> log;
    auto picture = [&log](int shapes) {
        auto* canvas = new esCanvas(1000, 1000);
        for (int i = 0; i < shapes; i++)
        {
            auto* shape = new shapeprobe::Probe(&log, "s" + std::to_string(i), {0, 0, 100, 100}, 0x3908);
            if (i == 0) shape->m_pSeg = new esSegImage;
            canvas->AddItem(shape, 1);
        }
        auto* host = new esEmbedder();
        host->SetCanvas(canvas);
        return host;
    };
    ASSERT_EQ(f.line->AddChrObj(picture(1), 0, nullptr), 1);
    ASSERT_EQ(f.line->AddChrObj(picture(2), 1, nullptr), 1);
    esTextLine* num = FormulaLine::Slot(f.frac, 0);
    ASSERT_EQ(num->AddChrObj(picture(1), 1, nullptr), 1);
    std::vector<std::pair<esTextLine*, int>> found;
    f.line->FindEnumImage(0xFFFF, [&](esTextLine* l, int i) { found.emplace_back(l, i); });
    // In the object list's order: the fraction came first.
    EXPECT_EQ(found, (std::vector<std::pair<esTextLine*, int>>{{num, 1}, {f.line, 0}}));
    found.clear();
    f.line->FindEnumImage(5, [&](esTextLine* l, int i) { found.emplace_back(l, i); });
    EXPECT_TRUE(found.empty());
}
