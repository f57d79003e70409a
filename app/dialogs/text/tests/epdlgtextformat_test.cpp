// The text style dialog driven through its window over a private copy of a style sheet's text
// styles: the change bits of each kind of edit, the marker colours and their profile keys, the
// factory and default buttons, the quick set, and what a sheet without a document hides.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/dialogs/text/epdlgquickset.h"
#include "app/dialogs/text/epdlgtextformat.h"
#include "app/dialogs/text/eptabwriteformat.h"
#include "app/dialogs/text/tests/edgetemplatefixture.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xprofile.h"
#include "ui/tests/uifixture.h"

namespace
{
constexpr int kVariable = 3, kLcGreek = 4, kSymbol = 6, kUcLatin = 10, kCustom1Face = 9, kLatin = 0, kAsian = 1;

// The marker colours are process-wide: each test starts from known ones and leaves them so.
struct MarkerColours
{
    MarkerColours() : saved{esFontSheet::g_crMathType, esFontSheet::g_crCustType1, esFontSheet::g_crCustType2}
    {
        esFontSheet::g_crMathType = 0xFF111111;
        esFontSheet::g_crCustType1 = 0xFF222222;
        esFontSheet::g_crCustType2 = 0xFF333333;
    }
    ~MarkerColours()
    {
        esFontSheet::g_crMathType = saved[0];
        esFontSheet::g_crCustType1 = saved[1];
        esFontSheet::g_crCustType2 = saved[2];
    }
    DWORD saved[3];
};

class TextFormatDialog : public ::testing::Test
{
public:
    TextFormatDialog()
        : host({{2341, u"Font"},
                {2003, u"Factory?"},
                {2004, u"Reset?"},
                {3246, u"No Color"}})
    {
        esStyleSheet::GetGlobalSheet()->Reset();
        esStyleSheet::GetGlobalSheet()->Initialize();
    }
    ~TextFormatDialog() override { esStyleSheet::GetGlobalSheet()->Reset(); }
    void SetUp() override
    {
        globalData.UpdateFonts();
        if (!faces.ready) GTEST_SKIP() << "the program's faces cannot be installed here";
        sheet.Initialize();
        sheet.CheckMakeFont0();
        beta = faces.Id(u"Beta Face");
    }
    void TearDown() override { CWnd::DeleteTempMap(); }

    // Runs the dialog, lets edit change the page, and ends it with button; answers the mask.
    DWORD Run(const std::function<void(epTabWriteFormat&)>& edit, int button = IDOK)
    {
        epDlgTextFormat dialog(&sheet, nullptr);
        session.OnModal(IDD_TEXT_FORMAT,
                        [&](HWND)
                        {
                            epTabWriteFormat* page = dialog.GetWriteFormatPage();
                            ASSERT_NE(page, nullptr);
                            edit(*page);
                            session.Click(button);
                        });
        EXPECT_EQ(dialog.DoModal(), button);
        session.ExpectModalsDone();
        if (button == IDOK) result.UpdateForm(dialog.GetFontSheet());
        return dialog.GetChangeMask();
    }
    void Click(epTabWriteFormat& page, int id)
    {
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(page.m_hWnd, id));
        session.PumpUntilIdle();
    }
    // A box clicked as the user does: it flips, then the page hears of it.
    void Toggle(epTabWriteFormat& page, int id)
    {
        HWND box = ::GetDlgItem(page.m_hWnd, id);
        ::SendMessageW(box, BM_SETCHECK, ::SendMessageW(box, BM_GETCHECK, 0, 0) ? BST_UNCHECKED : BST_CHECKED, 0);
        Click(page, id);
    }

    uitest::UserFolders folders;
    paratest::TextHost host;
    paratest::NamedFaces faces;
    paratest::DocumentColours colours;
    edgetest::Messages messages;
    MarkerColours markers;
    ui::Session session;
    esStyleSheet sheet{nullptr};
    // What the caller would take over on OK.
    esFontSheet result{(esStyleSheet*)nullptr};
    WORD beta = 0xFFFF;
};

