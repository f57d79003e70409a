// The reading context of a .docx import: the document-level parts, fonts, colours, and the
// package's parts read within bounds.
#include "document/import/docx/oxcontext.h"
#include "base/zbytes.h"
#include "base/zxml.h"
#include "base/zzip.h"
#include "document/core/esdtimg.h"
#include "document/core/essettings.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/import/docx/oxnumbering.h"
#include "document/import/docx/oxprgstyle.h"
#include "document/import/docx/oxrunstyle.h"
#include "document/import/docx/oxscript.h"
#include "document/import/docx/oxshape.h"
#include "document/shapes/esshapebase.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esimagesheet.h"
#include "document/style/espagesheet.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include <gdiplus.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

// Holds the state the part readers share: fonts, theme colours, styles, shape types, pictures and
// the archive. ReadPart pushes a part's relationships, loads its XML through LoadPart, runs the
// caller's reader and pops them again. XML parts and pictures pass through LoadEntry, which checks
// a size per part and a running total. Theme fonts and pictures are resolved on first use and
// remembered, so the settings and the theme have to be read before text that asks for theme fonts.
const WCHAR oxContext::classid_oxContext[] = u"oxContext";

ZOBJECT_IDENTITY(oxContext, oxBase)

namespace
{
// The scheme slots 1 to 12 before a theme is read.
const DWORD kStartColors[12] = {0xFF000000, 0xFFFFFFFF, 0xFFEEECE1, 0xFF1F497D, 0xFF4F81BD, 0xFFC0504D,
                                0xFF9BBB59, 0xFF8064A2, 0xFF4BACC6, 0xFF7F9646, 0xFF0000FF, 0xFF800080};

// Theme-font value names: the slot bit, whether the major table holds it, the cache entry.
struct ThemeSlot
{
    const char16_t* value;
    WORD bit;
    int cache;
};
// The four major slots use the low four bits and the four minor slots the next four, so
// ResolveThemeFont can choose the table with a mask of 0x0F. The cache numbers 0 to 7 are
// distinct, one for each name.
const ThemeSlot kThemeSlots[] = {
    {u"majorEastAsia", 2, 0}, {u"majorBidi", 1, 1},   {u"majorAscii", 4, 2},   {u"majorHAnsi", 8, 3},
    {u"minorEastAsia", 32, 4}, {u"minorBidi", 16, 5}, {u"minorAscii", 64, 6}, {u"minorHAnsi", 128, 7},
};

std::u16string CtxKey(const WCHAR* p)
{
    return std::u16string(oxView(p));
}

bool CtxNamed(const zXmlElement* e, std::u16string_view name)
{
    return e && oxName(e) == name;
}

const WCHAR* CtxAttribute(const zXmlElement* e, const WCHAR* name)
{
    const zXmlAttribute* a = e ? e->FindAttribute(name) : nullptr;
    return a ? a->toString() : nullptr;
}

// Up to two hexadecimal digits; def when there are none or other characters follow.
int CtxHexByte(const WCHAR* text, int def)
{
    std::u16string_view v = oxView(text);
    // With at most two digits the result stays within 0 to 255: "BF" gives 11 * 16 + 15 = 191.
    if (v.empty() || v.size() > 2) return def;
    int n = 0;
    for (char16_t c : v)
    {
        int d = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                                  : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                                           : -1;
        if (d < 0) return def;
        n = n * 16 + d;
    }
    return n;
}

// Whether pattern occurs at or after from in bytes, written one byte a character (UTF-8) or
// two (UTF-16 in either order); the position after it, or npos.
size_t FindMarkup(const std::vector<unsigned char>& bytes, size_t size, const char* pattern, int width, int low,
                  size_t from)
{
    // The pattern is spread to the encoding's width, with low naming the byte that carries the
    // character. "<!" becomes 3C 21 at width 1, 3C 00 21 00 at width 2 with low 0, and 00 3C 00 21
    // with low 1.
    std::vector<unsigned char> wide;
    for (const char* p = pattern; *p; ++p)
        for (int k = 0; k < width; k++) wide.push_back(k == low ? (unsigned char)*p : 0);
    // Keeps the start iterator within the bytes; from equal to size is allowed and finds nothing.
    if (from > size) return std::string::npos;
    auto end = bytes.begin() + (ptrdiff_t)size;
    auto it = std::search(bytes.begin() + (ptrdiff_t)from, end, wide.begin(), wide.end());
    return it == end ? std::string::npos : (size_t)(it - bytes.begin()) + wide.size();
}

// A document type with entity declarations: refused, never expanded.
bool DeclaresEntities(const std::vector<unsigned char>& bytes, size_t size)
{
    // Pairs of width and low byte: UTF-8, UTF-16 little-endian and UTF-16 big-endian.
    const int forms[3][2] = {{1, 0}, {2, 0}, {2, 1}};
    for (const auto& f : forms)
    {
        // The entity search begins behind the document type found in the same encoding. This is a
        // plain byte search, so the two words inside a comment or text also make the part refused;
        // it runs before the parser sees anything.
        size_t at = FindMarkup(bytes, size, "<!DOCTYPE", f[0], f[1], 0);
        if (at != std::string::npos && FindMarkup(bytes, size, "<!ENTITY", f[0], f[1], at) != std::string::npos)
            return true;
    }
    return false;
}

// Every attribute value of the document within the bound.
bool AttributesWithin(const zXmlDocument& doc, size_t limit)
{
    // An explicit stack instead of recursion, so deeply nested elements use heap memory and not
    // the call stack.
    std::vector<const zXmlNode*> pending{&doc};
    bool ok = true;
    while (!pending.empty() && ok)
    {
        const zXmlNode* node = pending.back();
        pending.pop_back();
        if (const zXmlElement* e = oxElement(node))
            e->EnumAttribute([&](const zXmlAttribute* a) {
                const WCHAR* v = a->toString();
                size_t n = 0;
                while (v && v[n] && n <= limit) ++n;
                // The count stops at limit + 1, so a huge value is not measured to its end. A
                // value of exactly limit characters passes.
                if (n > limit) ok = false;
            });
        for (const zXmlNode* c = node->FirstChild(); c; c = c->NextSibling()) pending.push_back(c);
    }
    return ok;
}

} // namespace

