#pragma once
// An array shared between threads: a zArray with its own section, which every user enters
// around each access (Enter/Leave, or a zSectionLocker on the array). The array itself checks
// nothing; the section only works when every user takes it. Copying copies the elements and
// gives the copy a section of its own.
#include "base/zarray.h"
#include "base/zlock.h"

template <class T> class zSafeArray : public zArray<T>
{
public:
    explicit zSafeArray(unsigned capacity = 64) : zArray<T>(capacity) {}

    void Enter() { m_section.Enter(); }
    void Leave() { m_section.Leave(); }
    zSection* GetSection() { return &m_section; }
    // The slots the block has room for.
    unsigned GetCapacity() const { return this->m_nCapacity; }

private:
    zSection m_section;
};
