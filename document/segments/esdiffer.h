#pragma once
// The rows of a geometric tolerance frame: esDiffer is one statement (a characteristic, one or
// two tolerance values with their diameter signs and material-condition modifiers, up to three
// datum references); esDifferContext holds the up to three rows the next frame is built from,
// with a projected-zone height and an identifier. The tolerance dialog edits the class-wide
// context; creating a frame only reads it.
//
// Modifiers: 0 none, 1 maximum material (U+24C2), 2 least material (U+24C1), any other value
// above 0 regardless of feature size (U+24C8).
#include <windows.h>
#include "base/zstring.h"

class esDiffer
{
public:
    esDiffer();
    esDiffer(const esDiffer& other) = default;
    esDiffer& operator=(const esDiffer& other) = default;
    ~esDiffer();

    // Cells 0 and 1 the tolerance values, 2 to 4 the datum references; empty otherwise.
    zwstr GetDiffer(int cell) const;

    // The characteristic, 1 to 14; 0 none.
    int m_nType;
    int m_nDatumMod[3];
    int m_nDia1;
    int m_nDia2;
    int m_nMod1;
    int m_nMod2;
    zwstr m_strTol1;
    zwstr m_strTol2;
    zwstr m_strDatum[3];

protected:
    // The diameter sign.
    static WCHAR GetCodeA(int);
    static WCHAR GetCodeB(int kind);
};

class esDifferContext
{
public:
    // One empty row, active.
    esDifferContext();
    // Copies hold rows of their own.
    esDifferContext(const esDifferContext& other);
    esDifferContext& operator=(const esDifferContext& other);
    ~esDifferContext();

    static const int kMaxRows = 3;

    // Null when no row is active.
    esDiffer* GetActiveGc() const;
    int GetActiveIndex() const { return m_nActive; }
    int GetCount() const;
    // Each answers the active index afterwards.
    int Next();
    int Back();
    int CreateNew();
    int Delete();
    // One empty row, active; the height, flag and identifier emptied.
    void Clear();
    // The height, then the projected-zone sign (U+24C5) when the flag is set.
    zwstr GetOtherStr() const;
    esDiffer* GetRow(int i) const { return i >= 0 && i < kMaxRows ? m_pRows[i] : nullptr; }

    zwstr m_strOther;
    zwstr m_strIdent;
    int m_bProjected;

private:
    void FreeRows();
    void CopyRows(const esDifferContext& other);

    // Owned; packed: the rows fill the lowest slots.
    esDiffer* m_pRows[kMaxRows];
    int m_nActive;
};
