// The geometric operations dialog through the UI driver: what each caller's start shows, the
// code OK hands back with the keep boxes, the operation kept for the program, and the legend's
// hatched region and cut line for each operation (pictures in test-output/dialogs).
#include <gtest/gtest.h>
#include <afxwin.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/dialogs/shape/epdlgbuer.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
struct BuerShown
{
    int operation; // the checked radio button, -1 for none
    bool keepSelected, keepCandidate;
};

class BuerDialogTest : public paratest::DialogTest
{
protected:
    BuerDialogTest() : DialogTest({{2430, u"Selected"}, {2431, u"Candidate"}}) {}

    // Opens the dialog after SetOperation(op, dropCandidate, dropSelected), reads what it
    // shows, runs fn and presses the button; the dialog's answer and code.
    INT_PTR Run(int op, BOOL dropCandidate, BOOL dropSelected, std::function<void(HWND)> fn, int button,
                BuerShown* shown = nullptr)
    {
        last = std::make_unique<epDlgBuer>(nullptr);
        last->SetOperation(op, dropCandidate, dropSelected);
        session.OnModal(IDD_EPDLGBUER, [&](HWND dialog) {
            if (shown)
            {
                shown->operation = -1;
                for (int i = 0; i < 5; i++)
                    if (::IsDlgButtonChecked(dialog, IDC_BUER_INTERSECTION + i) == BST_CHECKED) shown->operation = i;
                shown->keepSelected = ::IsDlgButtonChecked(dialog, IDC_BUER_KEEP_SELECTED) == BST_CHECKED;
                shown->keepCandidate = ::IsDlgButtonChecked(dialog, IDC_BUER_KEEP_CANDIDATE) == BST_CHECKED;
            }
            if (fn) fn(dialog);
            if (button) session.Click(button);
        });
        const INT_PTR result = last->DoModal();
        session.ExpectModalsDone();
        return result;
    }
    // The legend frame: its place in the dialog's picture and its size.
    struct Legend
    {
        int ox, oy, w, h;
    };
    // Opens the dialog as the command does, runs fn on its legend frame and cancels.
    void OnLegend(const std::function<void(HWND, const Legend&)>& fn)
    {
        Run(
            5, TRUE, TRUE,
            [&](HWND dialog) {
                RECT window{}, legend{};
                ::GetWindowRect(dialog, &window);
                ::GetWindowRect(::GetDlgItem(dialog, IDC_BUER_LEGEND), &legend);
                fn(dialog, Legend{legend.left - window.left, legend.top - window.top, legend.right - legend.left,
                                  legend.bottom - legend.top});
            },
            IDCANCEL);
    }
    std::unique_ptr<epDlgBuer> last;
};

// The hatch's grey, blended or not with the window colour at the hatch's ends.
int Hatched(const ui::Image& shot, int cx, int cy, int half)
{
    int n = 0;
    for (int y = cy - half; y < cy + half; y++)
        for (int x = cx - half; x < cx + half; x++)
        {
            const DWORD p = shot.Pixel(x, y);
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            n += r > 0x60 && r < 0xA0 && g > 0x60 && g < 0xA0 && b > 0x60 && b < 0xA0 ? 1 : 0;
        }
    return n;
}

// Answers every text from one buffer, as the program's host does: a text must be copied before
// the next one is asked for.
class OneBufferHost : public paratest::TextHost
{
public:
    using TextHost::TextHost;
    const WCHAR* OnLoadString(WORD number) override
    {
        const WCHAR* text = TextHost::OnLoadString(number);
        if (!text) return nullptr;
        buffer = zwstr(text);
        return buffer.GetString();
    }
    zwstr buffer;
};

// Pixels of the colour (0x00BBGGRR) within a few steps on each channel.
int Near(const ui::Image& shot, COLORREF colour, int cx, int cy, int half)
{
    int n = 0;
    for (int y = cy - half; y <= cy + half; y++)
        for (int x = cx - half; x <= cx + half; x++)
        {
            const DWORD p = shot.Pixel(x, y);
            n += std::abs((int)((p >> 16) & 0xFF) - GetRValue(colour)) <= 6 &&
                         std::abs((int)((p >> 8) & 0xFF) - GetGValue(colour)) <= 6 &&
                         std::abs((int)(p & 0xFF) - GetBValue(colour)) <= 6
                     ? 1
                     : 0;
        }
    return n;
}
} // namespace

