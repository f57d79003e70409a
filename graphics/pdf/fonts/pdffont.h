#pragma once
// The font dictionaries of a PDF file. A Unicode font is a Type0 font with Identity encoding over
// one CIDFontType2 descendant, with widths, an embedded TrueType subset and a ToUnicode map: text
// is written as 2-byte glyph indices, which are also the CIDs. Any other font is a simple TrueType
// font with /WinAnsiEncoding and no embedded program.
//
// Characters are recorded while pages are drawn (AddChars); PrepareForSave makes the widths, the
// font file and the ToUnicode stream once, when the document is saved. The descriptor dictionary
// and the character map go to the document's cleanup registry; a Type0 font owns its descendant
// (through /DescendantFonts) and its ToUnicode stream.
#include "base/zstring.h"
#include "graphics/pdf/pdfobject.h"

#include <string>
#include <utility>
#include <vector>

namespace eg_gi
{
class eg_win_font;
}

namespace eg_pdf
{
class pdfDocument;
class pdfFontDescriptor;
class pdfMapInfo;
class pdfToUnicodeMap;
class ftOpenTypeDescriptor;

// What the drawing layer's font asks of its PDF font.
class XPdfFontOptions
{
public:
    virtual ~XPdfFontOptions() = default;
    XPdfFontOptions() = default;
    XPdfFontOptions(int encoding, int embedding) : m_nEncoding(encoding), m_nEmbedding(embedding) {}
    XPdfFontOptions(const XPdfFontOptions&) = default;
    XPdfFontOptions& operator=(const XPdfFontOptions&) = default;

    int m_nEncoding = 1; // 1: Unicode (a Type0 font)
    int m_nEmbedding = 0; // 2: a TrueType font's name carries a subset tag
};

class pdfFont : public pdfDictionary
{
public:
    explicit pdfFont(pdfDocument* document);
    int ObjectIs(const WCHAR* className) const override;

    // Records code units shown with the font; nothing without a character map.
    void AddChars(const WCHAR* codes, int count);
    // tag + "+" + name, a leading "/" of the name dropped.
    zwstr AddSubsetTag(const zwstr& name);

    // The face name without spaces, with ", Bold", ", Italic" or ", BoldItalic" by the style bits.
    static zwstr MakeFontName(const WCHAR* faceName, int style);

    const XPdfFontOptions& GetOptions() const { return m_options; }
    pdfFontDescriptor* GetDescriptor() const { return m_pDescriptor; }
    pdfMapInfo* GetMapInfo() const { return m_pMapInfo; }
    int GetStyleFlags() const { return m_nStyleFlags; }
    void SetStyleFlags(int flags) { m_nStyleFlags = flags; }

protected:
    XPdfFontOptions m_options;
    pdfFontDescriptor* m_pDescriptor = nullptr; // registered with the document
    int m_nStyleFlags = 0;
    pdfMapInfo* m_pMapInfo = nullptr; // registered with the document
};

class pdfCIDFont : public pdfFont
{
public:
    // Shares the descriptor dictionary and character map of its Type0 parent.
    pdfCIDFont(pdfDocument* document, pdfFontDescriptor* descriptor, pdfMapInfo* characters,
               const XPdfFontOptions& options);
    int ObjectIs(const WCHAR* className) const override;
    // Embeds the subset of the used glyphs as /FontFile2.
    void PrepareForSave() override;
};

class pdfType0Font : public pdfFont
{
public:
    // The drawing layer's font. Its descriptor must exist (GetFontDescriptor answers it); a font
    // without one is drawn as outlines and gets no PDF font.
    pdfType0Font(pdfDocument* document, const eg_gi::eg_win_font* font, int vertical,
                 const XPdfFontOptions& options = XPdfFontOptions());
    // The same over a descriptor, face name and style bits (1 bold, 2 italic).
    pdfType0Font(pdfDocument* document, ftOpenTypeDescriptor* descriptor, const WCHAR* faceName, int style,
                 int vertical, const XPdfFontOptions& options = XPdfFontOptions());
    ~pdfType0Font() override;

    int ObjectIs(const WCHAR* className) const override;
    // Widths, then the descendant's font file, then the ToUnicode map.
    void PrepareForSave() override;
    void WriteExtraEntries(pdfWriter* writer) override;

    pdfCIDFont* GetDescendant() const;
    pdfToUnicodeMap* GetToUnicode() const { return m_pToUnicode; }

    // The /W text of (glyph, width) pairs in ascending glyph order, and the /DW it leaves (0: none).
    static std::string BuildWidths(const std::vector<std::pair<int, int>>& widths, int& defaultWidth);

private:
    void Build(ftOpenTypeDescriptor* descriptor, const WCHAR* faceName, int style, int vertical);

    pdfArray m_descendants;                 // owns the CIDFont
    pdfToUnicodeMap* m_pToUnicode = nullptr; // owned
};

class pdfTrueTypeFont : public pdfFont
{
public:
    pdfTrueTypeFont(pdfDocument* document, const eg_gi::eg_win_font* font,
                    const XPdfFontOptions& options = XPdfFontOptions(0, 0));
    pdfTrueTypeFont(pdfDocument* document, ftOpenTypeDescriptor* descriptor, const WCHAR* faceName, int style,
                    const XPdfFontOptions& options = XPdfFontOptions(0, 0));
    int ObjectIs(const WCHAR* className) const override;

private:
    void Build(ftOpenTypeDescriptor* descriptor, const WCHAR* faceName, int style);
};
} // namespace eg_pdf
