// The text style dialog driven through its window over a private copy of a style sheet's text
// styles: the change bits of each kind of edit, the marker colours and their profile keys, the
// factory and default buttons, the quick set, and what a sheet without a document hides.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>

#include "app/dialogs/text/epdlgquickset.h"
#include "app/dialogs/text/epdlgtextformat.h"
#include "app/dialogs/text/eptabasiantypography.h"
#include "app/dialogs/text/eptabformulasize.h"
#include "app/dialogs/text/eptabformulastyle.h"
#include "app/dialogs/text/eptabwriteformat.h"
#include "app/dialogs/text/tests/edgetemplatefixture.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/shell/epbitmaploader.h"
#include "document/doc/esbasedoc.h"
#include "document/style/esfontsheet.h"
#include "document/style/eskinsoku.h"
#include "document/style/esstylesheet.h"
#include "document/testing/globalsheet_fixture.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xprofile.h"
#include "ui/controls/xzfile.h"
#include "document/core/ephost.h"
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
                {3246, u"No Color"},
                {2134, u"Formula Size"},
                {2135, u"Formula Style"},
                {2339, u"Asian Typography"},
                {2437, u"Simplified Chinese\tTraditional Chinese\tKorean\tJapanese\t"}})
    {
    }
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
    // Last: made after the folders it reads, dropped before the rest.
    estest::FreshGlobalSheet fresh;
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
            EXPECT_TRUE(image.SavePng(testsupport::DialogPicture("text-style.png")));
        },
        IDCANCEL);
}
} // namespace

