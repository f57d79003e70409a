#pragma once
// Classic 3-D frames: DrawEdge's raised and sunken borders and DrawFrameControl's push buttons
// and scroll arrows, in the system colours (GetSysColor) of the moment. This is the look the
// framework falls back to where no theme answers.
#include "wingdi.h"

// Edge kinds: an outer and an inner border, each raised or sunken.
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define BDR_OUTER (BDR_RAISEDOUTER | BDR_SUNKENOUTER)
#define BDR_INNER (BDR_RAISEDINNER | BDR_SUNKENINNER)
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)

// Sides and options of DrawEdge.
#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_TOPLEFT (BF_TOP | BF_LEFT)
#define BF_BOTTOMRIGHT (BF_BOTTOM | BF_RIGHT)
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_DIAGONAL 0x0010
#define BF_MIDDLE 0x0800
#define BF_SOFT 0x1000
#define BF_ADJUST 0x2000
#define BF_FLAT 0x4000
#define BF_MONO 0x8000

// Draws the edge's borders (outer first, one pixel each) on the sides asked for: the top and
// left side in the light colour of a raised border (the dark one of a sunken border), the
// bottom and right side in the other. BF_MIDDLE fills what is left with COLOR_BTNFACE
// (COLOR_WINDOW with BF_MONO or BF_FLAT); BF_ADJUST shrinks `rect` by the borders drawn. BF_FLAT
// draws each border in COLOR_BTNSHADOW, BF_MONO in COLOR_WINDOWFRAME. Diagonal edges are
// refused (FALSE, ERROR_CALL_NOT_IMPLEMENTED), as are a null DC or rectangle.
BOOL WINAPI DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags);

// Frame control kinds and their states.
#define DFC_CAPTION 1
#define DFC_MENU 2
#define DFC_SCROLL 3
#define DFC_BUTTON 4
#define DFCS_BUTTONCHECK 0x0000
#define DFCS_BUTTONRADIOIMAGE 0x0001
#define DFCS_BUTTONRADIOMASK 0x0002
#define DFCS_BUTTONRADIO 0x0004
#define DFCS_BUTTON3STATE 0x0008
#define DFCS_BUTTONPUSH 0x0010
#define DFCS_SCROLLUP 0x0000
#define DFCS_SCROLLDOWN 0x0001
#define DFCS_SCROLLLEFT 0x0002
#define DFCS_SCROLLRIGHT 0x0003
#define DFCS_SCROLLCOMBOBOX 0x0005
#define DFCS_INACTIVE 0x0100
#define DFCS_PUSHED 0x0200
#define DFCS_CHECKED 0x0400
#define DFCS_ADJUSTRECT 0x2000
#define DFCS_FLAT 0x4000
#define DFCS_MONO 0x8000

// DFC_BUTTON with DFCS_BUTTONPUSH: a raised button face (EDGE_RAISED with BF_MIDDLE; pushed or
// checked, a sunken one; DFCS_FLAT, a flat one). DFC_SCROLL: the same face with a solid arrow
// in COLOR_BTNTEXT (COLOR_GRAYTEXT when DFCS_INACTIVE) pointing up, down, left or right
// (SCROLLCOMBOBOX points down); a pushed face moves the arrow one pixel right and down.
// DFCS_ADJUSTRECT shrinks `rect` by the edge. Other kinds are refused (FALSE,
// ERROR_CALL_NOT_IMPLEMENTED).
BOOL WINAPI DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state);
