#include <gtest/gtest.h>
#include "document/core/esundo.h"
#include "document/doc/esbasedoc.h"
#include "document/style/esstylesheet.h"
#include "document/text/estext.h"
#include "document/text/tests/estext_fixture.h"

using namespace texttest;

namespace
{
// An owner of a given type code.
class Owner : public esObject
{
public:
    explicit Owner(WORD type) { m_wType = type; }
};
} // namespace

// The class names follow the family's rule: className answers the base's identifier.
TEST(TextObjectBase, IdentityAnswersTheBaseClassName)
{
    esText text;
    EXPECT_TRUE(text.isOf(esText::ID()));
    EXPECT_TRUE(text.isKindOf(esTextObj::ID()));
    EXPECT_TRUE(text.isKindOf(esObject::ID()));
    EXPECT_FALSE(text.isOf(esTextObj::ID()));
    EXPECT_TRUE(zObject::IsSameName(text.className(), u"esTextObj"));
    esTextObj base;
    EXPECT_TRUE(zObject::IsSameName(base.className(), u"esObject"));
}

// The main-object bit is looked for on the object and its parent only.
TEST(TextObjectBase, MainObjectsByTheirOwnOrTheirParentsBit)
{
    const struct
    {
        WORD own, parent, grand;
        int expected;
    } cases[] = {{3, 0x180, 0, 1}, {0x105, 2, 0, 1}, {3, 4, 0x380, 0}, {3, 6, 0, 0}};
    for (const auto& c : cases)
    {
        Owner grand(c.grand);
        Owner parent(c.parent);
        parent.SetParent(&grand);
        TestText t(c.own);
        t.SetParent(&parent);
        EXPECT_EQ(t.IsMainObj(), c.expected) << c.own << " " << c.parent;
        t.SetParent(nullptr);
    }
}

// The sheet is the document's, found up the chain; while an undo history is open it is the
// history's, even for a text of another document.
TEST(TextObjectBase, StyleSheetFromTheDocumentOrTheOpenHistory)
{
    esBaseDoc doc(nullptr);
    Owner box(7);
    box.SetParent(&doc);
    TestText t;
    t.SetParent(&box);
    EXPECT_EQ(t.GetStyleSheet(), doc.GetStyleSheet());
    TestText loose;
    EXPECT_EQ(loose.GetStyleSheet(), nullptr);
    {
        esStyleSheet other(nullptr);
        zArray<esObject*> table(64);
        table.Add(nullptr);
        esUndo undo;
        undo.Initialize(&other, &table, nullptr);
        undo.Open();
        EXPECT_EQ(t.GetStyleSheet(), &other);
        undo.Close();
    }
    EXPECT_EQ(t.GetStyleSheet(), doc.GetStyleSheet());
    t.SetParent(nullptr);
    box.SetParent(nullptr);
}
