// Copy, cut and paste in a document view: the program's own text comes back through its own
// format, Unicode text is preferred over ANSI text, an HTML block gives its fragment's text, a
// line feed asks once how to take it, and damaged clipboard blocks are refused with message 2005
// and leave the document as it was.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/shell/services/epclipread.h"
#include "app/dialogs/function/epclipboardguard.h"
#include "app/dialogs/page/epdlgmarkparser.h"
#include "app/exam/epbanktree.h"
#include "app/panes/epsymbollist.h"
#include "app/panes/eptoolboxselection.h"
#include "app/shell/epoleimple.h"
#include "app/shell/services/epoleitem.h"
#include "app/tests/appfixture.h"
#include "app/tests/textview.h"
#include "app/tests/viewfixture.h"
#include "testsupport/testsupport.h"
#include "document/canvas/escanvas.h"
#include "document/core/esdtimg.h"
#include "document/core/essettings.h"
#include "document/exam/bank/esqbank.h"
#include "document/exam/esques.h"
#include "document/segments/essegimage.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/esparastyle.h"
#include "document/tables/escell.h"
#include "document/testing/pages_fixture.h"
#include "document/tables/esintext.h"
#include "document/canvas/esoleobject.h"
#include "document/shapes/esshapeole.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/esformulabox.h"
#include "base/zarchive.h"
#include "base/zmemory.h"

#include <oleembed.h>
#include <vector>

namespace
{
using textview::kLine;

const WORD kIdsPasteFailed = 2005;
const WORD kIdsConvertLineFeeds = 2762;

HGLOBAL Block(const void* bytes, size_t n)
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, n ? n : 1);
    if (n) std::memcpy(::GlobalLock(h), bytes, n);
    ::GlobalUnlock(h);
    return h;
}

HGLOBAL Text16(const std::u16string& s)
{
    return Block(s.c_str(), (s.size() + 1) * sizeof(char16_t));
}

// The clipboard holding exactly these blocks.
void Put(std::initializer_list<std::pair<UINT, HGLOBAL>> blocks)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    for (const auto& b : blocks)
        ::SetClipboardData(b.first, b.second);
    ::CloseClipboard();
}

// An HTML clipboard block around the fragment, its offsets as given (-1: the true ones).
std::string Html(const std::string& fragment, long start = -1, long end = -1)
{
    const std::string head = "Version:0.9\r\nStartHTML:0000000000\r\nEndHTML:0000000000\r\nStartFragment:%010ld\r\n"
                             "EndFragment:%010ld\r\n";
    const std::string before = "<html><body><!--StartFragment-->";
    const std::string after = "<!--EndFragment--></body></html>";
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, head.c_str(), 0L, 0L);
    const long s = (long)std::strlen(buffer) + (long)before.size();
    const long e = s + (long)fragment.size();
    std::snprintf(buffer, sizeof buffer, head.c_str(), start < 0 ? s : start, end < 0 ? e : end);
    return std::string(buffer) + before + fragment + after;
}

std::string Dib(int size, int width, int height, int bpp, int compression, int used, size_t extra);

// The clipboard's block of the format, as bytes.
std::string ClipBytes(UINT format)
{
    std::string bytes;
    if (!::OpenClipboard(nullptr)) return bytes;
    if (HANDLE h = ::GetClipboardData(format))
    {
        bytes.assign(static_cast<const char*>(::GlobalLock(h)), ::GlobalSize(h));
        ::GlobalUnlock(h);
    }
    ::CloseClipboard();
    return bytes;
}

class Paste : public textview::TextView
{
protected:
    Paste()
    {
        RegisterPasteFormats();
        // The mark-up dialog starts with the type chosen last in the process: each test starts
        // as a new program does.
        epDlgMarkParser::m_nLastMarkType = 0;
    }
    ~Paste() override
    {
        epDlgMarkParser::m_nLastMarkType = 0;
        if (::OpenClipboard(nullptr))
        {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
    }
    std::u16string Para(int i) const { return linetest::Text(*paras[i]); }

    // The steps the document's history holds (none before the first).
    int Steps() const
    {
        esUndo* history = doc->get_ppl()->GetUndoObj();
        return history ? history->GetCount() : 0;
    }
    // The caret at a character of a paragraph, nothing selected.
    void CaretAt(int p, int index) { ui->CancelSel(ePos(paras[p], index, ES_TRIM_NORMAL)); }
    // The word at a character of a paragraph selected and copied; fails fatally where the word
    // or its copy did not come (call it in ASSERT_NO_FATAL_FAILURE).
    void CopyWordAt(int p, int index)
    {
        CaretAt(p, index);
        ASSERT_EQ(ui->SelectWord(0), 1);
        ASSERT_EQ(agent->Copy(0), 1);
    }
    // Text put on the clipboard and inserted at the caret through the mark-up dialog, read as
    // LaTeX; fails fatally where it did not go in (call it in ASSERT_NO_FATAL_FAILURE).
    void InsertAsLatex(const char16_t* text)
    {
        Put({{CF_UNICODETEXT, Text16(text)}});
        auto isMarkDialog = [](HWND dialog)
        { return ::GetDlgItem(dialog, IDC_MARK_PASTE) && ::GetDlgItem(dialog, IDC_MARK_TYPE_LATEX); };
        session.OnModal(isMarkDialog,
                        [&](HWND dialog)
                        {
                            session.Click(IDC_MARK_TYPE_LATEX);
                            session.PumpUntilIdle();
                            ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
                        });
        ASSERT_EQ(agent->InsertMarkup(), 1);
    }
    // A shape placed where new objects go: its top-left at the agent's insert place (the
    // snapped corner of what is in view, a margin and a grid step in).
    void ExpectWhereNewObjectsGo(esShapeBase* shape)
    {
        const zRect& placed = shape->GetSolidRect(1);
        const POINT place = agent->GetInsertPosition(POINT{0, 0});
        EXPECT_NEAR(placed.left, place.x, 300);
        EXPECT_NEAR(placed.top, place.y, 300);
    }

    apptest::RecordingDialogs dialogs;
};

TEST_F(Paste, UnicodeTextIsPreferredOverAnsiTextAndGoesInAtTheCaret)
{
    ASSERT_NE(view, nullptr);
    Put({{CF_TEXT, Block("ansi", 5)}, {CF_UNICODETEXT, Text16(u"uni")}});
    CaretAt(2, 6);
    EXPECT_EQ(agent->GetPasteFormat(0), (UINT)CF_UNICODETEXT);
    EXPECT_EQ(agent->CanPaste(0), 1);
    ASSERT_EQ(agent->Paste(0, 0), 1);
    EXPECT_EQ(Para(2).substr(0, 14), u"Alpha unibeta ");
    EXPECT_TRUE(dialogs.shown.empty());
    // The paste is one undo step.
    doc->OnUnset(1);
    EXPECT_EQ(Para(2), kLine);
}

TEST_F(Paste, AnsiTextAloneIsPasted)
{
    ASSERT_NE(view, nullptr);
    Put({{CF_TEXT, Block("plain", 6)}});
    CaretAt(0, 0);
    ASSERT_EQ(agent->Paste(0, 0), 1);
    EXPECT_EQ(Para(0).substr(0, 10), u"plainAlpha");
}

TEST_F(Paste, TextWithoutItsTerminatorIsReadToTheBlocksEnd)
{
    ASSERT_NE(view, nullptr);
    const char16_t units[] = {u'a', u'b', u'c'};
    Put({{CF_UNICODETEXT, Block(units, sizeof units)}, {CF_TEXT, Block("xyz", 3)}});
    CaretAt(1, 0);
    ASSERT_EQ(agent->PasteFormat(CF_UNICODETEXT, 0), 1);
    EXPECT_EQ(Para(1).substr(0, 8), u"abcAlpha");
    CaretAt(1, 0);
    ASSERT_EQ(agent->PasteFormat(CF_TEXT, 0), 1);
    EXPECT_EQ(Para(1).substr(0, 11), u"xyzabcAlpha");
}

TEST_F(Paste, AnHtmlBlockGivesTheTextOfItsFragmentOnlyWhenAskedFor)
{
    ASSERT_NE(view, nullptr);
    const std::string html = Html("<b>bold</b> &amp; <i>more</i>");
    Put({{esSetting::m_nClipFormat_Html, Block(html.c_str(), html.size() + 1)}});
    // The order of preference has no HTML: Paste finds nothing.
    EXPECT_EQ(agent->GetPasteFormat(0), 0u);
    CaretAt(3, 0);
    ASSERT_EQ(agent->PasteFormat(esSetting::m_nClipFormat_Html, 0), 1);
    EXPECT_EQ(Para(3).substr(0, 16), u"bold & moreAlpha");
}

TEST_F(Paste, ALoneLineFeedAsksOnceAndCancelInsertsNothing)
{
    ASSERT_NE(view, nullptr);
    // Table: the answer to the question, and what the paragraphs hold afterwards.
    const struct
    {
        int answer;
        bool inserted;
        int asked;
    } cases[] = {{IDCANCEL, false, 1}, {IDNO, true, 1}, {IDYES, true, 1}};
    for (const auto& c : cases)
    {
        dialogs.shown.clear();
        dialogs.answer = c.answer;
        Put({{CF_UNICODETEXT, Text16(u"one\ntwo\nthree")}});
        const size_t before = paras.size();
        CaretAt(4, 0);
        const std::u16string text = Para(4);
        agent->Paste(0, 0);
        int asked = 0;
        for (const apptest::Shown& s : dialogs.shown)
            if (s.number == kIdsConvertLineFeeds) asked++;
        EXPECT_EQ(asked, c.asked) << c.answer;
        if (c.inserted)
        {
            EXPECT_NE(Para(4), text) << c.answer;
            doc->OnUnset(1);
        }
        else
        {
            EXPECT_EQ(Para(4), text) << "Cancel";
        }
        (void)before;
    }
}

TEST_F(Paste, CopiedTextComesBackThroughTheProgramsOwnFormat)
{
    ASSERT_NE(view, nullptr);
    CaretAt(1, 13);
    ASSERT_EQ(ui->SelectWord(0), 1);
    ASSERT_EQ(ui->GetSngleSelString(), zwstr(u"gamma"));
    ASSERT_EQ(agent->Copy(0), 1);
    ASSERT_TRUE(::IsClipboardFormatAvailable(esSetting::YGK_Text));
    ASSERT_TRUE(::IsClipboardFormatAvailable(CF_UNICODETEXT));
    ASSERT_TRUE(::OpenClipboard(nullptr));
    HANDLE unicode = ::GetClipboardData(CF_UNICODETEXT);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(::GlobalLock(unicode))), u"gamma");
    ::GlobalUnlock(unicode);
    ::CloseClipboard();

    CaretAt(4, 0);
    EXPECT_EQ(agent->GetPasteFormat(0), esSetting::YGK_Text);
    ASSERT_EQ(agent->Paste(0, 0), 1);
    EXPECT_EQ(Para(4).substr(0, 10), u"gammaAlpha");
    EXPECT_TRUE(dialogs.shown.empty());
}

