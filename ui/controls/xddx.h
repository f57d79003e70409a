#pragma once
// Data exchange for the framework's own controls: attaches a control to its dialog item once,
// at the framework's standard control height, and validates numeric edits when the dialog saves
// (an invalid enabled, visible field fails the exchange, so the dialog stays open on it).
#include <afxwin.h>

void DDX_ControlEx(CDataExchange* dx, int id, CWnd& control);
