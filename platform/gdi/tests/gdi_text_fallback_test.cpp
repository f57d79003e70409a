// Text in a font that lacks some of its characters, as Chinese text in a Latin face: those
// characters are drawn and measured from a face that has them, in runs by face, so none shows as
// the missing-glyph box and what is measured is what is drawn. The checks hold with any installed
// fonts: a character no installed face has can only be the missing glyph, and is passed over.
#include <gtest/gtest.h>

#include "platform/gdi/include/gdi_textruns.h"
#include "testsupport/testsupport.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Strings of a Chinese user interface, as dialogs show them in a face with Latin letters only.
const char16_t* const kTexts[] = {u"另存为", u"文件(*.qrd)", u"世界 abc"};
const DWORD kInkless = 0xFFFFFFFFu;

// Says, without failing, that characters no installed face has are passed over.
void PassOver(const std::u16string& uncovered)
{
    if (!uncovered.empty())
        std::printf("no installed face has \"%s\": its missing glyphs are not checked\n",
                    testsupport::U8(uncovered).c_str());
}

// A white surface with "Arial" (a Latin face) at a pixel em selected, black text on no background.
class LatinSurface : public testsupport::DibSurface
{
public:
    LatinSurface(int width, int height, int em = 24) : DibSurface(width, height)
    {
        Fill(kInkless);
        LOGFONTW lf{};
        lf.lfHeight = -em;
        const std::u16string face = u"Arial";
        face.copy(lf.lfFaceName, face.size());
        m_font = CreateFontIndirectW(&lf);
        m_old = SelectObject(dc(), m_font);
        SetBkMode(dc(), TRANSPARENT);
        SetTextColor(dc(), RGB(0, 0, 0));
    }
    ~LatinSurface()
    {
        SelectObject(dc(), m_old);
        DeleteObject(m_font);
    }

    // Bounds of the ink; empty (left > right) when there is none.
    RECT Ink() const
    {
        RECT r{width(), height(), -1, -1};
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                if (Pixel(x, y) != kInkless)
                {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r;
    }
    std::vector<DWORD> Picture() const { return std::vector<DWORD>(Words(), Words() + width() * height()); }

    // Draws the text at (x, y), dx as ExtTextOutW takes it, and returns the runs it was drawn in.
    std::vector<PLATFORM_TEXT_RUN> Draw(const std::u16string& text, int x, int y, const INT* dx = nullptr)
    {
        PlatformTextRecording recording;
        ExtTextOutW(dc(), x, y, 0, nullptr, text.data(), static_cast<UINT>(text.size()), dx);
        return recording.Runs();
    }
    SIZE Extent(const std::u16string& text) const
    {
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32W(dc(), text.data(), static_cast<int>(text.size()), &size));
        return size;
    }

private:
    HFONT m_font = nullptr;
    HGDIOBJ m_old = nullptr;
};
} // namespace

// Every character an installed face has is drawn as a glyph of a face that has it, the runs
// together being the string in order, one glyph a character.
TEST(GdiTextFallback, NoCharacterAnInstalledFaceHasIsDrawnAsTheMissingGlyph)
{
    for (const std::u16string text : kTexts)
    {
        SCOPED_TRACE(testsupport::U8(text));
        LatinSurface s(400, 60);
        const std::vector<PLATFORM_TEXT_RUN> runs = s.Draw(text, 5, 5);
        ASSERT_FALSE(runs.empty());
        size_t at = 0;
        for (const PLATFORM_TEXT_RUN& run : runs)
        {
            EXPECT_EQ(run.start, at);
            at += run.text.size();
            EXPECT_EQ(run.glyphs.size(), run.text.size()) << "one glyph a character";
        }
        const PLATFORM_TEXT_DRAWN seen = PlatformTextDrawn(runs);
        EXPECT_EQ(seen.strings, std::vector<std::u16string>{text}) << "the runs are the string, in order";
        EXPECT_EQ(testsupport::U8(seen.missing), "") << "drawn as the missing glyph, though a face has them";
        PassOver(seen.uncovered);
        EXPECT_GT(s.Ink().right, s.Ink().left);
    }
}

