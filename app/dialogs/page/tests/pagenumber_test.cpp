// The page numbers dialog over a bag of group 0x4000: what it opens with, the document-only
// boxes in print mode, what goes into the bag at once and what only on OK, "Disable", the
// distance check, the font through the small font dialog, and the position picture.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/dialogs/text/epdlgminifont.h"
#include "app/dialogs/page/print/epdlgpagenumber.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "document/core/esprop.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "testsupport/testsupport.h"

namespace
{
using pagetest::ChooseEntry;
using pagetest::ComboSel;
using pagetest::ComboText;

// Positions and style are list indexes, distances are hundredths of a centimetre, and a start of 0
// means that numbering continues. The defaults open with Bottom, Centre and an edge distance of
// 0.50 cm.
struct Numbers
{
    int vpos = 1, hpos = 1, start = 1, firstPage = 0, disabled = 0, style = 0, hmargin = 0, edge = 50;
    const WCHAR* format = u"-#n-";
};

void FillBag(esPropManager& bag, const Numbers& n)
{
    esPropGroup* g = bag.GetPropGroup(EP_PN_GROUP, nullptr);
    g->AddItem(EP_PN_VPOS, n.vpos);
    g->AddItem(EP_PN_HPOS, n.hpos);
    g->AddItem(EP_PN_START, n.start);
    g->AddItem(EP_PN_FIRSTPAGE, n.firstPage);
    g->AddItem(EP_PN_DISABLED, n.disabled);
    // The cast chooses the DWORD type, which is how the font test reads the item back; a plain 0
    // would be an int like the fields around it.
    g->AddItem(EP_PN_FONT, (DWORD)0);
    g->AddItem(EP_PN_STYLE, n.style);
    g->AddItem(EP_PN_FORMAT, zwstr(n.format));
    g->AddItem(EP_PN_HMARGIN, n.hmargin);
    g->AddItem(EP_PN_EDGE, n.edge);
}

esPropItem* Item(esPropManager& bag, WORD id)
{
    esPropGroup* g = bag.FindGroup(EP_PN_GROUP);
    return g ? g->Find(id) : nullptr;
}

// False for a missing item too. FillBag's own items must not count as modified, or the checks that
// something is not yet written would fail from the start.
bool Written(esPropManager& bag, WORD id)
{
    esPropItem* item = Item(bag, id);
    return item && item->IsModified();
}

class PageNumberTest : public pagetest::DialogTest
{
protected:
    // Strings 2365, 2366 and 2246 hold whole lists, their entries parted by tabs, so an entry's
    // place in the string is its index: "Outside" is 4, "Bold" is 1.
    PageNumberTest()
        : DialogTest({{2516, u"cm"},
                      {2365, u"Top\tBottom\tSide\tBottom left, top right\tTop left, bottom right\t"},
                      {2366, u"Left\tCentre\tRight\tInside\tOutside\t"},
                      {2246, u"Regular\tBold\tItalic\tBold Italic\t"}})
    {
        sheet.CheckMakeFont0();
    }
    HWND Control(int id) { return session.Find(session.Scope(), id); }
    bool Enabled(int id) { return IsWindowEnabled(Control(id)) != FALSE; }
    bool Visible(int id) { return IsWindowVisible(Control(id)) != FALSE; }
    // The dialog in the mode over the test's bag, filled with the numbers first.
    epDlgPageNumber& Open(const Numbers& n, int mode)
    {
        // The bag is filled before the dialog is made over it. The reference returned stays good
        // until TearDown, because the fixture owns the dialog.
        FillBag(bag, n);
        opened = std::make_unique<epDlgPageNumber>(&bag, mode, nullptr);
        return *opened;
    }
    // The dialog goes before the fixture's own clean-up, as a test's local one did.
    void TearDown() override
    {
        opened.reset();
        DialogTest::TearDown();
    }

    // The order of these members matters: the bag takes the sheet's address, so the sheet must be
    // built first and destroyed after it.
    esStyleSheet sheet{nullptr};
    esPropManager bag{&sheet};
    std::unique_ptr<epDlgPageNumber> opened;
};
} // namespace