// Each caller's start: the buttons' operations 0-4 and the command's 5 (Intersection), both
// keep boxes clear; what OK hands back for the boxes as the user leaves them.
TEST_F(BuerDialogTest, EachStartShowsItsOperationAndOkHandsBackTheCode)
{
    const struct
    {
        int op;
        BOOL dropCandidate, dropSelected;
        int shownOperation;
        std::function<void(HWND)> change;
        int code;
    } cases[] = {
        {5, TRUE, TRUE, 0, nullptr, 0xC0},
        {9, TRUE, TRUE, 0, nullptr, 0xC0},
        {2, TRUE, TRUE, 2, nullptr, 0xC2},
        {4, FALSE, TRUE, 4, nullptr, 0x44},
        {1, TRUE, FALSE, 1, nullptr, 0x81},
        // Ticking both boxes gives the plain operation.
        {5, TRUE, TRUE, 0,
         [this](HWND) {
             session.Click(IDC_BUER_INTERSECTION + 3);
             session.Click(IDC_BUER_KEEP_SELECTED);
             session.Click(IDC_BUER_KEEP_CANDIDATE);
         },
         3},
        {5, TRUE, TRUE, 0, [this](HWND) { session.Click(IDC_BUER_CUTTING); }, 0xC4},
    };
    for (const auto& c : cases)
    {
        BuerShown shown{};
        ASSERT_EQ(Run(c.op, c.dropCandidate, c.dropSelected, c.change, IDC_BUER_OK, &shown), IDOK) << c.op;
        EXPECT_EQ(shown.operation, c.shownOperation) << c.op;
        EXPECT_EQ(shown.keepSelected, !c.dropSelected) << c.op;
        EXPECT_EQ(shown.keepCandidate, !c.dropCandidate) << c.op;
        EXPECT_EQ(last->GetOperation(), c.code) << c.op;
    }
}

// The operation chosen with OK is kept for the program; Cancel keeps nothing; a negative start
// keeps it, the command's 5 resets it.
TEST_F(BuerDialogTest, TheChosenOperationIsKeptUntilTheCommandResetsIt)
{
    ASSERT_EQ(Run(1, TRUE, TRUE, [this](HWND) { session.Click(IDC_BUER_INTERSECTION + 2); }, IDC_BUER_OK), IDOK);
    EXPECT_EQ(epDlgBuer::GetCurrentOperation(), 2);
    ASSERT_EQ(Run(-1, TRUE, TRUE, [this](HWND) { session.Click(IDC_BUER_CUTTING); }, IDCANCEL), IDCANCEL);
    EXPECT_EQ(epDlgBuer::GetCurrentOperation(), 2) << "Cancel keeps nothing";
    BuerShown shown{};
    ASSERT_EQ(Run(-1, FALSE, FALSE, nullptr, IDCANCEL, &shown), IDCANCEL);
    EXPECT_EQ(shown.operation, 2) << "a negative operation opens on the kept one";
    EXPECT_TRUE(shown.keepSelected);
    EXPECT_TRUE(shown.keepCandidate);
    ASSERT_EQ(Run(5, TRUE, TRUE, nullptr, IDCANCEL, &shown), IDCANCEL);
    EXPECT_EQ(shown.operation, 0);
    EXPECT_EQ(epDlgBuer::GetCurrentOperation(), 0);
}

