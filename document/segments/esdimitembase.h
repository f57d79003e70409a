#pragma once
// What a measuring item of the linear dimension (esHL, esMainHL) and of the angular dimension
// (esVL, esMainVL) hold and do alike: the label, the rows that start at the item, its chain
// links and their bookkeeping through the item tree (esdimitems.h). Item and Row are the item
// and row classes themselves, which keep what differs (geometry, their own fields and records).
#include <windows.h>
#include "document/segments/esdimitems.h"
#include "document/segments/eslablebox.h"
#include "document/segments/essegbase.h"

// Declares in a row class the slots each dimension's row fills in its own way.
#define ES_DIM_ROW_OVERRIDES                                                                                 \
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;                                \
    void* Undata(WORD& code, void* data, int& size) override;                                                \
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;                                  \
    POINT GetAcmePoint(int which) override;                                                                  \
    void MovePoint(zPoint pt, int handle, UINT flags, esObjCheck* check) override;                           \
    void unMPSave(zArchive& ar) override

template <class Dim, class Item, class Row, WORD DimType> class esDimItemBase : public esSegBase
{
    template <class, class, class, WORD> friend struct esDimItems;
    using Tree = esDimItems<Dim, Item, Row, DimType>;

public:
    esDimItemBase()
        : m_pFirstRow(nullptr), m_pLastRow(nullptr), m_pChainNext(nullptr), m_pChainPrev(nullptr), m_wFlags(0)
    {
        m_box.SetParent(this);
    }
    // Deletes the rows that start here.
    ~esDimItemBase() override { RemoveAllItems(); }

    // The rows' and the label's styles.
    void CollectStyles(esStyleSheet* sheet) const override { Tree::RowsStyles(Self(), sheet); }
    // Hands msg to the rows and the label first.
    int OnMessage(esMessage* msg, DWORD pass) override
    {
        Tree::RowsMessage(Self(), msg, pass);
        return esObject::OnMessage(msg, pass);
    }

    // Appends a row that starts at this item; 0 (nothing changed) when the list is full.
    int AddNewML(Row* row) { return esAppendRow(m_pFirstRow, m_pLastRow, row, this); }
    void RemoveAllItems() { esFreeRows(m_pFirstRow, m_pLastRow); }
    int GetRowCount() const { return esCountRows(m_pFirstRow); }
    // The dimension above, or null.
    Dim* GetDim()
    {
        esObject* dim = GetAboveObject(DimType);
        return dim && dim->isKindOf(Dim::ID()) ? static_cast<Dim*>(dim) : nullptr;
    }
    // 1 when item is this one, lies in its rows or (withChain) in the rest of its chain.
    int HoldsItem(const Item* item, int withChain) const { return Tree::HoldsItem(Self(), item, withChain); }
    // Clears the dimension's active item when this item (with its rows, and with withChain the
    // rest of its chain) holds it: the item is about to go.
    void ForgetActive(int withChain) { Tree::ForgetActive(Self(), withChain); }
    // Records the step that removes this item again (at its chain predecessor).
    virtual void SetAddUndo() { Tree::RecordChainAdd(Self()); }

    esLableBoxEx m_box;
    // Owned.
    Row* m_pFirstRow;
    Row* m_pLastRow;
    // Owned.
    Item* m_pChainNext;
    // Borrowed.
    Item* m_pChainPrev;
    // ES_ROW_... bits, rebuilt by every build.
    WORD m_wFlags;

protected:
    // Marks the item and its dimension for a new layout.
    void MarkChanged() { Tree::MarkChanged(Self()); }
    // A POINT through the dimension's matrix.
    POINT ToCanvas(POINT p) { return Tree::ToCanvas(Self(), p); }
    // Appends at the end of this item's chain; 0 (nothing changed) when the chain is full.
    int AppendToChain(Item* item) { return Tree::AppendToChain(Self(), item); }
    // The head of this item's chain.
    Row* ChainHead() { return Tree::ChainHead(Self()); }

private:
    Item* Self() { return static_cast<Item*>(this); }
    const Item* Self() const { return static_cast<const Item*>(this); }
};

// The row head of either dimension: the list links, the stored height and the chain after it.
template <class Dim, class Item, class Row, WORD DimType> class esDimRowBase : public Item
{
    template <class, class, class, WORD> friend struct esDimItems;
    using Tree = esDimItems<Dim, Item, Row, DimType>;

public:
    // The item's own seeds.
    using Item::Item;
    // Deletes the rest of the chain, then (the item part) the rows.
    ~esDimRowBase() override { Tree::FreeChain(this); }

    void CollectStyles(esStyleSheet* sheet) const override
    {
        Tree::ChainStyles(Self(), sheet);
        Item::CollectStyles(sheet);
    }
    int OnMessage(esMessage* msg, DWORD pass) override
    {
        Tree::ChainMessage(Self(), msg, pass);
        return Item::OnMessage(msg, pass);
    }
    int IsEqual(esObject* other, esStyleSheet* sheet) override
    {
        return Tree::EqualRow(Self(), other, sheet);
    }
    // Out of the list that holds it; no parent afterwards.
    void Detach() override { Tree::Detach(Self()); }
    // Records the step that removes this row again: at its previous row, or at its parent.
    void SetAddUndo() override { Tree::RecordRowAdd(Self()); }

    // The number of chain items after the head.
    int GetChainCount() const { return Tree::ChainCount(Self()); }
    // 1 for the dimension's first root row.
    int IsFirstRoot() const { return Tree::IsFirstRoot(Self()); }
    // Inserts row after this one in the list that holds this row.
    void InsertAfter(Row* row) { Tree::InsertAfter(Self(), row); }
    // The records of a row list's head, for an item or the dimension holding the list: removing
    // the first row (its snapshot comes back) and putting it in again from the snapshot.
    static void* UndataFirstRow(esObject* holder, Row*& first, Row*& last, WORD& code, void* data, int& size)
    {
        return Tree::UndataFirstRow(holder, first, last, code, data, size);
    }

    // The height or radius: absolute for the dimension's first root row, else relative to it.
    int m_nOffset = 0;
    // Borrowed: neighbours in the list that holds the row.
    Row* m_pNextRow = nullptr;
    Row* m_pPrevRow = nullptr;

protected:
    // The records that take the next row out and put it back.
    void* UndataNextRow(WORD& code, void* data, int& size)
    {
        return Tree::UndataNextRow(Self(), code, data, size);
    }

private:
    Row* Self() { return static_cast<Row*>(this); }
    const Row* Self() const { return static_cast<const Row*>(this); }
};
