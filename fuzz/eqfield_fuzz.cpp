// Word EQ field codes: the bytes as UTF-16 code text, behind "EQ " unless the first byte is
// odd, parsed into a formula against a document's sheet.
#include "document/doc/esdocument.h"
#include "document/import/eqfield/esmseqparser.h"
#include "document/text/eseqline.h"
#include "document/text/estextitem.h"
#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static esDocument* doc = new esDocument(nullptr);
    if (size == 0) return 0;
    esEQLine code;
    if ((data[0] & 1) == 0)
        for (char16_t c : {u'E', u'Q', u' '}) code.AppendChar(c, (WORD)0);
    for (size_t i = 1; i + 1 < size; i += 2)
    {
        const WCHAR c = (WCHAR)(data[i] | (data[i + 1] << 8));
        code.AppendChar(c, (WORD)(c & 3));
    }
    esMSEQParser parser(doc->GetStyleSheet(), 0, &code);
    std::unique_ptr<esTextItem> formula(parser.Parse());
    return 0;
}
