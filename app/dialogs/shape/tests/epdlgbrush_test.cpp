// The fill effects dialog and its hatch page through the UI driver: the page a brush opens on,
// when OK may be pressed, what the transparency edit stores, the swatches the mouse picks, what
// OK writes (and that Cancel writes nothing), the preview's pixels and the dialog's pictures.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/dialogs/shape/epdlgbrush.h"
#include "app/dialogs/shape/eptabbrushgradual.h"
#include "app/dialogs/shape/eptabbrushhach.h"
#include "app/dialogs/shape/tests/shapefixture.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esbrushinfo.h"
#include "document/testing/brushbytes_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
using brushbytes::Store;

using paratest::Text;

// Reads a brush back from stored bytes through an archive opened for loading. Returns what
// Serialize reports, where the tests take 1 as success.
int Load(esBrushInfo& info, const std::string& bytes)
{
    zMemory mem;
    mem.Write(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&mem, 1);
    return info.Serialize(ar);
}

// A brush of a kind with every value usable.
esBrushInfo Brush(BYTE kind, int style = 0, BYTE scale = 2, BYTE alpha = 255)
{
    // The three colours differ from one another, so a mix-up of solid, hatch and ground would
    // show. Scale 2 is the list's entry for 100 %, and alpha 255 is opaque.
    esBrushInfo brush;
    brush.Clear();
    brush.m_byType = kind;
    brush.m_nHatchStyle = style;
    brush.m_byHatchOption = scale;
    brush.m_crSolid = 0xFF00FF00;
    brush.m_crHatch = 0xFF000080;
    brush.m_crHatchBack = 0xFFFFFF00;
    brush.m_byAlpha = alpha;
    brush.NormalMasks(1);
    return brush;
}

// Moves a rectangle without changing its size. The tests use it to go from client coordinates to
// those of a snapshot.
void Shift(RECT* r, int dx, int dy)
{
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
}

using shapetest::Centre;

using shapetest::OkEnabled;

// Fixture for the fill dialog and its hatch page. The helpers click real swatches and radio
// buttons, so the tests pass through the same messages as a user. An ASSERT inside a helper leaves
// the helper alone, and the test goes on.
class FillDialogTest : public paratest::DialogTest
{
protected:
    FillDialogTest()
        : DialogTest({{IDS_EPBRUSH_HATCH, u"Hatch"}, {2525, u"None"}, {2507, u"Automatic"},
                      {2526, u"Enter a number from %s to %s."}})
    {
    }

    // Opens the dialog modally on the brush, runs fn inside it, answers with the button.
    INT_PTR Run(esBrushInfo& brush, BOOL transparency, std::function<void(HWND, epDlgBrush&)> fn, int button)
    {
        // The brush is passed by address and the dialog writes to it when OK closes it, so a test
        // checks the brush after Run returns.
        epDlgBrush dialog(&brush, transparency, nullptr);
        return paratest::RunModal(session, dialog, IDD_EPDLGBRUSH, fn, button);
    }

    void ClickBitmapCell(epTabBrushHach* page, int style)
    {
        RECT cell{};
        ASSERT_TRUE(page->GetBitmapCell(style, &cell)) << style;
        session.Click(page->GetSafeHwnd(), Centre(cell));
    }
    void ClickVectorCell(epTabBrushHach* page, int style)
    {
        // GetVectorCell fails for a row that is scrolled out of view, so a test has to scroll the
        // style into sight before it clicks it.
        RECT cell{};
        ASSERT_TRUE(page->GetVectorCell(style, &cell)) << style;
        session.Click(page->GetSafeHwnd(), Centre(cell));
    }
    void ChooseMode(epTabBrushHach* page, int mode)
    {
        // Any mode other than 0 means the vector button. The click point is a few pixels inside
        // the button's corner, where it lands whatever the caption's length.
        session.Click(::GetDlgItem(page->GetSafeHwnd(), mode ? IDC_HACH_VECTOR : IDC_HACH_BITMAP), POINT{4, 6});
    }
};
} // namespace

