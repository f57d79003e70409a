// The frame's caption band: the caption style by show mode, the layout of its panels, the press
// that moves or sizes the frame, the double click that maximises or restores it, the saved
// quick-access buttons, the background picture's part and the quick-access gradient by pixels,
// and a picture of the caption's parts for a person to look at.
#include <gtest/gtest.h>
#include <gdiplus.h>
#include <string>
#include <vector>
#include "base/zsystem.h"
#include "document/brushes/esvisualmanager.h"
#include "platform/testing/uidriver.h"
#include "platform/user/include/winsyscmd.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xregistry.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xcaptionbar.h"
#include "ui/frame/xframebuttons.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanelwnd.h"
#include "ui/frame/xregistrysp.h"
#include "ui/frame/xstartpanels.h"
#include "ui/tests/captionband.h"
#include "ui/tests/uifixture.h"

namespace
{
// Restores the document library's visual style.
struct StyleScope
{
    // The initialiser reads the current style before the body replaces it, so scopes nest: an
    // inner one puts back what the outer one set. An ASSERT that leaves a test early restores the
    // style as well.
    explicit StyleScope(int style) : saved(esVisualManager::GetVisualStyle()) { esVisualManager::SetVisualStyle(style); }
    ~StyleScope() { esVisualManager::SetVisualStyle(saved); }
    int saved;
};

// A COLORREF keeps red in its low byte, while the surfaces' pixels hold red in bits 16 to 23, so
// the two cannot be compared directly. RGB(199, 79, 79) is 0x004F4FC7 as a COLORREF and becomes
// 0xFFC74F4F here, with full alpha.
DWORD Argb(COLORREF c)
{
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}
} // namespace

// Modes 0 and 7 are the ones that look at the visual style, giving 1 in styles 0 and 1 and 2 in
// style 2. The other six modes give 3 or 0 whatever the style is.
TEST(CaptionStyle, EachShowModeGivesItsCaptionStyleAndTheDarkStyleItsOwnForTheNormalModes)
{
    // Each row: the show mode, then the caption style in visual styles 0, 1 and 2.
    const struct
    {
        int mode;
        UINT style[3];
    } cases[] = {{0, {1, 1, 2}}, {7, {1, 1, 2}}, {1, {3, 3, 3}}, {3, {3, 3, 3}},
                 {4, {3, 3, 3}}, {2, {0, 0, 0}}, {5, {0, 0, 0}}, {6, {0, 0, 0}}};
    for (const auto& c : cases)
        for (int visual = 0; visual < 3; ++visual)
        {
            StyleScope scope(visual);
            EXPECT_EQ(xBaseDockingBar::CaptionStyleFor(c.mode), c.style[visual]) << c.mode << " in style " << visual;
        }
}

TEST(CaptionStyle, TheClassesNameThemselvesAndTheirBases)
{
    xCaptionDockBar band;
    xCaptionBar bar;
    xTopToolbar quick;
    xSysButtonPanel buttons;
    // Each row: the object, its own name, the name it gives as its class, a base it is a kind of.
    const struct
    {
        zObject* object;
        const WCHAR* id;
        const WCHAR* className;
        const WCHAR* base;
    } cases[] = {{&band, u"xCaptionDockBar", u"xBaseDockingBar", u"xBaseDockPanel"},
                 {&bar, u"xCaptionBar", u"xPanelList", u"xBaseControlPanel"},
                 {&quick, u"xTopToolbar", u"xToolbarPanel", u"xControlBarPanel"},
                 {&buttons, u"xSysButtonPanel", u"xToolbarPanel", u"xToolbarPanel"}};
    for (const auto& c : cases)
    {
        EXPECT_TRUE(c.object->isOf(c.id));
        EXPECT_FALSE(c.object->isOf(c.base)) << "isOf names the class alone";
        EXPECT_TRUE(c.object->isKindOf(c.base));
        // className() answers with a different name from the one isOf() accepts: xCaptionBar says
        // xPanelList. The strings are compared by content, since equal names need not share an
        // address.
        EXPECT_EQ(std::u16string(c.object->className()), std::u16string(c.className));
    }
    EXPECT_TRUE(band.IsReplaceFrameCaption());
    EXPECT_EQ(band.GetBorders(), zRect(0, 0, 0, 0)) << "no margins";
}

