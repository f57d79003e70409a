#pragma once
// The list of installed fonts. Every face gets a 16-bit font id (its place in the id table),
// valid for one run: documents store face names, never ids. Id 0 is the program's symbol font
// "RI Zadez"; the list also picks one default face per script, answers which face holds a
// character, makes up substitute entries for names that are not installed, keeps the user's
// recent fonts and makes sure the program's own faces are present.
//
// The host enumerates the faces (esHelper::OnEnumFonts) and hands each one to AddFont; on this
// platform it does so with EnumInstalledFonts (EnumFontFamiliesExW over fontconfig's faces).
// The program's faces are installed, when missing, only into this process's fonts, from the
// program's own font folder: nothing is written to a system folder or a machine-wide registry.
//
// Threads: the list is built once at start-up and read by workers afterwards. An item's glyph
// set, kerning tables and alias name are loaded once under the item's lock; look-ups take the
// list's lock shared, and the substitute entries GetFontID adds take it exclusively.
#include <windows.h>
#include <atomic>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <vector>
#include "base/znocopy.h"
#include "base/zstring.h"

// Language flags of a face: which scripts its characters cover.
enum : DWORD
{
    ES_LANG_SYMBOL = 0x4,
    ES_LANG_BIG5 = 0x10,
    ES_LANG_GB2312 = 0x20,
    ES_LANG_CHINESE = 0x200001,
    ES_LANG_JAPANESE = 0x200040,
    ES_LANG_KOREAN = 0x200180,
    ES_LANG_ENGLISH = 0x100000,
    ES_LANG_ASIAN = 0x200000,
};

// Bits of esFontList::m_dwFontSetup: the program's faces installed during this start.
enum : DWORD
{
    ES_SETUP_ZADEZ = 0x1,
    ES_SETUP_MATH = 0x2,
    ES_SETUP_MATH_ITALIC = 0x4,
    ES_SETUP_ENGINEERING = 0x8,
    ES_SETUP_PINYIN = 0x10,
};

// A face's metrics relative to a height of 100.
struct tag_EPTEXTMETRIC
{
    float fAscent = 80;
    float fDescent = 20;
    float fHeight = 100;
    float fAveCharWidth = 50;
    float fInternalLeading = 5;
};

// What names a face: display and script names, character set, pitch and family, font type.
class esFontDesc
{
public:
    esFontDesc(const WCHAR* name, const WCHAR* script, BYTE charset, BYTE pitchAndFamily, DWORD fontType);
    esFontDesc(const esFontDesc& other);
    esFontDesc& operator=(const esFontDesc&) = delete;
    virtual ~esFontDesc() {}

    virtual int IsValid() const { return 1; }
    // The display name, with " (script)" when a script name is set.
    zwstr GetFullName() const;
    bool operator==(const esFontDesc& other) const;

    const zwstr& GetDisplayName() const { return m_strName; }
    const zwstr& GetScriptName() const { return m_strScript; }
    BYTE GetCharSet() const { return m_byCharSet; }
    BYTE GetPitchAndFamily() const { return m_byPitchAndFamily; }
    DWORD GetFontType() const { return m_dwFontType; }
    int IsSubstitute() const { return (int)m_dwSubstitute; }

protected:
    DWORD m_dwSubstitute;
    zwstr m_strName;
    zwstr m_strScript;
    BYTE m_byCharSet;
    BYTE m_byPitchAndFamily;
    DWORD m_dwFontType;
};

struct GLYPHSET;

// One face of the list. Its glyph set and kerning tables are read on first use and owned.
class esFontItem : public esFontDesc
{
public:
    esFontItem(const WCHAR* name, const WCHAR* script, BYTE charset, BYTE pitchAndFamily, DWORD fontType);
    // A substitute entry under name that draws with model's face.
    esFontItem(const WCHAR* name, const WCHAR* alias, const esFontItem* model);
    // Owns its glyph set and kerning tables: not copyable.
    Z_NO_COPY(esFontItem);
    ~esFontItem() override;

    // True once the glyph set is loaded.
    int IsValid() const override { return m_pGlyphset.load(std::memory_order_acquire) != nullptr; }

    // The face that fonts are created with (the model's face in a substitute entry).
    const zwstr& GetFontName() const { return m_strFace; }
    const zwstr& GetAliasName() const { return m_strAlias; }
    WORD GetFontID() const { return m_wFontID; }
    void SetFontID(WORD id) { m_wFontID = id; }
    const tag_EPTEXTMETRIC& GetTextMetric() const { return m_metric; }
    // Takes the enumeration's metrics, relative to its cell height.
    void SetFontMetrice(LONG ascent, LONG descent, LONG height, LONG aveCharWidth, LONG internalLeading);
    int IsSymbolFont() const { return m_bSymbol.load(std::memory_order_acquire); }

