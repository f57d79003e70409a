// The arrow style dialog through the UI driver: the pairing of the kinds above and below the line,
// what each page shows of the shapes' ends, what a click writes into the bag, Swap, Equal to
// another, the set-as list's default arrow, a missing end, and a picture of the end page.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/dialogs/shape/epdlglinecap.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/shell/epbitmaploader.h"
#include "base/zsystem.h"
#include "document/core/esprop.h"
#include "document/core/essettings.h"
#include "document/shapes/esshapeline.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
POINT CapCentre(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class LineCapDialogTest : public paratest::DialogTest
{
protected:
    LineCapDialogTest()
        : DialogTest({{IDS_LINECAP_START, u"Line Start"},
                      {IDS_LINECAP_END, u"Line End"},
                      {IDS_LINECAP_SIZES, u"1\t2\t3\t4\t5\t6\t7\t8\t"}}),
          bag(nullptr)
    {
        group = bag.GetPropGroup(ES_PROP_SHAPE_PEN, nullptr);
        savedArrow = esSetting::m_dwDefArrow;
        esSetting::m_dwDefArrow = 0x04000404;
    }
    ~LineCapDialogTest() override { esSetting::m_dwDefArrow = savedArrow; }

    // Both ends of one shape: kinds and sizes as the shape stores them.
    void Ends(int startKind, int startSize, int endKind, int endSize)
    {
        group->AddItem(ES_PROP_START_ARROW, startKind);
        group->AddItem(ES_PROP_START_ARROW_SIZE, startSize);
        group->AddItem(ES_PROP_END_ARROW, endKind);
        group->AddItem(ES_PROP_END_ARROW_SIZE, endSize);
    }
    int Value(WORD id) { return group->Find(id) ? group->Find(id)->GetIntValue() : -100; }
    int State(WORD id) { return group->Find(id) ? group->Find(id)->GetModifyState() : -100; }

    INT_PTR Run(std::function<void(HWND, epDlgLineCap&)> fn, int button)
    {
        epDlgLineCap dialog(group, nullptr);
        return paratest::RunModal(session, dialog, IDD_EPDLGLINECAP, fn, button);
    }

    static void Select(HWND dialog, int entry)
    {
        ::SendMessageW(::GetDlgItem(dialog, IDC_LINECAP_SETAS), CB_SETCURSEL, (WPARAM)entry, 0);
    }

    esPropManager bag;
    esPropGroup* group = nullptr;
    DWORD savedArrow = 0;
};
} // namespace

TEST(LineCapKinds, TheKindsAboveAndBelowTheLinePairAndTheRestStayThemselves)
{
    const int pairs[][2] = {{25, 26}, {27, 28}, {32, 33}, {36, 37}, {38, 39}};
    for (const auto& p : pairs)
    {
        EXPECT_EQ(p[1], epMirrorCapKind(p[0]));
        EXPECT_EQ(p[0], epMirrorCapKind(p[1]));
    }
    int paired = 0;
    for (int k = 0; k < 48; k++)
    {
        EXPECT_EQ(k, epMirrorCapKind(epMirrorCapKind(k))) << k;
        if (epMirrorCapKind(k) != k) paired++;
    }
    EXPECT_EQ(10, paired);
}

TEST(LineCapKinds, TheDefaultArrowPacksTheChoiceAndKeepsAnUndeterminedEnd)
{
    // End kind 36 is stored as its partner 37; sizes are stored one above their index.
    EXPECT_EQ(0x02050325u, epDlgLineCap::PackDefaultArrow({1, 5, 2, 36}, 0));
    // An undetermined start keeps the old start bytes; an undetermined end size its old byte.
    EXPECT_EQ(0x04000709u, epDlgLineCap::PackDefaultArrow({-1, -1, 6, 9}, 0x04000404));
    EXPECT_EQ(0x04000409u, epDlgLineCap::PackDefaultArrow({-1, -1, -1, 9}, 0x04000404));
}

