// Run properties of the .docx import and the choice of a font per character.
#include "document/import/docx/oxrunstyle.h"
#include "base/zxml.h"
#include "document/core/essettings.h"
#include "document/core/eptext.h"
#include "document/formula/estemplates.h"
#include "document/import/docx/oxcontext.h"
#include "document/para/espara.h"
#include "document/tables/esintext.h"
#include "document/text/estext.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include <algorithm>
#include <string_view>

// Turns the w:rPr properties of a run into fonts registered with the document's font sheet and
// appends the run's text in them. Read fills a private clone of the inherited font and the slots
// for named and theme fonts. AppendText then passes characters to GetCharFontIndex, which sorts
// them by script, asks QueryFont for a face and registers the result. An m_wIndex of 0xFFFF marks
// a font still owned here; any other index means the sheet holds it. Reading has to come before
// registering, because Read writes straight into the font object.
const WCHAR oxFont::classid_oxFont[] = u"oxFont";
const WCHAR oxThemeFont::classid_oxThemeFont[] = u"oxThemeFont";
const WCHAR oxRunStyle::classid_oxRunStyle[] = u"oxRunStyle";

ZOBJECT_IDENTITY(oxFont, oxBase)
ZOBJECT_IDENTITY(oxThemeFont, oxBase)
ZOBJECT_IDENTITY(oxRunStyle, oxBase)

namespace
{
// Font flag bits written here.
const DWORD FontStrike = 0x10;
const DWORD FontDoubleStrike = 0x20;
const DWORD FontEmboss = 0x40;
const DWORD FontImprint = 0x80;
// Covers the on bit 0x1000 and the four code bits 0x0F00, so clearing this mask removes an
// inherited underline whole. Outline at 0x2000 lies just above it.
const DWORD FontUnderlineBits = 0x1F00;
const DWORD FontUnderline = 0x1000;
const DWORD FontOutline = 0x2000;
const DWORD FontShadow = 0x4000;
const DWORD FontBold = 0x10000;
const DWORD FontItalic = 0x20000;

// The face of exactly this name: a face the font list would only substitute counts as not
// installed, so the reader does not branch on what the machine happens to hold.
WORD InstalledFaceID(const WCHAR* name)
{
    // Without a name or a font list the answer is 0xFFFF, which MakeCharFont takes as a sign to
    // keep the run's own face.
    if (!name || !name[0] || !esSetting::m_pFontList) return 0xFFFF;
    esFontItem* item = esSetting::m_pFontList->Find(name);
    return item ? item->GetFontID() : (WORD)0xFFFF;
}

// A decimal attribute in 64 bits: a sign and digits, nothing else; false otherwise.
bool ReadWide(const zXmlAttribute* a, long long& out)
{
    std::u16string_view v = oxView(a->toString());
    size_t i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == u'-' || v[i] == u'+')) negative = v[i++] == u'-';
    // An empty value and a lone sign are no number. On failure out stays unset, so callers may use
    // it only after true.
    if (i == v.size()) return false;
    long long n = 0;
    for (; i < v.size(); ++i)
    {
        if (v[i] < u'0' || v[i] > u'9') return false;
        // Digits past this bound are still checked but no longer added. That keeps n below 10^13,
        // so the callers' factors of 50 and 141 cannot overflow 64 bits.
        if (n < 1000000000000LL) n = n * 10 + (v[i] - u'0');
    }
    out = negative ? -n : n;
    return true;
}

// w:val true; absent counts as absentValue.
bool ValTrue(const zXmlElement* e, bool absentValue)
{
    const zXmlAttribute* val = e->FindAttribute(u"w:val");
    return val ? val->IsTrue() != 0 : absentValue;
}

