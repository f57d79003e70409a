// A page's content streams: one or several streams as the page's /Contents, the one-time
// save/restore wrap, writers finished at save time, and streams deflated only when written.
#include <gtest/gtest.h>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/pdfpage.h"
#include "graphics/pdf/render/pdfcontent.h"
#include "graphics/pdf/render/xpdfrenderer.h"
#include "graphics/pdf/tests/pdf_image_fixture.h"

#include <zlib.h>

#include <cstring>
#include <string>

using namespace eg_pdf;

namespace
{
// Compression is off unless asked for, so that operators can be searched in the saved text as they
// stand; a test that wants deflated streams passes 1.
class TestDocument : public pdfDocument
{
public:
    explicit TestDocument(int compress = 0) { GetOptions().m_bCompressStreams = compress; }
    using pdfDocument::Save;

    std::string SaveToText() { return pdf_test::SavedText(*this); }
};

// The length is taken from the stream, so the copy does not depend on a terminating zero.
std::string Data(const pdfContent* content)
{
    return std::string(content->GetContentData(), content->GetContentLength());
}

void Fill(pdfContent* content, const char* ops)
{
    content->SetContentData(ops, (int)strlen(ops));
}

// A stream entered into the list directly, as the list's own first stream; it is the only kind
// of stream the one-time wrap finds, since the first AppendContent or PrependContent on a list
// sets the flag.
pdfContent* AddFilled(pdfDocument* doc, pdfContents* contents, const char* ops)
{
    pdfContent* content = new pdfContent(doc);
    // With a document the stream must enter the reference table to get an object number, and be
    // registered so that the document frees it. Without one it stays unnumbered and belongs to the
    // list it is added to.
    if (doc)
    {
        doc->GetReferenceTable().AddObject(content);
        doc->RegisterForCleanup(content);
    }
    Fill(content, ops);
    contents->Add(content);
    return content;
}

// The text of object n ("n 0 obj" up to "endobj").
std::string Object(const std::string& file, int n)
{
    // The leading newline keeps object 5 from being found inside "15 0 obj". It is dropped again
    // from the result, which therefore starts with the number itself and ends just before
    // "endobj".
    std::string head = "\n" + std::to_string(n) + " 0 obj\n";
    size_t at = file.find(head);
    // A missing object gives an empty text, so a search for expected content fails with a readable
    // message instead of throwing from substr.
    if (at == std::string::npos) return "";
    size_t end = file.find("endobj", at);
    return file.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}
} // namespace

TEST(PdfContents, OneStreamIsReferencedDirectly)
{
    TestDocument doc;
    pdfPage* page = doc.AddPage();
    ASSERT_NE(nullptr, page);
    pdfContent* content = page->GetContents()->AppendContent();
    Fill(content, "0 0 m\n");
    // The number is given when the stream is appended, not at save time, so it can be checked
    // before anything is written.
    ASSERT_NE(nullptr, content->GetObjectID());
    int number = content->GetObjectID()->GetNumber();
    EXPECT_EQ(5, number) << "information, catalog, page tree, page, then the stream";

    std::string file = doc.SaveToText();
    std::string pageText = Object(file, 4);
    EXPECT_NE(std::string::npos, pageText.find("/Contents 5 0 R\n")) << pageText;
    std::string stream = Object(file, 5);
    // "0 0 m" and its newline make 6 bytes. That newline also separates the data from "endstream";
    // none is added.
    EXPECT_NE(std::string::npos, stream.find("/Length 6")) << stream;
    EXPECT_NE(std::string::npos, stream.find("stream\n0 0 m\nendstream")) << stream;
    EXPECT_EQ(Data(content), "0 0 m\n") << "a single stream is never wrapped";
}

TEST(PdfContents, TwoStreamsBecomeAnIndirectArrayInPaintingOrder)
{
    TestDocument doc;
    pdfPage* page = doc.AddPage();
    pdfContents* contents = page->GetContents();
    pdfContent* top = contents->AppendContent();      // object 5
    Fill(top, "0 0 m\n");
    // Painting order and numbering are independent: the prepended stream gets the later number 6
    // but comes first in the array.
    pdfContent* under = contents->PrependContent();  // object 6
    Fill(under, "1 1 m\n");
    ASSERT_EQ(2, contents->GetCount());
    EXPECT_EQ(under, contents->GetContent(0));
    EXPECT_EQ(top, contents->GetContent(1));
    EXPECT_EQ("0 0 m\n", Data(top)) << "the first call, on the empty list, set the flag";

    std::string file = doc.SaveToText();
    // The two streams hold 5 and 6, so the array that lists them becomes object 7 and the page
    // refers to that.
    EXPECT_NE(std::string::npos, Object(file, 4).find("/Contents 7 0 R\n")) << Object(file, 4);
    std::string list = Object(file, 7);
    EXPECT_EQ("7 0 obj\n[\n6 0 R 5 0 R\n]\n", list);
    // A wrapped stream would be 11 bytes long: 6 of its own, 2 for the opening "q" line and 3 for
    // " Q" with its newline.
    EXPECT_NE(std::string::npos, Object(file, 5).find("/Length 6")) << Object(file, 5);
}

