#pragma once
// Fonts, font families and collections, and string formats of the GDI+ stand-in.
#include "gdiplus_types.h"

#include <memory>
#include <vector>

namespace Gdiplus
{

class Graphics;
class FontCollection;
namespace detail
{
// The stand-in's own state (gdiplus_internal.h).
struct FontFamilyData;
struct FontCollectionData;
} // namespace detail

#ifndef LF_FACESIZE
#define LF_FACESIZE 32
#endif

// A family resolved through the library's font configuration (Windows face names map to free fonts).
class FontFamily
{
public:
    FontFamily();
    FontFamily(const WCHAR* name, const FontCollection* fontCollection = nullptr);
    ~FontFamily();
    FontFamily(const FontFamily&) = delete;
    FontFamily& operator=(const FontFamily&) = delete;

    static const FontFamily* GenericSansSerif();
    static const FontFamily* GenericSerif();
    static const FontFamily* GenericMonospace();

    FontFamily* Clone() const;
    // The name asked for when it was found, else the font's own family name.
    Status GetFamilyName(WCHAR name[LF_FACESIZE], WORD language = 0) const;
    BOOL IsAvailable() const;
    BOOL IsStyleAvailable(INT style) const;
    // Design metrics: units per em, cell ascent and descent (Windows metrics) and line spacing.
    UINT16 GetEmHeight(INT style) const;
    UINT16 GetCellAscent(INT style) const;
    UINT16 GetCellDescent(INT style) const;
    UINT16 GetLineSpacing(INT style) const;
    Status GetLastStatus() const;

    // The library's own access.
    const detail::FontFamilyData* Data() const { return data_.get(); }
    const std::shared_ptr<detail::FontFamilyData>& SharedData() const { return data_; }
    void Assign(std::shared_ptr<detail::FontFamilyData> data);

private:
    Status SetStatus(Status s) const;
    std::shared_ptr<detail::FontFamilyData> data_;
    mutable Status lastResult_ = Ok;
};

class FontCollection
{
public:
    FontCollection();
    virtual ~FontCollection();
    FontCollection(const FontCollection&) = delete;
    FontCollection& operator=(const FontCollection&) = delete;

    INT GetFamilyCount() const;
    Status GetFamilies(INT numSought, FontFamily* gpfamilies, INT* numFound) const;
    Status GetLastStatus() const;

    const detail::FontCollectionData& Data() const { return *data_; }

protected:
    Status SetStatus(Status s) const;
    std::unique_ptr<detail::FontCollectionData> data_;
    mutable Status lastResult_ = Ok;
};

class InstalledFontCollection : public FontCollection
{
public:
    InstalledFontCollection();
    ~InstalledFontCollection() override;
};

// Fonts loaded from files or memory for this process only.
class PrivateFontCollection : public FontCollection
{
public:
    PrivateFontCollection();
    ~PrivateFontCollection() override;
    Status AddFontFile(const WCHAR* filename);
    Status AddMemoryFont(const VOID* memory, INT length);
};

namespace detail
{
struct FontData; // the stand-in's own state (gdiplus_internal.h)
}

class Font
{
public:
    Font(HDC hdc);
    Font(HDC hdc, const LOGFONTW* logfont);
    Font(HDC hdc, const HFONT hfont);
    Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
    Font(const WCHAR* familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint,
         const FontCollection* fontCollection = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    Font* Clone() const;
    Status GetLogFontW(const Graphics* g, LOGFONTW* logfontW) const;
    BOOL IsAvailable() const;
    INT GetStyle() const;
    REAL GetSize() const;
    Unit GetUnit() const;
    // Line spacing in the graphics' page units.
    REAL GetHeight(const Graphics* graphics) const;
    // Line spacing in pixels at the resolution.
    REAL GetHeight(REAL dpi) const;
    Status GetFamily(FontFamily* family) const;
    Status GetLastStatus() const;

    const detail::FontData& Data() const { return *data_; }

private:
    explicit Font(std::unique_ptr<detail::FontData> data);
    void InitFromLogFont(HDC hdc, const LOGFONTW* logfont);
    Status SetStatus(Status s) const;
    std::unique_ptr<detail::FontData> data_;
    mutable Status lastResult_ = Ok;
};

class StringFormat
{
public:
    StringFormat(INT formatFlags = 0, WORD language = 0);
    StringFormat(const StringFormat* format);
    ~StringFormat();
    StringFormat(const StringFormat&) = delete;
    StringFormat& operator=(const StringFormat&) = delete;

    // Padding of a sixth of an em on each side, trimming by character.
    static const StringFormat* GenericDefault();
    // No padding, no trimming, fits the black box, no clipping.
    static const StringFormat* GenericTypographic();

    StringFormat* Clone() const;
    Status SetFormatFlags(INT flags);
    INT GetFormatFlags() const;
    Status SetAlignment(StringAlignment align);
    StringAlignment GetAlignment() const;
    Status SetLineAlignment(StringAlignment align);
    StringAlignment GetLineAlignment() const;
    Status SetHotkeyPrefix(HotkeyPrefix hotkeyPrefix);
    HotkeyPrefix GetHotkeyPrefix() const;
    Status SetTabStops(REAL firstTabOffset, INT count, const REAL* tabStops);
    INT GetTabStopCount() const;
    Status GetTabStops(INT count, REAL* firstTabOffset, REAL* tabStops) const;
    Status SetDigitSubstitution(WORD language, StringDigitSubstitute substitute);
    Status SetTrimming(StringTrimming trimming);
    StringTrimming GetTrimming() const;
    Status SetMeasurableCharacterRanges(INT rangeCount, const CharacterRange* ranges);
    INT GetMeasurableCharacterRangeCount() const;
    Status GetLastStatus() const;

    // The library's own access.
    bool IsTypographic() const { return typographic_; }
    const std::vector<CharacterRange>& Ranges() const { return ranges_; }

private:
    Status SetStatus(Status s) const;
    INT flags_ = 0;
    StringAlignment align_ = StringAlignmentNear;
    StringAlignment lineAlign_ = StringAlignmentNear;
    HotkeyPrefix hotkey_ = HotkeyPrefixNone;
    StringTrimming trimming_ = StringTrimmingCharacter;
    REAL firstTab_ = 0;
    std::vector<REAL> tabs_;
    std::vector<CharacterRange> ranges_;
    bool typographic_ = false;
    mutable Status lastResult_ = Ok;
};

} // namespace Gdiplus