TEST_F(FillDialogTest, TheBrushKindChoosesThePageAndItsMode)
{
    // Both hatch kinds open the hatch page in their mode with their style; other kinds open the
    // first page in vector mode with nothing chosen, and OK waits for a choice.
    struct Case
    {
        // ok is false in every row, even for a hatch brush that opens with its style selected:
        // what the brush brought along does not count as a choice.
        BYTE kind;
        int mode, bitmapStyle, vectorStyle;
        bool ok;
    } cases[] = {
        {ES_BRUSH_HATCH, 0, 7, -1, false},         {ES_BRUSH_HATCH_EX, 1, -1, 7, false},
        {ES_BRUSH_SOLID, 1, -1, -1, false},         {ES_BRUSH_GRADIENT, 1, -1, -1, false},
        {ES_BRUSH_NONE, 1, -1, -1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE((int)c.kind);
        esBrushInfo brush = Brush(c.kind, 7);
        // The stored bytes are compared instead of single fields, so a change to any stored value
        // of the brush on opening or cancelling is noticed.
        const std::string before = Store(brush);
        EXPECT_EQ(IDCANCEL, Run(brush, TRUE,
                                [&](HWND hwnd, epDlgBrush& d)
                                {
                                    epTabBrushHach* page = d.GetHatchPage();
                                    ASSERT_NE(nullptr, page);
                                    // A gradient opens on its own page; the hatch page waits behind it.
                                    CWnd* active = c.kind == ES_BRUSH_GRADIENT ? (CWnd*)d.GetGradientPage() : (CWnd*)page;
                                    EXPECT_EQ(active, d.m_tab.GetActivePage());
                                    EXPECT_EQ(c.mode, page->GetMode());
                                    EXPECT_EQ(c.bitmapStyle, page->GetBitmapStyle());
                                    EXPECT_EQ(c.vectorStyle, page->GetVectorStyle());
                                    EXPECT_EQ(c.mode == 1, ::IsDlgButtonChecked(page->GetSafeHwnd(), IDC_HACH_VECTOR) != 0);
                                    EXPECT_EQ(c.ok, OkEnabled(hwnd));
                                    TCITEMW item{};
                                    WCHAR caption[32] = {};
                                    item.mask = TCIF_TEXT;
                                    item.pszText = caption;
                                    item.cchTextMax = 32;
                                    ::SendMessageW(::GetDlgItem(hwnd, IDC_EPBRUSH_TAB), TCM_GETITEMW, 0, (LPARAM)&item);
                                    // The page adds a space to the loaded text, so the caption is
                                    // one character longer than the entry given to the fixture.
                                    EXPECT_EQ(std::u16string(u"Hatch "), std::u16string(caption));
                                },
                                IDCANCEL));
        EXPECT_EQ(before, Store(brush));
    }
}

TEST_F(FillDialogTest, ColoursAloneKeepOkDisabledAndAnyStyleEnablesIt)
{
    for (int mode : {0, 1})
    {
        SCOPED_TRACE(mode);
        // The brush already has style 4 in the mode under test, which shows that OK waits for a
        // click on a style and not just for some style to be present.
        esBrushInfo brush = Brush(mode ? ES_BRUSH_HATCH_EX : ES_BRUSH_HATCH, 4);
        Run(brush, TRUE,
            [&](HWND hwnd, epDlgBrush& d)
            {
                epTabBrushHach* page = d.GetHatchPage();
                page->m_fore.ChooseColor(0xFFFF0000);
                // Colour 0 has alpha 0, that is, no ground at all. It must reach the brush as 0
                // and must not be replaced by an opaque colour.
                page->m_back.ChooseColor(0);
                EXPECT_FALSE(OkEnabled(hwnd));
                EXPECT_FALSE(page->IsComplete());
                if (mode)
                    ClickVectorCell(page, 2);
                else
                    ClickBitmapCell(page, 2);
                EXPECT_TRUE(page->IsComplete());
                EXPECT_TRUE(OkEnabled(hwnd));
            },
            IDOK);
        EXPECT_EQ(mode ? ES_BRUSH_HATCH_EX : ES_BRUSH_HATCH, brush.m_byType);
        EXPECT_EQ(2, brush.m_nHatchStyle);
        EXPECT_EQ(0xFFFF0000u, brush.m_crHatch);
        EXPECT_EQ(0u, brush.m_crHatchBack);
        EXPECT_EQ(255, brush.m_byAlpha);
    }
}

TEST_F(FillDialogTest, TypedTransparencyStoresItsAlphaAndUntouchedKeepsTheBrushs)
{
    // 37 % is (100 - 37) x 2.55 = 160.65, stored as 161 with the edited flag; a brush of a kind
    // no page edits takes only the alpha.
    esBrushInfo gradient = Brush(ES_BRUSH_GRADIENT, 0, 2, 255);
    EXPECT_EQ(IDOK, Run(gradient, TRUE,
                        [&](HWND hwnd, epDlgBrush& d)
                        {
                            EXPECT_FALSE(OkEnabled(hwnd));
                            session.Edit(IDC_EPBRUSH_TRANS).Type(u"37");
                            // The low byte is the alpha, 161 = 0xA1, and 0x100 says that the user
                            // edited it. Without that flag OK could not tell a typed value from
                            // the one shown on opening.
                            EXPECT_EQ(0x1A1u, d.GetAlphaWord());
                            // Unlike a colour or a size, a typed transparency is enough for OK by
                            // itself. The gradient brush then keeps its kind and its other
                            // settings.
                            EXPECT_TRUE(OkEnabled(hwnd));
                        },
                        IDOK));
    EXPECT_EQ(ES_BRUSH_GRADIENT, gradient.m_byType);
    EXPECT_EQ(161, gradient.m_byAlpha);

    // Untouched: the edit shows the brush's transparency and OK keeps it.
    esBrushInfo half = Brush(ES_BRUSH_HATCH, 3, 2, 128);
    std::u16string shown;
    Run(half, TRUE,
        [&](HWND hwnd, epDlgBrush& d)
        {
            shown = Text(::GetDlgItem(hwnd, IDC_EPBRUSH_TRANS));
            // The style click is there to enable OK while the transparency edit stays untouched.
            ClickBitmapCell(d.GetHatchPage(), 9);
        },
        IDOK);
    EXPECT_NE(std::u16string::npos, shown.find(u"50")) << std::string(shown.begin(), shown.end());
    EXPECT_EQ(9, half.m_nHatchStyle);
    EXPECT_EQ(128, half.m_byAlpha);

    // The two conversions with their rounding: alpha 128 is 127 / 255 = 49.8 percent transparent,
    // shown as 50, and 99 percent leaves 1 x 2.55, stored as 3 and so not quite invisible.
    EXPECT_EQ(50, epDlgBrush::PercentFromAlpha(128));
    EXPECT_EQ(0, epDlgBrush::PercentFromAlpha(255));
    EXPECT_EQ(100, epDlgBrush::PercentFromAlpha(0));
    EXPECT_EQ(161, epDlgBrush::AlphaFromPercent(37));
    EXPECT_EQ(255, epDlgBrush::AlphaFromPercent(0));
    EXPECT_EQ(3, epDlgBrush::AlphaFromPercent(99));
}

TEST_F(FillDialogTest, TheTransparencyRangeEndsAt99)
{
    esBrushInfo brush = Brush(ES_BRUSH_HATCH, 3, 2, 200);
    // Registered before OK is clicked, because the message about the range is modal and would
    // otherwise wait for an answer that does not come.
    session.AnswerMessageBox(IDOK);
    bool stayed = false;
    Run(brush, TRUE,
        [&](HWND hwnd, epDlgBrush& d)
        {
            session.Edit(IDC_EPBRUSH_TRANS).Type(u"100");
            session.Click(IDOK);
            // Has to be read while still inside the dialog: Run closes it with Cancel right
            // afterwards, and the window would be gone in either case.
            stayed = ::IsWindow(hwnd) && ::IsWindowVisible(hwnd);
            EXPECT_TRUE(d.m_trans.IsInvalidate());
        },
        IDCANCEL);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(200, brush.m_byAlpha);
    EXPECT_EQ(3, brush.m_nHatchStyle);
}

TEST_F(FillDialogTest, WithoutTransparencyTheEditIsHiddenAndOkStoresOpaque)
{
    // Alpha 100 tells the two outcomes apart: keeping the brush's own value would leave 100, while
    // a dialog opened without transparency must write 255.
    esBrushInfo brush = Brush(ES_BRUSH_HATCH, 3, 2, 100);
    Run(brush, FALSE,
        [&](HWND hwnd, epDlgBrush& d)
        {
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hwnd, IDC_EPBRUSH_TRANS)));
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hwnd, IDC_EPBRUSH_TRANS_GROUP)));
            ClickBitmapCell(d.GetHatchPage(), 5);
        },
        IDOK);
    EXPECT_EQ(5, brush.m_nHatchStyle);
    EXPECT_EQ(255, brush.m_byAlpha);
}

