// What the automatic roles learn about real objects: their kind, their word and paragraph, and
// whether they consent.
#include <gtest/gtest.h>
#include "document/animation/esrolelist.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"

// Checks the probe that the library installs for automatic roles by handing it a paragraph, a
// blank box, a data table and null, and comparing the kind and details it reports for them.
TEST(AutoRoleProbe, TheLayoutDescribesParagraphsBoxesAndTables)
{
    const esAutoRoleProbe& probe = esRoleList::GetProbe();
    ASSERT_NE(probe.describe, nullptr) << "installed with the library";
    ASSERT_NE(probe.boxAllows, nullptr);

    esPara para;
    // One subject is reused for all the calls, so the null paragraph expected for the box also
    // shows that describe overwrites what the paragraph left there.
    esAutoRoleSubject s;
    probe.describe(&para, s);
    EXPECT_EQ(s.nKind, esAutoRoleSubject::kPara);
    EXPECT_EQ(s.wWord, para.GetFeature());
    EXPECT_EQ(s.pPara, &para);
    EXPECT_EQ(probe.boxAllows(&para, 0xFFFFFFFF), 0) << "no paragraph box above it";

    esBlankBox box;
    probe.describe(&box, s);
    EXPECT_EQ(s.nKind, esAutoRoleSubject::kTextItem);
    EXPECT_EQ(s.wWord, 16);
    EXPECT_EQ(s.pPara, nullptr) << "in no paragraph";

    esDataTable table;
    probe.describe(&table, s);
    EXPECT_EQ(s.nKind, esAutoRoleSubject::kDataTable);
    // Compared with the table's own answer, so the test does not depend on the default setting.
    EXPECT_EQ(s.bQualifies, table.IsAllowDefAnimat());

    probe.describe(nullptr, s);
    EXPECT_EQ(s.nKind, esAutoRoleSubject::kOther);
}
