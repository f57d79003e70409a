#pragma once
// The process-wide holder of the built-in dictionary ("Dict1_Cn.sav" of the data folder) that
// the completion pop-ups read in place: the file is opened read-only without sharing (a second
// process cannot open it meanwhile) and mapped whole, its font table and merged keyword
// table are handed to every pop-up, and a pause gives the mapping up while the dictionary
// dialogs read or rewrite the files. Writers replace the file by an atomic rename, so a live
// mapping keeps its old inode and never faults.
//
// The file is outside data read on every key release: before anything is handed on the header,
// every section, the keyword table and every record it names are checked against the file's
// size, and a file that fails any check is refused whole.
//
// Any thread may pause; the pop-ups are touched on the user-interface thread.
#include <windows.h>

#include <cstddef>
#include <vector>

#include "base/zlock.h"
#include "base/znocopy.h"

class epDictItemData;
class epWndContext;
class esFontManager;

class epDictMapFile : public zSection
{
public:
    epDictMapFile() = default;
    // Releases the mapping.
    ~epDictMapFile() override;
    Z_NO_COPY(epDictMapFile);

    // The one instance of the process.
    static epDictMapFile& Instance();

    // 0 while paused; otherwise MapBuiltinDictionary under the section.
    BOOL Load(epDictItemData* entries, esFontManager* fonts);
    // Maps the file when nothing is mapped yet and feeds the two models; 0 for a missing,
    // locked, empty or damaged file (nothing is then held).
    BOOL MapBuiltinDictionary(epDictItemData* entries, esFontManager* fonts);
    // Stores the flag; a non-zero flag gives up the mapping (ReleaseMapping's result). TRUE
    // for 0.
    BOOL Pause(int flag);
    // Resets every pop-up (each forgets its records and hides), unmaps and closes. TRUE.
    BOOL ReleaseMapping();
    // The pop-ups fed from the mapping (borrowed; each removes itself as its window goes, and
    // the last one going gives the mapping up).
    void AddWindow(epWndContext* window);
    void RemoveWindow(epWndContext* window);
    const std::vector<epWndContext*>& GetWindows() const { return m_windows; }
    int IsPaused() const { return m_nPaused; }
    BOOL IsMapped() const { return m_pView != nullptr; }

    // Whether the bytes are a dictionary file every part of which the readers may use: the
    // header, the five sections inside the file, the keyword table's count inside section 4,
    // each record it names inside section 2 with its key terminated within the header length
    // byte (2L + 5) and its block inside the file, and the font table.
    static BOOL CheckFile(const BYTE* file, size_t size);
    // Feeds the models from checked bytes (CheckFile first); FALSE when they are refused.
    static BOOL FeedModels(const BYTE* file, size_t size, epDictItemData* entries, esFontManager* fonts);

private:
    int m_nPaused = 0;
    HANDLE m_hFile = INVALID_HANDLE_VALUE;
    const BYTE* m_pView = nullptr;
    size_t m_nSize = 0;
    std::vector<epWndContext*> m_windows;
};
