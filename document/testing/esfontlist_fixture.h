#pragma once
// The installed faces in a font list of the test's own, set as the program's list while the
// test runs (the host lists them through the platform's enumeration).
#include <gtest/gtest.h>
#include "base/znocopy.h"
#include "document/core/essettings.h"
#include "document/testing/esobject_fixture.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"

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
    Z_NO_COPY(InstalledFonts);

    InstalledFontHost host;
    esFontList list;
    int ok = 0;

private:
    esFontList* m_saved;
};

// A font like the sheet's font 0 (made first) in the face for all its faces, with the style
// flags: its index in the sheet.
inline WORD FontInFace(esStyleSheet& sheet, WORD face, DWORD flags = 0)
{
    sheet.CheckMakeFont0();
    esFont* font = sheet.GetStyleObj(0)->Clone();
    font->m_wFontID = font->m_wRefFont1 = font->m_wRefFont2 = face;
    font->m_dwFlags = flags;
    return (WORD)sheet.GetIndex(font);
}
} // namespace fonttest