TEST_F(FillDialogTest, BitmapSwatchesRunDownEachColumnAndEndWithTheSolidFill)
{
    // Six swatches to a column, so the style is column x 6 + row: (3, 2) is 20, and (8, 5) is 53,
    // the last one.
    struct Case
    {
        int column, row, style;
    } cases[] = {{0, 0, 0}, {1, 0, 6}, {0, 5, 5}, {3, 2, 20}, {8, 5, 53}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.style);
        esBrushInfo brush = Brush(ES_BRUSH_SOLID);
        Run(brush, TRUE,
            [&](HWND, epDlgBrush& d)
            {
                epTabBrushHach* page = d.GetHatchPage();
                // A solid brush opens the hatch page in vector mode, so the bitmap swatches must
                // be switched on before a cell can be clicked.
                ChooseMode(page, 0);
                EXPECT_EQ(0, page->GetMode());
                EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page->GetSafeHwnd(), IDC_HACH_SCROLL)));
                EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page->GetSafeHwnd(), IDC_HACH_SIZE)));
                // The cell of the column and row, found by its place among the others.
                RECT first{}, next{}, below{};
                ASSERT_TRUE(page->GetBitmapCell(0, &first));
                ASSERT_TRUE(page->GetBitmapCell(6, &next));
                ASSERT_TRUE(page->GetBitmapCell(1, &below));
                // The steps come from the neighbours of cell 0: cell 6 is one column to the right
                // and cell 1 one row down. The click point is built from these steps and not from
                // the cell of the wanted style, so the numbering itself is put to the test.
                const int dx = next.left - first.left, dy = below.top - first.top;
                EXPECT_GT(dx, 0);
                EXPECT_GT(dy, 0);
                session.Click(page->GetSafeHwnd(), POINT{first.left + c.column * dx + (first.right - first.left) / 2,
                                                         first.top + c.row * dy + (first.bottom - first.top) / 2});
                EXPECT_EQ(c.style, page->GetBitmapStyle());
            },
            IDOK);
        EXPECT_EQ(ES_BRUSH_HATCH, brush.m_byType);
        EXPECT_EQ(c.style, brush.m_nHatchStyle);
    }
}

