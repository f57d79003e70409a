// The PDF document: the saved file's layout, information, identifiers, subset tags, and saves
// that fail without harming the file already there.
#include <gtest/gtest.h>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/pdfobject.h"
#include "graphics/pdf/tests/pdf_image_fixture.h"
#include "graphics/pdf/tests/pdf_test_util.h"
#include "testsupport/testsupport.h"

#include <windows.h>

#include <cstdio>
#include <regex>
#include <set>
#include <string>
#include <sys/stat.h>

using namespace eg_pdf;
using pdf_test::HaveTool;
using pdf_test::RunTool;
using testsupport::TempDir;

namespace
{
// Lifts each Save overload of the base into the public section, so a test can save to an archive
// in memory as well as to a path.
class TestDocument : public pdfDocument
{
public:
    using pdfDocument::Save;
};

// A store that refuses every byte past its limit.
class RefusingMemory : public zMemory
{
public:
    explicit RefusingMemory(LONG limit) : m_limit(limit) {}
    int Write(const void* data, unsigned count) override
    {
        // The whole block is refused, never a part of it, and the limit itself may be reached.
        // With a limit of 1000 and the position at 990, ten bytes pass, while eleven return 0 and
        // store nothing.
        if (GetPosition() + (LONG)count > m_limit) return 0;
        return zMemory::Write(data, count);
    }

private:
    LONG m_limit;
};

// One A4 page with an empty resource set.
void AddA4Page(pdfDocument& doc)
{
    // The page and its resources are handed on as raw pointers and not freed here; the document
    // must have at least the life of its page tree.
    pdfDictionary* page = new pdfDictionary();
    page->SetName(pdfPageKeys::Type, u"/Page");
    // A4 in points: 210 mm / 25.4 * 72 = 595.2756 and 297 mm / 25.4 * 72 = 841.8898.
    page->SetRect(pdfInheritablePageKeys::MediaBox, pdfRect(0, 0, 595.2756, 841.8898));
    pdfDictionary* resources = new pdfDictionary();
    resources->SetLiteral(u"/ProcSet", "[/PDF/Text/ImageB/ImageC/ImageI]");
    page->SetItem(pdfInheritablePageKeys::Resources, resources);
    doc.GetPages().AddKid(page);
}

std::string SaveToMemory(TestDocument& doc)
{
    return pdf_test::SavedText(doc);
}

// Gives the first half of the trailer's /ID as 32 upper-case hex digits, or an empty string when
// the pattern is not found, which is why callers check the length as well.
std::string TrailerId(const std::string& file)
{
    std::smatch m;
    std::regex id("/ID\\[<([0-9A-F]{32})><([0-9A-F]{32})>\\]");
    if (!std::regex_search(file, m, id)) return "";
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_EQ(m[1].str(), m[2].str()) << "both halves of one file are equal";
    return m[1].str();
}

// Every cross-reference entry points at "N 0 obj", and startxref at "xref".
void CheckCrossReferences(const std::string& file, int objects)
{
    // The leading newline keeps the search from stopping at "startxref", where a "t" comes before
    // "xref". The increment below then steps over that newline, so xref is the offset of the
    // letter "x", the number startxref must hold.
    size_t xref = file.rfind("\nxref\n");
    ASSERT_NE(xref, std::string::npos);
    ++xref;
    // The table counts the free entry of object 0 too, so a file with 4 objects starts it with "0
    // 5".
    std::string head = "xref\n0 " + std::to_string(objects + 1) + "\n0000000000 65535 f \n";
    ASSERT_EQ(file.compare(xref, head.size(), head), 0);
    size_t at = xref + head.size();
    // Each entry is exactly 20 bytes: ten digits of offset, a space, five digits of generation, a
    // space, the letter and two closing characters. The fixed step of 20 depends on that.
    for (int n = 1; n <= objects; ++n, at += 20)
    {
        std::string entry = file.substr(at, 20);
        ASSERT_EQ(entry.substr(10), " 00000 n \n") << entry;
        // Read as decimal in spite of the leading zeros, so "0000000015" gives 15.
        size_t offset = std::stoul(entry.substr(0, 10));
        std::string obj = std::to_string(n) + " 0 obj\n";
        EXPECT_EQ(file.compare(offset, obj.size(), obj), 0) << "object " << n;
    }
    // The offset is written here without padding, and nothing may follow the end-of-file marker's
    // newline.
    std::string tail = "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
    ASSERT_GE(file.size(), tail.size());
    EXPECT_EQ(file.substr(file.size() - tail.size()), tail);
}

} // namespace

