#pragma once
// The focus controller of a play page: one subject brought in front of the page. The page still
// renders the subject's place; the controller records how the page drew it (the target's
// transform, the opacity and the replacement colour), so that the hover layer can draw it again
// over the page, and it answers the page's hit tests while the subject is in front. A zoom topic
// of the animation holds its topped object in front the same way. A focusing gesture zooms the
// subject from its place until it fills the view (1000 ms) while the rest darkens, and back
// (600 ms); the hover surface shows the darkening and the subject over the page.
#include <windows.h>

#include "document/player/direct2d/d2dmatrix.h"
#include "document/player/touch/esobjtransfrom.h"
#include "document/scene/elfframe.h"

class D2DRenderTarget;
class TTopic;
class elfLamp;
class elfPPage;
class elfSubject;
struct ELFHITTAG;

// The subject in front and how the page last drew it.
class elfCostar
{
public:
    elfCostar() = default;
    virtual ~elfCostar() = default;

    elfSubject* GetSubject() const { return m_pSubject; }
    DWORD GetOverlayColor() const { return m_dwOverlayColor; }
    const D2DMatrix& GetTransform() const { return m_matrix; }
    DWORD GetOpacity() const { return m_dwOpacity; }
    DWORD GetReplacement() const { return m_dwReplacement; }

protected:
    // Borrowed from the page; null while idle.
    elfSubject* m_pSubject = nullptr;
    DWORD m_dwOverlayColor = 0xFF000000;
    D2DMatrix m_matrix;
    DWORD m_dwOpacity = 255;
    DWORD m_dwReplacement = 0;
};

class elfHover : public elfCostar
{
public:
    // States: idle, zooming in, in front, zooming out, finished (for one update), held by a
    // zoom topic.
    enum : int
    {
        kIdle = 0,
        kZoomIn = 1,
        kFront = 2,
        kZoomOut = 3,
        kFinished = 4,
        kTopic = -1,
    };

    // Zoom times in milliseconds of the program clock.
    static constexpr DWORD kZoomInMs = 1000;
    static constexpr DWORD kZoomOutMs = 600;

    // The page is borrowed: it owns the controller.
    explicit elfHover(elfPPage* page) : m_pPage(page) {}

    // Starts zooming the subject (borrowed; the page's) until percent of it fills the lamp's
    // view, the rest darkening to colour: 1. Refused (0, nothing changes) while a subject is in
    // front, when the subject cannot be mapped to the view and when it would not move.
    int BeginFocus(elfSubject* subject, DWORD colour, int percent, elfLamp* lamp);
    // The subject in front zooms back to its place.
    void BeginExitFocus();

    int GetState() const { return m_nState; }
    // A subject in front, or held by a topic.
    int IsFocused() const { return m_pSubject && (m_nState == kFront || m_nState == kTopic) ? 1 : 0; }
    // A subject zooming in, in front or zooming out.
    int IsFocusing() const { return m_pSubject && m_nState >= kZoomIn && m_nState <= kZoomOut ? 1 : 0; }
    // The page drew the subject with the target's transform, the opacity and the replacement:
    // whatever changed is recorded and the focus layer redrawn.
    void OnRenderFocus(D2DRenderTarget* target, DWORD opacity, DWORD replacement);
    // While focused, the subject answers at full opacity under the recorded transform.
    void HitTest(ELFHITTAG& tag, DWORD flags);
    // One frame of a zoom under way: the subject's transform and the overlay at this moment.
    void UpdateFrame();
    // The overlay over the target's visible area and the subject as the page last drew it.
    void Draw(D2DRenderTarget* target);
    // Follows a zoom topic: its topped object is held in front (the topic's transform and
    // colour); when the topic has none, a held subject goes.
    void UpdateTopic(TTopic* topic);
    // Idle; the page redraws everything.
    void Stop();
    // Idle again (the page's items are going).
    void Clear()
    {
        m_pSubject = nullptr;
        m_nState = kIdle;
        m_dwStartTime = 0;
    }
    // The overlay's alpha in bits 24-31.
    DWORD GetOverlayAlpha() const { return m_dwOverlayAlpha; }
    // The subject's own transform, or the topic's.
    const D2DMatrix& GetBaseTransform() const { return m_baseMatrix; }
    // The move from the subject's place to the view.
    const esObjTransfrom& GetMotion() const { return m_motion; }
    DWORD GetStartTime() const { return m_dwStartTime; }

protected:
    int m_nState = kIdle;
    elfPPage* m_pPage;
    elfExShow m_exShow;
    DWORD m_dwOverlayAlpha = 0;
    D2DMatrix m_baseMatrix;
    // The program clock when the zoom began; 0 while none runs.
    DWORD m_dwStartTime = 0;
    esObjTransfrom m_motion;
};
