// The edit with its drop-down list: the list's rows and place, opening and closing by the drop
// button (with the reopen pause on the program clock), choosing a row in both modes, the items,
// Enter and Tab, and the drop button's hot tracking.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "base/zsystem.h"
#include "base/zui.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xeditbox.h"
#include "ui/controls/xpopuplistbox.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/controls/xwnd.h"

namespace
{
constexpr UINT kHistoryId = 40;
constexpr UINT kChoiceId = 41;
constexpr UINT kNextId = 42;

// The fields' framework parent: records the control messages it is told.
class Host : public xWnd
{
public:
    void OnCtrlMsg(CWnd* control, UINT message, UINT, LONG) override { told.push_back({control, message}); }
    std::vector<std::pair<CWnd*, UINT>> told;
};

std::u16string FieldText(HWND hwnd)
{
    WCHAR buffer[128] = {};
    ::GetWindowTextW(hwnd, buffer, 128);
    return buffer;
}

struct Fields
{
    explicit Fields(int top = 100)
    {
        frame.CreateEx(0, AfxRegisterWndClass(0), u"fields", WS_POPUP | WS_VISIBLE, CRect(100, top, 400, top + 120), nullptr, 0);
        host.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 120), &frame, 1);
        history.Create(CRect(10, 10, 210, 10 + xVisualControl::GetButtonHeight(0)), &host, kHistoryId);
        choice.Create(CRect(10, 40, 210, 40 + xVisualControl::GetButtonHeight(0)), &host, kChoiceId);
        next.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, CRect(10, 70, 210, 90), &host, kNextId);
        next.SetWindowText(u"next");
        session.PumpUntilIdle();
    }
    ~Fields() { frame.DestroyWindow(); }
    // The middle of the drop button, in the field's client coordinates.
    POINT DropButton(xEditBox& box) const
    {
        RECT client{};
        box.GetClientRect(&client);
        return POINT{client.right + box.GetButtonWidth() / 2, (client.top + client.bottom) / 2};
    }
    RECT PopupRect(xEditBox& box) const
    {
        RECT r{};
        if (box.GetPopup()) box.GetPopup()->GetWindowRect(&r);
        return r;
    }
    POINT Row(xEditBox& box, int index) const
    {
        const int h = box.GetPopup()->GetItemHeight();
        return POINT{20, index * h + h / 2};
    }

    ui::Session session;
    CWnd frame;
    Host host;
    xEditBox history{FALSE};
    xEditBox choice{TRUE};
    CEdit next;
};
} // namespace

TEST(EditBox, TheListShowsEightRowsWhenEmptyAndAtMostTwelveWithABar)
{
    Fields f;
    const int rowHeight = xVisualControl::GetButtonHeight(1) + zPixel(3);
    struct Case
    {
        int items;
        int rows;
        bool bar;
    } cases[] = {{0, 8, false}, {3, 3, false}, {12, 12, false}, {20, 12, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.items);
        f.history.RemoveAllContent();
        for (int i = 0; i < c.items; ++i) f.history.Add((u"term " + std::u16string(1, char16_t(u'a' + i))).c_str(), (DWORD)i);
        f.session.Advance(1000);
        f.session.Click(f.history.m_hWnd, f.DropButton(f.history));
        ASSERT_TRUE(f.history.IsDropped());
        EXPECT_EQ(f.history.GetHoverTimer(), -1);
        const RECT popup = f.PopupRect(f.history);
        RECT edit{};
        f.history.GetWindowRect(&edit);
        EXPECT_EQ(popup.top, edit.bottom + 1) << "below the edit";
        EXPECT_EQ(popup.left, edit.left);
        EXPECT_EQ(popup.right, edit.right);
        EXPECT_EQ(popup.bottom - popup.top, c.rows * rowHeight + zPixel(3));
        CScrollBar* bar = f.history.GetPopup()->GetScrollBarCtrl(1);
        EXPECT_EQ(bar && bar->IsWindowVisible(), c.bar);
        EXPECT_EQ(::GetFocus(), f.history.GetPopup()->m_hWnd);
        f.history.OnCbnCloseup(-1);
        EXPECT_FALSE(f.history.IsDropped());
        EXPECT_EQ(f.history.GetHoverTimer(), 1);
    }
}

