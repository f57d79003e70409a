#pragma once
// A shared string resource (the document's bookmark names), addressed by index and kept in the
// sheet's string sheet, whose index 0 is the empty string.
//
// This share holds the record, its copies and equality.
#include <windows.h>
#include "base/zstring.h"

class esStrRes
{
public:
    // No text, outside any list.
    esStrRes() = default;
    // A copy of text (null: empty), outside any list.
    explicit esStrRes(const WCHAR* text);
    // The first length units of text, at index 0.
    esStrRes(const WCHAR* text, int length);
    esStrRes(const esStrRes&) = default;
    esStrRes& operator=(const esStrRes&) = default;

    // A heap copy outside any list.
    esStrRes* Clone() const;
    // The same length and code units.
    int IsEqual(const esStrRes* other) const;
    int IsEqualString(const WCHAR* text) const;
    const WCHAR* GetText() const { return m_strText; }
    int GetLength() const { return m_strText.GetLength(); }

    // Own index in the string sheet; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;

private:
    // Held with its length, so that a name with an embedded 0 still compares whole.
    zwstr m_strText;
};
