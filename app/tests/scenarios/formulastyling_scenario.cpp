// A user switches to math input and types formulas in the running text: "sin" on one line (the
// Space would end the math input, so the variable follows on the next line), "f" two lines below.
// The function name is styled as it is typed: its letters stand upright on the screen (their
// stems fill single columns, no slant measured), while the f takes the leaning variable format.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "app/shell/epdocument.h"
#include "document/doc/esdocument.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esline_fixture.h"

using scenario::Scenario;

namespace
{
// The input-mode group's math typing.
const UINT kCmdMathInput = 34722;

// How the ink of the area's columns stands: the longest unbroken vertical run of ink in any
// column, over the height of all the ink. An upright stem (of the i, of the n) fills one column
// over the x-height; a slanted one spreads over several, each holding only a part of it.
double StylingUpright(const ui::Image& shot, const RECT& area, int& dark)
{
    dark = 0;
    int top = INT_MAX, bottom = INT_MIN, longest = 0;
    for (int x = std::max<int>(area.left, 0); x < area.right && x < shot.width(); ++x)
    {
        int run = 0;
        for (int y = std::max<int>(area.top, 0); y < area.bottom && y < shot.height(); ++y)
        {
            const DWORD argb = shot.Pixel(x, y);
            if (((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF) >= 450)
            {
                run = 0;
                continue;
            }
            ++dark;
            top = std::min(top, y), bottom = std::max(bottom, y);
            longest = std::max(longest, ++run);
        }
    }
    return dark ? (double)longest / (double)(bottom - top + 1) : 0;
}
} // namespace

TEST_F(Scenario, FormulaStyling)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    // The input-mode group's math mode; the formulas are typed in the running text: a function
    // name on the first line, a variable on the second.
    ::SendMessageW(frame, WM_COMMAND, kCmdMathInput, 0);
    session.PumpUntilIdle();
    Type(u"sin");
    // An empty line between, so that neither word's ink reaches into the other's line.
    Key(VK_RETURN);
    Key(VK_RETURN);
    ::SendMessageW(frame, WM_COMMAND, kCmdMathInput, 0);
    session.PumpUntilIdle();
    Type(u"f");
    session.PumpUntilIdle();

    // The model: "sin" in upright math formats, the f leaning.
    const std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 3u);
    ASSERT_EQ(linetest::Text(*paras[0]), u"sin");
    ASSERT_EQ(linetest::Text(*paras[2]), u"f");
    esStyleSheet* sheet = doc->GetDocument()->GetStyleSheet();
    for (int i = 0; i < 3; i++)
    {
        const esFont* f = sheet->GetStyleObj(paras[0]->GetFontAt(i));
        EXPECT_EQ(f->GetType(), ES_FONT_KIND_MATH) << i;
        EXPECT_EQ(f->IsItalic(), 0) << "letter " << i << " of the function name";
    }
    const esFont* x = sheet->GetStyleObj(paras[2]->GetFontAt(0));
    EXPECT_EQ(x->GetType(), ES_FONT_KIND_MATH);
    EXPECT_EQ(x->IsItalic(), 1) << "the variable";

    // The caret waits on the empty line between, away from both words.
    Key(VK_UP);
    session.PumpUntilIdle();
    // The screen: the function name's stems stand in single columns.
    const ui::Image shot = Shot("typed");
    ASSERT_TRUE(shot.valid());
    int nameInk = 0, variableInk = 0;
    // Each line's box less its edges, which the caret on a neighbouring line may touch.
    auto inner = [&](esPara* para)
    {
        RECT r = LineOnFrame(para);
        r.top += 3, r.bottom -= 3;
        return r;
    };
    const double name = StylingUpright(shot, inner(paras[0]), nameInk);
    const double variable = StylingUpright(shot, inner(paras[2]), variableInk);
    ASSERT_GT(nameInk, 20) << "no ink where sin stands";
    ASSERT_GT(variableInk, 10) << "no ink where the f stands";
    EXPECT_GE(name, 0.6) << "the longest stem of sin fills " << name << " of its height";
    // At this size an italic letter's stem may still fill most of one column (the f's does), so
    // the variable's lean is checked in its format above rather than measured here.
    (void)variable;
}
