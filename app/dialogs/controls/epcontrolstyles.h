#pragma once
// The window styles the program's dialog templates give their controls, one for each kind of
// control as every dialog of the program makes it.
#include <windows.h>

// An edit box.
constexpr DWORD kEpEditStyle = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// A check box.
constexpr DWORD kEpCheckStyle = WS_TABSTOP | BS_AUTOCHECKBOX;
// A push button.
constexpr DWORD kEpButtonStyle = WS_TABSTOP | BS_PUSHBUTTON;
// A button it draws.
constexpr DWORD kEpDrawnButtonStyle = WS_TABSTOP | BS_OWNERDRAW;
// A radio button; the first of a group starts the group.
constexpr DWORD kEpRadioStyle = WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kEpFirstRadioStyle = kEpRadioStyle | WS_GROUP;
// A drop-down list, and one whose entries it draws.
constexpr DWORD kEpListStyle = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kEpDrawnListStyle = kEpListStyle | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
// A combo box with an edit, and one whose entries it draws.
constexpr DWORD kEpComboStyle = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
constexpr DWORD kEpDrawnComboStyle = kEpComboStyle | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
