// The font item of the formatting toolbar: its two parts' places, the boxes it makes (their
// style and list sizes), shows, hides and enables, the commands and parameters it sends for
// choices and Enter, typed sizes, the boxes' entries as pixels, and the item kept as a picture.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "base/zsystem.h"
#include "document/exam/esdialog.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/testing/dialogmanager_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xfontcombobox.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xbuttonvalue.h"
#include "ui/frame/xtoolbarfontbutton.h"
#include "ui/tests/recordinghost.h"
#include "ui/tests/uifixture.h"

namespace
{
constexpr UINT kName = 33111, kSize = 33112;

// What reached the target: the command and the parameters as they stood when it arrived.
struct Sent
{
    UINT id;
    UINT waiting;
    int size;
    std::u16string name;
};

class Target : public CWnd
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam == 0)
            sent.push_back({LOWORD(wParam), xCommandParameters::m_nCmdID, xCommandParameters::m_intParam,
                            std::u16string((const WCHAR*)xCommandParameters::m_strParam)});
        return TRUE;
    }
    std::vector<Sent> sent;
};

// Fills the face box as the program does: each entry holding its font.
class App : public xWinApp
{
public:
    int OnLoadFonts(xFontComboBoxEx* box) override
    {
        if (!box || !box->CheckModifier(1)) return FALSE;
        box->ResetContent();
        for (auto& font : fonts)
        {
            const int row = box->AddString((const WCHAR*)font->GetDisplayName());
            if (row >= 0) box->SetItemDataPtr(row, font.get());
        }
        ++fills;
        return TRUE;
    }
    std::vector<std::unique_ptr<esFontItem>> fonts;
    int fills = 0;
};

// A drop-down box's edit field (a handle: a temporary CWnd would not outlive the next idle pass).
HWND FieldOf(CWnd& box)
{
    return ::GetWindow(box.GetSafeHwnd(), GW_CHILD);
}

// The focus in the field, its whole text selected for the keys that follow.
void Into(HWND edit)
{
    ::SetFocus(edit);
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
}

class FontButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        globalData.UpdateFonts();
        xBtnInfoList::CleanUp();
        xBtnInfoList::AddInfo(new xBtnInfo(kName, kName));
        xBtnInfoList::AddInfo(new xBtnInfo(kSize, kSize));
        for (const char16_t* face : {u"DejaVu Sans", u"DejaVu Serif", u"DejaVu Sans Mono"})
            app.fonts.push_back(std::make_unique<esFontItem>(face, u"", DEFAULT_CHARSET, 0, 4));
        ASSERT_TRUE(target.CreateEx(0, AfxRegisterWndClass(0), u"target", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(0, 0, 500, 300), nullptr, 0));
        ASSERT_TRUE(site.CreateEx(0, AfxRegisterWndClass(0), u"site", WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 60),
                                  &target, 1));
        xCommandParameters::m_nCmdID = 0;
    }
    void TearDown() override
    {
        button.reset();
        site.DestroyWindow();
        target.DestroyWindow();
        xBtnInfoList::CleanUp();
        CWnd::DeleteTempMap();
        xCommandParameters::m_nCmdID = 0;
        xCommandParameters::m_strParam.Empty();
    }
    // The button made, sized and placed at (10, 4) with its boxes created on the site.
    xToolbarFontButton& Made()
    {
        button = std::make_unique<xToolbarFontButton>(xBtnInfoList::Find(kName), xBtnInfoList::Find(kSize));
        const zSize size = button->CalcButtonSize((panel_mode)0);
        button->SetRect(10, 4, size.cx, size.cy);
        EXPECT_TRUE(button->OnCreateControls(&site, TRUE));
        return *button;
    }
    static CRect InSite(CWnd& box, CWnd& site)
    {
        CRect r;
        box.GetWindowRect(&r);
        site.ScreenToClient(&r);
        return r;
    }

    uitest::UserFolders folders;
    ui::Session session;
    App app;
    Target target;
    CWnd site;
    std::unique_ptr<xToolbarFontButton> button;
};
} // namespace

