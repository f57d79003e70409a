#include <gtest/gtest.h>
#include <sys/stat.h>
#include <algorithm>
#include <cmath>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/testing/docbytes_fixture.h"
#include "document/canvas/esdrawingpage.h"
#include "document/testing/esobject_fixture.h"
#include "document/doc/esdocument.h"
#include "document/doc/eshomework.h"
#include "document/doc/esmd5.h"
#include "document/testing/esstore_fixture.h"
#include "document/testing/pages_fixture.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "testsupport/testsupport.h"

using namespace estest;
using testsupport::TempDir;

namespace
{
const auto Write = doctest::DocBytes;
const auto Read = doctest::ReadDocBytes;

std::string Str(const std::vector<BYTE>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

void PutDWord(std::vector<BYTE>& bytes, size_t at, DWORD v)
{
    for (int i = 0; i < 4; i++)
        bytes.at(at + i) = (BYTE)(v >> (8 * i));
}

DWORD GetDWord(const std::vector<BYTE>& bytes, size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | ((DWORD)bytes[at + 3] << 24);
}

// A new A4 document as the host makes it: whole-page view.
std::vector<BYTE> NewA4Bytes()
{
    esDocument doc(nullptr);
    doc.SetViewType(ES_HDR_ENTIRE_PAGE);
    return Write(doc);
}

// The answer the host gives to the message boxes it is shown.
class AnsweringHost : public Host
{
public:
    int ShowText(const zwstr& text, UINT type) override
    {
        Host::ShowText(text, type);
        return answer;
    }
    int answer = IDNO;
};
} // namespace

TEST(DocumentFile, ANewDocumentStartsWithItsHeaderAndEndsWithItsTrailer)
{
    std::vector<BYTE> bytes = NewA4Bytes();
    const BYTE head[] = {0x00, 0x51, 0x55, 0x41, 0x52, 0x54, 0x5A, 0x4F, 0x37, 0x08, 0x00, 0x02,
                         0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFE, 0xFF, 0x00};
    ASSERT_GT(bytes.size(), 100u);
    EXPECT_EQ(Str(bytes).substr(0, sizeof(head)), std::string((const char*)head, sizeof(head)));
    // Eight empty strings, the flags, the reserved int and the frame rate lead up to the fonts.
    EXPECT_EQ(bytes[60], 25) << "frame rate";
    EXPECT_EQ(bytes[61], 0x0C) << "slot 0's name length";
    std::u16string face;
    for (int i = 0; i < 12; i++)
        face.push_back((char16_t)(bytes[62 + 2 * i] | (bytes[63 + 2 * i] << 8)));
    EXPECT_EQ(face, u"VY Math Type");
    EXPECT_EQ(GetDWord(bytes, bytes.size() - 8), bytes.size()) << "the trailer holds the length";
    EXPECT_EQ(GetDWord(bytes, bytes.size() - 4), 0xFFFFFFFFu);
    // The tail: page list (mode, count), 24 bytes of print settings, the page-number record and
    // the empty blank list ahead of the trailer.
    const size_t tail = bytes.size() - 8 - 4;
    EXPECT_EQ(GetDWord(bytes, tail), 0u) << "empty blank list";
}

TEST(DocumentFile, TextsFlagsAndViewComeBackFromTheFile)
{
    AnsweringHost host;
    esDocument doc(nullptr);
    doc.SetViewType(ES_HDR_SINGLE_PAGE);
    doc.SetTitle(u"Algebra");
    doc.SetPassword(nullptr);
    tag_EPPLAYOPTIONS play{1, 2};
    doc.SetPlayOption(play);
    doc.GetPrintLog()->GetPrintInfo()->gutter = 77;
    doc.GetPageNumber()->m_strFormat = u"- #n -";
    doc.GetStyleSheet()->SetSlot(1, u"Noto Serif", 2);
    doc.GetStyleSheet()->m_crMath = 0xFF102030;
    std::vector<BYTE> bytes = Write(doc);

    esDocument back(nullptr);
    // The body holds no page, which the reader counts as a failed read; what it read is kept.
    EXPECT_EQ(Read(back, bytes), (int)ES_DOC_FAILED);
    EXPECT_EQ(std::u16string(back.GetDocText(ES_DOC_TITLE)), u"Algebra");
    EXPECT_EQ(back.GetViewType(), ES_HDR_SINGLE_PAGE);
    EXPECT_EQ(back.GetFrameRate(), 25);
    EXPECT_EQ(back.GetPrintLog()->GetPrintInfo()->gutter, 77);
    EXPECT_EQ(std::u16string(back.GetPageNumber()->m_strFormat), u"- #n -");
    EXPECT_EQ(std::u16string(back.GetStyleSheet()->GetSlot(1).m_szName), u"Noto Serif");
    EXPECT_EQ(back.GetStyleSheet()->GetSlot(1).m_wStyle, 2);
    EXPECT_EQ(back.GetStyleSheet()->m_crMath, 0xFF102030u);
    EXPECT_EQ(back.GetStyleSheet()->version(), 0x02000837u) << "the pass ended";
    EXPECT_EQ(back.GetHomeWorkInfo(), nullptr);
    EXPECT_TRUE(host.shown.empty());
}

TEST(DocumentFile, SavingAsTemplateWritesAFreshHomeworkRecordEachTime)
{
    esDocument doc(nullptr);
    ASSERT_EQ(doc.SetSaveCode(3), 1);
    std::vector<BYTE> first = Write(doc);
    zwstr firstId = esHomework::m_strLastGUID;
    std::vector<BYTE> second = Write(doc);
    EXPECT_NE(std::u16string(firstId), std::u16string(esHomework::m_strLastGUID));
    EXPECT_EQ(doc.SetSaveCode(0), 1);
    EXPECT_EQ(doc.GetHomeWorkInfo(), nullptr) << "the document itself stays as it was";
    EXPECT_EQ(GetDWord(first, 52) & ES_DOC_HOMEWORK, ES_DOC_HOMEWORK);

    esDocument back(nullptr);
    Read(back, second);
    ASSERT_NE(back.GetHomeWorkInfo(), nullptr);
    zwstr id;
    back.GetHomeWorkInfo()->GetGUID(id);
    EXPECT_EQ(std::u16string(id), std::u16string(esHomework::m_strLastGUID));
    EXPECT_EQ(back.IsHomewordTemplate(), 1);
    // Saved again normally, the record read is the one written.
    std::vector<BYTE> again = Write(back);
    EXPECT_EQ(Str(again).substr(52, 4 + 16), Str(second).substr(52, 4 + 16));
}

TEST(DocumentFile, DamagedAndForeignInputGivesTheResultCodes)
{
    Host host;
    host.strings.push_back({2597, u"Version %d.%d.%d is newer"});
    const std::vector<BYTE> valid = NewA4Bytes();

    std::vector<BYTE> badMagic = valid;
    badMagic[1] = 'X';
    std::vector<BYTE> newer = valid;
    PutDWord(newer, 8, 0x02000838);
    std::vector<BYTE> read55 = valid;
    PutDWord(read55, 8, 0x01090537);
    std::vector<BYTE> stringPastEnd = valid;
    stringPastEnd[22] = 0xFE; // the first string claims 254 units
    stringPastEnd.resize(40);
    std::vector<BYTE> protectedFile(valid.begin(), valid.begin() + 16);
    for (BYTE b : {0x10, 0x00, 0x00, 0x00})
        protectedFile.push_back(b);
    protectedFile.resize(protectedFile.size() + 16 + 4 + 16, 0xAB);
    std::vector<BYTE> pageCode = valid;
    // The page list's count says one page whose code no reader knows.
    // Behind it: 24 bytes of print settings, the page-number record (8 bytes and "·#n·"), the
    // blank list and the trailer.
    const size_t pageList = valid.size() - 8 - 4 - (8 + 4 + 8) - 24 - 4;
    ASSERT_EQ(GetDWord(valid, pageList), 0u);
    pageCode[pageList + 2] = 1;

    struct Case
    {
        const char* what;
        const std::vector<BYTE>& bytes;
        int result;
    } cases[] = {
        {"bad magic", badMagic, 3},
        {"revision 56", newer, 4},
        {"a string past the end", stringPastEnd, 1},
        {"protected without a host that knows passwords", protectedFile, 6},
        {"a page code no reader knows", pageCode, 1},
    };
    for (const Case& c : cases)
    {
        esDocument doc(nullptr);
        EXPECT_EQ(Read(doc, c.bytes), c.result) << c.what;
    }
    ASSERT_EQ(host.shown.size(), 1u) << "only the refused version speaks";
    EXPECT_EQ(host.shown[0].first, u"Version 2.0.8 is newer");

    // Revision 55 is read (and fails only for want of a page).
    esDocument doc55(nullptr);
    EXPECT_EQ(Read(doc55, read55), 1);
    EXPECT_EQ(host.shown.size(), 1u);
}

TEST(DocumentFile, EveryTruncationFailsWithoutACrash)
{
    const std::vector<BYTE> valid = NewA4Bytes();
    for (size_t n = 0; n < valid.size(); n++)
    {
        std::vector<BYTE> cut(valid.begin(), valid.begin() + (long)n);
        esDocument doc(nullptr);
        EXPECT_EQ(Read(doc, cut), n < 8 ? 3 : 1) << n << " bytes";
        EXPECT_EQ(doc.GetStyleSheet()->IsLocked(), 0) << n;
    }
}

TEST(DocumentFile, TheMislabelledVersionAsksHowToRead)
{
    std::vector<BYTE> bytes = NewA4Bytes();
    PutDWord(bytes, 8, 0x01070614);
    for (int answer : {IDYES, IDNO})
    {
        AnsweringHost host;
        host.answer = answer;
        esDocument doc(nullptr);
        // Neither old layout can be read by this reader, but the question comes first.
        EXPECT_EQ(Read(doc, bytes), 1);
        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown[0].second, (UINT)(MB_YESNO | MB_ICONQUESTION));
    }
}

