// The PDF file writer's bytes: separators, numbers, names, strings, dates, objects and streams.
#include <gtest/gtest.h>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/ztime.h"
#include "graphics/pdf/eansistring.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfobject.h"
#include "graphics/pdf/pdfwriter.h"
#include "testsupport/testsupport.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

using namespace eg_pdf;

namespace
{
// The bytes a writer puts out for what the function writes.
std::string Written(const std::function<void(pdfWriter&)>& write)
{
    // The memory is declared outside the inner block because it is read after the writer and the
    // archive are gone. The archive is closed before that, so the bytes are complete when they are
    // copied.
    zMemory memory(4096);
    {
        zArchive archive(&memory, 0);
        pdfWriter writer(&archive, 0);
        write(writer);
        // The failure check sits in the helper, so every test that writes through it also checks
        // the writer's state.
        EXPECT_FALSE(writer.HasFailed());
        archive.Close();
    }
    return std::string((const char*)memory.GetData(), (size_t)memory.GetLength());
}

// The bytes of one item written after a key (or alone with a null key).
std::string ItemBytes(pdfItem* item, const WCHAR* key = nullptr)
{
    // Takes over the item and deletes it, so it must come from new and cannot be used again. Key
    // and value go through one writer, since whether a blank is needed depends on what was written
    // before.
    std::string bytes = Written([&](pdfWriter& w) {
        if (key) w.WriteKey(key);
        item->WriteObject(&w);
    });
    delete item;
    return bytes;
}

using testsupport::ScopedTz;
} // namespace

TEST(PdfWriter, PrimitivesAndSeparators)
{
    // The items are created with the table, and each is deleted when its row is run, so a row can
    // be used once.
    struct Case
    {
        pdfItem* item;
        const WCHAR* key;
        const char* bytes;
    } cases[] = {
        {new pdfInteger(2), u"/Count", "/Count 2"},
        {new pdfName(u"Page"), u"/Type", "/Type/Page"},
        {new pdfBoolean(1), u"/Open", "/Open true"},
        {new pdfBoolean(0), nullptr, "false"},
        {new pdfReal(-0.0004), nullptr, "0"},
        {new pdfReal(0.12351), nullptr, "0.124"},
        {new pdfReal(2.5), nullptr, "2.5"},
        {new pdfReal(3.0), nullptr, "3"},
        {new pdfReal(595.2756), u"/W", "/W 595.276"},
        {new pdfName(u"A B"), nullptr, "/AB"},
        {new pdfName(u"a(b)%<c>#/d"), nullptr, "/abcd"},
        {new pdfName(u"a[b]{c}"), nullptr, "/a#5Bb#5D#7Bc#7D"},
        {new pdfWString(u"a(b)\\c", 0), u"/T", "/T(a\\(b\\)\\\\c)"},
        {new pdfWString(u"x\ny\tz\r\b", 0), nullptr, "(x\\ny\\tz\\r\\b)"},
        {new pdfWString(u"AB", pdfStringUnicode), u"/Title", "/Title<FEFF00410042>"},
        {new pdfWString(u"", pdfStringUnicode), nullptr, "<>"},
        {new pdfWString(u"\u4e2d", pdfStringUnicode), nullptr, "<FEFF4E2D>"},
        {new pdfWString(u"0a1b", pdfStringHex), nullptr, "<0A1B>"},
        {new pdfWString(u"x0y-a g", pdfStringHex), nullptr, "<0A>"},
        {new pdfLiteral("[/PDF/Text]"), u"/ProcSet", "/ProcSet [/PDF/Text]"},
        {new pdfLiteral(""), u"/Empty", "/Empty"},
        {new pdfRect(0, 0, 595.2756, 841.8898), u"/MediaBox", "/MediaBox[0 0 595.276 841.89]"},
    };
    // A number after a key needs a blank ("/Count 2"), while a name brings its own slash
    // ("/Type/Page"). In names, blanks and characters such as '(' and '%' are dropped but '['
    // becomes #5B. In the hex form the characters that are not hex digits are skipped, so "x0y-a
    // g" leaves 0 and a, one byte 0A.
    for (const Case& c : cases)
        EXPECT_EQ(ItemBytes(c.item, c.key), c.bytes) << c.bytes;
}

