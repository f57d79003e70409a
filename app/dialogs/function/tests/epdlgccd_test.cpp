// The surface roughness dialog scripted through its window: the common symbol and the texture
// direction picked from their grids, the limits and notes typed into the symbol's class-wide
// strings (kept after Cancel), the code OK gives, and the preview's pixels.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/dialogs/function/epdlgsymbolkind.h"
#include "app/dialogs/function/epsymbolpreview.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "document/segments/esdimseg_rough.h"
#include "document/segments/essegnumberbz.h"
#include "document/style/esstylesheet.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
class RoughnessDialog : public ::testing::Test
{
protected:
    RoughnessDialog()
        : top(esSegRough::m_strTop), bottom(esSegRough::m_strBottom), up(esSegRough::m_strUp),
          down(esSegRough::m_strDown), fx(esSegRough::m_wFx)
    {
        esSegRough::m_strTop = esSegRough::m_strBottom = esSegRough::m_strUp = esSegRough::m_strDown = zwstr();
        esSegRough::m_wFx = 7;
    }
    ~RoughnessDialog() override
    {
        esSegRough::m_strTop = top, esSegRough::m_strBottom = bottom, esSegRough::m_strUp = up, esSegRough::m_strDown = down;
        esSegRough::m_wFx = fx;
    }
    void Pick(HWND dialog, const epWndButtons& grid, int id, int cell)
    {
        const RECT r = grid.GetButtonRect(cell);
        session.Click(::GetDlgItem(dialog, id), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        session.Advance(1000);
    }

    zwstr top, bottom, up, down;
    WORD fx;
    funtest::TableHelper strings;
    funtest::DocumentScheme scheme;
    funtest::ProgramPictures pictures;
    ui::Session session;
    funtest::OwnerWindow owner;
};
} // namespace

// Symbol 2 with the equal requirement and a leader gives 0x8A0E; unchecked, symbol 0 gives
// 0x8A00; each texture direction cell goes into the symbol's direction (the last: none), and the
// preview takes it as its lay sign.
TEST_F(RoughnessDialog, TheGridsAndMarksGiveTheCode)
{
    const struct
    {
        int symbol, texture;
        bool equal, leader;
        WORD code;
        int lay;
    } cases[] = {
        {2, 0, true, true, 0x8A0E, 1},
        {0, 7, false, false, 0x8A00, 0},
        {1, 4, false, true, 0x8A09, 5},
    };
    for (const auto& c : cases)
    {
        epDlgCCD d(&owner);
        session.OnModal(IDD_ROUGHNESS, [&](HWND dialog) {
            Pick(dialog, d.SymbolGrid(), IDC_ROUGHNESS_SYMBOL, c.symbol);
            Pick(dialog, d.TextureGrid(), IDC_ROUGHNESS_TEXTURE, c.texture);
            funtest::SetCheck(session, dialog, IDC_ROUGHNESS_EQUAL, c.equal);
            funtest::SetCheck(session, dialog, IDC_ROUGHNESS_LEADER, c.leader);
            ASSERT_NE(d.GetPreview(), nullptr);
            EXPECT_EQ((d.GetPreview()->GetFlags() >> 8) & 0xF, c.lay) << c.texture;
            session.Click(IDOK);
        });
        EXPECT_EQ(IDOK, d.DoModal());
        session.ExpectModalsDone();
        EXPECT_EQ(c.code, d.GetCode()) << c.symbol;
        EXPECT_EQ(c.texture, (int)esSegRough::m_wFx);
    }
    // The next opening shows the last choices.
    epDlgCCD again(&owner);
    session.OnModal(IDD_ROUGHNESS, [&](HWND dialog) {
        EXPECT_EQ(1, again.SymbolGrid().GetCurSel());
        EXPECT_EQ(4, again.TextureGrid().GetCurSel());
        EXPECT_EQ((UINT)BST_CHECKED, ::IsDlgButtonChecked(dialog, IDC_ROUGHNESS_LEADER));
        session.Click(IDCANCEL);
    });
    again.DoModal();
    session.ExpectModalsDone();
}

