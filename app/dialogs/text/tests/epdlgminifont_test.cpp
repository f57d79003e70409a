// The small font dialog over one format: what it shows of the format, the flag bits its style
// choices write, the faces and their "=" buttons, the options, the colour, and that the caller's
// format is only touched when it copies or takes the clone.
#include <gtest/gtest.h>
#include <afxwin.h>

#include "app/dialogs/text/epdlgminifont.h"
#include "app/dialogs/text/epdlgminifontex.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "document/core/esprop.h"
#include "document/core/essettings.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "platform/testing/uidriver.h"

namespace
{
// Fixture for the small font dialog: it holds the format the dialogs work on and wraps the base
// class's helpers for showing a dialog and choosing in a list. The tests treat face ids 1 to 3 as
// valid.
class MiniFontTest : public paratest::FaceListTest
{
protected:
    // The order of the tab-separated style names gives the entry numbers the tests choose by: 0
    // regular, 1 bold, 2 italic, 3 both. The format starts with face 1 as Asian and 2 as Latin, so
    // face 3 is free to show a change.
    MiniFontTest()
        : FaceListTest({{2246, u"Regular\tBold\tItalic\tBold Italic\t"}, {2443, u"No Colour"}},
                       {u"Alpha Face", u"Beta Face", u"Gamma Face"})
    {
        font.m_wFontID = font.m_wRefFont1 = 1;
        font.m_wRefFont2 = 2;
        font.m_nHeight = 1050;
    }
    void Show(epDlgMiniFont& d) { ShowModeless(d, IDD_MINIFONT); }
    void Choose(epDlgMiniFont& d, CComboBox& list, int index) { ChooseIn(d, list, index); }
    // Gives 0 when the list reports no selection, which cannot be mistaken for the ids 1 to 3 the
    // tests expect.
    static WORD Selected(const epFontComboBox& combo)
    {
        WORD id = 0;
        return combo.GetSelFontID(id) ? id : 0;
    }
    // A control that does not exist counts as not visible. IsWindowVisible also needs visible
    // parents, so call this only after Show.
    bool Visible(epDlgMiniFont& d, int id) { return d.GetDlgItem(id) && d.GetDlgItem(id)->IsWindowVisible(); }
    bool Enabled(epDlgMiniFont& d, int id) { return d.GetDlgItem(id) && d.GetDlgItem(id)->IsWindowEnabled(); }

    esFont font;
};
} // namespace

TEST_F(MiniFontTest, EachStyleWritesItsBitsAndKeepsTheOthers)
{
    // Each row: the style entry and the style bits it leaves (bits 0, 1, 16, 17).
    const struct
    {
        int entry;
        DWORD bits;
    } rows[] = {{0, 0}, {1, ES_FONT_TYPE_BOLD}, {2, ES_FONT_ITALIC | ES_FONT_TYPE_ITALIC},
                {3, ES_FONT_TYPE_BOLD | ES_FONT_ITALIC | ES_FONT_TYPE_ITALIC}};
    for (const auto& row : rows)
    {
        // The format is reset for each row and starts with ES_FONT_BOLD but not ES_FONT_TYPE_BOLD.
        // Row 1 therefore expects bold to move from the first bit to the second, while the italic
        // rows set both italic bits.
        font.m_dwFlags = ES_FONT_BOLD | ES_FONT_UNDERLINE;
        epDlgMiniFont d(&font, FALSE, TRUE, FALSE, nullptr);
        Show(d);
        EXPECT_EQ(d.m_style.GetCurSel(), 1) << "a bold format shows bold";
        Choose(d, d.m_style, row.entry);
        const DWORD style = ES_FONT_BOLD | ES_FONT_ITALIC | ES_FONT_TYPE_BOLD | ES_FONT_TYPE_ITALIC;
        EXPECT_EQ(d.GetWorkFont()->m_dwFlags & style, row.bits) << "entry " << row.entry;
        EXPECT_TRUE(d.GetWorkFont()->Is(ES_FONT_UNDERLINE)) << "entry " << row.entry;
        d.DestroyWindow();
    }
    EXPECT_EQ(font.m_dwFlags, (DWORD)(ES_FONT_BOLD | ES_FONT_UNDERLINE)) << "the caller's format is untouched";
}

TEST_F(MiniFontTest, AnAsianFaceOfNoIdShowsTheFaceInUseAndTheSameButtonsCopyFaces)
{
    // 0xFFFF stands for no Asian face of its own, so the list has to fall back to m_wFontID, here
    // 3. The Latin face is still 2 from the fixture.
    font.m_wRefFont1 = 0xFFFF;
    font.m_wFontID = 3;
    epDlgMiniFont d(&font, FALSE, TRUE, FALSE, nullptr);
    Show(d);
    EXPECT_EQ(Selected(d.m_asian), 3);
    EXPECT_EQ(Selected(d.m_latin), 2);

    // SelectFontID's result serves as the list index that Choose takes.
    Choose(d, d.m_asian, d.m_asian.SelectFontID(1));
    EXPECT_EQ(d.GetWorkFont()->m_wRefFont1, 1);
    EXPECT_EQ(d.GetWorkFont()->m_wRefFont2, 2) << "the Latin face stays";
    // "=" beside the Asian face: it takes the Latin face.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MINIFONT_ASIAN_SAME, BN_CLICKED), 0);
    session.PumpUntilIdle();
    EXPECT_EQ(d.GetWorkFont()->m_wRefFont1, 2);
    EXPECT_EQ(Selected(d.m_asian), 2);
    // A combo box with an edit field passes the focus to that child window, so the list or a child
    // of it counts.
    EXPECT_TRUE(GetFocus() == d.m_asian.m_hWnd || IsChild(d.m_asian.m_hWnd, GetFocus())) << "the Asian face takes the focus";
    // And beside the Latin face, the reverse, after the Asian face changes again.
    Choose(d, d.m_asian, d.m_asian.SelectFontID(3));
    // Both faces were 2 after the first button. Moving the Asian face to 3 beforehand makes this
    // copy visible.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MINIFONT_LATIN_SAME, BN_CLICKED), 0);
    session.PumpUntilIdle();
    EXPECT_EQ(d.GetWorkFont()->m_wRefFont2, 3);
    EXPECT_EQ(Selected(d.m_latin), 3);
    d.DestroyWindow();
}

