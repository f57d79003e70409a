#pragma once
// Resources at two levels. The document's tables share one PDF object per distinct font, picture,
// pattern and opacity across all pages; a page's (or a pattern cell's) pdfResources gives each
// object it uses a short name (/F0, /Image0, /Pa0, /GS0) that its content stream refers to.
// Names count per resources dictionary, so the first font of every page is /F0.
#include <windows.h>

#include "base/zarray.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "graphics/pdf/pdfobject.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Gdiplus
{
class Image;
class Bitmap;
} // namespace Gdiplus

namespace eg_gi
{
class egImgSrc;
class eg_win_font;
} // namespace eg_gi

namespace eg_pdf
{
class pdfDocument;
class pdfFont;
class pdfImage;
class pdfPattern;
class XFont;

// ---------------------------------------------------------------- names in one dictionary

class pdfRes
{
public:
    explicit pdfRes(const zwstr& name) : m_name(name) {}
    virtual ~pdfRes() = default;
    Z_NO_COPY(pdfRes);
    // With its leading slash.
    const zwstr& GetName() const { return m_name; }

protected:
    zwstr m_name;
};

// The object named is borrowed: the document's tables own it.
template <class T> class pdfResOf : public pdfRes
{
public:
    pdfResOf(const zwstr& name, T* object) : pdfRes(name), m_pObject(object) {}
    T* GetObject() const { return m_pObject; }

private:
    T* m_pObject;
};

class pdfExtGState;

class pdfFontRes : public pdfResOf<pdfFont>
{
public:
    using pdfResOf::pdfResOf;
};
class pdfImageRes : public pdfResOf<pdfImage>
{
public:
    using pdfResOf::pdfResOf;
};
class pdfPatternRes : public pdfResOf<pdfPattern>
{
public:
    using pdfResOf::pdfResOf;
};
class pdfExtGStateRes : public pdfResOf<pdfExtGState>
{
public:
    using pdfResOf::pdfResOf;
};

// One of the sub-dictionaries /Font, /XObject, /Pattern, /ExtGState.
class pdfResourceMap : public pdfDictionary
{
public:
    using pdfDictionary::pdfDictionary;
    int ObjectIs(const WCHAR* className) const override;
};

class pdfResources : public pdfDictionary
{
public:
    // Holds /ProcSet from the start.
    explicit pdfResources(pdfDocument* document);
    ~pdfResources() override;

    int ObjectIs(const WCHAR* className) const override;

    // The dictionary's name for the object, made on its first entry. Null for a null object.
    pdfFontRes* AddFont(pdfFont* font);
    pdfImageRes* AddImage(pdfImage* image);
    pdfPatternRes* AddPattern(pdfPattern* pattern);
    pdfExtGStateRes* AddExtGState(pdfExtGState* state);

private:
    template <class R, class T>
    R* Add(T* object, const WCHAR* key, pdfResourceMap*& map, const char* format, int& counter);

    std::map<pdfDictionary*, pdfRes*> m_names; // owns the records
    pdfResourceMap* m_pFonts = nullptr;         // each owned by its entry
    pdfResourceMap* m_pXObjects = nullptr;
    pdfResourceMap* m_pPatterns = nullptr;
    pdfResourceMap* m_pExtGStates = nullptr;
    int m_nFonts = 0;
    int m_nImages = 0;
    int m_nPatterns = 0;
    int m_nExtGStates = 0;
};

// An opacity dictionary: /Type /ExtGState with /ca.
class pdfExtGState : public pdfDictionary
{
public:
    explicit pdfExtGState(pdfDocument* document);
    int ObjectIs(const WCHAR* className) const override;
};

// ---------------------------------------------------------------- document tables

class pdfResourceTable
{
public:
    explicit pdfResourceTable(pdfDocument* document) : m_pDocument(document) {}
    virtual ~pdfResourceTable() = default;
    Z_NO_COPY(pdfResourceTable);

protected:
    pdfDocument* m_pDocument;
};

// The identity of one PDF font: face (compared ignoring case), style flags (1 bold, 2 italic, as
// the font file declares them) and kind (2 a Type0 font, 1 a simple TrueType font).
class ftFontSelector
{
public:
    ftFontSelector(const zwstr& faceName, WORD style, int kind) : m_faceName(faceName), m_nStyle(style), m_nKind(kind) {}
    ~ftFontSelector();
    Z_NO_COPY(ftFontSelector);

