/*
 * Pairs emphasis runs of equal marker and count among sibling nodes. PairRun marks each hint it
 * gathers as seen, so a later call on one of them returns at once; only the closing hint stores
 * its partner.
 */
#include "document/import/tex/txhint.h"
#include <vector>

void txHint::SetPos(int pos)
{
    m_nPos = pos;
}

void txHint::AppendTo(zwstr& text) const
{
    for (int i = 0; i < m_nCount; i++)
        text += m_chMarker;
}

int txHint::IsMatch(const txHint* other) const
{
    return other && other->m_chMarker == m_chMarker && other->m_nCount == m_nCount;
}

void txHint::Match(txHint* partner)
{
    if (!partner)
        SetFlags(TXN_HINT_OPENS);
    else
    {
        SetFlags(TXN_HINT_CLOSES);
        m_pPartner = partner;
    }
}

void txHint::PairRun()
{
    if (GetFlags(TXN_HINT_OPENS | TXN_HINT_CLOSES | TXN_HINT_SEEN)) return;
    // Emphasis never spans a line break.
    std::vector<txHint*> run;
    for (txNode* n = this; n && !n->isOf(u"txBreak"); n = n->Next())
        if (n->isOf(txHint::ID())) run.push_back(static_cast<txHint*>(n));
    for (txHint* h : run)
        h->SetFlags(TXN_HINT_SEEN);
    for (size_t i = 0; i < run.size(); i++)
    {
        if (run[i]->GetFlags(TXN_HINT_CLOSES)) continue;
        // The search stops at a hint that already closes a pair, so pairs never cross: in * ** *
        // ** the single stars pair and both double ones stay unpaired.
        for (size_t j = i + 1; j < run.size() && !run[j]->GetFlags(TXN_HINT_CLOSES); j++)
            if (run[i]->IsMatch(run[j]))
            {
                run[i]->Match(nullptr);
                run[j]->Match(run[i]);
                break;
            }
    }
}
