// The frame's looks as a new user meets them, in the visual style the program starts with: the
// empty client area behind no document shows the dock background (kind 4) of the style; with a
// document open, the pointer over a ribbon button lights the button in the hot colour and over
// the caption's close button shows the close button's hot face; in the paragraph tag dialog a
// check box checked by a click shows its mark. On the X11 screen the pointer moves through the X
// server and the pixels are read back from it.
#include "app/tests/scenarios/scenario.h"

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/text/epdlgparatag.h"
#include "app/dialogs/text/eptabparatag.h"
#include "app/dialogs/text/tests/paratagcontrols.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"

#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xcaptionbar.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xpanellist.h"
#include "ui/frame/xtoolbarbutton.h"

#include <vector>

using scenario::Scenario;

namespace
{
constexpr UINT kLooksMainDockBar = 20000;
constexpr UINT kLooksCentre = 32818;

DWORD LooksArgb(COLORREF c)
{
    return 0xFF000000u | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}

// What the dock background paints at the middle of an area of that size.
DWORD Kind4Middle(int width, int height)
{
    testsupport::DibSurface reference(width + 4, height + 4);
    CDC dc;
    dc.Attach(reference.dc());
    const zRect all(0, 0, width + 4, height + 4);
    xVisualManager::GetInstance()->OnFillBackground(&dc, &all, 4, 0);
    dc.Detach();
    return reference.Pixel(width / 2 + 2, height / 2 + 2);
}

template <class T> T* LooksChildOf(xBaseControlPanel* list, const WCHAR* kind)
{
    if (!list || !list->isKindOf(xPanelList::ID())) return nullptr;
    for (xBaseControlPanel* p = static_cast<xPanelList*>(list)->GetHead(); p; p = p->GetNext())
    {
        if (p->isKindOf(kind)) return static_cast<T*>(p);
        if (T* inner = LooksChildOf<T>(p, kind)) return inner;
    }
    return nullptr;
}
} // namespace