// ---------------------------------------------------------------- lifetime

oxContext::oxContext(esBaseDoc* document, zipArchive* archive)
    : oxBase(0, nullptr), m_pArchive(archive), m_pDocument(document),
      m_pSheet(document ? document->GetStyleSheet() : nullptr), m_scheme(kStartColors)
{
}

oxContext::oxContext(esStyleSheet* sheet) : oxBase(0, nullptr), m_pSheet(sheet), m_scheme(kStartColors) {}

// The stack holds plain pointers, so maps still on it have to be popped and deleted here. ReadPart
// normally leaves none behind.
oxContext::~oxContext()
{
    while (!m_relationships.IsEmpty()) PopRelationships();
}

BOOL oxContext::QueryFont(oxFontRequest* request)
{
    return GetStyles()->QueryFont(request);
}

// ---------------------------------------------------------------- document-level parts

int oxContext::ReadSettings(const zXmlElement* root)
{
    if (!CtxNamed(root, u"w:settings")) return 1;
    root->EachElement(
        [&](const zXmlElement* e)
        {
            std::u16string_view name = oxName(e);
            if (name == u"w:evenAndOddHeaders")
                evenAndOddHeaders = 1;
            else if (name == u"w:themeFontLang")
            {
                // The three languages choose the script in ResolveThemeFont, whose answers are
                // kept. A language stored after a slot was first asked for no longer changes that
                // slot.
                if (const WCHAR* v = CtxAttribute(e, u"w:bidi")) bidiThemeLanguage = v;
                if (const WCHAR* v = CtxAttribute(e, u"w:eastAsia")) eastAsianThemeLanguage = v;
                if (const WCHAR* v = CtxAttribute(e, u"w:val")) themeLanguage = v;
            }
        });
    return 1;
}

