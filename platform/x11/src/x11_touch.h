#pragma once
// The contacts of a touch screen as XInput2 reports them, turned into the window layer's touch
// samples (TOUCHINPUT, positions in hundredths of a screen pixel). Kept apart from the X headers.
#include <windows.h>

namespace x11
{
// 0 a contact begins, 1 it moves, 2 it ends.
enum XTouchPhase
{
    XTouchBegin = 0,
    XTouchUpdate = 1,
    XTouchEnd = 2
};

class XTouchContacts
{
public:
    // As many contacts as a touch window takes at once; more are ignored until one ends.
    static constexpr int kMax = 15;

    // The sample of one contact event and the window it goes to (the window the contact began
    // on, given by `under` at its begin); false when the event makes none (an unknown contact,
    // or one beyond the bound).
    bool Translate(XTouchPhase phase, unsigned id, double rootX, double rootY, DWORD time, HWND under,
                   TOUCHINPUT* out, HWND* target);
    int GetCount() const { return m_count; }
    // Forgets every contact (the window they began on is gone).
    void Forget(HWND hwnd);

private:
    struct Contact
    {
        unsigned id;
        HWND target;
    };
    int Find(unsigned id) const;

    Contact m_contacts[kMax] = {};
    int m_count = 0;
    // The contact that began when none was down; the others are secondary.
    unsigned m_primary = 0;
    bool m_hasPrimary = false;
};
} // namespace x11
