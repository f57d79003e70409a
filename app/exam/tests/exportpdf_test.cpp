// The document's PDF export: the papers of the ranges, their size, the information, the text as
// the readers extract it, a read-only target left alone, and bookmarks only when asked for.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <new>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <vector>
#include <windows.h>

#include "app/exam/tests/exportpdf_fixture.h"
#include "app/shell/ephelper.h"
#include "document/doc/esautotext.h"
#include "testsupport/filebytes.h"
#include "testsupport/testsupport.h"

using namespace pdfexporttest;

namespace
{
class ExportPdf : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* tool : {"pdfinfo", "pdftotext", "qpdf"})
            if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
        doc = MakeDocument(3, paragraphs);
        ASSERT_GE(doc->get_ppl()->GetPaperCount(), 3);
    }
    void TearDown() override
    {
        if (doc) doc->Release();
    }
    std::string Info(const std::string& path)
    {
        int code = 0;
        std::string out = pdfexporttest::Run("pdfinfo '" + path + "'", code);
        EXPECT_EQ(code, 0) << out;
        return out;
    }
    // The value of a pdfinfo field, spaces around it removed.
    static std::string Field(const std::string& info, const std::string& name)
    {
        size_t at = info.find(name + ":");
        if (at == std::string::npos) return "";
        size_t end = info.find('\n', at);
        std::string value = info.substr(at + name.size() + 1, end - at - name.size() - 1);
        value.erase(0, value.find_first_not_of(' '));
        return value;
    }

    epDocument* doc = nullptr;
    int paragraphs = 0;
    testsupport::TempDir dir{"exportpdf"};
};

// The numbers of the "ItemN" words in the order the text shows them.
std::vector<int> Items(const std::string& text)
{
    std::vector<int> items;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        if (word.rfind("Item", 0) == 0 && word.size() > 4) items.push_back(std::stoi(word.substr(4)));
    return items;
}
} // namespace

TEST_F(ExportPdf, PagesTwoAndThreeBecomeATwoPageA4FileWithTheirWordsInOrder)
{
    const std::string path = dir.Native("lesson.pdf");
    const DWORD ranges[] = {(2u << 16) | 3u, 0};
    ASSERT_TRUE(doc->ExportPdf((const WCHAR*)testsupport::U16(path).c_str(), u"Fractions", u"Maths",
                               u"Ms Kim", u"grade 5", 75, 0, 0xFF000000, ranges, nullptr));
    const std::string info = Info(path);
    EXPECT_EQ(Field(info, "Pages"), "2");
    EXPECT_EQ(Field(info, "Title"), "Fractions");
    EXPECT_EQ(Field(info, "Author"), "Ms Kim");
    EXPECT_EQ(Field(info, "Subject"), "Maths");
    EXPECT_EQ(Field(info, "Keywords"), "grade 5");
    double w = 0, h = 0;
    ASSERT_EQ(sscanf(Field(info, "Page size").c_str(), "%lf x %lf", &w, &h), 2) << info;
    EXPECT_NEAR(w, 595.3, 0.5);
    EXPECT_NEAR(h, 841.9, 0.5);

    int code = 0;
    std::string out = pdfexporttest::Run("qpdf --check '" + path + "'", code);
    EXPECT_EQ(code, 0) << out;

    // Page 1 of the PDF starts where paper 2 of the document starts, and the words follow in
    // the document's order up to the last paragraph, on paper 3.
    std::string page1 = pdfexporttest::Run("pdftotext -f 1 -l 1 '" + path + "' -", code);
    std::string page2 = pdfexporttest::Run("pdftotext -f 2 -l 2 '" + path + "' -", code);
    std::vector<int> first = Items(page1), second = Items(page2);
    ASSERT_FALSE(first.empty()) << page1;
    ASSERT_FALSE(second.empty()) << page2;
    EXPECT_GT(first.front(), 1) << "paper 1 is not exported";
    std::vector<int> all = first;
    all.insert(all.end(), second.begin(), second.end());
    for (size_t i = 1; i < all.size(); i++)
        EXPECT_EQ(all[i], all[i - 1] + 1) << "at " << i;
    if (doc->get_ppl()->GetPaperCount() == 3)
    {
        EXPECT_EQ(all.back(), paragraphs);
    }
    EXPECT_EQ(pdfexporttest::Run("qpdf --json --json-key=outlines '" + path + "'", code).find("\"title\""),
              std::string::npos)
        << "no outline without the outline word";
}

