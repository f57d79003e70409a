// The .docx package reader on packages written here: which parts a package may lack or spoil,
// relationships and pictures, placeable metafiles, and the bounds of one import.
#include <gtest/gtest.h>
#include "document/testing/docx_package_fixture.h"
#include "base/zxml.h"
#include "base/zzip.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/import/docx/esoxmlreader.h"
#include "document/import/docx/oxcontext.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include <windows.h>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace
{
using docxtest::kA;
using docxtest::kW;
using Parts = std::map<std::u16string, std::u16string>;

// Builds small packages, imports them and checks the answer, the document left behind and, for
// oversized input, the time and memory used. Whole gives a package that imports and Import runs
// it, so a test can change one part and see what that alone does. RelationshipTest works one level
// lower, on an oxContext over a package with pictures. RawZip, BitWriter and the two deflate
// helpers write archives by hand, so that an entry's stated size need not match its data. An
// import answers 1 for success and 0 for a refused package.
std::u16string Main(const std::u16string& children = u"<w:body/>")
{
    return std::u16string(u"<w:document") + kW + u">" + children + u"</w:document>";
}

// The starting point for changed packages. The theme's accent1 is given a recognisable colour,
// 112233, which the test of the masters looks for after the import.
Parts Whole()
{
    return {
        {u"word/settings.xml", std::u16string(u"<w:settings") + kW + u"><w:evenAndOddHeaders/></w:settings>"},
        {u"word/theme/theme1.xml", std::u16string(u"<a:theme") + kA +
                                       u"><a:themeElements><a:clrScheme name=\"T\"><a:accent1><a:srgbClr "
                                       u"val=\"112233\"/></a:accent1></a:clrScheme></a:themeElements></a:theme>"},
        {u"word/fontTable.xml", std::u16string(u"<w:fonts") + kW + u"><w:font w:name=\"Face\"/></w:fonts>"},
        {u"word/numbering.xml", std::u16string(u"<w:numbering") + kW + u"/>"},
        {u"word/styles.xml", std::u16string(u"<w:styles") + kW + u"/>"},
        {u"word/document.xml", Main()},
    };
}

// Answers what ReadDocument answers, or -1 when the archive could not be opened, so a failure to
// build the package cannot pass for a refused import, which is 0.
int Import(esDocument& doc, const Parts& parts)
{
    docxtest::Package package;
    for (const auto& [name, text] : parts) package.Text(name, text);
    zipArchive* zip = package.Open();
    EXPECT_NE(nullptr, zip);
    return zip ? esOxmlReader(doc).ReadDocument(zip) : -1;
}

// A missing part and a spoiled one are different cases: without a styles part the import succeeds,
// with a corrupt one it fails. Numbering is the exception among the corrupt parts, and the main
// part has to be present.
TEST(OxmlPackage, WhichPartsAPackageMayLackOrSpoil)
{
    // Two elements that are opened and not closed, so the text is not well-formed XML.
    const std::u16string broken = u"<w:x><w:y>";
    // In the "declared entities" case the entity b expands to just 16 characters. The expected 0
    // therefore shows that the declarations are refused whatever their expanded size.
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::u16string, std::u16string>> changes; // empty text: removed
        int expected;
    } cases[] = {
        {"every part", {}, 1},
        {"only styles and the main part",
         {{u"word/settings.xml", u""}, {u"word/theme/theme1.xml", u""}, {u"word/fontTable.xml", u""},
          {u"word/numbering.xml", u""}},
         1},
        {"no styles part", {{u"word/styles.xml", u""}}, 1},
        {"styles without w:styles", {{u"word/styles.xml", std::u16string(u"<w:other") + kW + u"/>"}}, 0},
        {"corrupt styles", {{u"word/styles.xml", broken}}, 0},
        {"corrupt numbering", {{u"word/numbering.xml", broken}}, 1},
        {"corrupt font table", {{u"word/fontTable.xml", broken}}, 0},
        {"corrupt settings", {{u"word/settings.xml", broken}}, 0},
        {"corrupt theme", {{u"word/theme/theme1.xml", broken}}, 0},
        {"no main part", {{u"word/document.xml", u""}}, 0},
        {"corrupt main part", {{u"word/document.xml", broken}}, 0},
        {"no w:document", {{u"word/document.xml", std::u16string(u"<w:body") + kW + u"/>"}}, 0},
        {"w:document without w:body", {{u"word/document.xml", Main(u"")}}, 1},
        {"declared entities",
         {{u"word/styles.xml", std::u16string(u"<?xml version=\"1.0\"?><!DOCTYPE w:styles [<!ENTITY a \"aaaa\">"
                                              u"<!ENTITY b \"&a;&a;&a;&a;\">]><w:styles") +
                                   kW + u"><w:style w:styleId=\"&b;\"/></w:styles>"}},
         0},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a new copy, so the changes of one case do not reach the next.
        Parts parts = Whole();
        for (const auto& [name, text] : c.changes)
        {
            if (text.empty())
                parts.erase(name);
            else
                parts[name] = text;
        }
        esDocument doc(nullptr);
        EXPECT_EQ(c.expected, Import(doc, parts)) << c.name;
        if (c.expected == 1)
        {
            // Also holds for the main part without w:body: a successful import leaves a first
            // page, and it is a text page.
            ASSERT_NE(nullptr, doc.get_ppl()->GetFirstPage()) << c.name;
            EXPECT_EQ(ES_TYPE_TEXTPAGE, doc.get_ppl()->GetFirstPage()->type()) << c.name;
        }
    }
}

