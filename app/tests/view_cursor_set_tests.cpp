// The view's numbered cursors drawn from their SVGs at build time: each one the view answers loads
// with a picture of its own, its hot spot from the table; a damaged set file registers only what
// came before the damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <winicon.h>

#include "app/agents/epuiviewagent.h"
#include "testsupport/testsupport.h"

namespace
{
// The numbers the view's cursor choices answer, beyond the ones drawn in code, the item
// template editor's guide cursors (456, 457) and the symbol tool box's (1975, 2227).
const int kDrawnFromSvg[] = {
    140,  141,  142,  143,  144,  145,  296,  336,  456,  457,  491,  493,  494,  497,  523,  540,  541,  542,
    543,  558,  773,  774,  805,  806,  810,  816,  817,  885,  929,  930,  935,  1140, 1455, 1469,
    1753, 1789, 1790, 1791, 1792, 1793, 1794, 1795, 1796, 1801, 1802, 1806, 1808, 1809, 1894, 1985,
    2114, 5152, 1975, 2227,
};

std::vector<DWORD> PictureOf(HCURSOR cursor, POINT* hot = nullptr)
{
    PLATFORM_ICON_PIXELS p{};
    if (!cursor || !PlatformGetIconPixels(cursor, &p) || p.width != 32 || p.height != 32) return {};
    if (hot) *hot = p.hotspot;
    return std::vector<DWORD>(p.argb, p.argb + 32 * 32);
}

TEST(ViewCursorSet, EveryNumberTheViewAnswersHasAPictureOfItsOwn)
{
    std::set<std::vector<DWORD>> pictures;
    for (int id : kDrawnFromSvg)
    {
        POINT hot{-1, -1};
        const std::vector<DWORD> picture = PictureOf(epUIViewAgent::LoadProgramCursor(id), &hot);
        ASSERT_EQ(picture.size(), 32u * 32u) << id << " has no 32 x 32 picture (Images/Cursors.cur)";
        int black = 0, white = 0, clear = 0;
        for (DWORD argb : picture)
        {
            if (argb >> 24 == 0) clear++;
            const DWORD r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
            if (argb >> 24 >= 0xC0 && std::max({r, g, b}) < 0x40) black++;
            if (argb >> 24 >= 0xC0 && std::min({r, g, b}) > 0xC0) white++;
        }
        // Ink with a light edge, seen on dark and light pages, over a clear ground.
        EXPECT_GT(black, 20) << id;
        EXPECT_GT(white, 20) << id;
        EXPECT_GT(clear, 32 * 32 / 3) << id;
        EXPECT_TRUE(hot.x >= 0 && hot.x < 32 && hot.y >= 0 && hot.y < 32) << id;
        EXPECT_TRUE(pictures.insert(picture).second) << id << " looks like another cursor";
    }
}

TEST(ViewCursorSet, HotSpotsComeFromTheTable)
{
    const struct
    {
        int id;
        POINT hot;
    } cases[] = {{140, {16, 16}}, {145, {3, 2}}, {1753, {4, 28}}, {935, {13, 13}}, {523, {3, 19}}};
    for (const auto& c : cases)
    {
        POINT hot{-1, -1};
        ASSERT_FALSE(PictureOf(epUIViewAgent::LoadProgramCursor(c.id), &hot).empty()) << c.id;
        EXPECT_EQ(hot.x, c.hot.x) << c.id;
        EXPECT_EQ(hot.y, c.hot.y) << c.id;
    }
}

// One entry of a set file: id, byte count, the stored form (hot spot, header, pixels, mask).
std::string Entry(DWORD id, DWORD argb, size_t cut = 0)
{
    std::string stored(4 + 40 + 32 * 32 * 4 + 32 * 32 / 8, '\0');
    auto put = [&](size_t at, DWORD v, int n) {
        for (int b = 0; b < n; b++) stored[at + b] = (char)(v >> (8 * b));
    };
    put(0, 5, 2);
    put(2, 6, 2);
    put(4, 40, 4);
    put(8, 32, 4);
    put(12, 64, 4);
    put(16, 1, 2);
    put(18, 32, 2);
    for (size_t k = 0; k < 32 * 32; k++)
        put(44 + 4 * k, argb, 4);
    std::string head(8, '\0');
    for (int b = 0; b < 4; b++)
    {
        head[b] = (char)(id >> (8 * b));
        head[4 + b] = (char)(stored.size() >> (8 * b));
    }
    return head + stored.substr(0, stored.size() - cut);
}

TEST(ViewCursorSet, ADamagedSetFileRegistersOnlyWhatCameBeforeTheDamage)
{
    testsupport::TempDir dir("cursorset");
    const struct
    {
        const char* name;
        std::string bytes;
        int registered;
    } cases[] = {
        {"missing", "", 0},
        {"empty", "", 0},
        {"magic", "PLCX" + Entry(61001, 0xFF000000), 0},
        {"truncated", "PLCU" + Entry(61002, 0xFF000000) + Entry(61003, 0xFFFFFFFF, 100), 1},
        {"badsize", "PLCU" + Entry(61004, 0xFF000000).replace(4, 1, "\x10"), 0},
        {"zeroid", "PLCU" + Entry(0, 0xFF000000), 0},
        {"headonly", "PLCU\x05\xEE", 0},
    };
    for (const auto& c : cases)
    {
        if (std::string(c.name) != "missing") dir.Write(c.name, c.bytes);
        const std::u16string path = dir.Path(c.name);
        EXPECT_EQ(epUIViewAgent::RegisterCursorSet((const WCHAR*)path.c_str()), c.registered) << c.name;
    }
    POINT hot{};
    EXPECT_FALSE(PictureOf(epUIViewAgent::LoadProgramCursor(61002), &hot).empty());
    EXPECT_EQ(hot.x, 5);
    EXPECT_EQ(hot.y, 6);
    for (int id : {61001, 61003, 61004})
        EXPECT_EQ(epUIViewAgent::LoadProgramCursor(id), nullptr) << id;
}
} // namespace
