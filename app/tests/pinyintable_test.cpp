// The pinyin table the build writes beside the program ("preview/py_data.lib"): read by the
// pinyin dictionary, it gives the usual readings with their tones, syllables without a
// consonant, the u with umlaut and toneless particles.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/zencoder.h"
#include "base/zstring.h"
#include "document/text/espinyin.h"

namespace
{
std::u16string ReadingOf(const esPinYin& py, char16_t ch)
{
    const WCHAR* r = py.GetPinYin(ch);
    return r ? std::u16string(r) : std::u16string();
}
} // namespace

TEST(PinyinTable, TheBuiltTableGivesTheReadings)
{
    const std::string path = std::string(VARNICA_BUILD_DIR) + "/app/preview/py_data.lib";
    ASSERT_TRUE(std::filesystem::exists(path)) << "the build writes the table";
    EXPECT_EQ(std::filesystem::file_size(path), (0x9FA5 - 0x4E00 + 1) * 2u) << "one entry for every character";
    const zwstr file(zEncoder::Utf8ToUnicode(path.c_str()).c_str());
    const esPinYin py(0xFF000000, 3, file.GetString());
    const struct
    {
        char16_t ch;
        const char16_t* reading;
    } cases[] = {
        {u'中', u"zh\u014Dng"}, {u'我', u"w\u01D2"}, {u'爱', u"\u00E0i"},    {u'儿', u"\u00E9r"},
        {u'女', u"n\u01DA"},    {u'绿', u"l\u01DC"}, {u'学', u"xu\u00E9"}, {u'一', u"y\u012B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadingOf(py, c.ch), std::u16string(c.reading)) << (int)c.ch;
    EXPECT_FALSE(ReadingOf(py, u'吗').empty()) << "a toneless particle keeps its syllable";
}
