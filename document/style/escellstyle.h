#pragma once
// Table-cell and text-box styles, addressed by index from cells and boxes and kept in the sheet's
// cell and box lists.
//
// This share holds only what the lists need of them: the own index, copies and equality. Their
// fields join with the tables and boxes that read them; until then every record is alike.
#include <windows.h>
#include "document/style/esstylelist.h"

class esCellStyle
{
public:
    esCellStyle() = default;
    esCellStyle(const esCellStyle&) = default;
    esCellStyle& operator=(const esCellStyle&) = default;

    esCellStyle* Clone() const
    {
        return esCopyOutOfList(*this);
    }
    int IsEqual(const esCellStyle* other) const { return other && other->m_crBack == m_crBack ? 1 : 0; }
    // The cell's background colour (ARGB); 0 for none.
    DWORD GetBkColor() const { return m_crBack; }

    // Own index in the cell list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;
    DWORD m_crBack = 0;
};

class esBoxStyle
{
public:
    esBoxStyle() = default;
    esBoxStyle(const esBoxStyle&) = default;
    esBoxStyle& operator=(const esBoxStyle&) = default;

    esBoxStyle* Clone() const
    {
        return esCopyOutOfList(*this);
    }
    int IsEqual(const esBoxStyle* other) const { return other ? 1 : 0; }

    // Own index in the box list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;
};