    bool IsEqual(const ftFontSelector& other) const;
    const zwstr& GetFaceName() const { return m_faceName; }
    WORD GetStyle() const { return m_nStyle; }
    int GetKind() const { return m_nKind; }
    pdfFont* GetFont() const { return m_pFont; }
    // Takes ownership.
    void SetFont(pdfFont* font) { m_pFont = font; }

private:
    zwstr m_faceName;
    WORD m_nStyle;
    int m_nKind;
    pdfFont* m_pFont = nullptr;
};

class pdfFontList
{
public:
    explicit pdfFontList(pdfDocument* document) : m_pDocument(document), m_selectors(64) {}
    virtual ~pdfFontList() = default;
    Z_NO_COPY(pdfFontList);

    // The shared font object for the drawing layer's font; null when none can be made.
    pdfFont* GetFont(XFont* font);
    int GetCount() const { return (int)m_selectors.GetCount(); }
    ftFontSelector* GetAt(int index) const { return m_selectors[(unsigned)index]; }

    // The style flags the font file of the face declares in its "OS/2" table (0 without one).
    static WORD ReadStyleFlags(const LOGFONTW& logfont);

private:
    // The font of the face and style flags the logical font resolves to, made when new.
    pdfFont* FindOrMake(eg_gi::eg_win_font* source, const LOGFONTW& logfont);

    pdfDocument* m_pDocument;
    zTypedPtrArray<ftFontSelector> m_selectors;
    // The font each logical font asked so far gave: its style flags are read from the font
    // file, which every run of text would otherwise do again.
    std::vector<std::pair<LOGFONTW, pdfFont*>> m_asked;
};

class pdfFontTalbe : public pdfResourceTable
{
public:
    explicit pdfFontTalbe(pdfDocument* document) : pdfResourceTable(document), m_fonts(document) {}
    pdfFont* GetFont(XFont* font) { return m_fonts.GetFont(font); }
    // Every font makes its widths, subset and character map.
    void PrepareForSave();
    const pdfFontList& GetList() const { return m_fonts; }

private:
    pdfFontList m_fonts;
};

class pdfImageTable : public pdfResourceTable
{
public:
    explicit pdfImageTable(pdfDocument* document) : pdfResourceTable(document) {}
    ~pdfImageTable() override;

    // The shared image of the source (a null picture stands for a blank 8 x 8 placeholder).
    // Null when the picture gave no image data: such an image must not be referenced.
    pdfImage* GetImage(Gdiplus::Image* image, const eg_gi::egImgSrc& source);
    int GetCount() const { return (int)m_images.size(); }
    // The pictures that gave no image data and were left out of the file.
    int GetLeftOutCount() const;

private:
    std::map<pdfImage*, pdfImage*> m_images; // owned
    Gdiplus::Bitmap* m_pPlaceholder = nullptr; // owned
};

class pdfPatternTable : public pdfResourceTable
{
public:
    explicit pdfPatternTable(pdfDocument* document) : pdfResourceTable(document), m_patterns(document) {}
    // Takes ownership.
    void Add(pdfPattern* pattern);
    int GetCount() const { return m_patterns.GetCount(); }

private:
    pdfArray m_patterns;
};

class pdfFunctionTable : public pdfResourceTable
{
public:
    explicit pdfFunctionTable(pdfDocument* document) : pdfResourceTable(document), m_functions(document) {}

private:
    pdfArray m_functions;
};

// A colour-space array; the document keeps a table of them.
class pdfColorSpace : public pdfArray
{
public:
    using pdfArray::pdfArray;
};

class pdfColorSpaceTable : public pdfResourceTable
{
public:
    explicit pdfColorSpaceTable(pdfDocument* document) : pdfResourceTable(document), m_spaces(document) {}
    // Takes ownership.
    void Add(pdfColorSpace* space);

private:
    pdfArray m_spaces;
};

class pdfExtGStateTable : public pdfResourceTable
{
public:
    explicit pdfExtGStateTable(pdfDocument* document) : pdfResourceTable(document) {}
    ~pdfExtGStateTable() override;

    // The /ca dictionary for the alpha (0..1), shared per thousandth; the colours of pattern
    // cells and the renderer's fills keep separate dictionaries.
    pdfExtGState* GetPatternAlpha(double alpha) { return Get(m_patternStates, alpha); }
    pdfExtGState* GetFillAlpha(double alpha) { return Get(m_fillStates, alpha); }

private:
    pdfExtGState* Get(std::map<std::u16string, pdfExtGState*>& states, double alpha);

    std::map<std::u16string, pdfExtGState*> m_patternStates; // owned
    std::map<std::u16string, pdfExtGState*> m_fillStates;    // owned
};
} // namespace eg_pdf