TEST(PdfWriter, NameBytesOutsidePrintableAsciiAreEscaped)
{
    // Whatever the code page makes of it, a non-ASCII character never reaches the file raw.
    std::string bytes = ItemBytes(new pdfName(u"Caf\u00e9"));
    // Five bytes mean that something follows "/Caf", so the last character was not silently lost.
    ASSERT_GE(bytes.size(), 5u);
    EXPECT_EQ(bytes.substr(0, 4), "/Caf");
    for (unsigned char b : bytes)
    {
        // The range starts at 0x21, so a raw blank, which would end the name, fails as well.
        EXPECT_GE(b, 0x21);
        EXPECT_LE(b, 0x7E);
    }
    // A name followed by an integer still gets its blank.
    std::string both = Written([](pdfWriter& w) {
        // An empty name is a lone slash. Without the blank the result would be "/3", which reads
        // as a name and not as a name and a number.
        pdfName n(u"");
        pdfInteger i(3);
        n.WriteObject(&w);
        i.WriteObject(&w);
    });
    EXPECT_EQ(both, "/ 3");
}

TEST(PdfWriter, ArraysAndReferences)
{
    pdfArray two;
    two.Add(new pdfInteger(1));
    two.Add(new pdfInteger(2));
    // The blank stands between the two integers; the brackets separate by themselves and need
    // none.
    EXPECT_EQ(Written([&](pdfWriter& w) { two.WriteObject(&w); }), "[1 2]");

    pdfReference target;
    // The reference is in no table here, so its number is set by hand to give the "3 0 R" expected
    // below.
    target.m_id = pdfObjectID(3, 0);
    pdfArray dest;
    dest.Add(new pdfRefPtr(&target));
    // This name already has its slash and comes out with one, just as a name given without a slash
    // does.
    dest.Add(new pdfName(u"/XYZ"));
    dest.Add(new pdfInteger(0));
    dest.Add(new pdfInteger(792));
    dest.Add(new pdfInteger(0));
    EXPECT_EQ(Written([&](pdfWriter& w) {
                  w.WriteKey(u"/Dest");
                  dest.WriteObject(&w);
              }),
              "/Dest[3 0 R/XYZ 0 792 0]");

    pdfArray empty;
    EXPECT_EQ(Written([&](pdfWriter& w) { empty.WriteObject(&w); }), "[]");
    eAnsiString list;
    // An empty array still yields its brackets, so the list can be used as a value without a
    // special case.
    empty.AppendReferenceList(list);
    EXPECT_EQ(std::string(list.GetBuffer(), list.GetLength()), "[]");
}

TEST(PdfWriter, ReferenceListsNameIndirectObjects)
{
    // A new document already numbers three objects of its own, so the two pages added here become
    // 4 and 5.
    pdfDocument doc;
    pdfArray kids;
    for (int i = 0; i < 2; ++i)
    {
        pdfDictionary* page = new pdfDictionary(&doc);
        doc.GetReferenceTable().AddObject(page);
        kids.Add(page);
    }
    eAnsiString list;
    // The list names the indirect pages by number and does not write their contents.
    kids.AppendReferenceList(list);
    EXPECT_EQ(std::string(list.GetBuffer(), list.GetLength()), "[4 0 R 5 0 R]");
}

TEST(PdfWriter, DatesCarryTheStandardOffsetInWholeHours)
{
    // In this zone notation the sign is reversed: "CST-8" lies eight hours east and gives +08, and
    // "BRT3" gives -03. Half hours are cut, so +5:30 is written as +05'00'.
    struct Case
    {
        const char* tz;
        const char* bytes;
    } cases[] = {
        {"CST-8", "(D:20240308140509+08'00')"},
        {"Asia/Kolkata", "(D:20240308140509+05'00')"},
        {"IST-5:30", "(D:20240308140509+05'00')"},
        {"BRT3", "(D:20240308140509-03'00')"},
        {"UTC0", "(D:20240308140509+00'00')"},
    };
    for (const Case& c : cases)
    {
        ScopedTz tz(c.tz);
        zTime when(2024, 3, 8, 14, 5, 9);
        // The clock digits are the same in each row because the local time is written as it is;
        // the zone shows only in the offset.
        EXPECT_EQ(ItemBytes(new pdfTime(when), u"/CreationDate"), std::string("/CreationDate") + c.bytes) << c.tz;
    }
}