// A text symbol picked in the symbol tool box (command 33481 to the view) goes in at the
// caret, in one step; a picked drawing arms the placing tool instead and inserts nothing yet.
TEST_F(Paste, ATextSymbolPickedInTheToolBoxGoesInAtTheCaret)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NO_FATAL_FAILURE(CopyWordAt(1, 13));
    std::unique_ptr<epSymbolList> group(epSymbolList::FromClipboard(nullptr));
    ASSERT_TRUE(group && group->first) << "the copied text makes no symbol";
    ASSERT_FALSE(group->first->IsGraphic());
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    epToolBoxSelection::SetSelection(&owner, 0, group.get(), group->first);
    CaretAt(4, 0);
    const int steps = Steps();
    const std::u16string before = Para(4);
    view->SendMessage(WM_COMMAND, 33481, 0);
    EXPECT_EQ(Para(4), u"gamma" + before);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_NE(agent->GetActiveTool(), 0x800B002);

    // Picked again with an empty record: nothing goes in.
    epToolBoxSelection::SetSelection(nullptr, -1, nullptr, nullptr);
    view->SendMessage(WM_COMMAND, 33481, 0);
    EXPECT_EQ(Para(4), u"gamma" + before);
    EXPECT_EQ(Steps(), steps + 1);
    owner.DestroyWindow();
}

TEST_F(Paste, CutRemovesTheSelectionAfterCopyingIt)
{
    ASSERT_NE(view, nullptr);
    CaretAt(2, 13);
    ASSERT_EQ(ui->SelectWord(0), 1);
    view->SendMessage(WM_COMMAND, EP_ID_EDIT_CUT, 0);
    EXPECT_EQ(Para(2).substr(0, 12), u"Alpha beta  ");
    view->SendMessage(WM_COMMAND, EP_ID_EDIT_PASTE, 0);
    EXPECT_EQ(Para(2), kLine);
}

// The program's copy of three paragraphs cut at every length: each cut goes in whole or is
// refused, never in part.
TEST_F(Paste, ACopyOfThreeParagraphsCutAtEveryLengthGoesInWholeOrNotAtAll)
{
    ASSERT_NE(view, nullptr);
    ui->GetSelector()->Select(ePos(paras[0], 0, ES_TRIM_NORMAL), ePos(paras[2], paras[2]->length(), ES_TRIM_NORMAL), 0);
    ASSERT_EQ(agent->Copy(0), 1);
    const std::string clip = ClipBytes(esSetting::YGK_Text);
    ASSERT_FALSE(clip.empty()) << "the clipboard holds the copy";
    auto texts = [&] {
        std::vector<std::u16string> out;
        for (esTextLine* l = paras[0]->GetParent() ? static_cast<esLineBox*>(paras[0]->GetParent())->GetFirst() : nullptr; l;
             l = l->m_pNext)
            out.push_back(linetest::Text(*l));
        return out;
    };
    const std::vector<std::u16string> before = texts();
    auto pasteAtFourth = [&](size_t n) {
        Put({{esSetting::YGK_Text, Block(clip.data(), n)}});
        CaretAt(3, 0);
        dialogs.shown.clear();
        return agent->PasteFormat(esSetting::YGK_Text, 0);
    };
    ASSERT_NE(pasteAtFourth(clip.size()), 0);
    const std::vector<std::u16string> whole = texts();
    ASSERT_GT(whole.size(), before.size()) << "the whole copy goes in";
    doc->OnUnset(1);
    ASSERT_EQ(texts(), before);
    int refused = 0;
    for (size_t n = 1; n < clip.size(); ++n)
    {
        if (pasteAtFourth(n) == 0)
        {
            refused++;
            EXPECT_EQ(texts(), before) << "cut at " << n;
            continue;
        }
        EXPECT_EQ(texts(), whole) << "cut at " << n;
        doc->OnUnset(1);
    }
    EXPECT_GT(refused, 20) << "the cuts inside the record are refused";
}

TEST_F(Paste, DamagedBlocksAreRefusedAndLeaveTheDocumentAsItWas)
{
    ASSERT_NE(view, nullptr);
    // A real clip of "gamma" to damage.
    ASSERT_NO_FATAL_FAILURE(CopyWordAt(1, 13));
    const std::string clip = ClipBytes(esSetting::YGK_Text);
    ASSERT_FALSE(clip.empty()) << "the clipboard holds the copy";
    ASSERT_GT(clip.size(), 16u);
    const std::string lying = Html("text", 40, 4000);
    const std::string backwards = Html("text", 90, 80);
    const std::string noOffsets = "Version:0.9\r\n<html>text</html>";
    // What the table proves: each damaged block is refused with 2005 and nothing is inserted.
    const struct
    {
        const char* what;
        UINT format;
        std::string bytes;
    } cases[] = {
        {"program data cut after its kind", esSetting::YGK_Text, clip.substr(0, 3)},
        {"program data cut in its styles", esSetting::YGK_Text, clip.substr(0, 12)},
        {"HTML whose fragment runs past the block", esSetting::m_nClipFormat_Html, lying},
        {"HTML whose fragment ends before it starts", esSetting::m_nClipFormat_Html, backwards},
        {"HTML without offsets", esSetting::m_nClipFormat_Html, noOffsets},
        {"a DIB with a truncated header", CF_DIB, Dib(40, 2, 2, 32, BI_RGB, 0, 0).substr(0, 30)},
        {"a DIB with an oversized header size", CF_DIB, Dib(4000, 2, 2, 32, BI_RGB, 0, 16)},
        {"a DIB of height INT_MIN", CF_DIB, Dib(40, 2, INT32_MIN, 32, BI_RGB, 0, 16)},
        {"a DIB whose colour table runs past the block", CF_DIB, Dib(40, 4, 1, 8, BI_RGB, 200, 8 + 4)},
        {"a DIB whose rows run past the block", CF_DIB, Dib(40, 100, 100, 32, BI_RGB, 0, 16)},
        {"a metafile picture block too short for its header", CF_METAFILEPICT, std::string(6, '\x01')},
    };
    for (const auto& c : cases)
    {
        Put({{c.format, Block(c.bytes.data(), c.bytes.size())}});
        CaretAt(3, 0);
        dialogs.shown.clear();
        std::vector<std::u16string> before;
        for (esPara* p : paras)
            before.push_back(linetest::Text(*p));
        EXPECT_EQ(agent->PasteFormat(c.format, 0), 0) << c.what;
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.shown[0].number, kIdsPasteFailed) << c.what;
        for (size_t i = 0; i < paras.size(); ++i)
            EXPECT_EQ(linetest::Text(*paras[i]), before[i]) << c.what;
    }
}