TEST(OxmlPackage, ADocumentWithoutBodyStillListsItsMasters)
{
    esDocument doc(nullptr);
    // The document gets its first page before the import, so the master list can be emptied by
    // hand.
    ASSERT_NE(nullptr, doc.InitFirstPage(ES_KIND_WRITING));
    esMstPgManager* manager = doc.get_ppl()->GetMPageManager();
    // With the list emptied, the single master counted after the import must have been entered by
    // the import itself.
    manager->RemoveAll();
    Parts parts = Whole();
    parts[u"word/document.xml"] = Main(u"");
    ASSERT_EQ(1, Import(doc, parts));
    ASSERT_EQ(1, manager->GetCount());
    // The theme's colours reach the masters.
    esStyleSheet* sheet = doc.GetStyleSheet();
    // The manager holds indexes into the style sheet's list of master pages, not the pages
    // themselves.
    esMstPage* master = sheet->m_mstPageSheet[manager->GetAt(0)];
    ASSERT_NE(nullptr, master);
    esColorScheme* scheme = master->GetCurColorSchemeObj(sheet);
    ASSERT_NE(nullptr, scheme);
    // Slot 5 is the first accent. The theme's 112233 comes back with an opaque alpha byte in
    // front.
    EXPECT_EQ(0xFF112233u, scheme->GetSchemeColor(5));
}

TEST(OxmlPackage, ANullOrClosedArchiveImportsNothing)
{
    esDocument doc(nullptr);
    // A null archive is answered with 0 before anything is added to the document.
    EXPECT_EQ(0, esOxmlReader(doc).ReadDocument(nullptr));
    EXPECT_TRUE(doc.IsEmpty());
    esOxmlReader reader(doc);
    // A copied reader works on the same document and keeps its place in the class identity chain
    // up to oxBase.
    esOxmlReader copy(reader);
    EXPECT_EQ(&doc, copy.GetDocument());
    EXPECT_TRUE(copy.isKindOf(oxReader::ID()));
    EXPECT_TRUE(copy.isKindOf(oxBase::ID()));
}

// A package with pictures and the relationships of the main part and of one header.
class RelationshipTest : public ::testing::Test
{
protected:
    // The entries cover one rule each: rId1 appears twice, rId2 starts at the package root, rId3
    // and rId4 climb out of the folder, one id is empty, rId6 names a part that is not there, and
    // rId7 sits on an element of another name. The header reuses rId1 for the other picture. A
    // picture x.png does lie in the root, so a "../x.png" that was followed would find something.
    RelationshipTest()
    {
        const std::u16string open = u"<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
        package.Text(u"word/_rels/document.xml.rels",
                     open + u"<Relationship Id=\"rId1\" Type=\"image\" Target=\"media/image1.png\"/>"
                            u"<Relationship Id=\"rId2\" Target=\"/word/media/image1.png\"/>"
                            u"<Relationship Id=\"rId3\" Target=\"../x.png\"/>"
                            u"<Relationship Id=\"rId1\" Target=\"media/image2.png\"/>"
                            u"<Relationship Id=\"\" Target=\"media/image2.png\"/>"
                            u"<Relationship Id=\"rId4\" Target=\"../NULL\"/>"
                            u"<Relationship Id=\"rId6\" Target=\"media/missing.png\"/>"
                            u"<Other Id=\"rId7\" Target=\"media/image2.png\"/>"
                            u"</Relationships>");
        package.Text(u"word/_rels/header1.xml.rels",
                     open + u"<Relationship Id=\"rId1\" Target=\"media/image2.png\"/></Relationships>");
        package.Text(u"word/document.xml", Main());
        package.Bytes(u"word/media/image1.png", docxtest::kRedPng, sizeof docxtest::kRedPng);
        package.Bytes(u"word/media/image2.png", docxtest::kBluePng, sizeof docxtest::kBluePng);
        package.Bytes(u"x.png", docxtest::kRedPng, sizeof docxtest::kRedPng);
        // Opened last, when the parts are all in the package.
        zip = package.Open();
    }

