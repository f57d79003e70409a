// PDF font objects: Type0 over a CIDFontType2 with its widths, subset and ToUnicode map, and the
// simple TrueType font.
#include "graphics/pdf/fonts/pdffont.h"

#include "base/zsystem.h"
#include "graphics/pdf/fonts/pdffontdata.h"
#include "graphics/pdf/fonts/pdffontdescriptor.h"
#include "graphics/pdf/fonts/pdffontsubset.h"
#include "graphics/pdf/fonts/pdfmapinfo.h"
#include "graphics/pdf/fonts/pdftounicodemap.h"
#include "graphics/pdf/eansistring.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/pdfwriter.h"
#include "graphics/pdf/render/pdfflatedecode.h"
#include "graphics/render/egitems.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace eg_pdf
{
namespace
{
zwstr FaceNameOf(const eg_gi::eg_win_font* font)
{
    if (!font) return zwstr();
    const LOGFONTW& lf = font->get_logfont();
    int n = 0;
    // The bound matters when the name fills the whole array and has no terminator.
    while (n < LF_FACESIZE && lf.lfFaceName[n])
        n++;
    return zwstr(lf.lfFaceName, n);
}

// Formats with fewer than three numbers ignore the spare arguments. Three ints of up to 11
// characters and the brackets stay well inside the 64 bytes.
void AppendWidthText(std::string& out, const char* format, int a, int b = 0, int c = 0)
{
    char text[64];
    int n = snprintf(text, sizeof text, format, a, b, c);
    if (n > 0) out.append(text, (size_t)n);
}
} // namespace

// ---------------------------------------------------------------- character map

void pdfMapInfo::AddChars(const WCHAR* codes, int count)
{
    // Works on single UTF-16 units, so the halves of a surrogate pair are looked up separately.
    // Without a descriptor each code maps to glyph 0.
    if (!codes || count <= 0) return;
    for (int i = 0; i < count; i++)
    {
        const WORD code = codes[i];
        if (m_charMap.count(code)) continue;
        const int glyph = m_pDescriptor ? m_pDescriptor->GetGlyph(code) : 0;
        m_charMap[code] = glyph;
        // Keyed by glyph, so two codes that share a glyph leave one entry. This set decides which
        // glyphs are embedded and which widths are written.
        m_glyphSet[glyph] = 0;
        if (code < m_lowest) m_lowest = code;
        if (code > m_highest) m_highest = code;
    }
}

// ---------------------------------------------------------------- pdfFont

pdfFont::pdfFont(pdfDocument* document) : pdfDictionary(document)
{
}

int pdfFont::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfFont") || pdfDictionary::ObjectIs(className);
}

void pdfFont::AddChars(const WCHAR* codes, int count)
{
    if (m_pMapInfo) m_pMapInfo->AddChars(codes, count);
}

// Puts the document's subset tag and a plus sign before the name and drops the name's leading
// slash, which would otherwise land in the middle. Without an owner the tag is empty and the
// result begins with the plus sign.
zwstr pdfFont::AddSubsetTag(const zwstr& name)
{
    zwstr tag;
    if (m_pOwner) m_pOwner->GetFontSubsetTag(tag);
    std::u16string result(tag.GetString());
    result += u'+';
    const WCHAR* text = name.GetString();
    if (*text == u'/') text++;
    result += text;
    return zwstr(result);
}

// Removes the spaces of the face name and adds the style: "Times New Roman" with style 3 becomes
// "TimesNewRoman, BoldItalic". Style bits above the lowest two are ignored, and a null face name
// leaves just the style part.
zwstr pdfFont::MakeFontName(const WCHAR* faceName, int style)
{
    std::u16string name;
    for (const WCHAR* p = faceName; p && *p; ++p)
        if (*p != u' ') name.push_back(*p);
    switch (style & 3)
    {
    case 1:
        name += u", Bold";
        break;
    case 2:
        name += u", Italic";
        break;
    case 3:
        name += u", BoldItalic";
        break;
    default:
        break;
    }
    return zwstr(name);
}

// ---------------------------------------------------------------- CIDFont