TEST(PdfWriter, IndirectDictionaryByteForByte)
{
    pdfDocument doc;
    pdfDictionary* page = new pdfDictionary(&doc);
    doc.RegisterForCleanup(page);
    doc.GetReferenceTable().AddObject(page);
    // The expected bytes below contain this number, so the test stops here if the numbering is
    // different.
    ASSERT_EQ(page->GetObjectID()->GetNumber(), 4);
    page->SetName(u"/Type", u"/Page");
    page->SetReference(u"/Parent", &doc.GetPages());
    page->SetRect(u"/MediaBox", pdfRect(0, 0, 595.2756, 841.8898));
    pdfDictionary* resources = new pdfDictionary();
    resources->SetLiteral(u"/ProcSet", "[/PDF/Text/ImageB/ImageC/ImageI]");
    page->SetItem(u"/Resources", resources);
    // Keys come out in sorted order, not in the order they were set: /Type is set first and
    // written last. The parent is written as a reference, while the resources, created without a
    // document and not added to the table, are written in place. The object ends with a carriage
    // return and line feed, the other lines with a line feed alone.
    EXPECT_EQ(Written([&](pdfWriter& w) { page->WriteObject(&w); }),
              "4 0 obj\n<<\n/MediaBox[0 0 595.276 841.89]\n/Parent 3 0 R\n/Resources\n<<\n"
              "/ProcSet [/PDF/Text/ImageB/ImageC/ImageI]\n>>\n/Type/Page\n>>\nendobj\r\n");

    pdfArray* array = new pdfArray(&doc);
    doc.RegisterForCleanup(array);
    doc.GetReferenceTable().AddObject(array);
    array->Add(new pdfInteger(1));
    // An indirect array puts its brackets and its element on separate lines, unlike the direct "[1
    // 2]" form.
    EXPECT_EQ(Written([&](pdfWriter& w) { array->WriteObject(&w); }), "5 0 obj\n[\n1\n]\nendobj\r\n");
}

TEST(PdfWriter, StreamsEndWithOneLineFeed)
{
    pdfDocument doc;
    // Each call adds a new object to the same document, so the numbers 4, 5 and 6 below depend on
    // the order of the calls. The data is measured with strlen and must not contain a zero byte.
    auto streamBytes = [&](const char* data) {
        pdfDictionary* d = new pdfDictionary(&doc);
        doc.RegisterForCleanup(d);
        doc.GetReferenceTable().AddObject(d);
        d->SetStream(data, (int)strlen(data), 0);
        return Written([&](pdfWriter& w) { d->WriteObject(&w); });
    };
    // A line feed that ends the data also serves as the break before "endstream". Data without one
    // gets a line feed that /Length does not count, so "abc" keeps length 3, and empty data gets
    // none.
    EXPECT_EQ(streamBytes("abc\n"), "4 0 obj\n<<\n/Length 4\n>>\nstream\nabc\nendstream\nendobj\r\n");
    EXPECT_EQ(streamBytes("abc"), "5 0 obj\n<<\n/Length 3\n>>\nstream\nabc\nendstream\nendobj\r\n");
    EXPECT_EQ(streamBytes(""), "6 0 obj\n<<\n/Length 0\n>>\nstream\nendstream\nendobj\r\n");
}

TEST(PdfWriter, ReferenceTableNumbersDenselyAndSorts)
{
    pdfDocument doc;
    pdfReferenceTable& table = doc.GetReferenceTable();
    EXPECT_EQ(table.GetCount(), 3) << "information, catalog and page tree";
    EXPECT_EQ(doc.GetInformation().GetObjectID()->GetNumber(), 1);
    EXPECT_EQ(doc.GetCatalog().GetObjectID()->GetNumber(), 2);
    EXPECT_EQ(doc.GetPages().GetObjectID()->GetNumber(), 3);

    // A reference added with a number of 0 takes the next one; one under a taken key replaces it.
    pdfReference* loose = new pdfReference();
    table.AddReference(loose);
    EXPECT_EQ(loose->GetID().GetNumber(), 4);
    pdfReference* again = new pdfReference();
    // The number is set in advance to collide with the reference just added.
    again->m_id = pdfObjectID(4, 0);
    table.AddReference(again);
    EXPECT_EQ(table.FindReference(pdfObjectID(4, 0)), again);
    // Still 4: the replacement took over the key instead of adding an entry.
    EXPECT_EQ(table.GetCount(), 4);

    std::vector<pdfReference*> sorted = table.GetSortedReferences();
    ASSERT_EQ(sorted.size(), 4u);
    // Position i must hold number i + 1, which checks the order and the absence of gaps together.
    for (size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(sorted[i]->GetID().GetNumber(), (int)i + 1);
}

TEST(PdfWriter, HeaderAndTail)
{
    pdfDocument doc;
    // The second line is a comment with four bytes above 127, the usual PDF sign to other programs
    // that the file holds binary data.
    EXPECT_EQ(Written([&](pdfWriter& w) { w.WriteFileHeader(&doc); }), std::string("%PDF-1.4\n%\xD3\xF4\xCC\xE1\n"));
    // The offset is written as it is passed in; the tail does not check that a cross-reference
    // table lies there.
    EXPECT_EQ(Written([&](pdfWriter& w) { w.WriteFileTail(&doc, 1234); }), "startxref\n1234\n%%EOF\n");
}
