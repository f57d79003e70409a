// Form buttons: their measures and places, clicks that reach the enclosing form (or a caption's
// group), and what they draw, read back as pixels; the default file icon strip at 96 and 144 dpi.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "base/zsystem.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xform.h"
#include "ui/controls/xformbuttons.h"
#include "ui/controls/xsimpletoolbar.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/tests/paneldoubles.h"

namespace
{
// COLORREF keeps red in its lowest byte, while the surface's pixels read as alpha, red, green,
// blue from the top. RGB(239, 24, 33), stored as 0x002118EF, becomes 0xFFEF1821; without the swap
// and the opaque alpha no comparison with Pixel() would hold.
DWORD Argb(COLORREF c)
{
    return 0xFF000000u | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}

// Stands in for a real form: the override only records, so a test can compare the clicks in order.
// Entry i of buttons and entry i of commands belong to the same click, and the button pointers are
// borrowed from the test.
class TellingForm : public xxForm
{
public:
    TellingForm() { SetAsAutoDelete(FALSE); }
    void OnCommand(xxButton* button, UINT id) override
    {
        buttons.push_back(button);
        commands.push_back(id);
    }
    std::vector<xxButton*> buttons;
    std::vector<UINT> commands;
};

// A toolbar inside a form inside an outer list: the click climbs to the form.
struct FormTree
{
    FormTree()
    {
        // Must be off before the form takes the toolbar in: the toolbar is a member of this
        // struct, not a heap object the form could delete.
        toolbar.SetAsAutoDelete(FALSE);
        form.AddTail(&toolbar);
    }
    // The form lets its child go when it goes: the child must outlive it, so it comes first.
    xSimpleToolbar toolbar{panel_normal};
    TellingForm form;
};

// Restores the cached dpi after a test that sets it.
struct DpiScope
{
    // The end of a scope sets 0, not the value found at its start, so scopes are used one after
    // another and not nested: an inner one would not give the outer one its dpi back.
    explicit DpiScope(int dpi) { zApiSetDIP(dpi); }
    ~DpiScope() { zApiSetDIP(0); }
};
} // namespace

TEST(DocumentButton, ThePageFitsTheSquareAndTheButtonAddsBordersAndTheTextArea)
{
    // The expected sizes below are plain pixels, so the dpi is pinned before anything is measured.
    DpiScope dpi(96);
    struct Case
    {
        int w, h;
        SIZE fit;
        zSize button;
    } cases[] = {
        {160, 90, {170, 95}, zSize(180, 123)},   // landscape: full width
        {90, 160, {95, 170}, zSize(170, 198)},   // portrait: the width is raised to the page height
        {1, 1, {170, 170}, zSize(180, 198)},     // square
        {0, 0, {170, 170}, zSize(180, 198)},     // no proportions: the square, no division by zero
        {-4, 3, {170, 170}, zSize(180, 198)},    // negative proportions likewise
        {100000, 1, {170, 0}, zSize(180, 28)},   // a sliver
    };
    for (const Case& c : cases)
    {
        // The longer side becomes 170 and the other follows in whole numbers: 160 by 90 gives 170
        // * 90 / 160 = 95, the fraction dropped. 100000 by 1 rounds down to a height of 0, which
        // is a valid result.
        const SIZE fit = xxDocumentButton::calc_button_size(c.w, c.h);
        EXPECT_EQ(fit.cx, c.fit.cx) << c.w << " : " << c.h;
        EXPECT_EQ(fit.cy, c.fit.cy) << c.w << " : " << c.h;
        xxDocumentButton button(1, u"A4", c.w, c.h);
        // The button adds 5 pixels of border on each side and 18 below for the text: 170 x 95
        // becomes 180 x 123. For the portrait page 95 + 10 = 105 is less than the page height, so
        // the width is 170; the square's 180 already exceeds it.
        EXPECT_EQ(button.CalcButtonSize(panel_normal), c.button) << c.w << " : " << c.h;
    }
    xxDocumentButton hidden(1, u"A4", 160, 90);
    // A hidden button measures nothing, borders included, so it takes no room in a layout.
    hidden.SetVisible(FALSE);
    EXPECT_EQ(hidden.CalcButtonSize(panel_normal), zSize(0, 0));
}

