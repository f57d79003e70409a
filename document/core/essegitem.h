#pragma once
// A singly linked list of point runs (esSegItems of esSegItem nodes). Each node owns its points
// block (C run-time heap) and frees it; the list owns its nodes.
#include <windows.h>

class esSegItem
{
public:
    // Takes the points block (malloc) and its count.
    esSegItem(POINT* points, int count) : m_pPoints(points), m_nCount(count), m_pNext(nullptr) {}
    esSegItem(const esSegItem&) = delete;
    esSegItem& operator=(const esSegItem&) = delete;
    ~esSegItem();

    POINT* m_pPoints;
    int m_nCount;
    // Owned by the list.
    esSegItem* m_pNext;
};

class esSegItems
{
public:
    esSegItems() : m_pHead(nullptr), m_pTail(nullptr) {}
    esSegItems(const esSegItems&) = delete;
    esSegItems& operator=(const esSegItems&) = delete;
    ~esSegItems() { RemoveAllItems(); }

    // Appends the node; the list owns it from then on.
    void AddItem(esSegItem* item);
    // Deletes every node from the head on.
    void RemoveAllItems();
    esSegItem* GetHead() const { return m_pHead; }

private:
    esSegItem* m_pHead;
    esSegItem* m_pTail;
};