// The code goes into bits 8 to 11 of the font flags, so it has to stay within 0 to 15. Names not
// listed, "none" among them, give -1.
int UnderlineCode(const WCHAR* value)
{
    static const struct
    {
        const char16_t* name;
        int code;
    } kCodes[] = {
        {u"single", 0},          {u"words", 0},           {u"double", 1},          {u"thick", 2},
        {u"dotted", 3},          {u"dotDotDash", 3},      {u"dottedHeavy", 4},     {u"dash", 5},
        {u"dashedHeavy", 6},     {u"dashLong", 7},        {u"dashLongHeavy", 8},   {u"dotDash", 9},
        {u"dashDotHeavy", 10},   {u"dashDotDotHeavy", 12}, {u"wave", 13},          {u"wavyHeavy", 14},
        {u"wavyDouble", 15},
    };
    std::u16string_view v = oxView(value);
    for (const auto& c : kCodes)
        if (v == c.name) return c.code;
    return -1;
}

// The Latin-1 characters an East Asian font shows, by language.
bool InEastAsianLatin1(WCHAR c, bool chinese)
{
    static const WCHAR kChinese[] = u"\u00E0\u00E1\u00E8\u00E9\u00EA\u00EC\u00ED\u00F2\u00F3\u00F9\u00FA\u00FC";
    static const WCHAR kOther[] = u"\u00A1\u00A4\u00A7\u00A8\u00AA\u00AD\u00AF\u00B0\u00B1\u00B2\u00B3\u00B4"
                                  u"\u00B6\u00B7\u00B8\u00B9\u00BA\u00BC\u00BD\u00BE\u00BF\u00D7\u00F7";
    // The two sets differ: U+00E9 is found for Chinese alone, U+00B0 for the other languages
    // alone.
    return oxView(chinese ? kChinese : kOther).find(c) != std::u16string_view::npos;
}
} // namespace

// ---------------------------------------------------------------- oxFont, oxThemeFont

oxFont::oxFont(int mode, oxBase* parent) : oxBase(mode, parent) {}
oxFont::~oxFont() {}

// Has to run before GetFontID, which keeps its first answer even if the name changes later. On
// failure no member has been touched.
BOOL oxFont::Read(const zXmlElement* e, oxContext*)
{
    const zXmlAttribute* attribute = e ? e->FindAttribute(u"w:name") : nullptr;
    if (!attribute || !attribute->toString()[0]) return 0;
    name = attribute->toString();
    for (zXmlNode* n = e->FirstChild(); n; n = n->NextSibling())
    {
        const zXmlElement* child = oxElement(n);
        if (!child) continue;
        std::u16string_view childName = oxName(child);
        const zXmlAttribute* val = child->FindAttribute(u"w:val");
        const WCHAR* text = val ? val->toString() : u"";
        if (childName == u"w:family")
            family = text;
        else if (childName == u"w:panose1")
            panose = text;
        else if (childName == u"w:pitch")
            pitch = text;
        else if (childName == u"w:altName")
            altName = text;
        else if (childName == u"w:charset")
        {
            const zXmlAttribute* set = child->FindAttribute(u"w:characterSet");
            charset = set ? set->toString() : u"";
        }
        else if (childName == u"w:notTrueType")
            notTrueType = val && val->IsTrue();
        else if (childName == u"w:saveSubsetFonts")
            subsetted = val && val->IsTrue();
    }
    return 1;
}

WORD oxFont::GetFontID()
{
    // -1 means not looked up yet. A failed lookup is stored as 65535, which is not negative, so it
    // is not repeated either.
    if (fontId < 0) fontId = InstalledFaceID(name);
    return (WORD)fontId;
}

oxThemeFont::oxThemeFont(int mode, oxBase* parent) : oxBase(mode, parent) {}
oxThemeFont::~oxThemeFont() {}

