// The selection filters' dialogs as a user drives them: the paragraph filter's type lists and
// its contains text, the text style filter's compare mask, the head-and-tail dialog's kept
// options, anchors, recent lists and clear buttons, and the small glyph buttons they use.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/controls/epsmallbutton.h"
#include "app/find/epdlgcutsel.h"
#include "app/find/epdlgparaselector.h"
#include "app/find/epdlgtextselector.h"
#include "app/shell/ephelper.h"
#include "base/zsystem.h"
#include "document/exam/esdialog.h"
#include "document/style/esfont.h"
#include "document/testing/dialogmanager_fixture.h"
#include "platform/testing/uidriver.h"
#include "platform/user/include/user_backend.h"
#include "ui/controls/xdialog.h"

namespace
{
// The messages the dialogs show, with their icons.
class ShownMessages : public estest::ScopedDialogManager
{
public:
    int ShowText(const zwstr& text, UINT type) override
    {
        shown.push_back({std::u16string(text.GetString()), type});
        return IDOK;
    }
    int ShowString(WORD, UINT type) override
    {
        shown.push_back({u"", type});
        return IDOK;
    }
    std::vector<std::pair<std::u16string, UINT>> shown;
};

// The style list's names (the program's table is not loaded here), four items each ended by a
// tab as the table holds them.
class StyleNames : public epHelper
{
public:
    const WCHAR* OnLoadString(WORD number) override
    {
        return number == 2246 ? u"Regular\tBold\tItalic\tBold Italic\t" : epHelper::OnLoadString(number);
    }
};

struct ScopedDpi
{
    explicit ScopedDpi(int dpi) { zApiSetDIP(dpi); }
    ~ScopedDpi() { zApiSetDIP(96); }
};

LRESULT Item(HWND dialog, int id, UINT message, WPARAM w = 0, LPARAM l = 0)
{
    return ::SendDlgItemMessageW(dialog, id, message, w, l);
}

std::u16string TextOf(HWND wnd)
{
    WCHAR text[256] = {};
    ::GetWindowTextW(wnd, text, 256);
    return text;
}

// A combo's selection changed as the user's pick changes it.
void Pick(HWND dialog, int id, int position)
{
    Item(dialog, id, CB_SETCURSEL, (WPARAM)position);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)::GetDlgItem(dialog, id));
}
} // namespace

