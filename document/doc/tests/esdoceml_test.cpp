// The document's mark-up export and its table data file.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zencoder.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "document/canvas/esdrawingpage.h"
#include "document/doc/esheader.h"
#include "document/import/ndnode.h"
#include "document/testing/pages_fixture.h"
#include "document/para/espara.h"
#include "document/tables/esframetable.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "testsupport/testsupport.h"

using testsupport::TempDir;

namespace
{
// A document whose texts the test sets.
class MarkupDoc : public esDocument
{
public:
    MarkupDoc() : esDocument(nullptr) {}
    void SetText(int which, const WCHAR* text) { m_strTexts[which] = text; }
};

// Two writing pages: the first titled "S" with a frame of two paragraphs (the second starting
// with a blank), the second with an odd-page header holding "h".
void Fill(MarkupDoc& doc, const WCHAR* title)
{
    doc.SetText(ES_DOC_TITLE, title);
    doc.SetText(ES_DOC_AUTHOR, u"A");
    esDocPage* first = doc.InitFirstPage(ES_KIND_WRITING);
    first->SetSliceName(u"S");
    static_cast<esTextPage*>(first)->SetTopTable(doctest::Frame({{u"a", u" b"}}));
    esTextPage* second = new esTextPage();
    second->InitAsStreamPage();
    second->SetFmtPage(first->GetFmtPageIndex(), 0);
    doc.get_ppl()->Add(second);
    esFrameTable* header = second->CreateHF(1, doc.GetStyleSheet(), 0);
    ASSERT_NE(header, nullptr);
    linetest::Fill(*header->GetCell()->GetFirst(), u"h", 0);
}

std::u16string Lines(const std::vector<std::u16string>& lines)
{
    std::u16string out;
    for (const std::u16string& line : lines) out += line + u'\n';
    return out;
}

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Export(MarkupDoc& doc, const std::filesystem::path& path, int asXml)
{
    zFile file;
    EXPECT_NE(file.Open(path.u16string().c_str(), zFile::modeWrite, 0), 0);
    EXPECT_EQ(doc.Save(&file, asXml), 1);
    file.Close();
    return FileBytes(path);
}
} // namespace

// The whole road: document texts and declaration, one separated section per page with its kind,
// identifier, title, header and text frame, paragraphs grouped by style; stored as UTF-8 with no
// terminator and no byte-order mark.
TEST(DocumentMarkup, AnExportWritesTheExactEmlTextInUtf8)
{
    MarkupDoc doc;
    Fill(doc, u"T\u9898");
    const WORD id1 = doc.get_ppl()->GetFirstPage()->GetPageID();
    const WORD id2 = doc.get_ppl()->GetFirstPage()->GetNext()->GetPageID();
    const std::u16string n1 = ndSheet::string((int)id1, 0), n2 = ndSheet::string((int)id2, 0);
    const std::u16string dashes(31, u'-');
    const std::u16string expected = Lines({
        u"begin document <title=\"T\u9898\", author=\"A\">",
        u"",
        u"#declare p <format=\"etfV100\", hint=\"Contain paragraphs\">",
        u"",
        dashes + u"[ 1 ]" + dashes,
        u"begin section <writing, ID=" + n1 + u", title=\"S\">",
        u"",
        u"begin unit",
        u"p <ct, sty=#0, ft=#0>",
        u"{",
        u"\ta\\",
        u"\t` b\\",
        u"}",
        u"end unit",
        u"",
        u"end section",
        u"",
        dashes + u"[ 2 ]" + dashes,
        u"begin section <writing, ID=" + n2 + u">",
        u"begin header",
        u"\tbegin table <usage=odd>",
        u"\tcell* <rc(0,0)>",
        u"\tp <ct, sty=#0, ft=#0>",
        u"\t{",
        u"\t\th\\",
        u"\t}",
        u"\tend table",
        u"end header",
        u"",
        u"end section",
        dashes + u"[End]" + dashes,
        u"",
        u"end document",
    });
    TempDir dir;
    const std::string bytes = Export(doc, std::filesystem::path(dir.path()) / "doc.eml", 0);
    EXPECT_EQ(bytes, zEncoder::UnicodeToUtf8(expected.c_str()));
    EXPECT_EQ(bytes.find('\0'), std::string::npos) << "the terminator is not stored";
    EXPECT_EQ(bytes.substr(0, 3), "beg") << "no byte-order mark";
}