TEST_F(FontButton, IdentityAndSizeAt96Dpi)
{
    xToolbarFontButton b(xBtnInfoList::Find(kName), xBtnInfoList::Find(kSize));
    EXPECT_TRUE(b.isKindOf(u"xToolbarFontButton"));
    EXPECT_TRUE(b.isKindOf(u"xToolbarButton"));
    EXPECT_TRUE(b.isOf(u"xToolbarFontButton"));
    EXPECT_FALSE(b.isOf(u"xToolbarButton"));
    EXPECT_EQ(b.GetFlags() & 0xFFFF, 0u) << "the button's own style word is 0";
    EXPECT_FALSE(b.IsHasImageArea()) << "the boxes are its face";
    const zSize size = b.CalcButtonSize((panel_mode)0);
    EXPECT_EQ(size.cx, 246);
    EXPECT_EQ(size.cy, xVisualManager::GetInstance()->GetControlHeight(1));
    b.SetRect(100, 10, size.cx, size.cy);
    const zRect name = b.GetFontNameButtonRect(), sizePart = b.GetFontSizeButtonRect();
    EXPECT_EQ(name.left, 106);
    EXPECT_EQ(name.Width(), 179);
    EXPECT_EQ(sizePart.left, 100 + 187);
    EXPECT_EQ(sizePart.Width(), 65);
    EXPECT_EQ(sizePart.right, 100 + 246 + 6) << "the size part ends the inset beyond the item";
    EXPECT_EQ(sizePart.left - name.right, 2);
    EXPECT_EQ(name.top, 10);
    EXPECT_EQ(name.bottom, sizePart.bottom);
}

// Inside the item the size part reports the size command, anything else the face's; hit code 0.
TEST_F(FontButton, HitsNameTheCommandUnderThePoint)
{
    xToolbarFontButton b(xBtnInfoList::Find(kName), xBtnInfoList::Find(kSize));
    b.SetRect(0, 0, b.CalcButtonSize((panel_mode)0).cx, 20);
    const struct
    {
        int x;
        BOOL inside;
        UINT id;
    } table[] = {{0, TRUE, kName}, {185, TRUE, kName}, {186, TRUE, kSize}, {245, TRUE, kSize}, {246, FALSE, 0},
                 {-1, FALSE, 0}};
    for (const auto& row : table)
    {
        X_HIT_CODE hit;
        hit.nHitCode = 99;
        EXPECT_EQ(b.GetHitcode(CPoint(row.x, 5), &hit), row.inside) << row.x;
        if (!row.inside) continue;
        EXPECT_EQ(hit.nHitCode, 0) << row.x;
        ASSERT_NE(hit.pInfo, nullptr);
        EXPECT_EQ(hit.pInfo->m_nID, row.id) << row.x;
        EXPECT_EQ(hit.rect, row.id == kName ? b.GetFontNameButtonRect() : b.GetFontSizeButtonRect());
    }
}