// A DIB header of the given fields followed by `extra` bytes.
std::string Dib(int size, int width, int height, int bpp, int compression, int used, size_t extra)
{
    std::string b(40 + extra, '\0');
    BITMAPINFOHEADER h{};
    h.biSize = (DWORD)size;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = (WORD)bpp;
    h.biCompression = (DWORD)compression;
    h.biClrUsed = (DWORD)used;
    std::memcpy(b.data(), &h, sizeof h);
    return b;
}

TEST(ClipboardDib, HeadersAreCheckedAgainstTheirBlock)
{
    // What the table proves: only a header whose numbers fit its block is taken, and a
    // top-down picture reports its absolute height.
    const struct
    {
        const char* what;
        std::string bytes;
        bool ok;
        int height;
    } cases[] = {
        {"a 2x2 top-down picture", Dib(40, 2, -2, 32, BI_RGB, 0, 16), true, 2},
        {"a 2x2 bottom-up picture", Dib(40, 2, 2, 24, BI_RGB, 0, 16), true, 2},
        {"8 bits with its colour table", Dib(40, 4, 1, 8, BI_RGB, 2, 8 + 4), true, 1},
        {"a truncated header", Dib(40, 2, 2, 32, BI_RGB, 0, 0).substr(0, 30), false, 0},
        {"an oversized header size", Dib(4000, 2, 2, 32, BI_RGB, 0, 16), false, 0},
        {"a height of INT_MIN", Dib(40, 2, INT32_MIN, 32, BI_RGB, 0, 16), false, 0},
        {"a colour table past the block", Dib(40, 4, 1, 8, BI_RGB, 200, 8 + 4), false, 0},
        {"rows past the block", Dib(40, 100, 100, 32, BI_RGB, 0, 16), false, 0},
        {"a side above the limit", Dib(40, 16385, 1, 1, BI_RGB, 0, 4096), false, 0},
        {"a compressed picture", Dib(40, 2, 2, 8, 1, 0, 1100), false, 0},
        {"a bit count of 7", Dib(40, 2, 2, 7, BI_RGB, 0, 16), false, 0},
    };
    for (const auto& c : cases)
    {
        epClipDib dib;
        EXPECT_EQ(epCheckClipDib(c.bytes.data(), c.bytes.size(), dib), c.ok ? 1 : 0) << c.what;
        if (c.ok)
        {
            EXPECT_EQ(dib.height, c.height) << c.what;
        }
    }
}

TEST(ClipboardHtml, TheFragmentsTextWithoutTagsAndWithItsEntities)
{
    const struct
    {
        std::string fragment;
        std::u16string text;
    } cases[] = {
        {"plain", u"plain"},
        {"<p>one</p><p>two</p>", u"one\rtwo"},
        {"a<br>b", u"a\rb"},
        {"x &lt;y&gt; &#65;&#x42; &nbsp;z", u"x <y> AB \u00A0z"},
        {"  many   \r\n spaces ", u"many spaces"},
        {"<style>p{}</style>kept<!-- gone -->", u"kept"},
        {"\xE4\xB8\xAD\xE6\x96\x87", u"\u4E2D\u6587"},
        {"&bogus; &#0; &#xD800;", u"&bogus; &#0; &#xD800;"},
    };
    for (const auto& c : cases)
    {
        const std::string block = Html(c.fragment);
        zwstr text;
        ASSERT_EQ(epHtmlFragmentText(block.c_str(), block.size() + 1, text), 1) << c.fragment;
        EXPECT_EQ(std::u16string(text.GetString()), c.text) << c.fragment;
    }
}
} // namespace

namespace
{
// A 32-bit top-down DIB of w x h: the upper half red, the lower half blue.
std::string TwoColourDib(int w, int h)
{
    std::string b = Dib(40, w, -h, 32, BI_RGB, 0, (size_t)w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            char* px = b.data() + 40 + ((size_t)y * w + x) * 4;
            const bool top = y < h / 2;
            px[0] = top ? 0 : (char)0xFF; // blue
            px[1] = 0;
            px[2] = top ? (char)0xFF : 0; // red
            px[3] = (char)0xFF;
        }
    return b;
}

// The picture segment of the in-text canvas at the paragraph's character, or null.
esSegImage* PictureAt(esPara* para, int index)
{
    if (index < 0 || index >= para->length()) return nullptr;
    esChrObj* obj = para->GetChrObj(index);
    if (!obj || obj->type() != 64) return nullptr;
    esCanvas* canvas = static_cast<esEmbedder*>(obj)->GetCanvas();
    if (!canvas || canvas->GetShapeCount() != 1) return nullptr;
    auto* holder = dynamic_cast<esShapeHolder*>(canvas->GetFirstChild());
    esSeg* seg = holder ? holder->GetSeg() : nullptr;
    return seg && seg->isKindOf(esSegImage::ID()) ? static_cast<esSegImage*>(seg) : nullptr;
}
} // namespace

TEST_F(Paste, ATopDownDibGoesIntoTheTextAtItsAbsoluteSizeRightSideUp)
{
    ASSERT_NE(view, nullptr);
    const std::string dib = TwoColourDib(40, 20);
    Put({{CF_DIB, Block(dib.data(), dib.size())}});
    CaretAt(2, 6);
    const int before = paras[2]->length();
    EXPECT_EQ(agent->GetPasteFormat(0), (UINT)CF_DIB);
    ASSERT_EQ(agent->Paste(0, 0), 1);
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_EQ(paras[2]->length(), before + 1);
    esSegImage* seg = PictureAt(paras[2], 6);
    ASSERT_NE(seg, nullptr);
    esDtImg* data = seg->GetImage() ? seg->GetImage()->GetImage() : nullptr;
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetWidth(), 40u);
    EXPECT_EQ(data->GetHeight(), 20u);
    auto* bitmap = static_cast<Gdiplus::Bitmap*>(data->GetImage());
    ASSERT_NE(bitmap, nullptr);
    Gdiplus::Color top, bottom;
    ASSERT_EQ(bitmap->GetPixel(20, 2, &top), Gdiplus::Ok);
    ASSERT_EQ(bitmap->GetPixel(20, 17, &bottom), Gdiplus::Ok);
    // Stored compressed: colours within a margin, the halves where they were.
    EXPECT_GT(top.GetR(), 200);
    EXPECT_LT(top.GetB(), 60);
    EXPECT_GT(bottom.GetB(), 200);
    EXPECT_LT(bottom.GetR(), 60);
    // The caret follows the picture, and the paste is one undo step.
    EXPECT_EQ(ui->caret().Pos(), 7);
    doc->OnUnset(1);
    EXPECT_EQ(paras[2]->length(), before);
    EXPECT_EQ(Para(2), kLine);
}

TEST_F(Paste, APictureReplacesTheSelectedText)
{
    ASSERT_NE(view, nullptr);
    const std::string dib = TwoColourDib(8, 8);
    Put({{CF_DIB, Block(dib.data(), dib.size())}});
    CaretAt(1, 13);
    ASSERT_EQ(ui->SelectWord(0), 1);
    HGLOBAL block = static_cast<HGLOBAL>(ui->GetSelText(0));
    ASSERT_NE(block, nullptr);
    const std::u16string word(static_cast<const char16_t*>(::GlobalLock(block)));
    ::GlobalUnlock(block);
    ::GlobalFree(block);
    ASSERT_FALSE(word.empty());
    const int before = paras[1]->length();
    ASSERT_EQ(agent->Paste(0, 0), 1);
    EXPECT_EQ(paras[1]->length(), before - (int)word.size() + 1);
    EXPECT_EQ(linetest::Text(*paras[1]).find(word), std::u16string::npos);
}

