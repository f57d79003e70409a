#pragma once
// The small pictures of a tree or a list, drawn at build time beside the program as one strip of
// 16-pixel images: the strip's file is read through GDI+, put over the window colour and added to
// the image list with its mask colour. Without the file the list stays empty and its control
// shows names only.
#include <afxcmn.h>

// `file` is relative to the program's folder ("Images/ResTree.png"); `grow` the list's room for
// more images. True when the strip was added.
bool epLoadImageStrip(CImageList& list, const char16_t* file, int grow, COLORREF mask);