// Without the size description, a target window or the application object no box is made and
// nothing is ever sent.
TEST_F(FontButton, MakesNoBoxesWithoutEverythingItNeeds)
{
    xToolbarFontButton noSize(xBtnInfoList::Find(kName), nullptr);
    EXPECT_FALSE(noSize.OnCreateControls(&site, TRUE));
    EXPECT_EQ(noSize.GetNameBox().GetSafeHwnd(), nullptr);
    noSize.OnSelChange(TRUE);
    noSize.OnEndInput(FALSE);

    CWnd lone;
    ASSERT_TRUE(lone.CreateEx(0, AfxRegisterWndClass(0), u"lone", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    xToolbarFontButton orphan(xBtnInfoList::Find(kName), xBtnInfoList::Find(kSize));
    EXPECT_FALSE(orphan.OnCreateControls(&lone, TRUE)) << "a window without owner or parent";
    EXPECT_EQ(orphan.GetTargetWnd(), nullptr);
    lone.DestroyWindow();
    session.PumpUntilIdle();
    EXPECT_TRUE(target.sent.empty());
}

// The boxes stand on their parts, are filled (the faces by the application, the standard
// sizes), follow the button's enabled state and the panel's hiding, and the next paint shows
// them again; placing at the same width only moves them.
TEST_F(FontButton, BoxesFollowTheButton)
{
    xToolbarFontButton& b = Made();
    xFontComboBoxEx& name = b.GetNameBox();
    xFontSizeComboBoxEx& size = b.GetSizeBox();
    ASSERT_NE(name.GetSafeHwnd(), nullptr);
    ASSERT_NE(size.GetSafeHwnd(), nullptr);
    EXPECT_EQ(b.GetTargetWnd()->GetSafeHwnd(), target.GetSafeHwnd());
    EXPECT_EQ(name.GetDlgCtrlID(), (int)kName);
    EXPECT_EQ(size.GetDlgCtrlID(), (int)kSize);
    EXPECT_EQ(name.GetCount(), 3);
    EXPECT_EQ(app.fills, 1);
    EXPECT_EQ(size.GetCount(), esFont::EnumFontSize(nullptr)) << "the program's size table";
    EXPECT_EQ(InSite(name, site).left, b.GetFontNameButtonRect().left);
    EXPECT_EQ(InSite(name, site).Width(), 179);
    EXPECT_EQ(InSite(size, site).left, b.GetFontSizeButtonRect().left);
    EXPECT_EQ(InSite(size, site).Width(), 65);

    b.SetRect(30, 4, 246, b.GetSize().cy);
    b.OnAdjustControlPosition();
    EXPECT_EQ(InSite(name, site).left, 36);
    EXPECT_EQ(InSite(name, site).Width(), 179);

    b.ModifyFlags(0, 0x4);
    b.OnEnable();
    EXPECT_FALSE(name.IsWindowEnabled());
    EXPECT_FALSE(size.IsWindowEnabled());
    b.ModifyFlags(0x4, 0);
    b.OnEnable();
    EXPECT_TRUE(name.IsWindowEnabled());
    EXPECT_TRUE(size.IsWindowEnabled());

    b.OnShowControls(FALSE);
    EXPECT_FALSE(name.IsWindowVisible());
    EXPECT_FALSE(size.IsWindowVisible());
    b.OnShowControls(TRUE);
    EXPECT_FALSE(name.IsWindowVisible()) << "showing waits for the next paint";
    b.DrawButton(nullptr, nullptr, 0);
    EXPECT_TRUE(name.IsWindowVisible());
    EXPECT_TRUE(size.IsWindowVisible());
}

// A choice from either list sends its command at once with its parameter waiting.
TEST_F(FontButton, AChoiceSendsItsCommandWithTheValue)
{
    xToolbarFontButton& b = Made();
    b.GetSizeBox().SetCurSel(xFontSizeComboBoxEx::GetSelIndex(2400));
    b.OnSelChange(FALSE);
    b.GetNameBox().SetCurSel(1);
    b.OnSelChange(TRUE);
    b.GetNameBox().SetCurSel(-1);
    b.OnSelChange(TRUE);
    ASSERT_EQ(target.sent.size(), 3u);
    EXPECT_EQ(target.sent[0].id, kSize);
    EXPECT_EQ(target.sent[0].waiting, kSize);
    EXPECT_EQ(target.sent[0].size, 2400);
    EXPECT_EQ(target.sent[1].id, kName);
    EXPECT_EQ(target.sent[1].waiting, kName);
    EXPECT_EQ(target.sent[1].name, u"DejaVu Serif");
    EXPECT_EQ(target.sent[2].name, u"") << "no selection sends an empty name";
}

// The user's own choices: a click on an entry of the dropped list, and Enter after typing.
TEST_F(FontButton, TheUsersChoiceAndEnterReachTheTarget)
{
    xToolbarFontButton& b = Made();
    const HWND sizeEdit = FieldOf(b.GetSizeBox());
    ASSERT_NE(sizeEdit, nullptr);
    Into(sizeEdit);
    session.Type(u"24");
    session.Key(VK_RETURN);
    session.PumpUntilIdle();
    ASSERT_EQ(target.sent.size(), 1u);
    EXPECT_EQ(target.sent[0].id, kSize);
    EXPECT_EQ(target.sent[0].size, 2400);

    // A click on the drop button opens the sizes; a click on 36 picks it.
    xFontSizeComboBoxEx& size = b.GetSizeBox();
    RECT client{};
    size.GetClientRect(&client);
    session.Click(size.GetSafeHwnd(), POINT{client.right - 6, client.bottom / 2});
    ASSERT_TRUE(size.GetDroppedState());
    RECT screen{};
    size.GetWindowRect(&screen);
    const HWND list = ::WindowFromPoint(POINT{screen.left + 10, screen.bottom + 6});
    ASSERT_NE(list, nullptr);
    RECT row{};
    // The table runs from the smallest size up: the row is scrolled into the list first.
    ::SendMessageW(list, LB_SETTOPINDEX, (WPARAM)xFontSizeComboBoxEx::GetSelIndex(3600), 0);
    ASSERT_NE(::SendMessageW(list, LB_GETITEMRECT, (WPARAM)xFontSizeComboBoxEx::GetSelIndex(3600), (LPARAM)&row),
              LB_ERR);
    session.Click(list, POINT{(row.left + row.right) / 2, (row.top + row.bottom) / 2});
    session.PumpUntilIdle();
    ASSERT_EQ(target.sent.size(), 2u);
    EXPECT_EQ(target.sent[1].id, kSize);
    EXPECT_EQ(target.sent[1].size, 3600);
    target.sent.pop_back();

    xFontComboBoxEx& name = b.GetNameBox();
    const HWND nameEdit = FieldOf(name);
    ASSERT_NE(nameEdit, nullptr);
    Into(nameEdit);
    session.Type(u"DejaVu Sans Mono");
    session.Key(VK_RETURN);
    session.PumpUntilIdle();
    ASSERT_EQ(target.sent.size(), 2u);
    EXPECT_EQ(target.sent[1].id, kName);
    EXPECT_EQ(target.sent[1].name, u"DejaVu Sans Mono");
    EXPECT_EQ(name.GetCurSel(), 2);

    // A prefix only drops the list down on the entry it matches; nothing is sent.
    Into(nameEdit);
    session.Type(u"DejaVu Se");
    session.Key(VK_RETURN);
    session.PumpUntilIdle();
    EXPECT_EQ(target.sent.size(), 2u);
    EXPECT_TRUE(name.GetDroppedState());
    EXPECT_EQ(name.GetCurSel(), 1);
    // Enter in the dropped list closes it and sends its entry.
    session.Key(VK_RETURN);
    session.PumpUntilIdle();
    EXPECT_FALSE(name.GetDroppedState());
    ASSERT_EQ(target.sent.size(), 3u);
    EXPECT_EQ(target.sent[2].name, u"DejaVu Serif");

    // A name that begins no entry does nothing.
    Into(nameEdit);
    session.Type(u"Nothing like it");
    session.Key(VK_RETURN);
    session.PumpUntilIdle();
    EXPECT_EQ(target.sent.size(), 3u);
    EXPECT_FALSE(name.GetDroppedState());
}

// Enter in the face field sends at most 126 characters; an empty field, or the focus
// elsewhere, sends nothing.
TEST_F(FontButton, EnterInTheFaceFieldSendsItsTextCut)
{
    xToolbarFontButton& b = Made();
    const HWND edit = FieldOf(b.GetNameBox());
    ASSERT_NE(edit, nullptr);
    const std::u16string longName(130, u'x');
    ::SetWindowTextW(edit, longName.c_str());
    ::SetFocus(edit);
    b.OnEndInput(TRUE);
    ::SetWindowTextW(edit, u"");
    b.OnEndInput(TRUE);
    ::SetWindowTextW(edit, u"DejaVu Sans");
    target.SetFocus();
    b.OnEndInput(TRUE);
    ASSERT_EQ(target.sent.size(), 1u);
    EXPECT_EQ(target.sent[0].name, longName.substr(0, 126));
}

// Typed sizes, in hundredths of a point; the reasons of a refusal are told when asked for.
TEST_F(FontButton, TypedSizesAreReadInHundredths)
{
    const struct
    {
        const char16_t* text;
        int size;
    } table[] = {{u"12", 1200},  {u"10.5", 1050}, {u"10.25", 1025}, {u"10.255", 1025}, {u"4", -1},
                 {u"4.99", -1},  {u"5", 500},     {u"200", 20000},  {u"200.01", -1},   {u"201", -1},
                 {u"1x", -1},    {u"1.2.3", -1},  {u"", -2},        {u"99999999999", -1}};
    for (const auto& row : table)
        EXPECT_EQ(xFontSizeComboBoxEx::GetFontSize(row.text, FALSE), row.size) << testsupport::U8(row.text);
    uitest::RecordingMessages messages;
    EXPECT_EQ(xFontSizeComboBoxEx::GetFontSize(nullptr, TRUE), -2);
    EXPECT_EQ(xFontSizeComboBoxEx::GetFontSize(u"", TRUE), -2);
    EXPECT_TRUE(messages.shown.empty()) << "an empty field is told nothing";

    xToolbarFontButton& b = Made();
    for (const char16_t* bad : {u"1x", u"4"})
    {
        b.GetSizeBox().SetWindowText(bad);
        b.OnEndInput(FALSE);
    }
    EXPECT_EQ(messages.Numbers(), (std::vector<WORD>{1004, 1003}))
        << "1004 for no number, 1003 for the range";
    for (const auto& told : messages.shown)
        EXPECT_EQ(told.type, (UINT)MB_ICONINFORMATION) << told.number;
    ASSERT_EQ(target.sent.size(), 2u);
    EXPECT_EQ(target.sent[0].size, -1);
    EXPECT_EQ(target.sent[1].size, -1);
}

// The button shows a size by selecting its entry, or by its name when it is no standard one;
// the face by its name with no entry selected; neither while the user types in the box.
TEST_F(FontButton, ShowsTheCurrentFaceAndSize)
{
    xToolbarFontButton& b = Made();
    xFontSizeComboBoxEx& size = b.GetSizeBox();
    b.SetFontSize(1050);
    EXPECT_EQ(size.GetFontSizeFromSel(), 1050);
    b.SetFontSize(1325);
    EXPECT_EQ(size.GetCurSel(), -1);
    EXPECT_EQ(size.GetFontSizeFromText(FALSE), 1325);
    EXPECT_EQ(size.GetLastFreeSize(), 1325);
    b.SetFontName(u"DejaVu Serif");
    CString text;
    b.GetNameBox().GetWindowText(text);
    EXPECT_EQ(std::u16string((const WCHAR*)text), u"DejaVu Serif");
    EXPECT_EQ(b.GetNameBox().GetCurSel(), -1);

    ::SetFocus(FieldOf(size));
    b.SetFontSize(2400);
    EXPECT_EQ(size.GetFontSizeFromText(FALSE), 1325) << "typing keeps its text";
}

// The entries as pixels: an unselected face in the list's colours with its name from 20 pixels
// in, a line under the last recent font, a substitute in red, a selected entry on the
// highlight, and a size entry's text inside its rectangle.
TEST_F(FontButton, EntriesDrawTheirNames)
{
    xToolbarFontButton& b = Made();
    xFontComboBoxEx& name = b.GetNameBox();
    xVisualManager* vm = xVisualManager::GetInstance();
    const COLORREF back = vm->GetColor(19), highlight = vm->GetColor(15);
    auto argb = [](COLORREF c) { return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); };

    testsupport::DibSurface surface(200, 26);
    auto draw = [&](CComboBox& box, int item, UINT state)
    {
        surface.Fill(0xFF00FF00);
        DRAWITEMSTRUCT di{};
        di.CtlType = ODT_COMBOBOX;
        di.itemID = (UINT)item;
        di.itemState = state;
        di.hDC = surface.dc();
        di.rcItem = RECT{0, 0, 200, 26};
        box.DrawItem(&di);
    };
    // Pixels of the rows above the line that are not the background.
    auto inkIn = [&](int left, int right)
    { return (right - left) * 25 - surface.Count(argb(back), left, 0, right, 25); };

    name.SetRecentFontCount(1);
    draw(name, 0, 0);
    EXPECT_EQ(surface.Count(0xFF00FF00, 0, 0, 200, 26), 0) << "the whole entry is painted";
    EXPECT_EQ(surface.Count(0xFF404040, 0, 25, 200, 26), 200) << "the line under the last recent font";
    EXPECT_EQ(inkIn(0, 3), 0) << "nothing left of the type mark";
    EXPECT_GT(inkIn(3, 19), 10) << "the TrueType mark before the name";
    EXPECT_EQ(inkIn(19, 20), 0);
    EXPECT_GT(inkIn(20, 200), 20) << "the name's ink";
    draw(name, 1, 0);
    EXPECT_EQ(surface.Count(0xFF404040, 0, 25, 200, 26), 0) << "only under the last recent one";

    esFontItem substitute(u"Missing Face", u"", app.fonts[0].get());
    const int row = name.AddString(u"Missing Face");
    name.SetItemDataPtr(row, &substitute);
    draw(name, row, 0);
    EXPECT_GT(surface.Count(0xFFFF0000, 20, 0, 200, 26), 0) << "a substitute's name is red";
    EXPECT_EQ(inkIn(0, 20), 0) << "a substitute shows no type mark";

    draw(name, 1, ODS_SELECTED);
    EXPECT_GT(surface.Count(argb(highlight), 0, 0, 200, 26), 200 * 26 / 2);
    EXPECT_EQ(surface.Count(argb(highlight), 0, 0, 3, 26), 3 * 26) << "nothing left of the type mark";
    EXPECT_LT(surface.Count(argb(highlight), 3, 6, 19, 20), 16 * 14 - 10) << "the TrueType mark";
    EXPECT_EQ(surface.Count(argb(highlight), 19, 0, 22, 26), 3 * 26) << "the text starts 22 pixels in";
    EXPECT_GT(surface.CountNot(argb(highlight), 60), 0);

    xFontSizeComboBoxEx& size = b.GetSizeBox();
    draw(size, xFontSizeComboBoxEx::GetSelIndex(1200), 0);
    EXPECT_EQ(surface.Count(0xFF00FF00, 0, 0, 200, 26), 0);
    EXPECT_GT(surface.CountNot(argb(back), 60), 10) << "the size's text";
    EXPECT_EQ(surface.Count(argb(back), 0, 0, 1, 26), 26) << "nothing in the 1-pixel margin";
}

// The boxes as the screen shows them: a light face with the typed text, and a drop button
// holding a dark arrow on a light face.
TEST_F(FontButton, BoxesPaintTheirFieldAndDropButton)
{
    xToolbarFontButton& b = Made();
    b.SetFontSize(2400);
    session.PumpUntilIdle();
    for (CWnd* box : {(CWnd*)&b.GetNameBox(), (CWnd*)&b.GetSizeBox()})
    {
        box->Invalidate();
        ui::Image shot = session.SurfaceSnapshot(box->GetSafeHwnd());
        ASSERT_TRUE(shot.valid());
        const int w = shot.width(), h = shot.height();
        const RECT button{w - 14, 3, w - 3, h - 3};
        int dark = 0, light = 0;
        for (int y = button.top; y < button.bottom; ++y)
            for (int x = button.left; x < button.right; ++x)
            {
                const DWORD p = shot.Pixel(x, y);
                const int level = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
                if (level < 150) ++dark;
                if (level > 500) ++light;
            }
        EXPECT_GT(dark, 3) << "the arrow";
        EXPECT_GT(light, dark * 2) << "on a light face";

    }
}

// The boxes' style, the lists' heights (kept when placed again at the same width, and at
// another) and the face list as wide as the item less the inset.
TEST_F(FontButton, BoxesHaveTheirStyleAndListHeights)
{
    EXPECT_EQ(xToolbarFontButton::BoxStyle(FALSE), 0x40210252u);
    EXPECT_EQ(xToolbarFontButton::BoxStyle(TRUE), 0x50210252u);
    EXPECT_EQ(xToolbarFontButton::DropHeight(TRUE), 450);
    EXPECT_EQ(xToolbarFontButton::DropHeight(FALSE), 260);
    xToolbarFontButton& b = Made();
    xFontComboBoxEx& name = b.GetNameBox();
    xFontSizeComboBoxEx& size = b.GetSizeBox();
    // The scroll bar belongs to the dropped list: the box's own frame keeps none.
    for (CWnd* box : {(CWnd*)&name, (CWnd*)&size})
        EXPECT_EQ((DWORD)box->GetStyle() & ~(DWORD)WS_VSCROLL, xToolbarFontButton::BoxStyle(TRUE) & ~(DWORD)WS_VSCROLL);
    auto listHeight = [](CComboBox& box)
    {
        CRect r;
        box.GetDroppedControlRect(&r);
        return r.Height();
    };
    EXPECT_EQ(listHeight(name), 450);
    EXPECT_EQ(listHeight(size), 260);
    EXPECT_EQ(name.GetDroppedWidth(), 246 - 6);
    const CRect fieldBefore = InSite(name, site);

    b.SetRect(40, 4, 246, b.GetSize().cy);
    b.OnAdjustControlPosition();
    EXPECT_EQ(InSite(name, site).Size(), fieldBefore.Size()) << "the same width only moves the box";
    EXPECT_EQ(InSite(name, site).left, 46);
    EXPECT_EQ(listHeight(name), 450);
    EXPECT_EQ(listHeight(size), 260);

    b.SetRect(40, 4, 300, b.GetSize().cy);
    b.OnAdjustControlPosition();
    EXPECT_EQ(InSite(name, site).Width(), 300 - 65 - 2);
    EXPECT_EQ(InSite(size, site).left, 40 + 6 + 300 - 65);
    EXPECT_EQ(listHeight(name), 450) << "sizing keeps the lists' heights";
    EXPECT_EQ(listHeight(size), 260);

    // The dropped face list is as wide as the item less the inset, though the box is narrower.
    b.SetRect(10, 4, 246, b.GetSize().cy);
    b.OnAdjustControlPosition();
    name.ShowDropDown(TRUE);
    ASSERT_TRUE(name.GetDroppedState());
    RECT screen{};
    name.GetWindowRect(&screen);
    HWND list = ::WindowFromPoint(POINT{screen.left + 200, screen.bottom + 8});
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list, name.GetSafeHwnd());
    RECT listRect{};
    ::GetWindowRect(list, &listRect);
    EXPECT_EQ(listRect.right - listRect.left, 240);
    name.ShowDropDown(FALSE);
}

