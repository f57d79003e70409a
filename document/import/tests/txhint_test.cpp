#include <gtest/gtest.h>
#include "document/import/tex/txhint.h"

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
