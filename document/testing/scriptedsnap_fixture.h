#pragma once
// A snap manager whose picks are written by the test: the saved targets in pick order, the target
// picked in this cycle and the pointer, without a canvas to snap against.
#include <windows.h>
#include <gdiplus.h>

#include "document/geometry/essnapitem.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/essnapobj.h"

namespace snaptest
{
class ScriptedSnap : public esSnapManager
{
public:
    // Takes the target over; it is saved behind the ones saved before.
    void Save(esSnapObj* obj, Gdiplus::PointF at)
    {
        auto* item = new esSnapItem(obj, at);
        if (!m_pItems)
            m_pItems = item;
        else
            m_pItems->AddToLast(item);
    }
    // The target under the pointer in this cycle (null: none), taken over.
    void Pick(esSnapObj* obj, Gdiplus::PointF at)
    {
        delete m_pPendingItem;
        m_pPendingItem = obj ? new esSnapItem(obj, at) : nullptr;
    }
    void Pointer(POINT p) { PlatformBeginSnap(p, 0, 0); }
};
} // namespace snaptest
