#include <gtest/gtest.h>
#include "document/import/tex/txhint.h"
#include "document/import/tex/txdocreader.h"
#include <algorithm>
#include <string>
#include <vector>

namespace
{
class Hint : public txHint
{
public:
    using txHint::txHint;
    int Pos() const { return m_nPos; }
    WCHAR Marker() const { return m_chMarker; }
    int Count() const { return m_nCount; }
};
} // namespace

TEST(ImportHints, SetPosStoresThePositionAndNothingElse)
{
    Hint h(u'*', 2);
    EXPECT_EQ(h.Pos(), -1);
    h.SetPos(17);
    EXPECT_EQ(h.Pos(), 17);
    EXPECT_EQ(h.Marker(), u'*');
    EXPECT_EQ(h.Count(), 2);
}

namespace
{
// The hints of the parsed text, in order, paired from the first hint of each line.
std::string Pairs(const std::u16string& text)
{
    txDocReader r(emark_markdown);
    txCmdItem root(u"root", TXCMD_INFO());
    root.ResetCmdID(TXID_ROOT);
    r.CopyFrom(text.data(), (int)text.size());
    r.Read(&root, 0);
    std::vector<txHint*> hints;
    for (txNode* n = root.GetFirst(); n; n = n->Next())
        if (txHint* h = tx_cast<txHint>(n)) hints.push_back(h);
    for (txHint* h : hints)
        h->PairRun();
    std::string out;
    for (txHint* h : hints)
    {
        if (h->GetFlags(TXN_HINT_OPENS))
            out += "(";
        else if (h->GetFlags(TXN_HINT_CLOSES))
        {
            out += ")";
            const auto at = std::find(hints.begin(), hints.end(), h->GetPartner());
            out += std::to_string(at - hints.begin());
        }
        else
            out += "-";
        EXPECT_TRUE(h->GetFlags(TXN_HINT_SEEN));
    }
    return out;
}
} // namespace

TEST(ImportHints, EmphasisPairsOnOneLineOnly)
{
    struct Case
    {
        const char16_t* in;
        const char* pairs;
    } cases[] = {
        {u"**w**", "()0"},   {u"*a* and *b*", "()0()2"}, {u"*a\nb*", "--"}, {u"*a **b* c**", "(-)0-"},
        {u"_a* b_", "(-)0"}, {u"***a***", "()0"},        {u"*a", "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pairs(c.in), c.pairs);
}

TEST(ImportHints, AppendToRepeatsTheMarker)
{
    Hint h(u'_', 3);
    zwstr s(u"x");
    h.AppendTo(s);
    EXPECT_EQ(std::u16string(s.GetString()), u"x___");
}