TEST_F(Paste, ADrawingCopiedFromTheCanvasComesBackOntoItWhereNewObjectsGo)
{
    ASSERT_NE(view, nullptr);
    esCanvas* canvas = agent->GetActiveCanvas();
    ASSERT_NE(canvas, nullptr) << "the page has no drawing layer";
    // No text edited: copy and paste work on the canvas.
    ui->SetTextUI(nullptr);
    ASSERT_EQ(agent->GetTUI(31), nullptr);
    const int before = canvas->GetShapeCount();
    ASSERT_NE(doc->OnBeginModify(653), nullptr);
    RECT r{1000, 1000, 5000, 4000};
    auto* shape = new esShapeLine();
    shape->Insert(new esSegRect(&r), nullptr, 0);
    agent->AddObjectsToCanvas(canvas, shape, 3, 1);
    doc->OnEndModify(1, 0);
    ASSERT_EQ(canvas->GetShapeCount(), before + 1);
    EXPECT_NE(shape->m_nObjKey, 0) << "the added shape is selected";

    ASSERT_EQ(agent->Copy(0), 1);
    EXPECT_EQ(agent->GetPasteFormat(0), esSetting::YGK_Grap);
    ASSERT_EQ(agent->Paste(0, 0), 1);
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_EQ(canvas->GetShapeCount(), before + 2);
    // The copy lands where new objects go.
    esShapeBase* copy = canvas->GetLastChild();
    ASSERT_NE(copy, shape);
    ExpectWhereNewObjectsGo(copy);
    // One undo step takes the copy away again.
    doc->OnUnset(1);
    EXPECT_EQ(canvas->GetShapeCount(), before + 1);
}

TEST_F(Paste, ObjectsAddedOutsideAnUndoStepAreDeletedNotAdded)
{
    ASSERT_NE(view, nullptr);
    esCanvas* canvas = agent->GetActiveCanvas();
    ASSERT_NE(canvas, nullptr);
    const int before = canvas->GetShapeCount();
    RECT r{0, 0, 400, 300};
    auto* shape = new esShapeLine();
    shape->Insert(new esSegRect(&r), nullptr, 0);
    agent->AddObjectsToCanvas(canvas, shape, 3, 1);
    EXPECT_EQ(canvas->GetShapeCount(), before);
}

TEST_F(Paste, APictureWithoutTextEditedGoesOntoTheCanvasSelected)
{
    ASSERT_NE(view, nullptr);
    esCanvas* canvas = agent->GetActiveCanvas();
    ASSERT_NE(canvas, nullptr);
    ui->SetTextUI(nullptr);
    const int before = canvas->GetShapeCount();
    const std::string dib = TwoColourDib(30, 10);
    Put({{CF_DIB, Block(dib.data(), dib.size())}});
    EXPECT_EQ(agent->GetPasteFormat(0), (UINT)CF_DIB);
    ASSERT_EQ(agent->Paste(0, 0), 1);
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_EQ(canvas->GetShapeCount(), before + 1);
    auto* holder = dynamic_cast<esShapeHolder*>(canvas->GetLastChild());
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->GetSeg(), nullptr);
    EXPECT_TRUE(holder->GetSeg()->isKindOf(esSegImage::ID()));
    EXPECT_NE(holder->m_nObjKey, 0) << "the pasted picture is selected";
    // Placed where new objects go.
    ExpectWhereNewObjectsGo(holder);
    doc->OnUnset(1);
    EXPECT_EQ(canvas->GetShapeCount(), before);
}

// ---------------------------------------------------------------- drawings and drops


class PasteDrawing : public Paste
{
protected:
    // A rectangle added to the page's canvas, selected, copied (nothing edited), and the clip.
    std::string CopyRectangle()
    {
        canvas = agent->GetActiveCanvas();
        if (!AddSelectedRectangle()) return {};
        if (agent->Copy(0) != 1) return {};
        return ClipBytes(esSetting::YGK_Grap);
    }
    // The program's data read as dropped (or pasted) at the document point.
    int Drop(const std::string& clip, POINT at, int effect, int drop = 1)
    {
        zMemory block;
        block.CopyFrom(clip.data(), (unsigned)clip.size());
        zArchive ar(&block, 1);
        return agent->PasteClipData(ar, at, drop, 0, effect);
    }
    int LastCommand() const
    {
        esUndo* history = doc->get_ppl()->GetUndoObj();
        return history && history->GetCurActiveRec() ? history->GetCurActiveRec()->GetCommand() : 0;
    }
    esCanvas* canvas = nullptr;
};

TEST_F(PasteDrawing, ADrawingDroppedOnTheCanvasIsCentredOnTheDropPoint)
{
    ASSERT_NE(view, nullptr);
    const std::string clip = CopyRectangle();
    ASSERT_FALSE(clip.empty());
    const int before = canvas->GetShapeCount();
    RECT client;
    ::GetClientRect(hwnd, &client);
    const POINT at = agent->ClientToDoc(POINT{client.right / 3, client.bottom / 3}, -1);
    ASSERT_GT(Drop(clip, at, 1), 0);
    EXPECT_EQ(LastCommand(), 504) << "a drop is its own step";
    ASSERT_EQ(canvas->GetShapeCount(), before + 1);
    Gdiplus::Point inside(at.x, at.y);
    canvas->ToInternal(&inside, 1);
    const zRect& placed = canvas->GetLastChild()->GetSolidRect(1);
    EXPECT_NEAR((placed.left + placed.right) / 2, inside.X, 1);
    EXPECT_NEAR((placed.top + placed.bottom) / 2, inside.Y, 1);
    EXPECT_EQ(placed.right - placed.left, 4000) << "at its own size";
    doc->OnUnset(1);
    EXPECT_EQ(canvas->GetShapeCount(), before);
}

TEST_F(PasteDrawing, ADrawingPastedIntoTheTextGoesInOnACanvasOfItsOwnAtTheCaret)
{
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(CopyRectangle().empty());
    ui->SetTextUI(body);
    CaretAt(2, 5);
    const std::u16string before = Para(2);
    EXPECT_EQ(agent->GetPasteFormat(0), esSetting::YGK_Grap);
    ASSERT_EQ(agent->Paste(0, 0), 1);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(LastCommand(), 415);
    esChrObj* obj = paras[2]->GetChrObj(5);
    ASSERT_NE(obj, nullptr);
    ASSERT_TRUE(obj->isKindOf(esEmbedder::ID()));
    esCanvas* inText = static_cast<esEmbedder*>(obj)->GetCanvas();
    ASSERT_NE(inText, nullptr);
    ASSERT_EQ(inText->GetShapeCount(), 1);
    const zRect& placed = inText->GetLastChild()->GetSolidRect(1);
    EXPECT_EQ(placed.left, 0) << "moved to the canvas's origin";
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(ui->caret().Pos(), 6) << "the caret after it";
    doc->OnUnset(1);
    EXPECT_EQ(Para(2), before);
}

TEST_F(PasteDrawing, ADrawingIsNotTakenIntoAFormula)
{
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(CopyRectangle().empty());
    esFormulaBox box;
    auto* line = new esEQLine();
    linetest::Fill(*line, u"x", 0);
    box.Append(line);
    ui->SetTextUI(&box);
    ASSERT_NE(ui->GetFB(), nullptr);
    // The copy's picture is still offered to a text target; the drawing's data is not.
    EXPECT_NE(agent->GetPasteFormat(0), esSetting::YGK_Grap) << "a formula is offered no drawing";
    dialogs.shown.clear();
    agent->PasteFormat(esSetting::YGK_Grap, 0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].number, 3143);
    EXPECT_EQ(linetest::Text(*line), u"x");
    ui->SetTextUI(nullptr);
}

