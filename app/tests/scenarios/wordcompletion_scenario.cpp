// A user with a word dictionary types "alp" and pauses: the completion pop-up opens beside the
// caret with the matching words, "alp" selected; Down moves to "alpha" and Enter puts "alpha" in
// place of "alp"; Ctrl+Z brings "alp" back. The pause is the options' delay on the program
// clock: a key within it starts it again, and completion switched off never opens.
#include "app/tests/scenarios/scenario.h"
#include "base/znocopy.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/find/dict/epdlgtextpapedit.h"
#include "app/find/dict/eptemplateglyphs.h"
#include "app/find/dict/epwndcontext.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/exam/esdict.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocument.h"
#include "document/tables/escell.h"
#include "document/testing/clipbytes_fixture.h"
#include "document/testing/pages_fixture.h"
#include "document/edit/estextui.h"
#include "document/exam/esdictmanager.h"
#include "document/style/esfontsheet.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
// Automatic matching in every input mode, Enter picks, a pause of 200 ms (index 1).
const DWORD kWordOptions = 0x1F | 0x40 | 0x1000;

// Restores the process's edit options at the end.
class EditOptions
{
public:
    explicit EditOptions(DWORD options) : m_saved(esFontSheet::g_dwEditOption)
    {
        esFontSheet::g_dwEditOption = options;
    }
    ~EditOptions() { esFontSheet::g_dwEditOption = m_saved; }
    Z_NO_COPY(EditOptions);

private:
    DWORD m_saved;
};

// The set written as the dictionary dialogs write it, the frame's worker giving up its mapping
// meanwhile: how many dictionaries were written.
int WriteWithWorkerPaused(epMainFrame* frame, esDictManager& set)
{
    frame->PauseDictWorker(1);
    const int written = set.Write(1, nullptr);
    frame->PauseDictWorker(0);
    return written;
}
} // namespace

TEST_F(Scenario, WordCompletion)
{
    ASSERT_TRUE(Start());
    {
        esDictManager set;
        const int at = set.AddNew(u"words", 0, 1);
        for (const char16_t* word : {u"alp", u"alpha", u"beta"})
            set.GetAt(at)->Add(word);
        ASSERT_EQ(WriteWithWorkerPaused(main, set), 1) << "the dictionary is saved to the profile's data folder";
    }
    EditOptions options(kWordOptions);
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);

    Type(u"alp");
    session.PumpUntilIdle();
    ExpectText(doc, u"alp", "typed");
    auto* popup = DYNAMIC_DOWNCAST(epWndContext, main->GetContextWindow(0));
    ASSERT_NE(popup, nullptr) << "typing made the pop-up";
    EXPECT_FALSE(popup->IsWindowVisible()) << "not before the pause";
    session.Advance(300);
    session.PumpUntilIdle();
    ASSERT_TRUE(WaitUntil([&] { return popup->IsWindowVisible() != FALSE; }, 3000))
        << "the pause opened the pop-up";
    EXPECT_EQ(::GetFocus(), ActiveView()) << "the document keeps the focus";
    const WCHAR* selected = popup->GetList()->GetSelectedKey();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(std::u16string(selected), u"alp");
    EXPECT_EQ(popup->GetList()->GetItemData()->GetCount(), 3);

    // Beside the caret: its top at the caret's bottom, its left at the caret's left, on the view.
    CRect place, view;
    popup->GetWindowRect(&place);
    ::GetWindowRect(ActiveView(), &view);
    EXPECT_TRUE(view.PtInRect(place.TopLeft())) << "the pop-up opens over the view, at the caret";
    epUIViewAgent* agent = ActiveDocView()->GetAgent();
    POINT corners[4];
    ASSERT_TRUE(agent->GetTUI(ES_TUI_ANY)->GetPointsOfCaret(corners));
    agent->DocPointsToClient(corners, 4, -1);
    LONG caretLeft = corners[0].x, caretBottom = corners[0].y;
    for (const POINT& p : corners)
        caretLeft = std::min(caretLeft, p.x), caretBottom = std::max(caretBottom, p.y);
    POINT caret{caretLeft, caretBottom};
    ::ClientToScreen(ActiveView(), &caret);
    EXPECT_EQ(place.left, caret.x);
    EXPECT_EQ(place.top, caret.y);
    EXPECT_EQ(place.Width(), 300);
    EXPECT_EQ(place.Height(), 120);
    const ui::Image shown = Shot("popup", popup->GetSafeHwnd());
    const RECT rows{0, 0, place.Width(), place.Height()};
    EXPECT_GT(InkIn(shown, rows).dark, 30) << "the pop-up shows its words";

    // The pop-up covers part of the frame: the keys go without the frame's own screen check,
    // the pop-up's pictures are checked instead.
    session.Key(VK_DOWN);
    session.PumpUntilIdle();
    selected = popup->GetList()->GetSelectedKey();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(std::u16string(selected), u"alpha");
    ExpectText(doc, u"alp", "Down moved the pop-up's row, not the caret's text");
    const ui::Image moved = Shot("popup-down", popup->GetSafeHwnd());
    EXPECT_GT(ChangedPixels(shown, moved, rows), 0) << "the selected row moved";

    // A short pause, then Enter picks the row.
    session.Advance(500);
    session.Key(VK_RETURN);
    session.PumpUntilIdle();
    EXPECT_FALSE(popup->IsWindowVisible());
    ExpectText(doc, u"alpha", "Enter completed the word");
    Shot("completed");

    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    ExpectText(doc, u"alp", "Ctrl+Z undid the completion");

    // The Page tab's Input Completion opens the input box at the caret; "be" typed there
    // selects "beta", and Enter puts it at the caret, the focus back in the document. The
    // button lies past the right edge of the window (the tab's groups are wider than the
    // screen), so its command goes to the frame as its click would send it.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabPage));
    xToolbarButton* button = MainToolButton(epcmd::kInputCompletion);
    ASSERT_NE(button, nullptr) << "Input Completion is on the Page tab";
    session.Advance(1000);
    EXPECT_FALSE(button->GetFlags() & 0x4) << "the button is enabled";
    ::SetFocus(ActiveView());
    main->SendMessage(WM_COMMAND, epcmd::kInputCompletion, 0);
    session.PumpUntilIdle();
    ASSERT_TRUE(popup->IsWindowVisible()) << "the command opened the input box";
    EXPECT_EQ(::GetFocus(), popup->GetInputBox()->GetSafeHwnd());
    EXPECT_EQ(popup->GetList()->GetCurSel(), -1);
    session.Type(u"be");
    session.PumpUntilIdle();
    selected = popup->GetList()->GetSelectedKey();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(std::u16string(selected), u"beta");
    Shot("input-box", popup->GetSafeHwnd());
    session.Key(VK_RETURN);
    session.PumpUntilIdle();
    EXPECT_FALSE(popup->IsWindowVisible());
    ExpectText(doc, u"alpbeta", "Enter in the input box inserted at the caret");
    EXPECT_EQ(::GetFocus(), ActiveView()) << "the document has the focus again";
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}