TEST(DocumentButton, ThePageIsCentredAboveTheTextArea)
{
    DpiScope dpi(96);
    xxDocumentButton button(1, u"A4", 160, 90);
    const zSize size = button.CalcButtonSize(panel_normal);
    // SetRect takes a position and a size, not two corners: 180 x 123 at (100, 50) ends at (280,
    // 173). As this is the button's own measure, the room left for the page is exactly the fitted
    // 170 x 95 and centring adds no gap.
    button.SetRect(100, 50, size.cx, size.cy);
    EXPECT_EQ(button.GetButtonRect(), zRect(100, 50, 280, 173));
    // Inside (105, 55)-(275, 168); less the 18-px text area: (105, 55)-(275, 150).
    EXPECT_EQ(button.GetPageRect(), zRect(105, 55, 275, 150));
}

// Each kind's click: what the form receives, and what it keeps.
TEST(FormButtons, AClickReachesTheEnclosingFormWithWhatTheButtonChose)
{
    FormTree tree;
    xxButton plain(201, 0);
    xxPushButton push(202, u"Open", 11, zSize(80, 24), 7);
    xxDocumentButton document(203, u"Wide", 160, 90);
    xxFileButton file(204, u"notes.vdoc", u"/home/u/notes.vdoc");
    // Id 0 stands for no command: five buttons are clicked below, but the form receives four ids.
    xxButton none(0, 0);
    xxButton* order[] = {&plain, &push, &document, &file, &none};
    // The clicked button is handed the toolbar it sits in, and the search for the form starts
    // there. The result is FALSE whether or not a command was sent, so it tells a caller nothing
    // about delivery.
    for (xxButton* b : order) EXPECT_FALSE(b->OnButtonClicked(&tree.toolbar));
    EXPECT_EQ(tree.form.commands, (std::vector<UINT>{201, 202, 203, 204}));
    EXPECT_EQ(tree.form.buttons[2], &document);
    // Read after the file button's click as well, so this also shows that choosing a file leaves
    // the page size chosen earlier in place.
    EXPECT_EQ(tree.form.m_cxPage, 160);
    EXPECT_EQ(tree.form.m_cyPage, 90);
    EXPECT_EQ(std::u16string((const WCHAR*)tree.form.m_strFile), u"/home/u/notes.vdoc");
    EXPECT_EQ(push.GetTag(), 7);

    // Outside any form nothing happens, and no panel is no crash.
    xSimpleToolbar lone(panel_normal);
    EXPECT_FALSE(plain.OnButtonClicked(&lone));
    EXPECT_FALSE(plain.OnButtonClicked(nullptr));
    EXPECT_EQ(tree.form.commands.size(), 4u);
}

TEST(CaptionButton, ItsBoxTogglesTheGroupAndSendsNoCommand)
{
    // The caption is clicked inside a full form tree on purpose: a command sent by mistake would
    // reach the form and be recorded, which gives the empty list below its meaning.
    FormTree tree;
    xSimpleToolbar group(panel_normal);
    xxCaptionButton caption(301, u"Templates", 14, DT_LEFT);
    caption.SetExpandControl(&group);
    EXPECT_TRUE(group.IsBarVisible());
    caption.OnButtonClicked(&tree.toolbar);
    EXPECT_FALSE(group.IsBarVisible());
    caption.OnButtonClicked(&tree.toolbar);
    EXPECT_TRUE(group.IsBarVisible());
    EXPECT_TRUE(tree.form.commands.empty());
    // The answer depends on both the argument and the group: 7 is taken here and 10 is not, while
    // the caption without a group further down refuses 7 too.
    EXPECT_TRUE(caption.OnSetCursor(7));
    EXPECT_FALSE(caption.OnSetCursor(10));
    xxCaptionButton plainCaption(302, u"Recent", 14, DT_LEFT);
    EXPECT_FALSE(plainCaption.OnSetCursor(7));
    plainCaption.OnButtonClicked(&tree.toolbar); // no group: nothing
    EXPECT_TRUE(tree.form.commands.empty());
}

