/*
 * Checks string lookup through whichever host object is alive, then a linked list of point runs
 * that is filled, walked, emptied and filled again.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include "document/core/essegitem.h"
#include "document/testing/esobject_fixture.h"

using namespace estest;

TEST(HostStrings, LoadedByNumberAndEmptyForUnknownNumbers)
{
    EXPECT_EQ(esHelper::LoadAppString(1), nullptr) << "no host yet";
    eString none(1);
    EXPECT_EQ(none.IsEmpty(), 1);
    {
        Host host;
        EXPECT_EQ(esHelper::GetInstance(), &host);
        host.strings.push_back({3180, u"Page"});
        eString page(3180);
        EXPECT_EQ(std::u16string(page.GetString()), u"Page");
        eString other;
        EXPECT_EQ(other.Load(3180), 1);
        // A failed load clears the text that the successful load left behind.
        EXPECT_EQ(other.Load(9), 0);
        EXPECT_EQ(other.IsEmpty(), 1);
        host.m_nImageID = 17;
        Host copy;
        // The cast picks the base class's assignment, so the image number is copied but the host's
        // strings are not.
        static_cast<esHelper&>(copy) = host;
        EXPECT_EQ(copy.m_nImageID, 17);
        EXPECT_EQ(copy.GetMessageBoxParent(), nullptr);
    }
}

TEST(PointRuns, NodesOwnTheirPointsAndTheListOwnsItsNodes)
{
    esSegItems list;
    EXPECT_EQ(list.GetHead(), nullptr);
    for (int i = 1; i <= 3; i++)
    {
        POINT* pts = static_cast<POINT*>(malloc(sizeof(POINT) * (size_t)i));
        for (int k = 0; k < i; k++)
            pts[k] = POINT{k, i};
        list.AddItem(new esSegItem(pts, i));
    }
    int counts = 0;
    // Each count becomes one decimal digit, so 123 proves the order of insertion as well as the
    // sizes.
    for (esSegItem* s = list.GetHead(); s; s = s->m_pNext)
        counts = counts * 10 + s->m_nCount;
    EXPECT_EQ(counts, 123);
    list.RemoveAllItems();
    EXPECT_EQ(list.GetHead(), nullptr);
    list.AddItem(new esSegItem(nullptr, 0));
    EXPECT_NE(list.GetHead(), nullptr);
}
