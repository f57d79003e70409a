// The dictionary dialogs' messages about one named thing: the program's text with the name in
// it, the bare name where the program has no such text, and the question's answer.
#include <gtest/gtest.h>

#include <string>

#include "app/find/dict/epdicttext.h"
#include "app/tests/appfixture.h"

namespace
{
// Number 1 is an empty text and number 2 none at all; every other number is "#<number> %s".
class SparseHelper : public apptest::NumberedHelper
{
public:
    const WCHAR* OnLoadString(WORD number) override
    {
        if (number == 1) return u"";
        if (number == 2) return nullptr;
        return NumberedHelper::OnLoadString(number);
    }
};
} // namespace

// A missing or empty text must still show the name, and a null name must not reach the format.
TEST(DictNamedText, TheNameStandsInTheTextOrAloneWhereThereIsNone)
{
    SparseHelper helper;
    const struct
    {
        WORD number;
        const WCHAR* name;
        const char16_t* shown;
    } cases[] = {{3025, u"mass", u"#3025 mass"},
                 {1, u"mass", u"mass"},
                 {2, u"mass", u"mass"},
                 {3060, nullptr, u"#3060 "}};
    for (const auto& c : cases)
        EXPECT_EQ(std::u16string(epDictNamedText(c.number, c.name).GetString()), c.shown) << c.number;
}

TEST(DictNamedText, TheQuestionIsAskedWithYesAndNoAndOnlyYesAgrees)
{
    apptest::NumberedHelper helper;
    apptest::RecordingDialogs dialogs;
    dialogs.answer = IDYES;
    EXPECT_TRUE(epDictAskAbout(3021, u"Words"));
    dialogs.answer = IDNO;
    EXPECT_FALSE(epDictAskAbout(3021, u"Words"));
    dialogs.answer = IDCANCEL;
    EXPECT_FALSE(epDictAskAbout(3021, u"Words"));
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].text, u"#3021 Words");
    EXPECT_EQ(dialogs.shown[0].type, (UINT)(MB_YESNO | MB_ICONQUESTION));
}
