#pragma once
// The homework record of a document: the identifier that marks a homework template, and the
// student's name, grade level, class and number. It travels in the document body and supplies
// the student auto texts.
#include <windows.h>
#include "base/zstring.h"

class zArchive;

class esHomework
{
public:
    // With makeId a fresh identifier, whose text is kept in m_strLastGUID; else all zero.
    explicit esHomework(int makeId);
    esHomework(const esHomework&) = default;
    esHomework& operator=(const esHomework&) = default;

    // The 16 identifier bytes, the class data DWORD, then the name.
    void Serialize(zArchive& ar);
    // "%08X-%04X%04X-%02X%02X%02X%02X": the DWORD, the two WORDs, the first four bytes.
    void GetGUID(zwstr& out) const;
    const GUID& GetIdentifier() const { return m_guid; }

    DWORD GetLevel() const { return (m_dwClass >> 16) & 0xF; }
    DWORD GetClass() const { return (m_dwClass >> 12) & 0xF; }
    DWORD GetNum() const { return m_dwClass & 0xFFF; }
    // Keeps the low 4 bits of each; the number stays.
    void SetClass(DWORD level, DWORD cls);
    // Keeps the low 12 bits; level and class stay.
    void SetNum(DWORD num);
    // " %d 年 %d 班" with the level and the class.
    void GetClass(zwstr& out) const;

    zwstr m_strName;
    // The text of the last identifier made.
    static zwstr m_strLastGUID;

private:
    GUID m_guid;
    DWORD m_dwClass;
};
