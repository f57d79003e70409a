// Doubly linked lists and the wide-string list.
#include "base/zlist.h"

#include <cstring>

// ---------------------------------------------------------------- items

zStringItem::zStringItem(const char* text, int n)
{
    if (!text)
        n = 0;
    else if (n < 0)
        n = (int)strlen(text);
    m_nLength = n;
    m_pData = new char[(size_t)n + 1];
    if (n) memcpy(m_pData, text, (size_t)n);
    m_pData[n] = 0;
}

zStringItem::zStringItem(const std::string& text) : zStringItem(text.data(), (int)text.size()) {}

zStringItem::zStringItem(const zStringItem& other) : zStringItem(other.m_pData, other.m_nLength) {}

zStringItem::~zStringItem()
{
    delete[] m_pData;
}

zDataItem::zDataItem(const void* src, unsigned n) : m_pBuffer(new unsigned char[n ? n : 1]), m_nLength(n)
{
    if (n)
    {
        if (src)
            memcpy(m_pBuffer, src, n);
        else
            memset(m_pBuffer, 0, n);
    }
}

zDataItem::zDataItem(const zDataItem& other) : zDataItem(other.m_pBuffer, other.m_nLength) {}

zDataItem::~zDataItem()
{
    delete[] m_pBuffer;
}

zStringItem* zStringList::Add(const char* text, int n)
{
    auto* item = new zStringItem(text, n);
    Append(item);
    return item;
}

zStringItem* zStringList::Add(const std::string& text)
{
    auto* item = new zStringItem(text);
    Append(item);
    return item;
}

zDataItem* zDataList::Add(const void* src, int n)
{
    auto* item = new zDataItem(src, n > 0 ? (unsigned)n : 0);
    Append(item);
    return item;
}

// ---------------------------------------------------------------- zWstrList

namespace
{
// A new node of the list behind where (at the head for a null where) or in front of it (at the
// tail), under the list's lock.
__zPos* LinkNew(zSection* list, const zLinks<__zPos>& links, unsigned& count, __zPos* where, const WCHAR* text,
                bool after)
{
    zSectionLocker lock(list);
    auto* node = new __zPos(text);
    links.Insert(where, node, after);
    count++;
    return node;
}
} // namespace

zWstrList::zWstrList() : m_pHead(nullptr), m_pTail(nullptr), m_nCount(0) {}

zWstrList::~zWstrList()
{
    RemoveAll();
}

zwstr& zWstrList::GetHead()
{
    if (m_pHead) return m_pHead->str;
    m_spare.Empty();
    return m_spare;
}

zwstr& zWstrList::GetTail()
{
    if (m_pTail) return m_pTail->str;
    m_spare.Empty();
    return m_spare;
}

const zwstr& zWstrList::GetHead() const
{
    return m_pHead ? m_pHead->str : m_spare;
}

const zwstr& zWstrList::GetTail() const
{
    return m_pTail ? m_pTail->str : m_spare;
}

zwstr& zWstrList::GetNext(__zPos*& pos)
{
    if (!pos) return m_spare;
    __zPos* node = pos;
    pos = node->next;
    return node->str;
}

zwstr& zWstrList::GetPrev(__zPos*& pos)
{
    if (!pos) return m_spare;
    __zPos* node = pos;
    pos = node->prev;
    return node->str;
}

zwstr& zWstrList::GetAt(__zPos* pos)
{
    return pos ? pos->str : m_spare;
}

void zWstrList::SetAt(__zPos* pos, const WCHAR* text)
{
    if (pos) pos->str = text;
}

__zPos* zWstrList::AddHead(const WCHAR* text)
{
    return InsertAfter(nullptr, text);
}

__zPos* zWstrList::AddTail(const WCHAR* text)
{
    return InsertBefore(nullptr, text);
}

__zPos* zWstrList::InsertBefore(__zPos* pos, const WCHAR* text)
{
    return LinkNew(this, {&__zPos::next, &__zPos::prev, m_pHead, m_pTail}, m_nCount, pos, text, false);
}

__zPos* zWstrList::InsertAfter(__zPos* pos, const WCHAR* text)
{
    return LinkNew(this, {&__zPos::next, &__zPos::prev, m_pHead, m_pTail}, m_nCount, pos, text, true);
}

void zWstrList::Unlink(__zPos* pos)
{
    zLinks<__zPos>{&__zPos::next, &__zPos::prev, m_pHead, m_pTail}.Unlink(pos);
    delete pos;
    if (m_nCount) m_nCount--;
}

int zWstrList::RemoveHead()
{
    zSectionLocker lock(this);
    if (!m_pHead) return 0;
    m_spare = m_pHead->str;
    Unlink(m_pHead);
    return 1;
}

int zWstrList::RemoveTail()
{
    zSectionLocker lock(this);
    if (!m_pTail) return 0;
    m_spare = m_pTail->str;
    Unlink(m_pTail);
    return 1;
}

void zWstrList::RemoveAt(__zPos* pos)
{
    if (!pos) return;
    zSectionLocker lock(this);
    Unlink(pos);
}

void zWstrList::RemoveAll()
{
    zSectionLocker lock(this);
    zChain<__zPos>{&__zPos::next, m_pHead, m_pTail}.DeleteAll();
    m_nCount = 0;
}

__zPos* zWstrList::Find(const WCHAR* text, __zPos*) const
{
    for (__zPos* node = m_pHead; node; node = node->next)
        if (node->str.Compare(text) == 0) return node;
    return nullptr;
}

__zPos* zWstrList::FindIndex(unsigned i) const
{
    __zPos* node = m_pHead;
    while (node && i--)
        node = node->next;
    return node;
}