    // Answers a text for a missing relationship too, so a failed comparison prints "(none)"
    // instead of reading through a null pointer.
    zwstr Target(oxContext& context, const WCHAR* id)
    {
        const oxRelationship* r = context.FindRelationship(id);
        return r ? r->target : zwstr(u"(none)");
    }

    docxtest::Package package;
    zipArchive* zip = nullptr;
    esDocument doc{nullptr};
};

TEST_F(RelationshipTest, TargetsResolveAgainstTheFolderOfTheirPart)
{
    ASSERT_NE(nullptr, zip);
    oxContext context(&doc, zip);
    // The width comes from a page's master, so there is none to give before the first page exists.
    EXPECT_EQ(0, context.GetPageClientWidth()) << "no page yet";
    ASSERT_NE(nullptr, doc.InitFirstPage(ES_KIND_WRITING));
    esMstPage* master = doc.get_ppl()->GetLastPage()->GetMstPage();
    ASSERT_NE(nullptr, master);
    EXPECT_GT(context.GetPageClientWidth(), 0);
    // The context reads the width from the document when asked: the same context that answered 0
    // above now gives the master's client width.
    EXPECT_EQ(master->GetPageClientSize().cx, context.GetPageClientWidth());
    ASSERT_EQ(1, context.LoadRelationships(u"word/document.xml"));
    // The target is joined to the folder of document.xml, "word/". The value is image1, so the
    // first of the two rId1 entries is the one kept.
    EXPECT_EQ(zwstr(u"word/media/image1.png"), Target(context, u"rId1"));
    // A leading slash means the package root, so "word/" is not put in front; the slash itself is
    // dropped.
    EXPECT_EQ(zwstr(u"word/media/image1.png"), Target(context, u"rId2"));
    // Climbing targets are kept as written instead of being resolved to a path.
    EXPECT_EQ(zwstr(u"../x.png"), Target(context, u"rId3"));
    EXPECT_EQ(zwstr(u"../NULL"), Target(context, u"rId4"));
    // An empty id is not entered, although the file holds an entry with one.
    EXPECT_EQ(zwstr(u"(none)"), Target(context, u""));
    EXPECT_EQ(zwstr(u"(none)"), Target(context, u"rId7"));

    size_t length = 0;
    // The callback gets the opened item, whose length is that of the unpacked picture.
    EXPECT_EQ(1, context.OpenRelatedPart(u"rId2", [&](zipFileItem* item) { length = (size_t)item->GetLength(); }));
    EXPECT_EQ(sizeof docxtest::kRedPng, length);
    int called = 0;
    // A climbing target, a missing part and an unknown id each answer 0 without running the
    // callback, which the counter confirms.
    EXPECT_EQ(0, context.OpenRelatedPart(u"rId3", [&](zipFileItem*) { called++; }));
    EXPECT_EQ(0, context.OpenRelatedPart(u"rId6", [&](zipFileItem*) { called++; }));
    EXPECT_EQ(0, context.OpenRelatedPart(u"rId9", [&](zipFileItem*) { called++; }));
    EXPECT_EQ(0, called);

    // A part without relationships pushes nothing.
    EXPECT_EQ(0, context.LoadRelationships(u"word/footer9.xml"));
    // This name has no folder, so the relationships of word/document.xml must not be taken for it.
    EXPECT_EQ(0, context.LoadRelationships(u"document.xml"));
    // The two failed loads left the depth at 1, so a caller must pop only after a load that
    // answered 1.
    EXPECT_EQ(1, context.GetRelationshipDepth());
    context.PopRelationships();
    EXPECT_EQ(nullptr, context.FindRelationship(u"rId1"));
    // A pop with nothing left is harmless: the depth stays 0 and does not become negative.
    context.PopRelationships();
    EXPECT_EQ(0, context.GetRelationshipDepth());
}