int oxContext::ReadTheme(const zXmlElement* root)
{
    if (!CtxNamed(root, u"a:theme")) return 1;
    root->EachElement(
        [&](const zXmlElement* elements)
        {
            if (!CtxNamed(elements, u"a:themeElements")) return;
            elements->EachElement(
                [&](const zXmlElement* e)
                {
                    if (CtxNamed(e, u"a:clrScheme"))
                        ReadColorScheme(e);
                    else if (CtxNamed(e, u"a:fontScheme"))
                        ReadFontScheme(e);
                });
        });
    return 1;
}

void oxContext::ReadColorScheme(const zXmlElement* scheme)
{
    const WCHAR* name = CtxAttribute(scheme, u"name");
    // A scheme without a name is ignored as a whole and the present colours stay.
    if (!name || !name[0]) return;
    scheme->EachElement(
        [&](const zXmlElement* e)
        {
            std::u16string_view tag = oxName(e);
            if (tag.size() <= 2) return;
            // Drops the two characters of the prefix, so "a:accent1" is looked up as "accent1".
            std::u16string slotName(tag.substr(2));
            int slot = oxGetThemeColorIndex(slotName.c_str());
            // Text and background (slots 1 to 4) keep the start colours.
            if (slot >= 5 && slot <= 12) m_scheme.SetSchemeColor((UINT)slot, ReadSchemeColor(e));
        });
}

DWORD oxContext::ReadSchemeColor(const zXmlElement* entry) const
{
    DWORD colour = 0;
    entry->EachElement(
        [&](const zXmlElement* e)
        {
            if (CtxNamed(e, u"a:sysClr"))
            {
                const zXmlAttribute* a = e->FindAttribute(u"lastClr");
                // lastClr holds the concrete colour last used for the system colour; val is the
                // fallback when it is absent.
                if (!a) a = e->FindAttribute(u"val");
                if (a) colour = a->toColor();
            }
            else if (CtxNamed(e, u"a:srgbClr"))
                colour = oxReadRGBColor(e);
        });
    // The top byte is forced to FF, as in the start colours. An entry with neither kind of colour
    // therefore becomes 0xFF000000, not 0.
    return colour | 0xFF000000;
}

void oxContext::ReadFontScheme(const zXmlElement* scheme)
{
    scheme->EachElement(
        [&](const zXmlElement* e)
        {
            if (CtxNamed(e, u"a:majorFont"))
                ReadThemeFonts(m_majorFonts, e);
            else if (CtxNamed(e, u"a:minorFont"))
                ReadThemeFonts(m_minorFonts, e);
        });
}

void oxContext::ReadThemeFonts(ThemeFontTable& table, const zXmlElement* fonts)
{
    fonts->EachElement(
        [&](const zXmlElement* e)
        {
            auto font = std::make_unique<oxThemeFont>(0, this);
            if (!font->Read(e, this)) return;
            // The script is the element's own name for a:latin, a:ea and a:cs.
            table.try_emplace(CtxKey(font->script), std::move(font));
        });
}

int oxContext::ReadFonts(const zXmlElement* root)
{
    if (!CtxNamed(root, u"w:fonts")) return 1;
    root->EachElement(
        [&](const zXmlElement* e)
        {
            if (CtxNamed(e, u"w:font")) ReadFont(e);
        });
    return 1;
}

// Returns 0 for an unreadable font and also for one AddFont turns down, such as a repeated name.
int oxContext::ReadFont(const zXmlElement* element)
{
    auto font = std::make_unique<oxFont>(0, this);
    if (!font->Read(element, this)) return 0;
    return AddFont(std::move(font));
}

int oxContext::ReadStyles(const zXmlElement* root)
{
    if (!CtxNamed(root, u"w:styles")) return 0;
    return GetStyles()->Read(root, this) ? 1 : 0;
}

// ---------------------------------------------------------------- fonts