TEST(PdfContents, TheWrapRunsOnceAndOnlyOnOperatorText)
{
    struct Case
    {
        const char* data;
        const char* after;
    };
    // Text that already stands between a "q" line and a "Q" line is kept. A "q" followed by a
    // space on the same line does not count as such a line, so the third text is wrapped although
    // it begins with q. Empty text stays empty instead of becoming a bare pair.
    const Case cases[] = {
        {"0 0 m\n", "q\n0 0 m\n Q\n"},
        {"q\n0 0 m\nQ\n", "q\n0 0 m\nQ\n"},
        {"q 0 0 m\n", "q\nq 0 0 m\n Q\n"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        pdfPage page;
        pdfContents* contents = page.GetContents();
        // The stream has to be in the list before the first AppendContent, because that call is
        // the one that looks for a lone stream to wrap.
        pdfContent* first = AddFilled(nullptr, contents, c.data);
        contents->AppendContent();
        EXPECT_EQ(c.after, Data(first)) << c.data;
        contents->PrependContent();
        contents->AppendContent();
        EXPECT_EQ(c.after, Data(first)) << "only the first call wraps: " << c.data;
    }

    // A stream without data, a list of two streams, and a list whose flag is already set are left
    // alone; so is a prepended call's first stream once the flag is set.
    pdfPage page;
    pdfContents* contents = page.GetContents();
    pdfContent* bare = AddFilled(nullptr, contents, "");
    contents->RemoveAll();
    // Unlike the stream filled with an empty string, this one never had SetContentData called, so
    // it has no stream object at all. The wrap must not create one.
    bare = new pdfContent(nullptr);
    contents->Add(bare);
    contents->PrependContent();
    EXPECT_EQ(nullptr, bare->GetStream());

    pdfPage two;
    pdfContent* a = AddFilled(nullptr, two.GetContents(), "0 0 m\n");
    AddFilled(nullptr, two.GetContents(), "1 1 m\n");
    // Two streams are in the list when the first call comes, so neither is wrapped.
    two.GetContents()->PrependContent();
    EXPECT_EQ("0 0 m\n", Data(a));

    pdfPage late;
    late.GetContents()->AppendContent(); // the flag is set on the empty list
    // RemoveAll empties the list but does not reset the flag, which is why the stream added next
    // stays as it is.
    late.GetContents()->RemoveAll();
    pdfContent* alone = AddFilled(nullptr, late.GetContents(), "0 0 m\n");
    late.GetContents()->AppendContent();
    EXPECT_EQ("0 0 m\n", Data(alone)) << "the flag was set by the first call";

    pdfPage prepended;
    pdfContent* under = AddFilled(nullptr, prepended.GetContents(), "0 0 m\n");
    prepended.GetContents()->PrependContent();
    EXPECT_EQ("q\n0 0 m\n Q\n", Data(under)) << "PrependContent wraps as well";
    // The wrapped stream has moved to second place, behind the new one.
    EXPECT_NE(under, prepended.GetContents()->GetContent(0));
}

TEST(PdfContents, AWriterStillAttachedIsFinishedWhenTheStreamIsWritten)
{
    TestDocument doc;
    pdfPage* page = doc.AddPage();
    pdfContent* content = page->GetContents()->AppendContent();
    // The page's current content must be set before the writer is constructed, since the writer
    // attaches itself to that stream.
    page->SetCurrentContent(content);
    XPdfRenderer writer(page, nullptr, 0);
    EXPECT_EQ(&writer, content->GetRenderer());
    writer.PushState();
    writer.PopState();
    // Saving takes the text out of the writer and detaches it. The writer object itself still
    // exists here, so the null renderer checked next comes from the save and not from its
    // destructor.
    std::string file = doc.SaveToText();
    EXPECT_EQ(nullptr, content->GetRenderer());
    EXPECT_NE(std::string::npos, Object(file, 5).find("stream\nq\nQ\nendstream")) << Object(file, 5);
}

TEST(PdfContents, StreamsAreDeflatedWhenWrittenAfterTheWrap)
{
    TestDocument doc(1);
    pdfPage* page = doc.AddPage();
    pdfContents* contents = page->GetContents();
    std::string ops;
    for (int i = 0; i < 200; ++i)
        ops += "10 20 m\n30 40 l\nS\n";
    // AddFilled is needed here instead of AppendContent: it leaves the flag unset, so the append
    // below wraps this stream while it is still plain text. Wrapping after deflating would put
    // operators around compressed bytes.
    pdfContent* first = AddFilled(&doc, contents, ops.c_str());
    EXPECT_FALSE(first->HasKey(pdfStreamKeys::Filter)) << "plain until written";
    Fill(contents->AppendContent(), "0 0 m\n");

    std::string file = doc.SaveToText();
    ASSERT_TRUE(first->HasKey(pdfStreamKeys::Filter));
    std::string object = Object(file, 5);
    EXPECT_NE(std::string::npos, object.find("/Filter/FlateDecode")) << object;
    const pdfStream* stream = first->GetStream();
    ASSERT_NE(nullptr, stream);
    // The stream now holds the deflated bytes, and Length must count those, not the 3605 bytes of
    // wrapped text.
    EXPECT_EQ(first->GetInteger(pdfStreamKeys::Length), stream->GetLength());
    // The buffer needs room for the operators and the 5 bytes of the wrap; the other 64 are slack.
    // On return uncompress has set size to the real length, and the string is cut to it, so
    // surplus text would show in the comparison.
    std::string plain(ops.size() + 5 + 64, '\0');
    uLongf size = (uLongf)plain.size();
    ASSERT_EQ(Z_OK, uncompress((Bytef*)&plain[0], &size, (const Bytef*)stream->GetData(), (uLong)stream->GetLength()));
    plain.resize(size);
    EXPECT_EQ("q\n" + ops + " Q\n", plain);
}

TEST(PdfContents, EmptyingKeepsTheDocumentsStreamsAlive)
{
    TestDocument doc;
    pdfPage* page = doc.AddPage();
    pdfContents* contents = page->GetContents();
    pdfContent* old = contents->AppendContent();
    Fill(old, "0 0 m\n");
    // The list lets go of the stream, but the document still owns it and its number 5 stays taken.
    // The next stream therefore becomes object 6.
    contents->RemoveAll();
    EXPECT_EQ(0, contents->GetCount());
    pdfContent* fresh = contents->AppendContent();
    Fill(fresh, "1 1 m\n");
    std::string file = doc.SaveToText();
    EXPECT_NE(std::string::npos, Object(file, 4).find("/Contents 6 0 R\n")) << Object(file, 4);
    // The removed stream is still numbered and written, just no longer referred to.
    EXPECT_NE(std::string::npos, Object(file, 5).find("0 0 m")) << Object(file, 5);
}

TEST(PdfContents, AnEmptyListWritesNoContentsAndNoStreamOfAPageWithoutDocument)
{
    TestDocument doc;
    pdfPage* page = doc.AddPage();
    page->GetContents();
    std::string file = doc.SaveToText();
    EXPECT_EQ(std::string::npos, Object(file, 4).find("/Contents")) << Object(file, 4);

    // Streams of a page without a document belong to its list; they pass to the document the
    // page joins.
    pdfPage* loose = new pdfPage(nullptr);
    pdfContent* content = loose->GetContents()->AppendContent();
    Fill(content, "2 2 m\n");
    EXPECT_EQ(nullptr, content->GetObjectID());
    // Joining the document gives the stream a number and an owner. Index 1 places the page behind
    // the one already there.
    ASSERT_EQ(loose, doc.GetPages().InsertPage(1, loose));
    ASSERT_NE(nullptr, content->GetObjectID());
    EXPECT_EQ(&doc, content->GetOwner());
    // This is the second save of the same document, so the references must also come out right
    // after an earlier save. The page and stream numbers are looked up because they depend on what
    // that save and the insertion have numbered.
    std::string again = doc.SaveToText();
    int pageNumber = loose->GetObjectID()->GetNumber();
    std::string expected = "/Contents " + std::to_string(content->GetObjectID()->GetNumber()) + " 0 R\n";
    EXPECT_NE(std::string::npos, Object(again, pageNumber).find(expected)) << Object(again, pageNumber);
}
