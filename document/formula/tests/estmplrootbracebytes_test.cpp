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

// Stored radicals and delimiter pairs with their bytes changed one at a time: each record either
// raises the memory exception (keeping no boxes) or reads into a template that lays out, draws,
// and stores and reads back to the same bytes.
TEST(FormulaTemplateBytes, DamagedRootsAndPairsAreRefusedOrUsable)
{
    FormulaSheet fs;
    const struct
    {
        WORD type;
        DWORD kind;
    } kinds[] = {{18, 0x12000301}, {18, 0x12000302}, {19, 0x44C4}, {19, 0x1100}, {19, 0}, {19, 0x35B5}};
    testsupport::DibSurface surface{64, 64};
    eg_gui::GDC dc{surface.dc()};
    esEQLine factory;
    int usable = 0, refused = 0;
    for (const auto& k : kinds)
    {
        std::unique_ptr<esTextItem> item(static_cast<esTextItem*>(factory.CreateObject(k.type)));
        item->CreateItem(k.kind, &fs.sheet());
        item->ResetFont(fs.templateFont, nullptr);
        for (int i = 0; i < item->GetBoxCount(); i++)
            FillBox(item->box(i), BoxSize{400, 800, 200}, fs.templateFont, u'7');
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
                for (esStyleSheet* sheet : {&fs.sheet(), (esStyleSheet*)nullptr})
                {
                    read->SetModifiedFlagsDown();
                    read->RecalcLayout(&dc, sheet, 0, 1.0f);
                    esRender render(&dc, sheet);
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
