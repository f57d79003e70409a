// The marked-text dialog over the clipboard: the mark type chosen, the reader's preview, its
// scrolling, a reader error's message and the content handed to the caller.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <cstring>
#include <string>

#include "app/dialogs/page/epdlgmarkparser.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/doc/esminidoc.h"
#include "document/import/tex/txcmdinfo.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

namespace
{
// The dialog is built from its template in memory: known by its controls.
bool IsMarkDialog(HWND dialog)
{
    // Serves as the predicate for OnModal in place of a template id; both controls have to be
    // present.
    return ::GetDlgItem(dialog, IDC_MARK_PASTE) && ::GetDlgItem(dialog, IDC_MARK_TYPE_LATEX);
}

HGLOBAL Block(const void* bytes, size_t n)
{
    // An empty block still gets one byte, so there is a real handle to hand over. The memory is
    // movable because the clipboard requires that.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, n ? n : 1);
    if (n) std::memcpy(::GlobalLock(h), bytes, n);
    ::GlobalUnlock(h);
    // The handle is not freed here: once SetClipboardData accepts it, the block belongs to the
    // system.
    return h;
}

// Returns void because the ASSERT inside needs that. A failed ASSERT leaves just this helper, and
// the calling test goes on.
void PutText(const std::u16string& s)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::SetClipboardData(CF_UNICODETEXT, Block(s.c_str(), (s.size() + 1) * sizeof(char16_t)));
    ::CloseClipboard();
}

// Objects in the document's first cell, and its paragraphs.
int CountObjects(esMiniDoc& doc, int* paras = nullptr)
{
    // Walks the linked lines of the cell and counts each character position that holds an object.
    // The line count is the number of list entries, which the scrolling test relies on to be one
    // for each line of chat text.
    int objects = 0, lines = 0;
    for (esTextLine* l = doc.GetMainTable()->GetFirstCell()->GetFirst(); l; l = l->m_pNext, lines++)
        for (int i = 0; i < l->length(); i++)
            if (l->GetChrObj(i)) objects++;
    // Callers that want the objects alone leave the pointer null.
    if (paras) *paras = lines;
    return objects;
}

bool Visible(HWND dialog, int id)
{
    // A window counts as visible only if its parents are too, so this has meaning just while the
    // dialog is on screen.
    return ::IsWindowVisible(::GetDlgItem(dialog, id)) != FALSE;
}

class MarkParserTest : public pagetest::DialogTest
{
protected:
    // The last mark type is static and outlives each dialog. Resetting it before and after every
    // test keeps one test's choice from deciding how the next one's dialog opens.
    MarkParserTest() : DialogTest({}) { epDlgMarkParser::m_nLastMarkType = 0; }
    ~MarkParserTest() override { epDlgMarkParser::m_nLastMarkType = 0; }
    void Choose(HWND, int id)
    {
        session.Click(id);
        // Waits until the work set off by the click has settled, so the checks that follow see the
        // finished preview or the return to text.
        session.PumpUntilIdle();
    }
};
} // namespace

TEST_F(MarkParserTest, ReaderModesFollowTheMarkTypes)
{
    // Type 0 is plain text, which has no reader, hence -1.
    EXPECT_EQ(epDlgMarkParser::ReaderModeOf(0), -1);
    EXPECT_EQ(epDlgMarkParser::ReaderModeOf(1), emark_latex);
    EXPECT_EQ(epDlgMarkParser::ReaderModeOf(2), emark_markdown);
    EXPECT_EQ(epDlgMarkParser::ReaderModeOf(3), emark_AI);
}

