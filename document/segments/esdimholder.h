#pragma once
// What the linear (esHDim) and the angular (esVDim) dimension hold alike: their root rows and
// the item being worked on. Item and Row are the dimension's item and row classes.
#include <windows.h>
#include "document/dimensions/esdimenstyle.h"
#include "document/segments/esdimbase.h"
#include "document/segments/esdimitems.h"

template <class Item, class Row> class esDimHolder : public esDimBase
{
public:
    using esDimBase::esDimBase;
    ~esDimHolder() override { RemoveAllItems(); }

    esLableBox* GetActiveTextObj() const override { return m_pActive ? &m_pActive->m_box : nullptr; }

    // Appends a root row; 0 (nothing changed) when the list is full.
    int AddNew(Row* row) { return esAppendRow(m_pFirstRow, m_pLastRow, row, this); }
    void RemoveAllItems()
    {
        m_pActive = nullptr;
        esFreeRows(m_pFirstRow, m_pLastRow);
    }
    int GetRowCount() const { return esCountRows(m_pFirstRow); }
    // The listed style as extension-line style, or the defaults.
    esDS_HV* GetHVStyle() const
    {
        if (auto* hv = dynamic_cast<esDS_HV*>(GetBzStyle())) return hv;
        return esDimBase::DefaultStyle();
    }

    // Borrowed: one of the items.
    Item* m_pActive = nullptr;
    // Owned.
    Row* m_pFirstRow = nullptr;
    Row* m_pLastRow = nullptr;
};