namespace
{
// A size outside its range, on a page not shown, keeps the dialog open on that page with the
// range message and applies no page; an emptied edit passes and keeps its value.
TEST_F(TextFormatDialog, ABadSizeKeepsTheDialogOpenAndAppliesNothing)
{
    epDlgTextFormat dialog(&sheet, nullptr);
    const WORD integral = sheet.m_wRatiosA[0];
    bool stayed = false, onSizePage = false;
    size_t told = 0;
    session.OnModal(IDD_TEXT_FORMAT,
                    [&](HWND h)
                    {
                        epTabFormulaSize* size = dialog.GetFormulaSizePage();
                        ASSERT_NE(size, nullptr);
                        dialog.GetWriteFormatPage()->m_faces[kVariable].SelectFontID(beta);
                        ::SetWindowTextW(size->m_edits[0].m_hWnd, u"400");
                        ::SetWindowTextW(size->m_edits[3].m_hWnd, u"");
                        const size_t before = messages.texts.size();
                        messages.answers.push_back(IDOK);
                        session.Click(IDOK);
                        told = messages.texts.size() - before;
                        stayed = ::IsWindow(h) && ::IsWindowVisible(h);
                        onSizePage = dialog.GetTab().GetActivePage() == size;
                        ::SetWindowTextW(size->m_edits[0].m_hWnd, u"250");
                        session.Click(IDOK);
                    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(onSizePage) << "the page with the bad value is shown";
    EXPECT_EQ(told, 1u) << "the range message";
    EXPECT_EQ(dialog.GetChangeMask(), 0x2u | 0x10000u) << "applied once, after the value was mended";
    EXPECT_EQ(dialog.GetFontSheet()->m_wRatiosA[0], 250);
    EXPECT_EQ(dialog.GetFontSheet()->m_wRatiosB[1], sheet.m_wRatiosB[1]) << "the emptied edit kept its value";
    EXPECT_EQ(sheet.m_wRatiosA[0], integral) << "the caller's sheet is the caller's to change";
}

// Focusing an edit shows its row's picture: the second-level summation picture 20, drawn when
// its file lies beside the program; a row without a picture (the matrix spacing) leaves the box
// white.
TEST_F(TextFormatDialog, FocusShowsThePictureOfTheRow)
{
    zwstr file;
    file.Format(u"%sImages\\Fromula20.gif", epGetAppPath().GetString());
    const bool present = xzFileExist(file.GetString(), 0) != 0;
    struct Seen
    {
        int picture = -1;
        bool image = false;
        int ink = 0;
        DWORD centre = 0;
    } seen[2];
    epDlgTextFormat dialog(&sheet, nullptr);
    session.OnModal(IDD_TEXT_FORMAT,
                    [&](HWND)
                    {
                        epTabFormulaSize* size = dialog.GetFormulaSizePage();
                        dialog.GetTab().SelFromPWnd(size);
                        session.PumpUntilIdle();
                        const int edits[2] = {3, 13};
                        for (int k = 0; k < 2; k++)
                        {
                            size->m_edits[edits[k]].SetFocus();
                            session.PumpUntilIdle();
                            seen[k].picture = size->GetPicture();
                            seen[k].image = size->HasPictureImage();
                            ui::Image shot = session.SurfaceSnapshot(size->m_hWnd);
                            RECT box{};
                            ::GetWindowRect(::GetDlgItem(size->m_hWnd, IDC_FS_PICTURE), &box);
                            ::MapWindowPoints(nullptr, size->m_hWnd, (POINT*)&box, 2);
                            if (!shot.valid()) continue;
                            seen[k].ink = shot.InkApart(RECT{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2}, 60);
                            seen[k].centre = shot.Pixel((box.left + box.right) / 2, box.bottom - 3) & 0xFFFFFF;
                        }
                        session.Click(IDCANCEL);
                    });
    dialog.DoModal();
    EXPECT_EQ(seen[0].picture, 20) << "the second-level summation";
    EXPECT_EQ(seen[0].image, present);
    if (present)
    {
        EXPECT_GT(seen[0].ink, 30) << "the picture is drawn";
    }
    EXPECT_EQ(seen[1].picture, 0);
    EXPECT_FALSE(seen[1].image);
    EXPECT_EQ(seen[1].ink, 0) << "a white box";
    EXPECT_EQ(seen[1].centre, 0xFFFFFFu);
}

// A click on the left half of the fraction box, the right one chosen, clears bit 8 and
// reports 0x1000000; a second click there changes nothing; compacting clears bit 15.
TEST_F(TextFormatDialog, ChoiceBoxesAndCompacting)
{
    const struct
    {
        const char* name;
        DWORD before;
        int clicks;
        bool compact;
        DWORD mask;
        DWORD after;
    } cases[] = {
        {"left half", 0x8100, 1, false, 0x1000000, 0x8000},
        {"left half twice", 0x8100, 2, false, 0x1000000, 0x8000},
        {"left half when chosen", 0x8000, 1, false, 0, 0x8000},
        {"compacting", 0x8000, 0, true, 0x20000000, 0x0000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        sheet.m_dwFormulaOptions = 0x12340000 | c.before;
        epDlgTextFormat dialog(&sheet, nullptr);
        session.OnModal(IDD_TEXT_FORMAT,
                        [&](HWND)
                        {
                            epTabFormulaStyle* style = dialog.GetFormulaStylePage();
                            dialog.GetTab().SelFromPWnd(style);
                            session.PumpUntilIdle();
                            const RECT left = style->ChoiceHalf(0, 0);
                            for (int i = 0; i < c.clicks; i++)
                            {
                                session.Click(style->ChoiceWindow(0), POINT{(left.left + left.right) / 2, (left.top + left.bottom) / 2});
                                session.Advance(1000);
                            }
                            if (c.compact) session.Click(::GetDlgItem(style->m_hWnd, IDC_FST_COMPACT), POINT{3, 3});
                            session.Click(IDOK);
                        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetChangeMask(), c.mask);
        EXPECT_EQ(dialog.GetFontSheet()->m_dwFormulaOptions, 0x12340000 | c.after);
    }
}

// "Set as Default" on the formula style page gives the default sheet the page's bits 0-15 and the
// tolerance, and leaves the default sheet's own bits 16-31 as they were.
TEST_F(TextFormatDialog, SetAsDefaultKeepsTheDefaultSheetsHighBits)
{
    esBaseDoc doc(nullptr);
    esStyleSheet* own = doc.GetStyleSheet();
    ASSERT_NE(own, nullptr);
    own->Initialize();
    own->CheckMakeFont0();
    own->m_dwFormulaOptions = 0x12348000;
    esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet();
    ASSERT_NE(global, nullptr);
    global->m_dwFormulaOptions = 0xABCD0000 | 0x8000;
    epDlgTextFormat dialog(own, nullptr);
    bool shown = false;
    session.OnModal(IDD_TEXT_FORMAT,
                    [&](HWND)
                    {
                        epTabFormulaStyle* style = dialog.GetFormulaStylePage();
                        dialog.GetTab().SelFromPWnd(style);
                        session.PumpUntilIdle();
                        HWND set = ::GetDlgItem(style->m_hWnd, IDC_FST_SET_DEFAULT);
                        shown = ::IsWindowVisible(set) != FALSE;
                        session.Click(::GetDlgItem(style->m_hWnd, IDC_FST_COMPACT), POINT{3, 3});
                        ::SetWindowTextW(style->m_tolerance.m_hWnd, u"40");
                        session.Click(set, POINT{3, 3});
                        session.Click(IDOK);
                    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_TRUE(shown) << "a document's sheet offers Set as Default";
    EXPECT_EQ(dialog.GetFontSheet()->m_dwFormulaOptions, 0x12340000u) << "compacting cleared on the copy";
    EXPECT_EQ(global->m_dwFormulaOptions, 0xABCD0000u) << "the default sheet's bits 16-31 stay, 0-15 are the page's";
    EXPECT_EQ(global->m_wFormulaSpacing, 40);
}

// The tolerance takes 10 to 100 (default 20); "St&rict" is there for Japanese only; custom
// characters typed for one language stay with it when another is chosen.
TEST_F(TextFormatDialog, ToleranceStrictRulesAndCustomCharacters)
{
    EXPECT_EQ(sheet.m_wFormulaSpacing, 20);
    epDlgTextFormat dialog(&sheet, nullptr);
    bool strict[4] = {}, refused = false;
    session.OnModal(IDD_TEXT_FORMAT,
                    [&](HWND h)
                    {
                        epTabFormulaStyle* style = dialog.GetFormulaStylePage();
                        dialog.GetTab().SelFromPWnd(style);
                        ::SetWindowTextW(style->m_tolerance.m_hWnd, u"5");
                        messages.answers.push_back(IDOK);
                        session.Click(IDOK);
                        refused = ::IsWindow(h) != FALSE;
                        ::SetWindowTextW(style->m_tolerance.m_hWnd, u"35");
                        epTabAsianTypography* asian = dialog.GetAsianPage();
                        dialog.GetTab().SelFromPWnd(asian);
                        session.PumpUntilIdle();
                        HWND language = ::GetDlgItem(asian->m_hWnd, IDC_AT_LANGUAGE);
                        auto choose = [&](int index)
                        {
                            ::SendMessageW(language, CB_SETCURSEL, (WPARAM)index, 0);
                            asian->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_AT_LANGUAGE, CBN_SELCHANGE), (LPARAM)language);
                            session.PumpUntilIdle();
                        };
                        for (int i = 0; i < 4; i++)
                        {
                            choose(i);
                            strict[i] = ::IsWindowEnabled(::GetDlgItem(asian->m_hWnd, IDC_AT_TYPE_FIRST + 1)) != FALSE;
                        }
                        choose(0);
                        session.Click(::GetDlgItem(asian->m_hWnd, IDC_AT_TYPE_FIRST + 2), POINT{3, 3});
                        ::SetWindowTextW(::GetDlgItem(asian->m_hWnd, IDC_AT_NOT_END), u"([");
                        ::SetWindowTextW(::GetDlgItem(asian->m_hWnd, IDC_AT_NOT_START), u")]");
                        choose(1);
                        session.Click(IDOK);
                    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_TRUE(refused) << "5 is below the tolerance's range";
    EXPECT_EQ(dialog.GetChangeMask(), 0x8000000u);
    EXPECT_EQ(dialog.GetFontSheet()->m_wFormulaSpacing, 35);
    EXPECT_FALSE(strict[0]);
    EXPECT_FALSE(strict[1]);
    EXPECT_FALSE(strict[2]);
    EXPECT_TRUE(strict[3]);
    esKKChars* chinese = dialog.GetFontSheet()->m_kinsoku.GetAt(0);
    ASSERT_NE(chinese, nullptr);
    EXPECT_EQ(chinese->GetMode(), 2);
    zwstr first, last;
    chinese->GetFirstString(first);
    chinese->GetLastString(last);
    EXPECT_EQ(std::u16string(first.GetString()), u"([");
    EXPECT_EQ(std::u16string(last.GetString()), u")]");
    EXPECT_EQ(dialog.GetFontSheet()->m_kinsoku.GetActive(), 1);
}
} // namespace

namespace
{
// The formula style page's picture: the chosen half of each choice box is framed in the
// highlight colour, the other not. It goes to build/test-output/dialogs/formula-style.png.
TEST_F(TextFormatDialog, FormulaStylePicture)
{
    sheet.m_dwFormulaOptions = (sheet.m_dwFormulaOptions & ~(DWORD)0x500) | 0x100; // fraction right, root left
    epDlgTextFormat dialog(&sheet, nullptr);
    session.OnModal(IDD_TEXT_FORMAT,
                    [&](HWND h)
                    {
                        epTabFormulaStyle* style = dialog.GetFormulaStylePage();
                        dialog.GetTab().SelFromPWnd(style);
                        for (int box = 0; box < 3; box++) ::InvalidateRect(style->ChoiceWindow(box), nullptr, FALSE);
                        session.PumpUntilIdle();
                        ui::Image shot = session.SurfaceSnapshot(h);
                        ASSERT_TRUE(shot.valid());
                        // The snapshot's pixels are 0xRRGGBB, a COLORREF 0xBBGGRR.
                        const COLORREF sys = ::GetSysColor(COLOR_HIGHLIGHT);
                        const DWORD highlight = ((DWORD)GetRValue(sys) << 16) | ((DWORD)GetGValue(sys) << 8) | GetBValue(sys);
                        for (int box : {0, 1})
                        {
                            RECT outer{}, inner{};
                            ::GetWindowRect(h, &outer);
                            ::GetWindowRect(style->ChoiceWindow(box), &inner);
                            const int x0 = inner.left - outer.left, y0 = inner.top - outer.top;
                            const RECT left = style->ChoiceHalf(box, 0), right = style->ChoiceHalf(box, 1);
                            const DWORD leftFrame = shot.Pixel(x0 + left.left, y0 + (left.top + left.bottom) / 2) & 0xFFFFFF;
                            const DWORD rightFrame = shot.Pixel(x0 + right.left, y0 + (right.top + right.bottom) / 2) & 0xFFFFFF;
                            const int chosen = style->GetChoice(box);
                            EXPECT_EQ(chosen, box == 0 ? 1 : 0);
                            EXPECT_EQ((chosen ? rightFrame : leftFrame), highlight) << box;
                            EXPECT_NE((chosen ? leftFrame : rightFrame), highlight) << box;
                        }
                        EXPECT_TRUE(shot.SavePng(testsupport::DialogPicture("formula-style.png")));
                        session.Click(IDCANCEL);
                    });
    dialog.DoModal();
}
} // namespace

namespace
{
// The formula style page draws the bracket placements around a fraction (with the red centre
// line) where the centre line's place lies, and the bracket families left of their radio rows,
// from the pictures drawn beside the program at build time.
TEST_F(TextFormatDialog, FormulaStyleShowsTheBracketPictures)
{
    eg_gui::GBitmapLoader* kept = eg_gui::GBitmapLoader::m_pInstace;
    {
        epBitmapLoader loader;
        for (const auto& [id, w, h] : {std::tuple<UINT, LONG, LONG>{1871, 182, 56}, {1873, 152, 43}})
        {
            HBITMAP bitmap = loader.LoadBitmap(id);
            ASSERT_NE(bitmap, nullptr) << id << ": not drawn beside the program";
            BITMAP info{};
            ::GetObjectW(bitmap, sizeof info, &info);
            EXPECT_EQ(w, info.bmWidth) << id;
            EXPECT_EQ(h, info.bmHeight) << id;
            ::DeleteObject(bitmap);
        }
        int red = 0, ink = 0;
        epDlgTextFormat dialog(&sheet, nullptr);
        session.OnModal(IDD_TEXT_FORMAT,
                        [&](HWND h)
                        {
                            epTabFormulaStyle* style = dialog.GetFormulaStylePage();
                            dialog.GetTab().SelFromPWnd(style);
                            ::InvalidateRect(style->GetSafeHwnd(), nullptr, TRUE);
                            session.PumpUntilIdle();
                            ui::Image shot = session.SurfaceSnapshot(h);
                            ASSERT_TRUE(shot.valid());
                            RECT outer{}, page{}, line{}, first{};
                            ::GetWindowRect(h, &outer);
                            ::GetWindowRect(style->GetSafeHwnd(), &page);
                            style->GetItemRect(IDC_FST_CENTRE_LINE, &line);
                            style->GetItemRect(IDC_FST_BRACKET_FIRST, &first);
                            const int dx = page.left - outer.left, dy = page.top - outer.top;
                            const int centre = (line.top + line.bottom) / 2;
                            for (int y = centre - 27; y < centre + 28; y++)
                                for (int x = line.left; x < line.left + 180; x++)
                                {
                                    const DWORD p = shot.Pixel(x + dx, y + dy) & 0xFFFFFF;
                                    const int r = (int)(p >> 16), g = (int)((p >> 8) & 0xFF), b = (int)(p & 0xFF);
                                    if (r > g + 80 && r > b + 80) ++red;
                                }
                            for (int y = first.top - 3; y < first.top + 17; y++)
                                for (int x = zPixel(38); x < zPixel(38) + 150; x++)
                                    if ((shot.Pixel(x + dx, y + dy) & 0xFF) < 0x60) ++ink;
                            EXPECT_TRUE(shot.SavePng(testsupport::DialogPicture("formula-style-brackets.png")));
                            session.Click(IDCANCEL);
                        });
        dialog.DoModal();
        EXPECT_GT(red, 100) << "no centre line in the alignment picture";
        EXPECT_GT(ink, 40) << "no brackets left of the first row";
    }
    eg_gui::GBitmapLoader::m_pInstace = kept;
}
} // namespace