// Each ideograph draws a picture of its own (the missing glyph is one box for all of them),
// inside the cell its measurement gives, which is the width its ABC widths add up to.
TEST(GdiTextFallback, EachIdeographDrawsItsOwnPictureInsideItsMeasuredCell)
{
    std::vector<std::vector<DWORD>> pictures;
    for (const char16_t c : std::u16string(u"另存为文件世界"))
    {
        SCOPED_TRACE(testsupport::U8(std::u16string(1, c)));
        if (!PlatformFontsHave(c))
        {
            PassOver(std::u16string(1, c));
            continue;
        }
        LatinSurface s(60, 50);
        const SIZE size = s.Extent(std::u16string(1, c));
        EXPECT_GE(size.cx, 18) << "an ideograph is about an em wide";
        ABC abc{};
        ASSERT_TRUE(GetCharABCWidthsW(s.dc(), c, c, &abc));
        EXPECT_EQ(size.cx, abc.abcA + static_cast<int>(abc.abcB) + abc.abcC);
        s.Draw(std::u16string(1, c), 10, 10);
        const RECT ink = s.Ink();
        ASSERT_GT(ink.right, ink.left) << "no ink";
        EXPECT_GE(ink.left, 10 - 1);
        EXPECT_LE(ink.right, 10 + size.cx + 1);
        EXPECT_GE(ink.top, 10);
        EXPECT_LE(ink.bottom, 10 + size.cy);
        EXPECT_GT(s.CountNot(kInkless), 30);
        for (const auto& other : pictures)
            EXPECT_TRUE(other != s.Picture()) << "the same picture as another ideograph: the missing glyph";
        pictures.push_back(s.Picture());
    }
}

// The measured extent is the sum of the runs drawn, DrawText measures the same, the ink lies
// inside it and the current position moves by it; advances given to ExtTextOutW place every
// character of every run in its cell.
TEST(GdiTextFallback, ExtentsAreTheSumOfWhatIsDrawnAndGivenAdvancesHoldAcrossRuns)
{
    for (const std::u16string text : kTexts)
    {
        SCOPED_TRACE(testsupport::U8(text));
        LatinSurface s(400, 60);
        const SIZE size = s.Extent(text);
        RECT calc{0, 0, 0, 0};
        DrawTextW(s.dc(), text.data(), static_cast<int>(text.size()), &calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        EXPECT_EQ(calc.right, size.cx);

        double drawn = 0;
        for (const PLATFORM_TEXT_RUN& run : s.Draw(text, 5, 5))
            drawn += run.width;
        EXPECT_EQ(size.cx, std::lround(drawn));
        const RECT ink = s.Ink();
        EXPECT_GE(ink.left, 5 - 1);
        EXPECT_LE(ink.right, 5 + size.cx + 1);

        SetTextAlign(s.dc(), TA_UPDATECP);
        MoveToEx(s.dc(), 7, 30, nullptr);
        TextOutW(s.dc(), 0, 0, text.data(), static_cast<int>(text.size()));
        POINT at{};
        GetCurrentPositionEx(s.dc(), &at);
        EXPECT_EQ(at.x, 7 + size.cx);
        SetTextAlign(s.dc(), TA_LEFT | TA_TOP);

        LatinSurface cells(400, 60);
        const int cell = 30;
        const std::vector<INT> dx(text.size(), cell);
        double given = 0;
        for (const PLATFORM_TEXT_RUN& run : cells.Draw(text, 0, 5, dx.data()))
            given += run.width;
        EXPECT_DOUBLE_EQ(given, cell * static_cast<double>(text.size()));
        for (size_t i = 0; i < text.size(); ++i)
        {
            int ink = 0;
            for (int y = 0; y < cells.height(); ++y)
                for (int x = static_cast<int>(i) * cell; x < static_cast<int>(i + 1) * cell; ++x)
                    ink += cells.Pixel(x, y) != kInkless;
            if (text[i] == u' ')
                EXPECT_EQ(ink, 0) << "cell " << i;
            else
                EXPECT_GT(ink, 0) << "cell " << i;
        }
    }
}
