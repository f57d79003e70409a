#pragma once
// The page-transition player of the transition dialog's preview: plays one effect with GDI from
// an image of the page being left to one of the page being entered, into a device context, and
// returns when the last frame is shown. Each frame is composed off screen over the transition
// area and reaches the target in one copy; frames are paced on the program clock.
#include <afxwin.h>

#include <functional>

#include "base/zgeometry.h"
#include "base/znocopy.h"

class epSwitchRoleion
{
public:
    epSwitchRoleion() = default;
    virtual ~epSwitchRoleion();
    Z_NO_COPY(epSwitchRoleion);

    // The area becomes the union of the two rectangles (0 when that is empty, nothing changed);
    // each bitmap (borrowed) is copied into an image of the area's size, black outside its
    // rectangle. A null or unreadable bitmap gives no image. 1 otherwise.
    int Prepare(CDC* dc, const RECT& fromRect, const RECT& toRect, CBitmap* from, CBitmap* to);
    // Plays the effect (255: a random one) in that many steps; nothing without a to-image.
    void Play(CDC* dc, int effect, int steps);

    zRect GetArea() const { return m_rcArea; }
    int GetEffect() const { return m_nEffect; }
    int GetSteps() const { return m_nSteps; }
    // Called after each frame has reached the target, with the frame's number from 0.
    void SetFrameObserver(std::function<void(int frame)> observer) { m_observer = std::move(observer); }

private:
    struct Frame;
    void PlayGeneral(Frame& f);
    void PlayFade(Frame& f);
    void FadePass(Frame& f, HDC image, BOOL oldPage, BOOL fadeIn);
    void PlaySpin(Frame& f);
    void PlayRandomCells(Frame& f);
    void PlayDiagonal(Frame& f);
    void PlayUncover(Frame& f);

    void DrawImage(HDC dst, HDC image, const zRect& at) const;
    void DrawOld(HDC dst, HDC from, int i) const;
    void DrawNew(HDC dst, HDC to, int i) const;
    void DrawComb(HDC dst, HDC to, int i) const;
    BOOL AddClipFigures(HDC dst, int i) const;
    void AddBlinds(HDC dst, int i) const;
    void AddChecker(HDC dst, int i) const;
    void AddGrowing(HDC dst, int i) const;
    void AddWheel(HDC dst, double s) const;
    zRect Displaced(int i) const;
    void EndFrame(Frame& f, HDC composed);

    zRect m_rcArea;
    CBitmap* m_pFrom = nullptr; // owned
    CBitmap* m_pTo = nullptr;   // owned
    int m_nEffect = 0;
    int m_nFrameRate = 25;
    int m_nSteps = 15;
    std::function<void(int)> m_observer;
};
