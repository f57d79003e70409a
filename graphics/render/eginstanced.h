#pragma once
// An item owning the back-end instance made from it: set_instance takes a new one and deletes the
// old, release_source and the item's end delete it. The members are defined beside the items
// (egitems.cpp), where the instance types are complete.
#include "graphics/render/egsource.h"

namespace eg_gi
{
template <class Instance>
class eg_instanced_source : public eg_source
{
public:
    ~eg_instanced_source() override;
    void release_source() override;

    Instance* get_instance() const { return m_pInstance; }
    // Takes ownership of a new instance, deleting the old one.
    void set_instance(Instance* instance);

protected:
    eg_instanced_source() = default;
    // A copy starts without an instance.
    eg_instanced_source(const eg_instanced_source& other) : eg_source(other) {}

    Instance* m_pInstance = nullptr;
};
} // namespace eg_gi