// Scrolled by the wheel, the list's first row is the one at the scroll position: the rows it
// shows and the row a click chooses move with it.
TEST(EditBox, AScrolledListShowsAndChoosesFromItsScrollPosition)
{
    Fields f;
    for (int i = 0; i < 20; ++i) f.history.Add((u"term " + std::u16string(1, char16_t(u'a' + i))).c_str(), (DWORD)i);
    f.session.Advance(1000);
    f.session.Click(f.history.m_hWnd, f.DropButton(f.history));
    ASSERT_TRUE(f.history.IsDropped());
    xPopupListBox* popup = f.history.GetPopup();
    f.session.Wheel(popup->m_hWnd, f.Row(f.history, 1), -WHEEL_DELTA);
    const int top = popup->GetTopRow();
    ASSERT_GT(top, 0) << "the wheel scrolled the list";
    EXPECT_EQ(popup->Hittest(f.Row(f.history, 0)), top);
    EXPECT_EQ(popup->Hittest(f.Row(f.history, 2)), top + 2);
    f.session.Click(popup->m_hWnd, f.Row(f.history, 2));
    EXPECT_FALSE(f.history.IsDropped());
    EXPECT_EQ(FieldText(f.history.m_hWnd), u"term " + std::u16string(1, char16_t(u'a' + top + 2)));
}

TEST(EditBox, NearTheBottomOfTheWorkAreaTheListOpensAbove)
{
    RECT work{};
    zMonitor().GetWorkspaceRect(&work);
    Fields f(work.bottom - 60);
    f.history.Add(u"one", 1);
    f.history.Add(u"two", 2);
    f.session.Click(f.history.m_hWnd, f.DropButton(f.history));
    ASSERT_TRUE(f.history.IsDropped());
    RECT edit{};
    f.history.GetWindowRect(&edit);
    const RECT popup = f.PopupRect(f.history);
    EXPECT_EQ(popup.bottom, edit.top);
    EXPECT_EQ(popup.top, edit.top - 2 * f.history.GetPopup()->GetItemHeight() - zPixel(3));
}

TEST(EditBox, AClickOnTheDropButtonWhileOpenClosesAndDoesNotReopenAtOnce)
{
    Fields f;
    f.history.Add(u"alpha", 0);
    f.session.Click(f.history.m_hWnd, f.DropButton(f.history));
    ASSERT_TRUE(f.history.IsDropped());
    f.session.Click(f.history.m_hWnd, f.DropButton(f.history));
    EXPECT_FALSE(f.history.IsDropped()) << "the same click must not open it again";
    f.session.Advance(299);
    f.history.OnCbnDropdown();
    EXPECT_FALSE(f.history.IsDropped()) << "within 300 ms of the close";
    f.session.Advance(1);
    f.session.Click(f.history.m_hWnd, f.DropButton(f.history));
    EXPECT_TRUE(f.history.IsDropped());
    // A click elsewhere in the field closes it too.
    f.session.Click(f.history.m_hWnd, POINT{5, 5});
    EXPECT_FALSE(f.history.IsDropped());
}

TEST(EditBox, ChoosingARowReplacesTheTextAndOnlyADropListKeepsTheChoice)
{
    Fields f;
    f.history.Add(u"first term", 1);
    f.history.Add(u"second", 2);
    f.history.SetText(u"typed");
    f.session.Click(f.history.m_hWnd, f.DropButton(f.history));
    ASSERT_TRUE(f.history.IsDropped());
    f.session.Click(f.history.GetPopup()->m_hWnd, f.Row(f.history, 1));
    EXPECT_FALSE(f.history.IsDropped());
    EXPECT_EQ(FieldText(f.history.m_hWnd), u"second");
    EXPECT_EQ(f.history.GetCurSel(), -1);
    int s = -1, e = -1;
    f.history.GetSel(s, e);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 6);
    EXPECT_EQ(::GetFocus(), f.history.m_hWnd);

    for (const char16_t* item : {u"Whole document", u"Current page", u"Selection"}) f.choice.Add(item, 0);
    f.choice.SetCurSel(0);
    f.session.Advance(1000);
    // A drop list opens on a click anywhere in it.
    f.session.Click(f.choice.m_hWnd, POINT{5, 5});
    ASSERT_TRUE(f.choice.IsDropped());
    f.session.Click(f.choice.GetPopup()->m_hWnd, f.Row(f.choice, 2));
    EXPECT_EQ(f.choice.GetCurSel(), 2);
    EXPECT_EQ(FieldText(f.choice.m_hWnd), u"Selection");
    // A click below the last row chooses nothing and leaves the list open.
    f.session.Advance(1000);
    f.session.Click(f.choice.m_hWnd, POINT{5, 5});
    ASSERT_TRUE(f.choice.IsDropped());
    f.session.Click(f.choice.GetPopup()->m_hWnd, f.Row(f.choice, 6));
    EXPECT_TRUE(f.choice.IsDropped());
    EXPECT_EQ(f.choice.GetCurSel(), 2);
    // Losing the focus closes it without a choice.
    f.next.SetFocus();
    f.session.PumpUntilIdle();
    EXPECT_FALSE(f.choice.IsDropped());
    EXPECT_EQ(f.choice.GetCurSel(), 2);
}