// Text dropped onto a selection: a move replaces the selection, a copy goes in at the caret and
// leaves the selection's text.
TEST_F(PasteDrawing, TextDroppedOntoASelectionReplacesItOnlyWhenMoved)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NO_FATAL_FAILURE(CopyWordAt(1, 13));
    const std::string clip = ClipBytes(esSetting::YGK_Text);
    ASSERT_FALSE(clip.empty());
    const std::u16string line = Para(3);
    for (const DWORD effect : {2u, 1u})
    {
        // "beta" selected.
        ui->GetSelector()->Select(paras[3], 6, 10);
        ui->UpdateSelInfo(1, 1);
        ASSERT_EQ(ui->GetSngleSelString(), zwstr(u"beta"));
        const int caret = ui->caret().Pos();
        ASSERT_GT(Drop(clip, POINT{0, 0}, (int)effect), 0) << effect;
        EXPECT_EQ(LastCommand(), 504) << effect;
        if (effect == 2)
            EXPECT_EQ(Para(3), line.substr(0, 6) + u"gamma" + line.substr(10)) << "moved: in place of the selection";
        else
            EXPECT_EQ(Para(3), line.substr(0, caret) + u"gamma" + line.substr(caret)) << "copied: at the caret";
        EXPECT_EQ(ui->GetSelState(), 0) << effect;
        doc->OnUnset(1);
        EXPECT_EQ(Para(3), line) << effect;
    }
}

// ---------------------------------------------------------------- embedded objects

namespace
{
// The block of an embedded object of the given extent (HIMETRIC), as the platform stores it.
HGLOBAL EmbeddedObject(SIZE extent)
{
    PlatformEmbeddedObject object;
    object.extent = extent;
    object.data = {7, 7, 7};
    return PlatformWriteEmbeddedObject(object);
}

using textview::CanvasesIn;
} // namespace

TEST_F(Paste, AnEmbeddedObjectGoesInAsOneShapeOnACanvasAtTheCaretInOneUndoStep)
{
    ASSERT_NE(view, nullptr);
    epOleImple service;
    Put({{::RegisterClipboardFormatW(u"Embed Source"), EmbeddedObject(SIZE{2540, 1270})}});
    EXPECT_EQ(agent->GetPasteFormat(0), EP_CLIP_FORMAT_OLE);
    EXPECT_EQ(agent->CanPaste(0), 1);
    CaretAt(2, 5);
    const std::u16string before = Para(2);
    const int steps = Steps();
    ASSERT_EQ(agent->Paste(0, 0), 1);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(Steps(), steps + 1);
    esUndo* history = doc->get_ppl()->GetUndoObj();
    ASSERT_NE(history, nullptr);
    ASSERT_NE(history->GetCurActiveRec(), nullptr);
    EXPECT_EQ(history->GetCurActiveRec()->GetCommand(), 411);

    const std::vector<esCanvas*> canvases = CanvasesIn(paras[2]);
    ASSERT_EQ(canvases.size(), 1u) << "one canvas in the text";
    EXPECT_EQ(paras[2]->GetChrObj(5) ? paras[2]->GetChrObj(5)->type() : 0, 64) << "at the caret";
    ASSERT_EQ(canvases[0]->GetShapeCount(), 1);
    auto* shape = dynamic_cast<esShapeOle*>(canvases[0]->GetLastChild());
    ASSERT_NE(shape, nullptr) << "holding the object's shape";
    ASSERT_NE(shape->GetOleObj(), nullptr);
    auto* item = static_cast<epOleItem*>(shape->GetOleObj()->GetOleItem());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_pOwner, shape->GetOleObj());
    // Four document units to the HIMETRIC unit: the item's and the shape's size.
    EXPECT_EQ(item->GetStoredExtent().cx, 10160);
    EXPECT_EQ(item->GetStoredExtent().cy, 5080);
    const zRect& solid = shape->GetSolidRect(1);
    EXPECT_EQ(solid.right - solid.left, 10160);
    EXPECT_EQ(solid.bottom - solid.top, 5080);

    doc->OnUnset(1);
    EXPECT_EQ(Para(2), before) << "undo takes the object away";
    EXPECT_TRUE(CanvasesIn(paras[2]).empty());
}

TEST_F(Paste, AnEmbeddedObjectWithoutTextEditedGoesOntoTheCanvasSelected)
{
    ASSERT_NE(view, nullptr);
    epOleImple service;
    esCanvas* canvas = agent->GetActiveCanvas();
    ASSERT_NE(canvas, nullptr);
    ui->SetTextUI(nullptr);
    const int before = canvas->GetShapeCount();
    Put({{::RegisterClipboardFormatW(u"Embedded Object"), EmbeddedObject(SIZE{1000, 1000})}});
    EXPECT_EQ(agent->GetPasteFormat(0), EP_CLIP_FORMAT_OLE);
    ASSERT_EQ(agent->Paste(0, 0), 1);
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_EQ(canvas->GetShapeCount(), before + 1);
    auto* shape = dynamic_cast<esShapeOle*>(canvas->GetLastChild());
    ASSERT_NE(shape, nullptr);
    EXPECT_NE(shape->m_nObjKey, 0) << "the pasted object is selected";
    ExpectWhereNewObjectsGo(shape);
    doc->OnUnset(1);
    EXPECT_EQ(canvas->GetShapeCount(), before);
}

