#pragma once
// Character formatting of a .docx run (w:rPr): the run style that turns it into a registered
// esFont of the document's font sheet, with a face chosen per script of each character.
// The same object holds the run properties of a paragraph mark, of a paragraph or character
// style and of the document defaults.
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/import/docx/oxbase.h"

class zXmlElement;
class esFont;
class esText;
class oxContext;
class oxRunStyle;

// One entry of the font table (w:font). Only the name takes part in font choice.
class oxFont : public oxBase
{
public:
    ZOBJECT_IDENTITY_DECL(oxFont);

    oxFont(int mode, oxBase* parent);
    ~oxFont() override;

    // Reads a w:font; 0 when its name is missing or empty.
    BOOL Read(const zXmlElement* font, oxContext* context);
    // The installed face of exactly this name, looked up once; 0xFFFF when none is installed.
    WORD GetFontID();

    zwstr family, panose, name, altName, charset, pitch;
    BOOL notTrueType = 0;
    BOOL subsetted = 0;
    int fontId = -1;
};

// One font of a theme's font scheme.
class oxThemeFont : public oxBase
{
public:
    ZOBJECT_IDENTITY_DECL(oxThemeFont);

    oxThemeFont(int mode, oxBase* parent);
    ~oxThemeFont() override;

    // Reads a theme font (a:latin, a:ea, a:cs or a:font); 1 when its script is known.
    BOOL Read(const zXmlElement* font, oxContext* context);
    // The installed face of the typeface, looked up once; 0xFFFF when none is installed.
    WORD GetFontID();

    WORD charset = 0;
    zwstr script, typeface, panose, pitchFamily;
    int fontId = -1;
};

// What a run style chain answers for one script slot.
class oxFontRequest
{
public:
    oxFont* font = nullptr;
    int slot = 0;
    oxThemeFont* theme = nullptr;
    WORD faceId = 0xFFFF;
};

class oxRunStyle : public oxBase
{
public:
    ZOBJECT_IDENTITY_DECL(oxRunStyle);

    // Script slots of a character.
    enum
    {
        SlotNone = 0,
        SlotAscii = 1,
        SlotHighAnsi = 2,
        SlotComplex = 3,
        SlotEastAsian = 4,
    };
    // Bits of flags.
    enum : WORD
    {
        FlagCsFont = 0x0001,
        FlagAsciiFont = 0x0002,
        FlagHAnsiFont = 0x0004,
        FlagEastAsiaFont = 0x0008,
        FlagCsTheme = 0x0010,
        FlagAsciiTheme = 0x0020,
        FlagHAnsiTheme = 0x0040,
        FlagEastAsiaTheme = 0x0080,
        FlagRtl = 0x0100,
        FlagComplexStyle = 0x0400,
        FlagComplex = 0x0800,
    };
    // Bold, italic, shadow, outline, emboss and imprint: what text inside formulas keeps.
    static constexpr DWORD FormulaFontMask = 0x360C0;

    oxRunStyle(int mode, oxBase* parent);
    ~oxRunStyle() override;
    Z_NO_COPY(oxRunStyle);

    // The run's own font, made on first use as a clone of the parent's font (font 0 of the
    // sheet without a parent). Owned while it is not registered.
    esFont* GetFont(oxContext* context) override;
    BOOL QueryFont(oxFontRequest* request) override;

    // Reads the children of a w:rPr; 1.
    int Read(const zXmlElement* rPr, oxContext* context);
    void CopyFrom(const oxRunStyle* source);
    // Registers the own font and answers its index.
    WORD GetFontIndex(oxContext* context);
    // The font index for one character: the first character of each script slot decides the
    // font of the whole slot for this run style.
    WORD GetCharFontIndex(WCHAR c, oxContext* context);
    // The font index for a w:sym character of the named face, when that face is installed and
    // shows it; else as GetCharFontIndex.
    WORD GetSymbolFontIndex(WCHAR c, const WCHAR* face, oxContext* context);
    // Appends count characters to target with the run's formatting. Superscript and subscript
    // runs go into a script template (a single digit into a superscript-digit object), unless
    // the target is the still empty box of a script of that kind already; text outside a
    // paragraph keeps only FormulaFontMask from then on. flags is not used.
    void AppendText(esText* target, const WCHAR* chars, int count, oxContext* context, DWORD flags = 0);
    // The previous mask.
    DWORD LimitFontFlags();
    int GetBaselineShift() const { return -position; }

    int ClassifyChar(WCHAR c) const;
    int GetScriptSlot(WCHAR c) const;

    int position = 0;
    BOOL eastAsianChinese = 0;
    WORD flags = 0;
    DWORD fontFlagMask = 0xFFFFFFFF;
    int hint = 0;
    zwstr bidiLanguage, eastAsianLanguage, language;
    oxFont* asciiFont = nullptr;
    oxFont* csFont = nullptr;
    oxFont* eastAsianFont = nullptr;
    oxFont* hAnsiFont = nullptr;
    esFont* font = nullptr;
    WORD fontIndexCache[5] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    int vertAlign = 0;
    oxThemeFont* asciiTheme = nullptr;
    oxThemeFont* csTheme = nullptr;
    oxThemeFont* eastAsianTheme = nullptr;
    oxThemeFont* hAnsiTheme = nullptr;

private:
    esFont* MakeCharFont(WCHAR c, int slot, oxContext* context);
    void ReadUnderline(const zXmlElement* e);
    void ReadFonts(const zXmlElement* e, oxContext* context);
    void ReadLanguages(const zXmlElement* e);
    void DropOwnFont();
};
