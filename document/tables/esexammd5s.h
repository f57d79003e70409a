#pragma once
// The exam change digests: the 32-character digest texts of the objects an exam check walked,
// in the order they were added.
#include <vector>
#include "base/zstring.h"

struct esExamMD5s
{
    std::vector<zwstr> m_digests;
    int GetCount() const { return (int)m_digests.size(); }
};
