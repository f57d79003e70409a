#pragma once
// The settings with a font list of one Latin face that has kerning pairs (Liberation Serif, a
// dependency of the build, as the font list's own tests use it), for the kerning tests.
#include <gtest/gtest.h>
#include "document/core/essettings.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esobject_fixture.h"

namespace kerntest
{
class KerningHost : public estest::Host
{
public:
    KerningHost() { esSetting::Initialize(); }
    ~KerningHost() override { esSetting::Release(); }
    void OnEnumFonts(esFontList* list) override { list->AddFont(u"Liberation Serif", u"Western", 0, 0, 4); }

    // The face's id in the settings' font list.
    static void Face(WORD& id)
    {
        esFontList* list = esSetting::m_pFontList;
        ASSERT_NE(list, nullptr);
        id = list->GetFontID(u"Liberation Serif", nullptr);
        ASSERT_NE(id, 0xFFFF);
    }
    // The face as the sheet's font 0, 2400 high.
    static void FaceAsFont0(esStyleSheet& sheet, WORD& id)
    {
        ASSERT_NO_FATAL_FAILURE(Face(id));
        esFont* font = sheet.CheckMakeFont0();
        font->m_wFontID = id;
        font->m_nHeight = 2400;
    }
};
} // namespace kerntest