TEST(CaptionStyle, ABackMapIsDrawnInTheLightStylesOnlyAndNeverWithoutMapOrPicture)
{
    // One flat colour makes the result countable after stretching: red 200 is 0xC8, so the
    // destination must hold 0xFFC80000 throughout.
    Gdiplus::Bitmap picture(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) picture.SetPixel(x, y, Gdiplus::Color(255, 200, 0, 0));
    // The first four numbers take the whole 4 x 4 picture, the last four a destination of 20 x 10
    // at the origin.
    const XBACKMAP map{0, 0, 4, 4, 0, 0, 20, 10};
    // Each row: the visual style, whether a map and a picture are given, whether it draws.
    const struct
    {
        int style;
        bool withMap, withPicture, drawn;
    } cases[] = {{0, true, true, true},   {1, true, true, true},   {2, true, true, false},
                 {0, false, true, false}, {0, true, false, false}};
    for (const auto& c : cases)
    {
        StyleScope scope(c.style);
        // Each row paints on a new white surface, so a picture drawn by an earlier row cannot
        // satisfy a later one.
        testsupport::DibSurface surface(30, 20);
        surface.Fill(0xFFFFFFFF);
        CDC attached;
        attached.Attach(surface.dc());
        CDC* dc = &attached;
        EXPECT_EQ(xCaptionDockBar::DrawBackMap(dc, c.withPicture ? &picture : nullptr, c.withMap ? &map : nullptr),
                  c.drawn ? TRUE : FALSE)
            << c.style;
        // The surface owns this DC. A CDC deletes the DC it still holds when it is destroyed, so
        // it has to let go before the end of the turn.
        attached.Detach();
        EXPECT_EQ(surface.Count(0xFFC80000, 0, 0, 20, 10) == 200, c.drawn) << "style " << c.style;
        // The surface is 10 columns wider than the destination; those 10 columns by 20 rows are
        // the 200 pixels that must stay white.
        EXPECT_EQ(surface.Count(0xFFFFFFFF, 20, 0, 30, 20), 200) << "nothing past the destination";
    }
}

TEST(CaptionStyle, TheQuickAccessGradientStartsAtAlpha144AndFadesOutOverTheRightHalf)
{
    StyleScope scope(0);
    xVisualManager* vm = xVisualManager::GetInstance();
    ASSERT_TRUE(vm->GetVisualFlags() & 0x30) << "the background patterns are on by default";
    xTopToolbar quick;
    quick.SetMargin(0, 0);
    // The toolbar has no window and no buttons here. Its size is worked out first and its place
    // second, and the rectangle is read after both, because the sample points below are taken from
    // it.
    quick.CalcSize(200, 24, 0);
    quick.RecalcLayout(zRect(0, 0, 200, 24), 0x2000);
    const zRect r = quick.GetRect();
    // The samples lie 1 px from the left, 2 px before the half and 1 px from the right; a narrower
    // bar would bring them too close together to tell solid from faded.
    ASSERT_GT(r.Width(), 40);
    testsupport::DibSurface surface(r.right + 10, 30);
    surface.Fill(0xFFFFFFFF);
    CDC dc;
    dc.Attach(surface.dc());
    quick.DoPaint(&dc, nullptr, 0x20000000);
    dc.Detach();
    const COLORREF c = vm->GetColor(29);
    // Blends a channel at alpha 144 over white, with 127 added to round the division. Channel 0
    // gives (0 + 255 * 111 + 127) / 255 = 111, and channel 255 stays 255.
    auto over = [](int channel) { return (channel * 144 + 255 * (255 - 144) + 127) / 255; };
    const DWORD expected = 0xFF000000u | (over(GetRValue(c)) << 16) | (over(GetGValue(c)) << 8) | over(GetBValue(c));
    const int y = (r.top + r.bottom) / 2;
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(r.left + 1, y), expected, 3))
        << std::hex << surface.Pixel(r.left + 1, y) << " for " << expected;
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(r.left + r.Width() / 2 - 2, y), expected, 3)) << "solid to the half";
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(r.right - 1, y), 0xFFFFFFFF, 8)) << "clear at the right end";
    // An exact comparison, unlike the blended samples above: this row must not be painted at all,
    // so no rounding tolerance applies.
    EXPECT_EQ(surface.Pixel(r.left + 1, r.bottom - 1), 0xFFFFFFFFu) << "the last 2 px are left";
    // The dark style and the background pass draw no gradient.
    for (int pass : {0, 1})
    {
        // Each pass changes one condition of the painting above: pass 0 keeps the paint flag but
        // takes style 2, pass 1 keeps style 0 but takes the other flag. The white pixel therefore
        // has a single cause in each.
        StyleScope dark(pass == 0 ? 2 : 0);
        testsupport::DibSurface plain(r.right + 10, 30);
        plain.Fill(0xFFFFFFFF);
        CDC plainDc;
        plainDc.Attach(plain.dc());
        quick.DoPaint(&plainDc, nullptr, pass == 0 ? 0x20000000 : 0x10000000);
        plainDc.Detach();
        EXPECT_EQ(plain.Pixel(r.left + 1, y), 0xFFFFFFFFu) << pass;
    }
}