// The colour word keeps its low 25 bits, bold adds 0x2000000 and italic 0x4000000. 0xFF000005 is
// first cut to 0x1000005 and then becomes 0x5000005 with italic; without the cut its high bits
// would switch bold on as well.
TEST(CaptionButton, ItsFontWordFormatAndMeasureFollowTheirRules)
{
    struct Case
    {
        DWORD color;
        BOOL bold, italic;
        DWORD word;
    } cases[] = {
        {11, FALSE, FALSE, 11},
        {0x1123456, TRUE, FALSE, 0x3123456},
        {0xFF000005, FALSE, TRUE, 0x5000005}, // bits above the colour word are dropped
    };
    for (const Case& c : cases)
    {
        xxCaptionButton caption(1, u"x", 12, 0);
        caption.SetFontInfo(c.color, c.bold, c.italic);
        EXPECT_EQ(caption.GetFontInfo(), c.word);
    }
    xxCaptionButton caption(1, u"Templates", 14, DT_LEFT);
    EXPECT_EQ(caption.GetFormat(), (DWORD)(DT_LEFT | DT_END_ELLIPSIS));
    // The order is left, top, right, bottom, so the sides take 3 + 5 = 8 pixels, the 8 in the
    // width check below.
    caption.SetBoders(3, 4, 5, 6);
    const zSize plain = caption.CalcButtonSize(panel_normal);
    xSimpleToolbar group(panel_normal);
    caption.SetExpandControl(&group);
    const zSize boxed = caption.CalcButtonSize(panel_normal);
    // The expand box widens the caption by twice its font height, here 28 pixels, and only once a
    // group is set.
    EXPECT_EQ(boxed.cx, plain.cx + 2 * 14);
    EXPECT_GT(plain.cx, 14 + 8);
    // Laid out in a wider and higher slot, it keeps its measure.
    caption.SetRect(10, 20, boxed.cx + 100, boxed.cy + 50);
    EXPECT_EQ(caption.GetButtonRect(), zRect(10, 20, 10 + boxed.cx, 20 + boxed.cy));
    xxCaptionButton empty(1, u"", 14, 0);
    // With no text the font height of 14 adds nothing: only the borders remain, 2 + 2 each way.
    empty.SetBoders(2, 2, 2, 2);
    EXPECT_EQ(empty.CalcButtonSize(panel_normal), zSize(4, 4));
}

TEST(Separator, ItIsNeverHitAndMeasuresItsBordersAroundOnePixel)
{
    // The constructor's number is a colour index, not an id: GetID() answers 0 below, and the line
    // is drawn in GetColor(7).
    xxSprator line(7);
    line.SetBoders(4, 3, 4, 3);
    EXPECT_EQ(line.CalcButtonSize(panel_normal), zSize(9, 7));
    line.SetRect(0, 0, 100, 7);
    X_HIT_CODE hit;
    // The first point lies on the drawn line itself and the others in opposite corners of the
    // rectangle, so a refusal here is not a matter of missing the line.
    for (const POINT p : {POINT{50, 3}, POINT{0, 0}, POINT{99, 6}})
        EXPECT_FALSE(line.GetHitcode(p, &hit));
    EXPECT_EQ(hit.nHitCode, 0);
    EXPECT_EQ(line.GetID(), 0u);
    testsupport::DibSurface surface(100, 7);
    surface.Fill(0xFF00FF00);
    CDC dc;
    dc.Attach(surface.dc());
    line.DrawButton(&dc, nullptr, 0);
    // In MFC a CDC deletes the handle it still holds when it is destroyed. Detaching first leaves
    // the surface's DC to the surface; every drawing test here keeps this order.
    dc.Detach();
    const DWORD ink = Argb(xVisualManager::GetInstance()->GetColor(7));
    // 100 wide less 4 on each side is 92, and the top border of 3 puts the row at y = 3. An exact
    // count also rules out a second row or ink in the borders.
    EXPECT_EQ(surface.Count(ink, 0, 0, 100, 7), 92); // one row, inside the side borders
    EXPECT_EQ(surface.Pixel(50, 3), ink);
}

