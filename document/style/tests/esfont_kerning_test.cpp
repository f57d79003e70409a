// A format's kerning: its face's pair amounts at the format's size, slant and scale.
#include <gtest/gtest.h>
#include "document/core/essettings.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esfontmetrics.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/kerning_host.h"
#include "document/testing/layout_testfont.h"

using kerntest::KerningHost;

// Reads the face's raw pair amounts first, then expects the format, and the default metrics on top
// of it, to return them scaled.
TEST(FontKerning, ThePairAmountOfTheFaceIsScaledToTheFormat)
{
    KerningHost host;
    WORD id = 0;
    // A fatal assertion inside Face would only leave Face, so the wrapper is needed to stop this
    // test as well.
    ASSERT_NO_FATAL_FAILURE(KerningHost::Face(id));
    esFontItem* face = esSetting::m_pFontList->GetFont(id);
    ASSERT_NE(face, nullptr);
    const int upright = face->GetKerning(nullptr, u'A', u'V', 0);
    const int italic = face->GetKerning(nullptr, u'A', u'V', 2);
    ASSERT_LT(upright, 0) << "the face moves V toward A";
    ASSERT_LT(italic, 0);

    esFont font;
    font.m_wFontID = id;
    struct Case
    {
        int height;
        float scale;
        DWORD flags;
        int raw;
    };
    // Raw amounts count thousandths of the height. With a raw -75, height 1050 gives -78 and scale
    // 2 then gives -156, where truncating once would give -157. The bold row expects the upright
    // amount, while italic has its own.
    const Case cases[] = {
        {1050, 1.0f, 0, upright},
        {1050, 2.0f, 0, upright},
        {2400, 0.5f, 0, upright},
        {1050, 1.0f, ES_FONT_ITALIC, italic},
        {1050, 1.0f, ES_FONT_BOLD, upright},
    };
    for (const Case& c : cases)
    {
        font.m_nHeight = c.height;
        font.m_fScale = c.scale;
        font.m_dwFlags = c.flags;
        // The amount at the size first, then the scale, each truncated.
        const int expected = (int)((float)(c.raw * c.height / 1000) * c.scale);
        EXPECT_EQ(font.GetKerning(nullptr, u'A', u'V'), expected) << c.height << " " << c.scale << " " << c.flags;
        // Guards against a raw amount so small that both sides truncate to 0 and compare equal.
        EXPECT_LT(font.GetKerning(nullptr, u'A', u'V'), 0);
    }
    // The loop leaves its last case, bold, in the format, so the fields are reset for the checks
    // below.
    font.m_nHeight = 1050;
    font.m_fScale = 1.0f;
    font.m_dwFlags = 0;
    EXPECT_EQ(font.GetKerning(nullptr, u'A', u'V'), upright * 1050 / 1000);
    EXPECT_EQ(font.GetKerning(nullptr, u'A', u'A'), 0) << "no pair";
    EXPECT_EQ(font.GetKerning(nullptr, u'x', u'#'), 0);
    // The plain metrics answer the format's kerning.
    EXPECT_EQ(esFontMetrics::GetDefault()->GetKerning(nullptr, &font, u'A', u'V'), upright * 1050 / 1000);
    // Without a format there is no face or size to scale by, so the answer is 0.
    EXPECT_EQ(esFontMetrics::GetDefault()->GetKerning(nullptr, nullptr, u'A', u'V'), 0);

    font.m_wFontID = 0xFFF0;
    EXPECT_EQ(font.GetKerning(nullptr, u'A', u'V'), 0) << "a face the list does not hold";
}

TEST(FontKerning, NoFontListNoKerning)
{
    esFontList* saved = esSetting::m_pFontList;
    // The list is shared by the whole program. The check below is an EXPECT, so even a failure
    // goes on to the line that restores it.
    esSetting::m_pFontList = nullptr;
    esFont font;
    font.m_nHeight = 1050;
    EXPECT_EQ(font.GetKerning(nullptr, u'A', u'V'), 0);
    esSetting::m_pFontList = saved;

    // The test metrics kern only the pairs a test sets.
    layouttest::TestFontMetrics metrics;
    EXPECT_EQ(metrics.GetKerning(nullptr, &font, u'A', u'V'), 0);
    metrics.SetKerning(u'A', u'V', -90);
    // The set amount comes back unscaled; at height 1050 scaling would have made it -94.
    EXPECT_EQ(metrics.GetKerning(nullptr, &font, u'A', u'V'), -90);
    // Pairs are ordered: setting A then V says nothing about V then A.
    EXPECT_EQ(metrics.GetKerning(nullptr, &font, u'V', u'A'), 0);
}
