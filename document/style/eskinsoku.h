#pragma once
// East Asian line-breaking rules and the word-count accumulator.
//
// A pair of character sets per language says which characters may not end a line (the head,
// or preceding, set: opening brackets, currency signs) and which may not begin one (the tail,
// or trailing, set: closing punctuation). A pair is either one of the two built-in levels,
// pointing at the shared tables below, or a customised pair that owns copies of its sets. The
// font sheet carries one esKinsoku with the four languages' pairs and stores it in its block.
//
// Stored sets are outside input: a pair read from a document bounds both lengths by the bytes
// the archive still holds, and a mode above 2 raises the memory exception, so a pair never
// ends up without sets. Modes 0 and 1 read back as the level they name.
#include <windows.h>
#include <memory>
#include "base/zstring.h"

class zArchive;
class esStyleSheet;

// The built-in sets, in their stored order (repeated units included).
extern const WCHAR g_Preceding_Cn[];
extern const WCHAR g_Trailing_Cn[];
extern const WCHAR g_Preceding_Tw[];
extern const WCHAR g_Trailing_Tw[];
extern const WCHAR g_Preceding_Kr[];
extern const WCHAR g_Trailing_Kr[];
extern const WCHAR g_Preceding_Jpa[];
extern const WCHAR g_Trailing_Jpa[];
extern const WCHAR g_Preceding_Jpb[];
extern const WCHAR g_Trailing_Jpb[];

class esKKChars
{
public:
    // Languages: 0 Simplified Chinese, 1 Traditional Chinese, 2 Korean, 3 Japanese. Starts at
    // the built-in level 0.
    explicit esKKChars(int language);
    esKKChars(const esKKChars& other);
    // Copies mode and sets: a customised pair takes its own copies, a built-in one shares the
    // tables. The language stays this pair's own.
    esKKChars& operator=(const esKKChars& other);
    ~esKKChars() = default;

    // Built-in level 0 or 1 (higher levels are ignored, and so is the level already held).
    void Initialize(WORD level);
    void SetFactorySetting() { Initialize(0); }
    // Takes copies of both sets (mode 2) when neither is empty; otherwise nothing changes.
    void Customeize(const WCHAR* first, const WCHAR* last);
    // In mode 2 only: the first firstLength units of first and the whole of last.
    void SaveCustomize(const WCHAR* first, int firstLength, const WCHAR* last, int unused);
    void GetFirstString(zwstr& out) const;
    void GetLastString(zwstr& out) const;

    // c may not end a line.
    int IsHead(WCHAR c) const;
    // c may not begin a line.
    int IsTail(WCHAR c) const;
    // The break class of c: 9 tail, else 8 head, else 0.
    WORD Query(WCHAR c) const;

    // WORD mode; for mode 2 WORD first length, WORD last length and both sets' units.
    void Serialize(int language, zArchive& ar, DWORD version);

    // The undo form (mode; for mode 2 first length, first units, last length, last units)
    // written to out when given; its size in WORDs either way.
    int GetUndoDataPro(WORD* out) const;
    // Without out: 0 when this pair equals previous, else the size of the undo form.
    int GetUndoData(const esKKChars* previous, WORD* out) const;
    // Restores the pair from an undo form and answers the WORDs it took.
    int SetUndoDataPro(const WORD* data);

    bool operator!=(const esKKChars& other) const;
    bool operator==(const esKKChars& other) const { return !(*this != other); }

    WORD GetMode() const { return m_wMode; }
    int GetLanguage() const { return m_nLanguage; }
    WORD GetFirstLength() const { return m_wFirstLen; }
    WORD GetLastLength() const { return m_wLastLen; }
    const WCHAR* GetFirst() const { return m_pFirst; }
    const WCHAR* GetLast() const { return m_pLast; }

private:
    // Replaces both sets by owned, terminated copies.
    void TakeCopies(const WCHAR* first, int firstLength, const WCHAR* last, int lastLength);
    void DropSets();

    // The sets: the built-in tables in modes 0 and 1, the owned buffers below in mode 2.
    const WCHAR* m_pFirst = nullptr;
    const WCHAR* m_pLast = nullptr;
    WORD m_wFirstLen = 0;
    WORD m_wLastLen = 0;
    WORD m_wMode = 0;
    int m_nLanguage;
    std::unique_ptr<WCHAR[]> m_ownFirst;
    std::unique_ptr<WCHAR[]> m_ownLast;
};

class esKinsoku
{
public:
    // The four languages at level 0, Simplified Chinese active.
    esKinsoku();
    esKinsoku(const esKinsoku&) = default;
    esKinsoku& operator=(const esKinsoku&) = default;

    // Languages 1 to 3 give their pair; any other value the Simplified Chinese one.
    esKKChars* GetAt(int language);
    const esKKChars* GetAt(int language) const;
    int GetActive() const { return m_byActive; }
    void SetActive(int language) { m_byActive = (BYTE)language; }
    esKKChars* GetActiveKinsoku() { return GetAt(m_byActive); }
    // 2: the active pair becomes a customised copy of its sets; 0: built-in level 0; other
    // values: level 1.
    void SetActiveLFType(int type);
    void SetFactorySetting();
    // Takes the active language and every pair that differs; 1 when anything changed.
    int Update(const esKinsoku* other);
    // BYTE active language, then the four pairs.
    void Serialize(zArchive& ar, DWORD version);
    bool operator==(const esKinsoku& other) const;

private:
    esKKChars m_pairs[4];
    BYTE m_byActive = 0;
};

// The word count's accumulator: the text containers feed it their characters.
class esCharInfo
{
public:
    enum : int
    {
        // Counters filled by CheckChar.
        LATIN = 0,
        IDEOGRAPH,
        HANGUL,
        KANA,
        SPACE,
        OTHER,
        COUNTERS = 18,
    };
    // The sheet is borrowed (the counted document's).
    explicit esCharInfo(esStyleSheet* sheet);
    esCharInfo(const esCharInfo&) = default;
    esCharInfo& operator=(const esCharInfo&) = default;
    virtual ~esCharInfo() = default;

    // Counts c by its script; characters below U+0020 are not counted.
    void CheckChar(WCHAR c);

    // Counters 0-5 by script (above), 6-17 filled by the counting pass of the text containers.
    int m_nCount[COUNTERS] = {};
    esStyleSheet* m_pSheet;
};
