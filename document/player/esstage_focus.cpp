// The stage's focusing gesture: a click, a double click or a long press on a subject marked to
// come in front zooms it to the view over a darkened page; any of them or a step key while it is
// in front lets it go back.
#include "document/player/esstage.h"

#include "base/zlock.h"

int esStage::OnFocusGesture(POINT at)
{
    if (!m_pScene || !GetPlayedPage() || GetBaton() != 0) return 0;
    const int state = m_pScene->GetFocusState();
    if (state == 2) return ExitFocusMode();
    // A zoom under way takes no other gesture; a zoom topic holds its own subject.
    if (state == 1 || state == 3) return 1;
    if (state != 0) return 0;
    int started = 0;
    {
        zSectionLocker lock(&m_lock);
        started = m_pScene->BeginFocusAt(at);
    }
    if (!started) return 0;
    m_tracker.Reset();
    Repaint();
    return 1;
}