// The category's default type: the body category starts at its first body type, every other
// at "所有"; each list after "所有" has the category's own types.
TEST(ParagraphFilter, ACategoryChangeSelectsItsDefaultType)
{
    ui::Session session;
    epDlgParaSelector dialog(nullptr, nullptr);
    session.OnModal(IDD_PARASELECTOR, [&](HWND hwnd) {
        EXPECT_EQ(Item(hwnd, IDC_PARASEL_INSELECTION, BM_GETCHECK), BST_CHECKED) << "no paragraph: inside the selection";
        const struct
        {
            int category, type, count;
        } cases[] = {{1, 1, 4}, {3, 0, 7}, {0, 0, 8}, {4, 0, 7}, {1, 1, 4}};
        for (const auto& c : cases)
        {
            Pick(hwnd, IDC_PARASEL_CATEGORY, c.category);
            EXPECT_EQ(Item(hwnd, IDC_PARASEL_TYPE, CB_GETCURSEL), c.type) << c.category;
            EXPECT_EQ(Item(hwnd, IDC_PARASEL_TYPE, CB_GETCOUNT), c.count) << c.category;
        }
        EXPECT_EQ(Item(hwnd, IDC_PARASEL_LEVEL, CB_GETCOUNT), 9) << "any, then the levels 0 to 7";
        EXPECT_EQ(Item(hwnd, IDC_PARASEL_ITEM, CB_GETCOUNT), 6) << "any, then five item types";
        session.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    int genre = 9, type = 9, level = 9, item = 9;
    dialog.GetGenre(genre, type, level, item);
    EXPECT_EQ(genre, 0);
    EXPECT_EQ(type, 0) << "the body's first type";
    EXPECT_EQ(level, -1);
    EXPECT_EQ(item, -1);
}

// Without the expression check a text with pattern characters is taken as it stands and found
// literally; with it, the search engine refuses the pattern, says so and focuses the field.
TEST(ParagraphFilter, PatternCharactersAreLiteralUnlessExpressionsAreOn)
{
    ui::Session session;
    ShownMessages messages;
    epDlgParaSelector plain(nullptr, nullptr);
    session.OnModal(IDD_PARASELECTOR, [&](HWND hwnd) {
        ::SetDlgItemTextW(hwnd, IDC_PARASEL_TEXT, u"(");
        session.Click(IDOK);
    });
    ASSERT_EQ(plain.DoModal(), IDOK);
    EXPECT_TRUE(messages.shown.empty());
    int inSelection = 0, subordinates = 1;
    esSpider* spider = plain.GetPatternSpider(inSelection, subordinates);
    ASSERT_NE(spider, nullptr);
    EXPECT_EQ(spider->m_dwOptions, 3u) << "match case and width, no expression";
    EXPECT_EQ(spider->m_nOperation, 2);
    EXPECT_EQ(inSelection, 1);
    EXPECT_EQ(subordinates, 0);

    epDlgParaSelector regex(nullptr, nullptr);
    bool refused = false;
    session.OnModal(IDD_PARASELECTOR, [&](HWND hwnd) {
        ::SetDlgItemTextW(hwnd, IDC_PARASEL_TEXT, u"(");
        Item(hwnd, IDC_PARASEL_REGEX, BM_SETCHECK, BST_CHECKED);
        session.Click(IDOK);
        refused = ::IsWindowVisible(hwnd) != 0;
        const HWND focus = ::GetFocus();
        EXPECT_TRUE(focus == ::GetDlgItem(hwnd, IDC_PARASEL_TEXT)) << "the contains text has the focus";
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(regex.DoModal(), IDCANCEL);
    EXPECT_TRUE(refused) << "the dialog stayed open";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, u"无效的正则表达式!");
    EXPECT_EQ(messages.shown[0].second, (UINT)MB_ICONERROR);
}

namespace
{
// Runs the text style filter over the format with only the style (and what `setup` adds)
// compared; whether OK ended it.
bool RunStyleFilter(ui::Session& session, esFont& format, int style, const std::function<void(HWND)>& setup = nullptr)
{
    epDlgTextSelector dialog(&format, 0, nullptr);
    session.OnModal(IDD_TEXTSELECTOR, [&](HWND hwnd) {
        // The face and size are left out: the test machine's fonts do not matter here.
        for (int id : {IDC_TEXTSEL_USEFACE, IDC_TEXTSEL_USESIZE, IDC_TEXTSEL_USECOLOR, IDC_TEXTSEL_USEULINE})
            Item(hwnd, id, BM_SETCHECK, BST_UNCHECKED);
        Item(hwnd, IDC_TEXTSEL_STYLE, CB_SETCURSEL, (WPARAM)style);
        if (setup) setup(hwnd);
        session.Click(IDOK);
    });
    const bool ok = dialog.DoModal() == IDOK;
    if (ok) format.CopyFrom(dialog.GetFont());
    return ok;
}
} // namespace

// Style positions: regular compares italic only (bold or not), bold italic compares italic and
// bold but not type bold; the format takes the chosen bits.
TEST(TextStyleFilter, TheStylePositionsSetTheirCompareBits)
{
    ui::Session session;
    StyleNames names;
    const struct
    {
        int position;
        DWORD compared, flags;
    } cases[] = {{0, 0x2, 0}, {1, 0x40002, 0x10000}, {2, 0x2, 0x2}, {3, 0x40002, 0x10002}, {4, 0x6, 0x1}, {5, 0x6, 0x3}};
    for (const auto& c : cases)
    {
        epDlgTextSelector::ResetMask();
        esFont format;
        format.m_dwFlags = 0x10003; // bold, italic and type bold before
        ASSERT_TRUE(RunStyleFilter(session, format, c.position)) << c.position;
        EXPECT_EQ(epDlgTextSelector::GetMask() & 0x40006, c.compared) << c.position;
        EXPECT_EQ(format.m_dwFlags & 0x30003, c.flags) << c.position;
    }
}

// An underline compared at position 0 asks for text without underline; a later position sets
// the underline and its kind.
TEST(TextStyleFilter, UnderlinePositionZeroAsksForNoUnderline)
{
    ui::Session session;
    for (int position : {0, 3})
    {
        epDlgTextSelector::ResetMask();
        esFont format;
        format.m_dwFlags = ES_FONT_UNDERLINE | (2u << 8);
        ASSERT_TRUE(RunStyleFilter(session, format, 0, [&](HWND hwnd) {
            Item(hwnd, IDC_TEXTSEL_USEULINE, BM_SETCHECK, BST_CHECKED);
            Item(hwnd, IDC_TEXTSEL_ULINE, CB_SETCURSEL, (WPARAM)position);
        }));
        EXPECT_EQ(epDlgTextSelector::GetMask() & 0xC000, 0xC000u) << position;
        if (position == 0)
            EXPECT_EQ(format.m_dwFlags & 0x1F00, 0u) << "no underline";
        else
            EXPECT_EQ(format.m_dwFlags & 0x1F00, (DWORD)(ES_FONT_UNDERLINE | ((position - 1) << 8)));
    }
}

// The mask starts at 0xFF000000; Cancel keeps it; the symbol checks of the next opening are
// those of the last OK; without a selection the in-selection check is disabled.
TEST(TextStyleFilter, CancelKeepsTheMaskAndTheSymbolChecksComeBack)
{
    ui::Session session;
    epDlgTextSelector::ResetMask();
    EXPECT_EQ(epDlgTextSelector::GetMask(), 0xFF000000u);
    esFont format;
    {
        epDlgTextSelector dialog(&format, 0, nullptr);
        session.OnModal(IDD_TEXTSELECTOR, [&](HWND hwnd) {
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_TEXTSEL_INSELECTION)));
            session.Click(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(epDlgTextSelector::GetMask(), 0xFF000000u);
    }
    ASSERT_TRUE(RunStyleFilter(session, format, 0, [](HWND hwnd) { Item(hwnd, 5480, BM_SETCHECK, BST_UNCHECKED); }));
    const DWORD mask = epDlgTextSelector::GetMask();
    EXPECT_EQ(mask & 0x3F000000, 0x3D000000u) << "paragraph marks left out";
    {
        epDlgTextSelector dialog(&format, 1, nullptr);
        session.OnModal(IDD_TEXTSELECTOR, [&](HWND hwnd) {
            EXPECT_EQ(Item(hwnd, 5480, BM_GETCHECK), BST_UNCHECKED);
            EXPECT_EQ(Item(hwnd, 5851, BM_GETCHECK), BST_CHECKED);
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_TEXTSEL_INSELECTION))) << "a selection to filter in";
            EXPECT_EQ(Item(hwnd, IDC_TEXTSEL_INSELECTION, BM_GETCHECK), BST_UNCHECKED);
            session.Click(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(epDlgTextSelector::GetMask(), mask);
}

namespace
{
// One OK of the head-and-tail dialog with the texts, in a mode (-1 keeps the kept one).
struct CutRun
{
    bool ok = false;
    std::u16string head, tail;
    DWORD options = 0;
};
CutRun RunCutSel(ui::Session& session, const std::u16string& head, const std::u16string& tail, int mode = -1)
{
    CutRun run;
    epDlgCutSel dialog(0, nullptr);
    session.OnModal(IDD_CUTSEL, [&](HWND hwnd) {
        ::SetDlgItemTextW(hwnd, IDC_CUTSEL_HEAD, head.c_str());
        ::SetDlgItemTextW(hwnd, IDC_CUTSEL_TAIL, tail.c_str());
        if (mode >= 0) session.Click(IDC_CUTSEL_MODE + (mode == 3 ? 5 : mode));
        session.Click(IDOK);
    });
    run.ok = dialog.DoModal() == IDOK;
    run.head = dialog.m_strHead.GetString();
    run.tail = dialog.m_strTail.GetString();
    run.options = epDlgCutSel::GetOptions();
    return run;
}
} // namespace

// The first opening shows the option word 0x123; a "^" head in mode 0 is stripped and named,
// kept in the other modes; a tail that ends with the line-start sequence loses it unless the
// sequence occurs earlier too.
TEST(HeadAndTail, AnchorsAreStrippedInTheFirstModeOnly)
{
    ui::Session session;
    epDlgCutSel::ResetKept();
    EXPECT_EQ(epDlgCutSel::GetOptions(), 0x123u);
    {
        epDlgCutSel dialog(0, nullptr);
        session.OnModal(IDD_CUTSEL, [&](HWND hwnd) {
            for (int id : {IDC_CUTSEL_CASE, IDC_CUTSEL_WIDTH, IDC_CUTSEL_CROSS, 5017})
                EXPECT_EQ(Item(hwnd, id, BM_GETCHECK), BST_CHECKED) << id;
            for (int id : {IDC_CUTSEL_WORD, IDC_CUTSEL_REGEX, IDC_CUTSEL_WITHHEAD, IDC_CUTSEL_WITHTAIL, IDC_CUTSEL_MODE})
                EXPECT_EQ(Item(hwnd, id, BM_GETCHECK), BST_UNCHECKED) << id;
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_CUTSEL_INSELECTION))) << "no selection";
            session.Click(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    CutRun run = RunCutSel(session, u"^a", u"b", 0);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.head, u"a");
    EXPECT_EQ(run.options & 0xFF0000, 0x40000u);
    EXPECT_EQ(run.options & 0x300, 0u);
    EXPECT_EQ(run.options & 0x4000000, 0x4000000u);

    for (int mode : {1, 2, 3})
    {
        run = RunCutSel(session, u"^a", u"b", mode);
        ASSERT_TRUE(run.ok) << mode;
        EXPECT_EQ(run.head, u"^a") << mode;
        EXPECT_EQ(run.options & 0xFF0000, 0u) << mode;
        EXPECT_EQ((run.options >> 8) & 3, (DWORD)mode);
    }
    run = RunCutSel(session, u"a", u"end\\n\\r\\n", 0);
    EXPECT_EQ(run.tail, u"end");
    EXPECT_EQ(run.options & 0xF00000, 0x200000u);
    run = RunCutSel(session, u"a", u"x\\n\\r\\nend\\n\\r\\n", 0);
    EXPECT_EQ(run.options & 0xF00000, 0u) << "the sequence occurs earlier";
}

// A text used again moves to the top of its list (shown newest first); the 51st distinct text
// drops the oldest.
TEST(HeadAndTail, RecentListsMoveReusedTextsUpAndKeepFifty)
{
    ui::Session session;
    epDlgCutSel::ResetKept();
    for (int i = 0; i < 51; ++i)
        ASSERT_TRUE(RunCutSel(session, u"h" + std::u16string(1, (char16_t)(u'0' + i)), u"t").ok) << i;
    const auto& heads = epDlgCutSel::GetRecent(0);
    ASSERT_EQ(heads.size(), 50u);
    EXPECT_EQ(heads.front(), u"h1") << "the oldest went";
    EXPECT_EQ(heads.back(), std::u16string(u"h") + (char16_t)(u'0' + 50));
    EXPECT_EQ(epDlgCutSel::GetRecent(1).size(), 1u) << "one tail, used 51 times";

    ASSERT_TRUE(RunCutSel(session, u"h5", u"t").ok);
    EXPECT_EQ(heads.size(), 50u);
    EXPECT_EQ(heads.back(), u"h5");
    epDlgCutSel dialog(0, nullptr);
    session.OnModal(IDD_CUTSEL, [&](HWND hwnd) {
        EXPECT_EQ(Item(hwnd, IDC_CUTSEL_HEAD, CB_GETCOUNT), 50);
        WCHAR first[32] = {};
        Item(hwnd, IDC_CUTSEL_HEAD, CB_GETLBTEXT, 0, (LPARAM)first);
        EXPECT_EQ(std::u16string(first), u"h5") << "newest first";
        EXPECT_EQ(TextOf(::GetDlgItem(hwnd, IDC_CUTSEL_HEAD)), u"h5") << "the last text again";
        session.Click(IDCANCEL);
    });
    dialog.DoModal();
}

// A clear button beside a field empties it, focuses it, and forgets its kept text at once, so
// that even a cancelled dialog opens empty there the next time.
TEST(HeadAndTail, ClearButtonsEmptyTheirFields)
{
    ui::Session session;
    epDlgCutSel::ResetKept();
    ASSERT_TRUE(RunCutSel(session, u"head", u"tail").ok);
    epDlgCutSel dialog(0, nullptr);
    session.OnModal(IDD_CUTSEL, [&](HWND hwnd) {
        EXPECT_EQ(TextOf(::GetDlgItem(hwnd, IDC_CUTSEL_HEAD)), u"head");
        for (int id : {IDC_CUTSEL_CLEARHEAD, IDC_CUTSEL_CLEARTAIL, IDC_CUTSEL_CLEARMIDDLE})
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hwnd, id))) << id;
        const RECT glyph = epSmallButton::GetGlyphRect();
        session.Click(::GetDlgItem(hwnd, IDC_CUTSEL_CLEARHEAD), POINT{(glyph.left + glyph.right) / 2, (glyph.top + glyph.bottom) / 2});
        EXPECT_EQ(TextOf(::GetDlgItem(hwnd, IDC_CUTSEL_HEAD)), u"");
        EXPECT_EQ(TextOf(::GetDlgItem(hwnd, IDC_CUTSEL_TAIL)), u"tail") << "only its own field";
        const HWND focus = ::GetFocus();
        const HWND head = ::GetDlgItem(hwnd, IDC_CUTSEL_HEAD);
        EXPECT_TRUE(focus == head || ::GetParent(focus) == head) << "the head field has the focus";
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    epDlgCutSel again(0, nullptr);
    session.OnModal(IDD_CUTSEL, [&](HWND hwnd) {
        EXPECT_EQ(TextOf(::GetDlgItem(hwnd, IDC_CUTSEL_HEAD)), u"");
        EXPECT_EQ(TextOf(::GetDlgItem(hwnd, IDC_CUTSEL_TAIL)), u"tail");
        session.Click(IDCANCEL);
    });
    again.DoModal();
}

namespace
{
// A dialog that records the fields its clear button asks to clear, over a painted background.
class ClearHost : public xDialog
{
public:
    ClearHost() : xDialog(0u, nullptr) {}
    void OnButtonClicked(UINT id) override { cleared.push_back(id); }
    std::vector<UINT> cleared;
};

constexpr COLORREF kHostBack = RGB(200, 120, 40);

LRESULT CALLBACK PaintedHost(HWND hwnd, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_ERASEBKGND)
    {
        RECT r;
        ::GetClientRect(hwnd, &r);
        HBRUSH brush = ::CreateSolidBrush(kHostBack);
        ::FillRect((HDC)w, &r, brush);
        ::DeleteObject(brush);
        return 1;
    }
    return ::DefWindowProcW(hwnd, message, w, l);
}

class SmallButtons : public ::testing::Test
{
protected:
    SmallButtons()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = PaintedHost;
        wc.lpszClassName = u"ClearHostTest";
        ::RegisterClassW(&wc);
        host.CreateEx(0, u"ClearHostTest", u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 120, 60), nullptr, 0);
        button.Create(&host, CRect(10, 10, 40, 40), 77);
        session.PumpUntilIdle();
    }
    ~SmallButtons() override
    {
        button.DestroyWindow();
        host.DestroyWindow();
        ::SetCursorPos(0, 0);
    }
    POINT GlyphCentre() const
    {
        const RECT g = epSmallButton::GetGlyphRect();
        return POINT{(g.left + g.right) / 2, (g.top + g.bottom) / 2};
    }
    ui::Session session;
    ClearHost host;
    epClearButton button;
};
} // namespace

