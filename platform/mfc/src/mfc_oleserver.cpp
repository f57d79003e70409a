// OLE's start and end, the class factories of embeddable documents and their registration in
// the per-user file registry.
#include "platform/mfc/include/afxole.h"
#include "platform/mfc/src/mfc_internal.h"

#include <algorithm>
#include <cstdio>

namespace mfc_internal
{
namespace
{
// Set by AfxOleInit, cleared by a full AfxOleTerm, and read by AfxOleIsInitialized.
bool g_oleInit = false;

// RegDeleteKeyW refuses a key that still has sub-keys, so the tree below it is removed first.
bool DeleteClassesRootTree(const CString& key)
{
    RegDeleteTreeW(HKEY_CLASSES_ROOT, key);
    return RegDeleteKeyW(HKEY_CLASSES_ROOT, key) == ERROR_SUCCESS;
}

// Whether the key has sub-keys left.
bool HasSubKeys(const CString& key)
{
    HKEY h = nullptr;
    // A key that cannot be opened, such as a missing one, counts as having no sub-keys.
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    WCHAR name[256];
    DWORD chars = 256;
    // Asking for index 0 is enough: if there is a first sub-key, there are some left.
    bool any = RegEnumKeyExW(h, 0, name, &chars, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(h);
    return any;
}
} // namespace
} // namespace mfc_internal

using namespace mfc_internal;

IMPLEMENT_DYNAMIC(COleObjectFactory, CCmdTarget)

std::vector<COleObjectFactory*>& COleObjectFactory::All()
{
    // Never destroyed: factories that are members of a static application object leave it
    // during exit, after a list made at the first Connect would already be gone.
    static auto* all = new std::vector<COleObjectFactory*>;
    return *all;
}

COleObjectFactory::COleObjectFactory(REFCLSID clsid, CRuntimeClass* runtimeClass, BOOL multiInstance, LPCWSTR progId)
    : m_pRuntimeClass(runtimeClass)
{
    Connect(clsid, multiInstance, progId);
}

// May be called again for the same factory: the class id, the instance mode and the ProgID are
// replaced, while the list keeps a single entry, so the loops over All() visit it once.
void COleObjectFactory::Connect(REFCLSID clsid, BOOL multiInstance, LPCWSTR progId)
{
    m_clsid = clsid;
    m_bMultiInstance = multiInstance;
    m_strProgID = progId ? progId : u"";
    auto& all = All();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

COleObjectFactory::~COleObjectFactory()
{
    // Without this, RevokeAll and the other loops over All() would call through a dead pointer.
    auto& all = All();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

BOOL COleObjectFactory::Register()
{
    // Registration is just this mark in the object; no class object is handed to the system here.
    m_bRegistered = TRUE;
    return TRUE;
}

BOOL COleObjectFactory::RegisterAll()
{
    BOOL any = FALSE;
    // Register() stands left of the || so that it runs for each factory; the other way round, the
    // first success would skip the rest.
    for (COleObjectFactory* f : All()) any = f->Register() || any;
    return any;
}

void COleObjectFactory::RevokeAll()
{
    for (COleObjectFactory* f : All()) f->Revoke();
}

BOOL COleObjectFactory::UpdateRegistryAll(BOOL registerThem)
{
    BOOL ok = TRUE;
    // One failure makes the result FALSE but does not keep the remaining factories from being
    // updated.
    for (COleObjectFactory* f : All())
        if (!f->UpdateRegistry(registerThem)) ok = FALSE;
    return ok;
}

BOOL COleObjectFactory::UpdateRegistry(BOOL registerIt)
{
    const CString clsidKey = u"CLSID\\" + PlatformGuidText(m_clsid);
    if (!registerIt)
    {
        DeleteClassesRootTree(clsidKey);
        // Just the link back to the class goes; the ProgID key itself and its other entries stay.
        if (!m_strProgID.IsEmpty()) DeleteClassesRootTree(m_strProgID + u"\\CLSID");
        return TRUE;
    }
    if (m_strProgID.IsEmpty()) return SetDefault(clsidKey, u"");
    // The two names point at each other: CLSID\{id} and its ProgID sub-key hold the ProgID, and
    // ProgID\CLSID holds the id. The && stops at the first write that fails.
    return SetDefault(clsidKey, m_strProgID) && SetDefault(clsidKey + u"\\ProgID", m_strProgID) &&
           SetDefault(m_strProgID + u"\\CLSID", PlatformGuidText(m_clsid));
}

void COleTemplateServer::ConnectTemplate(REFCLSID clsid, CDocTemplate* docTemplate, BOOL multiInstance)
{
    m_pDocTemplate = docTemplate;
    CString progId;
    if (docTemplate) docTemplate->GetDocString(progId, CDocTemplate::regFileTypeId);
    // A null template leaves the runtime class null and the ProgID empty, and UpdateRegistry then
    // writes the class key alone.
    m_pRuntimeClass = docTemplate ? docTemplate->m_pDocClass : nullptr;
    Connect(clsid, multiInstance, progId);
}

BOOL COleTemplateServer::UpdateRegistry(OLE_APPTYPE appType, LPCWSTR*, LPCWSTR*, BOOL registerIt)
{
    if (!COleObjectFactory::UpdateRegistry(registerIt)) return FALSE;
    // The base call has removed the whole class key, including the server entries written below.
    if (!registerIt) return TRUE;
    const CString clsidKey = u"CLSID\\" + PlatformGuidText(m_clsid);
    // In-process serving: the entries name the running program, which a client here never starts.
    BOOL ok = SetDefault(clsidKey + u"\\LocalServer32", ExePath()) ? TRUE : FALSE;
    // SetDefault stands before ok, so the handler is written even if the server entry failed.
    if (appType == OAT_INPLACE_SERVER) ok = SetDefault(clsidKey + u"\\InprocHandler32", u"ole32.dll") && ok;
    return ok;
}

BOOL AFXAPI AfxOleInit()
{
    g_oleInit = true;
    return TRUE;
}

void AFXAPI AfxOleTerm(BOOL justRevoke)
{
    COleObjectFactory::RevokeAll();
    if (!justRevoke) g_oleInit = false;
}

BOOL AFXAPI AfxOleIsInitialized()
{
    return g_oleInit ? TRUE : FALSE;
}

void AFXAPI AfxEnableControlContainer() {}

CString AFXAPI PlatformGuidText(REFGUID id)
{
    // The text takes 38 characters (32 digits, 4 hyphens, 2 braces) and a terminator, so 40 is
    // enough.
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", (unsigned)id.Data1,
                  (unsigned)id.Data2, (unsigned)id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3],
                  id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    CString out;
    for (const char* p = text; *p; ++p) out += (WCHAR)*p;
    return out;
}

namespace
{
CString TypeLibKey(REFGUID libId)
{
    return u"TypeLib\\" + PlatformGuidText(libId);
}

CString VersionText(WORD major, WORD minor)
{
    CString v;
    // The numbers are written in hexadecimal: version 1, 16 becomes "1.10". Registering and
    // unregistering both build the key through here, so they agree.
    v.Format(u"%x.%x", major, minor);
    return v;
}
} // namespace

BOOL AFXAPI AfxOleRegisterTypeLib(HINSTANCE, REFGUID libId, LPCWSTR fileName, LPCWSTR, WORD major, WORD minor)
{
    const CString key = TypeLibKey(libId) + u"\\" + VersionText(major, minor);
    // The path goes under the version, then language 0, then the platform name; a null file name
    // stands for the running program.
    return SetDefault(key + u"\\0\\linux", fileName ? CString(fileName) : ExePath()) ? TRUE : FALSE;
}

BOOL AFXAPI AfxOleUnregisterTypeLib(REFGUID libId, WORD major, WORD minor, DWORD)
{
    const CString lib = TypeLibKey(libId);
    DeleteClassesRootTree(lib + u"\\" + VersionText(major, minor));
    // Other registered versions live under the same library key, so it goes only when the last of
    // them is gone.
    if (!HasSubKeys(lib)) DeleteClassesRootTree(lib);
    return TRUE;
}
