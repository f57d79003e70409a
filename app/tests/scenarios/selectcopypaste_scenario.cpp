// A user copies a word from one document into another: a line typed into a new document, a
// double click on a word selects it and the screen shows it selected, a third click the whole
// paragraph; Ctrl+C, a second new document, Ctrl+V, and the word stands in its first line, in
// ink on the screen. Text another program copied comes in with Ctrl+V; HTML alone does not (no
// paste takes it). In a two-page document a drag from the first page's text to the view's
// bottom edge scrolls on and selects into the second page. In a paragraph of several rows a
// click and Shift+Down select into the next row, on the screen too; Shift+Up takes it back.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/longdocument.h"
#include "app/tests/scenarios/xclipowner.h"
#include "app/tests/scenarios/clipboardtext.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "document/edit/estextui.h"
#include "document/edit/esselector.h"
#include "document/doc/espagelist.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/core/eshelper.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

#include <afxodlgs.h>
#include <algorithm>

using scenario::Scenario;

namespace
{
// The view's client point over character `index` of the paragraph, halfway down its row, with
// the caret put back where it was.
POINT OverCharacter(epDocView* view, esPara* para, int index)
{
    epUIViewAgent* agent = view->GetAgent();
    esTextUI* ui = agent->GetTUI(31);
    const esCaret saved = ui->caret();
    ui->CancelSel(ePos(para, index, ES_TRIM_NORMAL));
    ui->UpdateSelInfo(1, 0);
    POINT pts[4]{};
    ui->GetPointsOfCaret(pts);
    agent->DocPointsToClient(pts, 4, -1);
    ui->CancelSel(ePos(saved.Owner(), saved.Pos(), ES_TRIM_NORMAL));
    return POINT{pts[0].x + 2, (pts[0].y + pts[3].y) / 2};
}

esPara* FirstPara(epDoc* doc)
{
    esPara* first = nullptr;
    doc->GetDocument()->EnumParagraphs([&](esPara* para) { return first = para, 1; }, 0);
    return first;
}

// Mouse messages to the view's client points, all sent before the program handles the first:
// a press on text follows the mouse in a loop of its own until its release arrives.
void SendMouse(ui::Session& session, HWND view, const std::vector<std::pair<UINT, POINT>>& messages)
{
    for (const auto& m : messages)
    {
        POINT screen = m.second;
        ::ClientToScreen(view, &screen);
        if (ui::InputRoad* road = session.Road())
            road->Mouse(m.first, screen, m.first == WM_LBUTTONUP ? 0 : MK_LBUTTON);
        else
            PlatformInjectMouse(m.first, screen, m.first == WM_LBUTTONUP ? 0 : MK_LBUTTON);
    }
    if (ui::InputRoad* road = session.Road()) road->Settle();
    session.PumpUntilIdle();
}


// The clipboard of another program (on the X server) or, headless where none exists, the
// clipboard holding the block under the format.
std::unique_ptr<scenario::XClipboardOwner> OfferFromOutside(const std::string& target, const std::string& bytes,
                                                            UINT format, HGLOBAL block)
{
    if (scenario::g_screen == "x11")
    {
        ::GlobalFree(block);
        return std::make_unique<scenario::XClipboardOwner>(target, std::vector<unsigned char>(bytes.begin(), bytes.end()));
    }
    if (::OpenClipboard(nullptr))
    {
        ::EmptyClipboard();
        ::SetClipboardData(format, block);
        ::CloseClipboard();
    }
    return nullptr;
}

HGLOBAL BlockOf(const void* bytes, size_t n)
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, n);
    std::memcpy(::GlobalLock(h), bytes, n);
    ::GlobalUnlock(h);
    return h;
}

// Pixels that differ between the pictures in the row at y, from x0 to x1.
int Changed(const ui::Image& a, const ui::Image& b, int y, int x0, int x1)
{
    int n = 0;
    for (int x = x0; x < x1; ++x)
        if (a.Pixel(x, y) != b.Pixel(x, y)) n++;
    return n;
}
} // namespace