TEST(DocumentMarkup, TheXmlFormOfTheSameDocument)
{
    MarkupDoc doc;
    Fill(doc, u"T");
    // More than two texts: the parameters go one per line in EML; XML writes them inline.
    doc.SetText(ES_DOC_ACCOUNT, u"acc");
    const std::u16string n1 = ndSheet::string((int)doc.get_ppl()->GetFirstPage()->GetPageID(), 0);
    const std::u16string n2 = ndSheet::string((int)doc.get_ppl()->GetFirstPage()->GetNext()->GetPageID(), 0);
    const std::u16string expected =
        u"<document title=\"T\" author=\"A\" account=\"acc\">\n"
        u"\t<#declare element=\"p\" format=\"etfV100\" hint=\"Contain paragraphs\"/>\n"
        u"\t<section type=\"writing\" ID=\"" + n1 + u"\" title=\"S\">\n"
        u"\t\t<unit>\n"
        u"\t\t\t<p type=\"ct\" sty=\"#0\" ft=\"#0\">\n"
        u"\t\t\t\ta\\\n"
        u"\t\t\t\t` b\\\n"
        u"\t\t\t</p>\n"
        u"\t\t</unit>\n"
        u"\t</section>\n"
        u"\t<section type=\"writing\" ID=\"" + n2 + u"\">\n"
        u"\t\t<header>\n"
        u"\t\t\t<table usage=\"odd\">\n"
        u"\t\t\t\t<cell rc=\"0,0\">\n"
        u"\t\t\t\t\t<p type=\"ct\" sty=\"#0\" ft=\"#0\">\n"
        u"\t\t\t\t\t\th\\\n"
        u"\t\t\t\t\t</p>\n"
        u"\t\t\t\t</cell>\n"
        u"\t\t\t</table>\n"
        u"\t\t</header>\n"
        u"\t</section>\n"
        u"</document>";
    TempDir dir;
    EXPECT_EQ(Export(doc, std::filesystem::path(dir.path()) / "doc.xml", 1), zEncoder::UnicodeToUtf8(expected.c_str()));

    ndSheet sheet(0);
    ndEnv* root = sheet.new_env(u"document");
    doc.OnSave(&sheet, root, 0);
    EXPECT_EQ(root->GetPrmCount(), 3);
    EXPECT_EQ(root->Is(32), 1);
}

TEST(DocumentMarkup, AFileThatCannotTakeTheTextIsNoSuccess)
{
    MarkupDoc doc;
    Fill(doc, u"T");
    EXPECT_EQ(doc.Save(nullptr, 0), 0);
    zFile closed;
    EXPECT_EQ(doc.Save(&closed, 0), 0);
    TempDir dir;
    const std::filesystem::path path = std::filesystem::path(dir.path()) / "ro.eml";
    std::ofstream(path) << "x";
    zFile reading;
    ASSERT_NE(reading.Open(path.u16string().c_str(), zFile::modeRead, 1), 0);
    EXPECT_EQ(doc.Save(&reading, 0), 0) << "a file opened for reading refuses the bytes";
}

