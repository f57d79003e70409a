// The framework's global UI data: the light brush, the interface face chosen by language and
// installed fonts, fonts only after UpdateFonts, and the missing window manager.
#include <gtest/gtest.h>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <memory>
#include "base/zobject.h"
#include "platform/gdi/include/gdi_fonts.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xglobaldata.h"

namespace
{
// A record of its own, whose screen depth and menu font the test sets.
class TestData : public GLOBAL_DATA
{
public:
    using GLOBAL_DATA::MakeLightBrush;
    BYTE menuCharSet = 1;
    BOOL ReadNonClientMetrics(NONCLIENTMETRICSW& metrics) override
    {
        if (!GLOBAL_DATA::ReadNonClientMetrics(metrics)) return FALSE;
        metrics.lfMenuFont.lfCharSet = menuCharSet;
        return TRUE;
    }
};

// Fontconfig sees only DejaVu, with the families renamed as the table asks, until the object dies
// and the program's configuration is current again: what the process lists is then what it was,
// whatever test ran before or runs after.
class PinnedFonts
{
public:
    explicit PinnedFonts(std::vector<std::pair<std::string, std::string>> renames)
    {
        std::ofstream conf(dir.Native("fonts.conf"));
        conf << "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>/usr/share/fonts/truetype/dejavu</dir>\n"
             << "<cachedir>" << dir.Native("cache") << "</cachedir>\n";
        for (auto& [from, to] : renames)
            conf << "<match target=\"scan\"><test name=\"family\"><string>" << from
                 << "</string></test><edit name=\"family\" mode=\"assign_replace\"><string>" << to
                 << "</string></edit></match>\n";
        conf << "</fontconfig>\n";
        conf.close();
        setenv("FONTCONFIG_FILE", dir.Native("fonts.conf").c_str(), 1);
        // The program's configuration makes itself current when it is built: it is built first,
        // so that this one replaces it (the process may have read another one already as well).
        PlatformFontConfig();
        EXPECT_TRUE(FcInitReinitialize());
    }
    ~PinnedFonts()
    {
        file.reset();
        FcConfigSetCurrent(PlatformFontConfig());
    }
    testsupport::TempDir dir{"fonts"};
    // Puts the variable back when the test ends.
    std::unique_ptr<testsupport::ScopedEnv> file = std::make_unique<testsupport::ScopedEnv>("FONTCONFIG_FILE", nullptr);
};

std::u16string Face(GLOBAL_DATA& data)
{
    zwstr face;
    data.GetUIFont(face);
    return std::u16string(face);
}

DWORD FillPixel(CBrush& brush, int x, int y)
{
    testsupport::DibSurface surface(8, 8);
    RECT all = {0, 0, 8, 8};
    FillRect(surface.dc(), &all, brush);
    return surface.Pixel(x, y) & 0xFFFFFF;
}
} // namespace

TEST(GlobalData, TheLightBrushIsHalfwayAboveEightBitsAndACheckerboardAtEight)
{
    EXPECT_EQ(globalData.faceColor, RGB(240, 240, 240));
    EXPECT_EQ(globalData.hiliteColor, RGB(255, 255, 255));
    EXPECT_EQ(FillPixel(globalData.lightBrush, 3, 3), 0xF7F7F7u); // (247, 247, 247)

    TestData data;
    data.bitsPerPixel = 8;
    data.MakeLightBrush();
    DWORD a = FillPixel(data.lightBrush, 0, 0), b = FillPixel(data.lightBrush, 1, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE((a == 0xF0F0F0u && b == 0xFFFFFFu) || (a == 0xFFFFFFu && b == 0xF0F0F0u)) << std::hex << a << " " << b;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(FillPixel(data.lightBrush, x, y), (x + y) % 2 ? b : a) << x << "," << y;
}

TEST(GlobalData, NoFontHasAHandleBeforeUpdateFonts)
{
    TestData data;
    for (CFont* font : {&data.uiFont, &data.uiNormalFont, &data.statusWeightFont, &data.uiBoldFont,
                        &data.uiUnderlineFont, &data.verticalFont, &data.verticalCaptionFont, &data.symbolFont,
                        &data.smallFont})
        EXPECT_EQ(font->GetSafeHandle(), nullptr);
    data.UpdateFonts();
    for (CFont* font : {&data.uiFont, &data.uiNormalFont, &data.statusWeightFont, &data.uiBoldFont,
                        &data.uiUnderlineFont, &data.verticalFont, &data.verticalCaptionFont, &data.symbolFont,
                        &data.smallFont})
        EXPECT_NE(font->GetSafeHandle(), nullptr);
    LOGFONTW lf{};
    data.uiBoldFont.GetLogFont(&lf);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    data.verticalFont.GetLogFont(&lf);
    EXPECT_EQ(lf.lfEscapement, 2700);
    EXPECT_GT(data.GetTextHeight(TRUE), 2);
    // Fonts kept by address are remade in place.
    CFont* kept = &data.uiFont;
    data.UpdateFonts();
    EXPECT_NE(kept->GetSafeHandle(), nullptr);
    data.CleanUp();
    EXPECT_EQ(data.uiFont.GetSafeHandle(), nullptr);
    EXPECT_NE(data.smallFont.GetSafeHandle(), nullptr);
}

TEST(GlobalData, TheInterfaceFaceFollowsTheLanguageAndTheInstalledFaces)
{
    PinnedFonts fonts({{"DejaVu Sans", "Tahoma"}, {"DejaVu Serif", "Microsoft Sans Serif"}});
    // Each row: language, menu font character set; then the face of the interface font.
    struct Row
    {
        enmLG language;
        BYTE charSet;
        const char16_t* face;
    } rows[] = {
        {enmLG_English, 1, u"Microsoft Sans Serif"}, // the later entry of the list wins
        {enmLG_Chinese, 1, u"Segoe UI"},             // the menu font's face, whatever is installed
        {enmLG_English, 134, u"Segoe UI"},           // a character set above 2 keeps its face
        {enmLG_Korean, 1, u"Segoe UI"},              // none of the Korean list is installed
    };
    enmLG before = zAppLange::GetLanguage();
    for (const Row& row : rows)
    {
        zAppLange::SetLanguage(row.language);
        TestData data;
        data.menuCharSet = row.charSet;
        data.UpdateFonts();
        EXPECT_EQ(Face(data), row.face) << row.language << " " << (int)row.charSet;
    }
    zAppLange::SetLanguage(before);
}

TEST(GlobalData, WithoutAListedFaceTheMenuFaceStays)
{
    PinnedFonts fonts({});
    enmLG before = zAppLange::GetLanguage();
    zAppLange::SetLanguage(enmLG_English);
    TestData data;
    data.UpdateFonts();
    EXPECT_EQ(Face(data), u"Segoe UI");
    zAppLange::SetLanguage(before);
}

TEST(GlobalData, WithoutAWindowManagerTheDwmCallsAnswerAsMissing)
{
    _WQ_MARGINS margins = {1, 1, 1, 1};
    EXPECT_FALSE(globalData.DwmExtendFrameIntoClientArea(nullptr, &margins));
    EXPECT_EQ(globalData.DwmDefWindowProc(nullptr, WM_NCHITTEST, 0, 0), -1);
    EXPECT_FALSE(globalData.DwmIsCompositionEnabled());
    globalData.DisableAero(TRUE);
    EXPECT_FALSE(globalData.DwmIsCompositionEnabled());
    globalData.DisableAero(FALSE);
    EXPECT_EQ(globalData.dwmModule, nullptr);
    EXPECT_EQ(globalData.themeModule, nullptr);
}