// Remembers the correction switch as the reader had it when it asked for the password.
class SwitchWatchingDoc : public esDocument
{
public:
    SwitchWatchingDoc() : esDocument(nullptr) {}
    int OnCheckPassword(DWORD*, zwstr&) override
    {
        seen = esStyleSheet::m_bCorrectMode;
        return 0;
    }
    int seen = -1;
};

TEST(DocumentFile, HoldingCtrlWhileOpeningSwitchesOnCorrectionForThatReadOnly)
{
    std::vector<BYTE> bytes = NewA4Bytes();
    bytes.resize(16);
    for (BYTE b : {0x10, 0x00, 0x00, 0x00})
        bytes.push_back(b);
    bytes.resize(bytes.size() + 16 + 4 + 16, 0xAB);

    struct Case
    {
        bool ctrlDown;
        int seen;
    } cases[] = {{false, 0}, {true, 1}, {false, 0}};
    for (const Case& c : cases)
    {
        keybd_event(VK_CONTROL, 0, c.ctrlDown ? 0 : KEYEVENTF_KEYUP, 0);
        SwitchWatchingDoc doc;
        EXPECT_EQ(Read(doc, bytes), (int)ES_DOC_PASSWORD);
        EXPECT_EQ(doc.seen, c.seen) << "Ctrl down: " << c.ctrlDown;
        EXPECT_EQ(esStyleSheet::m_bCorrectMode, 0) << "reset when the read ends";
    }
    keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
}

