#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "document/core/esrender.h"
#include "document/formula/tests/damaged_templates.h"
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
    CheckDamagedTemplates(fs,
                          {{17, 0},
                           {20, 0x4111},
                           {20, 0x1003},
                           {20, 0x7003},
                           {22, 0x41},
                           {22, 0xD3},
                           {22, 0x2D3},
                           {26, 1},
                           {26, 0},
                           {33, 0x303},
                           {33, 0x102},
                           {34, 0x00030078},
                           // matrix, function name, big operator, framed box
                           {23, 0x22},
                           {24, 0x0882},
                           {25, 0x0383},
                           {48, 0x50}},
                          true,
                          [&](esTextItem& read, eg_gui::GDC& dc)
                          {
                              read.RecalcLayout(&dc, &fs.sheet(), 0, 1.0f);
                              esRender render(&dc, &fs.sheet());
                              read.Draw(&render, nullptr, 0, 0, 0, 1.0f);
                          });
}