pdfCIDFont::pdfCIDFont(pdfDocument* document, pdfFontDescriptor* descriptor, pdfMapInfo* characters,
                       const XPdfFontOptions& options)
    : pdfFont(document)
{
    m_options = options;
    // Descriptor and character map are the same objects the Type0 font holds, so characters added
    // there after construction are seen here at save time.
    m_pDescriptor = descriptor;
    m_pMapInfo = characters;
    SetName(pdfFontKeys::Type, u"/Font");
    SetName(pdfFontKeys::Subtype, u"/CIDFontType2");
    SetLiteral(pdfCIDFontKeys::CIDSystemInfo, "<</Ordering (Identity)/Registry (Adobe)/Supplement 0>>");
    if (descriptor) SetReference(pdfFontKeys::FontDescriptor, descriptor);
    // A CID is taken directly as a glyph index, which fits the Identity encoding of the Type0 font
    // and the widths listed by glyph. The embedded program therefore has to keep the glyph
    // numbers.
    SetName(pdfCIDFontKeys::CIDToGIDMap, u"/Identity");
}

int pdfCIDFont::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfCIDFont") || pdfFont::ObjectIs(className);
}

// Embeds the subset. It must run after the last AddChars, since a glyph added later would be
// missing from the font file.
void pdfCIDFont::PrepareForSave()
{
    ftOpenTypeDescriptor* descriptor = m_pDescriptor ? m_pDescriptor->GetDescriptor() : nullptr;
    pdfFontData* program = descriptor ? descriptor->GetFontData() : nullptr;
    // An existing FontFile2 means the program is already embedded, so a repeated call adds no
    // second one.
    if (!program || !m_pMapInfo || !m_pOwner || m_pDescriptor->HasKey(pdfFontDescriptorKeys::FontFile2)) return;
    // Only TrueType outlines are embedded as /FontFile2; a descriptor exists only for such fonts.
    if (!program->glyf || !program->loca) return;
    std::unique_ptr<pdfFontSubSet> subset(new pdfFontSubSet(program, m_pMapInfo->m_glyphSet, true, m_pOwner->GetOptions().m_bFontHinting != 0));
    const BYTE* bytes = subset->GetData();
    const int size = subset->GetSize();
    if (!bytes || size <= 0) return;

    auto* file = new pdfDictionary(m_pOwner);
    m_pOwner->RegisterForCleanup(file);
    m_pDescriptor->SetReference(pdfFontDescriptorKeys::FontFile2, file);
    // Length1 is the size of the font program before compression, so it stays the same whichever
    // stream is set below.
    file->SetInteger(u"/Length1", size);
    if (!m_pOwner->GetOptions().m_bUncompressedFontFiles)
    {
        pdfFlateDecode filter;
        const int packed = filter.Encode(bytes, size);
        // Compressed data is taken only when it is really smaller; otherwise the plain bytes are
        // stored, without a Filter entry.
        if (packed > 0 && packed < size)
        {
            file->SetStream(filter.GetMemory().GetData(), packed, 0);
            file->SetName(pdfStreamKeys::Filter, u"/FlateDecode");
            return;
        }
    }
    file->SetStream(bytes, size, 0);
}

// ---------------------------------------------------------------- Type0

pdfType0Font::pdfType0Font(pdfDocument* document, const eg_gi::eg_win_font* font, int vertical,
                           const XPdfFontOptions& options)
    : pdfFont(document)
{
    // Has to come before Build, which hands m_options on to the descendant font.
    m_options = options;
    const zwstr face = FaceNameOf(font);
    Build(GetFontDescriptor(font), face.GetString(), font ? font->get_style() : 0, vertical);
}

pdfType0Font::pdfType0Font(pdfDocument* document, ftOpenTypeDescriptor* descriptor, const WCHAR* faceName,
                           int style, int vertical, const XPdfFontOptions& options)
    : pdfFont(document)
{
    m_options = options;
    Build(descriptor, faceName, style, vertical);
}

pdfType0Font::~pdfType0Font()
{
    // Build registers the descriptor and the character map with the document for cleanup but not
    // this map, so the font frees it itself.
    delete m_pToUnicode;
}

