#pragma once
// The reading context of one .docx import. It is itself a reader object: the root of every
// chain of parents (mode 0, no parent), which oxBase::GetFont asks when a reader has no parent.
// It holds what the document-level parts define (settings, theme colours and fonts, the font
// table, the styles, the numbering definitions), the relationship maps of the parts being read
// and the pictures already read, and it loads the package's parts within fixed bounds.
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/import/docx/esobjstack.h"
#include "document/import/docx/oxbase.h"
#include "document/style/escolorscheme.h"
#include <windows.h>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class esBaseDoc;
class esFont;
class esStyleSheet;
class esTable;
class esTextPage;
class oxFont;
class oxThemeFont;
class oxRunStyle;
class oxPrgStyle;
class oxStyles;
class oxAbstractNumbring;
class oxShape;
class esShapeBase;
class zipArchive;
class zipFileItem;
class zXmlDocument;
class zXmlElement;

// One relationship of a part: its identifier and the target's path inside the package.
struct oxRelationship
{
    zwstr id;
    zwstr unused; // never filled
    zwstr target;
};

class oxContext : public oxBase
{
public:
    ZOBJECT_IDENTITY_DECL(oxContext);

    // Bounds of one import: a part is refused past MaxPartSize bytes, the import once its parts
    // and pictures together pass MaxImportSize; a relationship part holds at most
    // MaxRelationships entries; an attribute value longer than MaxAttributeLength units fails
    // its part.
    static constexpr long long MaxPartSize = 64LL << 20;
    static constexpr long long MaxImportSize = 1LL << 30;
    static constexpr size_t MaxRelationships = 65536;
    static constexpr size_t MaxAttributeLength = 16u << 20;

    // Both borrowed. The context reads into the document's style sheet.
    oxContext(esBaseDoc* document, zipArchive* archive);
    // A context that reads styles into the sheet (borrowed; may be null) without a document or
    // a package.
    explicit oxContext(esStyleSheet* sheet = nullptr);
    ~oxContext() override;
    Z_NO_COPY(oxContext);

    // The style part's defaults answer; always 1.
    BOOL QueryFont(oxFontRequest* request) override;

    esBaseDoc* GetDocument() const { return m_pDocument; }
    zipArchive* GetArchive() const { return m_pArchive; }
    esStyleSheet* GetStyleSheet() const { return m_pSheet; }

    // ------------------------------------------------ document-level parts (roots; null is allowed)
    // w:settings: the even/odd header switch and the theme languages; 1.
    int ReadSettings(const zXmlElement* root);
    // a:theme: scheme colours 5 to 12 and the major and minor fonts; 1.
    int ReadTheme(const zXmlElement* root);
    // w:fonts: the font table, the first entry of a name kept; 1.
    int ReadFonts(const zXmlElement* root);
    // w:styles to the style part; 0 when the root is not "w:styles" or its reader fails.
    int ReadStyles(const zXmlElement* root);
    // One w:font; 1 when stored.
    int ReadFont(const zXmlElement* font);
    // One a:clrScheme: only a named scheme is taken, and only its slots 5 to 12.
    void ReadColorScheme(const zXmlElement* scheme);
    // The opaque colour of one scheme entry (a:sysClr or a:srgbClr; the last one wins).
    DWORD ReadSchemeColor(const zXmlElement* entry) const;
    void ReadFontScheme(const zXmlElement* scheme);
    // The children of a:majorFont or a:minorFont into the table, keyed "a:latin", "a:ea",
    // "a:cs" or the script of an a:font; the first of a key stays.
    void ReadThemeFonts(std::unordered_map<std::u16string, std::unique_ptr<oxThemeFont>>& table,
                        const zXmlElement* fonts);