    // The face's Unicode ranges (none below U+0020), read on first use; null when the face
    // gives none (asked again next time).
    const GLYPHSET* GetGlyphset();
    // The script flags of the glyph set (ES_LANG_...); 0 while no glyph set can be read.
    DWORD GetLanguage();
    int IsHasChar(WCHAR c);
    int IsAsian() { return (GetLanguage() & ES_LANG_ASIAN) ? 1 : 0; }
    int IsEnglish() { return (GetLanguage() & ES_LANG_ENGLISH) ? 1 : 0; }
    int IsBig5() { return (GetLanguage() & ES_LANG_BIG5) ? 1 : 0; }
    int IsGB2312() { return (GetLanguage() & ES_LANG_GB2312) ? 1 : 0; }

    // The logical font of the face for a format's style bits (bold 0x10001, italic 0x20002, or
    // bit 1 alone when the style has a bit of 0x1C0000), at height -1411.
    void GetFontFamily(LOGFONTW* lf, DWORD style) const;
    // The weight and slant a format's style word asks for: bold for any bit of 0x10001 (applied or
    // requested); italic from bit 1 alone for a text kind (0x1C0000), else for any bit of 0x20002.
    static LONG StyleWeight(DWORD style) { return (style & 0x10001) ? FW_BOLD : FW_NORMAL; }
    static BYTE StyleItalic(DWORD style) { return (BYTE)((style & 0x1C0000) ? (style >> 1 & 1) : ((style & 0x20002) ? 1 : 0)); }
    // The kerning of the pair in the units of the -1411 font; 0 without a pair. Upright and
    // italic tables are read once each, with hdc (or a screen-compatible DC when null).
    int GetKerning(HDC hdc, WCHAR first, WCHAR second, DWORD style);
    // Whether the face has any kerning pair for the style (the table read as GetKerning reads it),
    // so that layout skips the pair lookups of faces without any.
    int HasKerningPairs(HDC hdc, DWORD style);
    // Reads a second family name out of the face's name table, once.
    void InitFontAliasName(HDC hdc);

    // The next item of the sorted list; owned by the list.
    esFontItem* m_pNext;

protected:
    // A table of the face (tag in memory order, 'name' as 0x656D616E), or null. Owned by the
    // caller (delete[]); size receives its length.
    BYTE* OpenFontTable(HDC hdc, DWORD tag, DWORD& size) const;
    // The whole TrueType file with its directory header byte-swapped, or null for collections,
    // CFF files and faces whose licence forbids it. Owned by the caller.
    BYTE* GetTableDirectory(HDC hdc, DWORD& size) const;
    // A copy of one table found through the file's directory (tag compared without case), or
    // null. Owned by the caller.
    BYTE* GetTableData(HDC hdc, const zwstr& tag, DWORD& size) const;

private:
    struct Kerning;
    // Runs query with a DC on which the face is selected at height (logical units).
    template <typename F>
    auto WithFace(HDC hdc, const LOGFONTW& lf, F query) const;
    void LoadGlyphset();

    zwstr m_strAlias;
    zwstr m_strFace;
    tag_EPTEXTMETRIC m_metric;
    WORD m_wFontID;
    DWORD m_dwLanguage;
    // Owned (operator new'd bytes); written once under m_lock.
    std::atomic<GLYPHSET*> m_pGlyphset;
    // Entry 0 upright, entry 2 italic; 1 and 3 stay empty. Owned.
    std::atomic<Kerning*> m_pKerning[4];
    std::atomic<int> m_bSymbol;
    std::once_flag m_aliasOnce;
    std::mutex m_lock;
};

class esFontList
{
public:
    esFontList();
    Z_NO_COPY(esFontList);
    ~esFontList();

    // Builds the list through the host's enumeration, makes sure the program's faces are there,
    // and numbers it. 0 when no host can list the fonts, when a face of the program is missing
    // (m_nErrorCode 1) or cannot be installed (2), or, after message 2587 and
    // "[Retcode:INVALID_OBJID]", when no default face exists.
    int Initialize();
    // One face of the host's enumeration; null when it is filtered out or already listed.
    esFontItem* AddFont(const ENUMLOGFONTEXW* font, const NEWTEXTMETRICEXW* metrics, int fontType);
    // The same from the names the enumeration gives.
    esFontItem* AddFont(const WCHAR* name, const WCHAR* script, BYTE charset, BYTE pitchAndFamily, DWORD fontType);
    // The platform's enumeration (EnumFontFamiliesExW on the screen): every face that is not
    // raster-only goes to AddFont. Returns the number of faces listed.
    int EnumInstalledFonts();

