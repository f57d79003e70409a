#pragma once
// The application's dimension style manager with its default family, installed for one test and
// taken away again.
#include "base/znocopy.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/dimensions/esdimitem.h"

namespace dimtest
{
struct DefaultManager
{
    esDimManager manager;
    esDimManager* saved;
    DefaultManager() : saved(esDimenStyle::m_pBzManager)
    {
        esDimItem* family = esDimManager::CreateDefault();
        manager.AddNew(family);
        manager.m_pActive = family;
        esDimenStyle::m_pBzManager = &manager;
    }
    ~DefaultManager() { esDimenStyle::m_pBzManager = saved; }
    Z_NO_COPY(DefaultManager);
};
} // namespace dimtest
