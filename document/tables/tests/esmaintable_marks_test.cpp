// The editor's marks a page table hands to the host: the pending anchor mark of an anchored
// canvas (its rectangle beside the anchor's point, stored back in the render) and the host's
// own table marks.
#include <gtest/gtest.h>

#include <vector>

#include "document/core/eshelper.h"
#include "document/core/esrender.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/esdrawinfo.h"

namespace
{
// A host recording the marks it is asked to draw.
class MarkHost : public esHelper
{
public:
    MarkHost() { m_pInstance = this; }
    ~MarkHost() override { m_pInstance = nullptr; }
    zwstr* OnGetAppName() override { return &name; }
    const WCHAR* OnLoadString(WORD) override { return nullptr; }
    void OnEnumFonts(esFontList*) override {}
    Gdiplus::Image* OnLoadImage(int) override { return nullptr; }
    void DrawAnchor(esRender*, RECT* rect, int mode) override
    {
        anchors.push_back(*rect);
        modes.push_back(mode);
    }
    void DrawTableMarks(esRender*, esDrawInfo* info) override { tableMarks.push_back(info); }

    zwstr name;
    std::vector<RECT> anchors;
    std::vector<int> modes;
    std::vector<esDrawInfo*> tableMarks;
};

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
} // namespace

// A mark asked for without the canvas being active: the rectangle two units wide left of the
// point and one above and below it, stored and handed to the host with the lock state; without
// a pending anchor, or for another canvas's anchor without the flag, nothing.
TEST(MainTableMarks, TheAnchorMarkStandsLeftOfTheAnchorPoint)
{
    esStyleSheet sheet(nullptr);
    esRender render(nullptr, &sheet);
    esTopTable table;
    esCvsAnchor anchor;
    {
        MarkHost host;
        table.DrawAnchor(&render, 100, 200);
        EXPECT_TRUE(host.anchors.empty()) << "nothing pending";

        render.SetPendingAnchor(&anchor, POINT{1000, 2000}, 0, 0);
        table.DrawAnchor(&render, 100, 200);
        EXPECT_TRUE(host.anchors.empty()) << "no active canvas of this anchor";

        render.SetPendingAnchor(&anchor, POINT{1000, 2000}, 0, 1);
        table.DrawAnchor(&render, 100, 200);
        const int c = render.GetLPM(10, 0.01f);
        ASSERT_GT(c, 0);
        const RECT want{1100 - 2 * c, 2200 - c, 1100, 2200 + c};
        EXPECT_TRUE(Same(render.GetAnchorMarkRect(), want));
        ASSERT_EQ(host.anchors.size(), 1u);
        EXPECT_TRUE(Same(host.anchors[0], want));
        EXPECT_EQ(host.modes[0], 0) << "a canvas-less anchor is not locked";

        esDrawInfo info(&render);
        table.DrawOthers(&render, &info);
        ASSERT_EQ(host.tableMarks.size(), 1u);
        EXPECT_EQ(host.tableMarks[0], &info);
    }
    // Without a host the rectangle is still stored; nothing is drawn.
    render.SetAnchorMarkRect(RECT{0, 0, 0, 0});
    table.DrawAnchor(&render, 0, 0);
    EXPECT_EQ(render.GetAnchorMarkRect().right, 1000);
    esDrawInfo info(&render);
    table.DrawOthers(&render, &info);
}
