// A user splits a text document into two sections and sees where the first one ends: two lines
// typed, the caret at the start of the second, Ctrl+Alt+Enter for a next-page section break. The
// first page then shows the section mark on the X server, two dotted lines with the section's
// caption between them; the arrow keys take the caret up into the first section and down again
// into the second. Ctrl+Z takes the mark away with the section. Then a picture on the clipboard
// goes into the first line with Ctrl+V; a click takes it up, a second selects it, and its context
// menu's layout sub-menu sets it beside the text: it leaves the line. Held and dragged 100 px to
// the right, its pixels move and the text flows round its new place; Ctrl+Z takes the move back,
// a second Ctrl+Z puts it back in the line.
#include "app/tests/scenarios/scenario.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/canvas/escanvas.h"
#include "document/para/espara.h"
#include "document/tables/esintext.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
const std::u16string kFirst = u"The first section ends here";
const std::u16string kSecond = u"and the next one begins here";

int PapersOf(epDoc* doc)
{
    esPageList* list = doc && doc->GetDocument() ? doc->GetDocument()->get_ppl() : nullptr;
    return list ? list->GetPaperCount() : 0;
}

// A dotted row of a picture: its rows in the area where at least 60 pixels alternate with their
// neighbours (a pixel unlike both neighbours, which are alike), with the first and last
// alternating x of each.
struct DottedRow
{
    int y;
    int left;
    int right;
};

std::vector<DottedRow> DottedRows(const ui::Image& shot, const RECT& area)
{
    std::vector<DottedRow> rows;
    for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, shot.height()); ++y)
    {
        int n = 0, left = -1, right = -1;
        for (int x = std::max<int>(area.left, 1); x + 1 < std::min<int>(area.right, shot.width()); ++x)
        {
            const DWORD p = shot.Pixel(x, y) & 0xFFFFFF, a = shot.Pixel(x - 1, y) & 0xFFFFFF,
                        b = shot.Pixel(x + 1, y) & 0xFFFFFF;
            if (p == a || a != b) continue;
            ++n;
            if (left < 0) left = x;
            right = x;
        }
        if (n >= 60) rows.push_back({y, left, right});
    }
    return rows;
}

// Pixels other than the paper's white in the area.
int Marked(const ui::Image& shot, const RECT& area)
{
    return scenario::PixelsWhere(shot, area, [](DWORD p) { return (p & 0xFFFFFF) != 0xFFFFFF; });
}

// A picture of one strong blue no page, text or mark shows, as a packed 24-bit DIB.
constexpr int kPictureWidth = 120, kPictureHeight = 80;
HGLOBAL BluePicture()
{
    BITMAPINFOHEADER head{};
    head.biSize = sizeof(head);
    head.biWidth = kPictureWidth;
    head.biHeight = kPictureHeight;
    head.biPlanes = 1;
    head.biBitCount = 24;
    head.biCompression = BI_RGB;
    const size_t stride = (kPictureWidth * 3 + 3) / 4 * 4;
    HGLOBAL dib = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(head) + stride * kPictureHeight);
    auto* p = static_cast<unsigned char*>(::GlobalLock(dib));
    std::memcpy(p, &head, sizeof(head));
    unsigned char* bits = p + sizeof(head);
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
        {
            unsigned char* px = bits + y * stride + x * 3;
            px[0] = 220, px[1] = 40, px[2] = 20;
        }
    ::GlobalUnlock(dib);
    return dib;
}

bool IsBlue(DWORD argb)
{
    return (argb & 0xFF) > 170 && ((argb >> 8) & 0xFF) < 90 && ((argb >> 16) & 0xFF) < 80;
}

// The bounds of the picture's blue in the area (left > right when none shows), and its count.
struct Blue
{
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    int count = 0;
};

Blue BlueIn(const ui::Image& shot, const RECT& area)
{
    const scenario::Ink ink = scenario::InkWhere(shot, area, IsBlue);
    return Blue{ink.box, ink.dark};
}

// The blue of rows holding a wide run of it: the picture without the small blue marks the
// rulers show for a focused canvas.
Blue WideBlueIn(const ui::Image& shot, const RECT& area)
{
    const int kWideRow = 40;
    Blue b;
    for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, shot.height()); ++y)
    {
        const RECT row{area.left, y, area.right, y + 1};
        const Blue line = BlueIn(shot, row);
        if (line.count < kWideRow) continue;
        b.count += line.count;
        b.box.left = std::min(b.box.left, line.box.left);
        b.box.top = std::min(b.box.top, line.box.top);
        b.box.right = std::max(b.box.right, line.box.right);
        b.box.bottom = std::max(b.box.bottom, line.box.bottom);
    }
    return b;
}