TEST_F(FillDialogTest, VectorSwatchesScrollThreeOfEightRows)
{
    // Five swatches to a row and three rows in view. The list scrolls just far enough to bring the
    // brush's style into the last row shown: style 23 is in row 4, so row 2 comes first; style 39
    // is in row 7, so row 5; style 14 is in row 2 and needs no scrolling.
    struct Case
    {
        int style, firstRow;
    } cases[] = {{-1, 0}, {3, 0}, {14, 0}, {23, 2}, {39, 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.style);
        esBrushInfo brush = c.style < 0 ? Brush(ES_BRUSH_SOLID) : Brush(ES_BRUSH_HATCH_EX, c.style);
        Run(brush, TRUE,
            [&](HWND, epDlgBrush& d)
            {
                epTabBrushHach* page = d.GetHatchPage();
                EXPECT_EQ(c.firstRow, page->GetFirstRow());
                RECT cell{};
                EXPECT_TRUE(page->GetVectorCell(c.firstRow * 5, &cell));
                // Fifteen cells are in view from the first row on. With first row 2 these are
                // styles 10 to 24, and asking for 9 or 25 must fail.
                EXPECT_TRUE(page->GetVectorCell(c.firstRow * 5 + 14, &cell));
                EXPECT_FALSE(page->GetVectorCell(c.firstRow * 5 + 15, &cell));
                if (c.firstRow)
                {
                    EXPECT_FALSE(page->GetVectorCell(c.firstRow * 5 - 1, &cell));
                }
            },
            IDCANCEL);
    }

    // The down arrow stops at row 5 (eight rows, three shown), the up arrow at row 0.
    esBrushInfo brush = Brush(ES_BRUSH_SOLID);
    Run(brush, TRUE,
        [&](HWND, epDlgBrush& d)
        {
            epTabBrushHach* page = d.GetHatchPage();
            HWND bar = ::GetDlgItem(page->GetSafeHwnd(), IDC_HACH_SCROLL);
            RECT r{};
            ::GetClientRect(bar, &r);
            // Nine clicks are more than the five steps there are, so the extra ones test the stop
            // at the end. The point lies 3 pixels above the bar's lower edge, on the arrow.
            for (int i = 0; i < 9; i++) session.Click(bar, POINT{r.right / 2, r.bottom - 3});
            EXPECT_EQ(5, page->GetFirstRow());
            ClickVectorCell(page, 39);
            EXPECT_EQ(39, page->GetVectorStyle());
            // Scrolls the chosen style 39 out of sight again before OK. The selection must not
            // depend on its swatch being visible.
            for (int i = 0; i < 9; i++) session.Click(bar, POINT{r.right / 2, 3});
            EXPECT_EQ(0, page->GetFirstRow());
        },
        IDOK);
    EXPECT_EQ(ES_BRUSH_HATCH_EX, brush.m_byType);
    EXPECT_EQ(39, brush.m_nHatchStyle);
    EXPECT_EQ(2, brush.m_byHatchOption);
}