// Typed limits and notes go into the class-wide strings at once (Cancel keeps them) and the
// preview gains their labels; the next opening shows them.
TEST_F(RoughnessDialog, TypedTextsGoIntoTheSymbolsStringsAndThePreview)
{
    epDlgCCD d(&owner);
    session.OnModal(IDD_ROUGHNESS, [&](HWND) {
        ASSERT_NE(d.GetPreview(), nullptr);
        EXPECT_EQ(0, d.GetPreview()->GetFlags() & (ES_ROUGH_VALUES | ES_ROUGH_UP_NOTE));
        session.Edit(IDC_ROUGHNESS_UPPER_LIMIT).Type(u"12.5");
        session.Edit(IDC_ROUGHNESS_UPPER_TEXT).Type(u"Ra");
        session.PumpUntilIdle();
        EXPECT_EQ(u"12.5", std::u16string(esSegRough::m_strTop.GetString()));
        EXPECT_EQ(u"Ra", std::u16string(esSegRough::m_strUp.GetString()));
        ASSERT_NE(d.GetPreview(), nullptr);
        EXPECT_EQ(ES_ROUGH_VALUES | ES_ROUGH_UP_NOTE, d.GetPreview()->GetFlags() & (ES_ROUGH_VALUES | ES_ROUGH_UP_NOTE));
        session.Click(IDCANCEL);
    });
    d.DoModal();
    session.ExpectModalsDone();
    EXPECT_EQ(u"12.5", std::u16string(esSegRough::m_strTop.GetString()));
    epDlgCCD again(&owner);
    session.OnModal(IDD_ROUGHNESS, [&](HWND dialog) {
        WCHAR text[64] = {};
        ::GetDlgItemTextW(dialog, IDC_ROUGHNESS_UPPER_LIMIT, text, 63);
        EXPECT_EQ(u"12.5", std::u16string(text));
        ::GetDlgItemTextW(dialog, IDC_ROUGHNESS_UPPER_TEXT, text, 63);
        EXPECT_EQ(u"Ra", std::u16string(text));
        // The limits offer sixteen values, without 100.
        EXPECT_EQ(16, (int)::SendDlgItemMessageW(dialog, IDC_ROUGHNESS_UPPER_LIMIT, CB_GETCOUNT, 0, 0));
        EXPECT_EQ(-1, (int)::SendDlgItemMessageW(dialog, IDC_ROUGHNESS_UPPER_LIMIT, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)u"100"));
        session.Click(IDCANCEL);
    });
    again.DoModal();
    session.ExpectModalsDone();
}

// The preview shows the symbol's strokes inside its area, centred; the grids show their cells.
// The picture goes to build/test-output/dialogs/roughness.png.
TEST_F(RoughnessDialog, ThePreviewAndTheGridsShowOnTheDialog)
{
    epDlgCCD d(&owner);
    session.OnModal(IDD_ROUGHNESS, [&](HWND dialog) {
        const funtest::DialogShot snap = funtest::SnapDialog(session, dialog, "roughness.png");
        const ui::Image& shot = snap.shot;
        ASSERT_TRUE(shot.valid());
        const POINT frame = snap.client;
        auto dark = [&](const RECT& r) {
            int n = 0;
            for (int y = r.top; y < r.bottom; y++)
                for (int x = r.left; x < r.right; x++)
                {
                    const DWORD p = shot.Pixel(frame.x + x, frame.y + y);
                    n += ((p >> 16) & 0xFF) < 120 && ((p >> 8) & 0xFF) < 120 && (p & 0xFF) < 120;
                }
            return n;
        };
        const RECT area = d.PreviewArea();
        const int w = area.right - area.left, h = area.bottom - area.top;
        EXPECT_GT(dark(RECT{area.left + w / 4, area.top + h / 4, area.right - w / 4, area.bottom - h / 4}), 10)
            << "no symbol in the middle of the preview";
        EXPECT_EQ(0, dark(RECT{area.left + 2, area.top + 2, area.left + 12, area.top + 12})) << "ink in the corner";
        for (int id : {IDC_ROUGHNESS_SYMBOL, IDC_ROUGHNESS_TEXTURE})
        {
            RECT g{};
            ::GetWindowRect(::GetDlgItem(dialog, id), &g);
            ::MapWindowPoints(nullptr, dialog, (POINT*)&g, 2);
            EXPECT_GT(dark(g), 20) << id;
        }
        session.Click(IDCANCEL);
    });
    d.DoModal();
    session.ExpectModalsDone();
}

