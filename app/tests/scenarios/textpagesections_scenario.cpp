// A user splits a text document into two sections and sees where the first one ends: two lines
// typed, the caret at the start of the second, Ctrl+Alt+Enter for a next-page section break. The
// first page then shows the section mark on the X server, two dotted lines with the section's
// caption between them; the arrow keys take the caret up into the first section and down again
// into the second. Ctrl+Z takes the mark away with the section.
#include "app/tests/scenarios/scenario.h"

#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"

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
    int n = 0;
    for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, shot.height()); ++y)
        for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, shot.width()); ++x)
            n += (shot.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    return n;
}
} // namespace

TEST_F(Scenario, TextPageSections)
{
    ASSERT_TRUE(Start());
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    Type(kFirst);
    Key(VK_RETURN);
    Type(kSecond);
    session.Advance(1000);
    ExpectText(doc, kFirst + u"\n" + kSecond, "typed");
    std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 2u);
    esTextUI* ui = view->GetAgent()->GetTUI(ES_TUI_ANY);
    ASSERT_NE(ui, nullptr);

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
    // Closing asks to save the changed document: not saved.
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