TEST_F(ExportPdf, EmptyTitleIsUntitledAndEmptyTextsAreLeftOut)
{
    const std::string path = dir.Native("plain.pdf");
    const DWORD ranges[] = {(1u << 16) | 1u, 0};
    ASSERT_TRUE(doc->ExportPdf((const WCHAR*)testsupport::U16(path).c_str(), u"", u"", u"", u"", 60, 0, 0,
                               ranges, nullptr));
    const std::string info = Info(path);
    EXPECT_EQ(Field(info, "Title"), "Untitled");
    EXPECT_EQ(Field(info, "Author"), "");
    EXPECT_EQ(Field(info, "Pages"), "1");
}

TEST_F(ExportPdf, ReadOnlyTargetGivesZeroAndKeepsTheFile)
{
    // The file's read-only mark is what counts, so this holds for any user, root included.
    dir.Write("locked.pdf", "old bytes");
    const std::string path = dir.Native("locked.pdf");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const DWORD ranges[] = {(1u << 16) | 3u, 0};
    EXPECT_FALSE(doc->ExportPdf((const WCHAR*)testsupport::U16(path).c_str(), u"t", u"", u"", u"", 60, 0, 0,
                                ranges, nullptr));
    EXPECT_EQ(dir.Read("locked.pdf"), "old bytes");
    chmod(path.c_str(), 0644);
}

namespace
{
struct MessageRecorder
{
    static int Record(HWND, LPCWSTR text, LPCWSTR, UINT type, void* self)
    {
        static_cast<MessageRecorder*>(self)->texts.push_back(text ? text : u"");
        return PlatformMessageBoxDefaultButton(type);
    }
    std::vector<std::u16string> texts;
};

// Runs out of memory when the second paper is reached.
class ExhaustedProgress : public esProgress
{
public:
    void OnProgress(int position) override
    {
        if (position >= 2) throw std::bad_alloc();
    }
};
} // namespace

// Running out of memory while drawing ends the export: the old file stays whole, a message
// says why, and the document exports again afterwards.
TEST_F(ExportPdf, RunningOutOfMemoryKeepsTheOldFileAndSaysWhy)
{
    epDialogManager shown; // the program's road to a message box
    MessageRecorder recorder;
    const std::string path = dir.Native("big.pdf");
    dir.Write("big.pdf", "old bytes");
    const DWORD ranges[] = {(1u << 16) | 3u, 0};
    ExhaustedProgress progress;
    PLATFORM_MESSAGEBOX_PROC old = PlatformSetMessageBoxHandler(&MessageRecorder::Record, &recorder);
    bool written = true;
    EXPECT_NO_THROW(written = doc->ExportPdf((const WCHAR*)testsupport::U16(path).c_str(), u"t", u"", u"", u"", 60,
                                             0, 0, ranges, &progress));
    PlatformSetMessageBoxHandler(old, nullptr);
    EXPECT_FALSE(written);
    EXPECT_EQ(dir.Read("big.pdf"), "old bytes");
    ASSERT_EQ(recorder.texts.size(), 1u);
    EXPECT_NE(testsupport::U8(recorder.texts[0]).find("memory"), std::string::npos);
    ASSERT_TRUE(doc->ExportPdf((const WCHAR*)testsupport::U16(path).c_str(), u"t", u"", u"", u"", 60, 0, 0, ranges,
                               nullptr));
    EXPECT_EQ(Field(Info(path), "Pages"), "3");
}

