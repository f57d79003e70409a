/*
 * Tests two name lookups of the .docx import: theme colour names to slot numbers, and language
 * tags to script names. Unknown and null names have to give a neutral answer, slot 0 or a null
 * script. Expected values stand in tables that loops run through, and ScriptOf turns a null script
 * into text so that it can stand in such a table too. One test tries every two-letter key and
 * counts the answers. The last one holds two answers at once to show that they don't share
 * storage.
 */
#include <gtest/gtest.h>
#include "document/import/docx/oxbase.h"
#include "document/import/docx/oxscript.h"
#include "testsupport/testsupport.h"
#include <string>
#include <string_view>

namespace
{
// A std::u16string can't be built from a null pointer, so a missing script becomes the text
// "(null)", which also prints readably when a comparison fails.
std::u16string ScriptOf(const WCHAR* tag)
{
    const WCHAR* script = oxGetLanguageScript(tag);
    return script ? std::u16string(script) : u"(null)";
}
} // namespace

TEST(OxmlThemeColours, NamesMapOntoTheSlotsOfTheStartScheme)
{
    // Dark 1, light 2, light 3 (0xFFEEECE1), dark 4 (0xFF1F497D), accents 5 to 10, hyperlink 11
    // (0xFF0000FF), followed hyperlink 12 (0xFF800080).
    struct
    {
        const WCHAR* name;
        int slot;
    } cases[] = {
        {u"dk1", 1},
        {u"dark1", 1},
        {u"text1", 1},
        {u"lt1", 2},
        {u"light1", 2},
        {u"bg1", 2},
        {u"background1", 2},
        {u"lt2", 3},
        {u"light2", 3},
        {u"bg2", 3},
        {u"background2", 3},
        {u"dk2", 4},
        {u"dark2", 4},
        {u"text2", 4},
        {u"accent1", 5},
        {u"accent2", 6},
        {u"accent3", 7},
        {u"accent4", 8},
        {u"accent5", 9},
        {u"accent6", 10},
        {u"hlink", 11},
        {u"hyperlink", 11},
        {u"folHlink", 12},
        {u"followedHyperlink", 12},
        // Not theme colours: compared exactly and whole.
        {u"accent0", 0},
        {u"accent7", 0},
        {u"Accent1", 0},
        {u"none", 0},
        {u"", 0},
        {u"a:accent1", 0},
        {u"accent1 ", 0},
        {u"DK1", 0},
        {u"phClr", 0},
        {u"tx1", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(oxGetThemeColorIndex(c.name), c.slot) << testsupport::U8(c.name);
    EXPECT_EQ(oxGetThemeColorIndex(nullptr), 0);
}

TEST(OxmlLanguageScripts, TagsGiveTheScriptOfTheirFirstTwoCharacters)
{
    struct
    {
        // Whatever follows the second character is ignored, so zh-TW and zh-CN both give Hans.
        const WCHAR* tag;
        std::u16string script;
    } cases[] = {
        {u"ru-RU", u"Cyrl"},
        {u"ko", u"Hang"},
        {u"ja-JP", u"Jpan"},
        {u"en", u"Latn"},
        {u"en-US", u"Latn"},
        {u"zh-TW", u"Hans"},
        {u"zh-CN", u"Hans"},
        {u"hy", u"Armn"},
        {u"bo", u"Tibt"},
        {u"dz-BT", u"Tibt"},
        {u"ii", u"Yiii"},
        {u"ar-SA", u"Arab"},
        {u"he", u"Hebr"},
        {u"ee", u"Latn"},
        {u"el-GR", u"Grek"},
        {u"th", u"Thai"},
        // Upper case, one character, empty and unknown tags give null.
        {u"EN-us", u"(null)"},
        {u"x", u"(null)"},
        {u"", u"(null)"},
        {u"xx-YY", u"(null)"},
        {u"e", u"(null)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptOf(c.tag), c.script) << testsupport::U8(c.tag);
    EXPECT_EQ(oxGetLanguageScript(nullptr), nullptr);
}

TEST(OxmlLanguageScripts, TheTableHolds185KeysOf114AreLatin)
{
    oxInitNameTables();
    int keys = 0, latin = 0;
    // The third element stays 0 and ends the string; the loops write only the first two.
    WCHAR tag[3] = {0, 0, 0};
    // Tries 26 * 26 = 676 tags; those without a script are skipped before the counting.
    for (WCHAR a = u'a'; a <= u'z'; ++a)
        for (WCHAR b = u'a'; b <= u'z'; ++b)
        {
            tag[0] = a;
            tag[1] = b;
            const WCHAR* script = oxGetLanguageScript(tag);
            if (!script) continue;
            ++keys;
            EXPECT_EQ(std::u16string_view(script).size(), 4u);
            if (std::u16string_view(script) == u"Latn") ++latin;
        }
    EXPECT_EQ(keys, 185);
    EXPECT_EQ(latin, 114);
}

TEST(OxmlLanguageScripts, AResultStaysValidAfterTheNextCall)
{
    // Each answer is the table's own text, not a buffer that the next call overwrites.
    const WCHAR* first = oxGetLanguageScript(u"ru-RU");
    const WCHAR* second = oxGetLanguageScript(u"ko-KR");
    // Both calls are made before either text is read, and null has to stop the test here because a
    // string_view can't be built from it.
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::u16string_view(first), u"Cyrl");
    EXPECT_EQ(std::u16string_view(second), u"Hang");
}
