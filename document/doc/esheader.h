#pragma once
// A page's own headers and footers: up to three frame tables shown at the top (bottom) of the
// G pages the page produces: one for odd pages (and every page when there is no even one), one
// for the first page of a section and one for even pages. The page asks for the table of a page
// number, passing the negated number for a section's first G page.
//
// Record: BYTE presence (bit 0 odd, bit 1 even, bit 2 first page), the present tables in the
// order odd, even, first page (files below 1.7.2.16 follow each with an int32 that is skipped),
// then the object part.
#include <windows.h>
#include "base/znocopy.h"
#include "document/core/esobject.h"

class esFrameTable;
class esUndo;
class ndSheet;
class ndNode;

enum : WORD
{
    ES_TYPE_PAGEHEADER = 0x20B0,
    ES_TYPE_PAGEFOOTER = 0x20B1,
    // Undo codes of the tables, by kind.
    ES_UN_HF_FIRST = 13066,
    ES_UN_HF_ODD = 13067,
    ES_UN_HF_EVEN = 13068,
};

class esPageHeader : public esObject
{
public:
    esPageHeader();
    // Owns its tables.
    Z_NO_COPY(esPageHeader);
    ~esPageHeader() override;

    ZOBJECT_IDENTITY_DECL(esPageHeader) { return ID(); }

    void CollectStyles(esStyleSheet* sheet) const override;
    // The table codes toggle their table: deleted with its data returned, or made from the data.
    void* Undata(WORD& code, void* data, int& size) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    int OnMessage(esMessage* msg, DWORD pass) override;

    // n < 0: the first-page table when there is one; even n: the even table when there is one;
    // else the odd table (possibly null).
    esFrameTable* GetAt(int n) const;
    // 1 first page, 2 even, 3 odd with an even table, 0 odd without, -1 not one of ours.
    int GetType(const esFrameTable* table) const;
    // Kind 0 odd, 1 first page, 2 even: the table, made when missing; null for other kinds.
    esFrameTable* Create(int kind, esStyleSheet* sheet, esUndo* undo);
    // Kind 1 or 2 only (the odd table stays); with undo the table's data is recorded first.
    void Delete(int kind, esUndo* undo);
    // Lays out the modified tables when the header is modified.
    void RecalcLayout();
    // By kind; null when missing.
    esFrameTable* GetTable(int kind) const;
    // Mark-up: each table (first page, odd, even) in a "table" environment with its "usage"
    // (esdoceml.cpp).
    void OnSave(ndSheet* sheet, ndNode* node, DWORD flags) const;

protected:
    // A one-cell table 10000 x 1000 with cell style 0; its creation recorded under code.
    esFrameTable* CreateNew(esStyleSheet* sheet, WORD code, esUndo* undo);
    esFrameTable*& Slot(int kind);

    // Owned, may be null.
    esFrameTable* m_pOdd;
    esFrameTable* m_pFirst;
    esFrameTable* m_pEven;
};

class esPageFooter : public esPageHeader
{
public:
    esPageFooter();

    // A footer reports the header's class name.
    ZOBJECT_IDENTITY_DECL(esPageFooter) { return esPageHeader::ID(); }
};
