#pragma once
// A phrase of the phrase dictionaries, as far as the font sheet and the edit controller read it:
// the text it inserts, how that text picks its face when it is inserted, its style, and the
// function-name template it may insert instead.
#include <windows.h>
#include "base/zstring.h"

// The face kinds of a phrase.
enum : BYTE
{
    ES_PHRASE_FACE_BY_MODE = 0,
    ES_PHRASE_FACE_NAMED = 1,
    // 2 to 10: math slot (kind - 2).
    ES_PHRASE_FACE_SLOT0 = 2,
    ES_PHRASE_FACE_LAST_SLOT = 10,
    // Above 10: the default font.
};

class esFontManager;
class zArchive;

class esPhrase
{
public:
    // The longest text or marked text a phrase record holds (one-byte count).
    static constexpr int kMaxTextUnits = 255;

    esPhrase() = default;
    // Key, text and marked text are the text.
    explicit esPhrase(const WCHAR* text) : m_strKey(text), m_strText(text), m_strMarked(text) {}
    // The decoded record; a damaged one leaves a plain phrase.
    esPhrase(const BYTE* record, int length, const esFontManager* fonts) { SetData(record, length, fonts); }

    // Key, text and marked text become the text.
    void ResetText(const WCHAR* text);
    // Decodes a phrase record of length bytes (the data of a kind-1 entry); the font name comes
    // from fonts by the record's index. 0, with the phrase as it was, for a record that is cut
    // short or whose counts point past its end. The key is left alone.
    int SetData(const BYTE* record, int length, const esFontManager* fonts);
    // Appends the record when the archive stores, with fontIndex as the font index. 0 (nothing
    // written) for a text or marked text over 255 units or an archive that loads.
    int GetData(zArchive& out, WORD fontIndex) const;
    // Key, text and marked text equal, no style, face kind or template.
    int IsSimpleWord() const;
    // The marked text decoded into the text ("[41]" is 'A'): -1, or the position of a control
    // code in the marked text (the text is then emptied).
    int CheckText();
    // Every field but the spare word.
    void Copy(const esPhrase* other);
    // The phrase as one archive record.
    void Serialize(zArchive& ar);
    // The start of the occurrence of the key in text that covers pos, else -1.
    int Find(const WCHAR* text, int pos) const;
    // The record's string form: BYTE count, the units, WORD 0. Writing refuses (0) a text over
    // 255 units; reading raises the archive's exception on a cut record.
    static int WriteString(zArchive& ar, const WCHAR* text);
    static void ReadString(zArchive& ar, zwstr& out);

    // The key the user types, and the text the phrase inserts.
    zwstr m_strKey;
    zwstr m_strText;

    // By font mode, a named face, a math slot + 2, or (above 10) the default font.
    BYTE m_byFaceKind = ES_PHRASE_FACE_BY_MODE;
    // 0 none, else the bold and italic bits + 1.
    BYTE m_byStyle = 0;
    // The face of kind 1.
    zwstr m_strFace;
    // Non-zero: the phrase inserts a function-name template; bits 0-1 its argument slots, the
    // bits of 0x0F83 the template's kind.
    WORD m_wFlags = 0;
    // The function template's size factor.
    float m_fSize = 1.0f;
    // The text as the user typed it, "[" hex digits "]" standing for one character.
    zwstr m_strMarked;
    DWORD m_dwSpare = 0;

    // A text of small letters a to z only takes a capital first letter (esphrase_capital.cpp).
    void CheckFirstCapital();
};
