// The scoped registry store.
#include "ui/frame/xregistrysp.h"

// Makes the accessor on the first Create, from the registered runtime class when that yields an
// xRegistry and otherwise directly, then hands it the access flags and the stored value.
CRuntimeClass* xRegistrySP::m_pRTIDefault = nullptr;

xRegistry& xRegistrySP::Create(BOOL admin, BOOL readOnly)
{
    if (m_pRegistry) return *m_pRegistry;
    if (m_pRTIDefault)
    {
        CObject* made = m_pRTIDefault->CreateObject();
        m_pRegistry = DYNAMIC_DOWNCAST(xRegistry, made);
        // A failed downcast leaves m_pRegistry null, so the stray object is freed here and the
        // plain xRegistry below takes its place.
        if (!m_pRegistry) delete made;
    }
    if (!m_pRegistry) m_pRegistry = new xRegistry(admin, readOnly);
    m_pRegistry->SetReadOnly(readOnly);
    m_pRegistry->SetAdmin(admin);
    m_pRegistry->SetUserValue(m_dwValue);
    return *m_pRegistry;
}

BOOL xRegistrySP::SetRuntimeClass(CRuntimeClass* runtimeClass)
{
    if (runtimeClass && !runtimeClass->IsDerivedFrom(RUNTIME_CLASS(xRegistry))) return FALSE;
    m_pRTIDefault = runtimeClass;
    return TRUE;
}