BOOL oxThemeFont::Read(const zXmlElement* e, oxContext* context)
{
    if (!e) return 0;
    for (const zXmlAttribute* a = e->Attributes().GetHead(); a; a = a->Next())
    {
        std::u16string_view name = oxView(a->GetName());
        if (name == u"typeface")
            typeface = a->toString();
        else if (name == u"script")
            script = a->toString();
        else if (name == u"panose")
            panose = a->toString();
        else if (name == u"pitchFamily")
            pitchFamily = a->toString();
        else if (name == u"charset")
            charset = a->toByte(0);
    }
    // A typeface may be missing or empty; the context's default font name then stands in, so that
    // GetFontID has a face to look up.
    if ((!typeface.Str() || !typeface.Str()[0]) && context) typeface = context->GetDefaultFontName();
    // Elements other than a:font are told apart by their own name: a:latin gets the script text
    // "a:latin". Only an a:font depends on its script attribute, and without one the result is 0.
    if (oxName(e) != u"a:font") script = e->GetName();
    return script.Str() && script.Str()[0];
}

WORD oxThemeFont::GetFontID()
{
    if (fontId < 0) fontId = InstalledFaceID(typeface);
    return (WORD)fontId;
}

// ---------------------------------------------------------------- oxRunStyle

oxRunStyle::oxRunStyle(int mode, oxBase* parent) : oxBase(mode, parent) {}

oxRunStyle::~oxRunStyle()
{
    DropOwnFont();
}

void oxRunStyle::DropOwnFont()
{
    // A registered font belongs to the sheet, so only the pointer is dropped; deleting it would
    // leave the sheet with a dangling entry.
    if (font && font->m_wIndex == 0xFFFF) delete font;
    font = nullptr;
}

esFont* oxRunStyle::GetFont(oxContext* context)
{
    if (font) return font;
    esFont* model = nullptr;
    // The parent builds its own font first if it has none, so the call climbs until a font exists.
    // The clone is a snapshot: later changes to the parent's font do not reach it.
    if (m_pParent) model = m_pParent->GetFont(context);
    if (!model && context && context->GetStyleSheet())
        model = context->GetStyleSheet()->GetFont(0, 1.0f);
    font = model ? model->Clone() : new esFont();
    // Marks the clone as private whatever index its model had. Without this DropOwnFont would not
    // delete it and GetFontIndex would take it for registered.
    font->m_wIndex = 0xFFFF;
    return font;
}

BOOL oxRunStyle::QueryFont(oxFontRequest* request)
{
    oxThemeFont* theme = nullptr;
    oxFont* found = nullptr;
    switch (request->slot)
    {
    case SlotAscii:
        theme = asciiTheme;
        found = asciiFont;
        break;
    case SlotHighAnsi:
        theme = hAnsiTheme;
        found = hAnsiFont;
        break;
    case SlotComplex:
        theme = csTheme;
        found = csFont;
        // Complex script without a font of its own borrows the high ANSI pair, but only when both
        // complex entries are empty.
        if (!theme && !found)
        {
            theme = hAnsiTheme;
            found = hAnsiFont;
        }
        break;
    case SlotEastAsian:
        theme = eastAsianTheme;
        found = eastAsianFont;
        break;
    default:
        break;
    }
    // Within one style a theme font wins over a named font for the same slot. The named one counts
    // only if the theme entry is null, which is also the case when its name was not found.
    if (theme)
    {
        request->theme = theme;
        return 1;
    }
    if (found)
    {
        request->font = found;
        return 1;
    }
    // Nothing set here for this slot, SlotNone included, so the question goes on to the base
    // class.
    return oxBase::QueryFont(request);
}