// The glyph square is odd-sided and scaled: 15 pixels at 96 DPI, 21 at 144.
TEST(SmallButton, TheGlyphSquareFollowsTheScreen)
{
    const struct
    {
        int dpi, left, top, side;
    } cases[] = {{96, 1, 5, 15}, {144, 1, 7, 21}, {120, 1, 6, 17}};
    for (const auto& c : cases)
    {
        ScopedDpi dpi(c.dpi);
        const RECT g = epSmallButton::GetGlyphRect();
        EXPECT_EQ(g.left, c.left) << c.dpi;
        EXPECT_EQ(g.top, c.top) << c.dpi;
        EXPECT_EQ(g.right - g.left, c.side) << c.dpi;
        EXPECT_EQ(g.bottom - g.top, c.side) << c.dpi;
    }
}

// Only the glyph is hot: a click beside it does nothing, a press that leaves the glyph before
// its release does nothing, a click on it asks the dialog to clear the target.
TEST_F(SmallButtons, OnlyAReleaseOnTheGlyphClicks)
{
    button.SetTarget(5013);
    session.Click(button.m_hWnd, POINT{26, 8});
    EXPECT_TRUE(host.cleared.empty()) << "beside the glyph";

    const POINT at = GlyphCentre();
    session.MoveTo(button.m_hWnd, at);
    EXPECT_EQ(button.m_bHot, 1);
    EXPECT_EQ(::GetCapture(), button.m_hWnd) << "held while hot, to see the mouse leave";
    POINT screen = at;
    ::ClientToScreen(button.m_hWnd, &screen);
    ::PlatformInjectMouse(WM_LBUTTONDOWN, screen, MK_LBUTTON);
    session.PumpUntilIdle();
    POINT off{26, 28};
    ::ClientToScreen(button.m_hWnd, &off);
    ::PlatformInjectMouse(WM_MOUSEMOVE, off, MK_LBUTTON);
    session.PumpUntilIdle();
    EXPECT_EQ(button.m_bHot, 0);
    ::PlatformInjectMouse(WM_LBUTTONUP, off, 0);
    session.PumpUntilIdle();
    EXPECT_TRUE(host.cleared.empty()) << "released off the glyph";

    session.Click(button.m_hWnd, at);
    EXPECT_EQ(host.cleared, (std::vector<UINT>{5013}));
}