TEST_F(Scenario, SelectCopyPaste)
{
    epDoc* source = StartWithNewDocument();
    ASSERT_NE(source, nullptr);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    Type(u"Copy these words here");
    ASSERT_EQ(Text(source), u"Copy these words here");
    esPara* para = FirstPara(source);
    ASSERT_NE(para, nullptr);

    // The word "these" (characters 5 to 10), inside it and on either side.
    const POINT inWord = OverCharacter(view, para, 7);
    const POINT wordStart = OverCharacter(view, para, 5);
    const POINT wordEnd = OverCharacter(view, para, 10);
    const POINT later = OverCharacter(view, para, 17);
    const POINT lineStart = OverCharacter(view, para, 0);
    const POINT lineEnd = OverCharacter(view, para, para->length());
    const RECT client = ViewOnFrame();
    session.Advance(1000);
    const ui::Image before = Shot("typed-line");
    session.MoveTo(view->m_hWnd, inWord);
    const std::vector<std::pair<UINT, POINT>> doubleClick{
        {WM_LBUTTONDOWN, inWord}, {WM_LBUTTONUP, inWord}, {WM_LBUTTONDOWN, inWord}, {WM_LBUTTONUP, inWord}};
    SendMouse(session, view->m_hWnd, doubleClick);
    esTextUI* ui = view->GetAgent()->GetTUI(31);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(std::u16string(ui->GetSngleSelString().GetString()), u"these") << "the double click selects the word";
    const ui::Image selected = Shot("word-selected");
    ASSERT_TRUE(before.valid() && selected.valid());
    // What the screen shows: the word's pixels changed, the word after it did not.
    int changedWord = 0, changedLater = 0;
    const int y = client.top + inWord.y;
    for (int x = client.left + wordStart.x + 1; x < client.left + wordEnd.x - 1; ++x)
        if (before.Pixel(x, y) != selected.Pixel(x, y)) changedWord++;
    for (int x = client.left + later.x; x < client.left + later.x + 12; ++x)
        if (before.Pixel(x, y) != selected.Pixel(x, y)) changedLater++;
    EXPECT_GT(changedWord, (wordEnd.x - wordStart.x) / 2) << "the selected word shows selected";
    EXPECT_EQ(changedLater, 0) << "nothing else shows selected";

    // A third click soon after selects the paragraph: the whole line shows selected, nothing
    // past its end or below it.
    SendMouse(session, view->m_hWnd, {{WM_LBUTTONDOWN, inWord}, {WM_LBUTTONUP, inWord}});
    EXPECT_EQ(std::u16string(ui->GetSngleSelString().GetString()), u"Copy these words here")
        << "the third click selects the paragraph";
    const ui::Image paragraph = Shot("paragraph-selected");
    ASSERT_TRUE(paragraph.valid());
    const int lineWidth = lineEnd.x - lineStart.x;
    EXPECT_GT(Changed(before, paragraph, y, client.left + lineStart.x + 1, client.left + lineEnd.x - 1), lineWidth * 2 / 3)
        << "the paragraph shows selected";
    EXPECT_EQ(Changed(before, paragraph, y, client.left + lineEnd.x + 12, client.left + lineEnd.x + 60), 0)
        << "nothing after the paragraph's end shows selected";
    // Well below the line's row.
    EXPECT_EQ(Changed(before, paragraph, y + 40, client.left + lineStart.x, client.left + lineEnd.x), 0)
        << "nothing below the paragraph shows selected";
    // Later, a double click on the selection picks the word out of it again.
    session.Advance(1000);
    SendMouse(session, view->m_hWnd, doubleClick);
    ASSERT_EQ(std::u16string(ui->GetSngleSelString().GetString()), u"these");

    Key('C', ui::kCtrl);
    epDoc* target = NewDocument();
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target, source);
    Key('V', ui::kCtrl);
    EXPECT_EQ(Text(target), u"these") << "Ctrl+V put the copied word into the second document";
    const ui::Image pasted = Shot("pasted");
    ASSERT_TRUE(pasted.valid());
    const RECT line = FirstLineOnFrame(target);
    EXPECT_GT(InkIn(pasted, line).dark, 20) << "the pasted word shows in the first line";


    // Text another program copied (headless, where there is none, the clipboard holds it).
    epDoc* third = NewDocument();
    ASSERT_NE(third, nullptr);
    const std::u16string outside = u"Words from outside";
    const std::string outsideUtf8 = "Words from outside";
    auto other = OfferFromOutside("UTF8_STRING", outsideUtf8, CF_UNICODETEXT,
                                  BlockOf(outside.c_str(), (outside.size() + 1) * sizeof(char16_t)));
    if (other)
    {
        ASSERT_TRUE(other->owning()) << "the other program could not take the clipboard";
    }
    WaitUntil([] { return ::IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE; }, 3000);
    Key('V', ui::kCtrl);
    EXPECT_EQ(Text(third), outside) << "Ctrl+V put the other program's text in";
    if (other)
    {
        EXPECT_GE(other->served(), 1) << "the text came from the other program";
    }
    const ui::Image fromOutside = Shot("pasted-from-outside");
    EXPECT_GT(InkIn(fromOutside, FirstLineOnFrame(third)).dark, 20) << "the pasted text shows in the first line";

    // HTML alone: no paste takes it, nothing goes in and nothing is said.
    const std::string html = "<html><body><b>Bold</b> words</body></html>";
    other = OfferFromOutside("text/html", html, ::RegisterClipboardFormatW(u"HTML Format"), BlockOf(html.c_str(), html.size() + 1));
    if (other)
    {
        ASSERT_TRUE(other->owning());
    }
    WaitUntil([] { return ::IsClipboardFormatAvailable(::RegisterClipboardFormatW(u"HTML Format")) != FALSE; }, 3000);
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_UNICODETEXT)) << "only HTML is offered";
    const size_t boxes = session.MessageBoxTexts().size();
    Key('V', ui::kCtrl);
    EXPECT_EQ(Text(third), outside) << "HTML alone pastes nothing";
    EXPECT_EQ(session.MessageBoxTexts().size(), boxes) << "and tells nothing";
    other.reset();

    // A drag from the first page's text down to the view's bottom edge: the view scrolls on, and
    // the selection follows into the second page.
    const std::string twoPages = UserFile("two-pages.qrd");
    ASSERT_GT(scenario::WriteLongDocument(
                  twoPages, 2, u"A paragraph of body text that runs over a few rows of the page, long enough to wrap."),
              1);
    epDoc* paged = Open(twoPages);
    ASSERT_NE(paged, nullptr);
    epDocView* pagedView = ActiveDocView();
    ASSERT_NE(pagedView, nullptr);
    epUIViewAgent* pagedAgent = pagedView->GetAgent();
    ASSERT_GE(pagedAgent->GetPageList()->GetPaperCount(), 2);
    esPara* top = FirstPara(paged);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->GetGPage(), 0);
    RECT pagedClient;
    ::GetClientRect(pagedView->m_hWnd, &pagedClient);
    const POINT press = OverCharacter(pagedView, top, 2);
    const int scrolledFrom = pagedView->GetDeviceScrollPosition().y;
    session.Advance(1000);
    session.MoveTo(pagedView->m_hWnd, press);
    // Down below the view, a little higher or lower each time, and held there while the view
    // scrolls.
    const int x = (pagedClient.left + pagedClient.right) / 2;
    std::vector<POINT> moves{POINT{x, press.y + 20}};
    for (int i = 0; i < 8; ++i)
        moves.push_back(POINT{x + (i % 2), pagedClient.bottom + 200 - (i % 3)});
    // Then back up into the view, which shows the second page by now.
    moves.push_back(POINT{x, pagedClient.bottom / 2});
    HeldDrag(pagedView->m_hWnd, press, moves, 200);
    esTextUI* pagedUi = pagedAgent->GetTUI(31);
    ASSERT_NE(pagedUi, nullptr);
    EXPECT_GT(pagedView->GetDeviceScrollPosition().y, scrolledFrom) << "the view scrolled on";
    EXPECT_EQ(pagedUi->GetSelState(), 1) << "the drag selected text";
    esTextLine* end = pagedUi->GetCaretOwner();
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(end->isKindOf(esPara::ID()));
    const int endPage = static_cast<esPara*>(end)->GetGPage();
    EXPECT_GE(endPage, 1) << "the selection runs on past the first page";
    EXPECT_EQ(pagedAgent->GetActiveGPage(), endPage) << "onto the page that became the active one";
    // The drag went on over the new page up to the release: the selection ends there.
    POINT caret[4]{};
    pagedUi->GetPointsOfCaret(caret);
    pagedAgent->DocPointsToClient(caret, 4, -1);
    EXPECT_LE(std::abs((caret[0].y + caret[3].y) / 2 - moves.back().y), 20) << "the selection ends at the release";
    int lines = 0;
    pagedUi->EnumTextLines(1, [&](esTextLine*) {
        ++lines;
        return 0;
    });
    EXPECT_GT(lines, 1);
    Shot("selected-across-pages");

    // A click in the first row and Shift+Down: the selection runs from the click into the next
    // row, and both rows show selected; Shift+Up takes it back to nothing.
    {
        const std::string wrapped = UserFile("wrapped.qrd");
        std::u16string words;
        for (int i = 0; i < 12; ++i) words += u"Every row of this paragraph wraps on. ";
        ASSERT_GE(scenario::WriteLongDocument(wrapped, 1, words), 1);
        epDoc* wrapDoc = Open(wrapped);
        ASSERT_NE(wrapDoc, nullptr);
        epDocView* wrapView = ActiveDocView();
        ASSERT_NE(wrapView, nullptr);
        epUIViewAgent* wrapAgent = wrapView->GetAgent();
        esPara* wrapTop = FirstPara(wrapDoc);
        ASSERT_NE(wrapTop, nullptr);
        const POINT click = OverCharacter(wrapView, wrapTop, 20);
        const POINT rowStart = OverCharacter(wrapView, wrapTop, 0);
        const esBaseParaRow* firstRow = wrapTop->GetFirstRow();
        ASSERT_TRUE(firstRow && firstRow->m_pNextRow) << "the paragraph wraps";
        const int firstRowEnd = static_cast<const esParaRow*>(firstRow->m_pNextRow)->pos1(0).Pos();
        ASSERT_GT(firstRowEnd, 24);
        const POINT rowLast = OverCharacter(wrapView, wrapTop, firstRowEnd - 1);
        const ui::Image unselected = Shot("wrapped-unselected");
        session.Advance(1000);
        session.MoveTo(wrapView->m_hWnd, click);
        SendMouse(session, wrapView->m_hWnd, {{WM_LBUTTONDOWN, click}, {WM_LBUTTONUP, click}});
        esTextUI* clicked = wrapAgent->GetTUI(31);
        ASSERT_NE(clicked, nullptr);
        ASSERT_EQ(clicked->caret().Owner(), wrapTop);
        const int clickedAt = clicked->caret().Pos();
        Key(VK_DOWN, ui::kShift);
        ASSERT_EQ(clicked->GetSelState(), 1) << "Shift+Down selects";
        EXPECT_EQ(clicked->GetSelector()->anchor().Owner(), wrapTop);
        EXPECT_EQ(clicked->GetSelector()->anchor().Pos(), clickedAt) << "the anchor stays at the click";
        EXPECT_EQ(clicked->caret().Owner(), wrapTop);
        EXPECT_GT(clicked->caret().Pos(), clickedAt + 10) << "the caret went down a row";
        POINT moved[4]{};
        clicked->GetPointsOfCaret(moved);
        wrapAgent->DocPointsToClient(moved, 4, -1);
        const int secondRowY = (moved[0].y + moved[3].y) / 2;
        ASSERT_GT(secondRowY, click.y + 5) << "the caret stands in a lower row";
        const ui::Image twoRows = Shot("two-rows-selected");
        ASSERT_TRUE(unselected.valid() && twoRows.valid());
        const RECT frame = ViewOnFrame();
        const int right = frame.left + rowLast.x;
        // The first row from the click on, the second row up to the caret.
        EXPECT_GT(Changed(unselected, twoRows, frame.top + click.y, frame.left + click.x + 2, right), (right - frame.left - click.x) / 2)
            << "the first row shows selected after the click";
        EXPECT_EQ(Changed(unselected, twoRows, frame.top + click.y, frame.left + rowStart.x + 4, frame.left + click.x - 4), 0)
            << "the first row before the click does not";
        EXPECT_GT(Changed(unselected, twoRows, frame.top + secondRowY, frame.left + rowStart.x + 1, frame.left + moved[0].x - 2),
                  (moved[0].x - rowStart.x) / 2)
            << "the second row shows selected up to the caret";
        Key(VK_UP, ui::kShift);
        EXPECT_EQ(clicked->GetSelState(), 0) << "Shift+Up comes back to the anchor";
        EXPECT_EQ(clicked->caret().Pos(), clickedAt);
    }

    // Typed lines, Ctrl+Home, then Shift+Down over them: each press takes one more line into the
    // selection from the document's start; Shift+Up gives one back; a plain Down collapses it.
    {
        epDoc* typed = NewDocument();
        ASSERT_NE(typed, nullptr);
        Type(u"alpha line one");
        Key(VK_RETURN);
        Type(u"beta line two");
        Key(VK_RETURN);
        Type(u"gamma line three");
        Key(VK_HOME, ui::kCtrl);
        esTextUI* typedUi = ActiveDocView()->GetAgent()->GetTUI(31);
        ASSERT_NE(typedUi, nullptr);
        esTextLine* firstLine = typedUi->caret().Owner();
        ASSERT_NE(firstLine, nullptr);
        ASSERT_EQ(typedUi->caret().Pos(), 0);
        Key(VK_DOWN, ui::kShift);
        ASSERT_EQ(typedUi->GetSelState(), 1) << "Shift+Down after typing selects";
        EXPECT_EQ(typedUi->caret().Owner(), firstLine->m_pNext) << "one line down";
        Key(VK_DOWN, ui::kShift);
        EXPECT_EQ(typedUi->GetSelector()->anchor().Owner(), firstLine);
        EXPECT_EQ(typedUi->GetSelector()->anchor().Pos(), 0) << "the anchor stays at the start";
        EXPECT_EQ(typedUi->caret().Owner(), firstLine->m_pNext ? firstLine->m_pNext->m_pNext : nullptr) << "two lines down";
        Key(VK_UP, ui::kShift);
        EXPECT_EQ(typedUi->caret().Owner(), firstLine->m_pNext) << "one line back";
        EXPECT_EQ(typedUi->GetSelState(), 1);
        Key(VK_DOWN);
        EXPECT_EQ(typedUi->GetSelState(), 0) << "a plain Down collapses the selection";
        EXPECT_EQ(typedUi->caret().Owner(), firstLine->m_pNext ? firstLine->m_pNext->m_pNext : nullptr);

        // The three lines selected and copied reach other programs as plain text, one line
        // after another with line breaks between them.
        Key(VK_HOME, ui::kCtrl);
        Key(VK_END, ui::kCtrl | ui::kShift);
        ASSERT_EQ(typedUi->GetSelState(), 1);
        ASSERT_EQ(typedUi->GetSelector()->anchor().Pos(), 0);
        ASSERT_EQ(typedUi->caret().Pos(), 16) << "Ctrl+Shift+End selects to the end of the last line";
        Key('C', ui::kCtrl);
        EXPECT_EQ(scenario::ClipboardTextFromOutside([&](const std::function<bool()>& f) { WaitUntil(f, 6000); }), "alpha line one\r\nbeta line two\r\ngamma line three")
            << "Ctrl+C put the lines on the clipboard joined by line breaks";

        // The first line selected, then its paragraph copied as a picture from the text menu:
        // the clipboard holds a picture, which another program on the server takes as a PNG.
        Key(VK_HOME, ui::kCtrl);
        Key(VK_END, ui::kShift);
        ASSERT_EQ(typedUi->GetSelState(), 1);
        ASSERT_TRUE(firstLine->isKindOf(esPara::ID()));
        xToolbarButton* pictureEntry = TextMenuEntry(static_cast<esPara*>(firstLine), 34681);
        ASSERT_NE(pictureEntry, nullptr) << "the text menu offers copying the paragraph as a picture";
        EXPECT_FALSE(pictureEntry->GetFlags() & 0x4) << "and it is enabled";
        const zRect entryRect = pictureEntry->GetButtonRect();
        RestAndClick(xPopupMenu::GetActiveMenu()->GetSafeHwnd(),
                     POINT{(entryRect.left + entryRect.right) / 2, (entryRect.top + entryRect.bottom) / 2});
        ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000));
        session.PumpUntilIdle();
        EXPECT_TRUE(::IsClipboardFormatAvailable(CF_ENHMETAFILE)) << "the paragraph went on the clipboard as a picture";
        EXPECT_FALSE(::IsClipboardFormatAvailable(CF_UNICODETEXT)) << "as a picture only";
        if (scenario::g_screen == "x11")
        {
            scenario::XClipboardReader reader("image/png");
            WaitUntil([&] { return reader.done(); }, 6000);
            const std::vector<unsigned char> png = reader.bytes();
            ASSERT_GT(png.size(), 100u) << "another program takes the picture as a PNG";
            EXPECT_EQ(std::string(png.begin(), png.begin() + 4), "\x89PNG");
            // Its width (big-endian at 16): the line's column, far wider than a word.
            const unsigned width = (unsigned)png[16] << 24 | (unsigned)png[17] << 16 | (unsigned)png[18] << 8 | png[19];
            EXPECT_GT(width, 200u);
        }

        // Paste Special (Alt+V) lists the formats of the copied text; choosing the Unicode text
        // pastes it at the caret.
        Key('C', ui::kCtrl);
        Key(VK_END, ui::kCtrl);
        const WCHAR* unicodeName = esHelper::LoadAppString(110);
        ASSERT_NE(unicodeName, nullptr);
        const std::u16string wanted = std::u16string(unicodeName).substr(0, std::u16string(unicodeName).find(u'\n'));
        std::vector<std::u16string> listed;
        session.OnModal([](HWND d) { return ::GetDlgItem(d, IDC_PS_DISPLAYLIST) != nullptr; },
                        [&](HWND d) {
                            HWND list = ::GetDlgItem(d, IDC_PS_DISPLAYLIST);
                            const int n = (int)::SendMessageW(list, LB_GETCOUNT, 0, 0);
                            for (int i = 0; i < n; i++)
                            {
                                WCHAR text[128] = {};
                                ::SendMessageW(list, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
                                listed.push_back(text);
                                if (listed.back() == wanted) ::SendMessageW(list, LB_SETCURSEL, (WPARAM)i, 0);
                            }
                            session.Click(IDOK);
                        });
        Key('V', ui::kAlt);
        session.PumpUntilIdle();
        session.ExpectModalsDone();
        EXPECT_GE(listed.size(), 3u) << "the program's text, the Unicode text and more";
        EXPECT_NE(std::find(listed.begin(), listed.end(), wanted), listed.end());
        const std::u16string all = Text(typed);
        EXPECT_NE(all.find(u"gamma line threealpha line one"), std::u16string::npos) << "the text pasted at the end";
        Shot("paste-special-text");
    }

    for (int i = 0; i < 6; ++i)
        session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