TEST_F(MarkParserTest, LatexChosenShowsThePreviewAndHandsItsContent)
{
    // One fraction and one root: the two objects counted in the preview and again in the content
    // read back.
    PutText(u"$\\frac{1}{2}+\\sqrt{x}$");
    esStyleSheet target(nullptr);
    epDlgMarkParser dialog(&target, nullptr);
    bool editShown = true, previewFilled = false;
    session.OnModal(IsMarkDialog, [&](HWND hwnd) {
        EXPECT_EQ(::IsDlgButtonChecked(hwnd, IDC_MARK_TYPE_TEXT), (UINT)BST_CHECKED);
        EXPECT_TRUE(Visible(hwnd, IDC_MARK_TEXT));
        Choose(hwnd, IDC_MARK_TYPE_LATEX);
        editShown = Visible(hwnd, IDC_MARK_TEXT);
        previewFilled = CountObjects(*dialog.GetPreview()) == 2;
        EXPECT_EQ(dialog.GetScrollRange(), 0) << "a preview shorter than its area does not scroll";
        ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(editShown);
    EXPECT_TRUE(previewFilled);
    EXPECT_FALSE(dialog.IsPlainText());
    // OK is what records the type, so the second dialog below starts from it.
    EXPECT_EQ(epDlgMarkParser::m_nLastMarkType, 1);

    // The handle passes to the caller, who has to free it.
    HGLOBAL data = dialog.GetContentData();
    ASSERT_NE(data, nullptr);
    {
        zSharedMemory block;
        ASSERT_TRUE(block.Attach(data));
        zArchive in(&block, 1);
        // The reads must follow the stored order: one byte whose low four bits are 5, four bytes
        // of version, then the document itself, which needs both values to load.
        const BYTE kind = in.ReadByte();
        EXPECT_EQ(kind & 0xF, 5);
        const DWORD version = in.ReadDWord();
        esMiniDoc back;
        // The receiving document has to be set up before content is loaded into it.
        back.Initialize(60000, 20000, 0);
        back.SetDocData(in, kind, version);
        EXPECT_EQ(CountObjects(back), 2) << "the fraction and the root";
        // Lets go of the handle while it is still valid, leaving its release to the GlobalFree
        // after this scope.
        block.Detach();
    }
    ::GlobalFree(data);

    // The next dialog opens in LaTeX and reads the clipboard at once, the edit hidden.
    epDlgMarkParser again(&target, nullptr);
    session.OnModal(IsMarkDialog, [&](HWND hwnd) {
        EXPECT_EQ(::IsDlgButtonChecked(hwnd, IDC_MARK_TYPE_LATEX), (UINT)BST_CHECKED);
        EXPECT_FALSE(Visible(hwnd, IDC_MARK_TEXT));
        EXPECT_EQ(CountObjects(*again.GetPreview()), 2);
        ::SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_EQ(epDlgMarkParser::m_nLastMarkType, 1) << "Cancel keeps the last inserted type";
}

TEST_F(MarkParserTest, AReaderErrorShowsItsTextAndReturnsToText)
{
    // A superscript sign with nothing after it, which the LaTeX reader refuses.
    PutText(u"$x^$");
    epDlgMarkParser dialog(nullptr, nullptr);
    session.OnModal(IsMarkDialog, [&](HWND hwnd) {
        Choose(hwnd, IDC_MARK_TYPE_LATEX);
        // The failed choice is undone completely: type, radio buttons and edit are back as at the
        // start, so the OK below inserts the clipboard text unchanged.
        EXPECT_EQ(dialog.GetMarkType(), 0);
        EXPECT_EQ(::IsDlgButtonChecked(hwnd, IDC_MARK_TYPE_TEXT), (UINT)BST_CHECKED);
        EXPECT_EQ(::IsDlgButtonChecked(hwnd, IDC_MARK_TYPE_LATEX), (UINT)BST_UNCHECKED);
        EXPECT_TRUE(Visible(hwnd, IDC_MARK_TEXT));
        ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, 0);
    // Masking keeps the icon bits alone, so the buttons of the message are not fixed by this
    // check.
    EXPECT_EQ(messages.shown[0].second & MB_ICONMASK, (UINT)MB_ICONINFORMATION);
    EXPECT_TRUE(dialog.IsPlainText());
    EXPECT_EQ(std::u16string(dialog.GetText().GetString()), u"$x^$");
    EXPECT_EQ(epDlgMarkParser::m_nLastMarkType, 0);
}

TEST_F(MarkParserTest, ALongPreviewScrollsByTheWheel)
{
    std::u16string text;
    // Builds 60 short lines, "line a" to "line z" and round again, enough to outgrow the preview
    // area.
    for (int i = 0; i < 60; i++) text += u"line " + std::u16string(1, (char16_t)(u'a' + i % 26)) + u"\n";
    PutText(text);
    // Set before the dialog is made, so it opens in type 3 and reads the clipboard without a
    // click.
    epDlgMarkParser::m_nLastMarkType = 3;
    epDlgMarkParser dialog(nullptr, nullptr);
    session.OnModal(IsMarkDialog, [&](HWND hwnd) {
        int paras = 0;
        CountObjects(*dialog.GetPreview(), &paras);
        EXPECT_EQ(paras, 60) << "chat lines stay apart";
        const int range = dialog.GetScrollRange();
        // The range must exceed one wheel step, otherwise the first notch would stop at the end
        // and the check for a full step would mean nothing.
        ASSERT_GT(range, zPixel(50));
        EXPECT_EQ(dialog.GetScrollPos(), 0);
        RECT p{};
        ::GetWindowRect(::GetDlgItem(hwnd, IDC_MARK_TEXT), &p);
        // The hidden edit's rectangle marks where the preview is. It comes in screen coordinates
        // and is turned into the dialog's own before use.
        POINT inside{(p.left + p.right) / 2, (p.top + p.bottom) / 2};
        ::ScreenToClient(hwnd, &inside);
        // A negative delta scrolls down; one notch moves the content by zPixel(50).
        session.Wheel(hwnd, inside, -WHEEL_DELTA);
        session.PumpUntilIdle();
        EXPECT_EQ(dialog.GetScrollPos(), zPixel(50));
        // Two notches up against one down: the second has nowhere to go, and the position must
        // stop at 0.
        session.Wheel(hwnd, inside, WHEEL_DELTA);
        session.Wheel(hwnd, inside, WHEEL_DELTA);
        session.PumpUntilIdle();
        EXPECT_EQ(dialog.GetScrollPos(), 0);
        // Turns the wheel further than needed. With a step of 50 and a range of 120, i runs from 0
        // to 3, and four notches ask for 200; the position must stop at 120.
        for (int i = 0; i * zPixel(50) <= range + zPixel(50); i++) session.Wheel(hwnd, inside, -WHEEL_DELTA);
        session.PumpUntilIdle();
        EXPECT_EQ(dialog.GetScrollPos(), range);
        ::SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

namespace
{
// The edit's text when the dialog opens over the clipboard as it stands.
std::u16string OpenedText(ui::Session& session)
{
    std::u16string shown;
    epDlgMarkParser dialog(nullptr, nullptr);
    // The handler only reads and cancels, so the last mark type stays 0 and each call opens in
    // plain text with the edit in use.
    session.OnModal(IsMarkDialog, [&](HWND hwnd) {
        WCHAR text[64] = {};
        ::GetDlgItemTextW(hwnd, IDC_MARK_TEXT, text, 64);
        shown = text;
        ::SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    dialog.DoModal();
    return shown;
}
} // namespace

// A clipboard with both forms gives its Unicode text; one with ANSI text alone is converted,
// and an ANSI block without its terminating zero is read to the block's end, no further.
TEST_F(MarkParserTest, UnicodeComesFirstAndAnUnterminatedAnsiBlockEndsWithTheBlock)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // The two forms hold different words, so the result shows which was read, and the Greek letter
    // shows that it came through as Unicode. The ANSI form is put first, so being first on the
    // clipboard does not win.
    const std::u16string wide = u"wide \u03B1";
    ::SetClipboardData(CF_TEXT, Block("narrow", 7));
    ::SetClipboardData(CF_UNICODETEXT, Block(wide.c_str(), (wide.size() + 1) * sizeof(char16_t)));
    ::CloseClipboard();
    EXPECT_EQ(OpenedText(session), wide);

    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::SetClipboardData(CF_TEXT, Block("x+y", 3)); // no terminating zero
    ::CloseClipboard();
    // Exactly three characters are expected; a read past the block's end would add more.
    EXPECT_EQ(OpenedText(session), u"x+y");
}
