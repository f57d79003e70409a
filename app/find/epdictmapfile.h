#pragma once
// The process-wide holder of the built-in dictionary ("Dict1_Cn.sav" of the data folder) that
// the completion pop-ups read, and its pause: while the dictionary dialogs read or rewrite the
// dictionary files nothing may hold the file, so a pause gives up what is held and hides every
// pop-up fed from it until the pause ends. The mapping itself is made by the completion
// lookup, which comes with the pop-up's dictionary search; until then nothing is ever mapped and
// the holder keeps only the pause and the pop-ups.
//
// Any thread may pause; the pop-ups are touched on the user-interface thread.
#include <windows.h>

#include <vector>

#include "base/zlock.h"

class epWndContext;

class epDictMapFile : public zSection
{
public:
    epDictMapFile() = default;
    // Nothing is mapped; the pop-ups are gone with their frame long before the process ends.
    ~epDictMapFile() override = default;
    epDictMapFile(const epDictMapFile&) = delete;
    epDictMapFile& operator=(const epDictMapFile&) = delete;

    // The one instance of the process.
    static epDictMapFile& Instance();

    // Stores the flag; a non-zero flag gives up what is held. TRUE.
    BOOL Pause(int flag);
    // Hides the pop-ups (and gives up the mapping once there is one). TRUE.
    BOOL ReleaseMapping();
    // The pop-ups fed from the mapping (borrowed; each removes itself as its window goes).
    void AddWindow(epWndContext* window);
    void RemoveWindow(epWndContext* window);
    int IsPaused() const { return m_nPaused; }

private:
    int m_nPaused = 0;
    std::vector<epWndContext*> m_windows;
};
