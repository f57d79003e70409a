// Random bytes as the text of a .docx: an even first byte makes the rest the main part
// (word/document.xml) of a fixed package, an odd one the header part its last section names.
// The body, paragraph, run, field, table, section, column and header readers meet the bytes
// directly. Nothing may crash or leak.
#include <sys/stat.h>
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include "base/zzip.h"
#include "document/doc/esdocument.h"
#include "document/import/docx/esoxmlreader.h"
#include "document/import/docx/oxbase.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
std::string g_path;

// Binds the w and r prefixes that the fixed markup uses; without the declarations the text would
// not be namespace-well-formed XML.
const char* kNs = " xmlns:w=\"w\" xmlns:r=\"r\"";

// The body goes in unescaped, so callers pass finished markup, with the closing section properties
// as its last piece.
std::string Document(const std::string& body)
{
    return std::string("<w:document") + kNs + "><w:background w:color=\"FF0000\"/><w:body>" + body +
           "</w:body></w:document>";
}

const std::string kSettings = "<w:settings xmlns:w=\"w\"><w:evenAndOddHeaders/></w:settings>";
// The ids h1 and f1 are the ones kLastSection refers to, and the targets, relative to word/, are
// the entry names Write adds. All three must change together.
const std::string kRels = "<Relationships xmlns=\"x\"><Relationship Id=\"h1\" Target=\"header1.xml\"/>"
                          "<Relationship Id=\"f1\" Target=\"footer1.xml\"/></Relationships>";
// Default and even headers both name h1, so a single header part is referred to twice.
const std::string kLastSection = "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"h1\"/><w:headerReference "
                                 "w:type=\"even\" r:id=\"h1\"/><w:footerReference r:id=\"f1\"/><w:titlePg/>"
                                 "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:cols w:num=\"2\" w:space=\"720\"/></w:sectPr>";
const std::string kFooter = "<w:ftr xmlns:w=\"w\"><w:p><w:r><w:t>f</w:t></w:r></w:p></w:ftr>";

// Each seed mixes ordinary markup with edge values: a four-byte UTF-8 character (U+1D465, a
// surrogate pair in UTF-16), cell spans of 0 and 9999 in a two-column grid, and a left margin of
// 99999999999, which does not fit in 32 bits.
const char* const kSeeds[] = {
    "<w:p><w:pPr><w:sectPr><w:type w:val=\"continuous\"/></w:sectPr></w:pPr><w:r><w:t>a\xF0\x9D\x91\xA5</w:t>"
    "<w:br w:type=\"page\"/><w:sym w:char=\"F041\"/></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText>"
    "EQ x</w:instrText><w:fldChar w:fldCharType=\"separate\"/><w:t>1</w:t><w:fldChar w:fldCharType=\"end\"/></w:r>"
    "<w:hyperlink><w:smartTag><w:r><w:t>l</w:t></w:r></w:smartTag></w:hyperlink><w:bookmarkStart w:name=\"b\"/>"
    "<w:ins><w:r><w:tab/></w:r></w:ins></w:p>",
    "<w:tbl><w:tblPr><w:tblW w:w=\"2500\" w:type=\"pct\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"1000\"/>"
    "<w:gridCol/></w:tblGrid><w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"0\"/><w:vMerge w:val=\"restart\"/>"
    "<w:tcW w:w=\"50%\" w:type=\"pct\"/><w:vAlign w:val=\"center\"/></w:tcPr><w:p><w:sdt><w:sdtContent><w:p/>"
    "</w:sdtContent></w:sdt></w:p></w:tc><w:tc><w:tcPr><w:gridSpan w:val=\"9999\"/></w:tcPr><w:p/></w:tc></w:tr>"
    "<w:tr><w:tc><w:tcPr><w:vMerge/></w:tcPr><w:p/></w:tc></w:tr></w:tbl>",
    "<w:p><w:pPr><w:sectPr><w:pgMar w:left=\"99999999999\" w:right=\"-5\"/><w:cols w:equalWidth=\"0\" w:sep=\"1\">"
    "<w:col w:w=\"100\" w:space=\"10\"/><w:col w:w=\"0\"/></w:cols></w:sectPr></w:pPr></w:p>",
};

// Builds the package afresh at g_path and returns false if it cannot be created or closed.
bool Write(const std::string& document, const std::string& header)
{
    unlink(g_path.c_str());
    // Widening byte by byte is right only for ASCII, which g_path is.
    zipArchive zip(std::u16string(g_path.begin(), g_path.end()).c_str());
    if (zip.Create() != 1) return false;
    zip.AddBinaryFile(u"word/settings.xml", kSettings.data(), (int)kSettings.size());
    zip.AddBinaryFile(u"word/_rels/document.xml.rels", kRels.data(), (int)kRels.size());
    zip.AddBinaryFile(u"word/document.xml", document.data(), (int)document.size());
    zip.AddBinaryFile(u"word/header1.xml", header.data(), (int)header.size());
    zip.AddBinaryFile(u"word/footer1.xml", kFooter.data(), (int)kFooter.size());
    return zip.Close() == 1;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string folder = EmptyCorpusFolder(*argc, *argv);
    int n = 0;
    for (const char* seed : kSeeds)
    {
        if (folder.empty()) break;
        // The leading byte is the selector the fuzz entry tests: 0 here for a main part, 1 below
        // for a header. Each seed thus yields a pair such as body0 and header0, and n advances
        // only after the second.
        const std::string body = std::string(1, '\0') + Document(std::string(seed) + kLastSection);
        WriteWholeFile(folder + "/body" + std::to_string(n), body.data(), body.size());
        const std::string header = std::string(1, '\1') + "<w:hdr xmlns:w=\"w\">" + seed + "</w:hdr>";
        WriteWholeFile(folder + "/header" + std::to_string(n++), header.data(), header.size());
    }
    oxInitNameTables();
    struct stat st;
    g_path = stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
    // The process id keeps fuzzers running side by side from overwriting each other's package.
    g_path += "/docx_body_fuzz_" + std::to_string(getpid()) + ".docx";
    return 0;
}

FUZZ_INPUT_OF(1, 1u << 20)
{
    // Building from pointer and length keeps zero bytes inside the input; size - 1 relies on the
    // minimum of one byte.
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool asHeader = data[0] & 1;
    // The fixed document must end in kLastSection, since that is what refers to the header part
    // under test. In the other mode an empty header still stands behind h1, so a body that names
    // it finds an entry.
    const std::string document = asHeader ? Document("<w:p><w:r><w:t>t</w:t></w:r></w:p>" + kLastSection) : bytes;
    const std::string header = asHeader ? bytes : std::string("<w:hdr xmlns:w=\"w\"/>");
    if (!Write(document, header)) return 0;
    {
        zipArchive zip(std::u16string(g_path.begin(), g_path.end()).c_str());
        if (zip.Open() == 1)
        {
            // A new document for each input, so nothing read from one carries over to the next.
            esDocument doc(nullptr);
            esOxmlReader(doc).ReadDocument(&zip);
            zip.Discard();
        }
    }
    unlink(g_path.c_str());
    return 0;
}
