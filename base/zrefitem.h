#pragma once
// A reference-counted base: the count starts at 0; Release deletes the object when the count
// falls below 1 (releasing an object whose count is 0 deletes it).
class zRefItem
{
public:
    zRefItem() = default;
    zRefItem(const zRefItem&) = default;
    zRefItem& operator=(const zRefItem&) = default;
    virtual ~zRefItem() = default;

    void AddRef() { m_nRef++; }
    void Release()
    {
        if (m_nRef > 0) m_nRef--;
        if (m_nRef < 1) delete this;
    }
    int GetRefCount() const { return m_nRef; }

private:
    int m_nRef = 0;
};
