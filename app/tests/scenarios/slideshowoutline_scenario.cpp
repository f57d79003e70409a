// A user types "OOO", selects it, ticks Outline in the font dialog with the largest size the
// size box lists, and plays the page with F5: across the middle of the letters the show's window
// holds ink only at the edges of each stroke, the strokes white inside; Escape brings the
// editor back.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/dialogs/text/epdlgfont.h"
#include "app/dialogs/text/eptabfont.h"
#include "app/shell/epdocument.h"
#include "app/slideshow/epplayview.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"
#include "document/para/espara.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "ui/frame/xmdiframewnd.h"

using scenario::Scenario;

namespace
{
const std::u16string kOutlineWord = u"OOO";

bool OutlineDark(DWORD p)
{
    return ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
}

// The runs of dark pixels along row y of the area.
std::vector<std::pair<int, int>> OutlineRuns(const ui::Image& shot, const RECT& area, int y)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, shot.width()); ++x)
    {
        if (!OutlineDark(shot.Pixel(x, y))) continue;
        if (!runs.empty() && runs.back().second == x) runs.back().second = x + 1;
        else runs.emplace_back(x, x + 1);
    }
    return runs;
}

} // namespace

TEST_F(Scenario, SlideshowOutline)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(kOutlineWord);
    ExpectText(doc, kOutlineWord, "typed");
    for (size_t i = 0; i < kOutlineWord.size(); ++i) Key(VK_LEFT, ui::kShift);
    session.PumpUntilIdle();
    int largest = 0;
    session.OnModal(IDD_FONT,
                    [&](HWND dialog)
                    {
                        HWND page = ::GetWindow(::GetDlgItem(dialog, IDC_FONT_TAB), GW_CHILD);
                        HWND outline = ::GetDlgItem(page, IDC_FONT_OUTLINE);
                        HWND size = ::GetDlgItem(page, IDC_FONT_SIZE);
                        ASSERT_NE(outline, nullptr);
                        ASSERT_NE(size, nullptr);
                        RECT r{};
                        ::GetClientRect(outline, &r);
                        session.Click(outline, POINT{6, r.bottom / 2});
                        // The largest size listed, typed by the name the box gives it.
                        const int count = (int)::SendMessageW(size, CB_GETCOUNT, 0, 0);
                        int entry = -1;
                        for (int i = 0; i < count; ++i)
                        {
                            const int points = (int)::SendMessageW(size, CB_GETITEMDATA, (WPARAM)i, 0);
                            if (points > largest) largest = points, entry = i;
                        }
                        ASSERT_GE(entry, 0);
                        WCHAR name[64] = {};
                        ::SendMessageW(size, CB_GETLBTEXT, (WPARAM)entry, (LPARAM)name);
                        HWND sizeEdit = ::GetWindow(size, GW_CHILD);
                        ASSERT_NE(sizeEdit, nullptr);
                        ::SetFocus(sizeEdit);
                        ::SendMessageW(sizeEdit, EM_SETSEL, 0, -1);
                        session.Type(std::u16string(name));
                        session.Click(IDC_FONT_OK);
                    });
    session.Key('F', ui::kCtrl | ui::kShift);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    const std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 1u);
    const esFont* font = doc->GetDocument()->GetStyleSheet()->GetFont(paras[0]->GetFontAt(1), 1.0f);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->Is(ES_FONT_HOLLOW), 0u) << "Outline ticked";
    EXPECT_EQ(font->m_nHeight, largest);
    Shot("editor");

    epPlayView* const play = StartShow();
    ASSERT_NE(play, nullptr) << "no show started";
    const HWND show = play->m_hWnd;
    // The page's top third inside the window, where the line is.
    RECT page{};
    ASSERT_TRUE(PlayedPageTop(play, 3, page));
    ui::Image shown, last;
    scenario::Ink ink;
    // Across the letters' middle: an outer and an inner edge at each side of each ring, with
    // white between the edges of one stroke. Judged once two pictures in a row agree, so that
    // a frame the render thread is still drawing is not taken for the page.
    std::vector<std::pair<int, int>> runs;
    EXPECT_TRUE(WaitUntil(
        [&]
        {
            last = std::move(shown);
            shown = Shot("show-outlined", show);
            ink = InkIn(shown, page);
            if (!(ink.dark > 50 && ink.box.bottom - ink.box.top > 20) || !scenario::SamePixels(shown, last))
                return false;
            runs = OutlineRuns(shown, page, (ink.box.top + ink.box.bottom) / 2);
            return true;
        },
        10000))
        << "the outlined letters are not on the screen (" << ink.dark << " ink)";
    EXPECT_EQ(runs.size(), 4 * kOutlineWord.size()) << "four edges a letter";
    for (size_t k = 0; k + 1 < runs.size(); k += 2)
        EXPECT_GT(runs[k + 1].first - runs[k].second, 2) << "the stroke at " << runs[k].second << " is empty inside";

    EndShow();
    session.PumpUntilIdle();
    EXPECT_EQ(0, doc->GetDocument()->IsPlaying());
    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