TEST_F(Scenario, FrameLooks)
{
    ASSERT_TRUE(Start());
    xVisualManager* vm = xVisualManager::GetInstance();

    // 1. No document: the client area shows the style's dock background.
    CWnd* client = main->GetClientWindow();
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(::IsWindowVisible(client->GetSafeHwnd()));
    RECT area{};
    ::GetClientRect(client->GetSafeHwnd(), &area);
    ASSERT_GT(area.right, 40);
    ASSERT_GT(area.bottom, 40);
    const RECT onFrame = scenario::OnFrame(frame, client->GetSafeHwnd(), area);
    const ui::Image empty = Shot("no-document");
    ASSERT_TRUE(empty.valid());
    const POINT middle = scenario::Centre(onFrame);
    EXPECT_EQ(empty.Pixel(middle.x, middle.y), Kind4Middle(area.right, area.bottom))
        << "the empty client area shows the dock background";
    EXPECT_EQ(empty.Pixel(onFrame.left + 3, onFrame.bottom - 3), Kind4Middle(area.right, area.bottom));

    // 2. A document open, the pointer over a ribbon button: the button lights in the hot colour.
    ASSERT_NE(NewDocument(), nullptr);
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabHome));
    xToolbarButton* centre = MainToolButton(kLooksCentre);
    ASSERT_NE(centre, nullptr);
    xDockBar* toolbar = main->GetDockManager()->GetDockBar(kLooksMainDockBar);
    ASSERT_NE(toolbar, nullptr);
    const HWND bar = toolbar->GetPanelWnd()->GetSafeHwnd();
    const zRect face = centre->GetButtonRect();
    const RECT faceOnFrame = scenario::OnFrame(frame, bar, face);
    const DWORD hotBack = LooksArgb(vm->clrHotBack);
    const ui::Image resting = Shot("button-resting");
    const int restingHot = resting.Count(hotBack, faceOnFrame.left, faceOnFrame.top, faceOnFrame.right, faceOnFrame.bottom);
    const POINT onFace{(face.left + face.right) / 2, (face.top + face.bottom) / 2};
    session.MoveTo(bar, POINT{onFace.x - 3, onFace.y});
    session.MoveTo(bar, onFace);
    session.PumpUntilIdle();
    const ui::Image hot = Shot("button-hot");
    const int hotPixels = hot.Count(hotBack, faceOnFrame.left, faceOnFrame.top, faceOnFrame.right, faceOnFrame.bottom);
    EXPECT_GT(hotPixels, restingHot + (face.Width() * face.Height()) / 4) << "the pointer lights the button";

    // 3. Over the close button: its hot face.
    auto* band = dynamic_cast<xBaseDockingBar*>(main->GetCaptionBar());
    ASSERT_NE(band, nullptr);
    const HWND caption = band->GetPanelWnd()->GetSafeHwnd();
    auto* buttons = LooksChildOf<xSysButtonPanel>(band, xSysButtonPanel::ID());
    ASSERT_NE(buttons, nullptr);
    xToolbarButton* close = nullptr;
    for (xToolbarButton* b = buttons->GetFirstButton(); b; b = b->GetNext())
        if (b->IsVisible() && b->GetButtonRect().Width() > 0 && (!close || b->GetButtonRect().left > close->GetButtonRect().left))
            close = b;
    ASSERT_NE(close, nullptr);
    const zRect closeRect = close->GetButtonRect();
    const RECT closeOnFrame = scenario::OnFrame(frame, caption, closeRect);
    const POINT onClose{(closeRect.left + closeRect.right) / 2, (closeRect.top + closeRect.bottom) / 2};
    session.MoveTo(caption, POINT{onClose.x - 3, onClose.y});
    session.MoveTo(caption, onClose);
    session.PumpUntilIdle();
    const ui::Image closeHot = Shot("close-hot");
    EXPECT_EQ(closeHot.Pixel(closeOnFrame.left + 2, closeOnFrame.top + 2), LooksArgb(RGB(223, 67, 67)))
        << "the close button's hot face";
    EXPECT_GT(closeHot.Count(LooksArgb(RGB(223, 67, 67)), closeOnFrame.left, closeOnFrame.top, closeOnFrame.right,
                             closeOnFrame.bottom),
              closeRect.Width() * closeRect.Height() / 2);
    // Away from it, the resting face again.
    session.MoveTo(caption, POINT{closeRect.left - 40, onClose.y});
    session.PumpUntilIdle();
    const ui::Image away = Shot("close-resting");
    EXPECT_NE(away.Pixel(closeOnFrame.left + 2, closeOnFrame.top + 2), LooksArgb(RGB(223, 67, 67)));

    // 4. A line typed, the paragraph tag dialog from the text menu: a click checks its check box,
    // which then shows its mark.
    epDoc* doc = ActiveDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"A tagged line");
    session.Advance(1000);
    const std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_FALSE(paras.empty());
    xToolbarButton* tagEntry = TextMenuEntry(paras[0], epcmd::kParagraphTag);
    ASSERT_NE(tagEntry, nullptr) << "the text menu offers the paragraph tag";
    bool checked = false;
    int markPixels = 0;
    session.OnModal(IDD_PARATAG,
                    [&](HWND dialog)
                    {
                        HWND box = paratagtest::PageControl(dialog, IDC_TAG_NO_ANIMATION);
                        ASSERT_NE(box, nullptr);
                        ::SendMessageW(box, BM_SETCHECK, BST_UNCHECKED, 0);
                        RECT r{};
                        ::GetClientRect(box, &r);
                        const ui::Image before = session.Snapshot(box);
                        session.Click(box, POINT{r.right / 2, r.bottom / 2});
                        checked = ::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
                        const ui::Image after = session.Snapshot(box);
                        EXPECT_TRUE(after.valid() && after.SavePng(PicturePath("check-box")));
                        // The mark lies in the square at the box's left.
                        markPixels = ChangedPixels(before, after, RECT{0, 0, r.bottom + 2, r.bottom});
                        session.Click(IDCANCEL);
                    });
    const zRect entry = tagEntry->GetButtonRect();
    RestAndClick(xPopupMenu::GetActiveMenu()->GetSafeHwnd(), POINT{(entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2});
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000)) << "choosing closed the menu";
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_TRUE(checked) << "the click checked the box";
    EXPECT_GT(markPixels, 4) << "the checked box shows its mark";

    // The typed line is not kept.
    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