TEST(EditBox, ItemsAndTheChosenOne)
{
    Fields f;
    for (const char16_t* item : {u"a", u"b", u"c"}) f.choice.Add(item, 7);
    f.choice.SetCurSel(1);
    EXPECT_EQ(f.choice.GetCurSel(), 1);
    EXPECT_EQ(FieldText(f.choice.m_hWnd), u"b");
    f.choice.SetCurSel(f.choice.GetCount());
    EXPECT_EQ(f.choice.GetCurSel(), -1);
    EXPECT_EQ(FieldText(f.choice.m_hWnd), u"");
    f.choice.SetCurSel(-3);
    EXPECT_EQ(f.choice.GetCurSel(), -1);
    // An editable field has no chosen item.
    f.history.Add(u"x", 0);
    f.history.SetCurSel(0);
    EXPECT_EQ(f.history.GetCurSel(), -1);
    EXPECT_EQ(FieldText(f.history.m_hWnd), u"x");

    // The history: a present text keeps its place and takes the data; texts differ by case.
    f.history.RemoveAllContent();
    f.history.SafeAdd(u"one", 1);
    f.history.SafeAdd(u"two", 2);
    EXPECT_EQ(f.history.SafeAdd(u"one", 9), 1);
    EXPECT_EQ(f.history.SafeAdd(u"One", 3), 0);
    const auto& items = f.history.GetItemList();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].m_strText, u"One");
    EXPECT_EQ(items[1].m_strText, u"two");
    EXPECT_EQ(items[2].m_strText, u"one");
    EXPECT_EQ(items[2].m_dwData, 9u);
    zwstr text;
    f.history.SetText(u"");
    f.history.GetText(text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(f.history.GetTextLenght(), 0);
}

TEST(EditBox, EnterTellsTheFrameworkParentAndTabMovesTheFocus)
{
    Fields f;
    f.history.SetFocus();
    f.history.SetText(u"abc");
    f.history.SetSel(3, 3);
    f.session.Key(VK_RETURN);
    ASSERT_EQ(f.host.told.size(), 1u);
    EXPECT_EQ(f.host.told[0].first, &f.history);
    EXPECT_EQ(f.host.told[0].second, 1u);
    EXPECT_EQ(FieldText(f.history.m_hWnd), u"abc") << "Enter is no character of the text";
    // A sibling without a tab stop is passed over.
    f.choice.ModifyStyle(WS_TABSTOP, 0);
    f.session.Key(VK_TAB);
    EXPECT_EQ(::GetFocus(), f.next.m_hWnd);
    int s = -1, e = -1;
    f.next.GetSel(s, e);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 4) << "an edit is entered with its text selected";
    EXPECT_EQ(FieldText(f.history.m_hWnd), u"abc") << "no tab typed";
    // Backwards from the first field wraps to the last sibling with a tab stop.
    f.history.SetFocus();
    f.session.Key(VK_TAB, ui::kShift);
    EXPECT_EQ(::GetFocus(), f.next.m_hWnd);
}

TEST(EditBox, TheDropButtonIsHotWhileThePointerIsOverTheField)
{
    Fields f;
    EXPECT_EQ(f.history.GetButtonState(), (DWORD)xEditBox::ButtonNormal);
    f.session.MoveTo(f.history.m_hWnd, POINT{5, 5});
    EXPECT_EQ(f.history.GetButtonState(), (DWORD)xEditBox::ButtonHot);
    EXPECT_EQ(f.history.GetHoverTimer(), (int)xEditBox::kHoverTimer);
    // Leaving is seen by the timer.
    f.session.MoveTo(f.host.m_hWnd, POINT{250, 100});
    f.session.Advance(100);
    EXPECT_EQ(f.history.GetButtonState(), (DWORD)xEditBox::ButtonNormal);
    EXPECT_EQ(f.history.GetHoverTimer(), 1);
}

TEST(EditBox, CheckHeightMakesTheFieldAsTallAsAPushButtonInPlace)
{
    Fields f;
    f.history.MoveWindow(12, 14, 150, 37, FALSE);
    f.history.CheckHeight();
    RECT r{};
    f.history.GetWindowRect(&r);
    f.host.ScreenToClient(&r);
    EXPECT_EQ(r.left, 12);
    EXPECT_EQ(r.top, 14);
    EXPECT_EQ(r.right - r.left, 150);
    EXPECT_EQ(r.bottom - r.top, xVisualControl::GetButtonHeight(0));
    // Already that tall: only the frame is worked out again, the place stays.
    f.history.CheckHeight();
    RECT again{};
    f.history.GetWindowRect(&again);
    f.host.ScreenToClient(&again);
    EXPECT_EQ(again.top, 14);
    EXPECT_EQ(again.bottom - again.top, xVisualControl::GetButtonHeight(0));
    // The client area leaves room for the frame and the drop button.
    RECT client{};
    f.history.GetClientRect(&client);
    EXPECT_EQ(client.right, 150 - zPixel(3) - f.history.GetButtonWidth());
}
