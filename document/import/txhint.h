#pragma once
// A run of emphasis markers ("*" or "_") or of prime marks in the LaTeX and Markdown reader;
// the reader pairs runs by their positions.
#include <windows.h>

class txHint
{
public:
    txHint(WCHAR marker, int count) : m_chMarker(marker), m_nCount(count) {}
    txHint(const txHint&) = delete;
    txHint& operator=(const txHint&) = delete;
    virtual ~txHint() = default;

    // Stores the run's position; nothing else changes.
    void SetPos(int pos);

protected:
    int m_nPos = -1; // -1 until set
    txHint* m_pPartner = nullptr;
    WCHAR m_chMarker;
    int m_nCount;
};