oxFont* oxContext::FindFont(const WCHAR* name) const
{
    auto it = m_fonts.find(CtxKey(name));
    return it == m_fonts.end() ? nullptr : it->second.get();
}

int oxContext::AddFont(std::unique_ptr<oxFont> font)
{
    if (!font || !font->name.GetString() || !font->name.GetString()[0]) return 0;
    std::u16string key = CtxKey(font->name);
    // The key is built before the font is moved from. The first font of a name stays; a duplicate
    // is freed on return, and pointers already given out by FindFont remain valid.
    return m_fonts.try_emplace(key, std::move(font)).second ? 1 : 0;
}

oxThemeFont* oxContext::FindThemeFont(const WCHAR* value)
{
    std::u16string_view v = oxView(value);
    for (const ThemeSlot& slot : kThemeSlots)
    {
        if (v != slot.value) continue;
        // Only a found font is worth caching here; a failed search is remembered by its bit in
        // m_themeFontTried and is not repeated.
        if (!m_themeFontCache[slot.cache]) m_themeFontCache[slot.cache] = ResolveThemeFont(slot.bit);
        return m_themeFontCache[slot.cache];
    }
    return nullptr;
}

// Finds a slot's font by the language's script first, then by the general a:cs, a:ea or a:latin
// entry. For "minorEastAsia" the bit is 32: the mask gives 0, so the minor table is used, with the
// East Asian language and a:ea as fallback. A second call for the same bit returns null, so go
// through FindThemeFont, which keeps the first answer.
oxThemeFont* oxContext::ResolveThemeFont(WORD bit)
{
    if (m_themeFontTried & bit) return nullptr;
    m_themeFontTried |= bit;
    const ThemeFontTable& table = bit & 0x0F ? m_majorFonts : m_minorFonts;
    const bool bidi = bit == 1 || bit == 16;
    const bool eastAsian = bit == 2 || bit == 32;
    const zwstr& language = bidi ? bidiThemeLanguage : eastAsian ? eastAsianThemeLanguage : themeLanguage;
    const WCHAR* script = oxGetLanguageScript(language.GetString());
    if (script && script[0])
    {
        auto it = table.find(CtxKey(script));
        if (it != table.end()) return it->second.get();
    }
    auto it = table.find(bidi ? u"a:cs" : eastAsian ? u"a:ea" : u"a:latin");
    return it == table.end() ? nullptr : it->second.get();
}

esFont* oxContext::GetDefaultFont()
{
    return m_pSheet ? GetStyles()->GetFont(this) : nullptr;
}

zwstr oxContext::GetDefaultFontName()
{
    if (!m_pSheet || !esSetting::m_pFontList) return zwstr();
    esFont* font = GetDefaultFont();
    return font ? esSetting::m_pFontList->GetFontName(font->m_wFontID, 1) : zwstr();
}

// ---------------------------------------------------------------- colours

DWORD oxContext::ReadColor(const zXmlElement* element, DWORD def) const
{
    if (!element) return def;
    DWORD colour = def;
    DWORD reference = 0;
    element->EnumAttribute(
        [&](const zXmlAttribute* a)
        {
            std::u16string_view name = oxView(a->GetName());
            if (name == u"w:color" || name == u"w:val")
                colour = a->toColor();
            else if (name == u"w:themeColor")
                reference = GetThemeColorRef(a->toString());
            else if (name == u"w:themeShade" || name == u"w:themeTint")
            {
                // The hexadecimal byte becomes a whole percentage, rounded down: "99" is 153 and
                // gives 60. A malformed value counts as 255, which is 100 percent.
                DWORD percent = (DWORD)CtxHexByte(a->toString(), 255) * 100 / 255;
                if (percent)
                {
                    // The percentage goes into bits 16 to 22 and the shade mark into bit 23. As
                    // 100 is 0x64, it never reaches that bit: a shade of "BF" gives 74, or 0x4A,
                    // and is stored as 0xCA0000.
                    reference |= percent << 16;
                    if (name == u"w:themeShade") reference |= 0x800000;
                }
            }
        });
    // The reference is kept only if the scheme yields the very colour the element states;
    // otherwise the stated colour wins. A shade or tint without a theme colour leaves the low four
    // bits 0 and so never counts as a reference.
    if ((reference & 0x0F) && m_scheme.GetColor(reference) == colour) return reference;
    return colour;
}

