// A new user's first look at the ribbon: each of the ten tabs, clicked, shows its name on its tab
// and, on every button it shows, a picture in the button's image place and its caption in its
// text place (no empty squares); resting on Paste shows its tip; Paste's arrow opens its menu;
// and in a new text document Cut is grey with a bare caret and turns enabled after Shift+Right.
// On the X11 screen the pixels are read from the X server, and every click goes through it.
#include "app/tests/scenarios/scenario.h"
#include "testsupport/testsupport.h"

#include "ui/controls/xwndtooltip.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xpanellist.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarcontainer.h"
#include "ui/frame/xtoolbarpanel.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using scenario::Scenario;

namespace
{
constexpr UINT kPaste = 57637, kCut = 57635;
constexpr UINT kPasteEntries[] = {32995, 32996};

int Level(DWORD c)
{
    return (int)((c >> 16) & 0xFF) + (int)((c >> 8) & 0xFF) + (int)(c & 0xFF);
}

// Pixels darker than a grey caption: an enabled caption's ink.
int DarkInk(const ui::Image& shot, const RECT& area)
{
    return scenario::PixelsWhere(shot, area, [](DWORD argb) { return Level(argb) < 3 * 80; });
}

// Where the button draws its picture and its caption, in its bar's client coordinates.
struct Places
{
    bool picture = false;
    zRect image;
    bool caption = false;
    zRect text;
};

Places PlacesOf(xToolbarButton* b)
{
    Places places;
    int imageId = -1;
    places.image = b->GetImageRect();
    places.picture = b->GetImage(imageId) != nullptr && !places.image.IsRectEmpty();
    const WCHAR* text = b->GetText();
    places.caption = !b->IsHideText() && (b->GetFlags() & 0x80) && text && *text;
    places.text = b->GetInsideRect();
    if (b->GetFlags() & 0x2)
        places.text.top = places.image.bottom;
    else if (places.picture)
        places.text.left = places.image.right;
    return places;
}
} // namespace