TEST_F(Paste, ADamagedEmbeddedObjectIsRefusedAndInsertsNothing)
{
    ASSERT_NE(view, nullptr);
    epOleImple service;
    HGLOBAL good = EmbeddedObject(SIZE{100, 100});
    std::string bytes(static_cast<const char*>(::GlobalLock(good)), ::GlobalSize(good));
    ::GlobalUnlock(good);
    ::GlobalFree(good);
    std::string noWidth = bytes;
    noWidth.replace(24, 4, std::string(4, '\0')); // no width
    // What the table proves: each damaged object is told with 2005, and neither the text nor the
    // history changes.
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut inside its data", bytes.substr(0, bytes.size() - 6)},
        {"of no width", noWidth},
        {"of another signature", "XOBJ" + bytes.substr(4)},
        {"four bytes", bytes.substr(0, 4)},
    };
    for (const auto& c : cases)
    {
        Put({{::RegisterClipboardFormatW(u"Embed Source"), Block(c.bytes.data(), c.bytes.size())}});
        CaretAt(2, 5);
        const std::u16string before = Para(2);
        const int steps = Steps();
        dialogs.shown.clear();
        EXPECT_EQ(agent->Paste(0, 0), 0) << c.what;
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.shown[0].number, kIdsPasteFailed) << c.what;
        EXPECT_EQ(Para(2), before) << c.what;
        EXPECT_EQ(Steps(), steps) << c.what;
    }
    // No object on the clipboard at all: nothing to tell.
    Put({});
    dialogs.shown.clear();
    EXPECT_EQ(agent->PasteFormat(EP_CLIP_FORMAT_OLE, 0), 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

// ---------------------------------------------------------------- questions and marked text

namespace
{
// A paragraph style of the sheet: the body style with the nature (8 stem, 9 answer) and, for a
// stem, the question head.
WORD ExamStyle(esStyleSheet* sheet, int nature, int head)
{
    esParaStyle* style = sheet->m_paraSheet.GetStyleObj(0)->Clone();
    style->SetNature(nature);
    if (head) style->SetExamHead(1);
    return (WORD)sheet->m_paraSheet.GetIndex(style);
}

// A document of its own whose text frame holds questions, each a stem and its answer, and the
// exam block a copy of all of them puts on the clipboard.
struct QuestionSource
{
    explicit QuestionSource(std::initializer_list<std::pair<std::u16string, std::u16string>> questions) : doc(nullptr)
    {
        std::vector<std::u16string> lines;
        for (const auto& q : questions)
        {
            lines.push_back(q.first);
            lines.push_back(q.second);
        }
        esDocPage* page = doc.InitFirstPage(ES_KIND_WRITING);
        auto* frame = doctest::Frame({{u""}});
        static_cast<esTextPage*>(page)->SetTopTable(frame);
        table = frame;
        sheet = doc.GetStyleSheet();
        sheet->CheckMakeFont0();
        const WORD stem = ExamStyle(sheet, 8, 1), answer = ExamStyle(sheet, 9, 0);
        esCell* cell = table->GetFirstCell();
        cell->RemoveAllItems();
        for (size_t i = 0; i < lines.size(); ++i)
        {
            auto* para = new esPara();
            linetest::Fill(*para, lines[i].c_str(), 0);
            cell->Append(para);
            para->ResetParaSIdx(i % 2 ? answer : stem, nullptr);
            para->OnParaStyleChanged(sheet);
            paras.push_back(para);
        }
        for (esPara* p : paras)
            p->ResetupStyles(sheet);
        ui = doc.GetTextUI();
        ui->SetTextUI(table);
    }
    ~QuestionSource() { ui->SetTextUI(nullptr); }
    // The exam block of a selection over every question, and its format.
    HGLOBAL CopyAll(UINT& format)
    {
        ui->GetSelector()->Select(paras.front(), 0, paras.back(), paras.back()->length());
        return (HGLOBAL)doc.GetClipExamData(format);
    }

    esDocument doc;
    esTopTable* table = nullptr;
    esStyleSheet* sheet = nullptr;
    esTextUI* ui = nullptr;
    std::vector<esPara*> paras;
};

// The texts of a text frame's paragraphs, in order.
std::vector<std::u16string> Texts(esTopTable* table)
{
    std::vector<std::u16string> out;
    for (esTextLine* l = table->GetFirstCell()->GetFirst(); l; l = l->m_pNext)
        out.push_back(linetest::Text(*l));
    return out;
}

class PasteQuestions : public Paste
{
protected:
    std::vector<std::u16string> Body() const { return Texts(body); }
    esPara* BodyPara(int i) const
    {
        esTextLine* l = body->GetFirstCell()->GetFirst();
        while (l && i-- > 0) l = l->m_pNext;
        return static_cast<esPara*>(l);
    }
    std::vector<std::u16string> Original() const { return std::vector<std::u16string>(6, kLine); }
};
} // namespace

// Questions copied in one document come into another after the paragraph at the caret, the
// stem still heading its question; the paste is one undo step, and the saved file keeps them.
TEST_F(PasteQuestions, CopiedQuestionsGoInAfterTheCaretsParagraphAndAreSavedWithIt)
{
    ASSERT_NE(view, nullptr);
    QuestionSource source({{u"Which?", u"This one."}, {u"Why?", u"Because."}});
    UINT format = 0;
    HGLOBAL block = source.CopyAll(format);
    ASSERT_NE(block, nullptr);
    ASSERT_NE(format, 0u);
    EXPECT_EQ(format, esSetting::YGK_MultExamData);
    Put({{format, block}});
    CaretAt(1, 3);
    EXPECT_EQ(agent->GetPasteFormat(0), format) << "questions before plain text at a bare caret";
    ASSERT_EQ(agent->Paste(0, 0), 1);
    EXPECT_TRUE(dialogs.shown.empty());
    std::vector<std::u16string> expected = Original();
    expected.insert(expected.begin() + 2, {u"Which?", u"This one.", u"Why?", u"Because."});
    ASSERT_EQ(Body(), expected);
    ASSERT_NE(BodyPara(2)->GetQues(), nullptr);
    EXPECT_EQ(BodyPara(2)->GetExamHead(), BodyPara(2));
    EXPECT_EQ(BodyPara(4)->GetExamHead(), BodyPara(4));
    // The caret after the last paragraph pasted.
    EXPECT_EQ(CaretLine(), BodyPara(5));
    EXPECT_EQ(CaretIndex(), BodyPara(5)->length());

    testsupport::TempDir dir("pasteexam");
    ASSERT_EQ(doc->SaveDocument((const WCHAR*)dir.Path("q.qrd").c_str()), 0);
    esDocument back(nullptr);
    ASSERT_EQ(back.OpenDocument((const WCHAR*)dir.Path("q.qrd").c_str()), (UINT)ES_DOC_OK);
    esTopTable* read = static_cast<esTextPage*>(back.GetPage(0))->GetTopTable();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Texts(read), expected);
    esTextLine* stem = read->GetFirstCell()->GetFirst()->m_pNext->m_pNext;
    ASSERT_TRUE(stem->isKindOf(esPara::ID()));
    EXPECT_EQ(static_cast<esPara*>(stem)->GetExamHead(), stem) << "the question survives the file";

    doc->OnUnset(1);
    EXPECT_EQ(Body(), Original());
}

// At an empty paragraph the questions go in front of it and the caret stays at its start; with
// a selection, or a formula being edited, questions are not offered.
TEST_F(PasteQuestions, AtAnEmptyParagraphTheQuestionGoesInFrontOfIt)
{
    ASSERT_NE(view, nullptr);
    QuestionSource source({{u"Which?", u"This one."}});
    UINT format = 0;
    HGLOBAL block = source.CopyAll(format);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(format, esSetting::YGK_SnglExamData);
    Put({{format, block}, {CF_UNICODETEXT, Text16(u"plain")}});
    ui->GetSelector()->Select(paras[0], 0, 3);
    EXPECT_EQ(agent->GetPasteFormat(0), (UINT)CF_UNICODETEXT) << "a selection takes no questions";
    ASSERT_NE(doc->OnBeginModify(415), nullptr);
    auto* empty = new esPara();
    body->GetFirstCell()->Insert(empty, paras[2], 1);
    empty->SetUnAddInfo();
    doc->OnEndModify(1, 0);
    ui->CancelSel(ePos(empty, 0, ES_TRIM_NORMAL));
    ASSERT_EQ(agent->Paste(0, 0), 1);
    std::vector<std::u16string> expected = Original();
    expected.insert(expected.begin() + 3, {u"Which?", u"This one.", u""});
    EXPECT_EQ(Body(), expected);
    EXPECT_EQ(CaretLine(), empty);
    EXPECT_EQ(CaretIndex(), 0);
    doc->OnUnset(1);
    EXPECT_EQ(Body().size(), 7u);
}

// Damaged or foreign question blocks are refused with message 2005 and leave the text as it was.
TEST_F(PasteQuestions, DamagedQuestionBlocksAreRefused)
{
    ASSERT_NE(view, nullptr);
    QuestionSource source({{u"Which?", u"This one."}});
    UINT format = 0;
    HGLOBAL good = source.CopyAll(format);
    ASSERT_NE(good, nullptr);
    const SIZE_T size = ::GlobalSize(good);
    std::string bytes((const char*)::GlobalLock(good), size);
    ::GlobalUnlock(good);
    ::GlobalFree(good);
    std::string wrongMagic = bytes;
    wrongMagic[0] = 'X';
    std::string hugeCount = bytes;
    hugeCount[4] = hugeCount[5] = '\xFF';
    // The table: the block cut short inside its first record, a foreign magic, a count past the
    // block's end, a block of nothing but its magic.
    const struct
    {
        const char* what;
        std::string block;
    } cases[] = {{"cut short", bytes.substr(0, bytes.size() / 2)},
                 {"foreign magic", wrongMagic},
                 {"count past the end", hugeCount},
                 {"magic only", bytes.substr(0, 4)}};
    for (const auto& c : cases)
    {
        dialogs.shown.clear();
        Put({{format, Block(c.block.data(), c.block.size())}});
        CaretAt(1, 3);
        agent->PasteFormat(format, 0);
        EXPECT_EQ(dialogs.Numbers(), (std::vector<WORD>{kIdsPasteFailed})) << c.what;
        EXPECT_EQ(Body(), Original()) << c.what;
        EXPECT_FALSE(doc->OnUnset(1)) << c.what << ": no undo step left behind";
    }
}