// One arrow shape, no start cap and end kind 4, both of size 4: the start page has its first cell
// and fourth size chosen, the end page cell 4 in its mirrored grid; both buttons enabled.
TEST_F(LineCapDialogTest, EachPageShowsItsEndAndTheEndPageIsMirrored)
{
    Ends(0, 4, 4, 4);
    Run(
        [&](HWND hwnd, epDlgLineCap& d)
        {
            epTabLineCap* start = d.GetStartPage();
            epTabLineCap* end = d.GetEndPage();
            ASSERT_NE(start, nullptr);
            ASSERT_NE(end, nullptr);
            EXPECT_EQ(2, d.m_tab.GetPageCount());
            EXPECT_EQ(end, d.m_tab.GetActivePage()) << "the end page is selected";
            EXPECT_EQ(0, start->GetKindIndex());
            EXPECT_EQ(3, start->GetSizeIndex());
            EXPECT_EQ(4, end->GetKindIndex());
            EXPECT_EQ(3, end->GetSizeIndex());
            // Cell 4 lies in column 3 from the right on the end page.
            EXPECT_EQ(start->KindRect(3).left, end->KindRect(4).left);
            EXPECT_EQ(start->KindRect(0).left, end->KindRect(7).left);
            EXPECT_EQ(4, end->HitKind(CapCentre(end->KindRect(4))));
            EXPECT_EQ(-1, end->HitKind(POINT{-5, -5}));
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_LINECAP_SWAP)));
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(end->m_hWnd, IDC_LINECAP_EQUAL)));
            // The preview's words: no start cap, the end at size 4.
            EXPECT_EQ(0, end->PreviewWord(FALSE));
            EXPECT_EQ(0x0404, end->PreviewWord(TRUE));
        },
        IDCANCEL);
    EXPECT_EQ(1, State(ES_PROP_END_ARROW)) << "nothing written before a pick";
}

// A click on cell 36: the end page stores its partner 37, the start page 36 itself; a click on a
// size row stores the size; each written item is marked changed.
TEST_F(LineCapDialogTest, AClickWritesTheCellsKindAndSizeAtOnce)
{
    Ends(1, 2, 3, 4);
    const INT_PTR result = Run(
        [&](HWND, epDlgLineCap& d)
        {
            epTabLineCap* end = d.GetEndPage();
            session.Click(end->m_hWnd, CapCentre(end->KindRect(36)));
            EXPECT_EQ(36, end->GetKindIndex());
            EXPECT_EQ(36, epDlgLineCap::s_choice.endKind);
            EXPECT_EQ(37, Value(ES_PROP_END_ARROW));
            EXPECT_EQ(0, State(ES_PROP_END_ARROW));
            EXPECT_EQ(0x0425, end->PreviewWord(TRUE));
            session.Click(end->m_hWnd, CapCentre(end->SizeRect(6)));
            EXPECT_EQ(7, Value(ES_PROP_END_ARROW_SIZE));

            epTabLineCap* start = d.GetStartPage();
            d.m_tab.SelFromPWnd(start);
            session.Click(start->m_hWnd, CapCentre(start->KindRect(36)));
            EXPECT_EQ(36, Value(ES_PROP_START_ARROW));
            EXPECT_EQ(1, State(ES_PROP_START_ARROW_SIZE)) << "the start size was not touched";
        },
        IDOK);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0x04000404u, esSetting::m_dwDefArrow) << "no set-as entry: the default stays";
}

// Start (5, 2) and end (3, 6) swapped give start (3, 6) and end (5, 2), each end written; Equal to
// another copies the other end.
TEST_F(LineCapDialogTest, SwapExchangesTheEndsAndEqualCopiesTheOther)
{
    Ends(5, 2, 3, 6);
    Run(
        [&](HWND, epDlgLineCap& d)
        {
            session.Click(IDC_LINECAP_SWAP);
            EXPECT_EQ(3, Value(ES_PROP_START_ARROW));
            EXPECT_EQ(6, Value(ES_PROP_START_ARROW_SIZE));
            EXPECT_EQ(5, Value(ES_PROP_END_ARROW));
            EXPECT_EQ(2, Value(ES_PROP_END_ARROW_SIZE));
            EXPECT_EQ(3, d.GetStartPage()->GetKindIndex());
            EXPECT_EQ(5, d.GetEndPage()->GetKindIndex());
            EXPECT_EQ(1, d.GetEndPage()->GetSizeIndex());
            // The end page shown: its Equal to another takes the start's (3, 6).
            ::SendMessageW(d.GetEndPage()->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_LINECAP_EQUAL, BN_CLICKED), 0);
            EXPECT_EQ(3, Value(ES_PROP_END_ARROW));
            EXPECT_EQ(6, Value(ES_PROP_END_ARROW_SIZE));
        },
        IDOK);
}

