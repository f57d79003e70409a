#pragma once
// The composer's reads of its paragraph, inline for the files of the composer: every character of
// a line passes through them.
#include "document/layout/esconner.h"
#include "document/para/espara.h"

inline tag_ZABC* esConner::Records() const
{
    return m_pPara ? m_pPara->GetChrPositions() : nullptr;
}

inline WCHAR esConner::CharAt(int i) const
{
    return m_pPara->GetAt(i);
}

inline DWORD esConner::Relation(int i) const
{
    return m_pPara->GetRelation(i);
}
