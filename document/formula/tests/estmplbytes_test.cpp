#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "document/core/esrender.h"
#include "document/testing/formula_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace formulatest;

// Every stored template with its bytes changed one at a time: each record either raises the
// memory exception (keeping no boxes) or reads into a template that lays out, draws, and stores
// and reads back to the same bytes.
TEST(FormulaTemplateBytes, DamagedRecordsAreRefusedOrUsable)
{
    FormulaSheet fs;
    std::vector<std::unique_ptr<esTextItem>> seeds;
    const struct
    {
        WORD type;
        DWORD kind;
    } kinds[] = {{17, 0},     {20, 0x4111}, {20, 0x1003}, {20, 0x7003}, {22, 0x41},
                 {22, 0xD3}, {22, 0x2D3}, {26, 1},      {26, 0},      {33, 0x303},
                 {33, 0x102}, {34, 0x00030078},
                 // matrix, function name, big operator, framed box
                 {23, 0x22},  {24, 0x0882}, {25, 0x0383}, {48, 0x50}};
    testsupport::DibSurface surface{64, 64};
    eg_gui::GDC dc{surface.dc()};
    esEQLine factory;
    int usable = 0, refused = 0;
    for (const auto& k : kinds)
    {
        std::unique_ptr<esTextItem> item(static_cast<esTextItem*>(factory.CreateObject(k.type)));
        item->CreateItem(k.kind, &fs.sheet());
        item->ResetFont(fs.templateFont, nullptr);
        for (int i = 0; i < item->GetBoxCount(); i++) FillBox(item->box(i), BoxSize{400, 800, 200}, fs.templateFont, u'7');
        const std::vector<BYTE> bytes = Store(*item);
        for (size_t at = 2; at < bytes.size(); at++)
            for (int change : {0x00, 0xFF, 0x01, 0x80})
            {
                std::vector<BYTE> damaged = bytes;
                damaged[at] = change == 0x01 || change == 0x80 ? (BYTE)(damaged[at] ^ change) : (BYTE)change;
                std::unique_ptr<esTextItem> read = Read(damaged);
                if (!read)
                {
                    refused++;
                    continue;
                }
                usable++;
                read->RecalcLayout(&dc, &fs.sheet(), 0, 1.0f);
                {
                    esRender render(&dc, &fs.sheet());
                    read->Draw(&render, nullptr, 0, 0, 0, 1.0f);
                }
                const std::vector<BYTE> again = Store(*read);
                std::unique_ptr<esTextItem> back = Read(again);
                ASSERT_NE(nullptr, back) << k.type << " at " << at;
                EXPECT_EQ(again, Store(*back)) << k.type << " at " << at;
            }
    }
    EXPECT_GT(usable, 0);
    EXPECT_GT(refused, 0);
}