int oxRunStyle::Read(const zXmlElement* rPr, oxContext* context)
{
    // Guarantees a non-null font for the loop below, and for callers even when there is no rPr.
    GetFont(context);
    if (!rPr) return 1;
    for (zXmlNode* n = rPr->FirstChild(); n; n = n->NextSibling())
    {
        const zXmlElement* e = oxElement(n);
        if (!e) continue;
        std::u16string_view name = oxName(e);
        const zXmlAttribute* val = e->FindAttribute(u"w:val");
        // Taken anew for each element, because w:rStyle replaces the font object and a reference
        // kept across the loop would dangle.
        DWORD& f = font->m_dwFlags;
        if (name == u"w:b" || name == u"w:i")
        {
            // A false value clears what a style gave: a run marked not bold is not bold.
            DWORD bit = name == u"w:b" ? FontBold : FontItalic;
            // The element without w:val switches the property on. A value that is neither true nor
            // false leaves the inherited bit alone.
            if (ValTrue(e, true))
                f |= bit;
            else if (val && (val->IsFalse() || val->ValueIs(u"off")))
                f &= ~bit;
        }
        else if (name == u"w:bCs" || name == u"w:iCs")
        {
            if (ValTrue(e, true)) flags |= FlagComplexStyle;
        }
        else if (name == u"w:cs")
            flags |= FlagComplex;
        else if (name == u"w:rtl")
            flags |= FlagRtl;
        else if (name == u"w:color")
            font->SetColor(context ? context->ReadColor(e, 0xFF01) : (val ? val->toColor() : 0xFF01));
        else if (name == u"w:highlight")
        {
            if (val) font->m_crBack = val->toColor();
        }
        else if (name == u"w:strike")
        {
            // Single and double strike exclude each other: each element first clears the other's
            // bit, so at most one is set afterwards.
            f &= ~FontDoubleStrike;
            if (ValTrue(e, false))
                f |= FontStrike;
            else
                f &= ~FontStrike;
        }
        else if (name == u"w:dstrike")
        {
            f &= ~FontStrike;
            if (ValTrue(e, false))
                f |= FontDoubleStrike;
            else
                f &= ~FontDoubleStrike;
        }
        else if (name == u"w:emboss")
        {
            if (ValTrue(e, false)) f |= FontEmboss;
        }
        else if (name == u"w:imprint")
        {
            if (ValTrue(e, false)) f |= FontImprint;
        }
        else if (name == u"w:outline")
        {
            if (ValTrue(e, false)) f |= FontOutline;
        }
        else if (name == u"w:shadow")
        {
            // Shadow takes the place of emboss and imprint, so both bits go when it is set; a
            // false value changes nothing.
            if (ValTrue(e, false)) f = (f & ~(FontEmboss | FontImprint)) | FontShadow;
        }
        else if (name == u"w:sz")
        {
            // A w:sz of 24 is 12 points and gives 1200; 0 gives 1, and 1311 or more gives 65535. A
            // malformed number keeps the inherited height.
            long long v;
            // Half-points to hundredths of a point, kept within what a height can hold.
            if (val && ReadWide(val, v)) font->m_nHeight = (int)std::clamp(v * 50, 1LL, 65535LL);
        }
        else if (name == u"w:position")
        {
            // A value of 6 gives 6 * 141 / 2 = 423; odd products are cut toward zero, so 5 gives
            // 352. The product is formed in 64 bits and clamped before it is narrowed to int.
            long long v;
            if (val && ReadWide(val, v))
                position = (int)std::clamp(v * 141 / 2, -(1LL << 30), 1LL << 30);
        }
        else if (name == u"w:u")
            ReadUnderline(e);
        else if (name == u"w:vertAlign")
        {
            // 2 and 1 are the values AppendText tests for raised and lowered text; other values of
            // w:val leave vertAlign as it is.
            if (val && val->ValueIs(u"superscript"))
                vertAlign = 2;
            else if (val && val->ValueIs(u"subscript"))
                vertAlign = 1;
        }
        else if (name == u"w:rFonts")
            ReadFonts(e, context);
        else if (name == u"w:lang")
            ReadLanguages(e);
        else if (name == u"w:rStyle")
        {
            if (val && context)
            {
                // The copy replaces the font, flags and font slots gathered so far, so direct
                // formatting overrides the style only when it follows w:rStyle. A style that names
                // itself is skipped.
                if (oxRunStyle* style = context->FindCharStyle(val->toString()))
                    if (style != this) CopyFrom(style);
                // CopyFrom leaves font null when the style has none, and the next element would
                // dereference it.
                GetFont(context);
            }
        }
    }
    return 1;
}