// The four objects come out in a fixed order: information, catalog, page tree, page. The numbers
// in the expected texts below rest on it.
TEST(PdfDocument, OnePageFileLayout)
{
    TestDocument doc;
    AddA4Page(doc);
    // Setting an empty text has two outcomes: the title is left out of the file, while the author
    // is written as an empty string.
    doc.GetInformation().SetTitle(u"");
    doc.GetInformation().SetAuthor(u"");
    std::string file = SaveToMemory(doc);

    EXPECT_EQ(file.substr(0, 15), std::string("%PDF-1.4\n%\xD3\xF4\xCC\xE1\n"));
    EXPECT_EQ(file.compare(15, 8, "1 0 obj\n"), 0);
    CheckCrossReferences(file, 4);
    EXPECT_NE(file.find("xref\n0 5\n0000000000 65535 f \n0000000015 00000 n \n"), std::string::npos);
    EXPECT_NE(file.find("2 0 obj\n<<\n/Pages 3 0 R\n/Type/Catalog\n>>\nendobj\r\n"), std::string::npos);
    EXPECT_NE(file.find("3 0 obj\n<<\n/Count 1\n/Type/Pages\n/Kids[4 0 R]\n>>\nendobj\r\n"), std::string::npos);
    EXPECT_NE(file.find("/Parent 3 0 R\n"), std::string::npos);
    EXPECT_NE(file.find("trailer\n<<\n/ID[<"), std::string::npos);
    EXPECT_NE(file.find(">]\n/Info 1 0 R\n/Root 2 0 R\n/Size 5\n>>\nstartxref\n"), std::string::npos);
    EXPECT_EQ(TrailerId(file).size(), 32u);

    // Information: the default creator and producer as written, no title, an empty author.
    EXPECT_EQ(std::u16string((const WCHAR*)pdfDefaultCreatorText), u"(Varnica 2.0.8.X)");
    EXPECT_NE(file.find("/Creator (Varnica 2.0.8.X)\n"), std::string::npos);
    EXPECT_NE(file.find("/Producer (Varnica 2.0.8.X)\n"), std::string::npos);
    EXPECT_NE(file.find("/Author<>\n"), std::string::npos);
    EXPECT_EQ(file.find("/Title"), std::string::npos);
    // The time depends on the run, so only its shape is checked: fourteen digits, a signed
    // two-digit hour offset and the minutes.
    EXPECT_TRUE(std::regex_search(file, std::regex("/CreationDate\\(D:[0-9]{14}[+-][0-9]{2}'00'\\)\n")));
}

// Without a page three objects remain, so /Size is 4: the three and the free entry 0.
TEST(PdfDocument, NoPageGivesAnEmptyPageTree)
{
    TestDocument doc;
    std::string file = SaveToMemory(doc);
    EXPECT_NE(file.find("3 0 obj\n<<\n/Count 0\n/Type/Pages\n/Kids[]\n>>\nendobj\r\n"), std::string::npos);
    EXPECT_EQ(file.find("/PageMode"), std::string::npos);
    CheckCrossReferences(file, 3);
    EXPECT_NE(file.find("/Size 4\n"), std::string::npos);
}

