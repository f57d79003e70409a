// The link steps insert a node beside another or at either end, keeping both directions and
// both ends of the list in step.
#include <gtest/gtest.h>

#include <vector>

#include "base/zlinks.h"

namespace
{
struct Node
{
    int value = 0;
    Node* next = nullptr;
    Node* prev = nullptr;
};

// The values first to last, and checks that reading last to first gives them reversed.
std::vector<int> Values(const Node* head, const Node* tail)
{
    std::vector<int> forward, backward;
    for (const Node* n = head; n; n = n->next)
        forward.push_back(n->value);
    for (const Node* n = tail; n; n = n->prev)
        backward.insert(backward.begin(), n->value);
    EXPECT_EQ(forward, backward);
    return forward;
}
} // namespace

// Each insertion into the growing list: behind a node or in front of it, or without one at the
// head (behind nothing) or at the tail (in front of nothing).
TEST(Links, InsertGoesBesideItsNodeOrToTheEndItsSideFaces)
{
    Node n1{1}, n2{2}, n3{3}, n4{4}, n5{5}, n6{6};
    Node* head = nullptr;
    Node* tail = nullptr;
    const zLinks<Node> links{&Node::next, &Node::prev, head, tail};
    links.Insert(nullptr, &n3, true);
    EXPECT_EQ(Values(head, tail), (std::vector<int>{3})) << "an empty list takes it as both ends";
    links.Insert(nullptr, &n1, true);
    EXPECT_EQ(Values(head, tail), (std::vector<int>{1, 3}));
    links.Insert(nullptr, &n5, false);
    EXPECT_EQ(Values(head, tail), (std::vector<int>{1, 3, 5}));
    links.Insert(&n3, &n4, true);
    EXPECT_EQ(Values(head, tail), (std::vector<int>{1, 3, 4, 5}));
    links.Insert(&n3, &n2, false);
    EXPECT_EQ(Values(head, tail), (std::vector<int>{1, 2, 3, 4, 5}));
    links.Insert(&n5, &n6, true);
    EXPECT_EQ(Values(head, tail), (std::vector<int>{1, 2, 3, 4, 5, 6})) << "behind the tail is the new tail";
}

TEST(Links, BeforeNothingMeansAtTheTailAndAnEmptyListTakesItAsBothEnds)
{
    Node a{1}, b{2}, c{3};
    Node* head = nullptr;
    Node* tail = nullptr;
    const zLinks<Node> links{&Node::next, &Node::prev, head, tail};
    links.Before(nullptr, &b);
    EXPECT_EQ(head, &b);
    EXPECT_EQ(tail, &b);
    links.Before(&b, &a);
    links.Before(nullptr, &c);
    EXPECT_EQ(Values(head, tail), (std::vector<int>{1, 2, 3}));
}