TEST(PageNumberPicture, PagesAreSeventySevenHundredFirstsOfTheHeightAndFacingPagesTurnTheAlternatingPlaces)
{
    // 101 * 77 / 101 is 77, and 54 * 77 / 101 is 41.17, cut to 41.
    EXPECT_EQ(epDlgPageNumber::PicturePageWidth(101), 77);
    EXPECT_EQ(epDlgPageNumber::PicturePageWidth(54), 41);
    // Each row: the index, the left page's and the right page's own place.
    const int horizontal[][3] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 2, 0}, {4, 0, 2}};
    // Entry 3, "Bottom left, top right", gives the left page 1 for bottom and the right page 0 for
    // top; entry 4 is the reverse.
    const int vertical[][3] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 1, 0}, {4, 0, 1}};
    for (const auto& r : horizontal)
    {
        // Inside, index 3, is the right edge of a left page and the left edge of a right page,
        // hence 2 and 0; outside, index 4, is 0 and 2. Places 0 to 2 are the same on both pages.
        EXPECT_EQ(epDlgPageNumber::PageIndexH(r[0], 0), r[1]) << r[0];
        EXPECT_EQ(epDlgPageNumber::PageIndexH(r[0], 1), r[2]) << r[0];
    }
    for (const auto& r : vertical)
    {
        EXPECT_EQ(epDlgPageNumber::PageIndexV(r[0], 0), r[1]) << r[0];
        EXPECT_EQ(epDlgPageNumber::PageIndexV(r[0], 1), r[2]) << r[0];
    }
}