// Both limit combos offer the sixteen values in their order, without 100.
TEST_F(RoughnessDialog, TheLimitCombosOfferTheSixteenValuesInOrder)
{
    const char16_t* const values[] = {u"1600", u"800", u"400", u"200", u"50", u"25", u"12.5", u"6.3",
                                      u"3.2",  u"1.6", u"0.8", u"0.4", u"0.2", u"0.1", u"0.05", u"0.025"};
    epDlgCCD d(&owner);
    session.OnModal(IDD_ROUGHNESS, [&](HWND dialog) {
        for (int id : {IDC_ROUGHNESS_UPPER_LIMIT, IDC_ROUGHNESS_LOWER_LIMIT})
        {
            ASSERT_EQ(16, (int)::SendDlgItemMessageW(dialog, id, CB_GETCOUNT, 0, 0)) << id;
            for (int i = 0; i < 16; i++)
            {
                WCHAR text[16] = {};
                ::SendDlgItemMessageW(dialog, id, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
                EXPECT_EQ(std::u16string(values[i]), std::u16string(text)) << id << " entry " << i;
            }
        }
        session.Click(IDCANCEL);
    });
    d.DoModal();
    session.ExpectModalsDone();
}

// A value chosen from a limit's list goes into the symbol's strings when the combo loses the
// focus, and the preview gains the value.
TEST_F(RoughnessDialog, AChosenLimitCountsWhenTheComboLosesTheFocus)
{
    epDlgCCD d(&owner);
    std::u16string whileFocused;
    session.OnModal(IDD_ROUGHNESS, [&](HWND dialog) {
        HWND combo = ::GetDlgItem(dialog, IDC_ROUGHNESS_LOWER_LIMIT);
        ::SetFocus(combo);
        session.PumpUntilIdle();
        ::SendMessageW(combo, CB_SETCURSEL, 7, 0);
        session.PumpUntilIdle();
        whileFocused = esSegRough::m_strBottom.GetString();
        ::SetFocus(::GetDlgItem(dialog, IDC_ROUGHNESS_UPPER_TEXT));
        session.PumpUntilIdle();
        ASSERT_NE(d.GetPreview(), nullptr);
        EXPECT_EQ(ES_ROUGH_VALUES, d.GetPreview()->GetFlags() & ES_ROUGH_VALUES);
        session.Click(IDCANCEL);
    });
    d.DoModal();
    session.ExpectModalsDone();
    EXPECT_EQ(u"", whileFocused) << "the list's choice counted before the focus left";
    EXPECT_EQ(u"6.3", std::u16string(esSegRough::m_strBottom.GetString()));
}

// A symbol smaller than the preview area less its margins is drawn at one document unit a
// pixel (the scale is never 0), centred, and shows.
TEST_F(RoughnessDialog, ASymbolSmallerThanItsAreaIsDrawnAtScaleOne)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    esSegRough symbol(zPoint(0, 0), 0);
    symbol.CreateBzStyle(12, &sheet);
    symbol.InitTextObj(&sheet, zwstr(), zwstr(), zwstr(), 0);
    symbol.InitText(&sheet);
    const zRect bounds = symbol.GetSolidRect(1);
    ASSERT_GT(bounds.Width(), 0);
    const int side = std::max(bounds.Width(), bounds.Height()) + 80;
    ASSERT_LT(side, 4000);
    testsupport::DibSurface surface(side, side);
    surface.Fill(0xFFFFFFFF);
    CDC dc;
    ASSERT_TRUE(dc.Attach(surface.dc()));
    int scale = -1;
    POINT origin{};
    epSymbolPreview::Paint(&dc, RECT{0, 0, side, side}, &symbol, &sheet, 0, 0, &scale, &origin);
    dc.Detach();
    EXPECT_EQ(1, scale);
    EXPECT_EQ((side - bounds.Width()) / 2 - bounds.left, origin.x);
    int ink = 0;
    for (int y = 4; y < side - 4; y++)
        for (int x = 4; x < side - 4; x++)
        {
            const DWORD p = surface.Pixel(x, y);
            ink += ((p >> 16) & 0xFF) < 120 && ((p >> 8) & 0xFF) < 120 && (p & 0xFF) < 120;
        }
    EXPECT_GT(ink, 10) << "nothing drawn";
}

