#pragma once
// Display modes of the primary screen. Modes are listed, never changed: the program runs among
// other programs on one X screen, so a show that asks for another size is letterboxed instead,
// and no crash can leave the screen in a changed mode.
#include "wintypes.h"
#include "wingdi_devmode.h"

#define ENUM_CURRENT_SETTINGS ((DWORD)-1)
#define ENUM_REGISTRY_SETTINGS ((DWORD)-2)

#define DISP_CHANGE_SUCCESSFUL 0
#define DISP_CHANGE_RESTART 1
#define DISP_CHANGE_FAILED -1
#define DISP_CHANGE_BADMODE -2

#define CDS_UPDATEREGISTRY 0x00000001
#define CDS_TEST 0x00000002
#define CDS_FULLSCREEN 0x00000004

// The device name is ignored (the primary screen). ENUM_CURRENT_SETTINGS and
// ENUM_REGISTRY_SETTINGS give the present mode; 0, 1, 2... the listed modes, FALSE past the
// last. The display fields and their dmFields bits are filled; the rest is left.
BOOL WINAPI EnumDisplaySettingsW(LPCWSTR device, DWORD modeNumber, DEVMODEW* mode);
#define EnumDisplaySettings EnumDisplaySettingsW
// A null mode (back to the stored mode) changes nothing and succeeds; any other mode fails
// with DISP_CHANGE_FAILED.
LONG WINAPI ChangeDisplaySettingsW(DEVMODEW* mode, DWORD flags);
#define ChangeDisplaySettings ChangeDisplaySettingsW