// ---------------------------------------------------------------- a caption on a frame

namespace
{
// The frame is 640 x 400 and stands away from the screen's origin, so client and screen
// coordinates differ and a handler that mixed them up would be noticed.
class CaptionFrame : public uitest::TestFrame
{
public:
    CaptionFrame() : TestFrame(CRect(100, 80, 740, 480)) {}
};
using CaptionApp = uitest::TestApp;

// The band as the program builds it: logo, quick-access toolbar (57600, 57601 and a button
// without a description), title and window buttons, across the top of a frame.
class Caption : public ::testing::Test
{
protected:
    // The descriptions are registered before any button is added, and the layout comes last
    // because the tests read the panels' rectangles straight away.
    void SetUp() override
    {
        xBtnInfoList::CleanUp();
        // The casts give all five ids one type, which the braced list needs for its element type
        // to be deduced.
        for (UINT id : {(UINT)SC_MINIMIZE, (UINT)SC_MAXIMIZE, (UINT)SC_CLOSE, 57600u, 57601u})
        {
            auto* info = new xBtnInfo(id, 1);
            info->m_tip = u"Tip";
            // The list owns the description from here on. The five ids differ in their low 16
            // bits, so none is dropped as a duplicate; that they share context id 1 does not
            // matter to a search by command.
            xBtnInfoList::AddInfo(info);
        }
        // The hit manager is static and outlives a test, so a highlight left by an earlier one is
        // dropped before new panels are built.
        xBaseControlPanel::m_hit_manager.Clear(FALSE);
        ASSERT_TRUE(frame.Open());
        app.m_pMainWnd = &frame;
        ASSERT_TRUE(band.Create(&frame));
        bar = new xCaptionBar;
        band.AddTail(bar);
        bar->AddTail(new xLogPanel);
        quick = new xTopToolbar;
        bar->AddTail(quick);
        quick->AddButton(57600, 0);
        quick->AddButton(57601, 0x400000);
        quick->AddTail(new xToolbarButton(nullptr, 0));
        // Adds two panels, the title and the window buttons. It has to follow the toolbar, since
        // the panels' order in the list is their order from left to right.
        bar->AddTitleAndStystemButtons();
        band.SetDocumentTitle(u"Varnica");
        Layout();
    }
    // The windows go before the descriptions, so nothing still open can use a description that has
    // been freed.
    void TearDown() override
    {
        uitest::CloseBandAndFrame(frame, app, band, session);
        xBtnInfoList::CleanUp();
    }
    void Layout() { uitest::LayOutBand(frame, band, session); }
    // The window the panels lie in: their rectangles are in its client coordinates, and mouse
    // input and snapshots go through it.
    HWND Face() { return band.GetPanelWnd()->GetSafeHwnd(); }
    // Gives null if the bar has no title panel. SetUp adds one, so the tests use the result
    // unchecked.
    xTitlePanel* Title() const
    {
        for (xBaseControlPanel* p = bar->GetHead(); p; p = p->GetNext())
            if (p->isKindOf(xTitlePanel::ID())) return static_cast<xTitlePanel*>(p);
        return nullptr;
    }

    // Members are destroyed in reverse order: the band before the frame, the frame before the app
    // and session, and the folders last.
    uitest::UserFolders folders;
    ui::Session session;
    CaptionApp app;
    CaptionFrame frame;
    xCaptionDockBar band;
    xCaptionBar* bar = nullptr;
    xTopToolbar* quick = nullptr;
};
} // namespace

TEST_F(Caption, ThePanelsStandLogoToolbarTitleButtonsAndTheBandTakesTheCaptionHeight)
{
    CRect client;
    frame.GetClientRect(&client);
    zRect rest = band.RecalcLayout(zRect(client), 0);
    EXPECT_EQ(rest.top, band.GetPanelWnd()->GetPlaceRect().bottom) << "the rest lies below the band";
    EXPECT_GE(bar->GetRect().Height(), xVisualManager::GetInstance()->GetMetrics(9, 0));
    // Collected in list order, not sorted by position, so the comparisons below also prove that
    // the list order is the order on screen.
    std::vector<zRect> places;
    for (xBaseControlPanel* p = bar->GetHead(); p; p = p->GetNext()) places.push_back(p->GetRect());
    ASSERT_EQ(places.size(), 4u);
    EXPECT_EQ(places[0].left, 0) << "the logo at the left";
    EXPECT_EQ(places[1].left, places[0].right) << "the toolbar after it";
    EXPECT_EQ(places[3].right, bar->GetRect().right) << "the buttons at the right end";
    EXPECT_EQ(places[2].left, places[1].right) << "the title in between";
    EXPECT_EQ(places[2].right, places[3].left);
    EXPECT_EQ(std::u16string(band.GetDocumentTitle()), u"Varnica");
}

