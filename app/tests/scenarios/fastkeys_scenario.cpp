// A user with a quick hand: two lines typed, then the caret keys as ordinary chords, each
// modifier pressed, the key pressed and released, the modifier released, with no pause between
// (as xdotool sends them): Ctrl+Home, Shift+End, Ctrl+End, Shift+Home select what they should and
// the screen shows it; Ctrl+A and Ctrl+B make the whole text bold, which the screen shows in
// heavier ink, the ribbon's italic button makes it italic too, and the saved file keeps both.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"
#include "document/edit/esselector.h"
#include "document/tables/esselitem.h"
#include "document/edit/estextui.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"

using scenario::Scenario;

namespace
{
const std::u16string kFirst = u"Quick hands type this first line";
const std::u16string kSecond = u"and then a second one below it";

// The selection's ends in document order, as (paragraph, index) pairs; the caret twice
// without one.
struct Ends
{
    esTextLine* from;
    int fromPos;
    esTextLine* to;
    int toPos;
};
Ends SelectionOf(esTextUI* ui)
{
    const esSelItem* item = ui->GetSelector()->first();
    if (!item) return {ui->caret().Owner(), ui->caret().Pos(), ui->caret().Owner(), ui->caret().Pos()};
    ePos a = item->GetSite1(), b = item->GetSite2();
    if (ePos::Compre(a, b) > 0) std::swap(a, b);
    return {a.Owner(), a.Pos(), b.Owner(), b.Pos()};
}

} // namespace

TEST_F(Scenario, FastKeys)
{
    TwoLines twoLines;
    ASSERT_TRUE(StartWithTwoLines(twoLines, kFirst, kSecond));
    auto& [doc, view, paras, ui] = twoLines;
    ASSERT_EQ(Text(doc), kFirst + u"\n" + kSecond);

    // The two lines on the screen, in the main frame's window coordinates.
    const RECT first = LineOnFrame(paras[0]);
    const RECT secondLine = LineOnFrame(paras[1]);
    ASSERT_LT(first.top, first.bottom) << "the first line is laid out and shown";
    ASSERT_LE(first.bottom, secondLine.top) << "the second line lies below the first";
    // The line's middle, well clear of the caret at either end.
    auto inner = [](RECT box) {
        const LONG w = box.right - box.left;
        box.left += w / 5;
        box.right -= w / 5;
        return box;
    };

    // Each chord: where the selection ends up, as (paragraph, index) to (paragraph, index), and
    // which of the two lines shows selected against the first picture (the caret at the start).
    const int len1 = (int)kFirst.size(), len2 = (int)kSecond.size();
    const struct
    {
        const char* what;
        UINT key;
        unsigned modifiers;
        int p1, i1, p2, i2;
        bool firstShown, secondShown;
    } chords[] = {
        {"Ctrl+Home", VK_HOME, ui::kCtrl, 0, 0, 0, 0, false, false},
        {"Shift+End", VK_END, ui::kShift, 0, 0, 0, len1, true, false},
        {"Ctrl+End", VK_END, ui::kCtrl, 1, len2, 1, len2, false, false},
        {"Shift+Home", VK_HOME, ui::kShift, 1, 0, 1, len2, false, true},
        {"Ctrl+A", 'A', ui::kCtrl, 0, 0, 1, len2, true, true},
    };
    const RECT lines[2] = {inner(first), inner(secondLine)};
    ui::Image plain;
    for (const auto& c : chords)
    {
        Key(c.key, c.modifiers);
        const Ends e = SelectionOf(ui);
        EXPECT_EQ(e.from, paras[(size_t)c.p1]) << c.what;
        EXPECT_EQ(e.fromPos, c.i1) << c.what;
        EXPECT_EQ(e.to, paras[(size_t)c.p2]) << c.what;
        EXPECT_EQ(e.toPos, c.i2) << c.what;
        EXPECT_EQ(ui->GetSelState() != 0, c.p1 != c.p2 || c.i1 != c.i2) << c.what;
        if (!plain.valid())
        {
            session.Advance(1000);
            plain = Shot("caret-at-start");
            continue;
        }
        const ui::Image shot = Shot(std::string("after-") + c.what);
        for (int l = 0; l < 2; ++l)
        {
            const int area = (lines[l].right - lines[l].left) * (lines[l].bottom - lines[l].top);
            const int changed = ChangedPixels(plain, shot, lines[l]);
            if (l == 0 ? c.firstShown : c.secondShown)
                EXPECT_GT(changed, area / 2) << c.what << ": line " << l + 1 << " shows selected";
            else
                EXPECT_EQ(changed, 0) << c.what << ": line " << l + 1 << " shows unselected";
        }
    }

    // Ctrl+B: bold. With the selection gone (Ctrl+Home) the text shows in heavier ink.
    Key('B', ui::kCtrl);
    esStyleSheet* sheet = doc->GetDocument()->GetStyleSheet();
    for (int i : {0, 10, (int)kFirst.size() - 1})
        EXPECT_NE(sheet->GetFont(paras[0]->GetFontAt(i), 1.0f)->Is(ES_FONT_TYPE_BOLD), 0u) << "character " << i;
    EXPECT_NE(sheet->GetFont(paras[1]->GetFontAt(3), 1.0f)->Is(ES_FONT_TYPE_BOLD), 0u);
    Key(VK_HOME, ui::kCtrl);
    session.Advance(1000);
    const ui::Image bold = Shot("bold");
    const int plainInk = InkIn(plain, lines[1]).dark, boldInk = InkIn(bold, lines[1]).dark;
    EXPECT_GT(plainInk, 50) << "the plain line shows in ink";
    EXPECT_GT(boldInk, plainInk * 11 / 10) << "the bold line shows in heavier ink";

    // The ribbon's italic button carries the same command as Ctrl+I: over the whole text again.
    Key('A', ui::kCtrl);
    if (!MainToolButton(epcmd::kItalic)) ShowMainToolPage(eptabs::kTabHome);
    ASSERT_TRUE(ClickMainToolButton(epcmd::kItalic)) << "the ribbon shows no italic button";
    EXPECT_NE(sheet->GetFont(paras[0]->GetFontAt(5), 1.0f)->Is(ES_FONT_TYPE_ITALIC), 0u) << "the button made it italic";
    EXPECT_NE(sheet->GetFont(paras[0]->GetFontAt(5), 1.0f)->Is(ES_FONT_TYPE_BOLD), 0u) << "and left it bold";

    // Saved and opened again: the run is bold.
    epDoc* reopened = SaveNewAndReopen(UserFile("fastkeys.qrd"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Text(reopened), kFirst + u"\n" + kSecond);
    const std::vector<esPara*> again = Paragraphs(reopened);
    ASSERT_EQ(again.size(), 2u);
    esStyleSheet* reopenedSheet = reopened->GetDocument()->GetStyleSheet();
    for (int p = 0; p < 2; ++p)
    {
        const esFont* font = reopenedSheet->GetFont(again[(size_t)p]->GetFontAt(2), 1.0f);
        ASSERT_NE(font, nullptr);
        EXPECT_NE(font->Is(ES_FONT_TYPE_BOLD), 0u) << "paragraph " << p << " is bold in the saved file";
        EXPECT_NE(font->Is(ES_FONT_TYPE_ITALIC), 0u) << "paragraph " << p << " is italic in the saved file";
    }
    EXPECT_EQ(Finish(), 0);
}