TEST_F(RelationshipTest, PicturesAreDecodedOncePerPathAndIdentifiersBelongToTheirPart)
{
    ASSERT_NE(nullptr, zip);
    oxContext context(&doc, zip);
    ASSERT_EQ(1, context.LoadRelationships(u"word/document.xml"));
    // Asked first, while the count is still 0, so that the next line can show that no decoding
    // took place.
    EXPECT_EQ(0xFFFF, context.GetImageIndex(u"rId4"));
    EXPECT_EQ(0, context.GetDecodedImageCount()) << "../NULL opens nothing";
    const WORD red = context.GetImageIndex(u"rId1");
    ASSERT_NE(0xFFFF, red);
    // rId1 and rId2 are different ids for the same path, and the path decides: both give one index
    // and a single decoding.
    EXPECT_EQ(red, context.GetImageIndex(u"rId2"));
    EXPECT_EQ(red, context.GetImageIndex(u"rId1"));
    EXPECT_EQ(1, context.GetDecodedImageCount());
    // The picture exists in the root of the package, yet it is not reached through "../".
    EXPECT_EQ(0xFFFF, context.GetImageIndex(u"rId3"));
    EXPECT_EQ(0xFFFF, context.GetImageIndex(u"rId6"));
    EXPECT_EQ(0xFFFF, context.GetImageIndex(u"rId9"));

    ASSERT_EQ(1, context.LoadRelationships(u"word/header1.xml"));
    // The header's relationships now lie on top, so the id that meant the red picture gives the
    // blue one.
    const WORD blue = context.GetImageIndex(u"rId1");
    ASSERT_NE(0xFFFF, blue);
    EXPECT_NE(red, blue);
    EXPECT_EQ(2, context.GetDecodedImageCount());
    context.PopRelationships();
    // After the pop the id has its earlier meaning again, and the picture is found without being
    // decoded a second time.
    EXPECT_EQ(red, context.GetImageIndex(u"rId1"));
    context.PopRelationships();
    // Decoded pictures stay known to the context, but with no relationships loaded an id no longer
    // leads to one.
    EXPECT_EQ(0xFFFF, context.GetImageIndex(u"rId1"));
    EXPECT_EQ(2, context.GetDecodedImageCount());
}

TEST_F(RelationshipTest, APartsRelationshipsHoldOnlyWhileItIsRead)
{
    ASSERT_NE(nullptr, zip);
    oxContext context(&doc, zip);
    zwstr inside;
    // ReadPart answers what the callback answers, hence the unusual 7. The relationship is looked
    // up inside the callback because it is gone once ReadPart returns.
    EXPECT_EQ(7, context.ReadPart(u"word/document.xml", [&](zXmlDocument* part) {
        inside = Target(context, u"rId1");
        return part ? 7 : 0;
    }));
    EXPECT_EQ(zwstr(u"word/media/image1.png"), inside);
    EXPECT_EQ(0, context.GetRelationshipDepth());
    EXPECT_EQ(nullptr, context.FindRelationship(u"rId1"));
    int called = 0;
    // Had the callback run, it would have answered 1; the 0 means that the part was not found.
    EXPECT_EQ(0, context.ReadPart(u"word/nothing.xml", [&](zXmlDocument*) { return ++called; }));
    EXPECT_EQ(0, called);
}

// A placeable header over the metafile bytes; the checksum is right unless spoiled.
std::vector<unsigned char> Placeable(const std::vector<unsigned char>& metafile, bool goodKey = true,
                                     bool goodSum = true)
{
    std::vector<unsigned char> b = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 100, 0, 100, 0, 0xA0, 0x05, 0, 0, 0, 0, 0, 0};
    // Spoiled before the sum is formed, so the checksum still fits and the key alone is wrong.
    if (!goodKey) b[3] = 0x9B;
    WORD sum = 0;
    // The checksum is the exclusive or of the first ten 16-bit words, low byte first; the bytes 20
    // and 21 that hold it are not part of it.
    for (int i = 0; i < 20; i += 2) sum ^= (WORD)(b[i] | (b[i + 1] << 8));
    // Flipping one bit is enough to make the stored sum differ from the computed one.
    if (!goodSum) sum ^= 1;
    b[20] = (unsigned char)(sum & 0xFF);
    b[21] = (unsigned char)(sum >> 8);
    std::vector<unsigned char> out;
    out.reserve(b.size() + metafile.size());
    for (unsigned char c : b) out.push_back(c);
    for (unsigned char c : metafile) out.push_back(c);
    return out;
}

// A metafile of its header and the end record: 12 words, or as many as claimed.
std::vector<unsigned char> Metafile(unsigned words = 12)
{
    // The argument changes only the stated size. The data stays 24 bytes long, so Metafile(13)
    // claims 26 bytes, two more than there are.
    return {1, 0, 9, 0, 0, 3, (unsigned char)words, (unsigned char)(words >> 8), 0, 0, 0, 0, 3, 0, 0, 0, 0, 0,
            3, 0, 0, 0, 0, 0};
}

