#pragma once
// Run-time class identity without the compiler's type information, the user-interface
// language chosen at start-up, and the base library's entry point.
#include <windows.h>

// The root of the class identity scheme. Every class that joins it declares its own static
// ID() and overrides isOf, isKindOf (adding its bases' names) and className.
class zObject
{
public:
    zObject() {}
    zObject(const zObject&) {}
    zObject& operator=(const zObject&) { return *this; }
    virtual ~zObject() {}

    static const WCHAR class_name[];
    static const WCHAR* ID() { return class_name; }

    // 1 when name is this class's ID, compared code unit by code unit.
    virtual int isOf(const WCHAR* name) const;
    // isOf, or one of the bases' names (the root has none).
    virtual int isKindOf(const WCHAR* name) const;
    virtual const WCHAR* className() const;

    // Exact, case-sensitive comparison of two class names (0 for a null name). In the header:
    // every kind check of every class runs it, against its own name known here.
    static int IsSameName(const WCHAR* a, const WCHAR* b)
    {
        // Kind checks almost always pass a class's own ID(): the same array answers at once. Any
        // other pointer (a literal, a copy) is still compared unit by unit.
        if (a == b) return a != nullptr;
        if (!a || !b) return 0;
        while (*a && *a == *b)
        {
            a++;
            b++;
        }
        return *a == *b;
    }
};

// Declares, in the public part of CLASS's body, its name classid_CLASS (defined in its source
// file), ID() and the three identity overrides ZOBJECT_IDENTITY defines.
#define ZOBJECT_IDENTITY_DECL(CLASS)                                                                         \
    static const WCHAR classid_##CLASS[];                                                                    \
    static const WCHAR* ID() { return classid_##CLASS; }                                                     \
    int isOf(const WCHAR* name) const override;                                                              \
    int isKindOf(const WCHAR* name) const override;                                                          \
    const WCHAR* className() const override

// Defines isOf and isKindOf of CLASS, a direct subclass of BASE, in a source file; for classes
// that answer their own className() (declared inline) or keep the inherited one.
#define ZOBJECT_KIND(CLASS, BASE)                                                                            \
    int CLASS::isOf(const WCHAR* name) const                                                                 \
    {                                                                                                        \
        return zObject::IsSameName(name, CLASS::ID());                                                       \
    }                                                                                                        \
    int CLASS::isKindOf(const WCHAR* name) const                                                             \
    {                                                                                                        \
        return zObject::IsSameName(name, CLASS::ID()) || BASE::isKindOf(name);                               \
    }

// Defines the three identity overrides of CLASS, a direct subclass of BASE, in a source file.
#define ZOBJECT_IDENTITY(CLASS, BASE)                                                                        \
    ZOBJECT_KIND(CLASS, BASE)                                                                                \
    const WCHAR* CLASS::className() const                                                                    \
    {                                                                                                        \
        return BASE::ID();                                                                                   \
    }

// The user-interface languages.
enum enmLG : int
{
    enmLG_Chinese = 1,
    enmLG_English = 2,
    enmLG_Korean = 3,
};

// The language chosen at start-up. Set once on the UI thread before other threads read it.
class zAppLange
{
public:
    zAppLange() = delete;

    // Stores any value; 1, 2 and 3 also set the identifier to 2052, 1033 and 1042.
    static void SetLanguage(enmLG lang);
    static enmLG GetLanguage() { return m_language; }
    static unsigned short GetLangeID() { return m_lange_id; }
    static unsigned long GetLocalID() { return m_lange_id; }

    static enmLG m_language;
    static unsigned short m_lange_id;
};

// The library's entry point: on process attach it turns off per-thread notifications and
// stores the product caption. The loader calls it once the library is loaded; every
// notification succeeds.
BOOL zTamrixDllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