    // ------------------------------------------------ fonts
    // Fonts of the font table by face name; null for a name the table does not hold.
    oxFont* FindFont(const WCHAR* name) const;
    // Adds an entry to the font table unless its name is empty or already there (then it is
    // freed); 1 when stored.
    int AddFont(std::unique_ptr<oxFont> font);
    // The theme font a theme-font value names ("minorHAnsi"); null for another value or a slot
    // that resolved to nothing. Each slot is resolved once per import.
    oxThemeFont* FindThemeFont(const WCHAR* value);
    // The font of a slot bit (1 majorBidi ... 128 minorHAnsi) by the theme language's script,
    // else by the slot's fallback key; null when the slot was tried before or nothing fits.
    oxThemeFont* ResolveThemeFont(WORD bit);
    // The style part's font, and its face name (empty without a sheet or installed fonts).
    esFont* GetDefaultFont();
    zwstr GetDefaultFontName();

    // ------------------------------------------------ colours
    // A colour element's w:color or w:val with w:themeColor, w:themeShade and w:themeTint: the
    // theme reference when it resolves to exactly the colour, else the colour; def without one.
    DWORD ReadColor(const zXmlElement* element, DWORD def) const;
    // 0xFF00 | slot for a theme colour name of slot 1 to 11, else 0xFF01 (automatic).
    static DWORD GetThemeColorRef(const WCHAR* name);
    const esColorScheme& GetColorScheme() const { return m_scheme; }

    // ------------------------------------------------ styles and numbering
    // The style part, made empty on first use; the context owns it.
    oxStyles* GetStyles();
    oxPrgStyle* FindParaStyle(const WCHAR* id);
    oxRunStyle* FindCharStyle(const WCHAR* id);
    WORD GetDefaultFontIndex();
    // Reads the parsed numbering part; always 1.
    int ReadNumbering(const zXmlElement* root);
    // One w:abstractNum; 0 when it has no usable w:abstractNumId.
    int ReadAbstractNum(const zXmlElement* abstractNum);
    // The definition a w:numId names; null for 0, a negative or an unmapped id.
    oxAbstractNumbring* GetNumbering(int numId) const;

    // ------------------------------------------------ pages and tables
    // The client width of the last page's master; 0 without one.
    int GetPageClientWidth() const;
    // A table whose width was given in percent waits here (borrowed) for a section's width.
    void AddPercentTable(esTable* table);
    int GetPercentTableCount() const { return (int)m_percentTables.size(); }
    // Scales the waiting tables when the factor differs from 1 by more than 0.001; the list is
    // emptied in every case.
    void ScaleTables(float factor);

    // ------------------------------------------------ sections (oxcontext_sect.cpp)
    // A text page's main cell runs in at most this many columns.
    static constexpr int MaxColumns = 45;
    // One w:sectPr on the last page: section type, page size and margins, columns; a section
    // that ends inside the body (lastSection 0) starts a new text page, the last one reads its
    // headers and footers. The first argument is not used.
    void ReadSectPr(int unused, int lastSection, const zXmlElement* sectPr);
    // A w:cols on the page's main cell: 1, or 0 without a main cell.
    int ReadColumsInfo(esTextPage* page, const zXmlElement* cols);
    // A w:headerReference (header 1) or w:footerReference (0) read into the page's frame.
    void ReadHeaderFooter(int header, esTextPage* page, const zXmlElement* reference);

    int titlePage = 0;
    int evenAndOddHeaders = 0;
    zwstr eastAsianThemeLanguage, bidiThemeLanguage, themeLanguage;

    // ------------------------------------------------ VML shape types
    // Reads a "v:shapetype" and keeps it by its id: 1 when stored. 0 for a shape type that fails
    // to read, has no id, or whose id is held already (the first one stays).
    int ReadShapeType(const zXmlElement* element);
    // The shape type the id names; null without one.
    oxShape* FindShapeType(const WCHAR* id) const;
    int GetShapeTypeCount() const { return (int)m_shapeTypes.size(); }
    // The library shape of a read "v:shape": its own, or else a copy of its shape type's drawing
    // fitted into the shape's rectangle (flips mirror it), with the shape's rotation and margins.
    // Null when neither gives one. The caller owns the answer.
    esShapeBase* CreateShape(oxShape* shape);

