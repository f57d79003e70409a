// Run-time class identity and the library's entry object.
#include "base/zobject.h"
#include "base/zsystem.h"

// ---------------------------------------------------------------- zObject

const WCHAR zObject::class_name[] = u"zObject";

int zObject::isOf(const WCHAR* name) const
{
    return IsSameName(name, zObject::ID());
}

int zObject::isKindOf(const WCHAR* name) const
{
    return zObject::isOf(name);
}

const WCHAR* zObject::className() const
{
    return zObject::ID();
}

// ---------------------------------------------------------------- zAppLange

enmLG zAppLange::m_language = enmLG_Chinese;
unsigned short zAppLange::m_lange_id = 2052;

void zAppLange::SetLanguage(enmLG lang)
{
    m_language = lang;
    switch ((int)lang)
    {
    case enmLG_Chinese:
        m_lange_id = 2052;
        break;
    case enmLG_English:
        m_lange_id = 1033;
        break;
    case enmLG_Korean:
        m_lange_id = 1042;
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- library entry

BOOL zTamrixDllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        DisableThreadLibraryCalls(instance);
        zApiSetCaption(u"Varnica");
    }
    return TRUE;
}

// The shared library's load hook stands in for the loader's call of the entry point.
__attribute__((constructor)) static void zTamrixLoaded()
{
    zTamrixDllMain(nullptr, DLL_PROCESS_ATTACH, nullptr);
}
