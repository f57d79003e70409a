// The label tool's state: each label takes the texts, their lengths and the options the dialog
// left, and the texts the options name count up from one label to the next.
#include <gtest/gtest.h>
#include <afxwin.h>

#include "app/dialogs/function/epdlglabletext.h"
#include "document/style/esstylesheet.h"

namespace
{
class LabelState : public ::testing::Test
{
protected:
    LabelState() : saved(epDlgLableText::GetLastText()), savedOptions(epDlgLableText::GetLabelOptions()) {}
    ~LabelState() override { epDlgLableText::SetLabelState(saved, zwstr(), zwstr(), savedOptions); }
    // The texts of n labels placed one after another.
    std::vector<zwstr> Place(int n)
    {
        epDlgLableText dialog(&sheet, nullptr);
        std::vector<zwstr> texts;
        for (int i = 0; i < n; i++)
        {
            zwstr text;
            int font = -1, layout = 0;
            WORD margin = 1;
            EXPECT_EQ(dialog.GetLabelText(&font, &text, &layout, &margin), 1);
            EXPECT_EQ(font, 0);
            texts.push_back(text);
        }
        return texts;
    }
    esStyleSheet sheet{nullptr};
    const zwstr saved;
    const int savedOptions;
};
} // namespace

TEST_F(LabelState, CountingUpFollowsTheNumberingOfTheTextsEnd)
{
    const struct
    {
        const char16_t* text;
        const char16_t* next;
    } cases[] = {
        {u"A", u"B"}, {u"Z", u"AA"}, {u"P9", u"P10"}, {u"x", u"y"}, {u"B12", u"B13"},
        {u"?", u"?"}, {u"", u""},    {u"A'", u"B'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(epDlgLableText::IncrementLabelText(zwstr(c.text)), zwstr(c.next));
}

TEST_F(LabelState, SuccessiveLabelsCountTheMainTextOrTheLowerOne)
{
    epDlgLableText::SetLabelState(zwstr(u"A"), zwstr(), zwstr(), epDlgLableText::kContinuously | epDlgLableText::kIncrement);
    std::vector<zwstr> texts = Place(3);
    EXPECT_EQ(texts[0], zwstr(u"A"));
    EXPECT_EQ(texts[1], zwstr(u"B"));
    EXPECT_EQ(texts[2], zwstr(u"C"));

    // The lower part counts under the same main text; the lengths say where each part ends.
    epDlgLableText::SetLabelState(zwstr(u"x"), zwstr(u"'"), zwstr(u"1"),
                                  epDlgLableText::kContinuously | epDlgLableText::kIncrementLower);
    epDlgLableText dialog(&sheet, nullptr);
    for (const char16_t* lower : {u"1", u"2", u"3"})
    {
        zwstr text;
        int font = -1, layout = 0;
        WORD margin = 0;
        ASSERT_EQ(dialog.GetLabelText(&font, &text, &layout, &margin), 1);
        zwstr expected(u"x'");
        expected += lower;
        EXPECT_EQ(text, expected);
        EXPECT_EQ(layout, 1 | 1 << 8 | 1 << 16);
    }

    // Without counting the label repeats.
    epDlgLableText::SetLabelState(zwstr(u"P9"), zwstr(), zwstr(), 0);
    texts = Place(2);
    EXPECT_EQ(texts[0], zwstr(u"P9"));
    EXPECT_EQ(texts[1], zwstr(u"P9"));
}

// No text, or no sheet to take the font, places nothing.
TEST_F(LabelState, NothingToPlaceAnswersZero)
{
    epDlgLableText::SetLabelState(zwstr(), zwstr(), zwstr(), epDlgLableText::kContinuously);
    epDlgLableText dialog(&sheet, nullptr);
    zwstr text;
    EXPECT_EQ(dialog.GetLabelText(nullptr, &text, nullptr, nullptr), 0);
    epDlgLableText::SetLabelState(zwstr(u"A"), zwstr(), zwstr(), 0);
    epDlgLableText sheetless(nullptr, nullptr);
    EXPECT_EQ(sheetless.GetLabelText(nullptr, &text, nullptr, nullptr), 0);
}