TEST(DocumentInsertStream, HoldsTheVersionTheStyleSheetAndThePageList)
{
    esDocument doc(nullptr);
    zMemory block;
    {
        zArchive ar(&block, 0);
        EXPECT_EQ(doc.WriteDocument_ForInsert(ar), 1);
    }
    const std::vector<BYTE> bytes(block.GetData(), block.GetData() + block.GetLength());
    // The exam style's fonts are always written, so the sheet carries its font section.
    const std::vector<BYTE> expected = {0x37, 0x08, 0x00, 0x02,             // version
                                        4,    0,    0,    0,    4, 0, 0, 0, // sheet sections: fonts
                                        1,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0,    0,    0,    0};               // no page
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(doc.GetStyleSheet()->IsLocked(), 0);

    // A style sheet that is being cloned refuses: nothing is written.
    doc.GetStyleSheet()->SetAsCloneMode(1);
    zMemory refused;
    {
        zArchive ar(&refused, 0);
        EXPECT_EQ(doc.WriteDocument_ForInsert(ar), 0);
    }
    EXPECT_EQ(refused.GetLength(), 0u);
}

TEST(DocumentInsertStream, ADocumentWithoutAnActivePageTakesNothingIn)
{
    esDocument source(nullptr);
    source.SetTitle(u"Source");
    zMemory block;
    {
        zArchive ar(&block, 0);
        ASSERT_EQ(source.WriteDocument_ForInsert(ar), 1);
    }
    esDocument target(nullptr);
    const int modified = target.IsModified();
    zMemory copy;
    copy.CopyFrom(block.GetData(), (unsigned)block.GetLength());
    zArchive ar(&copy, 1);
    EXPECT_EQ(target.ReadDocumentForInsert(ar), 0);
    EXPECT_EQ(ar.GetPosition(), 0) << "nothing was read";
    EXPECT_EQ(target.IsModified(), modified);
    EXPECT_EQ(target.GetStyleSheet()->IsLocked(), 0);
}

TEST(DocumentFile, OpeningByPathReportsMissingShortAndUnreadableFiles)
{
    TempDir dir;
    std::string valid = Str(NewA4Bytes());
    dir.Write("short.qrd", valid.substr(0, 23));
    dir.Write("whole.qrd", valid);
    mkdir(dir.Native("folder.qrd").c_str(), 0700);

    esDocument doc(nullptr);
    EXPECT_EQ(doc.OpenDocument(dir.Path("missing.qrd").c_str()), (UINT)ES_DOC_MISSING);
    EXPECT_EQ(doc.OpenDocument(dir.Path("short.qrd").c_str()), (UINT)ES_DOC_BAD_MAGIC);
    EXPECT_EQ(doc.OpenDocument(dir.Path("folder.qrd").c_str()), (UINT)ES_DOC_CANNOT_OPEN);
    EXPECT_EQ(doc.OpenDocument(dir.Path("whole.qrd").c_str()), (UINT)ES_DOC_FAILED) << "no page";
    EXPECT_EQ(esDocument::FromFile_(dir.Path("whole.qrd").c_str()), nullptr);
    EXPECT_EQ(esDocument::FromFile_(dir.Path("missing.qrd").c_str()), nullptr);
}

// A FIFO named like a document is refused at once as a file that cannot be opened, rather than
// waited on for a writer that never comes.
TEST(DocumentFile, OpeningAFifoFailsAtOnceAsAFileThatCannotBeOpened)
{
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.Native("x.qrd").c_str(), 0600), 0);
    esDocument doc(nullptr);
    UINT result = ES_DOC_OK;
    EXPECT_TRUE(testsupport::ReturnsWithin(std::chrono::seconds(1), dir.Native("x.qrd"),
                                           [&] { result = doc.OpenDocument(dir.Path("x.qrd").c_str()); }));
    EXPECT_EQ(result, (UINT)ES_DOC_CANNOT_OPEN);
}

