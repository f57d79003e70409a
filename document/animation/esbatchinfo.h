#pragma once
// The batches of an animated paragraph (esBatchInfo): the character ranges [start, end) that
// appear one after another when the paragraph is played. The paragraph fills it from its batch
// mode; the play scene reads the runs in order.
#include <windows.h>
#include <vector>

class esBatchInfo
{
public:
    struct Run
    {
        int nStart;
        int nEnd;
    };

    // Runs keep the order they were added in.
    void Add(int start, int end) { m_runs.push_back(Run{start, end}); }
    int GetCount() const { return (int)m_runs.size(); }
    const Run& GetAt(int i) const { return m_runs[(size_t)i]; }
    // Also forgets the paragraph, so that the next one asking fills the runs again.
    void Clear()
    {
        m_runs.clear();
        m_pOwner = nullptr;
    }
    // The paragraph the runs were made for (borrowed; compared only).
    const void* GetOwner() const { return m_pOwner; }
    void SetOwner(const void* owner) { m_pOwner = owner; }

private:
    std::vector<Run> m_runs;
    const void* m_pOwner = nullptr;
};