TEST(OxmlMetafile, OnlyASoundPlaceableHeaderOverRecordsThatFitGivesAMetafile)
{
    const std::vector<unsigned char> good = Placeable(Metafile());
    HMETAFILE wmf = oxContext::MetafileFromPlaceable(good.data(), good.size());
    ASSERT_NE(nullptr, wmf);
    // With no buffer the call answers the size of the metafile: 24 bytes, so the 22 bytes of the
    // placeable header are not part of it.
    EXPECT_EQ(24u, GetMetaFileBitsEx(wmf, 0, nullptr));
    // The handle belongs to the caller, who has to delete it.
    DeleteMetaFile(wmf);

    // Each entry breaks a single condition. The two short ones stand on either side of the
    // header's end: 21 bytes cut the header itself, 22 hold all of it but no records.
    const struct
    {
        const char* name;
        std::vector<unsigned char> bytes;
    } refused[] = {
        {"wrong key", Placeable(Metafile(), false)},
        {"wrong checksum", Placeable(Metafile(), true, false)},
        {"21 bytes", std::vector<unsigned char>(good.begin(), good.begin() + 21)},
        {"header only", std::vector<unsigned char>(good.begin(), good.begin() + 22)},
        {"records claim more", Placeable(Metafile(13))},
    };
    for (const auto& c : refused)
        EXPECT_EQ(nullptr, oxContext::MetafileFromPlaceable(c.bytes.data(), c.bytes.size())) << c.name;
    // The length is large enough for a header, so it is the null pointer that is refused.
    EXPECT_EQ(nullptr, oxContext::MetafileFromPlaceable(nullptr, 40));
}

TEST(OxmlBounds, APartPastItsBoundFailsTheImportAtOnce)
{
    // The clock covers both blocks below; the limit at the end is for the two imports together,
    // including the building of their packages.
    const auto start = std::chrono::steady_clock::now();
    {
        docxtest::Package package;
        // One byte over the limit, to test the bound itself and not just some very large part.
        std::string zeros((size_t)oxContext::MaxPartSize + 1, '\0');
        package.Bytes(u"word/styles.xml", zeros.data(), zeros.size());
        package.Text(u"word/document.xml", Main());
        zipArchive* zip = package.Open();
        ASSERT_NE(nullptr, zip);
        esDocument doc(nullptr);
        EXPECT_EQ(0, esOxmlReader(doc).ReadDocument(zip));
        // The failed part leaves no page behind in the document.
        EXPECT_TRUE(doc.IsEmpty());
    }
    {
        // An attribute value past its bound fails its part.
        Parts parts = Whole();
        // Again one past the bound, this time in a part that is small enough as a whole and
        // well-formed.
        parts[u"word/styles.xml"] = std::u16string(u"<w:styles") + kW + u"><w:style w:styleId=\"" +
                                    std::u16string(oxContext::MaxAttributeLength + 1, u'a') + u"\"/></w:styles>";
        esDocument doc(nullptr);
        EXPECT_EQ(0, Import(doc, parts));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}
} // namespace

#include <sys/resource.h>
#include <fstream>

namespace
{
// A zip file written byte by byte, so that an entry may state any size.
class RawZip
{
public:
    // An entry of compressed bytes (method 8) stating its uncompressed size; sizes from 4 GiB on
    // go to the zip64 extra field.
    void Deflated(const std::string& name, const std::string& data, unsigned long long size, uint32_t crc)
    {
        // Size and checksum are written as given, without a look at the data, so a test can state
        // false ones.
        Entry(name, 8, data, size, crc);
    }
    // Stored bytes are not compressed, so both sizes are equal, and the checksum is computed from
    // the data.
    void Stored(const std::string& name, const std::string& data) { Entry(name, 0, data, data.size(), Crc(data)); }
    std::string Finish()
    {
        // The central directory begins right behind the last entry, and this offset goes into the
        // end record. Finish appends to m_bytes, so it is called once, after the last entry.
        const size_t at = m_bytes.size();
        m_bytes += m_central;
        const size_t size = m_bytes.size() - at;
        Put32(m_bytes, 0x06054b50);
        Put16(m_bytes, 0);
        Put16(m_bytes, 0);
        // The count is written twice, for this disk and for the whole archive, which are the same
        // in a single file.
        Put16(m_bytes, (uint16_t)m_count);
        Put16(m_bytes, (uint16_t)m_count);
        Put32(m_bytes, (uint32_t)size);
        Put32(m_bytes, (uint32_t)at);
        Put16(m_bytes, 0);
        return m_bytes;
    }

