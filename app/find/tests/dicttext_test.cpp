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
    auto shown = [](WORD number, const WCHAR* name)
    { return std::u16string(epDictNamedText(number, name).GetString()); };
    EXPECT_EQ(shown(3025, u"mass"), u"#3025 mass");
    EXPECT_EQ(shown(1, u"mass"), u"mass") << "an empty text";
    EXPECT_EQ(shown(2, u"mass"), u"mass") << "no text";
    EXPECT_EQ(shown(3060, nullptr), u"#3060 ");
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