// Plain text from the marked-text dialog goes in at the caret as typed text, one undo step;
// Cancel inserts nothing.
TEST_F(PasteQuestions, TheMarkedTextDialogsTextGoesInAtTheCaret)
{
    ASSERT_NE(view, nullptr);
    Put({{CF_TEXT, Block("ansi", 5)}, {CF_UNICODETEXT, Text16(u"x^2 ")}});
    auto isMarkDialog = [](HWND dialog) { return ::GetDlgItem(dialog, IDC_MARK_PASTE) && ::GetDlgItem(dialog, IDC_MARK_TEXT); };
    std::u16string shownText;
    session.OnModal(isMarkDialog,
                    [&](HWND dialog)
                    {
                        shownText = session.Edit(IDC_MARK_TEXT).Text();
                        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
                    });
    CaretAt(1, 0);
    ASSERT_EQ(agent->InsertMarkup(), 1);
    EXPECT_EQ(shownText, u"x^2 ") << "the Unicode text is taken";
    EXPECT_EQ(Para(1).substr(0, 9), u"x^2 Alpha");
    doc->OnUnset(1);
    EXPECT_EQ(Para(1), kLine);

    session.OnModal(isMarkDialog, [](HWND dialog) { ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(agent->InsertMarkup(), 0);
    EXPECT_EQ(Para(1), kLine);
    // Only ANSI text: converted; an emptied edit inserts nothing.
    Put({{CF_TEXT, Block("abc", 4)}});
    session.OnModal(isMarkDialog,
                    [&](HWND dialog)
                    {
                        shownText = session.Edit(IDC_MARK_TEXT).Text();
                        ::SetDlgItemTextW(dialog, IDC_MARK_TEXT, u"");
                        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
                    });
    EXPECT_EQ(agent->InsertMarkup(), 0);
    EXPECT_EQ(shownText, u"abc");
    EXPECT_EQ(Para(1), kLine);
    EXPECT_FALSE(doc->OnUnset(1));
}

namespace
{
// A question bank in the user's bank folder, listed as a local bank and shown in the bank tree:
// subject "Algebra" holding the questions of a source document.
struct BankWithQuestions
{
    explicit BankWithQuestions(QuestionSource& source)
    {
        const std::u16string path = std::u16string(privateList.GetDataFolder().GetString()) + u"Three.qdb";
        esQBank bank(zwstr(path.c_str()));
        EXPECT_EQ(bank.Create(7, u"Three"), 1);
        esQSubject s;
        s.m_strName = u"Algebra";
        EXPECT_EQ(bank.InsertSubject(&subject, s), 1);
        // The questions as the bank stores them: the stem and the answer in their indexed form.
        UINT format = 0;
        HGLOBAL block = source.CopyAll(format);
        esExamList items;
        EXPECT_EQ(ReadExamData(items, ::GlobalLock(block), ::GlobalSize(block)), 1);
        ::GlobalUnlock(block);
        ::GlobalFree(block);
        for (int i = 0; i < items.GetCount(); ++i)
        {
            esQExam exam;
            EXPECT_EQ(items.GetAt(i)->GetData(exam.m_body, 1, 1), 1);
            EXPECT_EQ(items.GetAt(i)->GetData(exam.m_answer, 14, 1), 1);
            exam.m_strPlain = zwstr(linetest::Text(*source.paras[(size_t)i * 2]).c_str());
            exam.Initialize();
            esQItem item;
            item.m_nPID = subject.m_nID;
            item.m_nSerial = i + 1;
            EXPECT_EQ(bank.InsertExam(&item, exam), 1);
        }
        bank.Close();
        zMemory list;
        {
            zArchive ar(&list, 0);
            ar.WriteDWord(1);
            ar << zwstr(path.c_str());
        }
        folders.dir.Write("data/plumera/QBank/$local.qdb", std::string((const char*)list.GetData(), (size_t)list.GetLength()));
        FillBankTree(&view, privateList, localList);
        root = view.GetRootAt(3);
        if (root) LoadChildren(&view, root);
    }
    ~BankWithQuestions()
    {
        view.CancelAllActive();
        epGetBankTree().RemoveAllChildrenItems();
    }
    // The clipboard's block for a bank item: its tree path.
    HGLOBAL PathBlock(xTreeItem* item) const
    {
        const zMemory path = *xTreePath(item, 0).GetData();
        return Block(path.GetData(), (size_t)path.GetLength());
    }
    uitest::UserFolders folders;
    // Numbered strings, the question's with the count.
    apptest::NumberedHelper helper{{4097, u"#4097 %d"}};
    epSourceList privateList{u"QBank", u"$private.qdb"};
    epSourceList localList{u"QBank", u"$local.qdb"};
    xTreeView view{&epGetBankTree()};
    esQItem subject;
    xTreeItem* root = nullptr;
};
} // namespace

// A question bank's subject of three questions on the clipboard, pasted by its format, asks once
// how many go in: No inserts nothing, Yes all three with their answers after the caret's
// paragraph; a single question asks nothing.
TEST_F(PasteQuestions, ABankItemOfThreeQuestionsAsksOnceAndYesInsertsThemAll)
{
    ASSERT_NE(view, nullptr);
    epGetBankTree().RemoveAllChildrenItems();
    QuestionSource source({{u"One?", u"1."}, {u"Two?", u"2."}, {u"Three?", u"3."}});
    BankWithQuestions bank(source);
    ASSERT_NE(bank.root, nullptr);
    ASSERT_EQ(bank.root->GetChildCount(), 1);
    xTreeItem* subject = bank.root->GetChild(0);
    EXPECT_EQ(epCountTreeExams(xTreePath(subject, 0)), 3);

    Put({{esSetting::YGK_ExamItem, bank.PathBlock(subject)}});
    CaretAt(0, 2);
    // A bank item is no format the plain Paste takes; it is pasted by its format (Paste Special).
    EXPECT_EQ(agent->GetPasteFormat(0), 0u);
    dialogs.answer = IDNO;
    EXPECT_EQ(agent->PasteFormat(esSetting::YGK_ExamItem, 0), 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].type, (UINT)(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(dialogs.shown[0].text, u"#4097 3") << "the count in the question";
    EXPECT_EQ(Body(), Original());
    EXPECT_FALSE(doc->OnUnset(1));

    dialogs.shown.clear();
    dialogs.answer = IDYES;
    CaretAt(0, 2);
    ASSERT_EQ(agent->PasteFormat(esSetting::YGK_ExamItem, 0), 1);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    std::vector<std::u16string> expected = Original();
    expected.insert(expected.begin() + 1, {u"One?", u"1.", u"Two?", u"2.", u"Three?", u"3."});
    EXPECT_EQ(Body(), expected);
    EXPECT_EQ(BodyPara(3)->GetExamHead(), BodyPara(3));
    doc->OnUnset(1);
    EXPECT_EQ(Body(), Original());

    // A single question asks nothing.
    dialogs.shown.clear();
    LoadChildren(&bank.view, subject);
    ASSERT_EQ(subject->GetChildCount(), 3);
    Put({{esSetting::YGK_ExamItem, bank.PathBlock(subject->GetChild(1))}});
    CaretAt(0, 2);
    ASSERT_EQ(agent->PasteFormat(esSetting::YGK_ExamItem, 0), 1);
    EXPECT_TRUE(dialogs.shown.empty());
    expected = Original();
    expected.insert(expected.begin() + 1, {u"Two?", u"2."});
    EXPECT_EQ(Body(), expected);
}

namespace
{
// A MathType equation block of version 5: the header, then the records.
std::string MathTypeBlock(const std::string& records)
{
    const char head[] = {5, 1, 1, 6, 0, 'D', 'S', 'M', 'T', '6', 0, 1};
    return std::string(head, sizeof head) + records;
}
std::string MtChar(char c)
{
    return std::string{'\x02', '\x00', '\x83', c, '\x00'};
}
std::string MtLine(const std::string& text)
{
    std::string b{'\x01', '\x00'};
    for (char c : text) b += MtChar(c);
    return b + '\x00';
}
// x followed by the fraction a/b.
const std::string kMtRecords = std::string{'\x01', '\x00'} + MtChar('x') + std::string{'\x03', '\x00', '\x0B', '\x00', '\x00'} +
                               MtLine("a") + MtLine("b") + std::string(3, '\x00');
} // namespace

// Another program's MathType equation on the clipboard is preferred over its text and goes in at
// the caret as the formula it describes, in one undo step.
TEST_F(Paste, AMathTypeEquationGoesInAtTheCaretAsItsFormula)
{
    ASSERT_NE(view, nullptr);
    esSetting::YGK_MathTypeZQ = ::RegisterClipboardFormatW(u"MathType EF");
    const std::string block = MathTypeBlock(kMtRecords);
    Put({{CF_UNICODETEXT, Text16(u"x=a/b")}, {esSetting::YGK_MathTypeZQ, Block(block.data(), block.size())}});
    CaretAt(3, 6);
    EXPECT_EQ(agent->GetPasteFormat(0), esSetting::YGK_MathTypeZQ);
    ASSERT_EQ(agent->Paste(0, 0), 1);
    EXPECT_TRUE(dialogs.shown.empty());
    esPara* para = paras[3];
    ASSERT_EQ(para->length(), (int)std::char_traits<char16_t>::length(kLine) + 2);
    EXPECT_EQ(para->GetAt(6), u'x');
    ASSERT_EQ(para->GetAt(7), 8);
    esChrObj* frac = para->GetChrObj(7);
    ASSERT_NE(frac, nullptr);
    EXPECT_EQ(frac->type(), 17);
    EXPECT_EQ(frac->Pos(), 7);
    EXPECT_EQ(para->GetAt(8), u'b') << "the text after the caret follows the formula";
    EXPECT_EQ(ui->caret().Owner(), (esTextLine*)para);
    EXPECT_EQ(ui->caret().Pos(), 8);
    doc->OnUnset(1);
    EXPECT_EQ(Para(3), kLine);
}

// An equation as MathType puts it on the clipboard opens with its encoding, font, preference and
// colour records before the first line: they are read, and the formula goes in; the document's
// own formats keep their heights.
TEST_F(Paste, AMathTypeEquationOpeningWithItsStateRecordsGoesIn)
{
    ASSERT_NE(view, nullptr);
    esSetting::YGK_MathTypeZQ = ::RegisterClipboardFormatW(u"MathType EF");
    const std::string state = std::string{19} + "WinAllBasicCodePages" + '\0' +   // ENCODING_DEF
                              std::string{17, 5} + "Times New Roman" + '\0' +       // FONT_DEF
                              std::string{17, 5} + "Symbol" + '\0' +                // FONT_DEF
                              std::string{18, 0, 1, 0x21, 0x2F, 0, 1, 1, 2} +     // EQN_PREFS, 12 pt
                              std::string{10} +                                     // FULL
                              std::string{16, 0, (char)0xE8, 3, (char)0xF4, 1, 0, 0} + // COLOR_DEF
                              std::string{15, 1};                                   // COLOR
    const std::string block = MathTypeBlock(state + kMtRecords);
    esFontSheet* fonts = doc->GetStyleSheet();
    std::vector<int> heights;
    for (int i = 0; i < fonts->GetCount(); ++i)
        heights.push_back(fonts->GetStyleObj(i) ? fonts->GetStyleObj(i)->m_nHeight : -1);
    Put({{esSetting::YGK_MathTypeZQ, Block(block.data(), block.size())}});
    CaretAt(3, 6);
    ASSERT_EQ(agent->PasteFormat(esSetting::YGK_MathTypeZQ, 0), 1);
    EXPECT_TRUE(dialogs.shown.empty());
    esPara* para = paras[3];
    ASSERT_EQ(para->length(), (int)std::char_traits<char16_t>::length(kLine) + 2);
    EXPECT_EQ(para->GetAt(6), u'x');
    ASSERT_EQ(para->GetAt(7), 8);
    ASSERT_NE(para->GetChrObj(7), nullptr);
    EXPECT_EQ(para->GetChrObj(7)->type(), 17) << "the fraction";
    for (int i = 0; i < (int)heights.size(); ++i)
        EXPECT_EQ(fonts->GetStyleObj(i) ? fonts->GetStyleObj(i)->m_nHeight : -1, heights[(size_t)i]) << "format " << i;
}

// Damaged, refused, empty or too deeply nested equations are refused with 2005 and change nothing.
TEST_F(Paste, ADamagedMathTypeEquationIsRefusedAndChangesNothing)
{
    ASSERT_NE(view, nullptr);
    esSetting::YGK_MathTypeZQ = ::RegisterClipboardFormatW(u"MathType EF");
    std::string deep;
    for (int i = 0; i < 10000; i++) deep += std::string{'\x01', '\x00'} + MtChar('a');
    deep += std::string(10001, '\x00');
    const std::string good = MathTypeBlock(kMtRecords);
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a text form, not an equation", "<math>x</math>"},
        {"a header cut in its key", good.substr(0, 8)},
        {"equation options above 1", std::string{5, 1, 1, 6, 0, 'K', 0, 2} + kMtRecords},
        {"records cut in the fraction", good.substr(0, good.size() - 8)},
        {"an empty equation", MathTypeBlock(std::string(1, '\x00'))},
        {"10,000 nested lines", MathTypeBlock(deep)},
    };
    for (const auto& c : cases)
    {
        Put({{esSetting::YGK_MathTypeZQ, Block(c.bytes.data(), c.bytes.size())}});
        CaretAt(3, 0);
        dialogs.shown.clear();
        std::vector<std::u16string> before;
        for (esPara* p : paras)
            before.push_back(linetest::Text(*p));
        const int steps = Steps();
        EXPECT_EQ(agent->PasteFormat(esSetting::YGK_MathTypeZQ, 0), 0) << c.what;
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.shown[0].number, kIdsPasteFailed) << c.what;
        for (size_t i = 0; i < paras.size(); ++i)
            EXPECT_EQ(linetest::Text(*paras[i]), before[i]) << c.what;
        EXPECT_EQ(Steps(), steps) << c.what << ": no undo step is left";
    }
}

// Deleting every picture like the active one needs an active picture figure: pictures in the
// text alone (no picture canvas active) are neither counted nor deleted, and nothing is asked.
TEST_F(Paste, WithoutAnActivePictureNoPictureIsCountedOrDeleted)
{
    ASSERT_NE(view, nullptr);
    const std::string dib = TwoColourDib(8, 8);
    for (int p : {2, 4})
    {
        Put({{CF_DIB, Block(dib.data(), dib.size())}});
        CaretAt(p, 3);
        ASSERT_EQ(agent->Paste(0, 0), 1);
    }
    ASSERT_NE(PictureAt(paras[2], 3), nullptr);
    const int lengths = paras[2]->length() + paras[4]->length();
    const int steps = Steps();
    dialogs.shown.clear();
    EXPECT_EQ(view->DeleteSameImages(), 0);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(paras[2]->length() + paras[4]->length(), lengths);
    EXPECT_EQ(Steps(), steps);
}

// A fraction read from LaTeX goes in after a picture of the same paragraph: the picture keeps
// its image and both stay in the text.
TEST_F(Paste, LatexAfterAPictureKeepsThePicture)
{
    ASSERT_NE(view, nullptr);
    const std::string dib = TwoColourDib(40, 20);
    Put({{CF_DIB, Block(dib.data(), dib.size())}});
    CaretAt(2, 6);
    ASSERT_EQ(agent->Paste(0, 0), 1);
    ASSERT_NE(PictureAt(paras[2], 6), nullptr);
    const int before = paras[2]->length();
    ASSERT_NO_FATAL_FAILURE(InsertAsLatex(u"$\\frac{1}{2}$"));
    EXPECT_GT(paras[2]->length(), before);
    esSegImage* seg = PictureAt(paras[2], 6);
    ASSERT_NE(seg, nullptr);
    ASSERT_NE(seg->GetImage(), nullptr);
    EXPECT_NE(seg->GetImage()->GetImage(), nullptr);
}

// A fraction that raises the line of a picture moves the picture down with it; the page is laid
// out and painted with all of its text, not left blank with its text waiting for a layout.
TEST_F(Paste, LatexRaisingAPicturesLineLeavesThePageLaidOutAndPainted)
{
    ASSERT_NE(view, nullptr);
    RECT client{};
    ::GetClientRect(view->GetSafeHwnd(), &client);
    // Dark pixels of the agent's own paint: the text's and the picture's ink.
    auto ink = [&] {
        testsupport::DibSurface s(client.right, client.bottom);
        s.Fill(0xFF808080);
        viewtest::Paint(*agent, s);
        int dark = 0;
        for (int y = 0; y < client.bottom; y += 2)
            for (int x = 0; x < client.right; x += 2)
            {
                const DWORD p = s.Pixel(x, y);
                if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 200) dark++;
            }
        return dark;
    };
    const std::string dib = TwoColourDib(400, 300);
    Put({{CF_DIB, Block(dib.data(), dib.size())}});
    CaretAt(0, 2);
    ASSERT_EQ(agent->Paste(0, 0), 1);
    const int withPicture = ink();
    ASSERT_GT(withPicture, 200);
    ASSERT_NO_FATAL_FAILURE(InsertAsLatex(u"$\\frac{1}{2}$"));
    session.PumpUntilIdle();
    ASSERT_NE(PictureAt(paras[0], 2), nullptr);
    EXPECT_FALSE(body->IsModified()) << "the text laid out";
    EXPECT_FALSE(paras[0]->IsModified());
    EXPECT_GT(ink(), withPicture * 3 / 4) << "the page shows its text and the picture";
}
