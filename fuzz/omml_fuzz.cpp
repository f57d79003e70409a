// Office Math: the bytes (UTF-8) as the content of an m:oMath element, read into a paragraph
// through the equation reader; an odd first byte puts the equation in an m:oMathPara first.
// Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "base/zxml.h"
#include "document/doc/esdocument.h"
#include "document/import/docx/oxbase.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/docx/oxprgstyle.h"
#include "document/import/omml/oxeqreader.h"
#include "document/para/espara.h"
#include "fuzz_corpus.h"

namespace
{
// Each seed is only the inside of an equation. The wrapper that closes it and declares the m and w
// prefixes is added for each input, so a seed is not a complete document by itself. Empty elements
// such as m:e and m:sup stand among the filled ones on purpose, as arguments with no content.
const char* const kSeeds[] = {
    "<m:f><m:fPr><m:type m:val=\"lin\"/></m:fPr><m:num><m:r><m:t>1</m:t></m:r></m:num><m:den><m:rad><m:radPr>"
    "<m:degHide m:val=\"1\"/></m:radPr><m:deg/><m:e><m:r><w:rPr><w:b/></w:rPr><m:t>x&amp;y</m:t><w:br/></m:r>"
    "</m:e></m:rad></m:den></m:f>",
    "<m:nary><m:naryPr><m:chr m:val=\"\xE2\x88\x91\"/><m:limLoc m:val=\"undOvr\"/><m:supHide m:val=\"1\"/>"
    "</m:naryPr><m:sub><m:r><m:t>i</m:t></m:r></m:sub><m:sup/><m:e><m:sSubSup><m:e><m:r><m:t>a</m:t></m:r></m:e>"
    "<m:sub><m:r><m:t>i</m:t></m:r></m:sub><m:sup><m:r><m:t>2</m:t></m:r></m:sup></m:sSubSup></m:e></m:nary>",
    "<m:d><m:dPr><m:begChr m:val=\"{\"/><m:endChr m:val=\"\"/><m:sepChr m:val=\"|\"/></m:dPr><m:e><m:eqArr>"
    "<m:e><m:r><m:t>a</m:t></m:r></m:e><m:e/></m:eqArr></m:e><m:e><m:acc><m:accPr><m:chr m:val=\"\xCC\x81\"/>"
    "</m:accPr><m:e><m:r><m:t>x</m:t></m:r></m:e></m:acc></m:e></m:d>",
    "<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"2\"/><m:mcJc m:val=\"right\"/></m:mcPr></m:mc></m:mcs>"
    "</m:mPr><m:mr><m:e><m:r><m:t>1</m:t></m:r></m:e><m:e/></m:mr><m:mr><m:e><m:groupChr><m:groupChrPr>"
    "<m:chr m:val=\"\xE2\x86\x92\"/><m:pos m:val=\"top\"/></m:groupChrPr><m:e/></m:groupChr></m:e><m:e>"
    "<m:func><m:fName><m:r><m:t>sin</m:t></m:r></m:fName><m:e><m:borderBox><m:borderBoxPr><m:hideTop m:val=\"1\"/>"
    "</m:borderBoxPr><m:e><m:phant><m:e><m:box><m:e><m:bar><m:e/></m:bar></m:e></m:box></m:e></m:phant></m:e>"
    "</m:borderBox></m:e></m:func></m:e></m:mr></m:m>",
    "<m:sPre><m:sub/><m:sup/><m:e><m:limLow><m:e><m:r><m:t>lim</m:t></m:r></m:e><m:lim><m:limUpp><m:e/><m:lim/>"
    "</m:limUpp></m:lim></m:limLow></m:e></m:sPre><m:sSup><m:e/><m:sup/></m:sSup><m:sSub><m:e/><m:sub/></m:sSub>",
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string folder = EmptyCorpusFolder(*argc, *argv);
    int n = 0;
    for (const char* seed : kSeeds)
    {
        if (folder.empty()) break;
        // Every seed is written once for each wrapper, so the five seeds become math0 to math9,
        // even numbers with first byte 0 and odd with 1.
        for (char first : {'\0', '\1'})
        {
            // The count form of the constructor keeps a zero first byte, which a C string would
            // end at.
            const std::string bytes = std::string(1, first) + seed;
            WriteWholeFile(folder + "/math" + std::to_string(n++), bytes.data(), bytes.size());
        }
    }
    oxInitNameTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first input and kept for the whole run; the static pointer keeps it reachable,
    // so a leak checker does not count it.
    static esDocument* doc = new esDocument(nullptr);
    // At least one byte is needed for data[0], and size - 1 below would wrap on an empty input.
    // The upper bound also keeps the cast to int in range.
    if (size < 1 || size > (1u << 20)) return 0;
    // Only the lowest bit counts: 2 gives a bare m:oMath, 3 the m:oMathPara form.
    const bool para = data[0] & 1;
    std::string text = para ? "<m:oMathPara xmlns:m=\"m\" xmlns:w=\"w\"><m:oMath>" : "<m:oMath xmlns:m=\"m\" xmlns:w=\"w\">";
    text.append(reinterpret_cast<const char*>(data) + 1, size - 1);
    text += para ? "</m:oMath></m:oMathPara>" : "</m:oMath>";
    std::vector<unsigned char> bytes(text.begin(), text.end());
    // The closing zero lies beyond the length passed to the parser, which is text.size().
    bytes.push_back(0);
    zXmlDocument xml;
    if (!xml.LoadFromMemory(bytes.data(), (int)text.size())) return 0;
    const zXmlElement* root = nullptr;
    for (zXmlNode* node = xml.FirstChild(); node && !root; node = node->NextSibling())
        if (node->isOf(zXmlElement::ID())) root = static_cast<const zXmlElement*>(node);
    if (!root) return 0;
    oxContext context(doc->GetStyleSheet());
    // Declared before the reader that holds its address, so it is destroyed after it.
    esPara target;
    oxEqReader reader(&target);
    if (para)
    {
        oxPrgStyle builder(0, &context);
        reader.ReadMathPara(root, &builder, &context);
    }
    else
        reader.ReadMath(root, &context);
    return 0;
}
