#pragma once
// A run of emphasis markers ("*" or "_") or of prime marks in the LaTeX and Markdown reader;
// the reader pairs runs by their positions.
#include "document/import/tex/txnode.h"

class txHint : public txNode
{
public:
    txHint(WCHAR marker, int count) : m_chMarker(marker), m_nCount(count) {}
    TXNODE_DECLARE_IDENTITY()
    void dump_all(const WCHAR* prefix) const override;
    // Appends the marker character count times.
    virtual void AppendTo(zwstr& text) const;

    // Stores the run's position; nothing else changes.
    void SetPos(int pos);
    int GetPos() const { return m_nPos; }
    txHint* GetPartner() const { return m_pPartner; }
    void SetPartner(txHint* partner) { m_pPartner = partner; }
    WCHAR GetMarker() const { return m_chMarker; }
    int GetCount() const { return m_nCount; }
    void SetCount(int count) { m_nCount = count; }

    // Same marker and same count.
    int IsMatch(const txHint* other) const;
    // Null: this hint opens a pair; else it closes the pair that partner opened.
    void Match(txHint* partner);
    // Pairs this hint and the hints after it up to the next line break, once.
    void PairRun();

protected:
    int m_nPos = -1; // -1 until set
    txHint* m_pPartner = nullptr;
    WCHAR m_chMarker;
    int m_nCount;
};
