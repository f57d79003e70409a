// The scoped registry accessor.
#include "ui/frame/xregistrysp.h"

CRuntimeClass* xRegistrySP::m_pRuntimeClass = nullptr;

xRegistry& xRegistrySP::Create(BOOL localMachine, BOOL readOnly)
{
    if (m_pRegistry) return *m_pRegistry;
    if (m_pRuntimeClass) m_pRegistry = DYNAMIC_DOWNCAST(xRegistry, m_pRuntimeClass->CreateObject());
    if (!m_pRegistry) m_pRegistry = new xRegistry;
    m_pRegistry->SetReadOnly(readOnly);
    m_pRegistry->SetRoot(localMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER);
    m_pRegistry->SetUserValue(m_dwValue);
    return *m_pRegistry;
}

BOOL xRegistrySP::SetRuntimeClass(CRuntimeClass* runtimeClass)
{
    if (runtimeClass && !runtimeClass->IsDerivedFrom(RUNTIME_CLASS(xRegistry))) return FALSE;
    m_pRuntimeClass = runtimeClass;
    return TRUE;
}