// The canvas of the first in-text picture of the paragraph, null when it holds none.
esCanvas* PictureIn(esPara* para)
{
    for (int i = 0; para && i < para->length(); ++i)
        if (esChrObj* obj = para->GetChrObj(i); obj && obj->type() == 64)
            return static_cast<esEmbedder*>(obj)->GetCanvas();
    return nullptr;
}

// Pixels that differ between two shots in the area, leaving out two boxes.
int ChangedOutside(const ui::Image& a, const ui::Image& b, const RECT& area, const RECT& one, const RECT& two)
{
    auto in = [](const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
    int n = 0;
    for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, std::min(a.height(), b.height())); ++y)
        for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, std::min(a.width(), b.width())); ++x)
            if (!in(one, x, y) && !in(two, x, y) && a.Pixel(x, y) != b.Pixel(x, y)) ++n;
    return n;
}

// A press held still (nothing follows it until the view waits in its own drag loop), then moves
// and the release, sent by a timer that only that loop's pump runs.
struct StillPress
{
    static inline ui::Session* session = nullptr;
    static inline HWND wnd = nullptr;
    static inline std::vector<POINT> moves;
    static void Send(UINT message, POINT client, WPARAM keys)
    {
        ::ClientToScreen(wnd, &client);
        if (ui::InputRoad* road = session->Road())
            road->Mouse(message, client, keys);
        else
            PlatformInjectMouse(message, client, keys);
    }
    static void CALLBACK Moves(HWND, UINT, UINT_PTR id, DWORD)
    {
        ::KillTimer(nullptr, id);
        for (POINT p : moves) Send(WM_MOUSEMOVE, p, MK_LBUTTON);
        Send(WM_LBUTTONUP, moves.back(), 0);
    }
    static void Drag(ui::Session& s, HWND w, POINT from, std::vector<POINT> to)
    {
        session = &s, wnd = w, moves = std::move(to);
        s.MoveTo(w, from);
        s.Advance(500);
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 1, &StillPress::Moves);
        Send(WM_LBUTTONDOWN, from, MK_LBUTTON);
        if (ui::InputRoad* road = s.Road()) road->Settle();
        s.PumpUntilIdle();
        ::KillTimer(nullptr, timer);
    }
};

// The canvas anchored in the paragraph (floating beside its text), null when none.
esCanvas* FloatingIn(esPara* para)
{
    for (int i = 0; para && i < para->length(); ++i)
        if (esChrObj* obj = para->GetChrObj(i); obj && obj->type() == 129)
            return static_cast<esCvsAnchor*>(obj)->GetCanvas();
    return nullptr;
}
} // namespace