TEST(DocumentFile, SavingReplacesTheFileOnlyWhenEveryByteIsWritten)
{
    TempDir dir;
    dir.Write("doc.qrd", "old contents");
    esDocument doc(nullptr);
    doc.SetTitle(u"New");
    EXPECT_EQ(doc.SaveDocument(dir.Path("doc.qrd").c_str()), 0);
    EXPECT_EQ(dir.Read("doc.qrd"), Str(Write(doc)));

    // A document the writer refuses (its style sheet is being cloned) leaves the old file as it
    // was and no temporary file beside it.
    const std::string saved = dir.Read("doc.qrd");
    doc.GetStyleSheet()->SetAsCloneMode(1);
    EXPECT_EQ(doc.SaveDocument(dir.Path("doc.qrd").c_str()), 1);
    doc.GetStyleSheet()->SetAsCloneMode(0);
    EXPECT_EQ(dir.Read("doc.qrd"), saved);
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        entries += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 1);
}

TEST(PlainTextImport, EncodingsAreDetectedAndControlCharactersRefused)
{
    // bytes -> accepted, text
    struct Case
    {
        const char* what;
        std::string bytes;
        int ok;
        std::u16string text;
    } cases[] = {
        {"UTF-16LE with its mark", std::string("\xFF\xFE" "A\0B\0", 6), 1, u"AB"},
        {"UTF-16BE with its mark", std::string("\xFE\xFF\0A\0B", 6), 1, u"AB"},
        {"UTF-8 with its mark", "\xEF\xBB\xBFhi", 1, u"hi"},
        {"UTF-8", "h\xC3\xA9", 1, u"h\u00E9"},
        {"UTF-16LE found by its zero bytes", std::string("\xFF\0\xFE\0", 4), 1, u"\u00FF\u00FE"},
        {"8-bit text", "\xB0\xA1", 1, u"\u554A"},
        {"8-bit text with a zero byte", std::string("\xB0\xA1\0", 3), 0, u""},
        {"UTF-8 with a control character", "hi\x07", 0, u""},
        {"UTF-16 of odd length", std::string("\xFF\xFE" "A\0B", 5), 0, u""},
        {"UTF-16 with a control character", std::string("\xFF\xFE\x08\0", 4), 0, u""},
        {"nothing", "", 1, u""},
        {"UTF-8 Chinese and Latin", "\xE4\xB8\xAD\xE6\x96\x87 Latin", 1, u"\u4E2D\u6587 Latin"},
        {"UTF-8 Chinese with its mark", "\xEF\xBB\xBF\xE4\xB8\xAD", 1, u"\u4E2D"},
        {"UTF-16LE Chinese with its mark", std::string("\xFF\xFE\x2D\x4E" "a\0", 6), 1, u"\u4E2Da"},
        {"UTF-16BE Chinese with its mark", std::string("\xFE\xFF\x4E\x2D\0a", 6), 1, u"\u4E2Da"},
        {"GBK Chinese and Latin", "\xD6\xD0\xCE\xC4 ok", 1, u"\u4E2D\u6587 ok"},
        {"every line end kept for the paragraphs", "a\r\nb\nc\rd", 1, u"a\r\nb\nc\rd"},
        {"a NUL inside UTF-8 text", std::string("one\0two", 7), 0, u""},
        {"a UTF-8 mark before bytes that are no UTF-8", "\xEF\xBB\xBF\xC3", 0, u""},
        {"UTF-8 in a five-byte form", "\xF8\x88\x80\x80\x80", 0, u""},
        {"GBK with a lead byte and no trail byte", "\xD6\xD0\xCE", 0, u""},
        {"8-bit text with a control character", "\xD6\xD0\x07", 0, u""},
        {"control characters alone, which would open as an empty page", "\x01\x02\x03", 0, u""},
        {"UTF-16 with a lone high surrogate", std::string("\xFF\xFE\x00\xD8" "a\0", 6), 0, u""},
        {"UTF-16 with a lone low surrogate", std::string("\xFE\xFF\xDC\x00\0a", 6), 0, u""},
        {"UTF-16 with a surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), 1, u"\U0001F600"},
        {"UTF-16 found by its zero bytes holding a noncharacter", std::string("\xFF\xFF\0a", 4), 0, u""},
    };
    for (const Case& c : cases)
    {
        zwstr text;
        EXPECT_EQ(esDocument::DecodeTextFile((const BYTE*)c.bytes.data(), (int)c.bytes.size(), text), c.ok) << c.what;
        if (c.ok)
        {
            EXPECT_EQ(std::u16string(text), c.text) << c.what;
        }
    }

    TempDir dir;
    dir.Write("empty.txt", "");
    esDocument doc(nullptr);
    EXPECT_EQ(doc.ReadTextFile(dir.Path("missing.txt").c_str()), 0);
    EXPECT_EQ(doc.ReadTextFile(dir.Path("empty.txt").c_str()), 1) << "an empty document";
}

namespace
{
// Three text pages (the second with a name and a slide setting) and a drawing page.
void FourPages(esDocument& doc)
{
    doc.InitFirstPage(ES_KIND_WRITING);
    esPageList* list = doc.get_ppl();
    esTextPage* second = new esTextPage();
    second->InitAsStreamPage();
    list->Add(second);
    second->SetSliceName(u"Second");
    tag_SLIDEINFO info{0x0A00, 0x0100, 3};
    second->SetSlideInfo(&info, 0);
    esTextPage* third = new esTextPage();
    third->InitAsStreamPage();
    list->Add(third);
    third->SetSectionType(1, nullptr);
    third->SetStartNumber(4);
    list->Add(new esGrapPage());
    for (esDocPage* p = list->GetFirstPage(); p; p = p->GetNext())
        p->GetPageID();
    doc.AdjustLayoutPages(1);
}

std::vector<BYTE> PageBytes(esBaseDoc& doc)
{
    return StoreBytes(*doc.get_ppl(), doc.GetStyleSheet());
}
} // namespace

// Random bytes are binary, not text: before the surrogate and code-page checks most of them
// passed for UTF-16 by their zero bytes and opened as a page of nonsense.
TEST(PlainTextImport, RandomBytesAreRefusedAsBinary)
{
    std::mt19937 random(20261229);
    for (int file = 0; file < 200; file++)
    {
        std::string bytes(3000 + file % 2, '\0');
        for (char& b : bytes)
            b = (char)(random() & 0xFF);
        zwstr text;
        EXPECT_EQ(esDocument::DecodeTextFile((const BYTE*)bytes.data(), (int)bytes.size(), text), 0) << file;
    }
}

using doctest::ParagraphTexts;

// The text replaces whatever the document held by one text page, one paragraph a line whatever
// the line ends; the edit controller is attached to the page's text with the caret at its start.
TEST(TextContent, EveryLineBecomesAParagraphOfOneTextPage)
{
    const struct
    {
        const char* what;
        std::u16string text;
        std::vector<std::u16string> paragraphs;
    } cases[] = {
        {"CR LF", u"one\r\ntwo\r\n", {u"one", u"two"}},
        {"LF", u"one\ntwo", {u"one", u"two"}},
        {"CR", u"one\rtwo\r", {u"one", u"two"}},
        {"mixed, with an empty line", u"a\r\n\nb\rc", {u"a", u"", u"b", u"c"}},
        {"Chinese and Latin on one line", u"\u4E2D\u6587 Latin", {u"\u4E2D\u6587 Latin"}},
        {"a tab inside a line", u"x\ty", {u"x\ty"}},
        {"one character", u"a", {u"a"}},
        {"one space", u" ", {u" "}},
        {"one tab", u"\t", {u"\t"}},
        {"one space and a line end", u" \n", {u" "}},
        {"nothing", u"", {u""}},
    };
    for (const auto& c : cases)
    {
        esDocument doc(nullptr);
        FourPages(doc);
        doc.EraseModifyFlags(1);
        ASSERT_EQ(doc.SetTextContent(c.text.c_str(), (int)c.text.size()), 1) << c.what;
        ASSERT_EQ(doc.get_ppl()->GetCount(), 1) << c.what;
        EXPECT_EQ(doc.get_ppl()->GetFirstPage()->GetPageType(), 0x2001) << c.what;
        EXPECT_EQ(ParagraphTexts(doc), c.paragraphs) << c.what;
        EXPECT_TRUE(doc.IsModified()) << c.what;
        esTextUI* ui = doc.GetTUI(ES_TUI_BODY);
        ASSERT_NE(ui, nullptr) << c.what;
        std::vector<esPara*> paras;
        doc.EnumParagraphs([&](esPara* p) { paras.push_back(p); return 0; }, 0);
        ASSERT_FALSE(paras.empty());
        EXPECT_EQ(ui->GetCaretOwner(), paras.front()) << c.what;
        EXPECT_EQ(ui->caret().Pos(), 0) << c.what;
    }
}

// A file's lines, Chinese and Latin, arrive as paragraphs on an A4 text page.
TEST(PlainTextImport, AFileOpensWithItsLinesAsParagraphs)
{
    TempDir dir;
    dir.Write("notes.txt", "\xEF\xBB\xBF\xE4\xB8\xAD\xE6\x96\x87\r\nLatin line\r\n\xE7\xAC\xAC\xE4\xB8\x89 third\r\n");
    esDocument doc(nullptr);
    ASSERT_EQ(doc.ReadTextFile(dir.Path("notes.txt").c_str()), 1);
    EXPECT_EQ(ParagraphTexts(doc), (std::vector<std::u16string>{u"\u4E2D\u6587", u"Latin line", u"\u7B2C\u4E09 third"}));
    ASSERT_EQ(doc.get_ppl()->GetCount(), 1);

    dir.Write("binary.txt", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0", 20));
    esDocument refused(nullptr);
    EXPECT_EQ(refused.ReadTextFile(dir.Path("binary.txt").c_str()), 0);
}

TEST(DocumentFile, ADocumentWithPagesReopensWhole)
{
    TempDir dir;
    esDocument doc(nullptr);
    FourPages(doc);
    doc.SetTitle(u"Pages");
    const zwstr path = dir.Path("pages.qrd").c_str();
    ASSERT_EQ(doc.SaveDocument(path), 0);

    esDocument back(nullptr);
    ASSERT_EQ(back.OpenDocument(path), (UINT)ES_DOC_OK);
    EXPECT_EQ(back.GetDocText(ES_DOC_TITLE), zwstr(u"Pages"));
    ASSERT_EQ(back.get_ppl()->GetCount(), 4);
    std::vector<WORD> kinds;
    back.get_ppl()->EnumPage([&](esDocPage* p) {
        kinds.push_back(p->GetPageType());
        return 0;
    });
    EXPECT_EQ(kinds, (std::vector<WORD>{0x2001, 0x2001, 0x2001, 0x2010}));
    EXPECT_EQ(PageBytes(back), PageBytes(doc)) << "every page field, page IDs included";
    EXPECT_EQ(back.IsEmbedded(), 0);

    // Opened again into a document that already holds pages: the file's pages replace them.
    ASSERT_EQ(back.OpenDocument(path), (UINT)ES_DOC_OK);
    EXPECT_EQ(back.get_ppl()->GetCount(), 4);
}

TEST(DocumentFile, EveryTruncationOfADocumentWithPagesFails)
{
    esDocument doc(nullptr);
    FourPages(doc);
    const std::vector<BYTE> valid = Write(doc);
    for (size_t n = 0; n < valid.size(); n++)
    {
        std::vector<BYTE> cut(valid.begin(), valid.begin() + (long)n);
        esDocument back(nullptr);
        EXPECT_EQ(Read(back, cut), n < 8 ? 3 : 1) << n << " bytes";
    }
    esDocument whole(nullptr);
    EXPECT_EQ(Read(whole, valid), 0);
}

TEST(DocumentFile, TheFirstPageFollowsTheKindAskedFor)
{
    esDocument doc(nullptr);
    esDocPage* text = doc.InitFirstPage(ES_KIND_WRITING);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(doc.InitFirstPage(ES_KIND_WRITING), text) << "a first page of the kind is kept";
    EXPECT_EQ(doc.GetViewType(), ES_HDR_ENTIRE_PAGE);
    esDocPage* drawing = doc.InitFirstPage(ES_KIND_DRAWING);
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(doc.get_ppl()->GetCount(), 1) << "pages of another kind are removed";
    EXPECT_EQ(doc.GetViewType(), ES_HDR_SINGLE_PAGE);
    doc.SetViewType(ES_HDR_ENTIRE_PAGE);
    EXPECT_NE(doc.InitFirstPage(ES_KIND_OLE), nullptr);
    EXPECT_EQ(doc.GetViewType(), ES_HDR_ENTIRE_PAGE) << "an OLE page leaves the view type";
    EXPECT_EQ(doc.IsEmbedded(), 1);
}

TEST(DocumentFile, AnOlePageTravelsWithItsClassCode)
{
    esDocument doc(nullptr), back(nullptr);
    doc.InitFirstPage(ES_KIND_OLE);
    const std::vector<BYTE> bytes = Write(doc);
    ASSERT_EQ(Read(back, bytes), 0);
    ASSERT_NE(back.get_ppl()->GetFirstPage(), nullptr);
    EXPECT_EQ(back.get_ppl()->GetFirstPage()->type(), 0x200F);
}

TEST(DocumentInsertStream, PagesAreInsertedAfterTheActivePageAsOneUndoStep)
{
    esDocument source(nullptr);
    FourPages(source);
    zMemory block;
    {
        zArchive ar(&block, 0);
        ASSERT_EQ(source.WriteDocument_ForInsert(ar), 1);
    }
    esDocument target(nullptr);
    target.InitFirstPage(ES_KIND_WRITING);
    target.get_ppl()->Add(new esGrapPage());
    target.AdjustLayoutPages(1);
    esDocPage* last = target.get_ppl()->GetLastPage();
    {
        esUndoLogger logger(&target, 320, 0, 0);
        zMemory copy;
        copy.CopyFrom(block.GetData(), (unsigned)block.GetLength());
        zArchive ar(&copy, 1);
        EXPECT_EQ(target.ReadDocumentForInsert(ar), 1);
    }
    ASSERT_EQ(target.get_ppl()->GetCount(), 6);
    EXPECT_EQ(target.get_ppl()->GetLastPage(), last) << "inserted after the active (first) page";
    EXPECT_EQ(target.get_ppl()->GetFirstPage()->GetNext()->GetPageType(), 0x2001);
    EXPECT_EQ(target.get_ppl()->GetFirstPage()->GetNext()->GetNext()->GetSliceNameRaw(), zwstr(u"Second"));
    EXPECT_EQ(target.OnUnset(1), 1);
    EXPECT_EQ(target.get_ppl()->GetCount(), 2) << "undo takes the inserted pages out again";

    // An unknown page code is damage, not a shorter insert.
    std::vector<BYTE> bytes(block.GetData(), block.GetData() + block.GetLength());
    LONG pages = 0; // where the page list starts: behind the version and the sheet
    {
        zMemory copy;
        copy.CopyFrom(block.GetData(), (unsigned)block.GetLength());
        zArchive ar(&copy, 1);
        esDocument probe(nullptr);
        ASSERT_TRUE(probe.GetStyleSheet()->BeginSerilize(2, ar.ReadDWord()));
        probe.GetStyleSheet()->Serialize(ar, 0xF10FFFF);
        probe.GetStyleSheet()->EndSerilize();
        pages = ar.GetPosition();
    }
    bytes[pages + 4] = 0x03;
    zMemory damaged;
    damaged.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&damaged, 1);
    EXPECT_THROW(target.ReadDocumentForInsert(ar), int);
    EXPECT_EQ(target.GetStyleSheet()->IsLocked(), 0);
}

namespace
{
// A host that answers the password question with a fixed text (null refuses) and notes the
// digest it was shown.
class PasswordDoc : public esDocument
{
public:
    explicit PasswordDoc(const WCHAR* answer) : esDocument(nullptr), answer(answer) {}
    int OnCheckPassword(DWORD* digest, zwstr& password) override
    {
        asked++;
        std::copy(digest, digest + 4, seen);
        if (!answer) return 0;
        password = answer;
        return 1;
    }
    const WCHAR* answer;
    int asked = 0;
    DWORD seen[4] = {};
};
} // namespace

TEST(ProtectedFile, TheBodyIsStoredScrambledBehindTheDigestAndTheCheckValue)
{
    esDocument plain(nullptr);
    FourPages(plain);
    plain.SetTitle(u"Secret pages");
    const std::vector<BYTE> open = Write(plain);
    plain.SetPassword(u"geheim");
    const std::vector<BYTE> bytes = Write(plain);

    // Header as ever, then L, the digest, the check value and L scrambled bytes.
    EXPECT_EQ(Str(bytes).substr(0, 16), Str(open).substr(0, 16));
    const size_t body = open.size() - 20;
    ASSERT_EQ(bytes.size(), 16 + 4 + 16 + 4 + body);
    EXPECT_EQ(GetDWord(bytes, 16), body);
    DWORD digest[4];
    esMd5(u"geheim").GetDigestKey(digest);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(GetDWord(bytes, 20 + 4 * i), digest[i]);
    std::vector<BYTE> scrambled(bytes.begin() + 40, bytes.end());
    EXPECT_EQ(CalcCRC(u"geheim", scrambled.data(), (int)scrambled.size(), 1), GetDWord(bytes, 36));
    // Unscrambled it is the plain file's body, its trailer counting from the body's start.
    std::vector<BYTE> expected(open.begin() + 20, open.end());
    PutDWord(expected, expected.size() - 8, (DWORD)expected.size());
    EXPECT_EQ(scrambled, expected);
}

TEST(ProtectedFile, TheRightPasswordOpensTheDocumentWholeAndStaysItsPassword)
{
    esDocument doc(nullptr);
    FourPages(doc);
    doc.SetTitle(u"Secret pages");
    doc.SetPassword(u"密码 geheim");
    const std::vector<BYTE> bytes = Write(doc);

    PasswordDoc back(u"密码 geheim");
    ASSERT_EQ(Read(back, bytes), (int)ES_DOC_OK);
    EXPECT_EQ(back.asked, 1);
    DWORD digest[4];
    esMd5(u"密码 geheim").GetDigestKey(digest);
    EXPECT_TRUE(std::equal(digest, digest + 4, back.seen)) << "the host is shown the stored digest";
    EXPECT_EQ(back.GetDocText(ES_DOC_TITLE), zwstr(u"Secret pages"));
    EXPECT_EQ(back.get_ppl()->GetCount(), 4);
    EXPECT_EQ(PageBytes(back), PageBytes(doc));
    zwstr password;
    back.GetPassword(password);
    EXPECT_EQ(std::u16string(password), u"密码 geheim");
    // Saved again, it is protected the same way.
    EXPECT_EQ(Write(back).size(), bytes.size());
    EXPECT_EQ(GetDWord(Write(back), 16), GetDWord(bytes, 16));
}

TEST(ProtectedFile, RefusedWrongAndDamagedReadsFailWithTheirCodes)
{
    esDocument doc(nullptr);
    FourPages(doc);
    doc.SetPassword(u"geheim");
    const std::vector<BYTE> valid = Write(doc);
    ASSERT_GT(valid.size(), 64u);
    // The check value covers the stored body's last four bytes; the string marker at the body's
    // start is what a wrong keystream spoils first.
    const auto flipped = [&valid](size_t at, BYTE bits) {
        std::vector<BYTE> damaged = valid;
        damaged.at(at) ^= bits;
        return damaged;
    };
    const std::vector<BYTE> damagedTail = flipped(valid.size() - 2, 0x40);
    const std::vector<BYTE> damagedHead = flipped(40, 0x40);
    const std::vector<BYTE> damagedCheck = flipped(36, 1);
    std::vector<BYTE> longer = valid;
    PutDWord(longer, 16, (DWORD)(valid.size() - 40 + 1)); // claims one byte more than there is
    std::vector<BYTE> negative = valid;
    PutDWord(negative, 16, 0x80000000u);
    // A length no file holds: refused before anything is allocated (a sanitizer build would
    // report the allocation).
    std::vector<BYTE> huge = valid;
    PutDWord(huge, 16, 0x7FFFFFF0u);
    // The body cut by one byte: its length then claims one byte past the end.
    const std::vector<BYTE> cutBody(valid.begin(), valid.end() - 1);
    // Unscrambled right but written wrong: a body whose pages cannot be read.
    esDocument empty(nullptr);
    empty.SetPassword(u"geheim");
    const std::vector<BYTE> noPages = Write(empty);

    // Each file, the password the host answers with (null refuses), the result and whether the
    // user is asked at all (not for a length the file cannot hold).
    const struct
    {
        const char* what;
        const std::vector<BYTE>& bytes;
        const WCHAR* answer;
        int result;
        int asked;
    } cases[] = {
        {"the right password", valid, u"geheim", 0, 1},
        {"refused by the host", valid, nullptr, 6, 1},
        {"a wrong password the host let through", valid, u"Geheim", 1, 1},
        {"a damaged end of the body", damagedTail, u"geheim", 1, 1},
        {"a damaged start of the body", damagedHead, u"geheim", 1, 1},
        {"a damaged check value", damagedCheck, u"geheim", 1, 1},
        {"a length past the end", longer, u"geheim", 1, 0},
        {"a length past the end, refused anyway", longer, nullptr, 1, 0},
        {"a negative length", negative, u"geheim", 1, 0},
        {"a length no file holds", huge, u"geheim", 1, 0},
        {"a cut body", cutBody, u"geheim", 1, 0},
        {"a body without pages", noPages, u"geheim", 1, 1},
    };
    for (const auto& c : cases)
    {
        PasswordDoc back(c.answer);
        EXPECT_EQ(Read(back, c.bytes), c.result) << c.what;
        EXPECT_EQ(back.asked, c.asked) << c.what;
        EXPECT_EQ(back.GetStyleSheet()->IsLocked(), 0) << c.what;
    }
    // Every cut of the file fails without a crash.
    for (size_t n = 8; n < valid.size(); n += 7)
    {
        PasswordDoc back(u"geheim");
        std::vector<BYTE> cut(valid.begin(), valid.begin() + (long)n);
        EXPECT_EQ(Read(back, cut), 1) << n << " bytes";
    }
}

namespace
{
// MD5's block transform written out from RFC 1321 on its own, to check the stored digest
// independently of the library's transform.
void Rfc1321Transform(uint32_t state[4], const BYTE block[64])
{
    static const int shifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                   5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                   4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                   6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
    uint32_t x[16];
    for (int i = 0; i < 16; i++)
        x[i] = block[4 * i] | (block[4 * i + 1] << 8) | (block[4 * i + 2] << 16) | ((uint32_t)block[4 * i + 3] << 24);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; i++)
    {
        uint32_t f;
        int g;
        if (i < 16)
            f = (b & c) | (~b & d), g = i;
        else if (i < 32)
            f = (b & d) | (c & ~d), g = (5 * i + 1) % 16;
        else if (i < 48)
            f = b ^ c ^ d, g = (3 * i + 5) % 16;
        else
            f = c ^ (b | ~d), g = (7 * i) % 16;
        // T[i] = floor(2^32 * |sin(i + 1)|)
        const uint32_t t = (uint32_t)(std::fabs(std::sin((double)(i + 1))) * 4294967296.0);
        const uint32_t sum = a + f + t + x[g];
        a = d;
        d = c;
        c = b;
        b = b + ((sum << shifts[i]) | (sum >> (32 - shifts[i])));
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}
} // namespace

TEST(ProtectedFile, TheStoredDigestIsTheFormatsDigestOfThePassword)
{
    // The transform first proves itself on the RFC's own "abc" (padded as MD5 pads).
    uint32_t rfc[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    BYTE padded[64] = {'a', 'b', 'c', 0x80};
    padded[56] = 24; // the length in bits
    Rfc1321Transform(rfc, padded);
    EXPECT_EQ(rfc[0], 0x98500190u); // 90 01 50 98 ...
    EXPECT_EQ(rfc[3], 0x727fe128u); // ... 28 e1 7f 72

    // The format's digest of "abc": its UTF-16LE bytes in one zero-filled block, no padding,
    // each state word stored with its most significant byte first.
    uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    BYTE block[64] = {'a', 0, 'b', 0, 'c', 0};
    Rfc1321Transform(state, block);
    std::vector<BYTE> expected;
    for (uint32_t word : state)
        for (int k = 3; k >= 0; k--)
            expected.push_back((BYTE)(word >> (8 * k)));

    esDocument doc(nullptr);
    FourPages(doc);
    doc.SetPassword(u"abc");
    const std::vector<BYTE> bytes = Write(doc);
    ASSERT_GT(bytes.size(), 40u);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 20, bytes.begin() + 36), expected);
    // The check value after them is the register the body's scrambling ends on.
    std::vector<BYTE> body(bytes.begin() + 40, bytes.end());
    EXPECT_EQ(GetDWord(bytes, 16), body.size());
    EXPECT_EQ(CalcCRC(u"abc", body.data(), (int)body.size(), 1), GetDWord(bytes, 36));

    // Its text form compares only as 32 lower-case digits.
    zwstr text;
    esMd5(u"abc").GetDigestKey(text);
    zwstr upper = text;
    upper.MakeUpper();
    const struct
    {
        zwstr code;
        int result;
    } codes[] = {
        {text, 0},
        {text.Left(31), -1},
        {upper, 1},
    };
    for (const auto& c : codes)
        EXPECT_EQ(esMd5(u"abc").CompCode(c.code), c.result) << std::string(c.code.GetLength(), '?');
}