// Sets up the whole group: the descriptor and character map come first because the descendant and
// the ToUnicode map are built on them. All of them share one character map, so one AddChars call
// serves the subset, the widths and the Unicode mapping.
void pdfType0Font::Build(ftOpenTypeDescriptor* descriptor, const WCHAR* faceName, int style, int vertical)
{
    SetName(pdfFontKeys::Type, u"/Font");
    SetName(pdfFontKeys::Subtype, u"/Type0");
    SetName(pdfType0FontKeys::Encoding, vertical ? u"/Identity-V" : u"/Identity-H");

    m_pDescriptor = new pdfFontDescriptor(m_pOwner, descriptor);
    m_pMapInfo = new pdfMapInfo(descriptor);
    if (m_pOwner)
    {
        m_pOwner->RegisterForCleanup(m_pDescriptor);
        m_pOwner->RegisterForCleanup(m_pMapInfo);
    }
    auto* cid = new pdfCIDFont(m_pOwner, m_pDescriptor, m_pMapInfo, m_options);
    m_pToUnicode = new pdfToUnicodeMap(m_pOwner, m_pMapInfo);
    SetReference(pdfType0FontKeys::ToUnicode, m_pToUnicode);

    // The tag is fetched once and the finished name used three times, as the descriptor's FontName
    // and both BaseFont entries have to agree.
    const zwstr name = AddSubsetTag(MakeFontName(faceName, style));
    m_pDescriptor->SetFontName(name.GetString());
    SetName(pdfFontKeys::BaseFont, name.GetString());
    cid->SetName(pdfFontKeys::BaseFont, name.GetString());

    if (m_pOwner) m_pOwner->GetReferenceTable().AddObject(cid);
    m_descendants.Add(cid);
}

int pdfType0Font::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfType0Font") || pdfFont::ObjectIs(className);
}

pdfCIDFont* pdfType0Font::GetDescendant() const
{
    // Build adds a single pdfCIDFont; the cast relies on nothing of another type being put in this
    // list.
    return m_descendants.GetCount() > 0 ? static_cast<pdfCIDFont*>(m_descendants.GetAt(0)) : nullptr;
}

// Turns pairs of glyph and width into the text of the W array and picks the default width. For
// (3,500), (36,600), (300,1000), (301,1000) the default is 1000 and the text is "[3[500]36[600]]".
// An empty result means that the default covers all glyphs, or that there are none.
std::string pdfType0Font::BuildWidths(const std::vector<std::pair<int, int>>& widths, int& defaultWidth)
{
    defaultWidth = 0;
    int candidate = -1;
    bool single = true;
    // Only glyphs above 255 vote for the default, and they must all agree. With 300 at 500 and 301
    // at 1000 there is no default and each glyph is listed.
    for (const auto& entry : widths)
        if (entry.first > 255)
        {
            if (candidate < 0)
                candidate = entry.second;
            else if (candidate != entry.second)
                single = false;
        }
    std::vector<std::pair<int, int>> kept;
    // One past the highest 16-bit glyph index, so that when nothing is dropped the range test
    // below passes.
    int lowestDropped = 0x10000;
    // A common width of 0 is not used as the default, because the caller reads 0 as no default;
    // those glyphs are listed instead.
    if (single && candidate > 0)
    {
        defaultWidth = candidate;
        for (const auto& entry : widths)
        {
            if (entry.second == candidate)
                lowestDropped = std::min(lowestDropped, entry.first);
            else
                kept.push_back(entry);
        }
    }
    else
        kept = widths;
    if (kept.empty()) return std::string();

    bool sameWidth = true;
    int highest = kept.front().first;
    for (const auto& entry : kept)
    {
        if (entry.second != kept.front().second) sameWidth = false;
        highest = std::max(highest, entry.first);
    }
    std::string text;
    // The range form starts at glyph 0, so it may not reach a dropped glyph, which would then take
    // the kept width instead of the default. With 5 at 1000, 10 and 20 at 500 and 300 at 1000,
    // glyph 5 is dropped below 20 and the list form is used.
    if (kept.size() > 1 && sameWidth && highest < lowestDropped)
    {
        // Widens the range to all of the low glyphs when no dropped one lies among them: 3 and 36
        // at 500 with 300 at 1000 give "[0 255 500]".
        if (highest < 256 && lowestDropped >= 256) highest = 255;
        AppendWidthText(text, "[%d %d %d]", 0, highest, kept.front().second);
        return text;
    }
    text = "[";
    int previous = -2;
    bool first = true;
    for (const auto& entry : kept)
    {
        // A glyph that directly follows the previous one joins its group: 3 at 500 and 4 at 600
        // become "[3[500 600]]". A gap closes the group and opens another under its own first
        // glyph.
        if (!first && entry.first == previous + 1)
            AppendWidthText(text, " %d", entry.second);
        else
        {
            if (!first) text += "]";
            AppendWidthText(text, "%d[%d", entry.first, entry.second);
        }
        previous = entry.first;
        first = false;
    }
    text += "]]";
    return text;
}