TEST_F(Scenario, TextPageSections)
{
    TwoLines twoLines;
    ASSERT_TRUE(StartWithTwoLines(twoLines, kFirst, kSecond));
    auto& [doc, view, paras, ui] = twoLines;
    session.Advance(1000);
    ExpectText(doc, kFirst + u"\n" + kSecond, "typed");

    // The caret at the start of the second line; one section, no mark.
    Key(VK_END, ui::kCtrl);
    Key(VK_HOME);
    session.Advance(1000);
    const RECT viewArea = ViewOnFrame();
    const size_t before = DottedRows(Shot("typed"), viewArea).size();

    // Ctrl+Alt+Enter: a next-page section break at the caret.
    Key(VK_RETURN, ui::kCtrl | ui::kAlt);
    session.PumpUntilIdle();
    session.Advance(1000);
    ASSERT_EQ(PapersOf(doc), 2) << "the second line opens a section on a page of its own";
    ExpectText(doc, kFirst + u"\n" + kSecond, "the break is no text");
    paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 2u);
    EXPECT_EQ(ui->GetCaretOwner(), paras[1]) << "the caret stays at the second section's start";

    // The first page's end shows the mark: two dotted rows two pixels apart, with the caption
    // in the gap between their halves.
    const ui::Image broken = Shot("broken");
    const std::vector<DottedRow> rows = DottedRows(broken, viewArea);
    ASSERT_GE(rows.size(), before + 2) << "the section mark's dotted lines show";
    const DottedRow* upper = nullptr;
    for (size_t i = 0; i + 1 < rows.size() && !upper; ++i)
        if (rows[i + 1].y == rows[i].y + 2) upper = &rows[i];
    ASSERT_NE(upper, nullptr) << "two dotted lines one pixel above and below the mark's middle";
    const int middle = upper->y + 1;
    const RECT second = LineOnFrame(paras[1]);
    if (second.top < second.bottom)
    {
        EXPECT_LT(middle, second.top) << "above the second section's text";
    }
    // The gap: where each half stops alternating, walking in from the row's ends.
    const DWORD ink = broken.Pixel(upper->left, upper->y) & 0xFFFFFF;
    auto at = [&](int x) { return broken.Pixel(x, upper->y) & 0xFFFFFF; };
    int gapLeft = upper->left, gapRight = upper->right;
    while (gapLeft + 2 < upper->right && at(gapLeft + 2) == ink && at(gapLeft + 1) != ink) gapLeft += 2;
    while (gapRight - 2 > gapLeft && at(gapRight - 2) == ink && at(gapRight - 1) != ink) gapRight -= 2;
    ASSERT_GT(gapRight - gapLeft, 30) << "the lines stop short of a caption";
    EXPECT_GT(Marked(broken, RECT{gapLeft + 3, middle - 7, gapRight - 2, middle - 1}), 10)
        << "the caption's pixels stand above the middle in the gap";

    // Up from the second section's start: into the first section; down: back into the second.
    Key(VK_UP);
    session.Advance(500);
    EXPECT_EQ(ui->GetCaretOwner(), paras[0]) << "up crosses into the first section";
    Key(VK_DOWN);
    session.Advance(500);
    EXPECT_EQ(ui->GetCaretOwner(), paras[1]) << "down crosses into the second section";

    // Ctrl+Z: one section again, and no mark.
    Key('Z', ui::kCtrl);
    session.Advance(1000);
    EXPECT_EQ(PapersOf(doc), 1) << "undone";
    ExpectText(doc, kFirst + u"\n" + kSecond, "undone");
    EXPECT_EQ(DottedRows(Shot("undone"), ViewOnFrame()).size(), before) << "the mark went with the section";

    // A picture on the clipboard, Ctrl+V at the end of the first line: it stands in the line.
    Key(VK_HOME, ui::kCtrl);
    Key(VK_END);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ASSERT_NE(::SetClipboardData(CF_DIB, BluePicture()), nullptr);
    ::CloseClipboard();
    Key('V', ui::kCtrl);
    paras = Paragraphs(doc);
    ASSERT_TRUE(WaitUntil([&] { return PictureIn(Paragraphs(doc).front()) != nullptr; }, 5000))
        << "Ctrl+V put no picture into the text";
    session.Advance(1000);
    paras = Paragraphs(doc);
    const ui::Image inLine = Shot("picture-in-line");
    const Blue shown = BlueIn(inLine, viewArea);
    ASSERT_GT(shown.count, kPictureWidth * kPictureHeight / 8) << "the pasted picture shows";

    // A click selects it; a right click on it opens the canvas menu, whose layout sub-menu
    // (486) holds "beside the text" (2001).
    epDocView* textView = ActiveDocView();
    const POINT onPicture{scenario::Centre(shown.box).x - viewArea.left, scenario::Centre(shown.box).y - viewArea.top};
    QuickClick(textView->m_hWnd, onPicture);
    session.Advance(700);
    QuickClick(textView->m_hWnd, onPicture);
    session.Advance(700);
    RightClick(textView->m_hWnd, onPicture);
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000)) << "no context menu";
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    xToolbarButton* layouts = menu->GetPanel() ? menu->GetPanel()->FindButton(486) : nullptr;
    ASSERT_NE(layouts, nullptr) << "the picture's menu has no layout entry";
    RestAndClick(menu->GetSafeHwnd(), scenario::Centre(layouts->GetButtonRect()));
    ASSERT_TRUE(WaitUntil([menu] { return menu->GetSubMenu() != nullptr; }, 3000)) << "no layout sub-menu";
    xPopupMenu* sub = menu->GetSubMenu();
    xToolbarButton* beside = sub->GetPanel() ? sub->GetPanel()->FindButton(2001) : nullptr;
    ASSERT_NE(beside, nullptr) << "the layout sub-menu has no 'beside the text'";
    WaitUntil([&] { return !(beside->GetFlags() & 0x4); }, 3000);
    EXPECT_EQ(beside->GetFlags() & 0x4, 0u) << "'beside the text' is disabled";
    RestAndClick(sub->GetSafeHwnd(), scenario::Centre(beside->GetButtonRect()));
    WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000);
    session.PumpUntilIdle();
    session.Advance(1000);
    paras = Paragraphs(doc);
    esCanvas* floating = FloatingIn(paras.front());
    ASSERT_NE(floating, nullptr) << "the picture floats beside the text, anchored in its paragraph";
    EXPECT_EQ(PictureIn(paras.front()), nullptr) << "no longer in the line";
    const ui::Image besideText = Shot("floating");
    const Blue standing = BlueIn(besideText, viewArea);
    ASSERT_GT(standing.count, kPictureWidth * kPictureHeight / 8) << "the floating picture shows";

    // Beside the text the picture no longer stands in the line: the line's text closes up where
    // it stood.
    EXPECT_GT(std::abs(standing.box.left - shown.box.left) + std::abs(standing.box.top - shown.box.top), 10)
        << "the picture left its place in the line";
    EXPECT_GT(ChangedPixels(inLine, besideText, shown.box), kPictureWidth * kPictureHeight / 8)
        << "its place in the line shows something else";

    // Held, then dragged 100 px to the right: the canvas moves with its picture (not the picture
    // inside it) and the text flows round its new place; one undo step takes it back.
    {
        const Blue before = WideBlueIn(besideText, viewArea);
        const POINT grab{scenario::Centre(before.box).x - viewArea.left,
                         scenario::Centre(before.box).y - viewArea.top};
        std::vector<POINT> moves;
        for (int dx = 10; dx <= 100; dx += 10) moves.push_back(POINT{grab.x + dx, grab.y});
        StillPress::Drag(session, textView->m_hWnd, grab, moves);
        session.PumpUntilIdle();
        session.Advance(1000);
        const ui::Image dragged = Shot("floating-dragged");
        const Blue there = WideBlueIn(dragged, viewArea);
        ASSERT_GT(there.count, kPictureWidth * kPictureHeight / 8) << "the dragged picture shows";
        EXPECT_NEAR(there.box.left - before.box.left, 100, 12) << "the picture moved 100 px right";
        EXPECT_NEAR(there.box.top, before.box.top, 12) << "and stayed on its row";
        EXPECT_NEAR(there.box.right - there.box.left, before.box.right - before.box.left, 2)
            << "the picture itself was not resized";
        EXPECT_GT(ChangedOutside(besideText, dragged, viewArea, before.box, there.box), 50)
            << "the text reflowed round the moved picture";
        EXPECT_NE(FloatingIn(Paragraphs(doc).front()), nullptr) << "still floating in its paragraph";

        Key('Z', ui::kCtrl);
        session.PumpUntilIdle();
        session.Advance(1000);
        const ui::Image moveUndone = Shot("drag-undone");
        const Blue undone = WideBlueIn(moveUndone, viewArea);
        EXPECT_NEAR(undone.box.left, before.box.left, 2) << "Ctrl+Z put the picture back";
        EXPECT_NEAR(undone.box.top, before.box.top, 2) << "Ctrl+Z put the picture back";
        EXPECT_NE(FloatingIn(Paragraphs(doc).front()), nullptr) << "the move's undo leaves it floating";
        EXPECT_LT(ChangedOutside(besideText, moveUndone, viewArea, before.box, before.box), 20)
            << "the text flows as before the drag";
    }

    // Ctrl+Z: the picture stands in the line again, where it was pasted.
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    session.Advance(1000);
    paras = Paragraphs(doc);
    EXPECT_NE(PictureIn(paras.front()), nullptr) << "back in the line";
    EXPECT_EQ(FloatingIn(paras.front()), nullptr) << "no longer floating";
    const Blue back = BlueIn(Shot("float-undone"), viewArea);
    EXPECT_NEAR(back.box.left, shown.box.left, 2) << "where it was pasted";
    EXPECT_NEAR(back.box.top, shown.box.top, 2) << "where it was pasted";
    // Closing asks to save the changed document: not saved.
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
