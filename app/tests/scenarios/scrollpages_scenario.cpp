// A reader scrolls a long document: a 20-page document given on the command line opens, the
// wheel turns three notches and what stayed on the screen moved up by the scrolled distance while
// the uncovered strip shows page text and the left ruler's scale moved with the pages; turning on
// brings the second page's top into view, and a press of the middle button there shows its
// margin marks.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/longdocument.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/view/epdocview.h"
#include "app/view/epruler.h"
#include "document/doc/espagelist.h"

using scenario::Scenario;

namespace
{
const int kPages = 20;

// Writes a writing document whose body text runs over about kPages papers; false when it was
// not written.
bool WriteTwentyPages(const std::string& path)
{
    return scenario::WriteLongDocument(
               path, kPages,
               u"The body text of a long lesson, a paragraph of a few rows that wraps on the page, with more "
               u"words after it so that every row is full of letters.") > 0;
}

bool Dark(DWORD pixel)
{
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return r + g + b < 3 * 128;
}
} // namespace

TEST_F(Scenario, ScrollPages)
{
    const std::string path = UserFile("twenty.qrd");
    ASSERT_TRUE(WriteTwentyPages(path));
    const std::u16string arg = u"\"" + std::u16string(path.begin(), path.end()) + u"\"";
    ASSERT_TRUE(Start(arg));
    ASSERT_EQ(DocumentCount(), 1) << "the document on the command line did not open";
    HWND viewWnd = ActiveView();
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    epUIViewAgent* agent = view->GetAgent();
    esPageList* list = agent->GetPageList();
    ASSERT_NE(list, nullptr);

    RECT client;
    ::GetClientRect(viewWnd, &client);
    const POINT centre{client.right / 2, client.bottom / 2};
    const RECT onFrame = ViewOnFrame();
    ui::Image before = Shot("opened");
    const int from = view->GetDeviceScrollPosition().y;
    for (int i = 0; i < 3; i++)
        session.Wheel(viewWnd, centre, -WHEEL_DELTA);
    session.PumpUntilIdle();
    const int to = view->GetDeviceScrollPosition().y;
    const int d = to - from;
    ASSERT_GT(d, 0) << "the thumb did not move";
    ASSERT_LT(d, client.bottom / 2);
    ui::Image after = Shot("three-notches");

    // The rows still on the screen are the earlier rows moved up by d.
    long differing = 0, compared = 0;
    for (int y = onFrame.top; y < onFrame.bottom - d; y += 2)
        for (int x = onFrame.left; x < onFrame.right; x += 3)
        {
            ++compared;
            differing += after.Pixel(x, y) != before.Pixel(x, y + d);
        }
    EXPECT_LE(differing, compared / 200) << "of " << compared << " pixels compared";

    // The strip uncovered at the bottom shows page text.
    int ink = 0;
    for (int y = onFrame.bottom - d; y < onFrame.bottom; y++)
        for (int x = onFrame.left; x < onFrame.right; x++)
            ink += Dark(after.Pixel(x, y));
    EXPECT_GT(ink, 20) << "no text in the uncovered strip";

    // The rulers stand in the strips above and left of the pages: the top one carries its
    // centimetre labels, and the left one's scale moved up with the pages by d (below the top
    // label's height: a label whose tick went above the strip is not drawn).
    const int w = epRuler::GetWidth();
    int labels = 0;
    for (int y = onFrame.top - w; y < onFrame.top; y++)
        for (int x = onFrame.left; x < onFrame.right; x++)
            labels += Dark(after.Pixel(x, y));
    EXPECT_GT(labels, 30) << "no labels on the top ruler";
    long rulerDiffering = 0, rulerMarks = 0;
    for (int y = onFrame.top + w; y < onFrame.bottom - d; y++)
        for (int x = onFrame.left - w; x < onFrame.left; x++)
        {
            rulerMarks += Dark(after.Pixel(x, y));
            rulerDiffering += after.Pixel(x, y) != before.Pixel(x, y + d);
        }
    EXPECT_GT(rulerMarks, 30) << "no scale on the left ruler";
    EXPECT_LE(rulerDiffering, rulerMarks / 10) << "the left ruler's scale did not follow the pages";

    // Turning on brings the second paper's top into the view: the gap between the papers above
    // it, the paper below it.
    const esVolume* volume = agent->GetVolume();
    ASSERT_GE(volume->GetCount(), 2);
    const tag_EPPAPER* second = volume->GetPaperPage(1);
    ASSERT_NE(second, nullptr);
    auto secondTop = [&]() {
        return agent->DocToClient(POINT{(second->rcPaper.left + second->rcPaper.right) / 2, second->rcPaper.top}, 1);
    };
    for (int turns = 0; turns < 400 && secondTop().y > client.bottom * 2 / 3; turns++)
        session.Wheel(viewWnd, centre, -WHEEL_DELTA);
    session.PumpUntilIdle();
    const POINT top = secondTop();
    ASSERT_GT(top.y, 4);
    ASSERT_LT(top.y, client.bottom - 4) << "the second page's top never came into view";
    ui::Image shown = Shot("second-page");
    const int x = onFrame.left + top.x, y = onFrame.top + top.y;
    EXPECT_NE(shown.Pixel(x, y - 3) & 0xFFFFFF, shown.Pixel(x, y + 3) & 0xFFFFFF)
        << "the gap and the paper look alike at the second page's top";
    const DWORD paper = shown.Pixel(x, y + 3);
    EXPECT_TRUE(((paper >> 16) & 0xFF) >= 0xF0 && ((paper >> 8) & 0xFF) >= 0xF0 && (paper & 0xFF) >= 0xF0)
        << "light paper below the second page's top";

    // The wheel only scrolls: the first page stays the active one, and the margin marks, drawn
    // over the active page alone, wait for a press of the middle button on the second page.
    EXPECT_EQ(volume->GetActiveVPage(), 0) << "the wheel changed the active page";
    auto secondCorner = [&]() { return agent->DocToClient(POINT{0, 0}, 1); };
    for (int turns = 0; turns < 100 && secondCorner().y > client.bottom - 12; turns++)
        session.Wheel(viewWnd, centre, -WHEEL_DELTA);
    session.PumpUntilIdle();
    const POINT corner = secondCorner();
    ASSERT_LT(corner.y, client.bottom - 12) << "the second page's text corner never came into view";
    ASSERT_GT(corner.y, 2);
    ASSERT_GT(corner.x, 8);
    const POINT onSecond{corner.x + 20, std::min<int>(corner.y + 8, client.bottom - 2)};
    session.Click(viewWnd, onSecond, ui::Button::Middle);
    session.PumpUntilIdle();
    EXPECT_EQ(volume->GetActiveVPage(), 1) << "the middle button did not activate the second page";
    ui::Image marked = Shot("second-page-active");
    // The mark left of the text corner along its top edge differs from the paper around it.
    const int cx = onFrame.left + corner.x, cy = onFrame.top + corner.y;
    const DWORD around = marked.Pixel(cx - 6, cy + 6) & 0xFFFFFF;
    int mark = 0;
    for (int yy = cy - 1; yy <= cy + 1; yy++)
        for (int xx = cx - 7; xx <= cx - 2; xx++)
            mark += (marked.Pixel(xx, yy) & 0xFFFFFF) != around;
    EXPECT_GT(mark, 0) << "no margin mark at the second page's top";
    EXPECT_EQ(Finish(), 0);
}