// Puts the slot in the low byte under 0xFF00, so slot 5 gives 0xFF05. An unknown name falls back
// to slot 1.
DWORD oxContext::GetThemeColorRef(const WCHAR* name)
{
    int slot = oxGetThemeColorIndex(name);
    return slot >= 1 && slot <= 11 ? 0xFF00u | (DWORD)slot : 0xFF01u;
}

// ---------------------------------------------------------------- styles and numbering

oxStyles* oxContext::GetStyles()
{
    // Made on first use, so the styles object exists even when no styles part has been read.
    if (!m_pStyles) m_pStyles = std::make_unique<oxStyles>(this);
    return m_pStyles.get();
}

oxPrgStyle* oxContext::FindParaStyle(const WCHAR* id)
{
    return GetStyles()->FindParaStyle(id);
}

oxRunStyle* oxContext::FindCharStyle(const WCHAR* id)
{
    return GetStyles()->FindCharStyle(id);
}

WORD oxContext::GetDefaultFontIndex()
{
    return GetStyles()->GetDefaultFontIndex(this);
}

// ---------------------------------------------------------------- pages and tables

int oxContext::GetPageClientWidth() const
{
    if (!m_pDocument || !m_pDocument->get_ppl()) return 0;
    esDocPage* last = m_pDocument->get_ppl()->GetLastPage();
    esMstPage* master = last ? last->GetMstPage() : nullptr;
    return master ? (int)master->GetPageClientSize().cx : 0;
}

void oxContext::AddPercentTable(esTable* table)
{
    // The list does not own the tables: each one has to stay alive until ScaleTables has run.
    if (table) m_percentTables.push_back(table);
}

void oxContext::ScaleTables(float factor)
{
    if (std::fabs(factor - 1.0f) > 0.001f)
        for (esTable* table : m_percentTables) table->ScaleWidth(factor);
    // Cleared even when the factor is too near 1 to scale, so a table is never scaled twice for
    // one registration.
    m_percentTables.clear();
}

// ---------------------------------------------------------------- VML shape types

int oxContext::ReadShapeType(const zXmlElement* element)
{
    auto shapeType = std::make_unique<oxShape>(0);
    if (!shapeType->Read(element, this) || shapeType->id.IsEmpty()) return 0;
    // The first definition of an id stays.
    return m_shapeTypes.emplace(CtxKey(shapeType->GetId()), std::move(shapeType)).second ? 1 : 0;
}

oxShape* oxContext::FindShapeType(const WCHAR* id) const
{
    if (!id) return nullptr;
    auto found = m_shapeTypes.find(CtxKey(id));
    return found == m_shapeTypes.end() ? nullptr : found->second.get();
}