// Readers refuse a file without pages: none is written, an old one is kept, and a message says why.
TEST_F(ExportPdf, RangesOutsideThePapersWriteNothingAndSaySo)
{
    epDialogManager shown; // the program's road to a message box
    MessageRecorder recorder;
    const DWORD ranges[] = {(90u << 16) | 95u, 0};
    dir.Write("kept.pdf", "old bytes");
    PLATFORM_MESSAGEBOX_PROC old = PlatformSetMessageBoxHandler(&MessageRecorder::Record, &recorder);
    for (const char* name : {"none.pdf", "kept.pdf"})
    {
        const std::string path = dir.Native(name);
        EXPECT_FALSE(doc->ExportPdf((const WCHAR*)testsupport::U16(path).c_str(), u"t", u"", u"", u"", 60, 0, 0,
                                    ranges, nullptr));
    }
    PlatformSetMessageBoxHandler(old, nullptr);
    struct stat st;
    EXPECT_NE(stat(dir.Native("none.pdf").c_str(), &st), 0) << "no file without pages";
    EXPECT_EQ(dir.Read("kept.pdf"), "old bytes");
    ASSERT_EQ(recorder.texts.size(), 2u);
    EXPECT_NE(testsupport::U8(recorder.texts[0]).find("no page"), std::string::npos);
}

// A file that cannot be written (its folder gone, as with a removed stick) is no silent
// success: the export fails with one message that names the file.
TEST_F(ExportPdf, AFileThatCannotBeWrittenIsNamedToTheUser)
{
    epDialogManager shown; // the program's road to a message box
    MessageRecorder recorder;
    const std::string path = dir.Native("gone/lesson.pdf");
    const DWORD ranges[] = {(1u << 16) | 3u, 0};
    PLATFORM_MESSAGEBOX_PROC old = PlatformSetMessageBoxHandler(&MessageRecorder::Record, &recorder);
    const BOOL written = doc->ExportPdf((const WCHAR*)testsupport::U16(path).c_str(), u"t", u"", u"", u"", 60,
                                        0, 0, ranges, nullptr);
    PlatformSetMessageBoxHandler(old, nullptr);
    EXPECT_FALSE(written);
    ASSERT_EQ(recorder.texts.size(), 1u);
    EXPECT_NE(testsupport::U8(recorder.texts[0]).find("lesson.pdf"), std::string::npos)
        << testsupport::U8(recorder.texts[0]);
}

// Two pages a sheet: the ranges name the document's pages as the page dialogs and the print
// dialog count them, and a page is exported on the sheet that holds it.
TEST_F(ExportPdf, TwoPagesASheetExportTheSheetOfEachChosenPage)
{
    esPageList* list = doc->get_ppl();
    DWORD& style = list->GetFirstPage()->GetMstPage()->GetPageStyle().m_dwFlags;
    style = (style & ~0x38u) | (2u << 3);
    list->SetModifiedFlags(1);
    doc->AdjustLayoutPages(1);
    const int pages = list->GetPaperCount();
    ASSERT_GE(pages, 3);
    const std::string path = dir.Native("sheets.pdf");
    // The last page alone, then the second and the last (two sheets).
    const DWORD last[] = {((DWORD)pages << 16) | (DWORD)pages, 0};
    ASSERT_TRUE(doc->ExportPdf((const WCHAR*)testsupport::U16(path).c_str(), u"t", u"", u"", u"", 60, 0, 0,
                               last, nullptr));
    EXPECT_EQ(Field(Info(path), "Pages"), "1");
    int code = 0;
    std::vector<int> items = Items(pdfexporttest::Run("pdftotext '" + path + "' -", code));
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back(), paragraphs) << "the sheet of the last page";
    const DWORD two[] = {(2u << 16) | 2u, ((DWORD)pages << 16) | (DWORD)pages, 0};
    ASSERT_TRUE(doc->ExportPdf((const WCHAR*)testsupport::U16(path).c_str(), u"t", u"", u"", u"", 60, 0, 0,
                               two, nullptr));
    EXPECT_EQ(Field(Info(path), "Pages"), "2");
    items = Items(pdfexporttest::Run("pdftotext -f 1 -l 1 '" + path + "' -", code));
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front(), 1) << "page 2 shares the first sheet with page 1";
}

