/*
 * Builds formula templates from a table of types, kinds and box texts, lays each out at two zooms
 * and draws them left to right in wrapping rows on one canvas. The rectangle recorded for each
 * item is later scanned for non-white pixels, so layout comes before drawing and all drawing
 * before the scan. The picture is saved for viewing and not compared with a reference.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "document/core/esrender.h"
#include "document/formula/esbezierbox.h"
#include "document/testing/formula_fixture.h"
#include "document/testing/layout_canvas.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace formulatest;

namespace
{
struct Sample
{
    WORD type;
    DWORD kind;
    std::vector<std::u16string> boxes;
    // Width given to the text of each box, in layout units at zoom 1; Make scales it, so 500
    // becomes 1000 at zoom 2.
    int width;
};

std::unique_ptr<esTextItem> Make(FormulaSheet& fs, const Sample& s, float zoom)
{
    esEQLine factory;
    // The cast is unchecked: a sample's type must be one for which the factory creates an
    // esTextItem.
    std::unique_ptr<esTextItem> item(static_cast<esTextItem*>(factory.CreateObject(s.type)));
    item->CreateItem(s.kind, &fs.sheet());
    item->ResetFont(fs.templateFont, nullptr);
    // Stops at the shorter of the two counts, so a surplus text is ignored and a surplus box is
    // left unfilled.
    for (int i = 0; i < item->GetBoxCount() && i < (int)s.boxes.size(); i++)
        FillText(item->box(i), s.boxes[(size_t)i],
                 {(int)(s.width * zoom), (int)(800 * zoom), (int)(200 * zoom)}, fs.templateFont);
    item->RecalcLayout(nullptr, &fs.sheet(), 0, zoom);
    return item;
}
} // namespace

// The marks, braces and scripts drawn through the render at zoom 100 and 200, twenty units a pixel,
// into build/test-output/formulas/braces-vectors-scripts.png: each template inks its own place.
TEST(FormulaPicture, BracesVectorsAndScripts)
{
    FormulaSheet fs;
    const std::vector<Sample> samples = {
        {20, 0x1001, {u"a"}, 500},  {20, 0x1002, {u"a"}, 500},   {20, 0x1003, {u"ab"}, 1000}, {20, 0x1004, {u"a"}, 500},
        {20, 0x1005, {u"a"}, 500},  {20, 0x1006, {u"a"}, 500},   {20, 0x2000, {u"abc"}, 1500}, {20, 0xA000, {u"abc"}, 1500},
        {20, 0x3001, {u"AB"}, 1000}, {20, 0x3002, {u"AB"}, 1000}, {20, 0x4011, {u"AB"}, 1000}, {20, 0x4110, {u"AB"}, 1000},
        {20, 0x4111, {u"AB"}, 1000}, {20, 0x4022, {u"AB"}, 1000}, {20, 0x4222, {u"AB"}, 1000}, {20, 0xC011, {u"AB"}, 1000},
        {20, 0x7003, {u"x"}, 600},  {20, 0x7008, {u"x"}, 600},   {26, 1, {u"ab", u"n"}, 800},   {26, 0, {u"ab", u"n"}, 800},
        {26, 1, {u"abcdef", u"n"}, 3000}, {26, 0, {u"abcdef", u"n"}, 3000},
        {22, 0x52, {u"x", u"2"}, 500}, {22, 0x92, {u"x", u"n"}, 500}, {22, 0x2D3, {u"lim", u"m", u"n"}, 1200},
        {22, 0x52, {u"f", u"\u2034"}, 500},
    };
    layouttest::LogicalCanvas canvas(2400, 1800, 48000, 36000);
    struct Placed
    {
        int left, top, right, bottom;
        size_t sample;
    };
    std::vector<Placed> placed;
    // Not reset between zooms: the zoom 2 rows continue below those of zoom 1.
    int y = 500;
    for (float zoom : {1.0f, 2.0f})
    {
        int x = 200, rowHeight = 0;
        for (size_t i = 0; i < samples.size(); i++)
        {
            std::unique_ptr<esTextItem> item = Make(fs, samples[i], zoom);
            const int w = item->Width();
            // 47800 leaves the same 200 units free at the right of the 48000 wide canvas as at the
            // left.
            if (x + w > 47800)
            {
                x = 200;
                y += rowHeight + (int)(500 * zoom);
                rowHeight = 0;
            }
            {
                esRender render(&canvas.dc, &fs.sheet());
                item->Draw(&render, nullptr, x, y, 0, zoom);
            }
            placed.push_back({x, y, x + w, y + item->Height(), i});
            rowHeight = std::max(rowHeight, item->Height());
            x += w + (int)(400 * zoom);
        }
        y += rowHeight + (int)(800 * zoom);
    }
    std::filesystem::create_directories(testsupport::OutputDir() + "/formulas");
    canvas.surface.SavePng(testsupport::OutputDir() + "/formulas/braces-vectors-scripts.png");
    // Checked after saving, so the picture exists even on failure. Rows below the canvas would
    // have no pixels to count.
    ASSERT_LT(y, 36000);
    for (const Placed& p : placed)
    {
        // A mark may reach a little past its template's box (its bearings are negative).
        int ink = 0;
        // Units become pixels by dividing by 20, with 3 pixels added around: a left of 200 scans
        // from pixel 7. Items in a row are at least 400 units, 20 pixels, apart, so the margins
        // don't overlap.
        for (int py = std::max(0, p.top / 20 - 3); py < std::min(1800, p.bottom / 20 + 3); py++)
            for (int px = std::max(0, p.left / 20 - 3); px < std::min(2400, p.right / 20 + 3); px++)
                ink += canvas.surface.Pixel(px, py) != 0xFFFFFFFF;
        EXPECT_GT(ink, 0) << "sample " << p.sample;
    }
}
