#pragma once
// The list of installed fonts. Every face gets a 16-bit font id (its place in the id table),
// valid for one run: documents store face names, never ids. Id 0 is the program's symbol font
// "RI Zadez" when it is installed; the list also picks one default face per script and makes up
// substitute entries for names that are not installed.
//
// The host enumerates the faces (esHelper::OnEnumFonts) and hands each one to AddFont; on this
// platform it does so with EnumInstalledFonts, which lists the scalable faces fontconfig knows.
#include <windows.h>
#include "base/zstring.h"

// Language flags of a face: which scripts its characters cover.
enum : DWORD
{
    ES_LANG_SYMBOL = 0x4,
    ES_LANG_CHINESE = 0x200001,
    ES_LANG_JAPANESE = 0x200040,
    ES_LANG_KOREAN = 0x200180,
    ES_LANG_ENGLISH = 0x100000,
};

class esFontItem
{
public:
    esFontItem(const WCHAR* name, const WCHAR* script, BYTE charset, BYTE pitchAndFamily, DWORD fontType);
    // A substitute entry under name that draws with model's face.
    esFontItem(const WCHAR* name, const WCHAR* alias, const esFontItem* model);
    esFontItem(const esFontItem&) = delete;
    esFontItem& operator=(const esFontItem&) = delete;
    virtual ~esFontItem() {}

    const zwstr& GetDisplayName() const { return m_strName; }
    // The face that fonts are created with (the model's face in a substitute entry).
    const zwstr& GetFontName() const { return m_strFace; }
    const zwstr& GetAliasName() const { return m_strAlias; }
    WORD GetFontID() const { return m_wFontID; }
    void SetFontID(WORD id) { m_wFontID = id; }
    DWORD GetLanguage() const { return m_dwLanguage; }
    void SetLanguage(DWORD flags) { m_dwLanguage = flags; }
    void SetAliasName(const WCHAR* alias) { m_strAlias = alias ? alias : u""; }
    int IsSubstitute() const { return m_bSubstitute; }
    BYTE GetCharSet() const { return m_byCharSet; }

    // The next item of the sorted list; owned by the list.
    esFontItem* m_pNext;

private:
    zwstr m_strName;
    zwstr m_strScript;
    zwstr m_strFace;
    zwstr m_strAlias;
    BYTE m_byCharSet;
    BYTE m_byPitchAndFamily;
    DWORD m_dwFontType;
    int m_bSubstitute;
    WORD m_wFontID;
    DWORD m_dwLanguage;
};

class esFontList
{
public:
    esFontList();
    esFontList(const esFontList&) = delete;
    esFontList& operator=(const esFontList&) = delete;
    ~esFontList();

    // Builds the list through the host's enumeration and numbers it. 0 when no host can list the
    // fonts, or, after message 2587 and "[Retcode:INVALID_OBJID]", when no default face exists.
    int Initialize();
    // One face from the host's enumeration; null when it is filtered out or already listed.
    esFontItem* AddFont(const WCHAR* name, const WCHAR* script, BYTE charset, BYTE pitchAndFamily, DWORD fontType);
    // The platform's enumeration: every scalable face fontconfig lists, with its language flags.
    // Returns the number of faces it found.
    int EnumInstalledFonts();

    // The id of name, else of alias, else of a substitute entry made for name; else the default.
    WORD GetFontID(const WCHAR* name, const WCHAR* alias);
    // An id at or beyond the count gives font 0.
    esFontItem* GetFont(WORD id) const;
    WORD GetFontCount() const { return m_wCount; }
    esFontItem* GetFirstItem() const { return m_pHead; }
    int GetModifier() const { return m_nModifier; }
    esFontItem* Find(const WCHAR* name) const;
    esFontItem* GetSubstitutesFont(const WCHAR* name) const;

    // The default face for a language code (0x10 Chinese, 4 font zero, 0x40 Japanese, 0x80-0x180
    // Korean, else English), falling back to the first present default; 0xFFFF with none.
    static WORD GetDefaultFontID(DWORD language);
    static WORD GetDefaultFontID() { return GetDefaultFontID(m_dwLanguage); }

    // The default faces, set while the list is numbered; borrowed from the list.
    static esFontItem* m_pFontTNR;
    static esFontItem* m_pFontCN;
    static esFontItem* m_pFontKR;
    static esFontItem* m_pFontJP;
    static esFontItem* m_pFontEN;
    static DWORD m_dwLanguage;
    // -1 before Initialize, 0 after success.
    static int m_nErrorCode;

private:
    // Inserts in sort order; 0 (and the item deleted) for a duplicate.
    int AddAndSort(esFontItem* item);
    void SetDefFont(esFontItem* item);
    void RemoveAllItems();

    BYTE m_byPitchFilter;
    DWORD m_dwTypeFilter;
    int m_nModifier;
    WORD m_wCount;
    esFontItem* m_pFontZero;
    esFontItem* m_pHead;
    esFontItem* m_pTail;
    // Owned array of borrowed items, indexed by id.
    esFontItem** m_pIDTable;
};
