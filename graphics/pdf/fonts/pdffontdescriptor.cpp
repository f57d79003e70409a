// Font descriptors, their shared table and the /FontDescriptor dictionary.
#include "base/znocopy.h"
#include "graphics/pdf/fonts/pdffontdescriptor.h"

#include "base/zsystem.h"
#include "graphics/pdf/eansistring.h"
#include "graphics/pdf/fonts/pdffontdata.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfhelpers.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/render/egitems.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace eg_pdf
{
namespace
{
// One slot of the table: the key (face name, style bits) and the descriptor it owns.
class ftFontDescriptorSelector
{
public:
    ftFontDescriptorSelector(const WCHAR* name, WORD style) : m_name(name), m_style(style) {}
    // Deleting a slot deletes its descriptor and the parsed font program, so pointers handed out
    // by GetFontDescriptor end here.
    virtual ~ftFontDescriptorSelector() { delete m_pDescriptor; }
    Z_NO_COPY(ftFontDescriptorSelector);

    zwstr m_name;
    WORD m_style;
    ftOpenTypeDescriptor* m_pDescriptor = nullptr;
};

// The process-wide table; it owns its selectors.
class ftDescriptorTable
{
public:
    ftDescriptorTable() { m_selectors.reserve(64); }
    ~ftDescriptorTable() { Clear(); }
    void Clear()
    {
        for (ftFontDescriptorSelector* s : m_selectors)
            delete s;
        m_selectors.clear();
    }
    std::vector<ftFontDescriptorSelector*> m_selectors;
};

ftDescriptorTable& DescriptorTable()
{
    static ftDescriptorTable table;
    return table;
}

zwstr DescriptorFaceName(const LOGFONTW& logfont)
{
    // A name may fill the whole array without a closing zero, so the count stops at LF_FACESIZE as
    // well as at a zero.
    int n = 0;
    while (n < LF_FACESIZE && logfont.lfFaceName[n])
        n++;
    return zwstr(logfont.lfFaceName, n);
}

// The font program of a descriptor must be a TrueType font whose tables were read.
void CheckDescriptorProgram(const pdfFontData* program)
{
    // Runs before ComputeMetrics, which reads the tables without null checks. The thrown value is
    // an int because GetFontDescriptor catches int and answers null for it.
    if (!program || !program->HasTables() || program->GetKind() != 1 || !program->glyf || !program->loca)
        throw 5;
}
} // namespace

// ---------------------------------------------------------------- descriptors

ftFontDescriptor::~ftFontDescriptor()
{
    delete m_pMetrics;
}

const XFont_Metrics& ftFontDescriptor::GetMetrics()
{
    // A snapshot of the fields at the first call: later changes to the descriptor do not reach it.
    if (!m_pMetrics)
    {
        m_pMetrics = new XFont_Metrics;
        m_pMetrics->m_name = m_name;
        m_pMetrics->m_unitsPerEm = m_unitsPerEm;
        m_pMetrics->m_ascent = m_ascent;
        m_pMetrics->m_descent = m_descent;
        m_pMetrics->m_lineGap = m_lineGap;
        m_pMetrics->m_capHeight = m_capHeight;
        m_pMetrics->m_xHeight = m_xHeight;
        m_pMetrics->m_stemV = m_stemV;
    }
    return *m_pMetrics;
}

ftOpenTypeDescriptor::ftOpenTypeDescriptor(const eg_gi::eg_win_font* font)
{
    // Stands outside the try because a throw here leaves nothing to free.
    m_pFontData = new pdfFontData(font);
    try
    {
        CheckDescriptorProgram(m_pFontData);
        if (font) m_name = DescriptorFaceName(font->get_logfont());
        ComputeMetrics();
    }
    catch (...)
    {
        // The destructor does not run for an object whose constructor throws, so the program is
        // freed here before the exception goes on.
        delete m_pFontData;
        m_pFontData = nullptr;
        throw;
    }
}

// Ownership passes on entry: a refused program is deleted here too, so the caller must not delete
// it after an exception.
ftOpenTypeDescriptor::ftOpenTypeDescriptor(pdfFontData* program, const WCHAR* name) : m_pFontData(program)
{
    try
    {
        CheckDescriptorProgram(m_pFontData);
        m_name = zwstr(name ? name : u"");
        ComputeMetrics();
    }
    catch (...)
    {
        delete m_pFontData;
        m_pFontData = nullptr;
        throw;
    }
}

ftOpenTypeDescriptor::~ftOpenTypeDescriptor()
{
    delete m_pFontData;
}

void ftOpenTypeDescriptor::ComputeMetrics()
{
    const pdfFontData& f = *m_pFontData;
    m_italicAngle = f.post->italicAngle;
    m_underlinePosition = f.post->underlinePosition;
    m_underlineThickness = f.post->underlineThickness;
    m_xMin = f.head->xMin;
    m_yMin = f.head->yMin;
    m_xMax = f.head->xMax;
    m_yMax = f.head->yMax;
    m_unitsPerEm = f.head->unitsPerEm;
    m_strikeoutPosition = f.os2->yStrikeoutPosition;
    m_strikeoutSize = f.os2->yStrikeoutSize;
    m_weight = f.os2->usWeightClass;
    m_stemV = 0;
    // The typographic values serve just as a test: when they are not zero the Windows ascent and
    // descent are taken, otherwise those of "hhea". usWinDescent is unsigned, so its sign follows
    // "hhea": with a descender of -434 there, a usWinDescent of 434 becomes -434.
    m_ascent = f.os2->sTypoAscender != 0 ? f.os2->usWinAscent : f.hhea->ascender;
    if (f.os2->sTypoDescender != 0)
        m_descent = f.hhea->descender < 0 ? -(int)f.os2->usWinDescent : f.os2->usWinDescent;
    else
        m_descent = f.hhea->descender;
    m_lineGap = f.hhea->lineGap;
    // The cap height and x-height fields came with version 2 of the table. For older tables or a
    // zero value, the "hhea" ascender and 0.66 of the ascent stand in: an ascent of 1854 gives an
    // x-height of 1224.
    m_capHeight = f.os2->version > 1 && f.os2->sCapHeight != 0 ? f.os2->sCapHeight : f.hhea->ascender;
    m_xHeight = f.os2->version > 1 && f.os2->sxHeight != 0 ? f.os2->sxHeight : egRound((float)m_ascent * 0.66f);
    // Must follow m_unitsPerEm, which GetGlyphWidth divides by. A code without a glyph gets the
    // width of glyph 0.
    for (int c = 0; c < 256; c++)
        m_widths[c] = GetGlyphWidth(GetGlyph((WCHAR)c));
}

int ftOpenTypeDescriptor::GetGlyph(WCHAR code) const
{
    return m_pFontData && m_pFontData->cmap ? m_pFontData->cmap->GetGlyph(code) : 0;
}

int ftOpenTypeDescriptor::GetGlyphWidth(int glyph) const
{
    if (!m_pFontData || !m_pFontData->hmtx || !m_pFontData->hhea) return 0;
    const int longs = m_pFontData->hhea->numberOfHMetrics;
    // Fonts may store fewer long metrics than glyphs, and the rest share the last advance. With
    // numberOfHMetrics 1, as in a fixed-pitch font, glyph 50 reads metric 0.
    const int advance = m_pFontData->hmtx->GetAdvance(glyph >= longs ? longs - 1 : glyph);
    if (m_unitsPerEm == 1000) return advance;
    // Integer division drops the fraction: 1139 units of 2048 give 556. ToThousandths rounds
    // instead, so the two can differ by one for the same value.
    return advance * 1000 / m_unitsPerEm;
}

int ftOpenTypeDescriptor::ToThousandths(int value) const
{
    return egRound(value * 1000.0 / m_unitsPerEm);
}

bool ftOpenTypeDescriptor::IsSymbolOnly() const
{
    return m_pFontData && m_pFontData->cmap && m_pFontData->cmap->IsSymbolOnly();
}

// ---------------------------------------------------------------- the shared table

ftOpenTypeDescriptor* GetFontDescriptor(const eg_gi::eg_win_font* font)
{
    if (!font) return nullptr;
    const zwstr name = DescriptorFaceName(font->get_logfont());
    const WORD style = (WORD)font->get_style();
    // Size is not part of the key, since descriptors hold font units. Names match without regard
    // to case, styles exactly.
    for (ftFontDescriptorSelector* s : DescriptorTable().m_selectors)
        if (s->m_name.CompareNoCase(name.GetString()) == 0 && s->m_style == style) return s->m_pDescriptor;
    auto* selector = new ftFontDescriptorSelector(name.GetString(), style);
    // The selector joins the table after the font has been read, so a refused font leaves no slot
    // and is read again on the next request.
    try
    {
        selector->m_pDescriptor = new ftOpenTypeDescriptor(font);
    }
    catch (int)
    {
        // A font that cannot be embedded: nothing is added, and the caller draws outlines.
        delete selector;
        return nullptr;
    }
    DescriptorTable().m_selectors.push_back(selector);
    return selector->m_pDescriptor;
}

void ClearFontDescriptors()
{
    DescriptorTable().Clear();
}

int GetFontDescriptorCount()
{
    return (int)DescriptorTable().m_selectors.size();
}

// ---------------------------------------------------------------- /FontDescriptor

pdfFontDescriptor::pdfFontDescriptor(pdfDocument* document, ftOpenTypeDescriptor* descriptor)
    : pdfDictionary(document), m_pDescriptor(descriptor), m_bSymbolic(0)
{
    // Set before the null check, so a dictionary without a descriptor still carries its type.
    SetName(pdfFontDescriptorKeys::Type, u"/FontDescriptor");
    if (!descriptor) return;
    const ftOpenTypeDescriptor& d = *descriptor;
    m_bSymbolic = d.IsSymbolOnly() ? 1 : 0;
    SetInteger(pdfFontDescriptorKeys::Ascent, d.ToThousandths(d.m_ascent));
    SetInteger(pdfFontDescriptorKeys::CapHeight, d.ToThousandths(d.m_capHeight));
    SetInteger(pdfFontDescriptorKeys::Descent, d.ToThousandths(d.m_descent));
    // PDF wants one of two flags set and the other clear: 4 for a symbolic font, 32 for a
    // nonsymbolic one.
    SetInteger(pdfFontDescriptorKeys::Flags, m_bSymbolic ? 4 : 32);
    // Four ints of at most 11 characters, three spaces, two brackets and the closing zero take 50
    // bytes at most.
    char box[64];
    snprintf(box, sizeof box, "[%d %d %d %d]", d.ToThousandths(d.m_xMin), d.ToThousandths(d.m_yMin),
             d.ToThousandths(d.m_xMax), d.ToThousandths(d.m_yMax));
    SetLiteral(pdfFontDescriptorKeys::FontBBox, box);
    SetReal(pdfFontDescriptorKeys::ItalicAngle, d.m_italicAngle);
    // Readers take 100 to 900 only; a font that says otherwise gives no weight.
    if (d.m_weight >= 100 && d.m_weight <= 900) SetInteger(pdfFontDescriptorKeys::FontWeight, d.m_weight);
    SetInteger(pdfFontDescriptorKeys::StemV, d.m_stemV);
    SetInteger(pdfFontDescriptorKeys::XHeight, d.ToThousandths(d.m_xHeight));
}

int pdfFontDescriptor::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfFontDescriptor") || pdfDictionary::ObjectIs(className);
}

void pdfFontDescriptor::SetFontName(const WCHAR* name)
{
    // The constructor writes no font name, so the dictionary lacks one until this is called.
    SetName(pdfFontDescriptorKeys::FontName, name);
}
} // namespace eg_pdf