TEST_F(FillDialogTest, TheSizeListRunsFromHalfToFiveTimes)
{
    esBrushInfo brush = Brush(ES_BRUSH_HATCH_EX, 12, 2);
    Run(brush, TRUE,
        [&](HWND, epDlgBrush& d)
        {
            HWND combo = ::GetDlgItem(d.GetHatchPage()->GetSafeHwnd(), IDC_HACH_SIZE);
            // ASSERT, because the loop over the expected texts and the selection checks make no
            // sense with another number of entries.
            ASSERT_EQ(13, ::SendMessageW(combo, CB_GETCOUNT, 0, 0));
            const char16_t* expected[13] = {u" 50 %",  u" 75 %",  u" 100 %", u" 125 %", u" 150 %",
                                            u" 175 %", u" 200 %", u" 250 %", u" 300 %", u" 350 %",
                                            u" 400 %", u" 450 %", u" 500 %"};
            for (int i = 0; i < 13; i++)
            {
                WCHAR text[32] = {};
                ::SendMessageW(combo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
                EXPECT_EQ(std::u16string(expected[i]), std::u16string(text)) << i;
            }
            EXPECT_EQ(2, ::SendMessageW(combo, CB_GETCURSEL, 0, 0));
            // The user picks 300 % from the keyboard; like the colours, the size alone does not
            // complete the page: a style does.
            ::SetFocus(combo);
            // The brush starts at entry 2, 100 %, and six steps down lead to entry 8, 300 %. The
            // keys go to whichever control has the focus, so the list gets it first.
            for (int i = 0; i < 6; i++) session.Key(VK_DOWN);
            EXPECT_EQ(8, d.GetHatchPage()->GetScaleIndex());
            EXPECT_FALSE(d.GetHatchPage()->IsComplete());
            ClickVectorCell(d.GetHatchPage(), 13);
            EXPECT_TRUE(d.GetHatchPage()->IsComplete());
        },
        IDOK);
    EXPECT_EQ(8, brush.m_byHatchOption);
    EXPECT_EQ(13, brush.m_nHatchStyle);
}

TEST_F(FillDialogTest, ApplyWritesKindStyleScaleAndColoursThatSurviveStoring)
{
    // The kind the brush starts with, the mode and the style to pick. Two cases change the kind
    // and two stay with it, since the scale is treated differently.
    struct Case
    {
        BYTE from;
        int mode, style;
    } cases[] = {{ES_BRUSH_SOLID, 0, 6}, {ES_BRUSH_HATCH, 0, 11}, {ES_BRUSH_SOLID, 1, 7}, {ES_BRUSH_HATCH_EX, 1, 13}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.style);
        // Style 1 and scale 4 differ from everything the cases expect of a new hatch, so a value
        // left over from the old brush can be told from one the page wrote.
        esBrushInfo brush = Brush(c.from, 1, 4);
        Run(brush, TRUE,
            [&](HWND, epDlgBrush& d)
            {
                epTabBrushHach* page = d.GetHatchPage();
                ChooseMode(page, c.mode);
                page->m_fore.ChooseColor(0xFF112233);
                if (c.mode)
                    ClickVectorCell(page, c.style);
                else
                    ClickBitmapCell(page, c.style);
            },
            IDOK);
        const BYTE kind = c.mode ? ES_BRUSH_HATCH_EX : ES_BRUSH_HATCH;
        EXPECT_EQ(kind, brush.m_byType);
        EXPECT_EQ(c.style, brush.m_nHatchStyle);
        EXPECT_EQ(0xFF112233u, brush.m_crHatch);
        EXPECT_TRUE(brush.IsUsable(ES_BI_HATCH_STYLE));
        EXPECT_TRUE(brush.IsUsable(ES_BI_ALPHA));
        // A brush of the same kind keeps its scale; a new vector hatch starts at 100 %.
        if (c.mode)
        {
            // Starting from a solid, the 4 in the brush does not count and the new vector hatch
            // gets entry 2. Starting from a vector hatch the 4 stays.
            EXPECT_EQ(c.from == ES_BRUSH_HATCH_EX ? 4 : 2, brush.m_byHatchOption);
        }

        esBrushInfo copy;
        // Loads the stored bytes into a fresh brush. The single fields are compared first to name
        // what was lost, and the bytes at the end to catch the rest.
        ASSERT_EQ(1, Load(copy, Store(brush)));
        EXPECT_EQ(kind, copy.m_byType);
        EXPECT_EQ(c.style, copy.m_nHatchStyle);
        EXPECT_EQ(brush.m_byHatchOption, copy.m_byHatchOption);
        EXPECT_EQ(0xFF112233u, copy.m_crHatch);
        EXPECT_EQ(brush.m_crHatchBack, copy.m_crHatchBack);
        EXPECT_EQ(Store(brush), Store(copy));
    }
}

