// The options dialog and the Auto Snap dialog: the pages each edition gets, the frame's delays
// in steps of 50 ms, a page that refuses OK leaving every word as it was, the input page's
// dependent box and the key filter switch, and the snap word the boxes rebuild.
#include "app/tests/docfixture.h"

#include "app/dialogs/page/epdlgoptions.h"
#include "app/dialogs/page/epdlgsnappoint.h"
#include "document/core/essettings.h"
#include "ui/controls/xprofile.h"
#include "ui/frame/xmdiframewnd.h"

using doctest::DocFixture;

namespace
{
class OptionsTest : public DocFixture
{
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        kept = esSetting::m_Options;
        ui = xMDIFrameWnd::m_dwUIOption, tab = xMDIFrameWnd::m_dwTabDelay, button = xMDIFrameWnd::m_dwButtonDelay;
        hook = (int)xProfile().GetInt(u"Settings", u"KeyHook", 0);
    }
    void TearDown() override
    {
        esSetting::m_Options = kept;
        xMDIFrameWnd::m_dwUIOption = ui, xMDIFrameWnd::m_dwTabDelay = tab, xMDIFrameWnd::m_dwButtonDelay = button;
        xProfile().WriteInt(u"Settings", u"KeyHook", hook);
        DocFixture::TearDown();
    }
    bool Checked(int page, int id) { return ::IsDlgButtonChecked(session.Page(page), id) == BST_CHECKED; }
    tag_OPTIONS kept{};
    DWORD ui = 0, tab = 0, button = 0;
    int hook = 0;
};
} // namespace

TEST_F(OptionsTest, TheNetworkPageBelongsToOneEditionAndShowsItsChoicesDisabled)
{
    // (edition, pages)
    const std::pair<const char16_t*, int> cases[] = {{u"Varnica", 3}, {u"", 3}, {u"Strivant", 4}};
    for (const auto& [edition, pages] : cases)
    {
        SCOPED_TRACE(testsupport::U8(edition));
        epDlgOptions dialog(frame, zwstr(edition));
        session.OnModal(IDD_OPTIONS, [&](HWND) {
            EXPECT_EQ(dialog.m_tab.GetPageCount(), pages);
            EXPECT_EQ(dialog.m_pNetwork != nullptr, pages == 4);
            if (pages == 4)
            {
                session.Tab(IDC_OPTIONS_TAB).Select(3);
                HWND network = session.Page(IDD_OPTIONS_NETWORK);
                ASSERT_NE(network, nullptr);
                for (int id = 5016; id <= 5019; ++id)
                {
                    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(network, id))) << id;
                    EXPECT_EQ(::IsDlgButtonChecked(network, id), (UINT)BST_UNCHECKED) << id;
                }
            }
            session.Click(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        session.ExpectModalsDone();
        EXPECT_EQ(dialog.m_nTransport, -1);
    }
}

TEST_F(OptionsTest, DelaysAreShownAndStoredInStepsOfFiftyMilliseconds)
{
    xMDIFrameWnd::m_dwTabDelay = 175;
    xMDIFrameWnd::m_dwButtonDelay = 250;
    xMDIFrameWnd::m_dwUIOption = 1 | 2 | 0x10;
    epDlgOptions dialog(frame);
    session.OnModal(IDD_OPTIONS, [&](HWND) {
        session.Tab(IDC_OPTIONS_TAB).Select(2);
        HWND page = session.Page(IDD_OPTIONS_SHORTCUT);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(::SendDlgItemMessageW(page, IDC_OPTIONS_TABDELAY, CB_GETCURSEL, 0, 0), 3);
        EXPECT_EQ(::SendDlgItemMessageW(page, IDC_OPTIONS_BUTTONDELAY, CB_GETCURSEL, 0, 0), 5);
        EXPECT_EQ(::SendDlgItemMessageW(page, IDC_OPTIONS_TABDELAY, CB_GETCOUNT, 0, 0), 21);
        EXPECT_TRUE(Checked(IDD_OPTIONS_SHORTCUT, 5046));
        EXPECT_FALSE(Checked(IDD_OPTIONS_SHORTCUT, 5047));
        EXPECT_TRUE(Checked(IDD_OPTIONS_SHORTCUT, 5048));
        ::CheckDlgButton(page, 5047, BST_CHECKED);
        ::CheckDlgButton(page, 5048, BST_UNCHECKED);
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(xMDIFrameWnd::m_dwTabDelay, 150u);
    EXPECT_EQ(xMDIFrameWnd::m_dwButtonDelay, 250u);
    EXPECT_EQ(xMDIFrameWnd::m_dwUIOption, 1u | 4u | 0x10u) << "bits above the three stay";
}

TEST_F(OptionsTest, APageThatRefusesOkLeavesEveryWordAsItWas)
{
    esSetting::m_Options.Options2 = 0x7C000F00;
    esSetting::m_Options.Options1 = 5345;
    // Without a main frame the shortcut page refuses; the view page's edit must not be taken.
    epDlgOptions dialog(nullptr);
    bool open = false;
    session.OnModal(IDD_OPTIONS, [&](HWND window) {
        ::CheckDlgButton(session.Page(IDD_OPTIONS_VIEW), 5479, BST_CHECKED);
        const LONG_PTR owner = ::SetWindowLongPtrW(window, GWLP_HWNDPARENT, 0);
        CWnd* mainWindow = AfxGetApp()->m_pMainWnd;
        AfxGetApp()->m_pMainWnd = nullptr;
        session.Click(IDOK);
        AfxGetApp()->m_pMainWnd = mainWindow;
        ::SetWindowLongPtrW(window, GWLP_HWNDPARENT, owner);
        open = ::IsWindow(window) && ::IsWindowVisible(window);
        EXPECT_EQ(esSetting::m_Options.Options2, 0x7C000F00u) << "the view page was applied";
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_TRUE(open);
    EXPECT_EQ(esSetting::m_Options.Options2, 0x7C000F00u);
    EXPECT_EQ(esSetting::m_Options.Options1, 5345u);
}

TEST_F(OptionsTest, TheInputPageWritesItsBitsAndTheKeyFilterSwitch)
{
    esSetting::m_Options.Options1 = 5345; // bits 0, 5, 6, 7, 10, 12
    xProfile().WriteInt(u"Settings", u"KeyHook", 0);
    int updates = 0;
    epDlgOptions dialog(frame, zwstr(), [&] { ++updates; });
    session.OnModal(IDD_OPTIONS, [&](HWND) {
        session.Tab(IDC_OPTIONS_TAB).Select(1);
        HWND page = session.Page(IDD_OPTIONS_INPUT);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, 5051))) << "5048 is on";
        // 5048 off: the smart space box goes with it.
        HWND math = ::GetDlgItem(page, 5048);
        ::SendMessageW(math, BM_CLICK, 0, 0);
        session.PumpUntilIdle();
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, 5051)));
        ::CheckDlgButton(page, 5049, BST_CHECKED);
        ::CheckDlgButton(page, IDC_OPTIONS_KEYHOOK, BST_CHECKED);
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(esSetting::m_Options.Options1, (5345u & ~128u) | 16u) << "bit 0 is left to the backup manager";
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"KeyHook", 0), 1u);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(xProfile().GetInt(u"Options", u"Options1", 0), esSetting::m_Options.Options1);
}

