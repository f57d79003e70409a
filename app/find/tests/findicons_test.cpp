// The find panel's own icons: registered once, given only to descriptions without an image, one
// distinct glyph per command, drawn in the grey rendering when disabled.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/find/epfindicons.h"
#include "testsupport/testsupport.h"
#include "ui/frame/xbtninfo.h"

namespace
{
// The registry and the image list emptied before and after each test.
class FindIcons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xBtnInfoList::CleanUp();
        for (UINT id = epFindIcons::kFirstCommand; id <= epFindIcons::kLastCommand; ++id)
            if (id != 2022) xBtnInfoList::AddInfo(new xBtnInfo(id, (WORD)(9014 + id - 2011)));
    }
    void TearDown() override { xBtnInfoList::CleanUp(); }
};

// The pixels of one image drawn on white at 16 by 16 in the given state.
std::string Draw(int imageId, DWORD state)
{
    testsupport::DibSurface surface(16, 16);
    surface.Fill(0xFFFFFFFF);
    CDC dc;
    dc.Attach(surface.dc());
    xBtnInfoList::m_images.DrawImage(&dc, imageId, zRect(0, 0, 16, 16), state);
    dc.Detach();
    std::string pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const DWORD p = surface.Pixel(x, y);
            pixels.append(reinterpret_cast<const char*>(&p), sizeof p);
        }
    return pixels;
}
} // namespace

// One registration; a description that has an image keeps it; a missing description is skipped;
// after the list's clean-up the set registers again.
TEST_F(FindIcons, RegisterOnceAndFillOnlyMissingImages)
{
    xBtnInfoList::Find(2013)->SetImageID(0x00070004, FALSE);
    const int index = epFindIcons::Register();
    ASSERT_GE(index, 0);
    EXPECT_EQ(epFindIcons::Register(), index);
    EXPECT_EQ(xBtnInfoList::m_images.GetCount(), index + 1);
    for (UINT id = epFindIcons::kFirstCommand; id <= epFindIcons::kLastCommand; ++id)
    {
        xBtnInfo* info = xBtnInfoList::Find(id);
        if (id == 2022)
        {
            EXPECT_EQ(info, nullptr);
            continue;
        }
        ASSERT_NE(info, nullptr);
        if (id == 2013)
            EXPECT_EQ(info->m_nSmallImage, 0x00070004) << "an image from the program's files stays";
        else
            EXPECT_EQ(info->m_nSmallImage, (index << 16) | (int)(id - epFindIcons::kFirstCommand)) << id;
        EXPECT_EQ(info->m_nLargeImage, -1);
    }
    xBtnInfoList::m_images.RemoveAllImages();
    xBtnInfoList::AddInfo(new xBtnInfo(2022, 9025));
    EXPECT_EQ(epFindIcons::Register(), 0) << "the emptied list gets the set anew";
    EXPECT_EQ(xBtnInfoList::Find(2022)->m_nSmallImage, 2022 - 2011);
}

// Every command has a glyph of its own: drawn, different from every other, and greyed (no
// strong colour left) in the disabled rendering.
TEST_F(FindIcons, EveryCommandHasItsOwnGlyph)
{
    const int index = epFindIcons::Register();
    ASSERT_GE(index, 0);
    xBaseImage* set = xBtnInfoList::m_images.GetImage(index);
    ASSERT_NE(set, nullptr);
    xBitmap* bitmap = set->GetBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_GE(bitmap->GetCount(), (int)(epFindIcons::kLastCommand - epFindIcons::kFirstCommand + 1));
    EXPECT_EQ(set->GetBitmap(), bitmap) << "drawn once";

    std::set<std::string> seen;
    const std::string blank(16 * 16 * 4, '\xFF');
    for (UINT id = epFindIcons::kFirstCommand; id <= epFindIcons::kLastCommand; ++id)
    {
        const int image = (index << 16) | (int)(id - epFindIcons::kFirstCommand);
        const std::string normal = Draw(image, 0);
        EXPECT_NE(normal, blank) << id << " draws something";
        EXPECT_TRUE(seen.insert(normal).second) << id << " looks like another command";
        const std::string grey = Draw(image, XIMAGE_STATE_DISABLED);
        for (size_t i = 0; i < grey.size(); i += 4)
        {
            const auto* p = reinterpret_cast<const unsigned char*>(grey.data() + i);
            const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            ASSERT_LT(hi - lo, 48) << id << " keeps a strong colour when disabled";
        }
    }
    testsupport::DibSurface sheet(5 * 20, 5 * 20);
    sheet.Fill(0xFFFFFFFF);
    CDC dc;
    dc.Attach(sheet.dc());
    for (int i = 0; i < 25; ++i)
        xBtnInfoList::m_images.DrawImage(&dc, (index << 16) | i, zRect(i % 5 * 20 + 2, i / 5 * 20 + 2, i % 5 * 20 + 18, i / 5 * 20 + 18), 0);
    dc.Detach();
    sheet.SavePng(testsupport::OutputDir() + "/findicons.png");
}
