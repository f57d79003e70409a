// The program's faces as the GDI+ stand-in finds them: each by its exact name (not an alias of
// another font) to the file the build made, and the symbol face loaded into a private
// collection as the font resource loads it, with the cell metrics formulas rely on.
#include "fonts/tests/font_support.h"

#include "platform/gdi/include/gdi_fonts.h"
#include "platform/gdiplus/src/gdiplus_internal.h"
#include "testsupport/testsupport.h"

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <string>

using namespace Gdiplus;

namespace
{
std::string BaseName(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}
} // namespace

TEST(FontFaces, EachProgramFaceResolvesByItsExactNameToItsBuiltFile)
{
    // Per face name and style: the file it must come from. Bold is made up from the regular
    // file (no bold file is built).
    struct Case
    {
        const char16_t* name;
        int style;
        const char* file;
        bool embolden;
    } cases[] = {
        {u"RI Zadez", FontStyleRegular, "RiZadez.ttf", false},
        {u"VY Math Type", FontStyleRegular, "Tarnwell.ttf", false},
        {u"VY Math Type", FontStyleItalic, "TarnwellItalic.ttf", false},
        {u"VY Math Type", FontStyleBold, "Tarnwell.ttf", true},
        {u"VY Engineering", FontStyleRegular, "VYEngineering.ttf", false},
        {u"细等线拼音字体", FontStyleRegular, "细等线汉语拼音字体.ttf", false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(testsupport::U8(k.name));
        FontFamily family(reinterpret_cast<const WCHAR*>(k.name));
        ASSERT_EQ(Ok, family.GetLastStatus());
        ASSERT_TRUE(family.Data());
        // The face's own family name, so no alias stood in.
        EXPECT_EQ(testsupport::U8(k.name), family.Data()->familyName);
        const auto& face = family.Data()->faces[k.style];
        EXPECT_EQ(k.file, BaseName(face.file));
        EXPECT_EQ(k.embolden, face.embolden);
        EXPECT_FALSE(face.obliquen) << "the italic comes from its own file";
    }
    // The symbol face's cell: line spacing = em, ascent 1638, descent 410.
    FontFamily symbol(reinterpret_cast<const WCHAR*>(u"RI Zadez"));
    EXPECT_EQ(2048, symbol.GetEmHeight(FontStyleRegular));
    EXPECT_EQ(1638, symbol.GetCellAscent(FontStyleRegular));
    EXPECT_EQ(410, symbol.GetCellDescent(FontStyleRegular));
    EXPECT_EQ(2048, symbol.GetLineSpacing(FontStyleRegular));
}

TEST(FontFaces, PrivateCollectionLoadsTheSymbolFaceWithItsCellMetrics)
{
    // The font resource's own path form: "<application folder>\fonts\RiZadez.ttf".
    std::string folder = PlatformAppFontFolder();
    ASSERT_FALSE(folder.empty()) << "no fonts/ folder beside the test program";
    std::u16string path = testsupport::U16(folder.substr(0, folder.size() - 6)) + u"\\fonts\\RiZadez.ttf";
    PrivateFontCollection collection;
    ASSERT_EQ(Ok, collection.AddFontFile(reinterpret_cast<const WCHAR*>(path.c_str())));
    ASSERT_EQ(1, collection.GetFamilyCount());
    FontFamily families[1];
    INT found = 0;
    collection.GetFamilies(1, families, &found);
    ASSERT_EQ(1, found);
    WCHAR name[LF_FACESIZE];
    families[0].GetFamilyName(name);
    EXPECT_EQ(std::u16string(u"RI Zadez"), std::u16string(reinterpret_cast<const char16_t*>(name)));

    FontFamily family(reinterpret_cast<const WCHAR*>(u"RI Zadez"), &collection);
    ASSERT_EQ(Ok, family.GetLastStatus());
    UINT16 em = family.GetEmHeight(FontStyleRegular), a = family.GetCellAscent(FontStyleRegular),
           d = family.GetCellDescent(FontStyleRegular), s = family.GetLineSpacing(FontStyleRegular);
    EXPECT_EQ(2048, em);
    EXPECT_EQ(1638, a);
    EXPECT_EQ(410, d);
    EXPECT_EQ(2048, s);
    // Em 20 in pixels, as the font resource writes its metrics back: h·a/s, h·d/s and no leading.
    Font font(&family, 20, FontStyleRegular, UnitPixel);
    Bitmap bitmap(8, 8, PixelFormat32bppARGB);
    Graphics graphics(&bitmap);
    REAL h = font.GetHeight(&graphics);
    EXPECT_EQ(20.0f, h);
    EXPECT_EQ(15.99609375f, h * a / s);
    EXPECT_EQ(4.00390625f, h * d / s);
    EXPECT_EQ(0.0f, h - h * a / s - h * d / s);
}

TEST(FontFaces, GdiTextFindsTheSymbolFaceBesideTheProgram)
{
    // GDI's text resolves "RI Zadez" among the fonts beside the executable: its cell is the em,
    // split 1638 : 410, which no stand-in face has.
    testsupport::DibSurface surface(64, 64);
    LOGFONTW lf{};
    lf.lfHeight = -40;
    lf.lfWeight = FW_NORMAL;
    std::u16string face = u"RI Zadez";
    std::copy(face.begin(), face.end(), lf.lfFaceName);
    HFONT font = CreateFontIndirectW(&lf);
    ASSERT_NE(nullptr, font);
    HGDIOBJ old = SelectObject(surface.dc(), font);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(surface.dc(), &tm));
    EXPECT_EQ(32, tm.tmAscent);
    EXPECT_EQ(8, tm.tmDescent);
    // A private-use piece draws from the face itself.
    surface.Fill(0xFFFFFFFF);
    const WCHAR ring[1] = {0xF071};
    TextOutW(surface.dc(), 10, 10, ring, 1);
    EXPECT_GT(surface.CountNot(0xFFFFFFFF), 100);
    SelectObject(surface.dc(), old);
    DeleteObject(font);
}
