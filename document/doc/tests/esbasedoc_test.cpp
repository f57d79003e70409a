#include <gtest/gtest.h>
#include "document/core/esundo.h"
#include "document/doc/esbasedoc.h"

namespace
{
class Child : public esObject
{
};
} // namespace

TEST(DocumentObjectTable, IdentifiersStartAtOneThroughTheDocumentsTable)
{
    esBaseDoc doc(nullptr);
    EXPECT_EQ(doc.type(), 1);
    EXPECT_EQ(doc.GetOleDoc(), nullptr);
    EXPECT_EQ(doc.GetStyleSheet()->GetEpDocument(), &doc);
    ASSERT_EQ(doc.GetObjectIdManager()->GetCount(), 1u);
    EXPECT_EQ((*doc.GetObjectIdManager())[0], nullptr);

    esUndo undo;
    undo.Initialize(&doc);
    EXPECT_EQ(undo.GetIDManager(), doc.GetObjectIdManager());
    EXPECT_EQ(undo.GetStyleSheet(), doc.GetStyleSheet());
    ASSERT_NE(undo.GetCurRec(), nullptr) << "the open set exists from the start";
    undo.Open();
    Child a, b;
    EXPECT_EQ(a.GetID(0), 1);
    EXPECT_EQ(b.GetID(0), 2);
    EXPECT_EQ(undo.GetAt(2), &b);
    undo.Close();
}

TEST(DocumentStyleSheet, CloneModeAnswersThePreviousMode)
{
    esBaseDoc doc(reinterpret_cast<zOleDoc*>(0x10));
    EXPECT_EQ(doc.GetOleDoc(), reinterpret_cast<zOleDoc*>(0x10));
    esStyleSheet* sheet = doc.GetStyleSheet();
    EXPECT_EQ(sheet->SetAsCloneMode(1), 0);
    EXPECT_EQ(sheet->SetAsCloneMode(5), 1);
    EXPECT_EQ(sheet->SetAsCloneMode(0), 1);
    EXPECT_EQ(sheet->IsCloneMode(), 0);
}
