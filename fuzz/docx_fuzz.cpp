// Random bytes read as a .docx package into a fresh document, seeded with the tests' packages
// (python3-docx's default document, pandoc's reference and GPL-3 packages) when the tools are
// here, and with packages of its own. Bytes that begin like a zip file are the package itself; any other bytes are split at zero bytes into pairs of entry name and
// entry text, so the parts' XML is reached past the archive's checksums. Nothing may crash or
// leak, and no part may be read past the import's bounds.
#include <sys/stat.h>
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include "base/zzip.h"
#include "document/doc/esdocument.h"
#include "document/import/docx/esoxmlreader.h"
#include "document/import/docx/oxbase.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
std::string g_folder;

std::u16string Wide(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

const char* const kParts[][2] = {
    {"word/settings.xml",
     "<w:settings xmlns:w=\"w\"><w:evenAndOddHeaders/><w:themeFontLang w:val=\"en-US\" w:eastAsia=\"ja-JP\"/>"
     "</w:settings>"},
    {"word/theme/theme1.xml",
     "<a:theme xmlns:a=\"a\"><a:themeElements><a:clrScheme name=\"T\"><a:dk1><a:sysClr val=\"windowText\" "
     "lastClr=\"000000\"/></a:dk1><a:accent1><a:srgbClr val=\"4F81BD\"/></a:accent1></a:clrScheme>"
     "<a:fontScheme name=\"T\"><a:majorFont><a:latin typeface=\"Cambria\"/><a:ea typeface=\"\"/>"
     "<a:font script=\"Jpan\" typeface=\"MS Gothic\"/></a:majorFont><a:minorFont><a:latin typeface=\"Calibri\"/>"
     "</a:minorFont></a:fontScheme></a:themeElements></a:theme>"},
    {"word/fontTable.xml",
     "<w:fonts xmlns:w=\"w\"><w:font w:name=\"Calibri\"><w:charset w:characterSet=\"00\"/><w:family "
     "w:val=\"swiss\"/></w:font></w:fonts>"},
    {"word/numbering.xml",
     "<w:numbering xmlns:w=\"w\"><w:abstractNum w:abstractNumId=\"0\"><w:multiLevelType w:val=\"hybridMultilevel\"/>"
     "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/>"
     "<w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum>"
     "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>"},
    {"word/styles.xml",
     "<w:styles xmlns:w=\"w\"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:asciiTheme=\"minorHAnsi\"/>"
     "<w:sz w:val=\"22\"/></w:rPr></w:rPrDefault></w:docDefaults><w:style w:type=\"paragraph\" "
     "w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/><w:basedOn w:val=\"Normal\"/><w:pPr><w:numPr>"
     "<w:numId w:val=\"1\"/></w:numPr><w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/><w:color w:val=\"2E74B5\" "
     "w:themeColor=\"accent1\" w:themeShade=\"BF\"/></w:rPr></w:style><w:style w:type=\"character\" "
     "w:styleId=\"Strong\"><w:rPr><w:b/></w:rPr></w:style></w:styles>"},
    {"word/_rels/document.xml.rels",
     "<Relationships xmlns=\"r\"><Relationship Id=\"rId1\" Target=\"media/image1.png\"/>"
     "<Relationship Id=\"rId2\" Target=\"../NULL\"/></Relationships>"},
    {"word/document.xml",
     "<w:document xmlns:w=\"w\"><w:body><w:p><w:r><w:t>x</w:t></w:r></w:p></w:body>"
     "<w:background w:color=\"FFFFFF\"/></w:document>"},
};

// The entries as the split form: name, zero, text, zero.
std::string SplitForm()
{
    std::string bytes;
    for (const auto& part : kParts)
    {
        bytes += part[0];
        bytes.push_back('\0');
        bytes += part[1];
        bytes.push_back('\0');
    }
    return bytes;
}

void Seed(const std::string& folder)
{
    // The real packages of the tests' corpus, where the Debian packages that make them are here.
    std::system(("cp /usr/lib/python3/dist-packages/docx/templates/default.docx " + folder +
                 "/default 2>/dev/null; pandoc --print-default-data-file reference.docx > " + folder +
                 "/reference 2>/dev/null; pandoc -f markdown -t docx -o " + folder +
                 "/gpl-3 /usr/share/common-licenses/GPL-3 2>/dev/null")
                    .c_str());
    const std::string split = SplitForm();
    WriteWholeFile(folder + "/split", split.data(), split.size());
    // The same parts as a package.
    const std::string path = folder + "/package";
    {
        zipArchive zip(Wide(path).c_str());
        if (zip.Create() == 1)
        {
            for (const auto& part : kParts) zip.AddTextFile(Wide(part[0]).c_str(), Wide(part[1]).c_str());
            zip.Close();
        }
    }
}

// The package file the input becomes; false when it cannot be written.
bool WritePackage(const uint8_t* data, size_t size, const std::string& path)
{
    unlink(path.c_str());
    if (size >= 2 && data[0] == 'P' && data[1] == 'K')
    {
        WriteWholeFile(path, data, size);
        return true;
    }
    zipArchive zip(Wide(path).c_str());
    if (zip.Create() != 1) return false;
    size_t at = 0;
    while (at < size)
    {
        size_t nameEnd = at;
        while (nameEnd < size && data[nameEnd]) ++nameEnd;
        size_t textEnd = nameEnd < size ? nameEnd + 1 : size;
        while (textEnd < size && data[textEnd]) ++textEnd;
        std::string name(reinterpret_cast<const char*>(data) + at, nameEnd - at);
        std::string text;
        if (nameEnd < size) text.assign(reinterpret_cast<const char*>(data) + nameEnd + 1, textEnd - nameEnd - 1);
        // Names the archive refuses are simply not added.
        if (!name.empty()) zip.AddBinaryFile(Wide(name).c_str(), text.data(), (int)text.size());
        at = textEnd + 1;
    }
    return zip.Close() == 1;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string folder = EmptyCorpusFolder(*argc, *argv);
    if (!folder.empty()) Seed(folder);
    oxInitNameTables();
    struct stat st;
    g_folder = stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
    g_folder += "/docx_fuzz_" + std::to_string(getpid());
    return 0;
}

FUZZ_INPUT_OF(0, 1u << 20)
{
    const std::string path = g_folder + ".docx";
    if (!WritePackage(data, size, path)) return 0;
    {
        zipArchive zip(Wide(path).c_str());
        if (zip.Open() == 1)
        {
            esDocument doc(nullptr);
            esOxmlReader(doc).ReadDocument(&zip);
            zip.Discard();
        }
    }
    unlink(path.c_str());
    return 0;
}
