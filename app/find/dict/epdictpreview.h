#pragma once
// The preview of a text block, shared by the dialogs that show one: the stored content read
// into a mini document, and that document drawn in a white frame (or the no-preview text).
#include <afxwin.h>

#include <memory>

class esMiniDoc;

// The content (a copy mode byte, a version, the style sheet and the content) as a laid-out mini
// document; null when the bytes do not read as text content. The bytes stay the caller's.
std::unique_ptr<esMiniDoc> epMakeTextBlockPreview(const BYTE* content, int size);
// The frame filled white and outlined, the document drawn inside it, or message 2245 centred
// when there is none.
void epDrawTextBlockPreview(CDC* dc, const RECT& frame, esMiniDoc* preview);
// The frame of a hidden marker control in the dialog's client coordinates (empty when missing).
CRect epPreviewFrame(CWnd* dialog, int markerId);