// The push button's face for colour 18 is the main menu item's, for 11 the toolbar button's.
TEST(PushButton, ColourEighteenDrawsAMenuItemFaceAndElevenAToolbarFace)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    struct Case
    {
        int color;
        bool menu;
    } cases[] = {{18, true}, {11, false}};
    for (const Case& c : cases)
    {
        const int state = 0x2; // hot, so both faces paint something
        // The text is empty so that only the face and the frame are drawn; a label would differ
        // from the expected surface, which has none.
        xxPushButton push(5, u"", c.color, zSize(60, 30), 0);
        push.SetBoders(5, 5, 5, 5);
        push.SetRect(0, 0, 70, 40);
        EXPECT_EQ(push.GetButtonRect(), zRect(5, 5, 65, 35));
        testsupport::DibSurface drawn(70, 40), expected(70, 40);
        drawn.Fill(0xFF00FF00);
        // Both surfaces need the same ground, since pixels that a face leaves untouched or blends
        // are compared too.
        expected.Fill(0xFF00FF00);
        CDC a, b;
        a.Attach(drawn.dc());
        b.Attach(expected.dc());
        push.DrawButton(&a, nullptr, state);
        if (c.menu) vm->DrawMainMenuItemButton(&b, zRect(5, 5, 65, 35), (DWORD)state);
        else vm->OnDrawToolbarButton(&b, nullptr, zRect(5, 5, 65, 35), state);
        a.Detach();
        b.Detach();
        // The face inside the frame is the expected one, pixel for pixel.
        int differ = 0;
        // The face is (5, 5)-(65, 35); the loop stays 2 pixels inside it because the push button
        // draws its frame there and the bare face on the other surface has none.
        for (int y = 7; y < 33; ++y)
            for (int x = 7; x < 63; ++x) differ += drawn.Pixel(x, y) != expected.Pixel(x, y);
        EXPECT_EQ(differ, 0) << c.color;
        // The one colour number does two jobs: it selects the kind of face and is also the frame's
        // colour.
        const DWORD frame = Argb(vm->GetColor(c.color));
        EXPECT_EQ(drawn.Pixel(5, 20), frame);
        EXPECT_EQ(drawn.Pixel(30, 5), frame);
        EXPECT_EQ(drawn.Pixel(2, 2), 0xFF00FF00u); // nothing outside the face
    }
}

TEST(DocumentButton, CommandOneHundredFourPaintsItsBandInTheOtherColourPair)
{
    DpiScope dpi(96);
    xVisualManager* vm = xVisualManager::GetInstance();
    struct Case
    {
        UINT id;
        int band;
    } cases[] = {{104, 15}, {105, 12}};
    for (const Case& c : cases)
    {
        xxDocumentButton button(c.id, u"", 160, 90);
        const zSize size = button.CalcButtonSize(panel_normal);
        button.SetRect(0, 0, size.cx, size.cy);
        testsupport::DibSurface surface(size.cx, size.cy);
        surface.Fill(0xFF00FF00);
        CDC dc;
        dc.Attach(surface.dc());
        button.DrawButton(&dc, nullptr, 0);
        dc.Detach();
        const zRect page = button.GetPageRect();
        // The page is (5, 5)-(175, 100), 95 high, so the band starts at 5 + 23 - 4 = 24. The
        // samples are at y = 25: x = 14 is in the band, x = 9 is still white page.
        const int bandTop = page.top + page.Height() / 4 - 4;
        EXPECT_EQ(surface.Pixel(page.left + 9, bandTop + 1), Argb(vm->GetColor(c.band))) << c.id;
        EXPECT_EQ(surface.Pixel(page.left + 4, bandTop + 1), 0xFFFFFFFFu) << "white page beside the band";
        EXPECT_EQ(surface.Pixel(page.left, page.top + 2), Argb(vm->GetColor(7))) << "the page frame";
        surface.SavePng(testsupport::OutputDir() + "/form_document_" + std::to_string(c.id) + ".png");
    }
}

