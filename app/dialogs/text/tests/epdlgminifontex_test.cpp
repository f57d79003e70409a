// The small font dialog over several paragraph styles' font group: what it shows of shared and
// differing values, which items its controls write in either mode, and that it leaves the rest.
#include <gtest/gtest.h>
#include <afxwin.h>

#include "app/dialogs/text/epdlgfontbase.h"
#include "app/dialogs/text/epdlgminifontex.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "document/core/essettings.h"
#include "document/core/esprop.h"
#include "document/style/esfontlist.h"
#include "platform/testing/uidriver.h"

namespace
{
class MiniFontExTest : public paratest::FaceListTest
{
protected:
    MiniFontExTest()
        : FaceListTest({{2246, u"Regular\tBold\tItalic\tBold Italic\t"}}, {u"Alpha Face", u"Beta Face"})
    {
        group = bag.GetPropGroup(0x5000, nullptr);
    }
    void Show(epDlgMiniFontEx& d) { ShowModeless(d, IDD_MINIFONT); }
    void Choose(epDlgMiniFontEx& d, CComboBox& list, int index) { ChooseIn(d, list, index); }

    paratest::DocumentColours colours;
    esPropManager bag;
    esPropGroup* group;
};
} // namespace

TEST_F(MiniFontExTest, DifferingStylesShowNoneAndTheSharedColourStays)
{
    // Two styles: the same colour and face, bold in one and italic in the other.
    group->AddItem(EP_FI_TEXT_COLOR, (DWORD)0xFF0000FF);
    group->AddItem(EP_FI_TEXT_COLOR, (DWORD)0xFF0000FF);
    group->AddItem(EP_FI_STYLE, 1);
    group->AddItem(EP_FI_STYLE, 2);
    group->AddItem(EP_FI_ASIAN_FACE, (DWORD)2);
    group->AddItem(EP_FI_ASIAN_FACE, (DWORD)2);
    epDlgMiniFontEx d(group, TRUE, nullptr);
    EXPECT_EQ(d.GetStyleItem(), EP_FI_STYLE);
    EXPECT_EQ(d.GetColorItem(), EP_FI_TEXT_COLOR);
    Show(d);
    EXPECT_EQ(d.m_style.GetCurSel(), -1) << "a style that differs shows none";
    EXPECT_EQ(d.m_color.GetColor(), 0xFF0000FFu);
    WORD face = 0;
    ASSERT_TRUE(d.m_asian.GetSelFontID(face));
    EXPECT_EQ(face, 2);
    EXPECT_EQ(d.m_latin.GetCurSel(), -1);
    // Nothing was written by showing.
    EXPECT_EQ(group->Find(EP_FI_STYLE)->GetModifyState(), 2);
    EXPECT_EQ(group->Find(EP_FI_TEXT_COLOR)->GetModifyState(), 1);

    // Bold chosen: the style item takes it, to be applied; the colour is left alone.
    Choose(d, d.m_style, 1);
    EXPECT_EQ(group->Find(EP_FI_STYLE)->GetIntValue(), 1);
    EXPECT_EQ(group->Find(EP_FI_STYLE)->GetModifyState(), 0);
    EXPECT_EQ(group->Find(EP_FI_TEXT_COLOR)->GetModifyState(), 1);
    d.DestroyWindow();
}

TEST_F(MiniFontExTest, AppliedModeWritesTheAppliedItemsAndIgnoresOthers)
{
    epDlgMiniFontEx d(group, FALSE, nullptr);
    EXPECT_EQ(d.GetStyleItem(), 0x5007);
    EXPECT_EQ(d.GetColorItem(), 0x5003);
    Show(d);
    EXPECT_EQ(d.m_color.GetColor(), 0u) << "no shared colour shows none";
    Choose(d, d.m_style, 2);
    ASSERT_NE(group->Find(0x5007), nullptr);
    EXPECT_EQ(group->Find(0x5007)->GetIntValue(), 2);
    EXPECT_EQ(group->Find(EP_FI_STYLE), nullptr) << "the requested style is not touched";
    d.OnChangeNotify(0x5003, (long)0xFF00FF00);
    ASSERT_NE(group->Find(0x5003), nullptr);
    EXPECT_EQ(group->Find(0x5003)->GetModifyState(), 0);
    d.OnChangeNotify(0x5002, 1200);
    EXPECT_EQ(group->Find(0x5002)->GetIntValue(), 1200);
    // An item the dialog does not edit stays out of the group.
    d.OnChangeNotify(0x500C, 1);
    EXPECT_EQ(group->Find(0x500C), nullptr);
    Choose(d, d.m_latin, 0);
    ASSERT_NE(group->Find(0x5013), nullptr);
    EXPECT_EQ(group->Find(0x5013)->GetModifyState(), 0);
    d.DestroyWindow();
}
