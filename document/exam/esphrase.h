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

class esPhrase
{
public:
    esPhrase() = default;
    // Key and text are the text.
    explicit esPhrase(const WCHAR* text) : m_strKey(text), m_strText(text) {}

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

    // A text of small letters a to z only takes a capital first letter (esphrase_capital.cpp).
    void CheckFirstCapital();
};