    static uint32_t Crc(const std::string& data)
    {
        uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : data)
        {
            c ^= b;
            // The subtraction gives all ones when the lowest bit is set and 0 otherwise, so the
            // polynomial is mixed in only when a 1 is shifted out.
            for (int k = 0; k < 8; k++) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
        }
        return ~c;
    }

private:
    static void Put16(std::string& s, uint16_t v)
    {
        // Zip fields are little-endian; the wider writers are built on this one, low half first.
        s.push_back((char)(v & 0xFF));
        s.push_back((char)(v >> 8));
    }
    static void Put32(std::string& s, uint32_t v)
    {
        Put16(s, (uint16_t)(v & 0xFFFF));
        Put16(s, (uint16_t)(v >> 16));
    }
    static void Put64(std::string& s, unsigned long long v)
    {
        Put32(s, (uint32_t)(v & 0xFFFFFFFFu));
        Put32(s, (uint32_t)(v >> 32));
    }
    void Entry(const std::string& name, uint16_t method, const std::string& data, unsigned long long size, uint32_t crc)
    {
        // 0xFFFFFFFF counts as wide already, because in the 32-bit field that value says that the
        // real size is in the extra field.
        const bool wide = size >= 0xFFFFFFFFull;
        std::string extra;
        if (wide)
        {
            Put16(extra, 1);
            Put16(extra, 16);
            // The order is fixed by the format: the uncompressed size comes first, then the
            // compressed one, 16 bytes together.
            Put64(extra, size);
            Put64(extra, data.size());
        }
        // Taken before the local header is appended, as the directory has to point at the start of
        // that header.
        const uint32_t offset = (uint32_t)m_bytes.size();
        // Writes both kinds of header, since they share most fields in the same order. The central
        // one has one more version field in front and the comment, disk, attribute and offset
        // fields before the name.
        auto header = [&](std::string& s, bool central) {
            Put32(s, central ? 0x02014b50 : 0x04034b50);
            if (central) Put16(s, 45);
            Put16(s, 45);
            Put16(s, 0);
            Put16(s, method);
            Put16(s, 0);
            Put16(s, 0x21);
            Put32(s, crc);
            // When wide, both sizes carry the marker, even if the compressed one would fit,
            // because both are in the extra field.
            Put32(s, wide ? 0xFFFFFFFFu : (uint32_t)data.size());
            Put32(s, wide ? 0xFFFFFFFFu : (uint32_t)size);
            Put16(s, (uint16_t)name.size());
            Put16(s, (uint16_t)extra.size());
            if (central)
            {
                Put16(s, 0);
                Put16(s, 0);
                Put16(s, 0);
                Put32(s, 0);
                Put32(s, offset);
            }
            s += name;
            s += extra;
        };
        // The data has to follow its local header directly. The central header is collected apart
        // and joined on in Finish.
        header(m_bytes, false);
        m_bytes += data;
        header(m_central, true);
        m_count++;
    }

    std::string m_bytes, m_central;
    int m_count = 0;
};

// Appends bits to a raw deflate stream: Huffman codes most significant bit first, other fields
// least significant first.
class BitWriter
{
public:
    void Put(uint32_t code, int length, bool huffman)
    {
        for (int i = 0; i < length; i++)
        {
            // A Huffman code is sent from its top bit, other fields from the lowest. The literal 0
            // has the code 0x30 in 8 bits and goes out as 0,0,1,1,0,0,0,0, which makes the byte
            // 0x0C when it starts on a byte boundary.
            const uint32_t bit = huffman ? (code >> (length - 1 - i)) & 1 : (code >> i) & 1;
            m_bits |= bit << m_used;
            // Bits fill a byte from its lowest position, and a full byte is moved to the output at
            // once.
            if (++m_used == 8)
            {
                m_out.push_back((char)m_bits);
                m_bits = 0;
                m_used = 0;
            }
        }
    }
    // A literal byte in fixed codes.
    void Literal(unsigned char b) { b < 144 ? Put(0x30u + b, 8, true) : Put(0x190u + (b - 144u), 9, true); }
    std::string Finish()
    {
        Put(0, 7, true); // end of block
        // A last byte that is only partly used is written as well, its upper bits left 0.
        if (m_used) m_out.push_back((char)m_bits);
        return m_out;
    }

private:
    std::string m_out;
    uint32_t m_bits = 0;
    int m_used = 0;
};

// The text as one block of fixed-code literals.
std::string DeflatedText(const std::string& text)
{
    BitWriter w;
    w.Put(1, 1, false); // the last block
    w.Put(1, 2, false); // fixed codes
    for (unsigned char b : text) w.Literal(b);
    return w.Finish();
}