esShapeBase* oxContext::CreateShape(oxShape* shape)
{
    if (!shape) return nullptr;
    // A shape with a drawing of its own does not need its type; the type is looked up only when
    // there is none.
    if (esShapeBase* own = shape->TakeShape(this)) return own;
    oxShape* shapeType = FindShapeType(shape->GetTypeRef());
    if (!shapeType) return nullptr;
    const zRect rect = shape->GetRect();
    const zRect coords = shapeType->GetCoordRect();
    // In 64 bits: an edge pair of an outside file may lie further apart than an int holds.
    const long long rectWidth = (long long)rect.right - rect.left;
    const long long rectHeight = (long long)rect.bottom - rect.top;
    const long long coordWidth = (long long)coords.right - coords.left;
    const long long coordHeight = (long long)coords.bottom - coords.top;
    // The coordinate extents are divisors below, and an empty rectangle would flatten the drawing
    // to nothing, so either case yields no shape.
    if (!rectWidth || !rectHeight || !coordWidth || !coordHeight) return nullptr;
    esShapeBase* made = shapeType->CloneShape(this);
    if (!made) return nullptr;
    const float width = (float)((shape->flip & OX_FLIP_X) ? -rectWidth : rectWidth);
    const float height = (float)((shape->flip & OX_FLIP_Y) ? -rectHeight : rectHeight);
    Gdiplus::Matrix matrix;
    matrix.Translate((float)coords.left, (float)coords.top, Gdiplus::MatrixOrderPrepend);
    matrix.Scale(width / (float)coordWidth, height / (float)coordHeight, Gdiplus::MatrixOrderPrepend);
    matrix.Translate(-(float)rect.left, -(float)rect.top, Gdiplus::MatrixOrderPrepend);
    made->AppendMatrix(&matrix, nullptr);
    shape->ApplyTransform(made, this);
    return made;
}

// ---------------------------------------------------------------- package parts

int oxContext::Account(long long n)
{
    m_loaded += n;
    return m_loaded <= MaxImportSize;
}

int oxContext::LoadEntry(zipFileItem& entry, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    if (!entry.Exist()) return 0;
    const long long declared = entry.GetLength();
    // The declared size is checked and charged before the entry is opened, so an oversized part is
    // turned away without reading a byte.
    if (declared <= 0 || declared > MaxPartSize || !Account(declared)) return 0;
    if (!entry.Open()) return 0;
    // The block grows with the bytes that arrive, so a size the entry only claims costs nothing.
    const size_t want = (size_t)declared;
    size_t got = 0;
    int ok = 1;
    while (got < want)
    {
        // Blocks of at most 65536 bytes: 150000 bytes arrive as 65536, 65536 and 18928.
        const size_t chunk = std::min<size_t>(want - got, 1u << 16);
        bytes.resize(got + chunk);
        if (!entry.Read(bytes.data() + got, (unsigned int)chunk))
        {
            ok = 0;
            break;
        }
        got += chunk;
    }
    // Reached after a failed read too, so an opened entry is closed on both paths. On failure the
    // partial bytes are dropped and the caller sees an empty vector.
    entry.Close();
    if (!ok) bytes.clear();
    return ok;
}

// Returns 1 for a loaded document, 0 when there is no such part, and -1 when the part exists but
// was refused or could not be parsed. Callers compare with 1, since -1 would also count as true.
int oxContext::LoadPart(const WCHAR* name, zXmlDocument& document)
{
    if (!m_pArchive || !name || !name[0]) return 0;
    zipFileItem entry(m_pArchive, name);
    if (!entry.Exist()) return 0;
    std::vector<unsigned char> bytes;
    if (!LoadEntry(entry, bytes)) return -1;
    // Taken before the two zero bytes are added, so the terminator is not part of the length given
    // to the parser.
    const size_t size = bytes.size();
    if (DeclaresEntities(bytes, size)) return -1;
    // The parser wants a terminating zero unit.
    bytes.push_back(0);
    bytes.push_back(0);
    if (!document.LoadFromMemory(bytes.data(), (int)size) || document.IsError()) return -1;
    if (!AttributesWithin(document, MaxAttributeLength)) return -1;
    return 1;
}

int oxContext::ReadPart(const WCHAR* name, const std::function<int(zXmlDocument*)>& fn)
{
    // Pushed before the part is read because its reader resolves ids. The return value tells
    // whether a map was pushed; popping without it would remove the map of an enclosing part.
    const int pushed = LoadRelationships(name);
    int result = 0;
    {
        zXmlDocument document;
        if (LoadPart(name, document) == 1) result = fn(&document);
    }
    if (pushed) PopRelationships();
    // Runs after every part whose reader reports success, not just after the theme, so master
    // pages added by a later part also get the scheme.
    if (result) PublishColorScheme();
    return result;
}

