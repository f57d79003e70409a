// The clipboard gate: which format a paste takes for each set of wanted flags (a table over the
// clipboard's contents), and the private copy of a homework document, which never reaches the
// clipboard and pastes back only into its own document.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <initializer_list>

#include "app/dialogs/function/epclipboardguard.h"
#include "app/shell/epdocument.h"
#include "app/tests/textview.h"
#include "base/zmemory.h"
#include "base/zarchive.h"
#include "document/core/essettings.h"
#include "document/doc/espagelist.h"

namespace
{
// The program's formats as the settings register them.
void RegisterFormats()
{
    esSetting::YGK_Text = ::RegisterClipboardFormatW(u"YRK Text");
    esSetting::YGK_Grap = ::RegisterClipboardFormatW(u"YRK Graphics");
    esSetting::YGK_SnglExamData = ::RegisterClipboardFormatW(u"Varnica Single Question Data");
    esSetting::YGK_MultExamData = ::RegisterClipboardFormatW(u"Varnica Multiple Question Data");
    esSetting::YGK_ExamItem = ::RegisterClipboardFormatW(u"Varnica Question Item");
}

HGLOBAL Block(const char* bytes)
{
    const size_t n = std::strlen(bytes) + 1;
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, n);
    std::memcpy(::GlobalLock(h), bytes, n);
    ::GlobalUnlock(h);
    return h;
}

// The clipboard holding one small block of each format, and nothing else.
void Fill(std::initializer_list<UINT> formats)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    for (UINT f : formats)
        ::SetClipboardData(f, Block("x"));
    ::CloseClipboard();
}

// A real picture: the clipboard takes a metafile handle, not a block, for its own format.
HANDLE Metafile()
{
    const RECT frame{0, 0, 100, 100};
    HDC dc = ::CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    return (HANDLE)::CloseEnhMetaFile(dc);
}

const UINT kOle = 0xFFFF0000; // stands for the embedded-object format in the table