TEST_F(FillDialogTest, CancelAndEscapeLeaveTheBrushByteIdentical)
{
    for (int way = 0; way < 2; way++)
    {
        SCOPED_TRACE(way);
        // Every value the test edits differs from the brush's own: style 5 against 9, another
        // colour, and 20 % against alpha 90. A write on closing would show in the bytes.
        esBrushInfo brush = Brush(ES_BRUSH_HATCH_EX, 9, 3, 90);
        const std::string before = Store(brush);
        EXPECT_EQ(IDCANCEL, Run(brush, TRUE,
                                [&](HWND, epDlgBrush& d)
                                {
                                    epTabBrushHach* page = d.GetHatchPage();
                                    page->m_fore.ChooseColor(0xFF00FF00);
                                    ClickVectorCell(page, 5);
                                    session.Edit(IDC_EPBRUSH_TRANS).Type(u"20");
                                    // In the second round Escape closes the dialog from inside, so
                                    // Run is given 0 and presses no button of its own.
                                    if (way) session.Key(VK_ESCAPE);
                                },
                                way ? 0 : IDCANCEL));
        EXPECT_EQ(before, Store(brush));
    }
}

namespace
{
int Channel(DWORD pixel, int shift)
{
    return (int)((pixel >> shift) & 0xFF);
}
// Compares red, green and blue separately and ignores the alpha. The tolerance of 3 absorbs the
// rounding of the blend between fill and checker.
bool Near(DWORD pixel, int r, int g, int b, int tolerance = 3)
{
    return std::abs(Channel(pixel, 16) - r) <= tolerance && std::abs(Channel(pixel, 8) - g) <= tolerance &&
           std::abs(Channel(pixel, 0) - b) <= tolerance;
}
} // namespace