// Headings become bookmarks when the outline word asks for them: only those on exported papers,
// the children of a left-out heading under the root, each pointing at its exported page near
// its line.
TEST(ExportPdfOutline, HeadingsOnExportedPapersBecomeBookmarks)
{
    for (const char* tool : {"qpdf"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    // Headings in the middle of papers 1, 2 and 3: a chapter on 1 with a section on 2, a
    // chapter on 3. Rank: nature 2 at level 0 for chapters, level 1 for sections.
    int paragraphs = 0;
    epDocument* doc = MakeDocument(3, paragraphs,
                                   [&](int n, int perPage) -> DWORD
                                   {
                                       const int middle = perPage / 2;
                                       if (n == middle) return 2;                    // paper 1: chapter
                                       if (n == perPage + middle) return 2 | 1 << 4; // paper 2: its section
                                       if (n == 2 * perPage + middle / 2) return 2;  // paper 3: next chapter
                                       return 0;
                                   });
    ASSERT_GE(doc->get_ppl()->GetPaperCount(), 3);
    int found = 0;
    doc->get_ppl()->EnumOutlineDirectory(
        [&](int level, esPara* parent, esPara*)
        {
            ++found;
            EXPECT_EQ(level, parent ? 2 : 1);
        });
    EXPECT_EQ(found, 3) << "the document's outline";

    testsupport::TempDir dir("exportpdf");
    const std::string path = dir.Native("outline.pdf");
    const DWORD ranges[] = {(2u << 16) | 3u, 0};
    const WORD flags = 0x8000 | (2 << 4) | 1;
    ASSERT_TRUE(doc->ExportPdf((const WCHAR*)testsupport::U16(path).c_str(), u"t", u"", u"", u"", 60, flags,
                               0xFF000000, ranges, nullptr));
    doc->Release();

    int code = 0;
    std::string out = pdfexporttest::Run("qpdf --check '" + path + "'", code);
    EXPECT_EQ(code, 0) << out;
    out = pdfexporttest::Run("qpdf --json --json-key=outlines '" + path + "'", code);
    ASSERT_EQ(code, 0) << out;
    // Two bookmarks: the section (its chapter was left out, so it hangs under the root) on
    // page 1 of the file and the second chapter on page 2; both bold.
    size_t titles = 0;
    for (size_t at = out.find("\"title\""); at != std::string::npos; at = out.find("\"title\"", at + 1))
        ++titles;
    EXPECT_EQ(titles, 2u) << out;
    EXPECT_NE(out.find("\"destpageposfrom1\": 1"), std::string::npos) << out;
    EXPECT_NE(out.find("\"destpageposfrom1\": 2"), std::string::npos) << out;
    EXPECT_EQ(out.find("\"kids\": [\n          {"), std::string::npos) << "no nesting: " << out;

    // Destinations lie on the page, 20 points above and left of the line.
    const std::string file = testsupport::FileBytes(path);
    std::regex dest("/XYZ ([0-9.]+) ([0-9.]+) null");
    int dests = 0;
    for (auto it = std::sregex_iterator(file.begin(), file.end(), dest); it != std::sregex_iterator(); ++it)
    {
        ++dests;
        const double x = std::stod((*it)[1]), y = std::stod((*it)[2]);
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 200);
        EXPECT_GT(y, 0);
        EXPECT_LT(y, 842);
    }
    EXPECT_EQ(dests, 2);
    EXPECT_NE(file.find("/F 2"), std::string::npos) << "style index 1 is bold";
}
