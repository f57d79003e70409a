// The .docx package reader.
#include "document/import/docx/esoxmlreader.h"
#include "base/zxml.h"
#include "base/zzip.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/import/docx/oxcontext.h"
#include <string_view>

const WCHAR oxReader::classid_oxReader[] = u"oxReader";
const WCHAR esOxmlReader::classid_esOxmlReader[] = u"esOxmlReader";

ZOBJECT_IDENTITY(oxReader, oxBase)
ZOBJECT_IDENTITY(esOxmlReader, oxReader)

oxReader::~oxReader() {}

POINT oxReader::GetFloatOffset()
{
    return POINT{0, 0};
}

esCanvas* oxReader::GetFloatCanvas()
{
    return nullptr;
}

namespace
{
// The first element of that name among the node's children; null without one.
const zXmlElement* PkgChild(const zXmlNode* node, std::u16string_view name)
{
    if (!node) return nullptr;
    for (const zXmlNode* n = node->FirstChild(); n; n = n->NextSibling())
        if (const zXmlElement* e = oxElement(n); e && oxName(e) == name) return e;
    // Only direct children are compared; an element of that name deeper in the tree is not found.
    return nullptr;
}

// The first element of the parsed part; null when it has none.
const zXmlElement* PkgRoot(const zXmlDocument& document)
{
    for (const zXmlNode* n = document.FirstChild(); n; n = n->NextSibling())
        if (const zXmlElement* e = oxElement(n)) return e;
    return nullptr;
}

enum class PartRule
{
    Required, // a present part that cannot be read fails the import
    Optional, // a present part that cannot be read is skipped
};

// 1 to go on, 0 to end the import.
int ReadLevelPart(oxContext& context, const WCHAR* name, PartRule rule,
                  int (oxContext::*reader)(const zXmlElement*))
{
    zXmlDocument document;
    const int loaded = context.LoadPart(name, document);
    // A result of 0 lets the import go on under either rule, so a package without this part still
    // loads. Only a negative result brings the rule into play.
    if (loaded == 0) return 1;
    if (loaded < 0) return rule == PartRule::Optional ? 1 : 0;
    // A part without any element hands the reader a null root.
    const int result = (context.*reader)(PkgRoot(document));
    return rule == PartRule::Optional ? 1 : result;
}
} // namespace

esOxmlReader::esOxmlReader(esBaseDoc& document) : oxReader(0, nullptr), m_pDocument(&document) {}

// The base is set up afresh, not copied; both readers then borrow the same document.
esOxmlReader::esOxmlReader(const esOxmlReader& other) : oxReader(0, nullptr), m_pDocument(other.m_pDocument) {}

esOxmlReader::~esOxmlReader() {}

int esOxmlReader::ReadDocument(zipArchive* archive)
{
    if (!archive || !archive->IsOpen() || !m_pDocument) return 0;
    oxInitNameTables();
    // One context serves all the parts, so what the earlier ones leave in it is there for the
    // body. It lives on the stack and ends with this call.
    oxContext context(m_pDocument, archive);

    if (!ReadLevelPart(context, u"word/settings.xml", PartRule::Required, &oxContext::ReadSettings)) return 0;
    if (!ReadLevelPart(context, u"word/theme/theme1.xml", PartRule::Required, &oxContext::ReadTheme)) return 0;
    if (!ReadLevelPart(context, u"word/fontTable.xml", PartRule::Required, &oxContext::ReadFonts)) return 0;
    // The result is dropped because an optional part always answers 1.
    ReadLevelPart(context, u"word/numbering.xml", PartRule::Optional, &oxContext::ReadNumbering);
    if (!ReadLevelPart(context, u"word/styles.xml", PartRule::Required, &oxContext::ReadStyles)) return 0;

    const int read = context.ReadPart(u"word/document.xml", [&](zXmlDocument* document) {
        // The root is looked up by name here, whereas the parts above take whatever element comes
        // first. The page is created only after this succeeds, so a main part without "w:document"
        // adds no first page.
        const zXmlElement* root = PkgChild(document, u"w:document");
        if (!root) return 0;
        esDocPage* first = m_pDocument->InitFirstPage(ES_TYPE_TEXTPAGE);
        if (!first || first->type() != ES_TYPE_TEXTPAGE) return 0;
        return ReadDocument(root, &context);
    });
    return read ? 1 : 0;
}

int esOxmlReader::ReadDocument(const zXmlElement* document, oxContext* context)
{
    if (const zXmlElement* body = PkgChild(document, u"w:body"))
        if (!ReadBody(body, context)) return 0;
    // This has to come after the body and before the background: the background goes onto every
    // master page, so the list must be up to date by then. The background's own result is ignored
    // and cannot fail the import.
    m_pDocument->get_ppl()->ResetMstPageList();
    if (const zXmlElement* background = PkgChild(document, u"w:background")) ReadBackround(background, context);
    return 1;
}