TEST(PdfDocument, InformationTexts)
{
    TestDocument doc;
    doc.GetInformation().SetTitle(u"Exam (1)");
    EXPECT_EQ(std::u16string((const WCHAR*)doc.GetInformation().GetTitle()), u"Exam (1)");
    doc.GetInformation().SetTitle(u"");
    EXPECT_EQ(std::u16string((const WCHAR*)doc.GetInformation().GetTitle()), u"Exam (1)") << "an empty title changes nothing";
    doc.GetInformation().SetSubject(u"AB");
    doc.GetInformation().SetCreator(u"Me");
    doc.GetInformation().SetProducer(u"Tool");
    std::string file = SaveToMemory(doc);
    // Caller texts are written as big-endian UTF-16 in hex after the mark FEFF, so "A" becomes
    // 0041 and "B" 0042. Parentheses, as in the title below, need no escape in this form.
    EXPECT_NE(file.find("/Subject<FEFF00410042>\n"), std::string::npos);
    EXPECT_NE(file.find("/Title<FEFF004500780061006D0020002800310029>\n"), std::string::npos);
    // Caller texts stay strings; a foreign producer is named after the default one.
    EXPECT_NE(file.find("/Creator<FEFF004D0065>\n"), std::string::npos);
    // Builds the expected hex one character at a time; the text is plain ASCII, so each gives four
    // digits, such as 0056 for "V".
    std::string producer = "/Producer<FEFF";
    for (char c : std::string("Varnica 2.0.8.X (Original: Tool)"))
    {
        char hex[8];
        snprintf(hex, sizeof hex, "%04X", (unsigned)c);
        producer += hex;
    }
    EXPECT_NE(file.find(producer + ">\n"), std::string::npos);
}

TEST(PdfDocument, IdentifiersDifferBetweenDocuments)
{
    TestDocument a, b;
    std::string ida = TrailerId(SaveToMemory(a));
    std::string idb = TrailerId(SaveToMemory(b));
    // Without the length checks, one missing identifier would compare as different from a good one
    // and the last check would pass.
    EXPECT_EQ(ida.size(), 32u);
    EXPECT_EQ(idb.size(), 32u);
    EXPECT_NE(ida, idb);
}

TEST(PdfDocument, VersionQualityAndFlags)
{
    TestDocument doc;
    EXPECT_EQ(doc.GetVersion(), 14);
    EXPECT_EQ(doc.GetJpegQuality(), 60);
    doc.SetJpegQuality(85);
    EXPECT_EQ(doc.GetJpegQuality(), 85);
    // The version is kept as 14 for 1.4, and HasVersion answers yes for that version and for an
    // earlier one.
    EXPECT_TRUE(doc.HasVersion(u"1.4"));
    EXPECT_TRUE(doc.HasVersion(u"1.3"));
    EXPECT_FALSE(doc.HasVersion(u"1.5"));
    EXPECT_TRUE(doc.IsCanModify());
    EXPECT_FALSE(doc.IsReadOnly());
    EXPECT_EQ(doc.GetOptions().m_bCompressStreams, 1);
    EXPECT_EQ(doc.GetOptions().m_nColorMode, 0);
}

TEST(PdfDocument, SubsetTagsAreDistinctSixCapitals)
{
    // With the clock held still, the time cannot tell the tags apart, so the 1000 tags must differ
    // by some other means.
    PlatformClockSetManual(5000);
    TestDocument doc;
    std::set<std::u16string> seen;
    for (int i = 0; i < 1000; ++i)
    {
        zwstr tag;
        doc.GetFontSubsetTag(tag);
        std::u16string t((const WCHAR*)tag);
        ASSERT_EQ(t.size(), 6u);
        for (char16_t c : t)
        {
            ASSERT_GE(c, u'A');
            ASSERT_LE(c, u'Z');
        }
        EXPECT_TRUE(seen.insert(t).second) << "repeated within one millisecond";
    }
    PlatformClockSetReal();
}

TEST(PdfDocument, FailedWritesAnswerZero)
{
    TestDocument doc;
    AddA4Page(doc);
    // Enough text to run past the limit: at four hex digits a character, as the other caller texts
    // are written, 600 characters need 2400 bytes against the 1000 allowed.
    doc.GetInformation().SetKeywords(std::u16string(600, u'k').c_str());
    RefusingMemory memory(1000);
    zArchive archive(&memory, 0);
    EXPECT_EQ(doc.Save(archive), 0);
    archive.Close();
}

