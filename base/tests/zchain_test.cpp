// A chain appends at its end, skips a null node, and deletes every node first to last.
#include <gtest/gtest.h>

#include <vector>

#include "base/zchain.h"

namespace
{
// The destructor adds the node's value to the vector it was given, so a test can check both the
// order and the number of deletions. With no vector the node is silent, as for nodes on the stack.
struct Node
{
    explicit Node(int v, std::vector<int>* gone = nullptr) : value(v), deleted(gone) {}
    ~Node()
    {
        if (deleted) deleted->push_back(value);
    }
    int value;
    std::vector<int>* deleted;
    Node* next = nullptr;
};

// Follows the links from the first node until a null one, so it ends only if the last node's link
// is null.
std::vector<int> Values(const Node* first)
{
    std::vector<int> out;
    for (const Node* n = first; n; n = n->next) out.push_back(n->value);
    return out;
}
} // namespace

TEST(Chain, AppendsAtTheEndWithItsLinkClearedAndSkipsNull)
{
    Node* first = nullptr;
    Node* last = nullptr;
    // The chain is const, yet Append and DeleteAll change the two local pointers it was built on,
    // which is why the checks read first and last directly.
    const zChain<Node> chain{&Node::next, first, last};
    Node a(1), b(2);
    a.next = &b;
    chain.Append(&a);
    EXPECT_EQ(first, &a);
    EXPECT_EQ(last, &a);
    EXPECT_EQ(a.next, nullptr) << "a stale link is cleared";
    chain.Append(nullptr);
    EXPECT_EQ(last, &a);
    chain.Append(&b);
    EXPECT_EQ(first, &a);
    EXPECT_EQ(last, &b);
    EXPECT_EQ(Values(first), (std::vector<int>{1, 2}));
}

TEST(Chain, DeletesEveryNodeFirstToLastAndEmptiesBothEnds)
{
    std::vector<int> gone;
    Node* first = nullptr;
    Node* last = nullptr;
    const zChain<Node> chain{&Node::next, first, last};
    for (int v : {1, 2, 3}) chain.Append(new Node(v, &gone));
    chain.DeleteAll();
    EXPECT_EQ(gone, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(last, nullptr);
    // A second call finds both ends null, so the count of deleted values stays at 3.
    chain.DeleteAll();
    EXPECT_EQ(gone.size(), 3u) << "an empty chain deletes nothing";
}

TEST(Chain, AChainKeptByItsHeadAloneIsDeletedFirstToLast)
{
    std::vector<int> gone;
    Node* head = new Node(1, &gone);
    head->next = new Node(2, &gone);
    head->next->next = new Node(3, &gone);
    // The head is passed by reference and comes back null, which makes the repeated call below
    // harmless.
    zDeleteChain(head, &Node::next);
    EXPECT_EQ(gone, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(head, nullptr);
    zDeleteChain(head, &Node::next);
    EXPECT_EQ(gone.size(), 3u) << "an empty chain deletes nothing";
}
