#pragma once
// Font descriptors: the metrics of one face and style in font units, the 1000-unit widths of its
// first 256 codes, and its parsed font program. All fonts of a face and style share one
// descriptor through a process-wide table that a new PDF document empties; fonts and dictionaries
// hold plain pointers into it, so two documents must not be built at the same time.
//
// A face the writer cannot embed has no descriptor: GetFontDescriptor answers null for a font the
// platform cannot supply, a damaged font program, and a font without TrueType outlines (a CFF
// face would need /FontFile3). The drawing layer then draws that text as outlines.
#include "base/znocopy.h"
#include "base/zstring.h"
#include "graphics/pdf/pdfobject.h"

#include <wintypes.h>

namespace eg_gi
{
class eg_win_font;
}

namespace eg_pdf
{
class pdfFontData;
class pdfDocument;

// What the drawing layer reads of a descriptor; a value it copies and keeps.
class XFont_Metrics
{
public:
    virtual ~XFont_Metrics() = default;
    XFont_Metrics() = default;
    XFont_Metrics(const XFont_Metrics&) = default;
    XFont_Metrics& operator=(const XFont_Metrics&) = default;

    zwstr m_name;
    int m_unitsPerEm = 0;
    int m_ascent = 0;
    int m_descent = 0;
    int m_lineGap = 0;
    int m_capHeight = 0;
    int m_xHeight = 0;
    int m_stemV = 0;
    int m_reserved[3] = {0, 0, 0};
};

class ftFontDescriptor
{
public:
    ftFontDescriptor() = default;
    virtual ~ftFontDescriptor();
    Z_NO_COPY(ftFontDescriptor);

    // Made on the first call and kept; lives as long as the descriptor.
    const XFont_Metrics& GetMetrics();

    zwstr m_name;
    float m_italicAngle = 0;
    int m_xMin = 0, m_yMin = 0, m_xMax = 0, m_yMax = 0;
    int m_underlinePosition = 0, m_underlineThickness = 0;
    int m_strikeoutPosition = 0, m_strikeoutSize = 0;
    int m_stemV = 0;
    int m_weight = 400;
    int m_unitsPerEm = 1000;
    int m_ascent = 0, m_descent = 0, m_lineGap = 0, m_capHeight = 0, m_xHeight = 0;

protected:
    XFont_Metrics* m_pMetrics = nullptr; // owned
};

class ftOpenTypeDescriptor : public ftFontDescriptor
{
public:
    // Raises an int when the font cannot be embedded (see above).
    explicit ftOpenTypeDescriptor(const eg_gi::eg_win_font* font);
    // Over a font program already read (taken over).
    ftOpenTypeDescriptor(pdfFontData* program, const WCHAR* name);
    ~ftOpenTypeDescriptor() override;

    int GetGlyph(WCHAR code) const;
    // The advance in thousandths of an em; a glyph past the long metrics takes the last one.
    int GetGlyphWidth(int glyph) const;
    // value * 1000 / unitsPerEm, halves away from zero.
    int ToThousandths(int value) const;
    pdfFontData* GetFontData() const { return m_pFontData; }
    bool IsSymbolOnly() const;
    int GetCodeWidth(int code) const { return code >= 0 && code < 256 ? m_widths[code] : 0; }

private:
    void ComputeMetrics();

    pdfFontData* m_pFontData = nullptr; // owned
    int m_widths[256] = {};
};

// The shared descriptor of a drawing-layer font, made on first use; null when the font cannot be
// embedded.
ftOpenTypeDescriptor* GetFontDescriptor(const eg_gi::eg_win_font* font);
// Deletes every descriptor: called when a PDF document starts and ends.
void ClearFontDescriptors();
// How many descriptors the table holds.
int GetFontDescriptorCount();

// The /FontDescriptor dictionary of one PDF font.
class pdfFontDescriptor : public pdfDictionary
{
public:
    pdfFontDescriptor(pdfDocument* document, ftOpenTypeDescriptor* descriptor);
    int ObjectIs(const WCHAR* className) const override;

    void SetFontName(const WCHAR* name);
    ftOpenTypeDescriptor* GetDescriptor() const { return m_pDescriptor; }
    int IsSymbolic() const { return m_bSymbolic; }

private:
    ftOpenTypeDescriptor* m_pDescriptor; // not owned
    int m_bSymbolic;
};
} // namespace eg_pdf