// The box draws a minus while the group shows and a plus while it is hidden; a caption of
// height 0 is drawn anti-aliased (shades between ink and background).
TEST(CaptionButton, ItsBoxShowsMinusOrPlusAndHeightZeroIsAntiAliased)
{
    xSimpleToolbar group(panel_normal);
    xxCaptionButton caption(1, u"Templates", 20, DT_LEFT);
    caption.SetFontInfo(0x1000000, FALSE, FALSE); // black, as RGB
    caption.SetExpandControl(&group);
    const zSize size = caption.CalcButtonSize(panel_normal);
    // The box checked below is 19 pixels high. A lower caption would make top negative and put the
    // sampled pixels outside the surface, so the test stops here.
    ASSERT_GT(size.cy, 19);
    caption.SetRect(0, 0, size.cx, size.cy);
    // An odd side gives the box one middle row and column: 19 / 2 = 9, with 9 pixels on either
    // side.
    const int f = 19; // (20 / 2) * 2 - 1
    const int top = (size.cy - f) / 2;
    const int centre = f / 2;
    for (const bool shown : {true, false})
    {
        // The group is switched directly, without a click on the caption: the caption reads the
        // group's state when it draws, so it needs no notice of the change.
        group.ShowBar(shown, TRUE);
        testsupport::DibSurface surface(size.cx, size.cy);
        surface.Fill(0xFFFFFFFF);
        CDC dc;
        dc.Attach(surface.dc());
        caption.DrawButton(&dc, nullptr, 0);
        dc.Detach();
        EXPECT_EQ(surface.Pixel(0, top + centre), 0xFF000000u) << "the box's outline";
        // The horizontal bar belongs to both signs, so this pixel is black in both rounds. Only
        // the one at top + 5, on the upright, tells plus from minus.
        EXPECT_EQ(surface.Pixel(centre, top + centre), 0xFF000000u) << "the bar of the sign";
        EXPECT_EQ(surface.Pixel(centre, top + 5), shown ? 0xFFFFFFFFu : 0xFF000000u) << "the upright";
    }

    xxCaptionButton smooth(1, u"Welcome", 0, DT_LEFT);
    smooth.SetFontInfo(0x1000000, TRUE, FALSE);
    const zSize s = smooth.CalcButtonSize(panel_normal);
    // A height of 0 must still measure as real text; an empty size would leave the pixel counts
    // below nothing to look at.
    ASSERT_GT(s.cx, 0) << s.cy;
    ASSERT_GT(s.cy, 0) << s.cx;
    smooth.SetRect(0, 0, s.cx, s.cy);
    testsupport::DibSurface surface(s.cx + 20, s.cy);
    surface.Fill(0xFFFFFFFF);
    CDC dc;
    dc.Attach(surface.dc());
    smooth.DrawButton(&dc, nullptr, 0);
    dc.Detach();
    int shades = 0, ink = 0;
    for (int y = 0; y < s.cy; ++y)
        for (int x = 0; x < s.cx; ++x)
        {
            const DWORD p = surface.Pixel(x, y);
            ink += p == 0xFF000000u;
            // Anything neither pure ink nor pure ground counts as a shade. Text drawn without
            // smoothing has just those two colours and would leave this at 0.
            shades += p != 0xFF000000u && p != 0xFFFFFFFFu;
        }
    EXPECT_GT(ink + shades, 20);
    EXPECT_GT(shades, 4) << "anti-aliased edges";
    surface.SavePng(testsupport::OutputDir() + "/form_caption_smooth.png");
}