void oxRunStyle::ReadUnderline(const zXmlElement* e)
{
    const zXmlAttribute* val = e->FindAttribute(u"w:val");
    // Without w:val an inherited underline stays as it is, whereas "none" or an unknown name
    // removes it below.
    if (!val) return;
    DWORD& f = font->m_dwFlags;
    f &= ~FontUnderlineBits;
    int code = UnderlineCode(val->toString());
    if (code < 0) return;
    const zXmlAttribute* colour = e->FindAttribute(u"w:color");
    font->m_crUnderline = colour ? colour->toColor() : 0xFF01;
    // The separate on bit tells a single underline, code 0, from no underline. Wave is code 13:
    // 0x1000 | 0xD00 = 0x1D00.
    f |= FontUnderline | ((DWORD)code << 8);
}

void oxRunStyle::ReadFonts(const zXmlElement* e, oxContext* context)
{
    for (const zXmlAttribute* a = e->Attributes().GetHead(); a; a = a->Next())
    {
        std::u16string_view name = oxView(a->GetName());
        const WCHAR* v = a->toString();
        // Inside this method the name font means this helper and hides the member. The flag bit
        // records that the attribute was present, even when the lookup found nothing and the slot
        // is null.
        auto font = [&](oxFont*& slot, WORD bit)
        {
            slot = context ? context->FindFont(v) : nullptr;
            flags |= bit;
        };
        auto theme = [&](oxThemeFont*& slot, WORD bit)
        {
            slot = context ? context->FindThemeFont(v) : nullptr;
            flags |= bit;
        };
        if (name == u"w:ascii")
            font(asciiFont, FlagAsciiFont);
        else if (name == u"w:hAnsi")
            font(hAnsiFont, FlagHAnsiFont);
        else if (name == u"w:eastAsia")
            font(eastAsianFont, FlagEastAsiaFont);
        else if (name == u"w:cs")
            font(csFont, FlagCsFont);
        else if (name == u"w:asciiTheme")
            theme(asciiTheme, FlagAsciiTheme);
        else if (name == u"w:hAnsiTheme")
            theme(hAnsiTheme, FlagHAnsiTheme);
        else if (name == u"w:eastAsiaTheme")
            theme(eastAsianTheme, FlagEastAsiaTheme);
        else if (name == u"w:cstheme")
            theme(csTheme, FlagCsTheme);
        else if (name == u"w:hint")
        {
            // Only hint 4 changes how ClassifyChar and GetScriptSlot sort characters.
            if (a->ValueIs(u"cs"))
                hint = 3;
            else if (a->ValueIs(u"eastAsia", u"eastArea"))
                hint = 4;
            else
                hint = 0;
        }
    }
}

void oxRunStyle::ReadLanguages(const zXmlElement* e)
{
    for (const zXmlAttribute* a = e->Attributes().GetHead(); a; a = a->Next())
    {
        std::u16string_view name = oxView(a->GetName());
        if (name == u"w:bidi")
            bidiLanguage = a->toString();
        else if (name == u"w:val")
            language = a->toString();
        else if (name == u"w:eastAsia")
        {
            eastAsianLanguage = a->toString();
            // Matches "zh" anywhere in the tag, so zh-CN and zh-TW both count. It selects the
            // Chinese Latin-1 set and widens the East Asian ranges in ClassifyChar.
            eastAsianChinese = oxView(a->toString()).find(u"zh") != std::u16string_view::npos;
        }
    }
}

