#pragma once
// The gate between the play window and the player: every pointer sample passes through OnInput,
// which keeps one followed contact per gesture under a stable id, keeps second- and third-button
// drags apart and hides the mouse messages that only echo a touch.
#include <windows.h>

#include "document/player/touchpoint.h"

class esInputFilter
{
public:
    static constexpr int kSlots = 15;

    esInputFilter();

    // The sample to act on (the filter's own copy, valid until the next call, or the sample
    // itself), or null when it is to be ignored.
    const TOUCHPOINT* OnInput(const TOUCHPOINT& sample);

    // 0x1 input seen, 0x2 a drag followed, 0x4 mouse mode, 0x8 a pen in range without contact.
    WORD GetInputState() const { return m_state; }
    int IsMouseMode() const { return (m_state & 0x4) ? 1 : 0; }
    int IsPenActive() const { return m_lastContactTime != 0 ? 1 : 0; }
    void Clear() { m_count = 0; }
    int GetCount() const { return m_count; }

    // The value all filters share: 0x1 a mouse down, 0x2 a mouse up arrived during a contact.
    static int GetSharedEcho();
    static void SetSharedEcho(int value);

protected:
    int AddNew(const TOUCHPOINT& sample);
    int Find(unsigned long id) const;
    void Remove(int position);
    TOUCHPOINT& ITEM(int position) { return m_slots[m_order[position]]; }

private:
    // Each returns 1 when the sample is decided, with the answer in *result.
    int UpdateModes(const TOUCHPOINT& sample, const TOUCHPOINT** result);
    const TOUCHPOINT* OnButtonSample(const TOUCHPOINT& sample);
    const TOUCHPOINT* OnFirstSample(const TOUCHPOINT& sample);
    const TOUCHPOINT* OnFollowedSample(const TOUCHPOINT& sample);
    void DropContacts();

    WORD m_state = 0;
    DWORD m_lastContactTime = 0;
    int m_count = 0;
    int m_order[kSlots];
    TOUCHPOINT m_slots[kSlots];
    DWORD m_trackedId = (DWORD)-1;
    DWORD m_reportedId = (DWORD)-1;
    TOUCHPOINT m_second;
    TOUCHPOINT m_third;
};
