#pragma once
// Stored templates with their bytes changed one at a time: each record either raises the memory
// exception (keeping no boxes) or reads into a template that the caller lays out and draws, and
// that stores and reads back to the same bytes. Some records of both outcomes must be met.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>
#include "document/testing/formula_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace formulatest
{
struct TemplateKind
{
    WORD type;
    DWORD kind;
};

// resetFont gives each template the template font before its boxes are filled; use lays out and
// draws a usable read on dc.
inline void CheckDamagedTemplates(FormulaSheet& fs, const std::vector<TemplateKind>& kinds, bool resetFont,
                                  const std::function<void(esTextItem& read, eg_gui::GDC& dc)>& use)
{
    testsupport::DibSurface surface{64, 64};
    eg_gui::GDC dc{surface.dc()};
    esEQLine factory;
    int usable = 0, refused = 0;
    for (const auto& k : kinds)
    {
        std::unique_ptr<esTextItem> item(static_cast<esTextItem*>(factory.CreateObject(k.type)));
        item->CreateItem(k.kind, &fs.sheet());
        if (resetFont) item->ResetFont(fs.templateFont, nullptr);
        for (int i = 0; i < item->GetBoxCount(); i++) FillBox(item->box(i), BoxSize{400, 800, 200}, fs.templateFont, u'7');
        const std::vector<BYTE> bytes = estest::StoreBytes(*item);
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
                use(*read, dc);
                const std::vector<BYTE> again = estest::StoreBytes(*read);
                std::unique_ptr<esTextItem> back = Read(again);
                ASSERT_NE(nullptr, back) << k.type << " at " << at;
                EXPECT_EQ(again, estest::StoreBytes(*back)) << k.type << " at " << at;
            }
    }
    EXPECT_GT(usable, 0);
    EXPECT_GT(refused, 0);
}
} // namespace formulatest
