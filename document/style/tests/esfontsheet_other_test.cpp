#include <gtest/gtest.h>
#include "document/core/essettings.h"
#include "document/testing/esobject_fixture.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esfontsheet.h"

namespace
{
class OtherFontHost : public estest::Host
{
public:
    OtherFontHost() { esSetting::Initialize(); }
    ~OtherFontHost() { esSetting::Release(); }
    void OnEnumFonts(esFontList* list) override { list->AddFont(u"Times New Roman", u"Western", 0, 0, 4); }
};
} // namespace

// The other face is the installed list's pick that prefers the format's own face; a character
// the list answers with no face at all (0xFFFF) gets font 0, never an index past the list.
TEST(FontSheetOtherFont, AnswersTheListsPickWithNoFaceAsFontZero)
{
    OtherFontHost host;
    esFontSheet sheet;
    esFontList* list = esSetting::m_pFontList;
    ASSERT_NE(list, nullptr);
    const WORD times = list->GetFontID(u"Times New Roman", nullptr);
    ASSERT_NE(times, 0xFFFF);
    esFont timesFont;
    timesFont.m_wFontID = times;
    esFont noFace;
    noFace.m_wFontID = 0xFFFF;

    struct Case
    {
        const char* what;
        WCHAR c;
        const esFont* font;
        WORD expected;
    };
    const WORD han = list->CheckCharFont(u'中', 0xFFFF);
    const Case cases[] = {
        {"a control code keeps the face", 9, &timesFont, times},
        {"a control code without a face", 9, &noFace, 0},
        {"the face holds the letter", u'A', &timesFont, times},
        {"no face given: the list's pick", u'中', &noFace, (WORD)(han == 0xFFFF ? 0 : han)},
    };
    for (const Case& k : cases)
    {
        const WORD expected = list->CheckCharFont(k.c, k.font->m_wFontID);
        EXPECT_EQ(sheet.GetOtherFontID(k.c, k.font), expected == 0xFFFF ? 0 : expected) << k.what;
        EXPECT_EQ(sheet.GetOtherFontID(k.c, k.font), k.expected) << k.what;
    }

    // A null format stands for the active font.
    sheet.SetActiveFontID(0xFFFF);
    EXPECT_EQ(sheet.GetOtherFontID(9, nullptr), 0);
    sheet.SetActiveFontID(times);
    EXPECT_EQ(sheet.GetOtherFontID(9, nullptr), times);
    EXPECT_EQ(sheet.GetOtherFontID(u'A', nullptr), times);
}
