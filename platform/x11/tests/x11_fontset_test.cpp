// The base font names of an over-the-spot composition's font set: the face's family at the
// font's size first, then any family at that size, then any font at all.
#include "platform/x11/include/x11_backend.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

namespace
{

LOGFONTW FontSetFontOf(const char16_t* face, LONG height)
{
    LOGFONTW f{};
    f.lfHeight = height;
    std::copy_n(face, std::char_traits<char16_t>::length(face), f.lfFaceName);
    return f;
}

} // namespace

TEST(X11FontSet, NamesCarryTheSizeAndEndInAnyFont)
{
    const std::string tail = ",-*-*-*-*-*--*-*-*-*-*-*-*-*,fixed";
    struct Case
    {
        LONG height;
        const char* size;
    };
    // (height, pixel size): a character or a cell height alike, none 16, the huge bounded.
    const Case cases[] = {{-16, "16"}, {30, "30"}, {0, "16"}, {-100000, "512"}, {-2147483647 - 1, "512"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.height);
        EXPECT_EQ("-*-*-*-r-*--" + std::string(c.size) + "-*-*-*-*-*-*-*" + tail,
                  PlatformX11FontSetNames(FontSetFontOf(u"", c.height)));
    }
}

// "宋体" resolves through the font configuration's alias to an installed family, written into
// the first name as an XLFD field: plain ASCII, none of the list's or the name's separators.
TEST(X11FontSet, TheFaceIsTheResolvedFamily)
{
    const std::string names = PlatformX11FontSetNames(FontSetFontOf(u"\u5B8B\u4F53", -24));
    ASSERT_GE(names.size(), 3u);
    const std::string first = names.substr(0, names.find(','));
    EXPECT_EQ(14, std::count(first.begin(), first.end(), '-')) << first;
    EXPECT_NE(std::string::npos, first.find("--24-")) << first;
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7F; }));
    // A face fontconfig resolves adds its family before the generic names.
    const std::string generic = PlatformX11FontSetNames(FontSetFontOf(u"", -24));
    if (names != generic)
    {
        EXPECT_EQ(generic, names.substr(names.size() - generic.size()));
        const std::string family = first.substr(3, first.find('-', 3) - 3);
        EXPECT_FALSE(family.empty());
        EXPECT_EQ(std::string::npos, family.find_first_of("*?,\""));
    }
}