void oxContext::PublishColorScheme()
{
    if (!m_pDocument || !m_pSheet) return;
    // The sheet receives a clone, as m_scheme remains a member of the context and may still
    // change.
    int index = m_pSheet->m_colorSheet.GetIndex(m_scheme.Clone());
    if (index < 0) return;
    esPageList* pages = m_pDocument->get_ppl();
    esMstPgManager* manager = pages ? pages->GetMPageManager() : nullptr;
    if (!manager) return;
    for (int i = 0; i < manager->GetCount(); i++)
        if (esMstPage* master = m_pSheet->m_mstPageSheet[manager->GetAt((UINT)i)])
            master->SetColorScheme((WORD)index, nullptr);
}

// Finds the list that belongs to a part: "word/document.xml" leads to
// "word/_rels/document.xml.rels". Returns 1 only if a map was pushed, and the caller then owes one
// PopRelationships.
int oxContext::LoadRelationships(const WCHAR* partName)
{
    std::u16string part = CtxKey(partName);
    const size_t slash = part.rfind(u'/');
    const std::u16string folder = slash == std::u16string::npos ? std::u16string() : part.substr(0, slash + 1);
    const std::u16string own = slash == std::u16string::npos ? part : part.substr(slash + 1);
    const std::u16string relsName = folder + u"_rels/" + own + u".rels";

    zXmlDocument document;
    if (LoadPart(relsName.c_str(), document) != 1) return 0;
    auto* map = new RelationshipMap;
    // The stack keeps a plain pointer and the map is filled after the push; PopRelationships
    // deletes it.
    m_relationships.Push(map);
    document.EachElement(
        [&](const zXmlElement* list)
        {
            if (!CtxNamed(list, u"Relationships")) return;
            list->EachElement(
                [&](const zXmlElement* e)
                {
                    // Entries beyond MaxRelationships are ignored, which bounds the map whatever
                    // the file lists.
                    if (!CtxNamed(e, u"Relationship") || map->size() >= MaxRelationships) return;
                    std::u16string_view id = oxView(CtxAttribute(e, u"Id"));
                    if (id.empty()) return;
                    std::u16string_view target = oxView(CtxAttribute(e, u"Target"));
                    auto record = std::make_unique<oxRelationship>();
                    record->id = zwstr(std::u16string(id).c_str());
                    std::u16string path;
                    if (!target.empty() && target[0] == u'/')
                        path = target.substr(1);
                    else if (target.size() > 2 && target[0] == u'.')
                        // A target that climbs out of the folder is kept as written: it is not resolved.
                        path = target;
                    else
                        path = folder + std::u16string(target);
                    record->target = zwstr(path.c_str());
                    // The first record of an id stays; later ones with the same id are dropped.
                    map->try_emplace(std::u16string(id), std::move(record));
                });
        });
    return 1;
}

oxContext::RelationshipMap* oxContext::TopRelationships() const
{
    void* top = nullptr;
    return m_relationships.Top(&top) ? static_cast<RelationshipMap*>(top) : nullptr;
}

void oxContext::PopRelationships()
{
    void* top = nullptr;
    if (m_relationships.Pop(&top)) delete static_cast<RelationshipMap*>(top);
}

const oxRelationship* oxContext::FindRelationship(const WCHAR* id) const
{
    RelationshipMap* map = TopRelationships();
    if (!map) return nullptr;
    auto it = map->find(CtxKey(id));
    return it == map->end() ? nullptr : it->second.get();
}

zwstr oxContext::RelatedTarget(const WCHAR* id) const
{
    const oxRelationship* record = FindRelationship(id);
    if (!record) return zwstr();
    std::u16string_view target = oxView(record->target.GetString());
    // Such a target names no part, so it is reported as empty, just like an unknown id.
    if (target.empty() || target == u"../NULL") return zwstr();
    return record->target;
}