// The table data file: version, 0, the font styles, the style sheet and the frame's table part.
// The styles read back the way a document body reads them and end where the table's grid
// begins; the table part is checked by its grid words and its text.
TEST(DocumentTableData, TheFirstFrameIsWrittenAfterTheStyles)
{
    MarkupDoc doc;
    Fill(doc, u"T");
    TempDir dir;
    const std::filesystem::path path = std::filesystem::path(dir.path()) / "table.dat";
    doc.SaveForObData(path.u16string().c_str());
    const std::string bytes = FileBytes(path);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x37\x08\x00\x02\x00\x00\x00\x00", 8));
    EXPECT_EQ(doc.GetStyleSheet()->version(), DWORD{esStyleSheet::kCurrentVersion}) << "the pass ended";

    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    const DWORD version = ar.ReadDWord();
    ar.ReadDWord();
    esDocument reader(nullptr);
    esStyleSheet* sheet = reader.GetStyleSheet();
    ASSERT_EQ(sheet->BeginSerilize(4, version), 1);
    std::vector<WORD> grid;
    try
    {
        sheet->SerializeStyles(ar, version);
        sheet->Serialize(ar, 0);
        // The cell count (a DWORD), columns and rows.
        grid.push_back((WORD)ar.ReadDWord());
        for (int i = 0; i < 2; ++i) grid.push_back(ar.ReadWord());
    }
    catch (int)
    {
        ADD_FAILURE() << "the styles do not read back";
    }
    sheet->EndSerilize();
    EXPECT_EQ(grid, (std::vector<WORD>{1, 1, 1}));
    const std::string tail = bytes.substr((size_t)ar.GetPosition());
    EXPECT_NE(tail.find(std::string(" \0b\0", 4)), std::string::npos) << "the paragraphs' text is in the table part";
}

TEST(DocumentTableData, NothingIsWrittenWithoutAFrameAndAFailureKeepsTheOldFile)
{
    TempDir dir;
    const std::filesystem::path path = std::filesystem::path(dir.path()) / "table.dat";
    std::ofstream(path) << "old";

    // A first page whose text frame holds no cell: nothing is written.
    MarkupDoc empty;
    static_cast<esTextPage*>(empty.InitFirstPage(ES_KIND_WRITING))->SetTopTable(nullptr);
    empty.SaveForObData(path.u16string().c_str());
    EXPECT_EQ(FileBytes(path), "old");

    // A style sheet busy with another pass refuses: the old file stays, no temporary is left.
    MarkupDoc doc;
    Fill(doc, u"T");
    ASSERT_EQ(doc.GetStyleSheet()->BeginSerilize(1, esStyleSheet::kCurrentVersion), 1);
    doc.SaveForObData(path.u16string().c_str());
    doc.GetStyleSheet()->EndSerilize();
    EXPECT_EQ(FileBytes(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // The same document afterwards replaces it.
    doc.SaveForObData(path.u16string().c_str());
    EXPECT_NE(FileBytes(path), "old");
}

// Each page names its kind; a page alone in no list has no neighbour (no separator flag) and
// ID 0; the start number appears only when set; a tabular page writes its frame's cells with
// their places.
TEST(DocumentMarkup, PagesNameTheirKindAndOnlyTheFieldsTheyHave)
{
    struct Case
    {
        esDocPage* page;
        const char16_t* eml;
    };
    esTextPage tabular;
    tabular.SetTableMode(1);
    tabular.SetStartNumber(5);
    esTopTable* frame = doctest::Frame({{u"c"}});
    frame->SetTableMode(1);
    tabular.SetTopTable(frame);
    esGrapPage drawing;
    esOlePage ole;
    const Case cases[] = {
        {&tabular, u"begin section <tabular, ID=0, start=5>\n"
                   u"cell* <rc(0,0)>\n"
                   u"p <ct, sty=#0, ft=#0>\n{\n\tc\\\n}\n"
                   u"end section\n\n"},
        {&drawing, u"begin section <drawing, ID=0>\nend section\n\n"},
        {&ole, u"begin section <olepg, ID=0>\nend section\n\n"},
    };
    for (const Case& c : cases)
    {
        ndSheet sheet(0);
        ndEnv* section = sheet.new_env(u"section");
        section->SetFlags(3);
        c.page->OnSave(&sheet, section, 0);
        EXPECT_EQ(section->Is(0x100), 0);
        ndWriter w;
        section->WriteAsEML(w, 0);
        EXPECT_EQ(std::u16string(w.GetData()), c.eml);
    }
}