// Our own default file icon: the small page at 96 dpi, the large one above 135 dpi, the key
// colour left out. Also the picture form-buttons.png of every kind.
TEST(FileButton, TheDefaultIconIsTheSmallPageAt96AndTheLargeOneAt144)
{
    struct Case
    {
        int dpi;
        int side;
    } cases[] = {{96, 32}, {135, 32}, {144, 40}};
    for (const Case& c : cases)
    {
        DpiScope dpi(c.dpi);
        testsupport::DibSurface surface(60, 60);
        surface.Fill(0xFF00FF00);
        CDC dc;
        dc.Attach(surface.dc());
        xformpaint::DrawDefaultFileIcon(&dc, zRect(0, 0, 60, 60));
        dc.Detach();
        // The bounds start inside out so that the first drawn pixel sets all four. If nothing is
        // drawn, right - left stays -61: the origin checks would pass, but the width check fails.
        int left = 60, right = -1, topY = 60, bottom = -1;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
            {
                const DWORD p = surface.Pixel(x, y);
                EXPECT_NE(p, 0xFFEF1821u) << "the key colour never shows";
                if (p == 0xFF00FF00u) continue;
                left = std::min(left, x), right = std::max(right, x);
                topY = std::min(topY, y), bottom = std::max(bottom, y);
            }
        // The icon is centred in the 60-pixel square: a side of 32 may cover 14 to 45, a side of
        // 40 covers 10 to 49 at most.
        const int origin = (60 - c.side) / 2;
        EXPECT_GE(left, origin) << c.dpi;
        EXPECT_LT(right, origin + c.side) << c.dpi;
        EXPECT_GE(topY, origin) << c.dpi;
        EXPECT_LT(bottom, origin + c.side) << c.dpi;
        EXPECT_GT(right - left, c.side / 2) << c.dpi << ": a page, not a speck";
        EXPECT_EQ(surface.Pixel(30, 30) == 0xFFFFFFFFu || surface.Pixel(30, 30) != 0xFF00FF00u, true);
        surface.SavePng(testsupport::OutputDir() + "/form_file_icon_" + std::to_string(c.dpi) + ".png");
    }

    DpiScope dpi(96);
    testsupport::DibSurface sheet(420, 200);
    sheet.Fill(0xFFF4F4F4);
    CDC dc;
    dc.Attach(sheet.dc());
    xxFileButton file(1, u"notes.vdoc", u"/home/u/notes.vdoc");
    file.SetBoders(4, 4, 4, 4);
    const zSize fs = file.CalcButtonSize(panel_normal);
    // 32 is the icon's side at 96 dpi and 8 the left and right borders together, so the button is
    // at least as wide as its icon.
    EXPECT_GE(fs.cx, 32 + 8);
    file.SetRect(0, 0, fs.cx, fs.cy);
    file.DrawButton(&dc, nullptr, 0);
    xxDocumentButton doc(105, u"Wide", 160, 90);
    const zSize ds = doc.CalcButtonSize(panel_normal);
    doc.SetRect(200, 0, ds.cx, ds.cy);
    doc.DrawButton(&dc, nullptr, 0);
    xxPushButton push(2, u"Open", 18, zSize(90, 28), 0);
    push.SetRect(0, 80, 90, 28);
    push.DrawButton(&dc, nullptr, 0x2);
    xxSprator line(7);
    line.SetRect(0, 130, 190, 1);
    line.DrawButton(&dc, nullptr, 0);
    // The caller owns the strip and deletes it below.
    HBITMAP strip = xformpaint::CreateFileIconStrip();
    ASSERT_NE(strip, nullptr);
    HDC mem = CreateCompatibleDC(sheet.dc());
    HGDIOBJ old = SelectObject(mem, strip);
    // The strip's corner holds the key colour, the same value as the 0xFFEF1821 that must not
    // appear in a drawn icon. The plain BitBlt that follows copies it along, so the key colour
    // does show in this part of the picture.
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(239, 24, 33));
    BitBlt(sheet.dc(), 0, 140, 69, 42, mem, 0, 0, SRCCOPY);
    // The strip has to leave the DC before either is deleted: GDI does not delete a bitmap that is
    // still selected.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(strip);
    dc.Detach();
    // 4 pixels of border and half of the 32-pixel icon lead to the icon's middle column.
    EXPECT_NE(sheet.Pixel(4 + 16, fs.cy / 2), 0xFFF4F4F4u) << "the file icon";
    // Creates missing parents too and accepts a folder that already exists, so the save below does
    // not depend on an earlier run.
    std::filesystem::create_directories(testsupport::OutputDir() + "/menu");
    EXPECT_TRUE(sheet.SavePng(testsupport::OutputDir() + "/menu/form-buttons.png"));
}