// A raw deflate stream of count zero bytes in one block of fixed codes: a literal 0, then
// matches of 258 bytes at distance 1, then the rest as literals. About 13 bits per 258 bytes.
std::string DeflatedZeros(unsigned long long count)
{
    BitWriter w;
    w.Put(1, 1, false); // the last block
    w.Put(1, 2, false); // fixed codes
    w.Literal(0);
    // The first zero was written as a literal, because a match needs an earlier byte to copy. The
    // count must be at least 1, or this subtraction would wrap.
    unsigned long long left = count - 1;
    // For 4 GiB 4294967295 zeros are left: 16647160 matches of 258 and 15 literals. At 13 bits
    // each the matches take about 27 million bytes.
    for (; left >= 258; left -= 258)
    {
        w.Put(0xC5, 8, true); // length 258
        w.Put(0, 5, true);    // distance 1
    }
    for (; left; left--) w.Literal(0);
    return w.Finish();
}

size_t PeakKilobytes()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    // The highest memory use of the process so far, which does not go down again. Tests therefore
    // read it before and after an import and limit the rise.
    return (size_t)usage.ru_maxrss;
}

TEST(OxmlBounds, AStylesPartThatInflatesToFourGigabytesFailsQuicklyInLittleMemory)
{
    const unsigned long long huge = 4ull << 30;
    const std::string zeros = DeflatedZeros(huge);
    // The compressed data itself has to stay small, so that memory use during the import says
    // something about the inflating.
    ASSERT_LT(zeros.size(), 32u << 20);
    {
        // Written the same way without the bomb, the package imports.
        RawZip zip;
        // If this import failed too, the refusals below could come from the way the archive is
        // written and would prove nothing.
        zip.Stored("word/document.xml", "<w:document xmlns:w=\"w\"><w:body/></w:document>");
        const std::string styles = "<w:styles xmlns:w=\"w\"/>";
        zip.Deflated("word/styles.xml", DeflatedText(styles), styles.size(), RawZip::Crc(styles));
        testsupport::TempDir dir("docxbomb");
        dir.Write("plain.docx", zip.Finish());
        zipArchive archive(dir.Path("plain.docx").c_str());
        ASSERT_EQ(1, archive.Open());
        esDocument doc(nullptr);
        EXPECT_EQ(1, esOxmlReader(doc).ReadDocument(&archive));
        archive.Discard();
    }
    // Once the true size is stated and once a harmless 1000, so a check of the stated size alone
    // is not enough: the bytes have to be counted as they are inflated.
    for (unsigned long long stated : {huge, 1000ull})
    {
        RawZip zip;
        zip.Stored("word/document.xml", "<w:document xmlns:w=\"w\"><w:body/></w:document>");
        // The checksum is not that of the bytes: nothing may read far enough to find out.
        zip.Deflated("word/styles.xml", zeros, stated, 0);
        testsupport::TempDir dir("docxbomb");
        dir.Write("bomb.docx", zip.Finish());
        zipArchive archive(dir.Path("bomb.docx").c_str());
        ASSERT_EQ(1, archive.Open()) << stated;
        zipFileItem styles(&archive, u"word/styles.xml");
        // The entry must be found, so that the refusal concerns its content and not an archive
        // that could not be read.
        ASSERT_TRUE(styles.Exist()) << stated;
        // Read after the archive is built, so the memory used for the test data is not counted
        // against the import.
        const size_t peak = PeakKilobytes();
        const auto start = std::chrono::steady_clock::now();
        esDocument doc(nullptr);
        EXPECT_EQ(0, esOxmlReader(doc).ReadDocument(&archive)) << stated;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << stated;
        // The rise may be 100 MiB at most, a small part of the 4 GiB the data would fill.
        EXPECT_LT(PeakKilobytes(), peak + 100 * 1024) << stated;
        archive.Discard();
    }
}

