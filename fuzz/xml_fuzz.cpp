// Reads arbitrary bytes as an XML document, then walks and prints whatever tree came out.
#include "base/zmemory.h"
#include "base/zxml.h"
#include <cstddef>
#include <cstdint>
#include <vector>
#include "fuzz_entry.h"

namespace
{
void Walk(const zXmlNode* node, int depth)
{
    if (depth > zXmlDocument::MaxDepth + 1) return;
    for (const zXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
    {
        if (child->isOf(zXmlElement::ID()))
        {
            const zXmlElement* e = static_cast<const zXmlElement*>(child);
            e->EnumAttribute(
                [](const zXmlAttribute* a)
                {
                    a->toColor();
                    a->toInt(0);
                    a->toByte(0);
                    a->toSymbol();
                    a->toFloat();
                    a->toPoint(u',');
                    a->toIntEx([](int, const zwstr&) {});
                    a->toFloatEx([](float, const zwstr&) {});
                    a->toInt([](float f, const zwstr&) { return f; });
                });
        }
        else if (child->isOf(zXmlText::ID()))
        {
            static_cast<const zXmlText*>(child)->toInt();
        }
        Walk(child, depth + 1);
    }
}
} // namespace

FUZZ_INPUT_OF(0, 1u << 20)
{
    // Exactly the input, without a terminator: the reader must not read past the length.
    std::vector<unsigned char> bytes(data, data + size);
    zXmlDocument doc;
    doc.SetTabSize(4);
    doc.LoadFromMemory(bytes.empty() ? nullptr : bytes.data(), (int)size);
    Walk(&doc, 0);
    zMemory printed;
    doc.GetData(printed);
    return 0;
}
