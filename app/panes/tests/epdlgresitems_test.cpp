// The resource library's two small dialogs driven through their windows: the delete options
// and the symbol name, in edit and paste mode.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gdiplus.h>

#include "app/panes/epdlgdelitem.h"
#include "app/panes/epdlgiconview.h"
#include "app/panes/epdlgtreeprop.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esstylesheet.h"
#include "document/testing/drawfigures_fixture.h"
#include "testsupport/testsupport.h"
#include "app/panes/epdlgtoolitem.h"
#include "app/panes/epsbgrap.h"
#include "platform/testing/uidriver.h"

namespace
{
// Each dialog test follows the same path through this fixture: a handler for the dialog's ID is
// registered with the session first, then DoModal is called, and the handler works the controls
// while DoModal is still running. The order matters because DoModal does not return until the
// dialog is closed, so the handler has to end with a click that closes it. Results are read from
// the dialog object or the symbol afterwards.
class ResourceDialogs : public ::testing::Test
{
protected:
    ResourceDialogs() { owner.CreateEx(0, u"Static", u"owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0); }
    ~ResourceDialogs() override { owner.DestroyWindow(); }

    // Only BST_CHECKED counts, so an indeterminate box reads as not checked. The state comes from
    // the live control, so this works only while the dialog is open.
    bool Checked(HWND dialog, int id) { return ::SendMessageW(::GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

    // Declared before the owner window, so the session exists before the constructor creates that
    // window and outlives its destruction.
    ui::Session session;
    CWnd owner;
};
} // namespace

TEST_F(ResourceDialogs, DeleteOptionsOpenOnKeepingTheFile)
{
    epDlgDelItem d(&owner);
    session.OnModal(IDD_DELITEM, [&](HWND dialog) {
        // The checks stand before the click on OK because that click closes the dialog and its
        // controls go with it.
        EXPECT_TRUE(Checked(dialog, IDC_DELITEM_KEEPFILE));
        EXPECT_FALSE(Checked(dialog, IDC_DELITEM_DELETEFILE));
        session.Click(IDOK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    // The result stays in the dialog object after its window is gone: 0 keeps the file, 1 deletes
    // it too.
    EXPECT_EQ(d.choice, 0);
}

TEST_F(ResourceDialogs, DeleteOptionsTakeTheFileToo)
{
    epDlgDelItem d(&owner);
    session.OnModal(IDD_DELITEM, [&](HWND dialog) {
        session.Click(IDC_DELITEM_DELETEFILE);
        EXPECT_TRUE(Checked(dialog, IDC_DELITEM_DELETEFILE));
        session.Click(IDOK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.choice, 1);

    // A fresh dialog object, so that the first run's choice cannot carry over. The same option is
    // picked, but Cancel has to decide the return value.
    epDlgDelItem cancelled(&owner);
    session.OnModal(IDD_DELITEM, [&](HWND) {
        session.Click(IDC_DELITEM_DELETEFILE);
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
}

// What each mode answers for what the user does with the name.
TEST_F(ResourceDialogs, SymbolNameAnswersByModeAndChange)
{
    struct Case
    {
        const char* what;
        // Handed to SetSymbol and expected back unchanged in isNew: 0 is edit mode, 1 is paste
        // mode.
        int paste;
        const char16_t* typed; // null: left as it is
        // What DoModal returns. OK is clicked in every case, so an IDCANCEL here is the dialog's
        // own answer to an unchanged name.
        INT_PTR result;
        const char16_t* stored;
    };
    // The typed text is trimmed before it is compared, and the comparison respects case. In edit
    // mode " Arrow " trims to "Arrow", equals the stored name and ends as IDCANCEL, while "arrow"
    // differs and is stored. Paste mode answers IDOK even for an unchanged name, since the symbol
    // is still to be added.
    const Case cases[] = {
        {"edit mode unchanged", 0, nullptr, IDCANCEL, u"Arrow"},
        {"paste mode unchanged", 1, nullptr, IDOK, u"Arrow"},
        {"edit mode renamed", 0, u"Circle", IDOK, u"Circle"},
        {"surrounding spaces trimmed", 0, u"  Big circle  ", IDOK, u"Big circle"},
        {"the same name in spaces is no change", 0, u" Arrow ", IDCANCEL, u"Arrow"},
        {"case is a change", 0, u"arrow", IDOK, u"arrow"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The dialog keeps working on this object through the pointer given to SetSymbol, so the
        // symbol is declared first and outlives the dialog.
        epSbGrap symbol;
        symbol.name = u"Arrow";
        epDlgToolItem d(&owner);
        // Has to come before DoModal: the handler expects the edit box to show the symbol's name
        // as soon as the dialog is open.
        d.SetSymbol(&symbol, c.paste, nullptr);
        EXPECT_EQ(d.isNew, c.paste);
        session.OnModal(IDD_TOOLITEM, [&](HWND dialog) {
            EXPECT_EQ(session.Edit(IDC_TOOLITEM_NAME).Text(), u"Arrow");
            EXPECT_TRUE(Enabled(dialog, IDC_TOOLITEM_OK));
            // Typing replaces what the box held: the expected result is "Circle", not
            // "ArrowCircle".
            if (c.typed) session.Edit(IDC_TOOLITEM_NAME).Type(c.typed);
            session.Click(IDC_TOOLITEM_OK);
        });
        EXPECT_EQ(d.DoModal(), c.result);
        session.ExpectModalsDone();
        EXPECT_EQ(std::u16string(symbol.name.GetString()), c.stored);
    }
}

TEST_F(ResourceDialogs, SymbolNameOfSpacesOnlyDisablesOk)
{
    // A text symbol this time, to show that SetSymbol serves both kinds of symbol.
    epSbText symbol;
    symbol.name = u"Formula";
    epDlgToolItem d(&owner);
    d.SetSymbol(&symbol, 0, nullptr);
    session.OnModal(IDD_TOOLITEM, [&](HWND dialog) {
        session.Edit(IDC_TOOLITEM_NAME).Type(u"   ");
        EXPECT_FALSE(Enabled(dialog, IDC_TOOLITEM_OK));
        // Enter does not get past the disabled button either.
        session.Key(VK_RETURN);
        // The Enter key's messages must be handled before the window is tested; otherwise the
        // dialog would still exist simply because nothing had been processed yet.
        session.PumpUntilIdle();
        EXPECT_TRUE(::IsWindow(dialog));
        // One visible character is enough to enable OK again, so the button follows each change of
        // the text.
        session.Edit(IDC_TOOLITEM_NAME).Type(u"x");
        EXPECT_TRUE(Enabled(dialog, IDC_TOOLITEM_OK));
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    // "x" stood in the box when Cancel was clicked, so the typed text must reach the symbol
    // through OK alone.
    EXPECT_EQ(std::u16string(symbol.name.GetString()), u"Formula");
    // An empty name opens with OK disabled.
    epSbGrap unnamed;
    epDlgToolItem e(&owner);
    // Even paste mode, which accepts an unchanged name, does not accept an empty one. Nothing is
    // typed here, so the button's state must already be set when the dialog opens.
    e.SetSymbol(&unnamed, 1, nullptr);
    session.OnModal(IDD_TOOLITEM, [&](HWND dialog) {
        EXPECT_FALSE(Enabled(dialog, IDC_TOOLITEM_OK));
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(e.DoModal(), IDCANCEL);
}

// Sizes below a kilobyte in bytes, then kilobytes and megabytes with two decimals and the bytes.
TEST(ItemProperties, SizesReadInBytesKilobytesAndMegabytes)
{
    // The unit is chosen from the byte count before rounding. 1048575 is one byte short of a
    // megabyte, so it stays in kilobytes, and 1048575 / 1024 = 1023.999 rounds to "1024.00 KB".
    // 1536 / 1024 gives 1.50.
    const struct
    {
        int size;
        const char16_t* text;
    } cases[] = {{0, u"0 byte"},
                 {500, u"500 byte"},
                 {1023, u"1023 byte"},
                 {1024, u"1.00 KB(1024 byte)"},
                 {1536, u"1.50 KB(1536 byte)"},
                 {1048575, u"1024.00 KB(1048575 byte)"},
                 {3145728, u"3.00 MB(3145728 byte)"}};
    for (const auto& c : cases)
        EXPECT_EQ(std::u16string(epDlgTreeProp::FormatSize(c.size).GetString()), c.text) << c.size;
}

// The icons of a page 9600 units square are 12, 24 and 48 pixels at y 25, 49 and 97; a taller
// page is scaled so that the three stay apart.
TEST(IconView, IconsStandAtTheirScalesAndStayApartOnTallPages)
{
    // No window is created; the rectangles are worked out from width and height alone.
    epDlgIconView view(nullptr);
    view.width = 9600;
    view.height = 9600;
    // The gap below an icon equals its height: the first ends at 25 + 12 = 37 and the next starts
    // at 49, which ends at 73, and the last starts at 97.
    const int tops[] = {25, 49, 97}, sides[] = {12, 24, 48};
    for (int i = 0; i < 3; ++i)
    {
        const RECT r = view.GetIconRect(i);
        EXPECT_EQ(r.left, 25);
        EXPECT_EQ(r.top, tops[i]);
        EXPECT_EQ(r.right - r.left, sides[i]);
        EXPECT_EQ(r.bottom - r.top, sides[i]);
    }
    // The same view is reused, so the rectangles must follow the new page size at the next call.
    view.width = 20000;
    view.height = 60000;
    for (int i = 0; i < 2; ++i)
        EXPECT_LE(view.GetIconRect(i).bottom, view.GetIconRect(i + 1).top) << i;
    // At the square page's ratio the largest icon would be 60000 / 9600 * 48 = 300 pixels high;
    // the tall page is held to 96.
    EXPECT_EQ(view.GetIconRect(2).bottom - view.GetIconRect(2).top, 96);
}

// The ground: white, light with the background option, and two dark greys.
TEST(IconView, BackgroundsFollowTheOptions)
{
    epDlgIconView view(nullptr);
    const struct
    {
        int dark, back;
        // A COLORREF holds blue, green and red from the high byte down, so 0xBFF3FD is red FD,
        // green F3 and blue BF, a pale yellow.
        COLORREF colour;
    } cases[] = {{0, 0, 0xFFFFFF}, {0, 1, 0xBFF3FD}, {1, 1, 0x645B55}, {1, 0, 0x4C4641}};
    for (const auto& c : cases)
    {
        view.darkGray = c.dark;
        view.bkColor = c.back;
        EXPECT_EQ(view.GetBackColor(), c.colour) << c.dark << c.back;
    }
}

// An empty canvas, and a buffer that is no canvas at all, draw nothing.
TEST(IconView, EmptyOrDamagedCanvasesDrawNothing)
{
    epDlgIconView view(nullptr);
    zMemory garbage(64);
    const BYTE junk[] = {0x37, 0x08, 0x00, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3};
    garbage.Write(junk, sizeof junk);
    // Writing leaves the position behind the last byte; without the rewind the view would start
    // reading at the end.
    garbage.Seek(0, 0);
    view.SetCanvasData(&garbage, 9600, 9600);
    EXPECT_EQ(view.RenderIcons(180, 200), nullptr);
    // A null buffer takes the place of the one set before and must also render to null.
    view.SetCanvasData(nullptr, 9600, 9600);
    EXPECT_EQ(view.RenderIcons(180, 200), nullptr);
}

// A page of 9600 units with a square drawn over it: the dialog shows three icons of it, inked at
// their places over the dark ground when dark grey and the background option are ticked.
TEST_F(ResourceDialogs, IconViewDrawsThePagesDrawingThreeTimes)
{
    esCanvas canvas;
    esStyleSheet sheet(nullptr);
    // The last point repeats the first to close the outline. Its sides lie on the page's borders,
    // so in each icon the ink falls on the edges of the icon's rectangle, where the pixels are
    // probed below.
    canvas.AddItem(shapetest::PolylinePath({{0, 0}, {9600, 0}, {9600, 9600}, {0, 9600}, {0, 0}}, true), 1);
    zMemory buffer(4096);
    ASSERT_TRUE(sheet.BeginSerilize(1, esStyleSheet::kCurrentVersion));
    {
        zArchive ar(&buffer, 0);
        // Styles are gathered before the sheet is written, because the sheet precedes the canvas
        // in the buffer and the canvas is written against it. The stream order is version, sheet,
        // canvas.
        canvas.CollectStyles(&sheet);
        ar.WriteDWord(sheet.version());
        sheet.Serialize(ar, 0xFFFF);
        canvas.Serialize(ar, &sheet, 0);
        // The archive is closed before the buffer is rewound and read, so that everything written
        // has reached it.
        ar.Close();
    }
    sheet.EndSerilize();
    buffer.Seek(0, 0);
    epDlgIconView view(&owner);
    view.SetCanvasData(&buffer, 9600, 9600);
    // The caller owns the returned bitmap.
    std::unique_ptr<Gdiplus::Bitmap> icons(view.RenderIcons(180, 200));
    ASSERT_NE(icons, nullptr) << "the square did not come through the buffer";
    for (int i = 0; i < 3; ++i)
    {
        const RECT r = view.GetIconRect(i);
        Gdiplus::Color left, outside;
        // Undrawn parts of the bitmap are transparent, so alpha tells ink from ground. The left
        // probe sits on the square's edge at mid-height; the other is three pixels past the right
        // side, clear of the edge's smoothing.
        icons->GetPixel(r.left, (r.top + r.bottom) / 2, &left);
        icons->GetPixel(r.right + 3, (r.top + r.bottom) / 2, &outside);
        EXPECT_GT(left.GetA(), 100) << "icon " << i << " has its left edge";
        EXPECT_LT(outside.GetA(), 50) << "nothing right of icon " << i;
    }
    session.OnModal(IDD_ICONVIEW, [&](HWND dialog) {
        session.Click(IDC_ICONVIEW_DARKGRAY);
        session.Click(IDC_ICONVIEW_BKCOLOR);
        // This is the colour for both options on, read while the dialog is open, so each click
        // must reach the view at once and both boxes must have started unticked.
        EXPECT_EQ(view.GetBackColor(), (COLORREF)0x645B55);
        const ui::Image shot = session.Snapshot(dialog);
        // The picture is saved for a person to look at and is not compared with anything.
        shot.SavePng(testsupport::DialogPicture("icon-view.png"));
        session.Click(IDOK);
    });
    EXPECT_EQ(view.DoModal(), IDOK);
    session.ExpectModalsDone();
}
