// A teacher has a video frame on a page and picks its film: a double click on the frame opens the
// open-file dialog; the film chosen from the document's folder is stored by its name there, and
// the frame takes the film's size. Ctrl+Z puts the old file and frame back.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/testclip.h"


#include <algorithm>
#include <ostream>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/segments/essegmedia.h"
#include "document/shapes/esshapeholder.h"

using scenario::Scenario;

namespace
{
std::u16string FileOf(esShapeHolder* holder)
{
    const zwstr& name = static_cast<esSegVideo*>(holder->GetSeg())->GetFileName();
    return name.GetString() ? std::u16string(name.GetString()) : std::u16string();
}
RECT FrameOf(esShapeHolder* holder)
{
    POINT a{}, b{};
    holder->GetSeg()->GetVertex(0, a);
    holder->GetSeg()->GetVertex(1, b);
    return RECT{a.x, a.y, b.x, b.y};
}
} // namespace

static bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

static std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << r.left << "," << r.top << "," << r.right << "," << r.bottom;
}

TEST_F(Scenario, MediaFileAgain)
{
    ASSERT_TRUE(Start());
    const std::string made = scenario::MakeTestClip(UserFile("film.mkv"), 5, "green", "fakesink");
    if (!made.empty()) GTEST_SKIP() << "the test film cannot be made: " << made;
    epDoc* first = NewDocument();
    ASSERT_NE(first, nullptr);
    // Saved, so that the document has a folder of its own.
    epDoc* doc = SaveNewAndReopen(UserFile("lesson.qrd"));
    ASSERT_NE(doc, nullptr);
    DrawingDesk desk;
    ASSERT_TRUE(DeskOfActiveView(desk));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    const RECT box = CanvasRectAt(agent, canvas, client, {25, 25}, {75, 75});
    auto* holder = new esShapeHolder(ES_SEG_HOLDER_VIDEO, 0, &box);
    canvas->AddItem(holder, 1);
    holder->RecalcLayout();
    agent->Invalidate();
    session.PumpUntilIdle();
    const POINT middle{client.right / 2, client.bottom / 2};
    Shot("video-frame");

    // The first press selects the frame, the second opens the file dialog.
    bool asked = false;
    session.AnswerFileDialog([&](HWND dialog) {
        asked = true;
        if (ui::InputRoad* road = session.Road())
        {
            POINT at = middle;
            ::ClientToScreen(viewWnd, &at);
            road->Mouse(WM_LBUTTONUP, at, 0);
            road->Settle();
        }
        session.FileDialogChoose(dialog, testsupport::U16(UserFile("film.mkv")));
    });
    session.DoubleClick(viewWnd, middle);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_TRUE(asked) << "the double click opened no file dialog";
    EXPECT_EQ(FileOf(holder), u"\\film.mkv") << "stored by its name in the document's folder";
    session.PumpUntilIdle();
    // 64 x 48 pixels at 96 an inch, in 1/400 mm, from the frame's first corner.
    EXPECT_EQ(FrameOf(holder), (RECT{box.left, box.top, box.left + 6773, box.top + 5080})) << "the film's size";
    Shot("video-film-size");

    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_TRUE(FileOf(holder).empty()) << "Ctrl+Z did not take the film back";
    EXPECT_EQ(FrameOf(holder), box) << "the frame's old size is not back";
}
