#pragma once
// The tree that the measuring items of the linear dimension (esHL, esMainHL under esHDim) and of
// the angular dimension (esVL, esMainVL under esVDim) share: rows (a list of Row heads) hang from
// an item or from the dimension, each row head leads a chain of further items. One template
// keeps the list and chain bookkeeping, their stored counts, copies, comparison and undo records
// the same for both; the classes forward to it and keep what differs (geometry, fields).
//
// Requirements: Item has m_pChainNext / m_pChainPrev (Item*), m_pFirstRow / m_pLastRow (Row*),
// GetDim() and MarkChanged(); Row derives from Item and adds m_pNextRow / m_pPrevRow; Dim has
// m_pFirstRow / m_pLastRow and the active item m_pActive. The classes befriend this template.
#include <windows.h>
#include "base/zarchive.h"
#include "base/znocopy.h"
#include "base/zsystem.h"
#include "document/core/esobject.h"
#include "document/core/esundo.h"
#include "document/segments/esseg.h"

class esStyleSheet;
class esStyleExchanger;

// The stored counts are bytes: a row list or the further items of a chain hold at most this many.
const int ES_HL_MAX_COUNT = 255;
// Rows nest in the stored form; a deeper nesting is a damaged record.
const int ES_HL_MAX_DEPTH = 64;

// Undo codes the items of both dimensions record for their structure.
enum : WORD
{
    ES_UNDO_HL_CHAIN_REMOVE = 0xF201,
    ES_UNDO_HL_CHAIN_INSERT = 0xF202,
    ES_UNDO_HL_NEXT_ROW_REMOVE = 0xF203,
    ES_UNDO_HL_NEXT_ROW_INSERT = 0xF204,
    ES_UNDO_HL_FIRST_ROW_REMOVE = 0xF205,
    ES_UNDO_HL_FIRST_ROW_INSERT = 0xF206,
};

// Frees every row of the chain first..last and empties it.
template <class Row> void esFreeRows(Row*& first, Row*& last)
{
    Row* row = first;
    first = last = nullptr;
    while (row)
    {
        Row* next = row->m_pNextRow;
        delete row;
        row = next;
    }
}

template <class Row> int esCountRows(const Row* first)
{
    int n = 0;
    for (const Row* r = first; r; r = r->m_pNextRow)
        n++;
    return n;
}

// The span of an item's extension line: from start and every row's height (height(row), rows
// built in list order) out past the outermost by the style's extension; a measured point beyond
// either end reaches to it, short by the style's origin offset. Sums held in the int range.
template <class Row, class Style, class Height>
void esExtensionSpan(Row* first, int start, int feature, const Style* style, Height height, int& lo, int& hi)
{
    hi = lo = start;
    for (Row* row = first; row; row = row->m_pNextRow)
    {
        const int h = height(row);
        if (h > hi)
            hi = h;
        else if (h < lo)
            lo = h;
    }
    hi = esClampToInt((long long)hi + style->m_wExtBeyond);
    lo = esClampToInt((long long)lo - style->m_wExtBeyond);
    if (feature > hi)
        hi = esClampToInt((long long)feature - style->m_wOriginOffset);
    else if (feature < lo)
        lo = esClampToInt((long long)feature + style->m_wOriginOffset);
}

// Appends the row under parent; 0 for no row or a full list.
template <class Row> int esAppendRow(Row*& first, Row*& last, Row* row, esObject* parent)
{
    if (!row || esCountRows(first) >= ES_HL_MAX_COUNT) return 0;
    row->m_pPrevRow = last;
    row->m_pNextRow = nullptr;
    if (last)
        last->m_pNextRow = row;
    else
        first = row;
    last = row;
    row->SetParent(parent);
    return 1;
}