    // The id of name, else of alias, else of a substitute entry made for name; else the default.
    WORD GetFontID(const WCHAR* name, const WCHAR* alias);
    // The default face that holds c; 0 for U+EF02-U+EF05 when none does, else 0xFFFF.
    WORD GetFontID(WCHAR c);
    // A face that holds c: the preferred id p when it does, else a default, else any face.
    WORD CheckCharFont(WCHAR c, WORD p);
    // 0 for id 0xFFFF or an id beyond the count; 1 for the character 0.
    int IsHasChr(WORD id, WCHAR c);
    // An id at or beyond the count gives font 0.
    esFontItem* GetFont(WORD id) const;
    // The display name, or the face name when face is set; beyond the count font 0's display name.
    zwstr GetFontName(WORD id, int face) const;
    WORD GetFontCount() const;
    // The head of the sorted list, for the user-interface thread.
    esFontItem* GetFirstItem() const { return m_pHead; }
    int GetModifier() const { return m_nModifier.load(); }
    esFontItem* Find(const WCHAR* name) const;
    esFontItem* GetSubstitutesFont(const WCHAR* name) const;

    // The recent fonts, most recent first (at most 10).
    void AddtoRecentList(esFontItem* item);
    // Writes "RecentFonts" in the state folder (substitute entries left out); 0 when the save
    // failed (told to the diagnostics).
    int SaveRecentList();
    int GetRecentFontCount() const { return m_nRecent; }
    esFontItem* GetRecentFont(int i) const;

    // The language code of a character (1 Latin, 0x10 Chinese, 4 symbols, 0x40 kana...).
    static DWORD GetLanguageID(WCHAR c);
    // The default face for a language code (0x10 Chinese, 4 font zero, 0x40 Japanese, 0x80-0x180
    // Korean, else English), falling back to the first present default; 0xFFFF with none.
    static WORD GetDefaultFontID(DWORD language);
    static WORD GetDefaultFontID() { return GetDefaultFontID(m_dwLanguage); }
    // Flag 0x10 the Chinese default, else flag 1 Times New Roman, else null.
    static esFontItem* GetDefaultFont(UINT flags);

    // The default faces, set while the list is numbered; borrowed from the list.
    static esFontItem* m_pFontTNR;
    static esFontItem* m_pFontCN;
    static esFontItem* m_pFontKR;
    static esFontItem* m_pFontJP;
    static esFontItem* m_pFontEN;
    static DWORD m_dwLanguage;
    // The program's faces installed during this start (ES_SETUP_...).
    static DWORD m_dwFontSetup;
    // -1 before Initialize, 0 after success, 1 a face file missing, 2 faces not installable.
    static int m_nErrorCode;

protected:
    // Makes sure the program's own faces are listed, installing the missing ones; 0 when one
    // is missing and cannot be installed.
    int CheckFontInstall();
    // Adds the program's font file to this process's fonts; 0 when it is missing or refused.
    // The value and face names say what the face is; no registry keeps them here.
    static int InstallFont(const WCHAR* file, const WCHAR* valueName, const WCHAR* faceName);
    // "fonts/" + file beside the program, else in the per-user program folder; empty when
    // neither exists.
    static zwstr FindFontFile(const WCHAR* file);
    void LoadRecentList();

private:
    // Inserts in sort order; 0 (and the item deleted) for a duplicate.
    int AddAndSort(esFontItem* item);
    void Add(esFontItem* item);
    void SetDefFont(esFontItem* item);
    // Every item's other name, read from its name table, and its glyph set.
    void ReadAliasNames();
    void RemoveAllItems();
    // Find without taking the lock; the caller holds it.
    esFontItem* FindLocked(const WCHAR* name) const;
    // Enters the item's alternate name, when it has one, in m_byAlias.
    void IndexAlias(esFontItem* item);
    esFontItem* GetFontLocked(WORD id) const;
    WORD DefaultFontLocked() const;

    BYTE m_byPitchFilter;
    DWORD m_dwTypeFilter;
    int m_nRecent;
    std::atomic<int> m_nModifier;
    WORD m_wCount;
    esFontItem* m_pFontZero;
    esFontItem* m_pHead;
    esFontItem* m_pTail;
    // The items by display name in the list's order, and those with an alternate name by it
    // (without case): every missing name a document brings adds an entry for the run, and a
    // look-up or an insertion stays a few comparisons however many there are. The keys point
    // into the items' own names (an alternate name is only ever set while empty).
    struct NameOrder
    {
        bool operator()(const WCHAR* a, const WCHAR* b) const;
    };
    struct AliasOrder
    {
        bool operator()(const WCHAR* a, const WCHAR* b) const;
    };
    std::map<const WCHAR*, esFontItem*, NameOrder> m_byName;
    std::multimap<const WCHAR*, esFontItem*, AliasOrder> m_byAlias;
    // Borrowed items, indexed by id; empty until the list is numbered.
    std::vector<esFontItem*> m_ids;
    esFontItem* m_pRecent[10];
    mutable std::shared_mutex m_lock;
};
