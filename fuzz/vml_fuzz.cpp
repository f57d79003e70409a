// Random bytes as the XML of a w:pict: VML shapes, shape types, geometry, nested groups, wraps
// and OLE objects read into a paragraph through the picture reader, without a package behind
// them. Nothing may crash, hang or leak; groups nested past the cap are dropped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <windows.h>
#include "base/zxml.h"
#include "document/doc/esdocument.h"
#include "document/import/docx/esoxmlreader.h"
#include "document/import/docx/oxbase.h"
#include "document/import/docx/oxcontext.h"
#include "document/para/espara.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
const char* const kSeeds[] = {
    "<w:pict><v:shapetype id=\"t1\" coordsize=\"100,100\" path=\"m0,0l100,0,100,100xe\"/>"
    "<v:shape type=\"#t1\" style=\"width:100pt;height:50pt;rotation:45;flip:x y\"><w10:wrap type=\"square\"/></v:shape>"
    "<o:OLEObject ProgID=\"Equation.3\" r:id=\"rId1\"/></w:pict>",
    "<w:pict><v:group style=\"width:200;height:100\" coordsize=\"1000,500\"><v:rect style=\"width:10;height:10\"/>"
    "<v:group><v:oval style=\"left:5;width:10;height:20\"/></v:group>"
    "<v:roundrect style=\"width:100;height:40\" arcsize=\"16384f\"/></v:group></w:pict>",
    "<w:pict><v:shape style=\"width:20;height:20\" path=\"m0,0l@1,10xe\"><v:formulas><v:f eqn=\"sum 1 0 0\"/>"
    "</v:formulas></v:shape><v:line/></w:pict>",
    // A shape type whose path reaches the ends of the coordinate range, copied into a wrapped shape.
    "<w:pict><v:shapetype id=\"t1\" coordsize=\"100,100\" path=\"m0,0l333333333333333333@333333333333100,0,100,"
    "100xe\"/><v:shape type=\"#t1\" style=\"width:100pt;height:50pt;rotation:45\"><w10:wrap type=\"square\"/>"
    "</v:shape></w:pict>",
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    oxInitNameTables();
    std::string folder = EmptyCorpusFolder(*argc, *argv);
    if (folder.empty()) return 0;
    int n = 0;
    for (const char* seed : kSeeds)
    {
        const std::string path = folder + "/seed" + std::to_string(n++);
        WriteWholeFile(path, seed, std::char_traits<char>::length(seed));
    }
    return 0;
}

FUZZ_INPUT_OF(0, 1u << 16)
{
    std::u16string text(size, u'\0');
    const int n = size ? MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(data), (int)size,
                                             reinterpret_cast<LPWSTR>(&text[0]), (int)size)
                       : 0;
    text.resize(n > 0 ? (size_t)n : 0);
    zXmlDocument xml;
    if (xml.Load(text.c_str()) != 0) return 0;
    const zXmlElement* root = nullptr;
    for (zXmlNode* node = xml.FirstChild(); node && !root; node = node->NextSibling())
        if (node->isOf(zXmlElement::ID())) root = static_cast<zXmlElement*>(node);
    if (!root) return 0;
    esDocument doc(nullptr);
    oxContext context(doc.GetStyleSheet());
    oxReader reader(0, nullptr);
    esPara para;
    reader.ReadPicture(&para, nullptr, root, &context);
    return 0;
}