TEST_F(MiniFontTest, TheOptionsLockTheFacesHideTheSizeAndOfferNoColour)
{
    {
        // All three options are the reverse of those in the second half, so each is seen with both
        // values.
        epDlgMiniFont d(&font, TRUE, FALSE, TRUE, nullptr);
        Show(d);
        for (int id : {IDC_MINIFONT_ASIAN, IDC_MINIFONT_LATIN, IDC_MINIFONT_ASIAN_SAME, IDC_MINIFONT_LATIN_SAME})
            EXPECT_FALSE(Enabled(d, id)) << id;
        EXPECT_FALSE(Visible(d, IDC_MINIFONT_SIZE));
        EXPECT_FALSE(Visible(d, IDC_MINIFONT_SIZE_LABEL));
        EXPECT_TRUE(d.m_color.IsNoneEnabled());
        d.DestroyWindow();
    }
    epDlgMiniFont d(&font, FALSE, TRUE, FALSE, nullptr);
    Show(d);
    EXPECT_TRUE(Enabled(d, IDC_MINIFONT_ASIAN));
    EXPECT_TRUE(Visible(d, IDC_MINIFONT_SIZE));
    EXPECT_FALSE(d.m_color.IsNoneEnabled());
    EXPECT_EQ(d.m_size.GetFontSizeFromText(FALSE), 1050) << "the format's size is shown";
    d.DestroyWindow();
}

TEST_F(MiniFontTest, SizeAndColourGoIntoTheCloneWhichTheCallerCopiesOrTakes)
{
    font.SetColor(0xFF0000FF);
    epDlgMiniFont d(&font, FALSE, TRUE, FALSE, nullptr);
    Show(d);
    EXPECT_EQ(d.m_color.GetColor(), 0xFF0000FFu);
    // long has 32 bits on Windows, so this colour travels as a negative number and its bits must
    // come back unchanged.
    d.OnChangeNotify(EP_MINIFONT_COLOR_NOTIFY, (long)0xFF00FF00);
    EXPECT_EQ(d.GetWorkFont()->m_crColor, 0xFF00FF00u);
    EXPECT_EQ(d.GetWorkFont()->m_crBase, 0xFF00FF00u) << "the requested colour too";
    // A typed size; then one that is not a size leaves it.
    d.m_size.SetWindowText(u"20");
    // The notification is sent by hand, so the handler has run before the next line reads the
    // clone. The typed number is multiplied by 100: "20" gives 2000.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MINIFONT_SIZE, CBN_EDITCHANGE), (LPARAM)d.m_size.m_hWnd);
    EXPECT_EQ(d.GetWorkFont()->m_nHeight, 2000);
    d.m_size.SetWindowText(u"big");
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MINIFONT_SIZE, CBN_EDITCHANGE), (LPARAM)d.m_size.m_hWnd);
    EXPECT_EQ(d.GetWorkFont()->m_nHeight, 2000);
    EXPECT_EQ(font.m_nHeight, 1050);
    EXPECT_EQ(font.m_crColor, 0xFF0000FFu);

    esFont copy;
    d.CopyFontTo(&copy);
    EXPECT_EQ(copy.m_nHeight, 2000);
    EXPECT_EQ(copy.m_crColor, 0xFF00FF00u);
    // Taking the clone passes its ownership to the test, which deletes it below. The dialog then
    // has no work font, so the copy has to be tested first.
    esFont* taken = d.TakeFont();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->m_nHeight, 2000);
    EXPECT_EQ(d.GetWorkFont(), nullptr);
    esFont untouched;
    untouched.m_nHeight = 700;
    d.CopyFontTo(&untouched);
    EXPECT_EQ(untouched.m_nHeight, 700) << "nothing is copied once the clone was taken";
    delete taken;
    d.DestroyWindow();
}

TEST_F(MiniFontTest, OkAndCancelEndBothSmallFontDialogs)
{
    esPropManager bag;
    for (int button : {IDCANCEL, IDOK})
    {
        epDlgMiniFont d(&font, FALSE, TRUE, FALSE, nullptr);
        // The handler is set up before DoModal, which does not return until the dialog has ended.
        session.OnModal(IDD_MINIFONT, [&](HWND) { EXPECT_TRUE(session.Click(button)); });
        EXPECT_EQ(d.DoModal(), button);
        // This dialog edits a property group instead of a font, but it opens under the same
        // IDD_MINIFONT id, so the same kind of handler answers it.
        epDlgMiniFontEx ex(bag.GetPropGroup(0x5000, nullptr), TRUE, nullptr);
        session.OnModal(IDD_MINIFONT, [&](HWND) { EXPECT_TRUE(session.Click(button)); });
        EXPECT_EQ(ex.DoModal(), button);
        session.ExpectModalsDone();
    }
}