namespace
{
class BalloonDialog : public ::testing::Test
{
protected:
    BalloonDialog() : base(esSegNumberBZ::m_nBaseNumber)
    {
    }
    ~BalloonDialog() override
    {
        esSegNumberBZ::m_nBaseNumber = base;
    }
    int base;
    funtest::TableHelper strings;
    funtest::DocumentScheme scheme;
    ui::Session session;
    funtest::OwnerWindow owner;
};
} // namespace

// "Vertical + circle" gives 0x8B03 and the preview shows the balloon; the start number typed
// becomes the next balloon's number at once, Cancel or not.
TEST_F(BalloonDialog, TheStyleGivesTheCodeAndTheStartNumberLastsAfterCancel)
{
    epDlgBzNum d(&owner);
    session.OnModal(IDD_PARTNUMBER, [&](HWND dialog) {
        session.Click(IDC_PARTNUMBER_STYLE + 3);
        session.PumpUntilIdle();
        ASSERT_NE(d.GetPreview(), nullptr);
        EXPECT_EQ(3, d.GetPreview()->GetKind() & 3) << "the preview follows the style";
        const funtest::DialogShot snap = funtest::SnapDialog(session, dialog, "part-number.png");
        const RECT area = d.PreviewArea();
        int ink = 0;
        for (int y = area.top + 4; y < area.bottom - 4; y++)
            for (int x = area.left + 4; x < area.right - 4; x++)
            {
                const DWORD p = snap.At(x, y);
                ink += ((p >> 16) & 0xFF) < 120 && ((p >> 8) & 0xFF) < 120 && (p & 0xFF) < 120;
            }
        EXPECT_GT(ink, 10) << "no balloon in the preview";
        session.Click(IDOK);
    });
    EXPECT_EQ(IDOK, d.DoModal());
    session.ExpectModalsDone();
    EXPECT_EQ(0x8B03, d.GetCode());

    epDlgBzNum again(&owner);
    session.OnModal(IDD_PARTNUMBER, [&](HWND dialog) {
        EXPECT_EQ((UINT)BST_CHECKED, ::IsDlgButtonChecked(dialog, IDC_PARTNUMBER_STYLE + 3));
        session.Edit(IDC_PARTNUMBER_START).Type(u"25");
        session.PumpUntilIdle();
        session.Click(IDCANCEL);
    });
    again.DoModal();
    session.ExpectModalsDone();
    EXPECT_EQ(25, esSegNumberBZ::m_nBaseNumber);
}

// The start number takes whole numbers from 0 to 0x3FFFFFFF: the largest is taken as typed, one
// past it and a negative number never become the next balloon's number.
TEST_F(BalloonDialog, TheStartNumberStaysWithinItsBounds)
{
    esSegNumberBZ::m_nBaseNumber = 7;
    epDlgBzNum d(&owner);
    int largest = -1, past = -1, negative = -1;
    session.OnModal(IDD_PARTNUMBER, [&](HWND dialog) {
        ::SetDlgItemTextW(dialog, IDC_PARTNUMBER_START, u"");
        session.Edit(IDC_PARTNUMBER_START).Type(u"1073741823");
        session.PumpUntilIdle();
        largest = esSegNumberBZ::m_nBaseNumber;
        ::SetDlgItemTextW(dialog, IDC_PARTNUMBER_START, u"");
        session.Edit(IDC_PARTNUMBER_START).Type(u"1073741824");
        session.PumpUntilIdle();
        past = esSegNumberBZ::m_nBaseNumber;
        ::SetDlgItemTextW(dialog, IDC_PARTNUMBER_START, u"");
        session.Edit(IDC_PARTNUMBER_START).Type(u"-3");
        session.PumpUntilIdle();
        negative = esSegNumberBZ::m_nBaseNumber;
        session.Click(IDCANCEL);
    });
    d.DoModal();
    session.ExpectModalsDone();
    EXPECT_EQ(0x3FFFFFFF, largest);
    EXPECT_GE(past, 0);
    EXPECT_LE(past, 0x3FFFFFFF);
    EXPECT_GE(negative, 0);
    EXPECT_LE(negative, 0x3FFFFFFF);
}
