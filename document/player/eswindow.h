#pragma once
// The window the slideshow plays in, as the stage sees it: the host program implements
// esPlayWindow, and the stage reaches its host only through these operations.
#include <windows.h>

#include "base/zobject.h"

class esWindow : public zObject
{
public:
    ZOBJECT_IDENTITY_DECL(esWindow);
};

class esPlayWindow : public esWindow
{
public:
    ZOBJECT_IDENTITY_DECL(esPlayWindow);

    // The host ends the show (closes the play view).
    virtual void EndShow() = 0;
    // The host sets the system cursor from the stage's cursor id.
    virtual void UpdateCursor() = 0;
    // The timer's id, 0 on failure.
    virtual unsigned SetTimer(unsigned id, unsigned ms) = 0;
    // 0, or the id on failure.
    virtual unsigned KillTimer(unsigned id) = 0;
    // The play area (the host may inset it by margins); 0 on failure.
    virtual int GetClientRect(RECT* rect) = 0;
    virtual void ClientToScreen(POINT* point) = 0;
    virtual void ScreenToClient(POINT* point) = 0;
    // Pops up the host's play menu at a client point.
    virtual void ShowContextMenu(POINT point) = 0;
    virtual void PostMessage(unsigned message, WPARAM w, LPARAM l) = 0;
};
