// A teacher pastes a formula a chat assistant wrote in LaTeX: another program offers the text on
// the clipboard, the Insert tab's mark-up paste opens the dialog, LaTeX is chosen and Insert
// puts a fraction and a root at the caret, whose bar and radical show on the page. Text that
// the reader refuses shows the reader's message and nothing is inserted.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/dialogs/page/epdlgmarkparser.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/tests/scenarios/clipboardtext.h"
#include "document/para/espara.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
// The dialog is built from its template in memory: known by its controls.
bool IsMarkDialog(HWND dialog)
{
    return ::GetDlgItem(dialog, IDC_MARK_PASTE) && ::GetDlgItem(dialog, IDC_MARK_TYPE_LATEX);
}

constexpr UINT kInsertPage = 9821;

// Rows of the area holding a run of at least `length` dark pixels side by side: the bars of a
// fraction and of a radical.
int RowsWithDarkRuns(const ui::Image& shot, const RECT& area, int length)
{
    int rows = 0;
    for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, shot.height()); ++y)
    {
        int run = 0, best = 0;
        for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, shot.width()); ++x)
        {
            const DWORD argb = shot.Pixel(x, y);
            const int grey = (int)(((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF)) / 3;
            run = grey < 110 ? run + 1 : 0;
            best = std::max(best, run);
        }
        if (best >= length) ++rows;
    }
    return rows;
}
} // namespace

TEST_F(Scenario, PasteMarkup)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    FillScreenByCaption();
    Type(u"Half ");
    epDlgMarkParser::m_nLastMarkType = 0;
    // The Insert tab's mark-up paste, clicked once the ribbon offers it.
    const auto ClickMarkupPaste = [&] {
        if (!MainToolButton(epcmd::kMarkUpPaste)) ShowMainToolPage(kInsertPage);
        xToolbarButton* button = MainToolButton(epcmd::kMarkUpPaste);
        WaitUntil([&] { return button && !(button->GetFlags() & 0x4); }, 3000);
        EXPECT_TRUE(button && !(button->GetFlags() & 0x4)) << "the mark-up paste is offered while typing";
        // The Insert tab is wider than a small window: the button may lie past its right edge.
        const bool reachable = ReachableMainToolButton(epcmd::kMarkUpPaste) != nullptr;
        SendUnlessClicked(reachable && ClickMainToolButton(epcmd::kMarkUpPaste), epcmd::kMarkUpPaste);
    };

    std::unique_ptr<scenario::XClipboardOwner> other = scenario::OfferTextFromOutside(u"$\\frac{1}{2}+\\sqrt{x}$");
    ASSERT_TRUE(WaitUntil([] { return ::IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE; }, 3000))
        << "the other program's text reached the clipboard";
    const RECT line = FirstLineOnFrame(doc);
    RECT area = ViewOnFrame();
    if (line.top < line.bottom) area = RECT{area.left, line.top - 40, area.right, line.bottom + 40};
    const ui::Image before = Shot("before");
    ASSERT_TRUE(before.valid());
    const int barsBefore = RowsWithDarkRuns(before, area, 8);

    int opened = 0;
    session.OnModal(IsMarkDialog, [&](HWND dialog) {
        opened++;
        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_MARK_TYPE_TEXT), (UINT)BST_CHECKED) << "Text comes first";
        session.Click(IDC_MARK_TYPE_LATEX);
        session.PumpUntilIdle();
        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_MARK_TYPE_LATEX), (UINT)BST_CHECKED);
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, IDC_MARK_TEXT))) << "the preview stands in the edit's place";
        Shot("dialog", dialog);
        session.Click(IDOK);
    });
    ClickMarkupPaste();
    WaitUntil([&] { return opened > 0 && session.PendingModals() == 0; }, 5000);
    session.ExpectModalsDone();
    ASSERT_EQ(opened, 1) << "the mark-up paste opened no dialog";
    ASSERT_TRUE(WaitUntil([doc] { return scenario::ObjectsInText(doc) >= 2; }, 5000)) << "Insert put no fraction and root into the text";
    session.Advance(1000);
    const ui::Image after = Shot("pasted");
    ASSERT_TRUE(after.valid());
    EXPECT_GT(ChangedPixels(before, after, area), 40) << "the formula shows on the page";
    EXPECT_GE(RowsWithDarkRuns(after, area, 8), barsBefore + 2) << "the fraction bar and the radical's bar show";
    EXPECT_EQ(Text(doc).substr(0, 4), u"Half") << "the typed text stays before the formula";
    other.reset();

    // A formula the reader refuses: its message, the dialog back in Text, nothing inserted.
    const int objects = scenario::ObjectsInText(doc);
    other = scenario::OfferTextFromOutside(u"$x^$");
    WaitUntil([] { return ::IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE; }, 3000);
    session.AnswerMessageBox(IDOK);
    const size_t boxes = session.MessageBoxTexts().size();
    bool backToText = false;
    session.OnModal(IsMarkDialog, [&](HWND dialog) {
        // The dialog opens in LaTeX, as last inserted, and reads the text at once.
        backToText = ::IsDlgButtonChecked(dialog, IDC_MARK_TYPE_TEXT) == BST_CHECKED &&
                     ::IsWindowVisible(::GetDlgItem(dialog, IDC_MARK_TEXT));
        session.Click(IDCANCEL);
    });
    ClickMarkupPaste();
    WaitUntil([&] { return session.PendingModals() == 0; }, 5000);
    session.ExpectModalsDone();
    EXPECT_TRUE(backToText) << "a refused text returns the dialog to Text";
    ASSERT_GT(session.MessageBoxTexts().size(), boxes) << "the reader's error showed in a message box";
    EXPECT_FALSE(session.MessageBoxTexts().back().empty()) << "the message says where the text stops";
    EXPECT_EQ(scenario::ObjectsInText(doc), objects);
    other.reset();
    epDlgMarkParser::m_nLastMarkType = 0;

    ASSERT_TRUE(SaveAs(UserFile("pastemarkup.qrd")));
    EXPECT_EQ(Finish(), 0);
}