TEST_F(FillDialogTest, ThePreviewShowsTheFillAtItsAlphaOverTheCheckerWithABlackFrame)
{
    // The solid swatch in pure red at alpha 128 over the checker: white cells become (255, 127,
    // 127), the 0xE6 cells (242, 115, 115); the frame is black.
    esBrushInfo brush = Brush(ES_BRUSH_HATCH, 53, 2, 128);
    brush.m_crHatch = 0xFFFF0000;
    epDlgBrush d(&brush, TRUE, nullptr);
    ASSERT_TRUE(d.Create(IDD_EPDLGBRUSH));
    d.ShowWindow(SW_SHOW);
    ui::Image image = session.Snapshot(d.m_hWnd);
    ASSERT_TRUE(image.valid());
    RECT window{};
    ::GetWindowRect(d.m_hWnd, &window);
    POINT origin{0, 0};
    ::ClientToScreen(d.m_hWnd, &origin);
    RECT p = d.GetPreviewRect();
    // GetPreviewRect answers in client coordinates while the snapshot begins at the window's outer
    // corner, so the rectangle is moved by the distance between the two.
    Shift(&p, origin.x - window.left, origin.y - window.top);
    EXPECT_EQ(p.right - p.left, p.bottom - p.top);
    EXPECT_TRUE(Near(image.Pixel(p.left, p.top + 30), 0, 0, 0));
    EXPECT_TRUE(Near(image.Pixel(p.right - 1, p.top + 30), 0, 0, 0));
    EXPECT_TRUE(Near(image.Pixel(p.left + 30, p.bottom - 1), 0, 0, 0));
    EXPECT_TRUE(Near(image.Pixel(p.left + 10, p.top + 10), 255, 127, 127)) << std::hex << image.Pixel(p.left + 10, p.top + 10);
    EXPECT_TRUE(Near(image.Pixel(p.left + 30, p.top + 10), 242, 115, 115)) << std::hex << image.Pixel(p.left + 30, p.top + 10);
    // One cell right and one cell down from the first sample the checker is white again, which
    // rules out plain stripes.
    EXPECT_TRUE(Near(image.Pixel(p.left + 30, p.top + 30), 255, 127, 127));
    d.DestroyWindow();

    // The checker alone, opaque, from the rectangle's corner.
    testsupport::DibSurface surface(50, 50);
    // Black is no colour of the checker, so a pixel drawn outside the rectangle, or one left out
    // inside it, stands out.
    surface.Fill(0xFF000000);
    CDC dc;
    dc.Attach(surface.dc());
    epDlgBrush::FillChecker(&dc, RECT{5, 5, 45, 45}, 255);
    // A CDC deletes the handle it still holds when it is destroyed. The handle belongs to the
    // surface, so it has to be detached before dc leaves scope.
    dc.Detach();
    EXPECT_EQ(0xFF000000u, surface.Pixel(4, 4));
    EXPECT_EQ(0xFFFFFFFFu, surface.Pixel(5, 5));
    // Cells are 20 pixels wide and counted from the rectangle's corner, not from the surface's: 25
    // - 5 = 20 starts the second cell. Right and bottom are exclusive, so 44 is still painted and
    // 45 is not.
    EXPECT_EQ(0xFFE6E6E6u, surface.Pixel(25, 5));
    EXPECT_EQ(0xFFE6E6E6u, surface.Pixel(5, 25));
    EXPECT_EQ(0xFFFFFFFFu, surface.Pixel(44, 44));
    EXPECT_EQ(0xFF000000u, surface.Pixel(45, 45));
}