// Paired kinds swapped: the start's 36 becomes the end's cell 36, stored as 37, and back.
TEST_F(LineCapDialogTest, SwapKeepsThePictureOfAPairedKind)
{
    Ends(36, 3, 37, 3);
    Run(
        [&](HWND, epDlgLineCap& d)
        {
            EXPECT_EQ(36, d.GetStartPage()->GetKindIndex());
            EXPECT_EQ(36, d.GetEndPage()->GetKindIndex()) << "stored 37 shows as cell 36 on the end page";
            d.Swap();
            EXPECT_EQ(36, Value(ES_PROP_START_ARROW));
            EXPECT_EQ(37, Value(ES_PROP_END_ARROW));
        },
        IDCANCEL);
}

// A chosen set-as entry keeps the choice as the default arrow, in the profile too.
TEST_F(LineCapDialogTest, TheSetAsListKeepsTheDefaultArrow)
{
    Ends(0, 4, 4, 4);
    Run(
        [&](HWND hwnd, epDlgLineCap& d)
        {
            EXPECT_EQ(6, (int)::SendMessageW(::GetDlgItem(hwnd, IDC_LINECAP_SETAS), CB_GETCOUNT, 0, 0));
            EXPECT_EQ(-1, (int)::SendMessageW(::GetDlgItem(hwnd, IDC_LINECAP_SETAS), CB_GETCURSEL, 0, 0));
            d.GetStartPage()->PickKind(8);
            d.GetStartPage()->PickSize(1);
            Select(hwnd, 2);
        },
        IDOK);
    EXPECT_EQ(0x02080404u, esSetting::m_dwDefArrow);
}

// Shapes with an end only: no start page; Swap and the end's Equal to another are disabled. Ends
// that differ show no choice and write nothing until picked.
TEST_F(LineCapDialogTest, AMissingEndHasNoPageAndDifferingEndsShowNoChoice)
{
    group->AddItem(ES_PROP_END_ARROW, 4)->SetModifyState(2);
    group->AddItem(ES_PROP_END_ARROW_SIZE, 6);
    Run(
        [&](HWND hwnd, epDlgLineCap& d)
        {
            EXPECT_EQ(nullptr, d.GetStartPage());
            ASSERT_NE(nullptr, d.GetEndPage());
            EXPECT_EQ(1, d.m_tab.GetPageCount());
            EXPECT_EQ(-1, d.GetEndPage()->GetKindIndex());
            EXPECT_EQ(5, d.GetEndPage()->GetSizeIndex());
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_LINECAP_SWAP)));
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.GetEndPage()->m_hWnd, IDC_LINECAP_EQUAL)));
            session.Click(IDC_LINECAP_SWAP);
            EXPECT_EQ(2, State(ES_PROP_END_ARROW));
            Select(hwnd, 0);
        },
        IDOK);
    // The undetermined end kind keeps the default's byte; its size is taken.
    EXPECT_EQ(0x04000604u, esSetting::m_dwDefArrow);
    EXPECT_EQ(2, State(ES_PROP_END_ARROW));
}

// The end page with an arrow chosen, as the program draws it with its own pictures: the chosen
// cell is marked and the preview's right half carries the arrow head.
TEST_F(LineCapDialogTest, APictureOfTheEndPage)
{
    eg_gui::GBitmapLoader* saved = eg_gui::GBitmapLoader::m_pInstace;
    auto* loader = new epBitmapLoader;
    Ends(0, 4, 4, 4);
    Run(
        [&](HWND hwnd, epDlgLineCap& d)
        {
            epTabLineCap* end = d.GetEndPage();
            session.Click(end->m_hWnd, CapCentre(end->KindRect(8)));
            ::UpdateWindow(hwnd);
            auto image = session.Snapshot(hwnd);
            EXPECT_TRUE(image.SavePng(testsupport::DialogPicture("arrow-style.png")));
            auto page = session.Snapshot(end->m_hWnd);
            RECT preview{};
            end->GetItemRect(IDC_LINECAP_PREVIEW, &preview);
            const int w = preview.right - preview.left, mid = (preview.top + preview.bottom) / 2;
            // A filled triangle at the right end reaches above and below the line; the left end
            // (no cap) does not.
            const RECT head{preview.right - zPixel(25) - 12, mid - 5, preview.right - zPixel(25), mid - 1};
            const RECT tail{preview.left + zPixel(25), mid - 5, preview.left + zPixel(25) + 12, mid - 1};
            EXPECT_GT(page.InkApart(head, 200), 3);
            EXPECT_EQ(0, page.InkApart(tail, 200));
            EXPECT_GT(w, 0);
            // The grid's cells carry the pictures: cell 8 (a filled triangle) has ink.
            EXPECT_GT(page.InkApart(end->KindRect(9), 200), 10);
        },
        IDCANCEL);
    eg_gui::GBitmapLoader::m_pInstace = saved;
    delete loader;
}
