#pragma once
// Root of the device-independent drawing items: a word of change flags that tells the back
// ends what to rebuild, and the one back-end instance made from the item.
#include <windows.h>

namespace eg_gi
{
class eg_source
{
public:
    eg_source() : m_flags(0) {}
    eg_source(const eg_source& other) : m_flags(other.m_flags) {}
    eg_source& operator=(const eg_source&) = delete;
    virtual ~eg_source() = default;

    // Deletes the back-end instance made from this item.
    virtual void release_source() = 0;

    WORD get_flags() const { return m_flags; }
    void set_flags(WORD flags) { m_flags = flags; }
    void add_flags(WORD flags) { m_flags = (WORD)(m_flags | flags); }
    // Clears the change bits (after the instance was created or updated from them).
    void clear_flags() { m_flags = 0; }

protected:
    WORD m_flags;
};
} // namespace eg_gi
