// The bookmarks: links between items, open counts, destinations, colour and style entries, the
// catalog's /Outlines and /PageMode, and files that the outside readers accept and list.
#include <gtest/gtest.h>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfoutline.h"
#include "graphics/pdf/pdfpage.h"
#include "graphics/pdf/tests/pdf_image_fixture.h"
#include "graphics/pdf/tests/pdf_test_util.h"
#include "testsupport/testsupport.h"

#include <string>

using namespace eg_pdf;
using pdf_test::HaveTool;
using pdf_test::Object;
using pdf_test::RunTool;

namespace
{
// Makes Save publicly callable, so that a test can write a document straight to a path.
class TestDocument : public pdfDocument
{
public:
    using pdfDocument::Save;
};

// Returns the whole file as text, taken at the moment of the call; later changes to the document
// need another save.
std::string SaveToMemory(TestDocument& doc)
{
    return pdf_test::SavedText(doc);
}

// Gives 0 for an object that has no identifier yet. No real object is numbered 0 in a PDF file, so
// the value cannot be mistaken for one.
int Number(const pdfObject* object)
{
    return object->GetObjectID() ? object->GetObjectID()->GetNumber() : 0;
}

// Builds the reference as the file spells it, with generation 0. An unnumbered object would give
// "0 0 R".
std::string Ref(const pdfObject* object)
{
    return std::to_string(Number(object)) + " 0 R";
}

// Cuts out the text of a single object. Checks that a key is absent depend on this, since the same
// key may well stand in another object of the file.
std::string Of(const std::string& file, const pdfObject* object)
{
    return Object(file, Number(object));
}

// A plain substring search, so a short key also matches longer ones: "/F" is found in "/First" and
// "/C" in "/Count". Callers add a blank after such keys to pin them.
bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

TEST(PdfOutline, DocumentWithoutBookmarksHasNoOutlinesAndNoPageMode)
{
    TestDocument doc;
    doc.AddPage();
    // GetOutlineRoot is never called here, and the search covers the whole file, so not even an
    // unused root may leave a trace.
    std::string file = SaveToMemory(doc);
    EXPECT_FALSE(Has(file, "/Outlines"));
    EXPECT_FALSE(Has(file, "/PageMode"));
}

TEST(PdfOutline, SingleBookmarkLinksToTheRootAndNothingElse)
{
    TestDocument doc;
    pdfPage* page = doc.AddPage();
    // The root comes into being on the first request, and later requests return the same object.
    pdfOutline* root = doc.GetOutlineRoot();
    EXPECT_EQ(doc.GetOutlineRoot(), root) << "one root, numbered once";
    // The arguments after the page are the open flag, the style and the colour. Opaque black is a
    // real colour here and is written, unlike the value 0 used in other tests.
    pdfOutline* item = root->GetChildren().Add(u"Intro", page, 1, pdfOutlinePlain, 0xFF000000);
    EXPECT_NE(Number(item), 0) << "a bookmark is numbered when it is added";
    std::string file = SaveToMemory(doc);

    std::string catalog = Of(file, &doc.GetCatalog());
    EXPECT_TRUE(Has(catalog, "/Outlines " + Ref(root)));
    EXPECT_TRUE(Has(catalog, "/PageMode/UseOutlines"));

    std::string r = Of(file, root);
    EXPECT_TRUE(Has(r, "/First " + Ref(item)));
    EXPECT_TRUE(Has(r, "/Last " + Ref(item)));
    // The root has an open child and still writes no /Count.
    EXPECT_FALSE(Has(r, "/Count"));
    EXPECT_FALSE(Has(r, "/Parent"));

    std::string b = Of(file, item);
    EXPECT_TRUE(Has(b, "/Parent " + Ref(root)));
    // Titles are written as hexadecimal UTF-16 after the byte order mark FEFF: 0049 is I, 006E n,
    // 0074 t, 0072 r and 006F o.
    EXPECT_TRUE(Has(b, "/Title<FEFF0049006E00740072006F>")) << b;
    // Without SetLeftTop the left, top and zoom values are all null, and the destination names
    // only the page.
    EXPECT_TRUE(Has(b, "/Dest[" + Ref(page) + " /XYZ null null null]")) << b;
    EXPECT_TRUE(Has(b, "/C [0 0 0]")) << b;
    // The blank after /F and /A keeps the search to that exact key.
    for (const char* absent : {"/Prev", "/Next", "/Count", "/First", "/Last", "/F ", "/A ", "/SE"})
        EXPECT_FALSE(Has(b, absent)) << absent;
}

TEST(PdfOutline, SiblingsLinkForwardAndBack)
{
    TestDocument doc;
    pdfPage* page = doc.AddPage();
    // The children are reached through a reference into the root, which stays owned by the
    // document.
    pdfOutlineCollection& top = doc.GetOutlineRoot()->GetChildren();
    pdfOutline* a = top.Add(u"a", page, 1, pdfOutlinePlain, 0);
    pdfOutline* b = top.Add(u"b", page, 1, pdfOutlinePlain, 0);
    pdfOutline* c = top.Add(u"c", page, 1, pdfOutlinePlain, 0);
    EXPECT_EQ(top.GetCount(), 3);
    EXPECT_EQ(top.IndexOf(b), 1);
    // A null item is not an error; it is simply not found.
    EXPECT_EQ(top.IndexOf(nullptr), -1);
    std::string file = SaveToMemory(doc);

    // Both ends are checked as well as the middle, because the outer items must leave out the link
    // that has no target.
    std::string first = Of(file, a), middle = Of(file, b), last = Of(file, c);
    EXPECT_TRUE(Has(first, "/Next " + Ref(b)));
    EXPECT_FALSE(Has(first, "/Prev"));
    EXPECT_TRUE(Has(middle, "/Prev " + Ref(a)));
    EXPECT_TRUE(Has(middle, "/Next " + Ref(c)));
    EXPECT_TRUE(Has(last, "/Prev " + Ref(b)));
    EXPECT_FALSE(Has(last, "/Next"));
    // Colour 0 writes no /C.
    EXPECT_FALSE(Has(first, "/C "));
    std::string root = Of(file, doc.GetOutlineRoot());
    // The root names only the first and last child; b is reachable only through the sibling links.
    EXPECT_TRUE(Has(root, "/First " + Ref(a)));
    EXPECT_TRUE(Has(root, "/Last " + Ref(c)));
}

// /Count is the number of open items below, negative when the item itself is closed.
TEST(PdfOutline, OpenCountsClimbToTheRootAndSignFollowsTheItem)
{
    TestDocument doc;
    pdfPage* page = doc.AddPage();
    pdfOutlineCollection& top = doc.GetOutlineRoot()->GetChildren();
    pdfOutline* open = top.Add(u"open", page, 1, pdfOutlinePlain, 0);
    open->GetChildren().Add(u"o1", page, 1, pdfOutlinePlain, 0);
    open->GetChildren().Add(u"o2", page, 1, pdfOutlinePlain, 0);
    // The third argument is 0, so this item starts closed while its two children are open.
    pdfOutline* closed = top.Add(u"closed", page, 0, pdfOutlinePlain, 0);
    closed->GetChildren().Add(u"c1", page, 1, pdfOutlinePlain, 0);
    closed->GetChildren().Add(u"c2", page, 1, pdfOutlinePlain, 0);
    pdfOutline* shut = top.Add(u"shut", page, 1, pdfOutlinePlain, 0);
    shut->GetChildren().Add(u"s1", page, 0, pdfOutlinePlain, 0);
    pdfOutline* mid = open->GetChildren().GetAt(0);
    // Added after o1 is already in the tree, so the new count has to climb through o1 and open up
    // to the root.
    mid->GetChildren().Add(u"grandchild", page, 1, pdfOutlinePlain, 0);

    EXPECT_EQ(mid->GetOpenDescendants(), 1);
    EXPECT_EQ(open->GetOpenDescendants(), 3) << "an open grandchild raises its grandparent";
    // Below open there are o1, o2 and the grandchild (3), then open itself (1), then c1 and c2
    // (2), then shut (1): 7. The closed item and s1 add nothing for themselves, yet c1 and c2
    // still count through their closed parent.
    EXPECT_EQ(doc.GetOutlineRoot()->GetOpenDescendants(), 3 + 1 + 2 + 1) << "and the root";

    std::string file = SaveToMemory(doc);
    EXPECT_TRUE(Has(Of(file, open), "/Count 3"));
    // Two open children, with the sign turned because the item itself is closed.
    EXPECT_TRUE(Has(Of(file, closed), "/Count -2"));
    // s1 is closed, so the count is 0, and a count of 0 is left out.
    EXPECT_FALSE(Has(Of(file, shut), "/Count")) << "children all closed";
    EXPECT_TRUE(Has(Of(file, mid), "/Count 1"));
    // The 7 kept in memory for the root does not reach the file.
    EXPECT_FALSE(Has(Of(file, doc.GetOutlineRoot()), "/Count"));
}

TEST(PdfOutline, DestinationColourAndStyleAsWritten)
{
    TestDocument doc;
    pdfPage* page = doc.AddPage();
    pdfOutlineCollection& top = doc.GetOutlineRoot()->GetChildren();
    // The colour is ARGB and its alpha does not show in /C: FF gives 1, 80 gives 128 / 255 = 0.502
    // and 00 gives 0.
    pdfOutline* placed = top.Add(u"placed", page, 1, pdfOutlineBold, 0xFFFF8000);
    // The position is set after Add and still lands in /Dest, since the destination is read when
    // the file is saved.
    placed->SetLeftTop(10, 700);
    pdfOutline* fraction = top.Add(u"fraction", page, 1, pdfOutlineBoldItalic, 0xFF000000);
    fraction->SetLeftTop(12.345, 0.5);
    pdfOutline* plain = top.Add(u"plain", page, 1, pdfOutlinePlain, 0xFF000000);
    std::string file = SaveToMemory(doc);

    std::string p = Of(file, placed);
    EXPECT_TRUE(Has(p, "/Dest[" + Ref(page) + " /XYZ 10 700 null]")) << p;
    EXPECT_TRUE(Has(p, "/C [1 0.502 0]")) << p;
    EXPECT_TRUE(Has(p, "/F 2")) << p;
    std::string f = Of(file, fraction);
    // Coordinates are rounded to two decimals with no padding: 12.345 becomes 12.35 and 0.5 stays
    // 0.5.
    EXPECT_TRUE(Has(f, "/XYZ 12.35 0.5 null]")) << f;
    // Bold alone is 2 and bold with italic is 3, so the styles add up as bits.
    EXPECT_TRUE(Has(f, "/F 3"));
    EXPECT_FALSE(Has(Of(file, plain), "/F ")) << "style 0 writes no /F";
}

// Text reaches the file through the writer's string encoding: brackets, backslashes and
// non-Latin titles never break the syntax.
TEST(PdfOutline, TitlesAreEncodedNotCopied)
{
    TestDocument doc;
    pdfPage* page = doc.AddPage();
    pdfOutline* item = doc.GetOutlineRoot()->GetChildren().Add(u"a) \\ (第一章", page, 1, pdfOutlinePlain, 0);
    std::string file = SaveToMemory(doc);
    // The codes are a, closing bracket, blank, backslash, blank, opening bracket; the doubled
    // backslash in the source is one character. The expected text stops there, ahead of the
    // Chinese part.
    EXPECT_TRUE(Has(Of(file, item), "/Title<FEFF006100290020005C00200028"));
}

TEST(PdfOutline, PageModeSetByTheCallerStays)
{
    TestDocument doc;
    pdfPage* page = doc.AddPage();
    // Set before the save, which fills in /UseOutlines only where the catalog has no /PageMode.
    doc.GetCatalog().SetName(u"/PageMode", u"/FullScreen");
    doc.GetOutlineRoot()->GetChildren().Add(u"x", page, 1, pdfOutlinePlain, 0);
    std::string catalog = Of(SaveToMemory(doc), &doc.GetCatalog());
    EXPECT_TRUE(Has(catalog, "/PageMode/FullScreen"));
    EXPECT_FALSE(Has(catalog, "/UseOutlines"));
}

// A root asked for but never given a child is still a whole object, so /Outlines never points
// at a missing one.
TEST(PdfOutline, EmptyRootStillWritesAValidFile)
{
    TestDocument doc;
    doc.AddPage();
    pdfOutline* root = doc.GetOutlineRoot();
    std::string file = SaveToMemory(doc);
    EXPECT_TRUE(Has(Of(file, &doc.GetCatalog()), "/Outlines " + Ref(root)));
    // The root alone is not enough to open the bookmark panel: /PageMode needs at least one
    // bookmark.
    EXPECT_FALSE(Has(file, "/PageMode"));
    EXPECT_NE(Of(file, root), "");
    // The skip comes after the text checks, so those run even where the tool is missing.
    if (!HaveTool("qpdf")) GTEST_SKIP() << "qpdf is not installed";
    testsupport::TempDir dir("pdfoutline");
    dir.Write("empty.pdf", file);
    int code = 0;
    std::string out = RunTool("qpdf --check '" + dir.Native("empty.pdf") + "'", code);
    EXPECT_EQ(code, 0) << out;
}

// The outside readers accept the tree and show it as built: titles, nesting and target pages.
TEST(PdfOutline, ReadersListTheTreeWithItsPages)
{
    for (const char* tool : {"qpdf", "pdfinfo"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    TestDocument doc;
    pdfPage* p1 = doc.AddPage();
    pdfPage* p2 = doc.AddPage();
    pdfOutlineCollection& top = doc.GetOutlineRoot()->GetChildren();
    pdfOutline* one = top.Add(u"Chapter one", p1, 1, pdfOutlineBold, 0xFF000000);
    one->SetLeftTop(50, 800);
    // Add returns the new item, which allows the position to be set in the same statement.
    one->GetChildren().Add(u"Section 1.1", p2, 1, pdfOutlinePlain, 0xFF000000)->SetLeftTop(50, 400);
    top.Add(u"Chapter two", p2, 0, pdfOutlinePlain, 0xFF000000);
    testsupport::TempDir dir("pdfoutline");
    std::u16string path = dir.Path("tree.pdf");
    // Saved to a real path this time, because the tools read files.
    ASSERT_EQ(doc.Save((const WCHAR*)path.c_str()), 1);

    int code = 0;
    std::string out = RunTool("qpdf --check '" + dir.Native("tree.pdf") + "'", code);
    EXPECT_EQ(code, 0) << out;
    out = RunTool("qpdf --json --json-key=outlines '" + dir.Native("tree.pdf") + "'", code);
    ASSERT_EQ(code, 0) << out;
    size_t a = out.find("Chapter one"), b = out.find("Section 1.1"), c = out.find("Chapter two");
    // All three must be found before their positions are compared: npos is the largest size_t, so
    // a missing second chapter would pass the "after" check below.
    ASSERT_NE(a, std::string::npos) << out;
    ASSERT_NE(b, std::string::npos) << out;
    ASSERT_NE(c, std::string::npos) << out;
    // The section is listed inside the first chapter's kids, before the chapter's own title
    // (the reader writes "kids" ahead of "title"), and the second chapter after both.
    EXPECT_LT(b, a);
    EXPECT_LT(a, c);
    // Positions count from 1: the first chapter leads to page 1, the section and the second
    // chapter to page 2.
    EXPECT_TRUE(Has(out, "\"destpageposfrom1\": 1")) << out;
    EXPECT_TRUE(Has(out, "\"destpageposfrom1\": 2")) << out;
}