// The band covers the frame's top edge, so the bar itself must pass a press on to the frame as a
// non-client one. The top three rows, 0 to 2, size it; row 3 is the first that moves it.
TEST_F(Caption, APressNearTheTopEdgeSizesTheFrameAndOneInTheMiddleMovesItInScreenCoordinates)
{
    const zRect title = Title()->GetRect();
    // Each row: the press's height below the caption's top edge, then the hit-test code.
    const struct
    {
        int below;
        UINT hit;
    } cases[] = {{0, HTTOP}, {1, HTTOP}, {2, HTTOP}, {3, HTCAPTION}, {title.Height() / 2, HTCAPTION}};
    for (const auto& c : cases)
    {
        const POINT at{(title.left + title.right) / 2, bar->GetRect().top + c.below};
        // A new spy for each press, so the count of one message belongs to this press alone.
        ui::Spy spy(frame.GetSafeHwnd());
        EXPECT_TRUE(bar->OnLButtonDown(MK_LBUTTON, CPoint(at)));
        const std::vector<ui::Spied> sent = spy.Filtered({WM_NCLBUTTONDOWN});
        ASSERT_EQ(sent.size(), 1u) << c.below;
        EXPECT_EQ(sent[0].wParam, (WPARAM)c.hit) << c.below;
        POINT screen = at;
        ::ClientToScreen(Face(), &screen);
        // The message packs the screen position into two 16-bit words. The cast to short restores
        // the sign, which a position left of or above the main screen would need.
        EXPECT_EQ((short)LOWORD(sent[0].lParam), screen.x) << c.below;
        EXPECT_EQ((short)HIWORD(sent[0].lParam), screen.y) << c.below;
        // Lets whatever the press started run out, and the capture is then released, so the next
        // row begins without a drag in progress.
        session.PumpUntilIdle();
        ::ReleaseCapture();
    }
    ui::Spy spy(frame.GetSafeHwnd());
    EXPECT_FALSE(bar->OnLButtonDown(MK_LBUTTON, CPoint(title.left + 5, bar->GetRect().bottom + 5)))
        << "a press outside the bar";
    EXPECT_TRUE(spy.Filtered({WM_NCLBUTTONDOWN}).empty());
}

TEST_F(Caption, ADoubleClickOnTheEmptyCaptionMaximisesAndRestoresButNotOverAHighlightedButton)
{
    const zRect title = Title()->GetRect();
    // The same point serves both double clicks, so it must still lie on the title in the wider,
    // maximised layout.
    const POINT middle{(title.left + title.right) / 2, (title.top + title.bottom) / 2};
    session.DoubleClick(Face(), middle);
    session.PumpUntilIdle();
    EXPECT_TRUE(frame.GetStyle() & WS_MAXIMIZE) << "maximised";
    Layout();
    // Moves the clock past the double-click time, so the next clicks form a pair of their own
    // instead of joining the previous ones.
    session.Advance(1000);
    session.DoubleClick(Face(), middle);
    session.PumpUntilIdle();
    EXPECT_FALSE(frame.GetStyle() & WS_MAXIMIZE) << "restored";
    Layout();
    // Over the quick-access button the highlight is on it: the double click is the button's.
    xToolbarButton* open = quick->FindButton(57600);
    ASSERT_TRUE(open);
    const zRect face = open->GetButtonRect();
    const POINT on{(face.left + face.right) / 2, (face.top + face.bottom) / 2};
    session.Advance(1000);
    session.MoveTo(Face(), on);
    session.MoveTo(Face(), on);
    // The refusal below rests on this highlight, not on the point alone, so the test stops here if
    // the mouse moves did not set it.
    ASSERT_TRUE(xBaseControlPanel::m_hit_manager.GetHitPanel()) << "the button is highlighted";
    EXPECT_FALSE(bar->OnLButtonDblClk(0, CPoint(on)));
    EXPECT_FALSE(frame.GetStyle() & WS_MAXIMIZE);
    // Without the highlight, the last refusal can come from the position alone.
    xBaseControlPanel::m_hit_manager.Clear(FALSE);
    EXPECT_FALSE(bar->OnLButtonDblClk(0, CPoint(title.left, bar->GetRect().bottom + 3))) << "outside the bar";
}