TEST_F(PageNumberTest, AStartOfZeroOpensWithContinueTickedAndOkStoresZeroWithTheOtherFields)
{
    Numbers n;
    n.start = 0;
    n.style = 5;
    n.hmargin = -150;
    epDlgPageNumber& d = Open(n, epDlgPageNumber::kDocumentMode);
    session.OnModal(IDD_PAGENUMBER, [&](HWND dialog) {
        // A stored 0 is shown as the ticked box and not as a number, and the start edit is off
        // while the box is ticked.
        EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_PAGENUMBER_CONTINUE));
        EXPECT_FALSE(Enabled(IDC_PAGENUMBER_START));
        EXPECT_FALSE(Enabled(IDC_PAGENUMBER_LABEL_START));
        EXPECT_TRUE(Enabled(IDC_PAGENUMBER_STYLE));
        EXPECT_EQ(ComboSel(Control(IDC_PAGENUMBER_STYLE)), 5);
        EXPECT_EQ(ComboText(Control(IDC_PAGENUMBER_STYLE), 5), u" 壹, 贰, 叁 …");
        EXPECT_EQ(SendMessageW(Control(IDC_PAGENUMBER_STYLE), CB_GETCOUNT, 0, 0), 17);
        EXPECT_EQ(ComboSel(Control(IDC_PAGENUMBER_VPOS)), 1);
        EXPECT_EQ(ComboText(Control(IDC_PAGENUMBER_HPOS), 4), u"Outside");
        EXPECT_EQ(pagetest::Text(Control(IDC_PAGENUMBER_HMARGIN)), u"-1.50 cm");
        EXPECT_EQ(pagetest::Text(Control(IDC_PAGENUMBER_FORMAT)), u"-#n-");
        session.Edit(IDC_PAGENUMBER_FORMAT).Type(u"Page #n of #c");
        session.Click(IDC_PAGENUMBER_OK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(Item(bag, EP_PN_START)->GetIntValue(), 0);
    EXPECT_EQ(std::u16string(Item(bag, EP_PN_FORMAT)->GetStringValue()), u"Page #n of #c");
    EXPECT_EQ(Item(bag, EP_PN_STYLE)->GetIntValue(), 5);
    EXPECT_EQ(Item(bag, EP_PN_HMARGIN)->GetIntValue(), -150);
    EXPECT_EQ(Item(bag, EP_PN_EDGE)->GetIntValue(), 50);
    // The marks need their own check: style, margin and edge go back with the values they came
    // with, so equal values alone would not show that OK wrote them.
    for (WORD id : {EP_PN_START, EP_PN_FORMAT, EP_PN_STYLE, EP_PN_HMARGIN, EP_PN_EDGE})
        EXPECT_TRUE(Written(bag, id)) << id;
    EXPECT_FALSE(Written(bag, EP_PN_FONT)) << "no font was chosen";
    EXPECT_FALSE(d.setAsDefault);
}

TEST_F(PageNumberTest, UntickingContinueEnablesTheStartNumberThatOkStores)
{
    Numbers n;
    n.start = 0;
    epDlgPageNumber& d = Open(n, epDlgPageNumber::kDocumentMode);
    session.OnModal(IDD_PAGENUMBER, [&](HWND) {
        // The box opened ticked because the start was 0, so this click unticks it.
        session.Click(IDC_PAGENUMBER_CONTINUE);
        EXPECT_TRUE(Enabled(IDC_PAGENUMBER_START));
        session.Edit(IDC_PAGENUMBER_START).Type(u"7");
        EXPECT_TRUE(Written(bag, EP_PN_START)) << "the start number goes into the bag as it is typed";
        session.Click(IDC_PAGENUMBER_DEFAULT);
        session.Click(IDC_PAGENUMBER_OK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(Item(bag, EP_PN_START)->GetIntValue(), 7);
    EXPECT_TRUE(d.setAsDefault);
}

TEST_F(PageNumberTest, PrintModeHidesTheDocumentOnlyBoxesAndKeepsThemHidden)
{
    epDlgPageNumber& d = Open(Numbers{}, epDlgPageNumber::kPrintMode);
    session.OnModal(IDD_PAGENUMBER, [&](HWND) {
        // The boxes are checked before each click: as opened, after Disable is ticked and after it
        // is unticked. Updating the other controls on a click must not bring the hidden ones back.
        for (int round = 0; round < 3; round++)
        {
            for (int id : {IDC_PAGENUMBER_DEFAULT, IDC_PAGENUMBER_FIRSTPAGE, IDC_PAGENUMBER_CONTINUE})
                EXPECT_FALSE(Visible(id)) << id << " round " << round;
            EXPECT_TRUE(Visible(IDC_PAGENUMBER_DISABLE));
            session.Click(IDC_PAGENUMBER_DISABLE);
        }
        session.Click(IDC_PAGENUMBER_CANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
}

TEST_F(PageNumberTest, PrintModeKeepsATypedStartNumberWhereTheBagHeldZero)
{
    Numbers n;
    n.start = 0;
    epDlgPageNumber& d = Open(n, epDlgPageNumber::kPrintMode);
    session.OnModal(IDD_PAGENUMBER, [&](HWND) {
        EXPECT_TRUE(Enabled(IDC_PAGENUMBER_START)) << "print mode has no continue box to untick";
        session.Edit(IDC_PAGENUMBER_START).Type(u"3");
        session.Click(IDC_PAGENUMBER_OK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    // In document mode a 0 in the bag means Continue; here the typed number must win over it.
    EXPECT_EQ(Item(bag, EP_PN_START)->GetIntValue(), 3);
}

TEST_F(PageNumberTest, DisableThenOkWritesOnlyWhatChangedBeforeAndTheDisabledMark)
{
    epDlgPageNumber& d = Open(Numbers{}, epDlgPageNumber::kDocumentMode);
    session.OnModal(IDD_PAGENUMBER, [&](HWND) {
        ChooseEntry(session, Control(IDC_PAGENUMBER_HPOS), 3);
        EXPECT_TRUE(Written(bag, EP_PN_HPOS)) << "a position goes into the bag at once";
        EXPECT_EQ(Item(bag, EP_PN_HPOS)->GetIntValue(), 3);
        // The format is read from its edit only on OK, and not even then once Disable is ticked,
        // so this text must not reach the bag.
        session.Edit(IDC_PAGENUMBER_FORMAT).Type(u"lost");
        session.Click(IDC_PAGENUMBER_DISABLE);
        for (int id : {IDC_PAGENUMBER_STYLE, IDC_PAGENUMBER_FORMAT, IDC_PAGENUMBER_FONT, IDC_PAGENUMBER_VPOS,
                       IDC_PAGENUMBER_HPOS, IDC_PAGENUMBER_HMARGIN, IDC_PAGENUMBER_EDGE, IDC_PAGENUMBER_START,
                       IDC_PAGENUMBER_FIRSTPAGE, IDC_PAGENUMBER_CONTINUE, IDC_PAGENUMBER_LABEL_HINT})
            EXPECT_FALSE(Enabled(id)) << id;
        EXPECT_TRUE(Enabled(IDC_PAGENUMBER_DEFAULT));
        session.Click(IDC_PAGENUMBER_OK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(Item(bag, EP_PN_DISABLED)->GetIntValue(), 1);
    EXPECT_TRUE(Written(bag, EP_PN_DISABLED));
    // What went into the bag at once is not taken back by Disable: the position stays changed
    // while the typed format is dropped.
    EXPECT_TRUE(Written(bag, EP_PN_HPOS));
    for (WORD id : {EP_PN_VPOS, EP_PN_START, EP_PN_FIRSTPAGE, EP_PN_FONT, EP_PN_STYLE, EP_PN_FORMAT, EP_PN_HMARGIN,
                    EP_PN_EDGE})
        EXPECT_FALSE(Written(bag, id)) << id;
    EXPECT_EQ(std::u16string(Item(bag, EP_PN_FORMAT)->GetStringValue()), u"-#n-");
}

TEST_F(PageNumberTest, ADistanceBeyondItsRangeKeepsTheDialogOpen)
{
    epDlgPageNumber& d = Open(Numbers{}, epDlgPageNumber::kDocumentMode);
    session.OnModal(IDD_PAGENUMBER, [&](HWND dialog) {
        // 25 cm would be 2500, above the limit of 2000. The refused OK must leave the item
        // unwritten; 2 cm then goes in as 200.
        session.Edit(IDC_PAGENUMBER_EDGE).Type(u"25");
        session.Click(IDC_PAGENUMBER_OK);
        EXPECT_TRUE(IsWindow(dialog) && IsWindowVisible(dialog)) << "20 cm is the most";
        EXPECT_FALSE(Written(bag, EP_PN_EDGE));
        session.Edit(IDC_PAGENUMBER_EDGE).Type(u"2");
        session.Click(IDC_PAGENUMBER_OK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(Item(bag, EP_PN_EDGE)->GetIntValue(), 200);
}

TEST_F(PageNumberTest, AFontChosenInTheSmallFontDialogJoinsTheSheetOnOk)
{
    epDlgPageNumber& d = Open(Numbers{}, epDlgPageNumber::kDocumentMode);
    // The callbacks take the dialogs in the order they come up: this one opens the small font
    // dialog, the next one fills and closes it, and the third has the page numbers dialog again.
    session.OnModal(IDD_PAGENUMBER, [&](HWND) { session.Click(IDC_PAGENUMBER_FONT); });
    session.OnModal(IDD_MINIFONT, [&](HWND dialog) {
        HWND size = session.Control(IDC_MINIFONT_SIZE);
        SetWindowTextW(size, u"20");
        // CBN_EDITCHANGE reports a user's typing. Text set by code does not send it, so the test
        // does.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_MINIFONT_SIZE, CBN_EDITCHANGE), (LPARAM)size);
        ChooseEntry(session, session.Control(IDC_MINIFONT_STYLE), 1);
        session.Click(IDOK);
    });
    session.OnModal(IDD_PAGENUMBER, [&](HWND) { session.Click(IDC_PAGENUMBER_OK); });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    ASSERT_TRUE(Written(bag, EP_PN_FONT));
    // The bag stores the font's index in the sheet, not the font. The size comes back in
    // hundredths, 20 as 2000.
    esFont* font = sheet.GetFont((int)Item(bag, EP_PN_FONT)->GetDWordValue(), 1.0f);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->m_nHeight, 2000);
    // Bold as the small font dialog writes it: the face's bold bit, not the synthetic one.
    EXPECT_TRUE(font->Is(ES_FONT_TYPE_BOLD));
    EXPECT_FALSE(font->Is(ES_FONT_BOLD));
}

TEST_F(PageNumberTest, ThePictureShowsFacingPagesForAnAlternatingPlaceAndOnePageWhenDisabled)
{
    Numbers n;
    n.hpos = 4;
    epDlgPageNumber& d = Open(n, epDlgPageNumber::kDocumentMode);
    session.OnModal(IDD_PAGENUMBER, [&](HWND dialog) {
        // The picture in the snapshot's window coordinates.
        RECT r, frame;
        GetWindowRect(Control(IDC_PAGENUMBER_PICTURE), &r);
        GetWindowRect(dialog, &frame);
        // GetWindowRect gives screen coordinates while the snapshot starts at the dialog's corner,
        // so the corner is subtracted.
        r.left -= frame.left, r.right -= frame.left, r.top -= frame.top, r.bottom -= frame.top;
        // White page columns along the picture's middle row, counted as runs.
        auto pages = [&](const ui::Image& image) {
            // A run starts where white follows another colour, so a row of grey, white, grey,
            // white counts 2 pages.
            int runs = 0;
            bool inside = false;
            const int y = (r.top + r.bottom) / 2;
            for (int x = r.left; x < r.right; x++)
            {
                const bool white = image.Pixel(x, y) == 0xFFFFFFFFu;
                if (white && !inside) runs++;
                inside = white;
            }
            return runs;
        };
        ui::Image facing = session.Snapshot(dialog);
        ASSERT_TRUE(facing.valid());
        EXPECT_TRUE(facing.SavePng(testsupport::DialogPicture("pagenumber.png")));
        EXPECT_GE(pages(facing), 2) << "outside numbers show two facing pages";
        // Outside numbers need two pages to show; with numbering disabled the picture falls back
        // to one, so the count must drop but not to zero.
        session.Click(IDC_PAGENUMBER_DISABLE);
        ui::Image single = session.Snapshot(dialog);
        EXPECT_LT(pages(single), pages(facing));
        EXPECT_GE(pages(single), 1);
        session.Click(IDC_PAGENUMBER_CANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
}
