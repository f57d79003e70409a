#pragma once
// A test with the installed faces in a font list of its own and an empty style sheet, for tests
// that make their own formats in named faces.
#include <gtest/gtest.h>
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esfontlist_fixture.h"

namespace fonttest
{
class FontSheetTest : public ::testing::Test
{
protected:
    // A fixture's own SetUp calls this first, through ASSERT_NO_FATAL_FAILURE.
    void SetUp() override { ASSERT_EQ(fonts.ok, 1) << "font list error " << esFontList::m_nErrorCode; }

    WORD Face(const char16_t* name) { return fonts.list.GetFontID(name, nullptr); }

    // A copy of format `from` of the given kind with the style flags added: its index.
    WORD Variant(WORD from, DWORD type, DWORD style)
    {
        esFont* f = sheet.GetStyleObj(from)->Clone();
        f->SetType(type);
        f->m_dwFlags |= style;
        return (WORD)sheet.GetIndex(f);
    }

    InstalledFonts fonts;
    esFontList& list = fonts.list;
    esStyleSheet sheet{nullptr};
};
} // namespace fonttest
