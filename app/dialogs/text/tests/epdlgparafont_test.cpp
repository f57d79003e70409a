// The small font dialog of the paragraph-style and bullet dialogs through the UI driver: the
// sample's scale in fixed-size mode, what it shows of the bag, what each control writes, the
// face copies, the font a caller gets back, and its picture.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <string>

#include "app/dialogs/text/epdlgparafont.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "document/core/essettings.h"
#include "document/core/esprop.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
class ParaFontTest : public paratest::FaceListTest
{
protected:
    ParaFontTest()
        : FaceListTest({{2246, u"Regular\tBold\tItalic\tBold Italic\t"}},
                       {u"Alpha Face", u"Beta Face", u"Gamma Face"})
    {
        // The group belongs to the bag. RemoveAllItems empties the bag, so a test that calls it
        // must fetch the group again before adding items.
        group = bag.GetPropGroup(0x5000, nullptr);
    }
    // Turns a position in the face list into the font id that the items store, by walking the
    // linked list. A position past the end gives 0xFFFF.
    WORD FaceId(int index) const
    {
        int i = 0;
        for (esFontItem* item = m_list.GetFirstItem(); item; item = item->m_pNext, ++i)
            if (i == index) return item->GetFontID();
        return 0xFFFF;
    }
    // The dialog shown without a modal loop.
    void Show(epDlgParaFont& d)
    {
        // The bag is handed over before the window is created, so the controls can be filled from
        // it as the dialog opens.
        d.SetPropManager(&bag);
        ShowModeless(d, IDD_PARA_FONT);
    }
    void Choose(epDlgParaFont& d, CComboBox& list, int index) { ChooseIn(d, list, index); }
    esPropItem* Find(WORD id) { return group->Find(id); }

    paratest::DocumentColours colours;
    esPropManager bag;
    esPropGroup* group;
};
} // namespace

// The scale is in thousandths, and size times scale comes to the same height each time: 1050 x
// 2500 / 1000 = 2625, and 5250 x 500 / 1000 = 2625. A size of 2625 therefore needs the plain scale
// of 1000.
TEST_F(ParaFontTest, InFixedSizeModeTheSampleIsScaledToTwentySixPoints)
{
    struct Case
    {
        int size;
        int scale;
    } cases[] = {{1050, 2500}, {5250, 500}, {2625, 1000}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(epDlgParaFont::FixedSizeScale(c.size), c.scale) << c.size;
        // Each case starts from an empty bag; a size left from the case before would count as a
        // second, differing value.
        bag.RemoveAllItems();
        group = bag.GetPropGroup(0x5000, nullptr);
        group->AddItem(0x5002, c.size);
        epDlgParaFont d(TRUE, nullptr);
        Show(d);
        EXPECT_EQ(d.GetPreviewScale(), c.scale) << c.size;
        EXPECT_FALSE(d.m_size.IsWindowEnabled()) << "the size follows the paragraph";
        d.DestroyWindow();
    }
    // Not fixed: the size is shown at the plain scale.
    bag.RemoveAllItems();
    group = bag.GetPropGroup(0x5000, nullptr);
    group->AddItem(0x5002, 1050);
    epDlgParaFont d(FALSE, nullptr);
    Show(d);
    EXPECT_EQ(d.GetPreviewScale(), 1000);
    EXPECT_TRUE(d.m_size.IsWindowEnabled());
    EXPECT_EQ(d.m_size.GetFontSizeFromSel(), 1050);
    d.DestroyWindow();
}

