#pragma once
// Drawing outside WM_PAINT. The view snapshot (epBaseViewCopy, with epViewMap for the view
// agent) is a cached bitmap of the last full picture of the view; epPageRenderEx is a page render
// on a memory DC over the view's client area that starts from that snapshot. A tool draws its
// rubber band with a fresh epPageRenderEx each step: every frame starts from the snapshot, so
// the band of the frame before disappears without the pages being drawn again.
#include <afxwin.h>

#include "base/znocopy.h"
#include "document/core/espagerender.h"

class epUIAgent;
namespace eg_gui
{
class egMemDC;
}

class epBaseViewCopy
{
public:
    epBaseViewCopy() = default;
    Z_NO_COPY(epBaseViewCopy);
    // Releases the cached bitmap.
    virtual ~epBaseViewCopy();

    // Renders the whole view into the memory DC (its top-left the view rectangle's).
    virtual void RenderView(CDC* memoryDC) = 0;
    virtual void GetViewRect(RECT* rect) = 0;

    // Copies the area of the view picture to (0, 0) of the target; the picture is rendered only
    // when none is cached.
    void Draw(HDC target, const RECT* area);
    // Forgets the picture: the next Draw renders again.
    void Release();
    int HasPicture() const { return m_pBitmap ? 1 : 0; }

protected:
    // Owned; null while there is no snapshot.
    CBitmap* m_pBitmap = nullptr;
};

// The view agent's snapshot: its pages as its page drawing paints them.
class epViewMap : public epBaseViewCopy
{
public:
    // The agent is borrowed: it owns the map.
    explicit epViewMap(epUIAgent* agent) : m_pAgent(agent) {}
    void RenderView(CDC* memoryDC) override;
    void GetViewRect(RECT* rect) override;

private:
    epUIAgent* m_pAgent;
};

// A page render on a memory DC over the agent's client area, starting from the view snapshot;
// destroying it puts the picture on the screen. It lives for one drawing step.
class epPageRenderEx : public esPageRender
{
public:
    explicit epPageRenderEx(epUIAgent* agent);
    ~epPageRenderEx() override;

private:
    CClientDC m_clientDC;
    // Owned.
    eg_gui::egMemDC* m_pMemDC = nullptr;
    int m_nSavedDC = 0;
};
