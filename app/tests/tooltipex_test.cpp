// The main frame's rich tooltip: a command whose description has rich content gets the tip
// document below its text line and a content that much larger; a command without it keeps the
// plain tip.
#include "app/tests/docfixture.h"

#include "app/shell/epwndtooltipex.h"
#include <algorithm>

#include "base/zsystem.h"
#include "testsupport/testsupport.h"
#include "document/doc/esminidoc.h"
#include "ui/frame/xbtninfo.h"

using doctest::DocFixture;

namespace
{
class RichTip : public DocFixture
{
};

// The first registered command with (or without) rich content and a tip text.
xBtnInfo* CommandWith(bool rich)
{
    xBtnInfo* found = nullptr;
    xBtnInfoList::Enum([&](xBtnInfo* info) {
        if (!found && ((info->m_flags & XBTN_TEXT_COLUMN3) != 0) == rich && !info->m_short.IsEmpty()) found = info;
    });
    return found;
}
} // namespace

TEST_F(RichTip, RichContentAddsTheTipDocumentBelowTheText)
{
    xBtnInfo* plain = CommandWith(false);
    xBtnInfo* rich = CommandWith(true);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(rich, nullptr) << "no command has rich tip content";
    epWndToolTipEx tip;
    ASSERT_TRUE(tip.Create(frame));
    const zRect hot(10, 10, 40, 40);
    int owner1 = 0, owner2 = 0;
    tip.ShowTips(&owner1, hot, hot, plain, frame);
    const zSize plainSize = tip.CalcContentSize();
    EXPECT_EQ(tip.GetTipDocument(), nullptr) << "a plain command got a tip document";
    tip.hid_tips();
    tip.ShowTips(&owner2, hot, hot, rich, frame);
    const zSize richSize = tip.CalcContentSize();
    ASSERT_NE(tip.GetTipDocument(), nullptr) << "the rich content gave no document";
    EXPECT_GT(tip.GetPreviewSize().cy, 0);
    EXPECT_GE(richSize.cx, tip.GetPreviewSize().cx);
    // The text line's height, zPixel(15) and the document below it.
    const zSize base = tip.xWndToolTip::CalcContentSize();
    EXPECT_EQ(richSize.cy, base.cy + zPixel(15) + tip.GetPreviewSize().cy);
    // The document is drawn below the content's top, inside the area.
    tip.CalcContentSize();
    testsupport::DibSurface surface(std::max<int>(richSize.cx, 50) + 20, richSize.cy + 40);
    RECT all{0, 0, surface.width(), surface.height()};
    ::FillRect(surface.dc(), &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    CDC dc;
    dc.Attach(surface.dc());
    tip.DrawContent(&dc, zRect(0, 0, surface.width(), surface.height()));
    dc.Detach();
    int inkAbove = 0, inkBelow = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if ((surface.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) (y < zPixel(10) ? inkAbove : inkBelow)++;
    EXPECT_EQ(inkAbove, 0) << "the document starts zPixel(10) below the top";
    EXPECT_GT(inkBelow, 0) << "the document drew nothing";
    tip.hid_tips();
    (void)plainSize;
    tip.DestroyWindow();
}