TEST_F(FillDialogTest, TheHatchPagesSwatchesShowEveryPattern)
{
    // Black on white at 100 %: every vector swatch of the first rows holds ink and ground, and
    // the selected one is framed in the highlight colour.
    esBrushInfo brush = Brush(ES_BRUSH_HATCH_EX, 6, 2);
    brush.m_crHatch = 0xFF000000;
    brush.m_crHatchBack = 0xFFFFFFFF;
    epDlgBrush d(&brush, TRUE, nullptr);
    ASSERT_TRUE(d.Create(IDD_EPDLGBRUSH));
    d.ShowWindow(SW_SHOW);
    epTabBrushHach* page = d.GetHatchPage();
    ui::Image image = session.Snapshot(page->GetSafeHwnd());
    ASSERT_TRUE(image.valid());
    RECT window{};
    ::GetWindowRect(page->GetSafeHwnd(), &window);
    POINT origin{0, 0};
    ::ClientToScreen(page->GetSafeHwnd(), &origin);
    // Style 6 is in the second row, so the list opens unscrolled and styles 0 to 14 are all in
    // view.
    for (int style = 0; style < 15; style++)
    {
        SCOPED_TRACE(style);
        RECT cell{};
        ASSERT_TRUE(page->GetVectorCell(style, &cell));
        Shift(&cell, origin.x - window.left, origin.y - window.top);
        // The swatch inside its frames.
        const int left = cell.left + 5, top = cell.top + 7, right = cell.right - 4, bottom = cell.bottom - 7;
        const int ink = image.Count(0xFF000000, left, top, right, bottom);
        const int paper = image.Count(0xFFFFFFFF, left, top, right, bottom);
        EXPECT_GT(ink, 0);
        EXPECT_GT(paper, 0);
        // GetSysColor gives blue in the high byte and red in the low one, while the snapshot's
        // pixels have red on top, so the two are exchanged: 0x00D77800 becomes 0xFF0078D7.
        const DWORD highlight = 0xFF000000 | ((::GetSysColor(COLOR_HIGHLIGHT) & 0xFF) << 16) |
                                (::GetSysColor(COLOR_HIGHLIGHT) & 0xFF00) | ((::GetSysColor(COLOR_HIGHLIGHT) >> 16) & 0xFF);
        // Reads one pixel on the left side of the selection frame at mid height. It must match for
        // style 6 and for no other, so both a missing frame and a second one fail.
        const bool framed = image.Pixel(cell.left + 2, (cell.top + cell.bottom) / 2) == highlight;
        EXPECT_EQ(style == 6, framed);
    }
    const std::string folder = testsupport::DialogsDir();
    EXPECT_TRUE(session.Snapshot(d.m_hWnd).SavePng(folder + "/fill-vector.png"));

    // Bitmap mode: the solid swatch is all foreground.
    ChooseMode(page, 0);
    // The earlier snapshot shows the vector swatches, so a new one is needed after the switch. The
    // page has not moved, and the window and origin taken before still apply.
    image = session.Snapshot(page->GetSafeHwnd());
    RECT solid{};
    ASSERT_TRUE(page->GetBitmapCell(53, &solid));
    Shift(&solid, origin.x - window.left, origin.y - window.top);
    // Leaves out 2 pixels of border on each side, hence the 4 less in width and height. The count
    // must equal the full area, so a single pixel of another colour fails.
    EXPECT_EQ((solid.right - solid.left - 4) * (solid.bottom - solid.top - 4),
              image.Count(0xFF000000, solid.left + 2, solid.top + 2, solid.right - 2, solid.bottom - 2));
    RECT hatch{};
    ASSERT_TRUE(page->GetBitmapCell(6, &hatch));
    Shift(&hatch, origin.x - window.left, origin.y - window.top);
    EXPECT_GT(image.Count(0xFF000000, hatch.left + 2, hatch.top + 2, hatch.right - 2, hatch.bottom - 2), 0);
    EXPECT_GT(image.Count(0xFFFFFFFF, hatch.left + 2, hatch.top + 2, hatch.right - 2, hatch.bottom - 2), 0);
    // Selects the swatch after the pixels have been counted, so its selection frame shows in the
    // saved picture and does not touch the counts.
    ClickBitmapCell(page, 6);
    EXPECT_TRUE(session.Snapshot(d.m_hWnd).SavePng(folder + "/fill-hatch.png"));
    d.DestroyWindow();
}
