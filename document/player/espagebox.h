#pragma once
// The play pages of one show and the history of visited pages.
//
// Pages are built lazily, through the stage's scene, and stay loaded until the box is cleared.
// History entries hold a play-page index in bits 0-27 and mark the page a jump came from with
// bit 31; an index that does not fit the 28 bits yields no page rather than a wrapped one.
// The box belongs to the Player thread; the keepers read its position and source entry.
#include <windows.h>

#include <vector>
#include "base/znocopy.h"

class elfPPage;
class esStage;

class esPageBox
{
public:
    static constexpr DWORD kIndexMask = 0x0FFFFFFF;
    static constexpr DWORD kSourceBit = 0x80000000;

    explicit esPageBox(esStage* stage = nullptr) : m_pStage(stage) {}
    Z_NO_COPY(esPageBox);
    ~esPageBox() { Clear(); }

    int GetPageCount() const { return m_nPageCount; }
    int GetPosition() const { return m_nPosition; }
    // The last entry marked as a jump's source whose page is loaded; -1 when none.
    int FindSourceEntry() const { return m_nSourceEntry; }

    // The loaded or newly built page; null for an index outside the page list.
    elfPPage* LoadPage(int index);
    // The page when it is loaded (nothing is built).
    elfPPage* GetLoaded(int index) const;
    void Push(int index);
    elfPPage* OpenPage(int index);
    void SetPosition(int pos);
    elfPPage* CurrentPage();
    int MarkSource();
    // The last but one entry when its page is loaded; else -1.
    int PreviousEntry() const;
    int GetEntryCount() const { return (int)m_history.size(); }
    DWORD GetEntry(int i) const { return i >= 0 && i < GetEntryCount() ? m_history[(size_t)i] : 0; }
    // Deletes the pages and forgets the history: the box as a new show finds it.
    void Clear();
    void SetPageCount(int count) { m_nPageCount = count; }

    DWORD m_dwFlags = 0;
    int m_nPageCount = 0;
    int m_nPosition = -1;
    // Kept up to date with the history, for the keepers.
    int m_nSourceEntry = -1;

private:
    void UpdateSource();

    esStage* m_pStage;
    std::vector<elfPPage*> m_slots;
    std::vector<DWORD> m_history;
};

// Owns the page box and answers the history moves of the stage.
class esPageManager
{
public:
    explicit esPageManager(esStage* stage) : m_box(stage), m_pStage(stage) {}
    esPageBox* GetBox() { return &m_box; }
    int HasBox() const { return m_bBox; }
    // Empties the box (the next load starts a new one).
    void Reset();
    elfPPage* LoadPage(int index);
    int Record(int index);
    elfPPage* CurrentPage();
    // One entry back (the page is told it is entered from behind), or from the first entry to
    // the page a jump came from; null when there is none.
    elfPPage* HistoryBack();
    // To the page a jump came from, or else the previous entry; null when neither exists.
    elfPPage* ReturnToSource();
    // The current page after its act restarted at step 0; null without one.
    elfPPage* Restart();
    // The current page when its act moved to its previous (1) or next (0) saved step state.
    elfPPage* Rollback(int previous);

private:
    esPageBox m_box;
    esStage* m_pStage;
    int m_bBox = 0;
};