TEST(OxmlBounds, ABillionLaughsStylesPartIsRefusedUnexpanded)
{
    std::u16string laughs = u"<?xml version=\"1.0\"?><!DOCTYPE w:styles [<!ENTITY l0 \"ha\">";
    // Each of the nine levels names the one before it ten times, so l9 stands for a thousand
    // million copies of "ha", two thousand million characters.
    for (int i = 1; i <= 9; i++)
    {
        std::string line = "<!ENTITY l" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; k++) line += "&l" + std::to_string(i - 1) + ";";
        line += "\">";
        // The line is plain ASCII, so copying it character by character gives correct UTF-16.
        laughs += std::u16string(line.begin(), line.end());
    }
    // The top entity is used in an attribute value, so reading this one attribute would call for
    // the full expansion.
    laughs += std::u16string(u"]><w:styles") + kW + u"><w:style w:styleId=\"&l9;\"/></w:styles>";
    Parts parts = Whole();
    parts[u"word/styles.xml"] = laughs;
    const size_t peak = PeakKilobytes();
    const auto start = std::chrono::steady_clock::now();
    esDocument doc(nullptr);
    EXPECT_EQ(0, Import(doc, parts));
    // Expanded, the part would take minutes and gigabytes; the bound leaves room for a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_LT(PeakKilobytes(), peak + 100 * 1024);

    // The same part read alone is refused before it is parsed.
    docxtest::Package package;
    package.Text(u"word/styles.xml", laughs);
    zipArchive* zip = package.Open();
    ASSERT_NE(nullptr, zip);
    oxContext context(&doc, zip);
    zXmlDocument part;
    // LoadPart reports the refused part with -1, and the document object it was given stays empty.
    EXPECT_EQ(-1, context.LoadPart(u"word/styles.xml", part));
    EXPECT_TRUE(part.IsEmpty());
}
} // namespace

namespace
{
TEST(OxmlBounds, ARelationshipMapHoldsAtMostItsBound)
{
    // Four entries more than the map takes, so the part is over the bound but otherwise ordinary.
    const size_t count = oxContext::MaxRelationships + 4;
    std::string rels = "<Relationships xmlns=\"r\">";
    for (size_t i = 0; i < count; i++)
        rels += "<Relationship Id=\"r" + std::to_string(i) + "\" Target=\"media/p" + std::to_string(i) + ".png\"/>";
    rels += "</Relationships>";
    docxtest::Package package;
    package.Text(u"word/_rels/document.xml.rels", std::u16string(rels.begin(), rels.end()));
    zipArchive* zip = package.Open();
    ASSERT_NE(nullptr, zip);
    esDocument doc(nullptr);
    oxContext context(&doc, zip);
    // Loading still succeeds: entries past the bound are left out and do not fail the part.
    ASSERT_EQ(1, context.LoadRelationships(u"word/document.xml"));
    // The ids count from 0, so the last one kept is MaxRelationships - 1 and the first one left
    // out is MaxRelationships.
    const std::string last = std::to_string(oxContext::MaxRelationships - 1);
    const std::string beyond = std::to_string(oxContext::MaxRelationships);
    EXPECT_NE(nullptr, context.FindRelationship((u"r" + std::u16string(last.begin(), last.end())).c_str()));
    EXPECT_EQ(nullptr, context.FindRelationship((u"r" + std::u16string(beyond.begin(), beyond.end())).c_str()));
}
} // namespace

namespace
{
// A document part of about the given size: runs nested 500 deep, or as many runs side by side.
std::u16string RunsPart(size_t bytes, bool nested)
{
    // Both forms hold 500 start and 500 end tags, 5500 characters a block, so the two parts have
    // equal size and equally many elements and differ only in depth.
    std::u16string block;
    for (int i = 0; i < 500; ++i) block += nested ? u"<w:r>" : u"<w:r></w:r>";
    if (nested)
        for (int i = 0; i < 500; ++i) block += u"</w:r>";
    std::u16string children = u"<w:body><w:p>";
    while (children.size() + block.size() < bytes) children += block;
    // The loop stops before a block would pass the wanted size, so the children come to within one
    // block of it.
    children += u"</w:p></w:body>";
    return Main(children);
}

double ImportSeconds(const std::u16string& part)
{
    Parts parts = Whole();
    parts[u"word/document.xml"] = part;
    esDocument doc(nullptr);
    // The clock starts after the parts and the document are made. What it measures is the writing
    // of the package and its import, which is the same work for both forms apart from the nesting.
    const auto start = std::chrono::steady_clock::now();
    Import(doc, parts);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

// Deep nesting costs no more per element than flat content: each element climbed its parents to
// find its document, so a part nesting runs 500 deep read ten times slower than a flat one.
TEST(OxmlBounds, APartNestingRunsDeepReadsAsFastAsAFlatOne)
{
    // At this size 762 blocks fit, 381000 runs in either form, enough for a cost that grows with
    // depth to show.
    const size_t kBytes = 4u << 20;
    const double flat = ImportSeconds(RunsPart(kBytes, false));
    const double nested = ImportSeconds(RunsPart(kBytes, true));
    // The limit is relative, so it holds on slow and fast machines alike, and the added 0.1 s
    // absorbs jitter when the flat import is very short. A flat time of 0.2 s allows 0.6 s for the
    // nested part.
    EXPECT_LT(nested, 2.5 * flat + 0.1) << "flat " << flat << " s, nested " << nested << " s";
}
