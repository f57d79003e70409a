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
// A text block's one-row picture at the right end of a list row's part: the content laid out with
// every font at rowHeight x 55 in dark grey (white when selected), drawn at 100 units a pixel
// with its right edge 2 pixels inside the part. Only a content of exactly one non-empty row that
// fits the row's height and the part's width is drawn; then the part ends 10 pixels left of the
// drawing and the answer is TRUE. FALSE, with the part unchanged, otherwise.
BOOL epDrawTextBlockRow(CDC* dc, const BYTE* content, int size, CRect& part, int rowHeight, BOOL selected);