TEST(SnapWord, TheBoxesRebuildTheWordWithItsDerivedBits)
{
    // (checked bits, word)
    const std::pair<DWORD, DWORD> cases[] = {
        {0x0FFFFFFE, 0x07F77B5A},           // the default keeps only the listed and derived bits
        {0x03800000, 0x03802000},           // curve self alone among the intersections: bits 23 and 13
        {0x00010000, 0x00011000},           // line - line: bit 12
        {0x00100000, 0x00104000},           // arc - arc: bit 14
        {0xF0000001, 0},                    // no listed bit
    };
    for (const auto& [checked, word] : cases) EXPECT_EQ(epDlgSnapPoint::BuildWord(checked), word) << std::hex << checked;
}

TEST_F(OptionsTest, AutoSnapGroupsFollowTheirSwitchesAndKeepTheirStates)
{
    epDlgSnapPoint dialog(frame);
    dialog.SetSnapOption(0x0FFFFFFE);
    session.OnModal(IDD_SNAPPOINT, [&](HWND window) {
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(window, 5046)));
        // Auto Snap off: the seven object boxes are disabled at once.
        ::SendMessageW(::GetDlgItem(window, IDC_SNAP_AUTO), BM_CLICK, 0, 0);
        session.PumpUntilIdle();
        for (int id : {5046, 5047, 5052, 5048, 5053, 5622, 5055})
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, id))) << id;
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(window, 5049))) << "the intersection group follows its own switch";
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(dialog.GetSnapOption(), 0x07F77B5Au & ~0x01000000u) << "the disabled boxes' states are kept";
}