// Returns 1 once the entry was opened and fn has run; fn's own success is not reported. The entry
// is open only during the call, so fn must not keep the pointer.
int oxContext::OpenRelatedPart(const WCHAR* id, const std::function<void(zipFileItem*)>& fn)
{
    const oxRelationship* record = FindRelationship(id);
    if (!record || !m_pArchive) return 0;
    const WCHAR* target = record->target.GetString();
    if (!target || !target[0]) return 0;
    zipFileItem entry(m_pArchive, target);
    if (!entry.Exist() || !entry.Open()) return 0;
    fn(&entry);
    entry.Close();
    return 1;
}

// Returns the picture's index in the image sheet, or 0xFFFF when there is none. Two ids that lead
// to the same path share one index and the picture is decoded once.
WORD oxContext::GetImageIndex(const WCHAR* id)
{
    // Identifiers are unique only within one part's relationships: the cache is keyed by the
    // picture's path, so a header's rId5 never answers the body's rId5.
    zwstr target = RelatedTarget(id);
    if (target.IsEmpty() || !m_pArchive || !m_pSheet) return 0xFFFF;
    std::u16string key = CtxKey(target.GetString());
    auto cached = m_imageCache.find(key);
    if (cached != m_imageCache.end()) return cached->second;

    zipFileItem entry(m_pArchive, target.GetString());
    std::vector<unsigned char> bytes;
    if (!LoadEntry(entry, bytes) || bytes.empty()) return 0xFFFF;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block) return 0xFFFF;
    void* p = GlobalLock(block);
    if (!p)
    {
        // The block has no other holder yet, so it has to be freed on this path.
        GlobalFree(block);
        return 0xFFFF;
    }
    memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(block);
    // Assigning a new vector gives the memory back, which clear() would not do, so the bytes are
    // not held twice while the picture is decoded.
    bytes = std::vector<unsigned char>();

    m_decodedImages++;
    esDtImg* image = esDtImg::FromData(block);
    if (!image) return 0xFFFF;
    int index = m_pSheet->m_imageSheet.GetIndex(new esImageObj(image));
    // 0xFFFF is the mark for no picture, so 0xFFFE is the highest index that can be returned.
    if (index < 0 || index > 0xFFFE) return 0xFFFF;
    m_imageCache.emplace(key, (WORD)index);
    return (WORD)index;
}

HMETAFILE oxContext::LoadMetafile(const WCHAR* id)
{
    zwstr target = RelatedTarget(id);
    if (target.IsEmpty() || !m_pArchive) return nullptr;
    zipFileItem entry(m_pArchive, target.GetString());
    std::vector<unsigned char> bytes;
    if (!LoadEntry(entry, bytes) || bytes.empty()) return nullptr;
    return MetafileFromPlaceable(bytes.data(), bytes.size());
}

// Checks the 22-byte placeable header and the size stated behind it, then builds a handle from the
// rest, because SetMetaFileBitsEx expects the plain metafile without that header. Any mismatch
// gives null.
HMETAFILE oxContext::MetafileFromPlaceable(const unsigned char* bytes, size_t count)
{
    const size_t header = 22;
    if (!bytes || count < header) return nullptr;
    if (zDWordAt(bytes) != 0x9AC6CDD7) return nullptr;
    // The checksum is the exclusive or of the ten words in bytes 0 to 19; the word at byte 20 has
    // to match it.
    WORD sum = 0;
    for (size_t i = 0; i < 20; i += 2)
        sum ^= zWordAt(bytes + i);
    if (sum != zWordAt(bytes + 20)) return nullptr;
    // The metafile's own header (18 bytes) states its size in words: it must fit the bytes.
    const size_t rest = count - header;
    // The test for 18 bytes comes first, so the size at offset 6 can be read. With 100 bytes in
    // all, rest is 78 and the stated size may be at most 39 words.
    if (rest < 18 || (size_t)zDWordAt(bytes + header + 6) * 2 > rest) return nullptr;
    // Windows copies the bits, so the caller's buffer may go afterwards. The returned handle
    // belongs to the caller, who frees it with DeleteMetaFile.
    return SetMetaFileBitsEx((UINT)rest, bytes + header);
}
