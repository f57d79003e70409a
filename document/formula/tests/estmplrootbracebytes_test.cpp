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

// Stored radicals and delimiter pairs with their bytes changed one at a time: each record either
// raises the memory exception (keeping no boxes) or reads into a template that lays out, draws,
// and stores and reads back to the same bytes.
TEST(FormulaTemplateBytes, DamagedRootsAndPairsAreRefusedOrUsable)
{
    FormulaSheet fs;
    CheckDamagedTemplates(fs, {{18, 0x12000301}, {18, 0x12000302}, {19, 0x44C4}, {19, 0x1100}, {19, 0}, {19, 0x35B5}},
                          false,
                          [&](esTextItem& read, eg_gui::GDC& dc)
                          {
                              for (esStyleSheet* sheet : {&fs.sheet(), (esStyleSheet*)nullptr})
                              {
                                  read.SetModifiedFlagsDown();
                                  read.RecalcLayout(&dc, sheet, 0, 1.0f);
                                  esRender render(&dc, sheet);
                                  read.Draw(&render, nullptr, 0, 0, 0, 1.0f);
                              }
                          });
}
