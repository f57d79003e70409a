#pragma once
// Shared by the frame, document and view sources.
#include <afxwin.h>

namespace mfc_internal
{

// A string resource up to its first '\n' (a frame's title).
CString FirstPart(UINT id);
// How many frames show the document's views.
int FrameCount(CDocument* doc);
// The file name of a Windows or Linux path.
CString FileNameOf(const CString& path);

} // namespace mfc_internal