// The item as the bar shows it, kept as a picture: the face box on the name part, the size box
// on the size part, 2 pixels of the bar between them.
TEST_F(FontButton, TheItemIsKeptAsAPicture)
{
    xToolbarFontButton& b = Made();
    b.SetFontName(u"DejaVu Sans");
    b.SetFontSize(1200);
    site.Invalidate();
    session.PumpUntilIdle();
    ui::Image shot = session.SurfaceSnapshot(site.GetSafeHwnd());
    ASSERT_TRUE(shot.valid());
    const std::string folder = testsupport::OutputDir() + "/pickers";
    ::mkdir(folder.c_str(), 0755);
    EXPECT_TRUE(shot.SavePng(folder + "/font-button.png"));

    const zRect name = b.GetFontNameButtonRect(), size = b.GetFontSizeButtonRect();
    const CRect field = InSite(b.GetNameBox(), site);
    const int y = (field.top + field.bottom) / 2;
    const DWORD bar = shot.Pixel(2, y);
    EXPECT_NE(shot.Pixel(name.left + 1, y), bar) << "the face box's frame at its part";
    EXPECT_EQ(shot.Pixel(name.left - 1, y), bar);
    EXPECT_EQ(shot.Pixel(name.right, y), bar) << "the gap";
    EXPECT_EQ(shot.Pixel(name.right + 1, y), bar);
    EXPECT_NE(shot.Pixel(size.left, y), bar) << "the size box's frame at its part";
    int last = -1;
    for (int x = 0; x < shot.width(); ++x)
        if (shot.Pixel(x, y) != bar) last = x;
    EXPECT_GE(last, size.right - 3) << "the size box's frame ends its part";
    EXPECT_LT(last, size.right);
    // Both fields show their text.
    EXPECT_GT(shot.InkApart(RECT{name.left + 2, field.top + 2, name.right - 20, field.bottom - 2}, 200), 10);
    EXPECT_GT(shot.InkApart(RECT{size.left + 2, field.top + 2, size.right - 20, field.bottom - 2}, 200), 5);
}

