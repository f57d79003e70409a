#pragma once
// The window the slideshow plays in, as the stage sees it: the host program implements
// esPlayWindow, and the stage reaches its host only through these operations.
#include <windows.h>

#include "base/zobject.h"

class esWindow : public zObject
{
public:
    static const WCHAR class_name[];
    static const WCHAR* ID() { return class_name; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;
};

class esPlayWindow : public esWindow
{
public:
    static const WCHAR class_name[];
    static const WCHAR* ID() { return class_name; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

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