void oxRunStyle::CopyFrom(const oxRunStyle* source)
{
    // Copying onto itself has to stop here, since the next step deletes the very font that would
    // be cloned.
    if (source == this) return;
    DropOwnFont();
    // A null source drops the private font and leaves all other members as they were.
    if (!source) return;
    eastAsianChinese = source->eastAsianChinese;
    flags = source->flags;
    hint = source->hint;
    bidiLanguage = source->bidiLanguage;
    eastAsianLanguage = source->eastAsianLanguage;
    language = source->language;
    // These entries are shared pointers into other objects' data. The destructor releases none of
    // them, so they have to outlive this style.
    asciiFont = source->asciiFont;
    csFont = source->csFont;
    eastAsianFont = source->eastAsianFont;
    hAnsiFont = source->hAnsiFont;
    asciiTheme = source->asciiTheme;
    csTheme = source->csTheme;
    eastAsianTheme = source->eastAsianTheme;
    hAnsiTheme = source->hAnsiTheme;
    fontFlagMask = source->fontFlagMask;
    std::copy(std::begin(source->fontIndexCache), std::end(source->fontIndexCache), fontIndexCache);
    if (source->font)
    {
        // Cloned even when the source's font is registered, so that Read can change the copy
        // without altering the sheet's font.
        font = source->font->Clone();
        font->m_wIndex = 0xFFFF;
    }
}

// Swaps in the formula mask, which drops strike and underline bits, and returns the old mask so
// that a caller can put it back. Call it before the first character: slots already in
// fontIndexCache keep the index they have.
DWORD oxRunStyle::LimitFontFlags()
{
    DWORD previous = fontFlagMask;
    fontFlagMask = FormulaFontMask;
    return previous;
}

WORD oxRunStyle::GetFontIndex(oxContext* context)
{
    if (!font)
    {
        // No font was ever made here, so nothing is registered. Index 0 answers for a style
        // directly under the context or without a parent, the context's default for one nested
        // deeper.
        if (!m_pParent || m_pParent == context || !context) return 0;
        return context->GetDefaultFontIndex();
    }
    if (font->m_wIndex == 0xFFFF)
    {
        if (!context || !context->GetStyleSheet()) return 0;
        esStyleSheet* sheet = context->GetStyleSheet();
        // Masked before registration, because the sheet looks the font up or stores it with these
        // flags.
        font->m_dwFlags &= fontFlagMask;
        int index = sheet->GetIndex(font);
        // The object is handed over with GetIndex and is not touched again; the pointer to keep is
        // the one the sheet returns for the index.
        font = nullptr;
        if (index < 0) return 0;
        font = sheet->GetFont(index, 1.0f);
    }
    return font->m_wIndex;
}

// Returns the slot numbers of the enum, testing ascending upper bounds, so the order of the lines
// matters. Many ranges depend on the East Asian hint: U+0416 is slot 2 without it and 4 with it,
// while U+4E00 is 4 either way.
int oxRunStyle::ClassifyChar(WCHAR c) const
{
    const bool ea = hint == 4;
    if (c < 0x80) return 1;
    if (c <= 0xFF) return ea && InEastAsianLatin1(c, eastAsianChinese) ? 4 : 2;
    // Here the hint alone is not enough: the language has to be Chinese or an East Asian theme
    // font has to be named.
    if (c <= 0x2AF) return ea && (eastAsianChinese || (flags & FlagEastAsiaTheme)) ? 4 : 2;
    if (c <= 0x4FF) return ea ? 4 : 2;
    if (c <= 0x7BF) return 1;
    if (c <= 0x11FF) return 4;
    if (c <= 0x1EFF) return ea && eastAsianChinese ? 4 : 2;
    if (c <= 0x1FFF) return 2;
    if (c <= 0x27BF) return ea ? 4 : 2;
    if (c <= 0xDFFF) return 4;
    if (c <= 0xF8FF) return ea ? 4 : 2;
    if (c <= 0xFAFF) return 4;
    if (c <= 0xFB1C) return ea ? 4 : 2;
    if (c <= 0xFDFF) return 1;
    if (c <= 0xFE6F) return 4;
    if (c <= 0xFEFE) return 1;
    if (c <= 0xFFEF) return 4;
    // U+FFF0 and above belong to no script slot; QueryFont then finds nothing in this style
    // itself.
    return 0;
}

