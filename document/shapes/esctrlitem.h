#pragma once
// The bindings of a drag controller: each item names a driven object (a vertex of a segment, a
// whole shape, or a handle of a shape group) and the role that says how it follows the handle.
// A controller keeps its items in one list, itself a document object, so bindings are stored,
// copied and undone like any other object.
//
// Stored forms. Exchange form (flags bit 1, while a container saves, reads or copies its shapes):
// int32 index, WORD role, WORD exchange number of the target. Undo form (flags bit 1 clear): WORD
// type code 0, int32 undo identifier of the target, int32 index, WORD role. The list writes a
// WORD count ahead of its items; counts are read item by item, so a short record raises the
// memory exception instead of allocating what it claims.
//
// A target that does not resolve, or is of the wrong kind for its index (index >= 0 needs a
// segment holding that vertex, -1 a shape, -2 and below a shape group holding that handle), is
// dropped when the list is read: every drive, edit and draw may then take the target as present.
#include <windows.h>
#include <gdiplus.h>
#include "base/znocopy.h"
#include "document/core/esobject.h"

template <class N> struct zLinks;
class esGraphWorker;
class esPtrExchanger;
class esCtrlList;

// Undo codes of items and lists.
enum : WORD
{
    ES_UNDO_CTRL_TARGET = 0xF2D9,
    ES_UNDO_CTRL_ROLE = 0xF2F3,
    ES_UNDO_CTRL_LINKS_OUT = 0xF2F0,
    ES_UNDO_CTRL_LINKS_IN = 0xF2F1,
    ES_UNDO_CTRL_LINKS_SWAP = 0xF2F2,
};

// Roles every controller family shares.
const WORD ES_ROLE_EQUAL_TIME = 0x000F;
const WORD ES_ROLE_GLUED = 0x1000;

class esCtrlItem : public esObject
{
    friend class esCtrlList;

public:
    esCtrlItem() = default;
    esCtrlItem(esGraphObject* target, int index, WORD role);

    ZOBJECT_IDENTITY_DECL(esCtrlItem);

    // 0 without a target, 1 for a shape or group handle, 3 for another controller's vertex, 2
    // for a vertex of an ordinary segment.
    int GetCompValue() const;
    // The driven point now, in the owner's space; (0, 0) without a target.
    POINT GetCurObjPostion() const;
    // The driven point mapped by m (owner space to the controller's vertex space) into m_ptLocal.
    void OnBeginEdit(Gdiplus::Matrix* m);
    // The target from the exchange number; an arc's vertices 1 and 2 swap for files before
    // 1.7.1.14. 0 when the target does not resolve or does not fit the index.
    int IndexToPtr(esPtrExchanger* exchanger, esStyleSheet* sheet);
    // Whether target can be driven at index (see the file comment).
    static int TargetFits(esGraphObject* target, int index);

    // Out of its list, links cleared, no parent.
    void Detach() override;
    int GetNextObjID() override;
    // Index, role and target pointer.
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Index, role and exchange number.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    // ES_UNDO_CTRL_TARGET: swaps target (undo identifier) and index with the block.
    void* Undata(WORD& code, void* data, int& size) override;
    // ES_UNDO_CTRL_ROLE: the role.
    void Undo(WORD code, zArchive& out, zArchive& in) override;

    esCtrlItem* GetNext() const { return m_pNext; }
    esCtrlItem* GetPrev() const { return m_pPrev; }

    esCtrlItem* m_pNext = nullptr;
    esCtrlItem* m_pPrev = nullptr;
    // Not owned.
    esGraphObject* m_pTarget = nullptr;
    int m_nIndex = 0;
    WORD m_wRole = 0;
    WORD m_wExIndex = 0xFFFF;
    POINT m_ptLocal = {0, 0};
    POINT m_ptPos = {0, 0};

private:
    // The exchange number of the target (0xFFFF when it has none).
    WORD TargetNumber() const;
};

class esCtrlList : public esObject
{
    friend class esCtrlItem;

public:
    esCtrlList() = default;
    // Deletes every item.
    ~esCtrlList() override;
    // The items are owned: a copy by value would free them twice.
    Z_NO_COPY(esCtrlList);

    ZOBJECT_IDENTITY_DECL(esCtrlList);

    // Appends at the tail; the list becomes the parent.
    void AddNewItem(esCtrlItem* item);
    // after set: behind other (at the head without one); else in front of other (at the tail).
    void Insert(esObject* item, esObject* other, int after) override;
    // Unlinks and deletes the item; one not in the list is ignored. No undo record.
    void RemoveAt(esCtrlItem* item);
    void RemoveAllItems();
    esCtrlItem* Find(esGraphObject* target, int index) const;
    // Every target registers what the coming drag moves.
    void OnPreMovePoint(esGraphWorker* worker);
    // Resolves every item; those that do not resolve are deleted.
    void IndexToPtr(esPtrExchanger* exchanger, esStyleSheet* sheet);
    // Deletes items whose target is null or no longer fits.
    void DropUnfit();

    esCtrlItem* GetHead() const { return m_pHead; }
    esCtrlItem* GetTail() const { return m_pTail; }
    int GetCount() const;

    esObject* CreateObject(WORD type) const override;
    // The list in the undo form, on the C run-time heap (the undo history frees it), and its size.
    void* GetLinkInfo(int& size);
    // Replaces the items with those of the block (undo form); the block stays the caller's.
    void SetLinkInfo(BYTE* data, int size);

    void Detach() override {}
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Appends copies (index, role, exchange number) of the source's numbered items.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    // ES_UNDO_CTRL_LINKS_OUT, _IN and _SWAP.
    void* Undata(WORD& code, void* data, int& size) override;

private:
    // The links of the list's items.
    zLinks<esCtrlItem> Links();

    esCtrlItem* m_pHead = nullptr;
    esCtrlItem* m_pTail = nullptr;
};
