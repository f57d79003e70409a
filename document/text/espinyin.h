#pragma once
// The Mandarin reading of Chinese characters for the pinyin command: a table of encoded
// syllables read from the program's "preview/py_data.lib" (one little-endian WORD per character
// from U+4E00: tone in bits 0-2, final in bits 3-8, initial in bits 9-13; 0 means no reading),
// and the font the reading is set in. Made for one command and dropped after it.
#include <windows.h>

#include <memory>
#include "base/znocopy.h"

class esFontSheet;

class esPinYin
{
public:
    // The reading's face and colour; loads the table from the program folder. A missing or
    // unreadable file leaves no table, and every character then has no reading.
    esPinYin(DWORD colour, WORD face);
    // The same with the table read from file.
    esPinYin(DWORD colour, WORD face, const WCHAR* file);
    Z_NO_COPY(esPinYin);
    ~esPinYin();

    // The toned syllable of ch, or null (no table, below U+4E00, beyond the table, no reading).
    // The text lives in a static buffer until the next call.
    const WCHAR* GetPinYin(WCHAR ch) const;
    // The sheet's index of the reading's font for text in the font at fontIndex: that font's
    // size in the reading's face and colour. The last answer is cached.
    WORD GetPyFont(WORD fontIndex, esFontSheet* sheet);
    int GetEntryCount() const { return m_nEntries; }

    // The syllable of an initial (1-26 a-z, 27 zh, 28 ch, 29 sh), a final (1-41) and a tone (0
    // none, 1-4), in a static buffer; null for an initial or final outside the tables.
    static const WCHAR* GetPinYinWord(WORD initial, WORD final, WORD tone);
    // The texts of an initial and a final; 0 for an identifier outside the tables.
    static int GetPinYin1(WORD id, WCHAR* out);
    static int GetPinYin2(WORD id, WCHAR* out);
    // Which vowel, counted from the syllable's end, carries the tone of a final; 0 outside 1-41.
    static int GetVoicePos(WORD final);
    // The vowel with the tone's mark; "a" without a tone is the single-storey a (U+0251); any
    // other character comes back unchanged.
    static WCHAR GetVChar(WCHAR vowel, WORD tone);
    // The plain vowel of a marked one (a, e, i, o, u, or u with diaeresis), a to z unchanged,
    // else 0; and the tone 1-4 a marked vowel carries, else 0.
    static WCHAR GetNude(WCHAR c);
    static WORD GetVoice(WCHAR c);
    // The length of a syllable's initial: 0 for a, e, o; 2 for zh, ch, sh; -1 for an empty
    // text, i, u, v or a first character outside a-z; else 1.
    static int GetPinYinClipPos(const WCHAR* text, int length);
    // The identifiers of an initial's text (0xFFFF when none) and of a final's (0 when none).
    static WORD GetPinYinID1(const WCHAR* text);
    static WORD GetPinYinID2(const WCHAR* text);
    // Whether the initial may stand before the final (zh, ch, sh count as z, c, s).
    static int IsValid(WORD initial, WORD final);
    // The syllable of text (at most 6 characters) with the tone (above 4: the next tone after
    // the one it carries), in a static buffer; null when it is no syllable or nothing changes.
    static const WCHAR* ResetPinYinPitch(const WCHAR* text, int length, WORD tone);

private:
    void Load(const WCHAR* file);

    WORD m_wSourceFont = 0xFFFF;
    WORD m_wPinYinFont = 0xFFFF;
    WORD m_wFace;
    DWORD m_crColor;
    std::unique_ptr<WORD[]> m_pTable;
    int m_nEntries = 0;
};