int oxRunStyle::GetScriptSlot(WCHAR c) const
{
    int slot = ClassifyChar(c);
    // In a right-to-left run even digits and Latin letters use the complex font. Only characters
    // classed as East Asian under an East Asian hint keep their slot.
    if ((flags & FlagRtl) && !(slot == 4 && hint == 4)) return SlotComplex;
    return slot;
}

WORD oxRunStyle::GetCharFontIndex(WCHAR c, oxContext* context)
{
    int slot = GetScriptSlot(c);
    if (fontIndexCache[slot] == 0xFFFF)
    {
        esFont* chosen = MakeCharFont(c, slot, context);
        // Index 0 is returned but not cached, so a later call that has a style sheet can still
        // fill the slot.
        if (!chosen) return 0;
        fontIndexCache[slot] = chosen->m_wIndex;
    }
    return fontIndexCache[slot];
}

WORD oxRunStyle::GetSymbolFontIndex(WCHAR c, const WCHAR* face, oxContext* context)
{
    esFontList* list = esSetting::m_pFontList;
    esFontItem* item = list && face && face[0] ? list->Find(face) : nullptr;
    // The result bypasses fontIndexCache, since a symbol's face must not become the face of
    // ordinary text in the same slot.
    if (item && item->IsHasChar(c) && context && context->GetStyleSheet())
    {
        esFont* clone = GetFont(context)->Clone();
        clone->m_wIndex = 0xFFFF;
        clone->m_wFontID = item->GetFontID();
        if (GetScriptSlot(c) == SlotEastAsian)
            clone->m_wRefFont1 = item->GetFontID();
        else
            clone->m_wRefFont2 = item->GetFontID();
        clone->m_dwFlags &= fontFlagMask;
        int index = context->GetStyleSheet()->GetIndex(clone);
        return index < 0 ? (WORD)0 : (WORD)index;
    }
    return GetCharFontIndex(c, context);
}

esFont* oxRunStyle::MakeCharFont(WCHAR c, int slot, oxContext* context)
{
    if (!context || !context->GetStyleSheet()) return nullptr;
    esStyleSheet* sheet = context->GetStyleSheet();
    oxFontRequest request;
    request.slot = slot;
    // The context is asked only after the style's own chain gave no answer.
    if (!QueryFont(&request)) context->QueryFont(&request);

    esFont* own = GetFont(context);
    WORD candidate = own->m_wFontID;
    if (request.theme)
        candidate = request.theme->GetFontID();
    else if (request.font)
        candidate = request.font->GetFontID();
    // A face that is not installed leaves the run with the one it already has.
    if (candidate == 0xFFFF) candidate = own->m_wFontID;

    if (esFontList* list = esSetting::m_pFontList)
    {
        esFontItem* item = candidate < list->GetFontCount() ? list->GetFont(candidate) : nullptr;
        // An installed face may still lack the character; the font list then proposes one,
        // starting from the candidate.
        if (!item || !item->IsHasChar(c)) candidate = list->CheckCharFont(c, candidate);
    }

    // The own font can serve as it is only if the face matches, it is registered and the mask
    // would remove nothing. Otherwise a clone is registered and the own font stays unchanged.
    if (candidate != own->m_wFontID || own->m_wIndex == 0xFFFF ||
        (own->m_dwFlags & fontFlagMask) != own->m_dwFlags)
    {
        esFont* clone = own->Clone();
        clone->m_wIndex = 0xFFFF;
        clone->m_wFontID = candidate;
        // Characters above U+00FF set the first reference font even outside the East Asian slot,
        // as U+0416 does in slot 2.
        if (slot == SlotEastAsian || c > 0xFF)
            clone->m_wRefFont1 = candidate;
        else
            clone->m_wRefFont2 = candidate;
        clone->m_dwFlags &= fontFlagMask;
        int index = sheet->GetIndex(clone);
        // A refused registration falls back to font 0 of the sheet, so the result still has a
        // usable index.
        return sheet->GetFont(index < 0 ? 0 : index, 1.0f);
    }
    return own;
}