// Each edit reports its own bit: a face of a kind its kind's bit (U.C.Latin the one of
// L.C.Greek), the custom-2 marker 0x4000, the custom-1 marker colour its sheet bit 0x200, an
// untouched page nothing.
TEST_F(TextFormatDialog, EachEditReportsItsBit)
{
    const struct
    {
        const char* name;
        std::function<void(TextFormatDialog&, epTabWriteFormat&)> edit;
        DWORD mask;
    } cases[] = {
        {"nothing", [](TextFormatDialog&, epTabWriteFormat&) {}, 0},
        {"Variable face", [](TextFormatDialog& t, epTabWriteFormat& p) { p.m_faces[kVariable].SelectFontID(t.beta); }, 0x2},
        {"L.C.Greek face", [](TextFormatDialog& t, epTabWriteFormat& p) { p.m_faces[kLcGreek].SelectFontID(t.beta); }, 0x4},
        {"U.C.Latin face", [](TextFormatDialog& t, epTabWriteFormat& p) { p.m_faces[kUcLatin].SelectFontID(t.beta); }, 0x4},
        {"Latin face", [](TextFormatDialog& t, epTabWriteFormat& p) { p.m_faces[kLatin].SelectFontID(t.beta); }, 0x1000},
        {"L.C.Greek bold",
         [](TextFormatDialog& t, epTabWriteFormat& p) { t.Toggle(p, epTabWriteFormat::BoldControl(kLcGreek)); }, 0x4},
        {"custom-2 marker", [](TextFormatDialog& t, epTabWriteFormat& p) { t.Toggle(p, IDC_WF_CUSTOM2_MARKER); }, 0x4000},
        {"math marker", [](TextFormatDialog& t, epTabWriteFormat& p) { t.Toggle(p, IDC_WF_MATH_MARKER); }, 0x400},
        {"chemistry", [](TextFormatDialog& t, epTabWriteFormat& p) { t.Toggle(p, IDC_WF_CHEMISTRY); }, 0x400},
        {"custom-1 marker colour", [](TextFormatDialog&, epTabWriteFormat& p) { p.m_colors[1].SetColor(0xFF00AA00); }, 0x200},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        sheet.m_dwFlags = 0xE; // the three markers on, no chemistry
        EXPECT_EQ(Run([&](epTabWriteFormat& page) { c.edit(*this, page); }), c.mask);
    }
    EXPECT_EQ(esFontSheet::g_crCustType1, 0xFF00AA00u) << "the marker colour itself changed";
    EXPECT_EQ(sheet.m_crCustom1, 0u) << "the document's colour stayed";
}

// A Variable face reaches the sheet the caller takes over; Cancel gives nothing.
TEST_F(TextFormatDialog, AFaceReachesTheCopyOnlyOnOk)
{
    EXPECT_EQ(Run([&](epTabWriteFormat& page) { page.m_faces[kVariable].SelectFontID(beta); }, IDCANCEL), 0u);
    Run([&](epTabWriteFormat& page) { page.m_faces[kVariable].SelectFontID(beta); });
    EXPECT_EQ(result.GetSlot(kVariable).m_wFontID, beta);
    EXPECT_EQ(std::u16string(result.GetSlot(kVariable).m_szName), u"Beta Face");
    EXPECT_EQ(result.GetSlot(kSymbol).m_wFontID, sheet.GetSlot(kSymbol).m_wFontID);
}

// With the math marker on, a new math colour becomes the marker colour and the profile's, and
// the sheet's math colour stays; with it off the sheet's colour changes.
TEST_F(TextFormatDialog, TheMathColourGoesWhereItsMarkerSays)
{
    sheet.m_dwFlags = 0xE;
    sheet.m_crMath = 0xFF444444;
    EXPECT_EQ(Run([&](epTabWriteFormat& page) { page.m_colors[0].SetColor(0xFF0000FF); }), 0x1000000u);
    EXPECT_EQ(esFontSheet::g_crMathType, 0xFF0000FFu);
    EXPECT_EQ(result.m_crMath, 0xFF444444u);
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"MathTypeColor", 0), 0xFF0000FFu);
    sheet.m_dwFlags = 0xC;
    EXPECT_EQ(Run([&](epTabWriteFormat& page) { page.m_colors[0].SetColor(0xFF00FF00); }), 0x100u);
    EXPECT_EQ(result.m_crMath, 0xFF00FF00u);
    EXPECT_EQ(esFontSheet::g_crMathType, 0xFF0000FFu);
}