TEST_F(Scenario, RibbonFirstLook)
{
    ASSERT_TRUE(Start());
    const HWND bar = MainBarWindow();
    ASSERT_NE(bar, nullptr);
    xToolbarContainer* container = MainToolbarContainer();
    ASSERT_NE(container, nullptr);
    // Bar coordinates to the frame's picture.
    auto onFrame = [&](const zRect& r) { return scenario::OnFrame(frame, bar, RECT{r.left, r.top, r.right, r.bottom}); };

    // 1. Every tab, clicked: its name, and a picture and a caption on every button it shows.
    ASSERT_TRUE(EachMainTabShown(
        [&](UINT tab, xBaseControlPanel* page, const ui::Image& shot)
        {
            for (xBaseControlPanel* p = container->GetHead(); p; p = p->GetNext())
            {
                zRect name = p->GetTabObj()->GetTabRect();
                name.DeflateRect(3, 3);
                EXPECT_GT(shot.InkApart(onFrame(name), 90), 10) << "the name on tab " << p->GetTabObj()->GetID();
            }
            ASSERT_TRUE(page->isKindOf(xPanelList::ID()));
            zRect client;
            ::GetClientRect(bar, &client);
            int buttons = 0;
            EachShownButton(page,
                            [&](xToolbarButton* b)
                            {
                                // What the frame's width leaves out is not shown.
                                zRect inside;
                                const zRect face = b->GetButtonRect();
                                inside.IntersectRect(&face, &client);
                                if (inside != face) return;
                                const UINT id = b->GetButtonInfo()->m_nID;
                                const Places places = PlacesOf(b);
                                // A check or radio box draws its mark where another button draws its
                                // picture; a picker its value.
                                if (b->IsHasImageArea() && !places.image.IsRectEmpty())
                                {
                                    const bool marks =
                                        b->isKindOf(u"xToolbarCheckBox") || b->isKindOf(u"xCustomePopupButton");
                                    EXPECT_TRUE(places.picture || marks)
                                        << "tab " << tab << ": button " << id << " has no picture";
                                    EXPECT_GT(shot.InkApart(onFrame(places.image), 90), 3)
                                        << "tab " << tab << ": button " << id << "'s picture place is an empty square";
                                }
                                if (places.caption)
                                {
                                    EXPECT_GT(shot.InkApart(onFrame(places.text), 90), 3)
                                        << "tab " << tab << ": button " << id << " shows no caption";
                                }
                                ++buttons;
                            });
            EXPECT_GT(buttons, 0) << "tab " << tab << " shows buttons";
        }));

    // 2. Cut is grey with a bare caret in a new text document, and enabled once text is selected.
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"Hello");
    Key(VK_HOME);
    session.PumpUntilIdle();
    ASSERT_TRUE(ShowMainToolPage(9820));
    xToolbarButton* cut = MainToolButton(kCut);
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return (cut->GetFlags() & 0x4) != 0; }, 2000)) << "Cut is disabled with a bare caret";
    const RECT cutText = onFrame(PlacesOf(cut).text);
    const ui::Image grey = Shot("cut-grey");
    const int greyInk = DarkInk(grey, cutText);
    EXPECT_GT(grey.InkApart(cutText, 90), 3) << "the grey caption still shows";
    Key(VK_RIGHT, ui::kShift);
    EXPECT_TRUE(WaitUntil([&] { return (cut->GetFlags() & 0x4) == 0; }, 2000)) << "Cut is enabled after Shift+Right";
    const ui::Image enabled = Shot("cut-enabled");
    EXPECT_GT(DarkInk(enabled, cutText), greyInk + 10) << "Cut's caption turned from grey to dark";
    // The selected letter copied: Paste has something to paste.
    Key('C', ui::kCtrl);
    session.PumpUntilIdle();

    // 3. Resting on Paste shows its tip.
    xToolbarButton* paste = MainToolButton(kPaste);
    ASSERT_NE(paste, nullptr);
    zRect face = paste->GetButtonRect();
    if (paste->IsHasPopupArea()) face.bottom = paste->GetPopupArea().top;
    const POINT onPaste{(face.left + face.right) / 2, (face.top + face.bottom) / 2};
    xWndToolTip* tip = main->GetToolTipWindow();
    ASSERT_NE(tip, nullptr);
    auto tipShown = [&] { return tip->GetSafeHwnd() && ::IsWindowVisible(tip->GetSafeHwnd()); };
    session.MoveTo(bar, POINT{onPaste.x - 4, onPaste.y});
    session.MoveTo(bar, onPaste);
    // The tip waits for the hand to rest.
    for (int i = 0; i < 20 && !tipShown(); ++i) session.Advance(100);
    EXPECT_TRUE(WaitUntil(tipShown, 3000)) << "resting on Paste shows its tip";
    if (tipShown())
    {
        EXPECT_EQ(tip->GetTipInfo(), paste->GetButtonInfo());
        const std::u16string said((LPCWSTR)tip->GetTipText());
        EXPECT_NE(said.find(u" (Ctrl+V)"), std::u16string::npos) << "the tip names the key: " << testsupport::U8(said);
        const ui::Image tipShot = Shot("paste-tip", tip->GetSafeHwnd());
        ASSERT_TRUE(tipShot.valid());
        EXPECT_GT(tipShot.InkApart(RECT{0, 0, tipShot.width(), tipShot.height()}, 90), 30) << "the tip shows its text";
    }

    // 4. Paste's arrow opens its menu with both entries.
    ASSERT_TRUE(paste->IsHasPopupArea());
    EXPECT_FALSE(paste->GetFlags() & 0x4) << "Paste is enabled with a copied text";
    const zRect arrow = paste->GetPopupArea();
    RestAndClick(bar, POINT{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2});
    EXPECT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000)) << "the arrow opened a menu";
    if (xPopupMenu* menu = xPopupMenu::GetActiveMenu())
    {
        xBasePopupPanel* entries = menu->GetPanel();
        ASSERT_NE(entries, nullptr);
        for (UINT entry : kPasteEntries) EXPECT_NE(entries->FindButton(entry), nullptr) << "the menu offers " << entry;
        const ui::Image menuShot = Shot("paste-menu", menu->GetSafeHwnd());
        ASSERT_TRUE(menuShot.valid());
        EXPECT_GT(menuShot.InkApart(RECT{0, 0, menuShot.width(), menuShot.height()}, 90), 50) << "the menu shows its entries";
        Key(VK_ESCAPE);
        EXPECT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000)) << "Escape closed the menu";
    }
    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