namespace
{
// A word's letters pressed and released, as many as given, without moving the clock.
void Letters(ui::Session& session, const char* letters)
{
    for (const char* c = letters; *c; ++c)
        session.Key((UINT)(*c - 'a' + 'A'));
}
} // namespace

// Each delay index waits d x 100 + 100 ms (index 0 not at all) after the last key before the
// pop-up opens; a letter within the wait starts it again; option 0x20 keeps it closed.
TEST_F(Scenario, CompletionPause)
{
    ASSERT_TRUE(Start());
    {
        esDictManager set;
        const int at = set.AddNew(u"words", 0, 1);
        for (const char16_t* word : {u"alpha", u"alpine"})
            set.GetAt(at)->Add(word);
        ASSERT_EQ(WriteWithWorkerPaused(main, set), 1);
    }
    EditOptions options(kWordOptions);
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    Letters(session, "x");
    auto* popup = DYNAMIC_DOWNCAST(epWndContext, main->GetContextWindow(0));
    ASSERT_NE(popup, nullptr);
    auto shown = [&] { return popup->IsWindowVisible() != FALSE; };
    // Each round starts on a new line with the pop-up closed.
    auto newLine = [&]
    {
        session.Key(VK_ESCAPE);
        session.Advance(1000);
        session.Key(VK_RETURN);
        session.Advance(1000);
        ASSERT_FALSE(shown());
    };
    for (DWORD d = 0; d <= 4; ++d)
    {
        esFontSheet::g_dwEditOption = (kWordOptions & ~0xF000u) | (d << 12);
        newLine();
        const DWORD wait = d ? d * 100 + 100 : 0;
        Letters(session, "alp");
        if (!wait)
        {
            EXPECT_TRUE(shown()) << "index 0 opens at once";
            continue;
        }
        session.Advance(wait / 2);
        EXPECT_FALSE(shown()) << "index " << d << ": within the wait";
        Letters(session, "i");
        session.Advance(wait - 1);
        EXPECT_FALSE(shown()) << "index " << d << ": the letter started the wait again";
        session.Advance(1);
        session.PumpUntilIdle();
        EXPECT_TRUE(shown()) << "index " << d << ": open after " << wait << " ms";
    }
    esFontSheet::g_dwEditOption = kWordOptions | 0x20;
    newLine();
    Letters(session, "alp");
    session.Advance(2000);
    EXPECT_FALSE(shown()) << "completion switched off";
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}