// The captions under the circles: the first string at the left, the second at the right, each
// as its own text although the host answers both from one buffer.
TEST_F(BuerDialogTest, TheLegendCaptionsStandUnderTheirCircles)
{
    OneBufferHost texts({{2430, u"L"}, {2431, u"Right circle's caption"}});
    OnLegend(
        [&](HWND dialog, const Legend& frame) {
            const int w = frame.w, h = frame.h;
            const epBuerLegend l = epDlgBuer::LegendCircles(w, h, xVisualControl::GetButtonHeight(0), 0);
            HDC dc = ::GetDC(dialog);
            HGDIOBJ old = ::SelectObject(dc, xVisualControl::GetFont(dialog)->GetSafeHandle());
            SIZE right{};
            const std::u16string caption = u"Right circle's caption";
            ::GetTextExtentPoint32W(dc, caption.c_str(), (int)caption.size(), &right);
            ::SelectObject(dc, old);
            ::ReleaseDC(dialog, dc);
            ASSERT_GT(right.cx, 40);
            const ui::Image shot = session.Snapshot(dialog);
            const int ox = frame.ox, oy = frame.oy;
            // The leftmost caption ink in each half of the strip under the circles.
            auto firstInk = [&](int from, int to) {
                for (int x = from; x < to; x++)
                    for (int y = l.left.y + l.radius + 2; y < h - 2; y++)
                    {
                        const DWORD p = shot.Pixel(ox + x, oy + y);
                        if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 500) return x;
                    }
                return -1;
            };
            EXPECT_NEAR(firstInk(3, w / 2), 10, 3) << "the first caption is not at the left";
            EXPECT_NEAR(firstInk(w / 2 - right.cx / 2, w - 3), w - 10 - right.cx, 3)
                << "the right caption is not the second text, ended at the right";
        });
}

// The legend hatches the result of the operation shown: the lens, both circles, the left one
// without the lens, the right one without it, or the whole left circle with the right circle's
// edge drawn across it as the cut; it follows each click of the radio group.
TEST_F(BuerDialogTest, TheLegendHatchesTheResultOfTheChosenOperation)
{
    const struct
    {
        int op;
        const char* name;
        bool leftOnly, lens, rightOnly, cutEdge;
    } cases[] = {
        {0, "intersection", false, true, false, true},
        {1, "union", true, true, true, false},
        {2, "difference", true, false, false, true},
        {3, "reverse-difference", false, false, true, false},
        {4, "cutting", true, true, false, true},
    };
    OnLegend(
        [&](HWND dialog, const Legend& frame) {
            const int w = frame.w, h = frame.h;
            ASSERT_GT(w, 60);
            ASSERT_GT(h, 60);
            for (const auto& c : cases)
            {
                SCOPED_TRACE(c.name);
                session.Click(IDC_BUER_INTERSECTION + c.op);
                session.PumpUntilIdle();
                const ui::Image shot = session.Snapshot(dialog);
                EXPECT_TRUE(shot.SavePng(testsupport::DialogPicture(std::string("geometric-operations-") + c.name + ".png")));
                const epBuerLegend l = epDlgBuer::LegendCircles(w, h, xVisualControl::GetButtonHeight(0), c.op);
                ASSERT_GT(l.radius, 20);
                // Both circles whole inside the frame.
                EXPECT_GE(l.left.x - l.radius, 2);
                EXPECT_LE(l.right.x + l.radius, w - 2);
                const int ox = frame.ox, oy = frame.oy;
                const int half = l.radius / 5;
                const int y = oy + l.left.y;
                const int leftOnly = Hatched(shot, ox + l.left.x - l.radius / 2, y, half);
                const int lens = Hatched(shot, ox + (l.left.x + l.right.x) / 2, y, half);
                const int rightOnly = Hatched(shot, ox + l.right.x + l.radius / 2, y, half);
                // A hatched part shows an eighth of its pixels grey; one left out next to none.
                const int enough = half * half / 4;
                auto expect = [&](int count, bool hatched, const char* part) {
                    if (hatched)
                        EXPECT_GT(count, enough) << part;
                    else
                        EXPECT_LT(count, enough / 4) << part;
                };
                expect(leftOnly, c.leftOnly, "the left circle's own part");
                expect(lens, c.lens, "the lens");
                expect(rightOnly, c.rightOnly, "the right circle's own part");
                // The right circle's leftmost point, the centre of the left one.
                EXPECT_EQ(Near(shot, ::GetSysColor(COLOR_WINDOWFRAME), ox + l.right.x - l.radius, y, 2) > 0, c.cutEdge);
            }
        });
}