template <class Dim, class Item, class Row, WORD DimType> struct esDimItems
{
    // ------------------------------------------------ rows and chains

    // The length of the list that holds row.
    static int ListCount(Row* row)
    {
        if (!row) return 0;
        while (row->m_pPrevRow)
            row = row->m_pPrevRow;
        return esCountRows(row);
    }

    // Appends item at the end of self's chain; 0 (nothing changed) when the chain is full.
    static int AppendToChain(Item* self, Item* item)
    {
        if (!item) return 0;
        Row* head = ChainHead(self);
        if (head && ChainCount(head) >= ES_HL_MAX_COUNT) return 0;
        Item* last = self;
        while (last->m_pChainNext)
            last = last->m_pChainNext;
        last->m_pChainNext = item;
        item->m_pChainPrev = last;
        item->m_pChainNext = nullptr;
        item->SetParent(last->GetParent());
        return 1;
    }

    // The head of self's chain, or null when the chain has none.
    static Row* ChainHead(Item* self)
    {
        Item* item = self;
        while (item->m_pChainPrev)
            item = item->m_pChainPrev;
        return item->isKindOf(Row::ID()) ? static_cast<Row*>(item) : nullptr;
    }

    // The number of chain items after the head.
    static int ChainCount(const Row* head)
    {
        int n = 0;
        for (const Item* item = head->m_pChainNext; item; item = item->m_pChainNext)
            n++;
        return n;
    }

    // Frees the chain items after head. It takes the item part: the row base's destructor calls
    // it when the row class's own part is already gone.
    static void FreeChain(Item* head)
    {
        Item* item = head->m_pChainNext;
        head->m_pChainNext = nullptr;
        while (item)
        {
            Item* next = item->m_pChainNext;
            item->m_pChainNext = nullptr;
            delete item;
            item = next;
        }
    }

    // 1 when item is self, lies in its rows or (withChain) in the rest of its chain.
    static int HoldsItem(const Item* self, const Item* item, int withChain)
    {
        if (item == self) return 1;
        if (withChain && self->m_pChainNext && HoldsItem(self->m_pChainNext, item, 1)) return 1;
        for (const Row* row = self->m_pFirstRow; row; row = row->m_pNextRow)
            if (HoldsItem(row, item, 1)) return 1;
        return 0;
    }

    // Clears the dimension's active item when self (as HoldsItem says) holds it.
    static void ForgetActive(Item* self, int withChain)
    {
        Dim* dim = self->GetDim();
        if (dim && dim->m_pActive && HoldsItem(self, dim->m_pActive, withChain)) dim->m_pActive = nullptr;
    }

    // The list ends of the dimension or item holding row; nulls for any other parent.
    static void ListOf(Row* row, Row**& first, Row**& last)
    {
        first = last = nullptr;
        esObject* parent = row->GetParent();
        if (parent && parent->type() == DimType && parent->isKindOf(Dim::ID()))
        {
            auto* dim = static_cast<Dim*>(parent);
            first = &dim->m_pFirstRow;
            last = &dim->m_pLastRow;
        }
        else if (parent && parent->isKindOf(Item::ID()))
        {
            auto* item = static_cast<Item*>(parent);
            first = &item->m_pFirstRow;
            last = &item->m_pLastRow;
        }
    }

    // Takes self out of the list that holds it; no parent afterwards.
    static void Detach(Row* self)
    {
        ForgetActive(self, 1);
        Row** first;
        Row** last;
        ListOf(self, first, last);
        if (self->m_pPrevRow)
            self->m_pPrevRow->m_pNextRow = self->m_pNextRow;
        else if (first && *first == self)
            *first = self->m_pNextRow;
        if (self->m_pNextRow)
            self->m_pNextRow->m_pPrevRow = self->m_pPrevRow;
        else if (last && *last == self)
            *last = self->m_pPrevRow;
        self->m_pNextRow = self->m_pPrevRow = nullptr;
        self->SetParent(nullptr);
    }

    // Inserts row after self in the list that holds self.
    static void InsertAfter(Row* self, Row* row)
    {
        row->m_pPrevRow = self;
        row->m_pNextRow = self->m_pNextRow;
        if (self->m_pNextRow)
            self->m_pNextRow->m_pPrevRow = row;
        else
        {
            Row** first;
            Row** last;
            ListOf(self, first, last);
            if (last) *last = row;
        }
        self->m_pNextRow = row;
        row->SetParent(self->GetParent());
    }

    // 1 for the dimension's first root row.
    static int IsFirstRoot(const Row* self)
    {
        const esObject* parent = self->GetParent();
        return !self->m_pPrevRow && parent && parent->type() == DimType ? 1 : 0;
    }

    // ------------------------------------------------ the parts of an item

    // Marks self and its dimension for a new layout.
    static void MarkChanged(Item* self)
    {
        self->SetModifiedFlags(0);
        self->m_bModified = 1;
        if (Dim* dim = self->GetDim()) dim->SetModifiedFlags(0);
    }

    // A point through the dimension's matrix.
    static POINT ToCanvas(Item* self, POINT p)
    {
        if (Dim* dim = self->GetDim()) dim->TransformPoints(&p, 1);
        return p;
    }

    // Hands msg to self's rows and label, marking self changed for each that changed.
    static void RowsMessage(Item* self, esMessage* msg, DWORD pass)
    {
        for (Row* row = self->m_pFirstRow; row; row = row->m_pNextRow)
            if (row->OnMessage(msg, pass)) self->SetModifiedFlags(0);
        if (self->m_box.OnMessage(msg, pass)) self->SetModifiedFlags(0);
    }

    // Hands msg to the chain items after head, marking head changed for each that changed.
    static void ChainMessage(Row* head, esMessage* msg, DWORD pass)
    {
        for (Item* item = head->m_pChainNext; item; item = item->m_pChainNext)
            if (item->OnMessage(msg, pass)) head->SetModifiedFlags(0);
    }

    static void RowsStyles(const Item* self, esStyleSheet* sheet)
    {
        for (Row* row = self->m_pFirstRow; row; row = row->m_pNextRow) row->CollectStyles(sheet);
        self->m_box.CollectStyles(sheet, 255);
    }

    static void ChainStyles(const Row* head, esStyleSheet* sheet)
    {
        for (Item* item = head->m_pChainNext; item; item = item->m_pChainNext) item->CollectStyles(sheet);
    }

    // The hit in self's label (self), then in the rest of its chain and in its rows; or null.
    template <class Test> static Item* HitParts(Item* self, Test* test, int mode)
    {
        if (self->m_box.HitTest(test, mode)) return self;
        if (self->m_pChainNext)
            if (Item* hit = self->m_pChainNext->HitTest(test, mode)) return hit;
        for (Row* row = self->m_pFirstRow; row; row = row->m_pNextRow)
            if (Item* hit = row->HitTest(test, mode)) return hit;
        return nullptr;
    }

    // Appends the outlines of self's label, the rest of its chain and its rows.
    static void PartsPts(Item* self, int& n, POINT* pts, BYTE* types)
    {
        self->m_box.GetPts(n, pts, types);
        if (self->m_pChainNext) self->m_pChainNext->GetPts(n, pts, types);
        for (Row* row = self->m_pFirstRow; row; row = row->m_pNextRow) row->GetPts(n, pts, types);
    }

    // Widens r (self's own lines) by its label, the rest of its chain and its rows; self's rects.
    template <class Rect> static void SetPartsRect(Item* self, Rect& r)
    {
        self->m_box.UnionRect(r);
        if (self->m_pChainNext) r.Union(self->m_pChainNext->GetSolidRect(1));
        for (Row* row = self->m_pFirstRow; row; row = row->m_pNextRow) r.Union(row->GetSolidRect(1));
        self->SetSolidRect(&r);
        self->SetBoundingRect(&r);
    }

    // ------------------------------------------------ stored form, copies, comparison

    // Writes the rows (at most ES_HL_MAX_COUNT) after their BYTE count; between writes what the
    // stored form keeps between the count and the rows.
    template <class Holder, class Between>
    static void WriteRows(Holder* self, zArchive& ar, esStyleSheet* sheet, WORD flags, Between between)
    {
        const int count = esCountRows(self->m_pFirstRow);
        const int n = count > ES_HL_MAX_COUNT ? ES_HL_MAX_COUNT : count;
        ar.WriteByte((BYTE)n);
        between();
        int i = 0;
        for (Row* row = self->m_pFirstRow; row && i < n; row = row->m_pNextRow, i++)
            row->Serialize(ar, sheet, flags);
    }

    // A row's stored form: the item part (part), the row's int32 height and its chain. Reading
    // sets the height of the last build (built) to the stored one as well.
    template <class Part> static void SerializeRow(Row* self, zArchive& ar, esStyleSheet* sheet, WORD flags,
                                                   int& built, Part part)
    {
        if (ar.IsStoring())
        {
            part();
            ar.WriteInt32(self->m_nOffset);
            WriteChain(self, ar, sheet, flags);
            return;
        }
        ReadDepth depth;
        part();
        self->m_nOffset = esReadCoord(ar);
        built = self->m_nOffset;
        ReadChain(self, ar, sheet, flags);
    }

    // Reads n rows into self.
    template <class Holder>
    static void ReadRows(Holder* self, int n, zArchive& ar, esStyleSheet* sheet, WORD flags)
    {
        for (int i = 0; i < n; i++)
        {
            auto* row = new Row();
            esAppendRow(self->m_pFirstRow, self->m_pLastRow, row, self);
            row->Serialize(ar, sheet, flags);
        }
    }

    // The chain items after the head with their BYTE count, each as a plain Item.
    static void WriteChain(Row* head, zArchive& ar, esStyleSheet* sheet, WORD flags)
    {
        const int count = ChainCount(head);
        const int n = count > ES_HL_MAX_COUNT ? ES_HL_MAX_COUNT : count;
        ar.WriteByte((BYTE)n);
        int i = 0;
        for (Item* item = head->m_pChainNext; item && i < n; item = item->m_pChainNext, i++)
            item->Item::Serialize(ar, sheet, flags);
    }

    // Replaces the chain after head by the stored one.
    static void ReadChain(Row* head, zArchive& ar, esStyleSheet* sheet, WORD flags)
    {
        FreeChain(head);
        const int n = ar.ReadByte();
        Item* prev = head;
        for (int i = 0; i < n; i++)
        {
            auto* item = new Item();
            prev->m_pChainNext = item;
            item->m_pChainPrev = prev;
            item->SetParent(head->GetParent());
            item->Item::Serialize(ar, sheet, flags);
            prev = item;
        }
    }

    // Guards the reading of a row: rows hold rows, and a damaged record must not run the reader
    // out of stack.
    struct ReadDepth
    {
        ReadDepth()
        {
            if (++s_nDepth > ES_HL_MAX_DEPTH)
            {
                --s_nDepth;
                zApiThrowMemoryException();
            }
        }
        ~ReadDepth() { --s_nDepth; }
        Z_NO_COPY(ReadDepth);
        // Rows being read inside each other on this thread.
        static inline thread_local int s_nDepth = 0;
    };

    // Appends copies of src's rows to self's; beyond what the stored form can count, it stops.
    template <class Holder> static void CopyRows(Holder* self, const Holder* src, esStyleExchanger* exchanger)
    {
        for (Row* from = src->m_pFirstRow; from; from = from->m_pNextRow)
        {
            auto* row = new Row();
            if (!esAppendRow(self->m_pFirstRow, self->m_pLastRow, row, self))
            {
                delete row;
                break;
            }
            row->CopyFrom(from, exchanger);
        }
    }

    // Appends copies of src's chain items to self's chain, up to the chain's limit.
    static void CopyChain(Row* self, const Row* src, esStyleExchanger* exchanger)
    {
        for (Item* from = src->m_pChainNext; from; from = from->m_pChainNext)
        {
            auto* item = new Item();
            if (!AppendToChain(self, item))
            {
                delete item;
                break;
            }
            item->CopyFrom(from, exchanger);
        }
    }

    // 1 when both row lists are equal row by row.
    template <class Holder> static int EqualRows(const Holder* a, const Holder* b, esStyleSheet* sheet)
    {
        Row* x = a->m_pFirstRow;
        Row* y = b->m_pFirstRow;
        for (; x && y; x = x->m_pNextRow, y = y->m_pNextRow)
            if (!x->IsEqual(y, sheet)) return 0;
        return !x && !y ? 1 : 0;
    }

    // 1 when both chains after their heads are equal item by item (as plain items).
    static int EqualChains(const Row* a, const Row* b, esStyleSheet* sheet)
    {
        Item* x = a->m_pChainNext;
        Item* y = b->m_pChainNext;
        for (; x && y; x = x->m_pChainNext, y = y->m_pChainNext)
            if (!x->Item::IsEqual(y, sheet)) return 0;
        return !x && !y ? 1 : 0;
    }

    // An item's comparison: the object parts and the class, then the item's own part (own).
    static int EqualItem(Item* self, esObject* other, esStyleSheet* sheet,
                         int (Item::*own)(Item*, esStyleSheet*))
    {
        if (!other || !self->esObject::IsEqual(other, sheet) || !other->isKindOf(Item::ID())) return 0;
        return (self->*own)(static_cast<Item*>(other), sheet);
    }

    // A row head's comparison: as an item, then its offset and the rest of its chain.
    static int EqualRow(Row* self, esObject* other, esStyleSheet* sheet)
    {
        if (!self->Item::IsEqual(other, sheet) || !other->isKindOf(Row::ID())) return 0;
        auto* row = static_cast<Row*>(other);
        if (row->m_nOffset != self->m_nOffset) return 0;
        return EqualChains(self, row, sheet);
    }

    // ------------------------------------------------ undo

    // A new object read from a snapshot under parent; null when the snapshot is damaged.
    template <class T> static T* FromSnapshot(esObject* parent, void* data, int size)
    {
        auto* made = new T();
        made->SetParent(parent);
        try
        {
            made->SetObjData(static_cast<BYTE*>(data), size, 0);
        }
        catch (int)
        {
            delete made;
            return nullptr;
        }
        return made;
    }

    // Records the step that removes the chain item self again (at its chain predecessor).
    static void RecordChainAdd(Item* self)
    {
        esUndo* undo = esObject::GetUndo();
        if (undo && self->m_pChainPrev)
            undo->Rec_Data(self->m_pChainPrev, ES_UNDO_HL_CHAIN_REMOVE, nullptr, 0);
    }

    // Records the step that removes the row self again: at its previous row, or at its parent.
    static void RecordRowAdd(Row* self)
    {
        esUndo* undo = esObject::GetUndo();
        if (!undo) return;
        if (self->m_pPrevRow)
            undo->Rec_Data(self->m_pPrevRow, ES_UNDO_HL_NEXT_ROW_REMOVE, nullptr, 0);
        else if (self->GetParent())
            undo->Rec_Data(self->GetParent(), ES_UNDO_HL_FIRST_ROW_REMOVE, nullptr, 0);
    }

    // A record that had nothing to take out: nothing happens, and nothing comes back.
    static void* NothingOut(int& size)
    {
        size = 0;
        return nullptr;
    }

    // After a record put its object in: the record that takes it out again, with no data.
    static void* PutIn(WORD& code, WORD back, int& size)
    {
        code = back;
        size = 0;
        return nullptr;
    }

    // Takes victim out and hands back its snapshot under the code that puts it in again.
    template <class Victim> static void* TakeOut(Victim* victim, WORD& code, WORD back, int& size)
    {
        int length = 0;
        BYTE* snapshot = victim->GetObjData(length);
        code = back;
        size = length;
        return snapshot;
    }

    // The chain records at self: removing the next item (its snapshot comes back) and putting it in
    // again from the snapshot.
    static void* UndataChain(Item* self, WORD& code, void* data, int& size)
    {
        if (code == ES_UNDO_HL_CHAIN_REMOVE)
        {
            Item* victim = self->m_pChainNext;
            if (!victim) return NothingOut(size);
            ForgetActive(victim, 0);
            void* snapshot = TakeOut(victim, code, ES_UNDO_HL_CHAIN_INSERT, size);
            self->m_pChainNext = victim->m_pChainNext;
            if (self->m_pChainNext) self->m_pChainNext->m_pChainPrev = self;
            victim->m_pChainNext = nullptr;
            delete victim;
            self->MarkChanged();
            return snapshot;
        }
        Row* head = ChainHead(self);
        if (!data || size <= 0 || (head && ChainCount(head) >= ES_HL_MAX_COUNT)) return data;
        Item* item = FromSnapshot<Item>(self->GetParent(), data, size);
        if (!item) return data;
        item->m_pChainNext = self->m_pChainNext;
        if (self->m_pChainNext) self->m_pChainNext->m_pChainPrev = item;
        self->m_pChainNext = item;
        item->m_pChainPrev = self;
        self->MarkChanged();
        return PutIn(code, ES_UNDO_HL_CHAIN_REMOVE, size);
    }

    // The records of a row list's head, for an item or the dimension holding the list: removing
    // the first row (its snapshot comes back) and putting it in again from the snapshot.
    static void* UndataFirstRow(esObject* holder, Row*& first, Row*& last, WORD& code, void* data, int& size)
    {
        if (code == ES_UNDO_HL_FIRST_ROW_REMOVE)
        {
            if (!first) return NothingOut(size);
            Row* row = first;
            void* snapshot = TakeOut(row, code, ES_UNDO_HL_FIRST_ROW_INSERT, size);
            row->Detach();
            delete row;
            return snapshot;
        }
        if (!data || size <= 0 || ListCount(first) >= ES_HL_MAX_COUNT) return data;
        Row* row = FromSnapshot<Row>(holder, data, size);
        if (!row) return data;
        row->m_pNextRow = first;
        row->m_pPrevRow = nullptr;
        if (first)
            first->m_pPrevRow = row;
        else
            last = row;
        first = row;
        return PutIn(code, ES_UNDO_HL_FIRST_ROW_REMOVE, size);
    }

    // The structural records at an item: its chain and its first row taken out and put back;
    // any other code is the segment base's.
    static void* UndataItem(Item* self, WORD& code, void* data, int& size)
    {
        switch (code)
        {
        case ES_UNDO_HL_CHAIN_REMOVE:
        case ES_UNDO_HL_CHAIN_INSERT:
            return UndataChain(self, code, data, size);
        case ES_UNDO_HL_FIRST_ROW_REMOVE:
        case ES_UNDO_HL_FIRST_ROW_INSERT:
        {
            void* back = UndataFirstRow(self, self->m_pFirstRow, self->m_pLastRow, code, data, size);
            MarkChanged(self);
            return back;
        }
        default:
            return self->esSegBase::Undata(code, data, size);
        }
    }

    // The records at a row for the row after it: removing it and putting it in again.
    static void* UndataNextRow(Row* self, WORD& code, void* data, int& size)
    {
        if (code == ES_UNDO_HL_NEXT_ROW_REMOVE)
        {
            Row* victim = self->m_pNextRow;
            if (!victim) return NothingOut(size);
            void* snapshot = TakeOut(victim, code, ES_UNDO_HL_NEXT_ROW_INSERT, size);
            victim->Detach();
            delete victim;
            self->MarkChanged();
            return snapshot;
        }
        if (!data || size <= 0 || ListCount(self) >= ES_HL_MAX_COUNT) return data;
        Row* row = FromSnapshot<Row>(self->GetParent(), data, size);
        if (!row) return data;
        InsertAfter(self, row);
        self->MarkChanged();
        return PutIn(code, ES_UNDO_HL_NEXT_ROW_REMOVE, size);
    }
};