    // ------------------------------------------------ package parts
    // Loads the part with its relationships and answers what fn answers for the parsed part; 0
    // when it cannot be read. The relationships are valid only inside fn. On success the theme's
    // colours are published to the document's masters.
    int ReadPart(const WCHAR* name, const std::function<int(zXmlDocument*)>& fn);
    // Reads and parses one part within the bounds: 1 parsed; 0 missing; -1 present but not
    // readable (could not be opened, too large, damaged or refused XML).
    int LoadPart(const WCHAR* name, zXmlDocument& document);
    // Reads a whole entry (opened here and closed again) within the bounds; 0 when it cannot be
    // opened, is empty, or passes a bound.
    int LoadEntry(zipFileItem& entry, std::vector<unsigned char>& bytes);
    // Pushes the map of the part's relationship part: 1, or 0 (nothing pushed) when there is
    // none or it cannot be read.
    int LoadRelationships(const WCHAR* partName);
    // Pops and frees the top map.
    void PopRelationships();
    int GetRelationshipDepth() const { return m_relationships.GetCount(); }
    // The record of the identifier in the top map; null without one.
    const oxRelationship* FindRelationship(const WCHAR* id) const;
    // Opens the identifier's target, lets fn read the open entry and closes it; 1 when fn ran.
    int OpenRelatedPart(const WCHAR* id, const std::function<void(zipFileItem*)>& fn);
    // The style-sheet image index of the picture the identifier names; 0xFFFF when there is
    // none. A picture is decoded once per import: the cache is keyed by its path in the package.
    WORD GetImageIndex(const WCHAR* id);
    int GetDecodedImageCount() const { return m_decodedImages; }
    // A metafile handle made from the placeable metafile the identifier names; null without one.
    HMETAFILE LoadMetafile(const WCHAR* id);
    // A metafile handle from the bytes of a placeable metafile: null when the bytes are shorter
    // than the 22-byte header, the key or the checksum is wrong, or the records do not fit.
    static HMETAFILE MetafileFromPlaceable(const unsigned char* bytes, size_t count);

private:
    using RelationshipMap = std::unordered_map<std::u16string, std::unique_ptr<oxRelationship>>;
    using ThemeFontTable = std::unordered_map<std::u16string, std::unique_ptr<oxThemeFont>>;

    RelationshipMap* TopRelationships() const;
    // Adds n to the bytes read in this import; 0 once the total passes MaxImportSize.
    int Account(long long n);
    // The resolved target of a picture or object relationship; empty for none and "../NULL".
    zwstr RelatedTarget(const WCHAR* id) const;
    void PublishColorScheme();

    zipArchive* m_pArchive = nullptr;
    esBaseDoc* m_pDocument = nullptr;
    esStyleSheet* m_pSheet = nullptr;
    std::unordered_map<std::u16string, std::unique_ptr<oxShape>> m_shapeTypes;
    std::unique_ptr<oxStyles> m_pStyles;
    std::vector<std::unique_ptr<oxAbstractNumbring>> m_abstractNums;
    std::unordered_map<int, oxAbstractNumbring*> m_abstractMap;
    std::unordered_map<int, oxAbstractNumbring*> m_numMap;
    WORD m_themeFontTried = 0;
    oxThemeFont* m_themeFontCache[8] = {};
    esObjStack m_relationships;
    std::unordered_map<std::u16string, std::unique_ptr<oxFont>> m_fonts;
    std::unordered_map<std::u16string, WORD> m_imageCache;
    esColorScheme m_scheme;
    ThemeFontTable m_majorFonts;
    ThemeFontTable m_minorFonts;
    std::vector<esTable*> m_percentTables;
    long long m_loaded = 0;
    int m_decodedImages = 0;
};