// Reset to Default without profile keys shows the reset marker colours; Factory Settings the
// factory ones; a No to the question changes nothing.
TEST_F(TextFormatDialog, FactoryAndResetColours)
{
    sheet.m_dwFlags = 0xE;
    const struct
    {
        int button;
        int answer;
        DWORD shown[3];
    } cases[] = {
        {IDC_WF_RESET, IDOK, {0xFF7030A0, 0xFF008000, 0xFF000080}},
        {IDC_WF_FACTORY, IDOK, {0xFF7B4B23, 0xFF008000, 0xFF000080}},
        {IDC_WF_FACTORY, IDCANCEL, {0xFF111111, 0xFF222222, 0xFF333333}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button);
        DWORD shown[3] = {};
        Run(
            [&](epTabWriteFormat& page)
            {
                messages.answers.push_back(c.answer);
                Click(page, c.button);
                for (int t = 0; t < 3; t++) shown[t] = page.m_colors[t].GetColor();
            },
            IDCANCEL);
        for (int t = 0; t < 3; t++) EXPECT_EQ(shown[t], c.shown[t]) << t;
    }
}

// Quick set takes the Variable face as its preset and gives its face to every formula kind
// but the symbols; the custom kinds keep theirs.
TEST_F(TextFormatDialog, QuickSetLeavesSymbolsAndCustomKinds)
{
    WORD preset = 0;
    const WORD variable = sheet.GetSlot(kVariable).m_wFontID;
    Run(
        [&](epTabWriteFormat& page)
        {
            session.OnModal(IDD_QUICKSET,
                            [&](HWND h)
                            {
                                auto* quick = dynamic_cast<epDlgQuickSet*>(CWnd::FromHandlePermanent(h));
                                ASSERT_NE(quick, nullptr);
                                preset = quick->m_wFontID;
                                quick->m_face.SelectFontID(beta);
                                session.Click(IDOK);
                            });
            Click(page, IDC_WF_QUICKSET);
        });
    EXPECT_EQ(preset, variable);
    for (int k : {2, 3, 4, 5, 7, 8, 10}) EXPECT_EQ(result.GetSlot(k).m_wFontID, beta) << k;
    for (int k : {kSymbol, kCustom1Face, kLatin, kAsian}) EXPECT_EQ(result.GetSlot(k).m_wFontID, sheet.GetSlot(k).m_wFontID) << k;
}

// A sheet without a document hides "Set as Default"; the marker check switches the colour the
// button shows between the marker and the document colour.
TEST_F(TextFormatDialog, WithoutADocumentNoDefaultsAndTheMarkerSwitchesTheColour)
{
    sheet.m_dwFlags = 0xE;
    sheet.m_crCustom2 = 0xFF555555;
    bool visible = true;
    DWORD before = 0, after = 0;
    Run(
        [&](epTabWriteFormat& page)
        {
            visible = ::IsWindowVisible(::GetDlgItem(page.m_hWnd, IDC_WF_SET_DEFAULT)) != FALSE;
            before = page.m_colors[2].GetColor();
            Toggle(page, IDC_WF_CUSTOM2_MARKER);
            after = page.m_colors[2].GetColor();
        },
        IDCANCEL);
    EXPECT_FALSE(visible);
    EXPECT_EQ(before, 0xFF333333u);
    EXPECT_EQ(after, 0xFF555555u);
}
} // namespace

namespace
{
// The dialog's picture, with ink in the page's rows; it goes to
// build/test-output/dialogs/text-style.png.
TEST_F(TextFormatDialog, Picture)
{
    sheet.m_dwFlags = 0xE;
    Run(
        [&](epTabWriteFormat& page)
        {
            HWND dialog = ::GetParent(::GetParent(page.m_hWnd));
            ::InvalidateRect(dialog, nullptr, TRUE);
            session.PumpUntilIdle();
            ui::Image image = session.Snapshot(dialog);
            ASSERT_TRUE(image.valid());
            RECT row{}, outer{};
            ::GetWindowRect(::GetDlgItem(page.m_hWnd, epTabWriteFormat::FaceControl(kVariable)), &row);
            ::GetWindowRect(dialog, &outer);
            EXPECT_GT(image.InkApart(RECT{row.left - outer.left, row.top - outer.top, row.right - outer.left,
                                          row.bottom - outer.top},
                                     30),
                      10)
                << "the Variable face";
            const std::string folder = testsupport::OutputDir() + "/dialogs";
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(image.SavePng(folder + "/text-style.png"));
        },
        IDCANCEL);
}
} // namespace