// Works from the glyphs collected so far, so all text has to be added before it. The widths go
// into the descendant's dictionary, then the descendant embeds its subset and the ToUnicode map is
// made.
void pdfType0Font::PrepareForSave()
{
    pdfCIDFont* cid = GetDescendant();
    ftOpenTypeDescriptor* descriptor = m_pDescriptor ? m_pDescriptor->GetDescriptor() : nullptr;
    if (m_pMapInfo && descriptor && cid)
    {
        std::vector<std::pair<int, int>> widths;
        for (const auto& entry : m_pMapInfo->m_glyphSet)
            widths.emplace_back(entry.first, descriptor->GetGlyphWidth(entry.first));
        int defaultWidth = 0;
        const std::string text = BuildWidths(widths, defaultWidth);
        if (defaultWidth > 0) cid->SetInteger(pdfCIDFontKeys::DW, defaultWidth);
        if (!text.empty()) cid->SetLiteral(pdfCIDFontKeys::W, text.c_str());
    }
    for (int i = 0; i < m_descendants.GetCount(); i++)
        m_descendants.GetAt(i)->PrepareForSave();
    if (m_pToUnicode)
    {
        m_pToUnicode->PrepareForSave();
        // Without characters there is no map to refer to.
        if (!m_pToUnicode->GetStream()) RemoveKey(pdfType0FontKeys::ToUnicode);
    }
}

// The descendants are kept in a list and not as a dictionary key, so their reference array is
// written here by hand.
void pdfType0Font::WriteExtraEntries(pdfWriter* writer)
{
    eAnsiString list;
    m_descendants.AppendReferenceList(list);
    writer->WriteText("/DescendantFonts");
    writer->WriteBytes(list);
    writer->WriteText("\n");
}

// ---------------------------------------------------------------- TrueType

pdfTrueTypeFont::pdfTrueTypeFont(pdfDocument* document, const eg_gi::eg_win_font* font,
                                 const XPdfFontOptions& options)
    : pdfFont(document)
{
    m_options = options;
    const zwstr face = FaceNameOf(font);
    Build(GetFontDescriptor(font), face.GetString(), font ? font->get_style() : 0);
}

pdfTrueTypeFont::pdfTrueTypeFont(pdfDocument* document, ftOpenTypeDescriptor* descriptor, const WCHAR* faceName,
                                 int style, const XPdfFontOptions& options)
    : pdfFont(document)
{
    m_options = options;
    Build(descriptor, faceName, style);
}

// Reads m_options, so both constructors set it first. Unlike the Type0 font there is no
// descendant: the descriptor is referred to directly.
void pdfTrueTypeFont::Build(ftOpenTypeDescriptor* descriptor, const WCHAR* faceName, int style)
{
    SetName(pdfFontKeys::Type, u"/Font");
    SetName(pdfFontKeys::Subtype, u"/TrueType");
    m_pDescriptor = new pdfFontDescriptor(m_pOwner, descriptor);
    m_pMapInfo = new pdfMapInfo(descriptor);
    if (m_pOwner)
    {
        m_pOwner->RegisterForCleanup(m_pDescriptor);
        m_pOwner->RegisterForCleanup(m_pMapInfo);
        m_pOwner->GetReferenceTable().AddObject(m_pDescriptor);
    }
    zwstr name = MakeFontName(faceName, style);
    // The subset tag is added only for this embedding setting; otherwise the plain name stands. It
    // must precede the two uses below so that FontName and BaseFont agree.
    if (m_options.m_nEmbedding == 2) name = AddSubsetTag(name);
    m_pDescriptor->SetFontName(name.GetString());
    SetName(pdfFontKeys::BaseFont, name.GetString());
    // A symbolic font gets no Encoding, which leaves its codes to the font's built-in encoding.
    if (!m_pDescriptor->IsSymbolic()) SetName(pdfFontKeys::Encoding, u"/WinAnsiEncoding");
    SetReference(pdfFontKeys::FontDescriptor, m_pDescriptor);
}

int pdfTrueTypeFont::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfTrueTypeFont") || pdfFont::ObjectIs(className);
}
} // namespace eg_pdf