// The hand cursor over the glyph only.
TEST_F(SmallButtons, TheHandShowsOverTheGlyph)
{
    button.SetTarget(5013);
    const HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND);
    session.MoveTo(button.m_hWnd, GlyphCentre());
    ::SendMessageW(button.m_hWnd, WM_SETCURSOR, (WPARAM)button.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), hand);
    session.MoveTo(button.m_hWnd, POINT{26, 28});
    ::SendMessageW(button.m_hWnd, WM_SETCURSOR, (WPARAM)button.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(::GetCursor(), hand) << "beside the glyph";
}

// A clear button without a target is disabled and draws its cross grey; with one, in the
// text colour. The face stands on the parent's own background colour.
TEST_F(SmallButtons, WithoutATargetTheClearButtonIsDisabledAndGrey)
{
    button.SetTarget(0);
    EXPECT_FALSE(button.IsWindowEnabled());
    EXPECT_EQ(button.GetGlyphState(), epSmallButton::StateDisabled);
    EXPECT_EQ(epClearButton::GlyphColour(epSmallButton::StateDisabled), ::GetSysColor(COLOR_BTNSHADOW));
    button.Invalidate();
    session.PumpUntilIdle();
    const ui::Image grey = session.Snapshot(button.m_hWnd);
    ASSERT_TRUE(grey.valid());
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const DWORD shadowArgb = 0xFF000000 | (GetRValue(shadow) << 16) | (GetGValue(shadow) << 8) | GetBValue(shadow);
    const RECT g = epSmallButton::GetGlyphRect();
    const int mid = (g.left + g.right) / 2;
    EXPECT_GT(grey.Count(shadowArgb, mid - 2, (g.top + g.bottom) / 2 - 2, mid + 3, (g.top + g.bottom) / 2 + 3), 0)
        << "the cross's middle in the shadow colour";
    const DWORD back = 0xFF000000 | (GetRValue(kHostBack) << 16) | (GetGValue(kHostBack) << 8) | GetBValue(kHostBack);
    EXPECT_EQ(grey.Pixel(25, 2), back) << "the parent's colour continues behind the face";

    button.SetTarget(5014);
    EXPECT_TRUE(button.IsWindowEnabled());
    EXPECT_EQ(button.GetGlyphState(), epSmallButton::StateNormal);
}