// The type marks: TrueType and device faces each have their own, on a see-through ground;
// other types and substitutes have none.
TEST_F(FontButton, TypeMarksByFontType)
{
    esFontItem trueType(u"A", u"", DEFAULT_CHARSET, 0, 4), device(u"B", u"", DEFAULT_CHARSET, 0, 2),
        raster(u"C", u"", DEFAULT_CHARSET, 0, 1);
    esFontItem substitute(u"D", u"", &trueType);
    auto mark = [](const esFontDesc* font, BOOL drawn)
    {
        testsupport::DibSurface surface(20, 18);
        surface.Fill(0xFF00FF00);
        EXPECT_EQ(xFontComboBoxEx::DrawTypeIcon(font, surface.dc(), 2, 2), drawn);
        EXPECT_EQ(surface.Count(0xFF00FF00, 0, 0, 20, 2) + surface.Count(0xFF00FF00, 0, 0, 2, 18) +
                      surface.Count(0xFF00FF00, 18, 0, 20, 18) + surface.Count(0xFF00FF00, 0, 16, 20, 18),
                  20 * 2 * 2 + 2 * 18 * 2)
            << "nothing outside its 16 x 14 (the corners counted twice)";
        std::vector<DWORD> pixels;
        for (int y = 2; y < 16; ++y)
            for (int x = 2; x < 18; ++x) pixels.push_back(surface.Pixel(x, y));
        return std::make_pair(surface.CountNot(0xFF00FF00, 0), pixels);
    };
    const auto t = mark(&trueType, TRUE), d = mark(&device, TRUE);
    EXPECT_GT(t.first, 20);
    EXPECT_LT(t.first, 16 * 14) << "the ground shows through";
    EXPECT_GT(d.first, 20);
    EXPECT_NE(t.second, d.second) << "each type its own mark";
    EXPECT_EQ(mark(&raster, FALSE).first, 0);
    EXPECT_EQ(mark(&substitute, FALSE).first, 0);
    EXPECT_EQ(mark(nullptr, FALSE).first, 0);
}
// The ribbon makes the boxes before it lays the button out: once placed, both boxes are as tall
// as the button's field, not as the half-height part they were made in.
TEST_F(FontButton, BoxesMadeBeforeTheButtonIsPlacedTakeTheFieldsHeight)
{
    button = std::make_unique<xToolbarFontButton>(xBtnInfoList::Find(kName), xBtnInfoList::Find(kSize));
    ASSERT_TRUE(button->OnCreateControls(&site, TRUE));
    const zSize size = button->CalcButtonSize((panel_mode)0);
    button->SetRect(10, 4, size.cx, size.cy);
    button->OnAdjustControlPosition();
    session.PumpUntilIdle();
    const CRect name = InSite(button->GetNameBox(), site), sizeBox = InSite(button->GetSizeBox(), site);
    EXPECT_EQ(name.Height(), button->GetFontNameButtonRect().Height());
    EXPECT_EQ(sizeBox.Height(), name.Height());
    EXPECT_EQ(sizeBox.top, name.top);
}
