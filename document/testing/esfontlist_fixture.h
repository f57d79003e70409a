#pragma once
// The installed faces in a font list of the test's own, set as the program's list while the
// test runs (the host lists them through the platform's enumeration).
#include <gtest/gtest.h>
#include "document/core/essettings.h"
#include "document/testing/esobject_fixture.h"
#include "document/style/esfontlist.h"

namespace fonttest
{
class InstalledFontHost : public estest::Host
{
public:
    void OnEnumFonts(esFontList* list) override { list->EnumInstalledFonts(); }
};

class InstalledFonts
{
public:
    InstalledFonts() : m_saved(esSetting::m_pFontList)
    {
        esFontList::m_dwFontSetup = 0;
        ok = list.Initialize();
        esSetting::m_pFontList = &list;
    }
    ~InstalledFonts()
    {
        esSetting::m_pFontList = m_saved;
        esFontList::m_dwFontSetup = 0;
    }
    InstalledFonts(const InstalledFonts&) = delete;
    InstalledFonts& operator=(const InstalledFonts&) = delete;

    InstalledFontHost host;
    esFontList list;
    int ok = 0;

private:
    esFontList* m_saved;
};
} // namespace fonttest