TEST_F(ParaFontTest, TheBagIsShownAndEveryControlWritesItsItem)
{
    group->AddItem(0x5012, (DWORD)FaceId(0));
    group->AddItem(0x5013, (DWORD)FaceId(1));
    group->AddItem(0x5014, (DWORD)1);
    group->AddItem(0x5016, (DWORD)0xFF123456);
    group->AddItem(0x500E, (DWORD)1);
    group->AddItem(0x500C, (DWORD)0);
    // Two different values under one id make the item mixed, which the check box shows as its
    // indeterminate state.
    group->AddItem(0x500C, (DWORD)1); // differs
    group->AddItem(0x500D, (DWORD)0);
    group->AddItem(0x501F, (DWORD)0);
    epDlgParaFont d(FALSE, nullptr);
    Show(d);
    EXPECT_EQ(d.m_asian.GetCurSel(), 0);
    EXPECT_EQ(d.m_latin.GetCurSel(), 1);
    EXPECT_EQ(d.m_style.GetCurSel(), 1);
    EXPECT_EQ(d.m_color.GetColor(), 0xFF123456u);
    EXPECT_EQ(d.IsDlgButtonChecked(IDC_PARAFONT_EMBOSS), (UINT)BST_CHECKED);
    EXPECT_EQ(d.IsDlgButtonChecked(IDC_PARAFONT_SHADOW), (UINT)BST_INDETERMINATE);
    EXPECT_FALSE(group->HasModify()) << "showing changes nothing";

    Choose(d, d.m_latin, 2);
    EXPECT_EQ(Find(0x5013)->GetDWordValue(), FaceId(2));
    // State 0 marks an item as changed and to be applied, while 1 means it is as it was loaded.
    EXPECT_EQ(Find(0x5013)->GetModifyState(), 0);
    // "=" beside the Asian face takes the Latin one, and the other way.
    session.Click(d.GetDlgItem(IDC_PARAFONT_ASIAN_SAME)->m_hWnd, POINT{3, 3});
    EXPECT_EQ(Find(0x5012)->GetDWordValue(), FaceId(2));
    EXPECT_EQ(d.m_asian.GetCurSel(), 2);
    // The Asian face moves to another entry first; otherwise both lists would already agree and
    // the copy to the Latin side would prove nothing.
    Choose(d, d.m_asian, 0);
    session.Click(d.GetDlgItem(IDC_PARAFONT_LATIN_SAME)->m_hWnd, POINT{3, 3});
    EXPECT_EQ(Find(0x5013)->GetDWordValue(), FaceId(0));
    Choose(d, d.m_style, 3);
    EXPECT_EQ(epFontItemValue(Find(0x5014)), 3);
    // The differing shadow clicked once is off and writes 0; the effects take the box.
    session.Click(d.GetDlgItem(IDC_PARAFONT_SHADOW)->m_hWnd, POINT{3, 3});
    // A three-state box goes from indeterminate to unchecked on a click, so the value written is 0
    // and not 1.
    EXPECT_EQ(epFontItemValue(Find(0x500C)), 0);
    EXPECT_EQ(Find(0x500C)->GetModifyState(), 0);
    session.Click(d.GetDlgItem(IDC_PARAFONT_OUTLINE)->m_hWnd, POINT{3, 3});
    EXPECT_EQ(epFontItemValue(Find(0x500D)), 1);
    d.m_color.ChooseColor(0xFF00FF00);
    session.PumpUntilIdle();
    // The colour has its top bit set, so the value is compared as an unsigned DWORD.
    EXPECT_EQ((DWORD)epFontItemValue(Find(0x5016)), 0xFF00FF00u);
    EXPECT_EQ(Find(0x5016)->GetModifyState(), 0);
    EXPECT_EQ(Find(0x501F)->GetModifyState(), 1) << "engrave untouched";
    d.DestroyWindow();
}

TEST_F(ParaFontTest, OkHandsTheCallerItsFontWithTheChangesOnly)
{
    esFont font;
    font.m_nHeight = 1050;
    font.m_wRefFont1 = FaceId(0);
    font.m_wRefFont2 = FaceId(0);
    // The bag is loaded once, before both rounds, and serves them both.
    font.LoadFontProp(&bag, 0);
    for (int button : {IDOK, IDCANCEL})
    {
        epDlgParaFont d(TRUE, nullptr);
        d.SetPropManager(&bag);
        session.OnModal(IDD_PARA_FONT,
                        [&](HWND)
                        {
                            Choose(d, d.m_style, 1);
                            session.Click(button);
                        });
        const int answer = (int)d.DoModal();
        session.ExpectModalsDone();
        EXPECT_EQ(answer, button);
        esFont copy;
        copy.m_nHeight = 1050;
        copy.m_wRefFont1 = FaceId(0);
        // Copying the changes back is the caller's step and is done only after OK. The copy starts
        // as a plain font, so bold can only come from the dialog.
        if (answer == IDOK) d.ApplyToFont(&copy);
        EXPECT_EQ(copy.IsBold(), answer == IDOK ? 1 : 0) << button;
        EXPECT_EQ(copy.m_nHeight, 1050) << "the size was not changed";
        EXPECT_EQ(copy.m_wRefFont1, FaceId(0));
        // All items are marked unchanged again, so the Cancel round does not start with the bold
        // chosen in the OK round still pending.
        bag.SetAllModifyFlags(1);
    }
}

TEST_F(ParaFontTest, ThePictureWithItsSample)
{
    group->AddItem(0x5012, (DWORD)FaceId(0));
    group->AddItem(0x5013, (DWORD)FaceId(0));
    group->AddItem(0x5002, 1050);
    group->AddItem(0x5014, (DWORD)0);
    epDlgParaFont d(TRUE, nullptr);
    // The sample mixes Latin letters with an ideograph, so the picture has text for both the Latin
    // and the Asian face. It is set before the dialog is shown.
    d.SetSampleText(u"Ab 字");
    Show(d);
    ui::Image image = session.Snapshot(d.m_hWnd);
    ASSERT_TRUE(image.valid());
    EXPECT_TRUE(image.SavePng(testsupport::DialogPicture("para-font.png")));
    d.DestroyWindow();
}
