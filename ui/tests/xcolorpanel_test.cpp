// The colour panel on the headless screen: its sections, the grid's layout, the names of its
// boxes, what a click on each kind of item reports, a press released beside its box, the add
// box of the favourites, and its picture; and the colour button that opens it: the panel's
// options, the picked colour's opacity, the swatch, the commands posted and the repaint rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/zsystem.h"
#include "document/core/escolorset.h"
#include "document/core/eshelper.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xcolordialog.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xbuttonvalue.h"
#include "ui/frame/xcolorpanel.h"
#include "ui/frame/xlibrary.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xtoolbarcolorbutton.h"
#include "ui/frame/xtoolbarpanel.h"
#include "ui/tests/framefixture.h"
#include "ui/tests/uifixture.h"
#include "ui/tests/recordinghost.h"

namespace
{
// Both ids are handed to OpenMainFrame in SetUp and claimed by Frame::OnCmdMsg. A test that needs
// a further command has to add it in both places.
constexpr UINT kButtonId = 33266, kAppendedId = 33119;

// The section captions and command texts, as the string tables give them.
class Strings : public uitest::ScopedHelper
{
public:
    // The tests compare captions with these literals, so a changed text here needs the same change
    // in the expectations: 2538 comes back as the short text of item 2, 2508 as that of item 8.
    const WCHAR* OnLoadString(WORD number) override
    {
        switch (number)
        {
        case 2508: return u"More Colours...";
        case 2538: return u"Standard Colours";
        case 2539: return u"Document Colours";
        case 2541: return u"Theme";
        case 2542: return u"Favourites";
        case 2010: return u"No Colour";
        case 2445: return u"Other Effects";
        case 2447: return u"Automatic";
        default: return nullptr;
        }
    }
};

// Favourites held as colours; the one past the last stores the value as a new favourite.
class Favourites : public xFavoriteStyleManager
{
public:
    // The count is read from m_colours and not from the parameter, which has already been moved
    // from when the body runs.
    explicit Favourites(std::vector<DWORD> colours) : m_colours(std::move(colours)) { m_nCount = (int)m_colours.size(); }
    void DrawFavorite(CDC* dc, RECT* rect, int index) override
    {
        // Stored favourites are painted blue and the add box white, so the two kinds can be told
        // apart in a picture.
        dc->FillSolidRect(rect, index < m_nCount ? RGB(0, 0, 200) : RGB(255, 255, 255));
    }
    // An index below the count copies that favourite into the value, and an index at or past it
    // appends the value's colour. With one colour held, index 0 writes it to the value, while
    // index 1 stores the value and raises the count to 2.
    BOOL ApplyFavorite(zObject* value, int index) override
    {
        auto* v = dynamic_cast<xButtonValue*>(value);
        // A value of another type is refused before the index is recorded, so `applied` lists the
        // calls that reached a real button value.
        if (!v) return FALSE;
        applied.push_back(index);
        if (index >= m_nCount)
        {
            m_colours.push_back(v->GetValue());
            // The count must follow the vector at once: FillFavoriteBox and the bounds test above
            // both go by m_nCount, and the new add box is one index further on.
            m_nCount = (int)m_colours.size();
            return TRUE;
        }
        return v->SetValue(m_colours[(size_t)index]);
    }
    BOOL FillFavoriteBox(xFavoriteBoxPnael* box) override
    {
        // The bound is inclusive on purpose. It makes one box more than there are favourites, and
        // that last box, whose index equals the count, is the add box.
        for (int i = 0; i <= m_nCount; ++i) box->AddBox(i);
        return TRUE;
    }
    std::vector<int> applied;

private:
    std::vector<DWORD> m_colours;
};

// The owner: the commands and the panel's own report, and the document's colours it is asked
// for.
class Frame : public uitest::TestFrame
{
public:
    Frame() : TestFrame(CRect(0, 0, 600, 400)) {}
    // The button's and the appended command have handlers here: enabled, and taken.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        // Ids other than the two under test take the normal MFC route, so the frame's own commands
        // keep their usual state.
        if (id != kButtonId && id != kAppendedId) return xMDIFrameWnd::OnCmdMsg(id, code, extra, info);
        // `extra` points to a CCmdUI just for this notification code, so the cast has to stay
        // behind the test. For the command itself TRUE merely marks it as handled; WindowProc does
        // the recording.
        if ((UINT)code == CN_UPDATE_COMMAND_UI) static_cast<CCmdUI*>(extra)->Enable(TRUE);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The panel's report carries the result in wParam and the value in lParam. The cast to
        // DWORD keeps the low 32 bits, so 0xFF000000 compares equal even if it was sign-extended
        // on its way into a 64-bit LPARAM.
        if (message == WM_USER + 1)
        {
            reports.push_back({wParam, (DWORD)lParam});
            return 0;
        }
        // A zero lParam singles out commands that don't come from a child control. There is no
        // return here, so the command is recorded and then still routed by the base class.
        if (message == WM_COMMAND && lParam == 0) commands.push_back(LOWORD(wParam));
        if (message == xGetDocumentColorsMessage())
        {
            asked.push_back((UINT)wParam);
            // lParam is the address of the asker's array, which is filled in place before the call
            // returns. wParam names the asking button, and the tests check it through `asked`.
            auto* out = reinterpret_cast<zArray<DWORD>*>(lParam);
            for (DWORD c : documentColours) out->Add(c);
            return 0;
        }
        return xMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<WPARAM, DWORD>> reports;
    std::vector<UINT> commands;
    std::vector<UINT> asked;
    std::vector<DWORD> documentColours;
};

class ColourPanel : public ::testing::Test
{
protected:
    void SetUp() override { uitest::OpenMainFrame(frame, app, session, {kButtonId, kAppendedId}); }
    void TearDown() override
    {
        // The frame is closed before the list of button descriptions is emptied, and the next
        // test's SetUp registers its ids afresh.
        uitest::CloseMainFrame(frame, app, session);
        xBtnInfoList::CleanUp();
    }
    // A panel of every section and command item, the given favourites and document colours.
    xColorPanel* FullPanel(xFavoriteStyleManager* favourites, std::vector<DWORD> document)
    {
        // The tests never delete the panel made here. Each one passes it to Open and stops
        // touching it once the popup has been clicked shut or destroyed.
        zArray<DWORD> colours;
        for (DWORD c : document) colours.Add(c);
        // The second argument is the current colour. Picks that carry no colour of their own, such
        // as results 7, 8 and 9, report this 0xFF000000 as their value.
        auto* panel = new xColorPanel(nullptr, 0xFF000000, 0, u"auto", u"none", u"other", u"effect", colours, favourites);
        panel->SetOwner(&frame);
        panel->AddTail(new xToolbarButton(nullptr, 0x1, 0, 0));
        panel->AddButton(kAppendedId, 0x80);
        return panel;
    }
    // With a parent button the popup is placed by a rectangle, without one by a point. The check
    // is an EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
    // Pumping lets the queued messages run before a caller reads box rectangles.
    xPopupMenu* Open(xBasePopupPanel* panel, xToolbarButton* parent = nullptr)
    {
        auto* menu = new xPopupMenu;
        const BOOL made = parent ? menu->Create(&frame, panel, parent, zRect(100, 50, 140, 70))
                                 : menu->Create(&frame, panel, zPoint(100, 50));
        EXPECT_TRUE(made);
        session.PumpUntilIdle();
        return menu;
    }
    static POINT Middle(const zRect& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    void ClickAt(xPopupMenu* menu, POINT pt)
    {
        // The move comes first because it makes the box or item under the pointer the hit object,
        // and the release is judged against that object. After the click the popup may be gone, so
        // callers that test for its closing keep the window handle, not the menu pointer.
        session.MoveTo(menu->GetSafeHwnd(), pt);
        session.Click(menu->GetSafeHwnd(), pt);
        session.PumpUntilIdle();
    }
    // The info pointer is tested before the id is read because FullPanel adds an item built with a
    // null info. Returns null when no item has the id, which callers assert on.
    xToolbarButton* ItemWithId(xColorPanel* panel, UINT id)
    {
        for (xToolbarButton* b = panel->GetFirstButton(); b; b = b->GetNext())
            if (b->GetButtonInfo() && b->GetButtonInfo()->m_nID == id && !b->IsSeparator()) return b;
        return nullptr;
    }

    // Members are destroyed in reverse order, so the frame goes before the application object and
    // the session, and the string table and folders outlast them all. Keep this order when adding
    // members.
    uitest::UserFolders folders;
    Strings strings;
    ui::Session session;
    uitest::TestApp app;
    Frame frame;
};
} // namespace

TEST_F(ColourPanel, EachKindOfPickReportsItsResultAndValueWithoutAParentButton)
{
    // One set of favourites serves all passes. That works because a pick without a parent button
    // must not apply or store anything, as the last check of the test confirms.
    Favourites favourites({0xFF112233, 0xFF445566});
    const struct
    {
        const char* what;
        int item;    // an item's command id, or 0 for a box
        int section; // the box's section: 2 standard, 3 document, 6 favourites
        int box;
        // Items answer with their own command id. Standard and document boxes share result 10 and
        // pass the colour, while a favourite answers 6 and passes its index: the second favourite
        // reports value 1, not 0xFF445566.
        WPARAM result;
        DWORD value;
    } cases[] = {
        {"no colour", 7, 0, 0, 7, 0xFF000000},
        {"more colours", 8, 0, 0, 8, 0xFF000000},
        {"more effects", 9, 0, 0, 9, 0xFF000000},
        {"appended", (int)kAppendedId, 0, 0, kAppendedId, 0xFF000000},
        {"standard red", 0, 2, 1, 10, 0xFFFF0000},
        {"document colour", 0, 3, 0, 10, 0xFF123456},
        {"second favourite", 0, 6, 1, 6, 1},
    };
    for (const auto& c : cases)
    {
        frame.reports.clear();
        // A pick closes the popup, so every pass needs a new panel and a new menu.
        xColorPanel* panel = FullPanel(&favourites, {0xFF123456});
        xPopupMenu* menu = Open(panel);
        // The handle is copied before the click, since IsWindow can be asked about a dead handle
        // while the menu object may no longer be there.
        HWND wnd = menu->GetSafeHwnd();
        POINT at;
        if (c.item)
        {
            xToolbarButton* item = ItemWithId(panel, (UINT)c.item);
            ASSERT_NE(item, nullptr) << c.what;
            at = Middle(item->GetButtonRect());
        }
        else
        {
            xColorBoxManager& boxes = c.section == 2   ? panel->GetStandardBoxes()
                                      : c.section == 3 ? panel->GetDocumentBoxes()
                                                       : (xColorBoxManager&)panel->GetFavoriteBoxes();
            ASSERT_NE(boxes.GetAt(c.box), nullptr) << c.what;
            at = Middle(boxes.GetAt(c.box)->m_rect);
        }
        ClickAt(menu, at);
        EXPECT_FALSE(::IsWindow(wnd)) << c.what;
        ASSERT_EQ(frame.reports.size(), 1u) << c.what;
        EXPECT_EQ(frame.reports[0].first, c.result) << c.what;
        EXPECT_EQ(frame.reports[0].second, c.value) << c.what;
    }
    EXPECT_TRUE(favourites.applied.empty());
}

TEST_F(ColourPanel, BoxesAreNamedByTheStandardTableOrByTheirResolvedColour)
{
    DWORD before[12];
    // The colour scheme is global state reached through static calls. It is saved here and put
    // back below, and the checks in between are EXPECTs, so a failed comparison doesn't leave the
    // test before the scheme is restored.
    esColorSet::GetColors(before);
    DWORD scheme[12];
    std::copy(before, before + 12, scheme);
    scheme[0] = 0xFFFF0000;
    esColorSet::SetColors(scheme, 12, esColorSet::IsSwap());
    zArray<DWORD> document;
    document.Add(0xFFFF0000);
    // Scheme numbers count from 1 here: 0x0000FF01 resolves to scheme[0], which was set to red
    // above, so its name is RGB(255, 0, 0). The plain red beside it gets the same form of name
    // although red is also in the standard table, since document boxes are named by value.
    document.Add(0x0000FF01); // scheme colour 1, opaque
    xColorPanel panel(nullptr, 0, 0, u"", u"", u"", u"", document, nullptr);
    EXPECT_EQ(std::u16string(panel.GetStandardBoxes().GetAt(0)->m_strName), u"Dark Red");
    EXPECT_EQ(std::u16string(panel.GetStandardBoxes().GetAt(9)->m_strName), u"Violet");
    EXPECT_EQ(std::u16string(panel.GetDocumentBoxes().GetAt(0)->m_strName), u"RGB(255, 0, 0)");
    EXPECT_EQ(std::u16string(panel.GetDocumentBoxes().GetAt(1)->m_strName), u"RGB(255, 0, 0)");
    esColorSet::SetColors(before, 12, esColorSet::IsSwap());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(panel.GetStandardBoxes().GetAt(i)->m_dwColor, xColorPanel::kStandardColors[i]);
    EXPECT_EQ(panel.GetStandardBoxes().GetAt(1)->m_dwColor, 0xFFFF0000u);
}

TEST_F(ColourPanel, WithoutOptionsOnlyTheStandardCaptionAndItsTenBoxesOnAGridTenBoxesAndNineGapsWide)
{
    zArray<DWORD> none;
    xColorPanel panel(nullptr, 0, 0, u"", u"", u"", u"", none, nullptr);
    ASSERT_NE(panel.GetFirstButton(), nullptr);
    // First and last being the same item proves that the caption stands alone: no separator and no
    // command follows it.
    EXPECT_EQ(panel.GetFirstButton(), panel.GetLastButton());
    EXPECT_EQ(panel.GetFirstButton()->GetButtonInfo()->m_nID, 2u);
    EXPECT_EQ(std::u16string(panel.GetFirstButton()->GetButtonInfo()->m_short), u"Standard Colours");
    EXPECT_EQ(panel.GetStandardBoxes().GetCount(), 10);
    EXPECT_EQ(panel.GetAutoBoxes().GetCount() + panel.GetDocumentBoxes().GetCount() +
                  panel.GetFavoriteBoxes().GetCount(),
              0);

    const zSize size = panel.AdjustLocation(20, 30, panel_menu);
    // These are box side, gap and padding. Each is converted on its own, as rounding a converted
    // sum could differ. If zPixel left its argument unchanged, the grid would be 10 * 13 + 9 * 5 =
    // 175 wide, and 183 with the padding on both sides.
    const int s = zPixel(13), g = zPixel(5), p = zPixel(4);
    xColorBoxManager& boxes = panel.GetStandardBoxes();
    EXPECT_EQ(boxes.GetAt(9)->m_rect.right - boxes.GetAt(0)->m_rect.left, 10 * s + 9 * g);
    EXPECT_EQ(boxes.GetAt(0)->m_rect.left, 20 + p);
    EXPECT_EQ(boxes.GetAt(1)->m_rect.left - boxes.GetAt(0)->m_rect.right, g);
    EXPECT_EQ(boxes.GetAt(0)->m_rect.top, panel.GetFirstButton()->GetButtonRect().bottom + p);
    EXPECT_EQ(panel.GetFirstButton()->GetButtonRect().Width(), 10 * s + 9 * g + 2 * p);
    EXPECT_EQ(size.cx, 10 * s + 9 * g + 2 * p);
    // Box rectangles are in the coordinates passed to AdjustLocation, while the returned size is
    // an extent, so the starting top of 30 is taken off again.
    EXPECT_EQ(size.cy, boxes.GetAt(0)->m_rect.bottom + p + 1 - 30);
}

TEST_F(ColourPanel, ABoxLayoutOfFewerThanTwoColumnsCountsAsTwoAndLargerBoxesSpreadOverTheSameWidth)
{
    const struct
    {
        int size, columns;
        // Boxes expected in a row. Requests for 1 or 0 columns both end up as 2, which leaves at
        // least one gap to divide the spare width by.
        int perRow;
    } cases[] = {{zPixel(30), 5, 5}, {zPixel(20), 1, 2}, {zPixel(20), 0, 2}};
    const int width = 10 * zPixel(13) + 9 * zPixel(5);
    for (const auto& c : cases)
    {
        xFavoriteBoxPnael boxes;
        boxes.SetReplaceInfo(c.size, c.columns);
        // Six boxes give every case a second row, so the box at index perRow exists and shows the
        // wrap to the left edge. Box 5 is in the last row each time and fixes the height.
        for (int i = 0; i < 6; ++i) boxes.AddBox(i);
        // With unscaled pixels, five boxes of 30 fill 150 of 175. The other 25 over four gaps give
        // 6 each, so the row ends at 174, one pixel short. Two boxes of 20 have a single gap of
        // 135 and end exactly at the width.
        const int height = boxes.Layout(10, 0, width);
        // The spacing is whole pixels: the row ends at most a pixel per gap short of the width.
        EXPECT_NEAR(boxes.GetAt(c.perRow - 1)->m_rect.right, 10 + width, c.perRow - 1) << c.columns;
        EXPECT_LE(boxes.GetAt(c.perRow - 1)->m_rect.right, 10 + width) << c.columns;
        EXPECT_EQ(boxes.GetAt(c.perRow)->m_rect.left, 10) << c.columns;
        EXPECT_EQ(boxes.GetAt(0)->m_rect.Width(), c.size) << c.columns;
        EXPECT_EQ(height, boxes.GetAt(5)->m_rect.bottom + zPixel(4)) << c.columns;
    }
    xColorBoxManager empty;
    // Without boxes the height is 0, with no padding either, so an absent section takes no room in
    // the panel.
    EXPECT_EQ(empty.Layout(0, 0, width), 0);
}

TEST_F(ColourPanel, APressReleasedOnTheNeighbouringBoxPicksNothingAndKeepsThePopup)
{
    xColorPanel* panel = FullPanel(nullptr, {});
    xPopupMenu* menu = Open(panel);
    xColorBoxManager& boxes = panel->GetStandardBoxes();
    // The move alone makes box 2 the hit object. The release is then passed straight to the panel
    // with a point inside box 3, so the two disagree.
    session.MoveTo(menu->GetSafeHwnd(), Middle(boxes.GetAt(2)->m_rect));
    ASSERT_EQ(xBaseControlPanel::m_hit_manager.GetHitObj(), boxes.GetAt(2));
    EXPECT_EQ(xBaseControlPanel::m_hit_manager.GetHitCode(), 9);
    // TRUE means the panel has dealt with the release, even though nothing was picked.
    EXPECT_TRUE(panel->OnLButtonUp(0, CPoint(Middle(boxes.GetAt(3)->m_rect))));
    session.PumpUntilIdle();
    EXPECT_TRUE(::IsWindow(menu->GetSafeHwnd()));
    // Result 0 stands for no pick. Destroying the popup in that state must send no report, which
    // the final check confirms.
    EXPECT_EQ(panel->GetResult(), 0);
    EXPECT_FALSE(xBaseControlPanel::m_hit_manager.IsLocked());
    menu->DestroyWindow();
    session.PumpUntilIdle();
    EXPECT_TRUE(frame.reports.empty());
}

TEST_F(ColourPanel, TheAddBoxStoresTheButtonsValueAsAFavouriteAndLeavesThePopupOpen)
{
    Favourites favourites({0xFF112233});
    xToolbarPanel toolbar;
    toolbar.SetOwner(&frame);
    // The dock site is needed before GetPopupPanel is called; without one the button returns no
    // panel.
    toolbar.SetDockSite(&frame);
    xBtnValueEx value(1, 0xFF00FF00);
    xToolbarColorButton button(xBtnInfoList::Find(kButtonId), 0);
    button.InitValue(&value);
    button.EnableFavoriteButton(&favourites);
    auto* panel = static_cast<xColorPanel*>(button.GetPopupPanel(&toolbar));
    ASSERT_NE(panel, nullptr);
    panel->SetOwner(&frame);
    xPopupMenu* menu = Open(panel, &button);
    // One stored favourite plus the add box makes two, so index 1 below is the add box.
    ASSERT_EQ(panel->GetFavoriteBoxes().GetCount(), 2);
    zRect before;
    ::GetWindowRect(menu->GetSafeHwnd(), &before);
    ClickAt(menu, Middle(panel->GetFavoriteBoxes().GetAt(1)->m_rect));
    EXPECT_TRUE(::IsWindow(menu->GetSafeHwnd()));
    EXPECT_EQ(favourites.applied, std::vector<int>{1});
    EXPECT_EQ(favourites.GetCount(), 2);
    // The open panel has been filled again: two favourites and a fresh add box. The command is
    // posted although the popup stays open and its result is still 0.
    EXPECT_EQ(panel->GetFavoriteBoxes().GetCount(), 3);
    EXPECT_EQ(panel->GetResult(), 0);
    EXPECT_EQ(frame.commands, std::vector<UINT>{kButtonId});
    EXPECT_EQ(value.GetPosFlags(), 3u);
    // The popup was opened with `button`, a local, as its parent, so it has to be gone before the
    // end of this scope destroys that button.
    menu->DestroyWindow();
    session.PumpUntilIdle();
}

TEST_F(ColourPanel, ItsPictureShowsTheTenStandardColoursInTheirBoxes)
{
    Favourites favourites({0xFF112233});
    xColorPanel* panel = FullPanel(&favourites, {0xFF123456, 0xFF654321});
    xPopupMenu* menu = Open(panel);
    ui::Image shot = session.Snapshot(menu->GetSafeHwnd());
    ASSERT_TRUE(shot.valid());
    const std::string dir = std::string(VARNICA_BUILD_DIR) + "/test-output/pickers";
    // The directory is made first so that the picture can be written on a clean build. Nothing
    // reads the file back; the checks use the image in memory.
    std::filesystem::create_directories(dir);
    shot.SavePng(dir + "/colour-panel.png");
    for (int i = 0; i < 10; ++i)
    {
        const POINT mid = Middle(panel->GetStandardBoxes().GetAt(i)->m_rect);
        // The mask drops the alpha byte, since the colours of the drawn pixels are the point of
        // the comparison.
        EXPECT_EQ(shot.Pixel(mid.x, mid.y) & 0xFFFFFF, xColorPanel::kStandardColors[i] & 0xFFFFFF) << i;
    }
    const POINT doc = Middle(panel->GetDocumentBoxes().GetAt(1)->m_rect);
    EXPECT_EQ(shot.Pixel(doc.x, doc.y) & 0xFFFFFF, 0x654321u);
    // The box under the pointer wears the hot frame; its neighbour keeps the plain one.
    xColorBoxManager& standard = panel->GetStandardBoxes();
    session.MoveTo(menu->GetSafeHwnd(), Middle(standard.GetAt(3)->m_rect));
    session.PumpUntilIdle();
    const ui::Image hot = session.Snapshot(menu->GetSafeHwnd());
    // The column at left - 1 lies just outside the box, where its frame is drawn. Three pixels
    // down keeps clear of the corner.
    const zRect three = standard.GetAt(3)->m_rect, four = standard.GetAt(4)->m_rect;
    EXPECT_NE(hot.Pixel(three.left - 1, three.top + 3), hot.Pixel(four.left - 1, four.top + 3));
    // The same two pixels were equal in the earlier picture, so the difference above comes from
    // the pointer and not from where the boxes stand.
    EXPECT_EQ(shot.Pixel(three.left - 1, three.top + 3), shot.Pixel(four.left - 1, four.top + 3));
    // The caption texts are drawn: ink in the standard caption's row.
    xToolbarButton* caption = ItemWithId(panel, 2);
    ASSERT_NE(caption, nullptr);
    EXPECT_GT(shot.InkApart(caption->GetButtonRect(), 150), 10);
    menu->DestroyWindow();
    session.PumpUntilIdle();
}

// ---------------------------------------------------------------- the colour button

class ColourButton : public ColourPanel
{
protected:
    void SetUp() override
    {
        // The base SetUp has to run first: it registers the command ids, and the Find below looks
        // one of them up.
        ColourPanel::SetUp();
        toolbar.SetOwner(&frame);
        toolbar.SetDockSite(&frame);
        button.SetButtonInfo(xBtnInfoList::Find(kButtonId));
        button.InitValue(&value);
    }
    xToolbarPanel toolbar;
    // Opaque red is the starting value that later tests expect to find unchanged. It is declared
    // before `button`, which works on it by address, and so outlives it.
    xBtnValueEx value{1, 0xFFFF0000};
    // Described in SetUp, once the registry holds the command.
    xToolbarColorButton button{nullptr, 0};
};

TEST_F(ColourButton, WithoutOptionsThePanelShowsTheStandardColoursAndMoreColoursOnly)
{
    EXPECT_EQ(button.GetOptions(), xToolbarColorButton::kOptionOther);
    EXPECT_EQ(button.GetOtherTextID(), 2508u);
    EXPECT_EQ(button.GetFlags() & 0x40, 0x40u);
    // This panel is never given to a popup, so the test itself has to delete it.
    std::unique_ptr<xBasePopupPanel> panel(button.GetPopupPanel(&toolbar));
    auto* colours = dynamic_cast<xColorPanel*>(panel.get());
    ASSERT_NE(colours, nullptr);
    EXPECT_TRUE(colours->IsAutoDelete());
    std::vector<std::u16string> items;
    for (xToolbarButton* b = colours->GetFirstButton(); b; b = b->GetNext())
        items.push_back(b->IsSeparator() ? u"-" : std::u16string(b->GetButtonInfo()->m_short));
    EXPECT_EQ(items, (std::vector<std::u16string>{u"Standard Colours", u"-", u"More Colours..."}));
    // The frame is asked for its colours even when it has none to give; the empty answer is what
    // leaves out the document section.
    EXPECT_EQ(frame.asked, std::vector<UINT>{kButtonId});
    // Without a dock site or a value: no panel.
    xToolbarPanel loose;
    EXPECT_EQ(button.GetPopupPanel(&loose), nullptr);
    xToolbarColorButton bare(xBtnInfoList::Find(kButtonId), 0);
    EXPECT_EQ(bare.GetPopupPanel(&toolbar), nullptr);
}

TEST_F(ColourButton, OptionsAndTheFramesDocumentColoursMakeTheirSectionsAndAppendedCommandsFollow)
{
    frame.documentColours = {0xFF101010, 0xFF202020, 0xFF303030};
    button.EnableAutoButton(TRUE, 2447);
    button.EnableNoneButton(TRUE, 2010);
    button.EnableOtherEffect(2445, TRUE);
    button.AppendCommand(kAppendedId);
    std::unique_ptr<xBasePopupPanel> panel(button.GetPopupPanel(&toolbar));
    auto* colours = static_cast<xColorPanel*>(panel.get());
    std::vector<UINT> ids;
    for (xToolbarButton* b = colours->GetFirstButton(); b; b = b->GetNext())
        ids.push_back(b->IsSeparator() ? 0 : b->GetButtonInfo()->m_nID);
    // 1, 2 and 3 are the captions of the automatic, standard and document sections, and 0 marks a
    // separator. 8 appears without being switched on, because it is the default option.
    EXPECT_EQ(ids, (std::vector<UINT>{1, 2, 3, 0, 7, 8, 9, 0, kAppendedId}));
    EXPECT_EQ(colours->GetDocumentBoxes().GetCount(), 3);
    EXPECT_EQ(colours->GetDocumentBoxes().GetAt(2)->m_dwColor, 0xFF303030u);
    zArray<DWORD> autos;
    esColorSet::GetAutoColors(autos);
    EXPECT_EQ(colours->GetAutoBoxes().GetCount(), (int)autos.GetCount());
    EXPECT_EQ(colours->GetColor(), 0xFFFF0000u);
    // Switched off again: the text id goes with the option.
    button.EnableNoneButton(FALSE, 2010);
    button.EnableOtherButton(2444, TRUE, FALSE);
    EXPECT_EQ(button.GetOptions() & (xToolbarColorButton::kOptionNone | xToolbarColorButton::kOptionOther), 0);
    // The text id passed along with FALSE, 2444, is not kept: the button falls back to 2508.
    EXPECT_EQ(button.GetOtherTextID(), 2508u);
}

TEST_F(ColourButton, APickIsStoredOpaqueUnlessTransparencyIsKept)
{
    const struct
    {
        BOOL transparent;
        DWORD picked, stored;
    } cases[] = {
        {FALSE, 0x80123456, 0xFF123456},
        {TRUE, 0x80123456, 0x80123456},
        {FALSE, 0, 0},
    };
    // Each pass starts from what the last one stored. The third therefore begins with 0x80123456,
    // and a pick of 0 that was ignored would show. Zero means no colour and must not gain the
    // opaque alpha, which would turn it into black.
    for (const auto& c : cases)
    {
        button.EnableTransparent(c.transparent);
        frame.commands.clear();
        button.OnColorSel(&frame, c.picked);
        // The command is posted, not sent, so the frame sees it only after the queue has been
        // pumped.
        session.PumpUntilIdle();
        EXPECT_EQ(value.GetValue(), c.stored) << c.transparent;
        EXPECT_EQ(value.GetPosValue(), c.stored) << c.transparent;
        EXPECT_EQ(value.GetPosFlags(), 3u);
        EXPECT_EQ(frame.commands, std::vector<UINT>{kButtonId});
    }
}

TEST_F(ColourButton, TheSwatchIsFilledOverACheckerboardOrOutlinedByItsValue)
{
    testsupport::DibSurface surface(60, 60);
    CDC dc;
    dc.Attach(surface.dc());
    // Right and bottom are exclusive, so the swatch covers 32 by 32 pixels, all of which must take
    // the fill.
    RECT rect{4, 4, 36, 36};
    // Opaque: one fill.
    surface.Fill(0xFF00FF00);
    value.SetValue(0xFF0000FF);
    button.OnDrawColor(&dc, &rect);
    EXPECT_EQ(surface.Count(0xFF0000FF, 4, 4, 36, 36), 32 * 32);

    // Half transparent on a large button with transparency kept: the checkerboard shows
    // through, so the swatch holds two shades.
    xToolbarColorButton large(xBtnInfoList::Find(kButtonId), 0x2);
    large.InitValue(&value);
    large.EnableTransparent(TRUE);
    value.SetValue(0x80000000);
    surface.Fill(0xFF00FF00);
    large.OnDrawColor(&dc, &rect);
    // The second sample lies one checkerboard square to the right of the first, so the two fall on
    // different shades.
    const DWORD a = surface.Pixel(6, 6) & 0xFFFFFF, b = surface.Pixel(6 + zPixel(4), 6) & 0xFFFFFF;
    EXPECT_NE(a, b);
    EXPECT_EQ(surface.Count(0xFF00FF00, 4, 4, 36, 36), 0);
    // Black at alpha 0x80 roughly halves what lies beneath: even a white square of 255 would drop
    // to about 127.
    EXPECT_LT((a & 0xFF), 200u); // darkened by the black over it

    // No colour on a small button: only the outline in colour 27.
    value.SetValue(0);
    surface.Fill(0xFF00FF00);
    button.OnDrawColor(&dc, &rect);
    const DWORD outline = xVisualManager::GetInstance()->GetColor(27);
    // A COLORREF keeps red in its lowest byte and the surface keeps blue there, so the two are
    // swapped and the alpha is set. 0x00332211 becomes 0xFF112233.
    const DWORD argb = 0xFF000000 | ((outline & 0xFF) << 16) | (outline & 0xFF00) | ((outline >> 16) & 0xFF);
    EXPECT_EQ(surface.Pixel(4, 20), argb);
    EXPECT_EQ(surface.Pixel(20, 4), argb);
    // The centre keeps the green laid down before drawing, so no colour leaves the inside
    // unpainted.
    EXPECT_EQ(surface.Pixel(20, 20), 0xFF00FF00u);
    // The surface supplied this device context. Without the detach, the CDC destructor would
    // delete it as well.
    dc.Detach();
}

TEST_F(ColourButton, TheItemsAnswersPostTheButtonsCommandOrTheAppendedOne)
{
    const struct
    {
        int result;
        std::vector<UINT> posted;
        DWORD value;
    } cases[] = {
        {7, {kButtonId}, 0},
        {9, {}, 0xFFFF0000},
        {kAppendedId, {kAppendedId}, 0xFFFF0000},
        {40, {}, 0xFFFF0000},
    };
    for (const auto& c : cases)
    {
        // The value is set again on each pass because the first case leaves it at 0.
        value.SetValue(0xFFFF0000);
        frame.commands.clear();
        button.OnFinishPopup(&frame, c.result);
        session.PumpUntilIdle();
        EXPECT_EQ(frame.commands, c.posted) << c.result;
        EXPECT_EQ(value.GetValue(), c.value) << c.result;
    }
}

TEST_F(ColourButton, MoreColoursRunsTheColourDialogAndACancelChangesNothing)
{
    for (bool ok : {false, true})
    {
        frame.commands.clear();
        // The answer is arranged before the call, since the dialog runs its own message loop
        // inside OnFinishPopup and control comes back only when it has closed.
        session.OnModal(
            [](HWND dialog) { return DYNAMIC_DOWNCAST(xColorDialog, CWnd::FromHandlePermanent(dialog)) != nullptr; },
            [ok](HWND dialog) { ::SendMessageW(dialog, WM_COMMAND, ok ? IDOK : IDCANCEL, 0); });
        button.OnFinishPopup(&frame, 8);
        session.ExpectModalsDone();
        session.PumpUntilIdle();
        // OK posts the command even though the colour is the same as before; Cancel posts nothing.
        EXPECT_EQ(frame.commands, ok ? std::vector<UINT>{kButtonId} : std::vector<UINT>{}) << ok;
        EXPECT_EQ(value.GetValue(), 0xFFFF0000u);
        // OK without a change: the dialog's flags 3.
        if (ok)
        {
            EXPECT_EQ(value.GetPosFlags(), 3u);
        }
    }
}

TEST_F(ColourButton, AChangedColourRepaintsOnceAtTheNextUpdate)
{
    // The low bit of the answer asks for a repaint. It is set on the first update, clear while the
    // value stays the same, and set once more after a change.
    const UINT first = button.OnUpdateCmdUI(&frame);
    EXPECT_EQ(first & 1, 1u);
    EXPECT_EQ(button.OnUpdateCmdUI(&frame) & 1, 0u);
    value.SetValue(0xFF00FF00);
    EXPECT_EQ(button.OnUpdateCmdUI(&frame) & 1, 1u);
    EXPECT_EQ(button.OnUpdateCmdUI(&frame) & 1, 0u);
}

TEST_F(ColourButton, TheArrowOpensThePanelUnderTheButtonAndARedClickColoursTheValue)
{
    // The toolbar gets a button of its own here because it takes over the pointer, which the
    // fixture's member button could not be used for.
    toolbar.AddTail(new xToolbarColorButton(xBtnInfoList::Find(kButtonId), 0));
    auto* shown = static_cast<xToolbarColorButton*>(toolbar.GetLastButton());
    shown->InitValue(&value);
    shown->SetRect(10, 10, 40, 22);
    // The value starts as black because the fixture's red equals the colour about to be picked,
    // and a click that did nothing would go unnoticed.
    value.SetValue(0xFF000000);
    shown->ModifyFlags(0, 0x8000);
    ASSERT_TRUE(shown->OnButtonClicked(&toolbar));
    session.PumpUntilIdle();
    // The popup is created inside OnButtonClicked, so the test can reach it only through the
    // active menu.
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    ASSERT_NE(menu, nullptr);
    auto* panel = dynamic_cast<xColorPanel*>(menu->GetPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetParentButton(), shown);
    ClickAt(menu, Middle(panel->GetStandardBoxes().GetAt(1)->m_rect));
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(value.GetValue(), 0xFFFF0000u);
    EXPECT_EQ(frame.commands, std::vector<UINT>{kButtonId});
    // With a parent button the pick goes to that button, which stores it and posts its command.
    // The report to the owner seen in the panel tests is not sent.
    EXPECT_TRUE(frame.reports.empty());
}

TEST_F(ColourButton, ThePanelAndItsBoxesAnswerTheirIdentities)
{
    zArray<DWORD> none;
    xColorPanel panel(nullptr, 0, 0, u"", u"", u"", u"", none, nullptr);
    EXPECT_TRUE(panel.isOf(u"xColorPanel"));
    EXPECT_TRUE(panel.isKindOf(u"xToolbarPanel"));
    // isOf matches the class's own name while className gives the parent's, for the panel as for
    // its boxes, so the two answers differ on the same object.
    EXPECT_EQ(std::u16string(panel.className()), u"xToolbarPanel");
    xColorBox* box = panel.GetStandardBoxes().GetFirst();
    EXPECT_TRUE(box->isOf(u"xColorBox"));
    EXPECT_FALSE(box->isOf(u"zObject"));
    EXPECT_EQ(std::u16string(box->className()), u"zObject");
    EXPECT_EQ(panel.GetStandardBoxes().GetHitCode(), 9u);
    EXPECT_EQ(panel.GetFavoriteBoxes().GetHitCode(), 14u);
    EXPECT_TRUE(button.isKindOf(u"xToolbarPopupButton"));
    EXPECT_EQ(std::u16string(button.className()), u"xToolbarPopupButton");
    EXPECT_TRUE(button.IsHasImageArea());
}

TEST_F(ColourButton, AnArrowPressThatOpensNoPopupLeavesNoPanelBehind)
{
    // A toolbar without an owner: the popup cannot open, and the panel built for it is deleted
    // (a sanitizer run sees a leak otherwise).
    xToolbarPanel ownerless;
    // The dock site is set and just the owner is left out, so the panel does get built and the
    // failure comes later, when the popup is to open.
    ownerless.SetDockSite(&frame);
    ownerless.AddTail(new xToolbarColorButton(xBtnInfoList::Find(kButtonId), 0));
    auto* shown = static_cast<xToolbarColorButton*>(ownerless.GetLastButton());
    shown->InitValue(&value);
    shown->SetRect(10, 10, 40, 22);
    shown->ModifyFlags(0, 0x8000);
    EXPECT_FALSE(shown->OnButtonClicked(&ownerless));
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr);
    // The request for document colours proves that the panel was really being built before the
    // popup failed; without it the test could pass with nothing to delete.
    EXPECT_EQ(frame.asked, std::vector<UINT>{kButtonId});
}
