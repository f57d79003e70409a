#pragma once
// A scoped owner of one registry accessor: the accessor is made on first use, of the class the
// application registered (SetRuntimeClass) or a plain xRegistry, and deleted (closing its key)
// with the owner. Used for the main window's placement and the toolbars' stored button styles.
#include "base/znocopy.h"
#include "ui/controls/xregistry.h"

class xRegistrySP
{
public:
    xRegistrySP() = default;
    // The value is handed to the accessor when it is made.
    explicit xRegistrySP(DWORD value) : m_dwValue(value) {}
    ~xRegistrySP() { delete m_pRegistry; }
    Z_NO_COPY(xRegistrySP);

    // The first call makes the store on the local-machine (admin TRUE) or current-user tree with
    // that access; later calls return the same store unchanged.
    xRegistry& Create(BOOL admin, BOOL readOnly);
    // FALSE for a class not derived from xRegistry; otherwise (null included) it is stored.
    static BOOL SetRuntimeClass(CRuntimeClass* runtimeClass);

private:
    DWORD m_dwValue = 0;
    xRegistry* m_pRegistry = nullptr; // owned
    static CRuntimeClass* m_pRTIDefault;
};
