#pragma once
// A shared string resource (the document's bookmark names), addressed by index and kept in the
// sheet's string sheet, whose index 0 is the empty string.
//
// Stored string: DWORD length, WORD index, then length UTF-16 units without terminator. The
// string sheet stores its used strings in the frame of esRecordSheet with a DWORD count; strings
// read under different indexes that are equal merge into one entry.
#include <windows.h>
#include "base/zstring.h"
#include "document/style/esrecordsheet.h"

class zArchive;
class esStyleSheet;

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
    // Takes a copy of text (null: empty) and hands the previous text back as a new[] buffer,
    // zero-terminated, that the caller deletes.
    WCHAR* Reset(const WCHAR* text);
    // A stored length beyond the data raises the memory exception; nothing is allocated for
    // bytes that are not there.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);
    const WCHAR* GetText() const { return m_strText; }
    int GetLength() const { return m_strText.GetLength(); }

    // Own index in the string sheet; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;

private:
    // Held with its length, so that a name with an embedded 0 still compares whole.
    zwstr m_strText;
};

// Index 0: the empty string.
class esStringSheet : public esRecordSheet<esStrRes, DWORD>
{
public:
    explicit esStringSheet(esStyleSheet* owner);
    // The text at index; entry 0's beyond the list; null only for an empty list.
    const WCHAR* GetText(int index) const;
    // Appends without looking for an equal string: its index, 0xFFFF when full.
    WORD Append(esStrRes* text);
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
};