class ClipboardGuard : public ::testing::Test
{
protected:
    void SetUp() override { RegisterFormats(); }
    void TearDown() override
    {
        if (::OpenClipboard(nullptr))
        {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
    }
};

TEST_F(ClipboardGuard, FindsTheFirstWantedFormatInTheOrderOfPreference)
{
    epClipboardGuard& g = epClipboardGuard::Instance();
    const UINT client = epClipboardGuard::GetClientItemFormat();
    const UINT ole = ::RegisterClipboardFormatW(u"Embed Source");
    auto real = [&](UINT f) { return f == kOle ? ole : f; };
    // What the table proves: a text target prefers the program's data, then Unicode over ANSI
    // text, and takes a metafile whatever its flags; a canvas target never takes text; both end
    // with the pictures and the embedded object, each only when asked for.
    const struct
    {
        std::initializer_list<UINT> on;
        DWORD flags;
        UINT expected;
    } cases[] = {
        {{CF_TEXT, CF_UNICODETEXT}, 0x807F0007, CF_UNICODETEXT},
        // The clipboard offers either text form when it holds the other.
        {{CF_TEXT}, 0x807F0007, CF_UNICODETEXT},
        {{CF_UNICODETEXT}, 0x80000000 | EP_CLIP_TEXT, CF_TEXT},
        {{CF_UNICODETEXT}, 0x80000000 | EP_CLIP_YGK_TEXT, 0},
        {{CF_UNICODETEXT, esSetting::YGK_Text}, 0x807F0007, esSetting::YGK_Text},
        {{esSetting::YGK_Grap, esSetting::YGK_Text}, 0x807F0007, esSetting::YGK_Text},
        {{esSetting::YGK_Grap, client}, 0x807F0007, esSetting::YGK_Grap},
        {{client, CF_UNICODETEXT}, 0x807F0007, client},
        {{esSetting::YGK_ExamItem, client}, 0x807F0077, esSetting::YGK_ExamItem},
        {{esSetting::YGK_ExamItem, client}, 0x807F0037, client},
        {{esSetting::YGK_ExamItem, client}, 0x807F0007, client},
        {{esSetting::YGK_MultExamData, esSetting::YGK_SnglExamData}, 0x807F0037, esSetting::YGK_SnglExamData},
        {{CF_ENHMETAFILE, CF_DIB}, 0x80000000, CF_ENHMETAFILE},
        {{CF_ENHMETAFILE, CF_DIB}, 0x007C0006, CF_ENHMETAFILE},
        {{CF_ENHMETAFILE, CF_DIB}, 0x00040000, CF_DIB},
        {{CF_UNICODETEXT, CF_DIB}, 0x007C0006, CF_DIB},
        {{CF_DIB, CF_BITMAP, CF_METAFILEPICT}, 0x007C0006, CF_METAFILEPICT},
        {{CF_DIB, CF_BITMAP}, 0x007C0006, CF_BITMAP},
        {{esSetting::YGK_Text}, 0x007C0006, 0},
        {{kOle, CF_DIB}, 0x007C0006, CF_DIB},
        {{kOle}, 0x007C0006, EP_CLIP_FORMAT_OLE},
        {{kOle}, 0x00030000, 0},
        {{esSetting::YGK_Grap}, 0x80030001, 0},
    };
    int row = 0;
    for (const auto& c : cases)
    {
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        for (UINT f : c.on)
            if (f) ::SetClipboardData(real(f), f == CF_ENHMETAFILE ? Metafile() : Block("x"));
        ::CloseClipboard();
        EXPECT_EQ(g.FindFormat((int)c.flags), c.expected) << "row " << row;
        row++;
    }
}

TEST_F(ClipboardGuard, OpensAndEmptiesOnlyWhileOpenAndHandsDataToTheClipboard)
{
    epClipboardGuard g;
    EXPECT_EQ(g.Empty(), 0);
    EXPECT_EQ(g.GetData(nullptr, CF_TEXT), nullptr);
    HGLOBAL kept = Block("x");
    EXPECT_EQ(g.SetDocData(nullptr, kept, 5), 0) << "closed: the caller keeps the block";
    ::GlobalFree(kept);
    ASSERT_EQ(g.Open(nullptr), 1);
    EXPECT_EQ(g.Empty(), 1);
    HGLOBAL text = Block("text data");
    EXPECT_EQ(g.SetDocData(nullptr, text, 5), 1);
    HGLOBAL grap = Block("graphics data");
    EXPECT_EQ(g.SetDocData(nullptr, grap, 4), 1);
    g.Close();
    EXPECT_EQ(g.IsOpen(), 0);
    ASSERT_EQ(g.Open(nullptr), 1);
    // An ordinary (here: no) document reads the clipboard itself.
    EXPECT_EQ(g.GetData(nullptr, esSetting::YGK_Text), text);
    EXPECT_EQ(g.GetData(nullptr, esSetting::YGK_Grap), grap);
    g.Close();
}

// A homework document, as a template saved for homework opens: made by Make, which fails
// fatally where the document did not come (call it in ASSERT_NO_FATAL_FAILURE).
struct Homework
{
    ~Homework()
    {
        if (doc) doc->Release();
    }
    void Make() { textview::MakeHomeworkDocument(doc); }
    epDocument* doc = nullptr;
};

TEST_F(ClipboardGuard, HomeworkDataStaysInsideItsOwnDocument)
{
    Homework one, other;
    ASSERT_NO_FATAL_FAILURE(one.Make());
    ASSERT_NO_FATAL_FAILURE(other.Make());
    ASSERT_EQ(one.doc->IsHomeWork(0), 1);
    Fill({CF_UNICODETEXT});
    epClipboardGuard g;
    ASSERT_EQ(g.Open(nullptr), 1);
    ASSERT_EQ(g.Empty(), 1);
    HGLOBAL data = Block("homework text");
    EXPECT_EQ(g.SetDocData(one.doc, data, 5), 1);
    g.Close();
    // Nothing reached the clipboard.
    EXPECT_FALSE(::IsClipboardFormatAvailable(esSetting::YGK_Text));
    EXPECT_EQ(g.HasPrivateData(), 1);

    ASSERT_EQ(g.Open(nullptr), 1);
    EXPECT_EQ(g.GetData(one.doc, esSetting::YGK_Text), data);
    EXPECT_EQ(g.GetData(one.doc, esSetting::YGK_Grap), nullptr);
    EXPECT_EQ(g.GetData(other.doc, esSetting::YGK_Text), nullptr);
    g.Close();
    // With nothing newer on the clipboard the private format answers for its document only.
    EXPECT_EQ(g.GetFormat(0x007C0004, one.doc), esSetting::YGK_Text);
    EXPECT_EQ(g.GetFormat(0x007C0004, other.doc), 0u);
    // Newer data on the clipboard wins and drops the private copy.
    Fill({CF_DIB});
    EXPECT_EQ(g.GetFormat(0x007C0004, one.doc), (UINT)CF_DIB);
    EXPECT_EQ(g.HasPrivateData(), 0);
}

TEST_F(ClipboardGuard, AHomeworkDocumentReadsTheClientItemFromTheClipboard)
{
    Homework one;
    ASSERT_NO_FATAL_FAILURE(one.Make());
    const UINT client = epClipboardGuard::GetClientItemFormat();
    Fill({client, CF_UNICODETEXT});
    epClipboardGuard g;
    ASSERT_EQ(g.Open(nullptr), 1);
    EXPECT_NE(g.GetData(one.doc, client), nullptr);
    EXPECT_EQ(g.GetData(one.doc, CF_UNICODETEXT), nullptr);
    g.Close();
}
} // namespace
