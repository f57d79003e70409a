// The checked down-cast: the kind check decides, for plain and constant objects alike.
#include "base/zkindcast.h"
#include <gtest/gtest.h>

namespace
{
// Two classes of the scheme, declared and defined through its own macros.
class zShape : public zObject
{
public:
    ZOBJECT_IDENTITY_DECL(zShape);
};

class zCircle : public zShape
{
public:
    ZOBJECT_IDENTITY_DECL(zCircle);
};

const WCHAR zShape::classid_zShape[] = u"zShape";
ZOBJECT_IDENTITY(zShape, zObject)
const WCHAR zCircle::classid_zCircle[] = u"zCircle";
ZOBJECT_IDENTITY(zCircle, zShape)
} // namespace

TEST(zKindCast, AnObjectCastsToItsOwnClassAndItsBasesOnly)
{
    zCircle circle;
    zShape shape;
    zObject plain;
    zObject* asObject = &circle;
    EXPECT_EQ(zKindCast<zCircle>(asObject), &circle);
    EXPECT_EQ(zKindCast<zShape>(asObject), &circle);
    EXPECT_EQ(zKindCast<zCircle>(static_cast<zObject*>(&shape)), nullptr)
        << "a base is not of its subclass's kind";
    EXPECT_EQ(zKindCast<zShape>(&plain), nullptr);
    EXPECT_EQ(zKindCast<zShape>(static_cast<zObject*>(nullptr)), nullptr);
}

TEST(zKindCast, AConstantObjectGivesAConstantOne)
{
    const zCircle circle;
    const zObject* asObject = &circle;
    const zCircle* back = zKindCast<zCircle>(asObject);
    EXPECT_EQ(back, &circle);
    const zObject plain;
    EXPECT_EQ(zKindCast<zShape>(&plain), nullptr);
    EXPECT_EQ(zKindCast<zShape>(static_cast<const zObject*>(nullptr)), nullptr);
}