TEST(PdfDocument, FailedSavesLeaveTheOldFileWhole)
{
    TempDir dir("pdfdoc");
    const std::string old = "old bytes";

    // A read-only target is refused and keeps its bytes.
    dir.Write("ro.pdf", old);
    ASSERT_EQ(chmod(dir.Native("ro.pdf").c_str(), 0444), 0);
    {
        TestDocument doc;
        AddA4Page(doc);
        EXPECT_EQ(doc.Save(dir.Path("ro.pdf").c_str()), 0);
    }
    EXPECT_EQ(dir.Read("ro.pdf"), old);

    // A missing folder.
    {
        TestDocument doc;
        EXPECT_EQ(doc.Save(dir.Path("missing/a.pdf").c_str()), 0);
    }

    // A document that cannot be written (an empty catalog) leaves the file alone.
    dir.Write("keep.pdf", old);
    {
        TestDocument doc;
        // These are the two entries the catalog has in OnePageFileLayout, so removing both leaves
        // it empty.
        doc.GetCatalog().RemoveKey(u"/Type");
        doc.GetCatalog().RemoveKey(u"/Pages");
        EXPECT_EQ(doc.Save(dir.Path("keep.pdf").c_str()), 0);
    }
    EXPECT_EQ(dir.Read("keep.pdf"), old);

    // A good save replaces it.
    {
        // Uses the path whose save has just failed, so it also shows that the failure left nothing
        // behind that blocks a later save.
        TestDocument doc;
        AddA4Page(doc);
        EXPECT_EQ(doc.Save(dir.Path("keep.pdf").c_str()), 1);
    }
    std::string saved = dir.Read("keep.pdf");
    EXPECT_EQ(saved.substr(0, 8), "%PDF-1.4");
    CheckCrossReferences(saved, 4);
}

TEST(PdfDocument, TwoDocumentsAliveAtOnceSaveValidFiles)
{
    TempDir dir("pdfdoc");
    TestDocument a;
    TestDocument b;
    AddA4Page(a);
    AddA4Page(b);
    AddA4Page(b);
    // The fifth object of document a: information, catalog, page tree, one page and this one.
    // Document b reaches five with its two pages, so an object that landed in the wrong document
    // would upset both counts.
    pdfDictionary* extra = new pdfDictionary(&a);
    a.RegisterForCleanup(extra);
    a.GetCatalog().SetReference(u"/Extra", extra);
    EXPECT_EQ(a.Save(dir.Path("a.pdf").c_str()), 1);
    EXPECT_EQ(b.Save(dir.Path("b.pdf").c_str()), 1);
    CheckCrossReferences(dir.Read("a.pdf"), 5);
    CheckCrossReferences(dir.Read("b.pdf"), 5);
    EXPECT_NE(dir.Read("b.pdf").find("/Kids[4 0 R 5 0 R]"), std::string::npos);
}

TEST(PdfDocument, ReadersAcceptTheSavedFiles)
{
    if (!HaveTool("qpdf") || !HaveTool("pdfinfo")) GTEST_SKIP() << "qpdf or pdfinfo not installed";
    TempDir dir("pdfdoc");
    {
        TestDocument one;
        AddA4Page(one);
        ASSERT_EQ(one.Save(dir.Path("one.pdf").c_str()), 1);
        TestDocument none;
        ASSERT_EQ(none.Save(dir.Path("none.pdf").c_str()), 1);
    }
    for (const char* name : {"one.pdf", "none.pdf"})
    {
        int code = 0;
        std::string out = RunTool("qpdf --check '" + dir.Native(name) + "'", code);
        EXPECT_EQ(code, 0) << out;
        EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;
        EXPECT_NE(out.find("No syntax or stream encoding errors found"), std::string::npos) << out;
    }
    int code = 0;
    std::string info = RunTool("pdfinfo '" + dir.Native("one.pdf") + "'", code);
    EXPECT_EQ(code, 0) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("PDF version:\\s+1\\.4\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\n"))) << info;
    // The parentheses in the default text are the delimiters of a PDF string, so a reader shows
    // the name without them.
    EXPECT_TRUE(std::regex_search(info, std::regex("Creator:\\s+Varnica 2\\.0\\.8\\.X\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Producer:\\s+Varnica 2\\.0\\.8\\.X\n"))) << info;
}
