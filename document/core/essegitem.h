#pragma once
// A singly linked list of point runs (esSegItems of esSegItem nodes). Each node owns its points
// block (C run-time heap) and frees it; the list owns its nodes.
#include <windows.h>
#include "base/znocopy.h"

class esSegItem
{
public:
    // Takes the points block (malloc) and its count.
    esSegItem(POINT* points, int count) : m_pPoints(points), m_nCount(count), m_pNext(nullptr) {}
    Z_NO_COPY(esSegItem);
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
    Z_NO_COPY(esSegItems);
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