TEST_F(Caption, TheQuickAccessButtonsWithACommandAreSavedUnderTheirIds)
{
    band.SaveButtonState();
    xRegistrySP sp;
    xRegistry& reg = sp.Create(FALSE, TRUE);
    // The values are read straight from the registry, so their names and contents are checked as
    // stored, not merely as the toolbar reads them back.
    ASSERT_TRUE(reg.Open(xWinApp::GetRegSectionPath(u"")));
    // Each row: the value's name, whether it is there and the style word it holds.
    const struct
    {
        const WCHAR* name;
        bool saved;
        DWORD style;
    } cases[] = {{u"Button57600", true, quick->FindButton(57600)->GetFlags()},
                 {u"Button57601", true, quick->FindButton(57601)->GetFlags()},
                 {u"Button0", false, 0}};
    for (const auto& c : cases)
    {
        // A starting value that is not expected from any button: a read that reported success
        // without filling it in would fail the comparison.
        DWORD stored = 0xDEAD;
        EXPECT_EQ(reg.Read(c.name, stored) != 0, c.saved);
        if (c.saved)
        {
            EXPECT_EQ(stored, c.style);
        }
    }
    EXPECT_TRUE(quick->FindButton(57601)->GetFlags() & 0x400000) << "the hidden button's bit is kept";
    // Read back when the toolbar is built again.
    xTopToolbar again;
    // The button is asked for with flags 0, so the hidden bit can come only from the saved value.
    xToolbarButton* back = again.AddButtonEx(57601, 0);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->GetFlags() & 0x400000);
}

TEST_F(Caption, TheCaptionIsDrawnWithItsTitleAndButtonsAndSavedAsAPicture)
{
    ui::Image shot = session.Snapshot(Face());
    ASSERT_TRUE(shot.valid());
    // The result of making the folder is ignored because it may already exist; if it could not be
    // made, saving the picture fails the test.
    const std::string folder = testsupport::OutputDir() + "/frame";
    ::mkdir(folder.c_str(), 0755);
    EXPECT_TRUE(shot.SavePng(folder + "/caption-bar-parts.png"));
    // The close button's face colour fills its place; the title leaves ink near the middle.
    xToolbarButton* close = nullptr;
    for (xBaseControlPanel* p = bar->GetHead(); p; p = p->GetNext())
        if (p->isKindOf(xSysButtonPanel::ID())) close = static_cast<xSysButtonPanel*>(p)->FindButton(SC_CLOSE);
    ASSERT_TRUE(close);
    const zRect c = close->GetButtonRect();
    // More than half the area is enough, as the button's cross covers part of the face.
    EXPECT_GT(shot.Count(Argb(RGB(199, 79, 79)), c.left, c.top, c.right, c.bottom), c.Width() * c.Height() / 2);
    const zRect title = Title()->GetRect();
    // The background is sampled just inside the title's corner. The tolerance of 40 keeps slight
    // shading of the band from counting as text.
    const DWORD back = shot.Pixel(title.left + 2, title.top + 2);
    int ink = 0;
    for (int y = title.top; y < title.bottom; ++y)
        for (int x = title.left; x < title.right; ++x)
            if (!testsupport::NearColor(shot.Pixel(x, y), back, 40)) ++ink;
    EXPECT_GT(ink, 20) << "the title's text";
}

TEST(CaptionCopy, ACopySharesTheChildrenAndLeavesThemToTheOriginal)
{
    // Made with new so that its end can be placed after the copy's, which comes at the closing
    // brace of the inner block.
    auto* original = new xCaptionBar;
    original->AddTail(new xLogPanel);
    original->AddTail(new xTitlePanel);
    {
        xCaptionBar copy(*original);
        EXPECT_EQ(copy.GetHead(), original->GetHead());
        EXPECT_EQ(copy.GetTail(), original->GetTail());
        EXPECT_EQ(copy.GetCount(), 2);
    }
    // Had the copy deleted them, the original's own end would delete them a second time.
    EXPECT_EQ(original->GetCount(), 2);
    // Reads through the shared child after the copy is gone, so a child deleted with the copy
    // would be touched here.
    EXPECT_TRUE(original->GetHead()->isOf(xLogPanel::ID()));
    // The original deletes both children with itself; they are not deleted separately.
    delete original;
}