namespace
{
// Script template kinds: one box, raised (0x40) or lowered (0x80).
const DWORD ScriptSuper = 0x16000041;
const DWORD ScriptSub = 0x16000081;
const DWORD ScriptKindBits = 0xC0;

// Appends obj as an in-text object; a text that refuses it leaves it to be deleted here.
void AppendObject(esText* target, esChrObj* obj)
{
    if (!target->AppendChrObj(obj)) delete obj;
}
} // namespace

void oxRunStyle::AppendText(esText* target, const WCHAR* chars, int count, oxContext* context, DWORD)
{
    if (!target || !chars || count <= 0) return;
    esFontSheet* sheet = context ? context->GetStyleSheet() : nullptr;

    DWORD script = vertAlign == 2 ? ScriptSuper : vertAlign == 1 ? ScriptSub : 0;
    if (script && target->IsNothingVisible(0, -1))
    {
        // Text already inside an empty script box of that kind is not wrapped again.
        esObject* owner = target->GetGrand();
        if (owner && owner->isOf(esTmplScript::ID()) &&
            (static_cast<esTmplScript*>(owner)->GetStyle() & script & ScriptKindBits))
            script = 0;
    }
    if (script)
    {
        if (count == 1 && chars[0] >= u'0' && chars[0] <= u'9')
        {
            auto* digit = new esTmplSuper;
            // Moves the raised or lowered bit up by two: raised 2 becomes 2 | 0x100 = 0x102,
            // lowered 2 becomes 0x202. No run font is involved on this path.
            digit->CreateItem((DWORD)(chars[0] - u'0') | ((script & ScriptKindBits) << 2), sheet);
            AppendObject(target, digit);
            return;
        }
        auto* box = new esTmplScript;
        box->CreateItem(script, sheet);
        esEquBox* first = box->First();
        esText* inner = first ? first->GetFirst() : nullptr;
        // If the box has no inner text the append is not tried, so in both failing cases the box
        // is still owned here and has to be deleted.
        if (!inner || !target->AppendChrObj(box))
        {
            delete box;
            return;
        }
        // From here the characters go into the box, not into the caller's text.
        target = inner;
    }
    if (!target->isKindOf(esPara::ID())) fontFlagMask = FormulaFontMask;

    // The callback writes from at onward and returns the new end. Each input character fills at
    // most one cell, so count cells are enough even though some are dropped.
    target->doAppendText(count, [&](int at, WCHAR* text, WORD* fonts) {
        for (int i = 0; i < count; i++)
        {
            const WCHAR c = epGetMathChar(chars[i], 0);
            if (!c) continue;
            if (c == 0x00B2 || c == 0x00B3)
            {
                // A text that already holds its limit of objects loses this character instead of
                // getting a cell without an object.
                if (target->GetObjCount() >= ES_MAX_TEXT_OBJS) continue;
                auto* power = new esTmplSuper;
                // U+00B2 is 178, and 178 + 80 = 258 = 0x102, the same code as a raised digit 2
                // above; U+00B3 gives 0x103.
                power->CreateItem((DWORD)c + 80, sheet);
                const int k = target->AppendChrObjt(power);
                power->SetPos(at);
                text[at] = power->GetPlaceHolder();
                // For a placeholder cell this array holds the object's number in the text, not a
                // font index.
                fonts[at] = (WORD)k;
                ++at;
                continue;
            }
            const WORD index = GetCharFontIndex(c, context);
            text[at] = c;
            fonts[at] = index;
            ++at;
        }
        return at;
    });
}