namespace
{
// The clipboard data of a text page holding one paragraph, all of it selected.
std::vector<BYTE> CopiedParagraph(const std::u16string& text)
{
    esDocument source(nullptr);
    esDocPage* page = source.InitFirstPage(ES_KIND_WRITING);
    static_cast<esTextPage*>(page)->SetTopTable(doctest::Frame({{text}}));
    esTopTable* table = static_cast<esTextPage*>(page)->GetTopTable();
    source.GetStyleSheet()->CheckMakeFont0();
    esTextUI* ui = source.GetTextUI();
    ui->SetTextUI(table);
    esTextLine* line = table->GetFirstCell()->GetFirst();
    ui->GetSelector()->Select(line, 0, line, line->length());
    std::vector<BYTE> bytes = cliptest::BlockBytes(source.GetClipData(5));
    ui->SetTextUI(nullptr);
    return bytes;
}

// The best place of a template's glyph within [x0, x1) x [y0, y1) of a shot: how many of the
// cell's 289 pixels agree with it (ink in one colour, the rest not in it).
int GlyphAgreement(const ui::Image& shot, int group, int index, int x0, int x1, int y0, int y1)
{
    int best = 0;
    for (int oy = y0; oy < y1; ++oy)
        for (int ox = x0; ox < x1; ++ox)
        {
            DWORD ink = 0;
            bool found = false;
            for (int y = 0; y < 17 && !found; ++y)
                for (int x = 0; x < 17 && !found; ++x)
                    if (epTemplateInked(group, index, x, y)) ink = shot.Pixel(ox + x, oy + y), found = true;
            int agree = 0;
            for (int y = 0; y < 17; ++y)
                for (int x = 0; x < 17; ++x)
                    agree += (shot.Pixel(ox + x, oy + y) == ink) == epTemplateInked(group, index, x, y);
            best = std::max(best, agree);
        }
    return best;
}
} // namespace

// A formula template and a text block share a prefix: "fra" typed opens the pop-up with both,
// the formula row showing its template's glyph and the text block its one-row picture; Down
// and Enter put the text block in place of "fra", and Ctrl+Z brings "fra" back.
TEST_F(Scenario, TemplateAndBlockCompletion)
{
    ASSERT_TRUE(Start());
    {
        esDictManager set;
        const int formulas = set.AddNew(u"formulas", 2, 1);
        const BYTE fraction[] = {2, 1}; // group 1, template 2
        set.GetAt(formulas)->Add(2, u"frac", fraction, (int)sizeof fraction);
        const int blocks = set.AddNew(u"blocks", 3, 1);
        const std::vector<BYTE> content = CopiedParagraph(u"MMM");
        ASSERT_FALSE(content.empty());
        const std::vector<BYTE> payload =
            epDlgTextPapEdit::BuildPayload(CString(u"half"), 0, content.data(), content.size());
        set.GetAt(blocks)->Add(3, u"fraction", payload.data(), (int)payload.size());
        ASSERT_EQ(WriteWithWorkerPaused(main, set), 1);
    }
    EditOptions options(kWordOptions);
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"fra");
    session.Advance(300);
    session.PumpUntilIdle();
    auto* popup = DYNAMIC_DOWNCAST(epWndContext, main->GetContextWindow(0));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return popup->IsWindowVisible() != FALSE; }, 3000))
        << "the pause opened the pop-up";
    ASSERT_EQ(popup->GetList()->GetItemData()->GetCount(), 2) << "both dictionaries' entries are listed";
    const WCHAR* selected = popup->GetList()->GetSelectedKey();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(std::u16string(selected), u"frac");

    // Rows of 19 pixels under a band of 2: the formula row first, the text block second.
    const ui::Image shown = Shot("template-and-block", popup->GetSafeHwnd());
    const int rowTop = 2, rowHeight = 19, width = 300;
    EXPECT_GE(GlyphAgreement(shown, 1, 2, width - 40, width - 10, rowTop, rowTop + 4), 285)
        << "the formula row shows its template's glyph at its right end";
    const RECT blockRight{width / 2 + 40, rowTop + rowHeight, width - 4, rowTop + 2 * rowHeight};
    EXPECT_GT(InkIn(shown, blockRight).dark, 10) << "the text block's picture stands at the row's right end";
    int grey = 0;
    for (int y = rowTop + rowHeight; y < rowTop + 2 * rowHeight; ++y)
        for (int x = width / 3; x < width - 4; ++x)
        {
            const DWORD p = shown.Pixel(x, y);
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            grey += r == g && b > r && r >= 150;
        }
    EXPECT_GT(grey, 5) << "the description beside the picture is grey";

    session.Key(VK_DOWN);
    session.PumpUntilIdle();
    selected = popup->GetList()->GetSelectedKey();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(std::u16string(selected), u"fraction");
    session.Advance(500);
    session.Key(VK_RETURN);
    session.PumpUntilIdle();
    EXPECT_FALSE(popup->IsWindowVisible());
    const std::u16string inserted = Text(doc);
    EXPECT_NE(inserted.find(u"MMM"), std::u16string::npos) << "Enter put the text block in";
    EXPECT_EQ(inserted.find(u"fra"), std::u16string::npos) << "in place of the typed keyword";
    Shot("block-inserted");
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    ExpectText(doc, u"fra", "Ctrl+Z undid the insertion in one step");
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
