#pragma once
// The objects of a play page that the audience may drag, turn or copy by touch: one core object
// per such subject, with the subject that holds it and its touch options. How a touch moves
// them comes with the touch manipulation of the scene. The list has its own lock: input and
// render code walk it while the page is played.
#include <windows.h>
#include <memory>
#include <vector>

#include "base/zlock.h"

class elfSubject;

class elfCoreObject
{
public:
    // Both subjects are the page's (borrowed).
    elfCoreObject(elfSubject* container, elfSubject* target, WORD options)
        : m_pContainer(container), m_pTarget(target), m_wOptions(options)
    {
    }
    virtual ~elfCoreObject() = default;
    elfSubject* GetContainer() const { return m_pContainer; }
    elfSubject* GetTarget() const { return m_pTarget; }
    WORD GetOptions() const { return m_wOptions; }

private:
    elfSubject* m_pContainer;
    elfSubject* m_pTarget;
    WORD m_wOptions;
};

class elfCoreList
{
public:
    elfCoreList() = default;
    elfCoreList(const elfCoreList&) = delete;
    elfCoreList& operator=(const elfCoreList&) = delete;

    void Lock() { m_lock.Enter(); }
    void Unlock() { m_lock.Leave(); }
    // Takes the object.
    void Add(elfCoreObject* object)
    {
        Lock();
        m_objects.emplace_back(object);
        Unlock();
    }
    void RemoveAll()
    {
        Lock();
        m_objects.clear();
        Unlock();
    }
    int GetCount() const { return (int)m_objects.size(); }
    elfCoreObject* GetAt(int i) const
    {
        return i >= 0 && i < GetCount() ? m_objects[(size_t)i].get() : nullptr;
    }

private:
    zSection m_lock;
    std::vector<std::unique_ptr<elfCoreObject>> m_objects;
};
