#pragma once
// What the print dialogs and the preview ask of the view that prints, which stands above them:
// a page drawn on the preview's device, and the flag that the next print keeps the preview's
// choices.
#include <afxwin.h>
#include <afxprint.h>

// A view whose pages the preview draws (the document view); another view's pages stay blank.
class epPreviewPages
{
public:
    virtual void OnPrint(CDC* dc, CPrintInfo* info) = 0;

protected:
    ~epPreviewPages() = default;
};

// The next print preparation builds the print pages as the preview does; the print dialog's
// Preview and the preview's Print set it.
void epSetPrintFromPreview();
// The flag, cleared: only the preparation that takes it keeps the preview's choices.
BOOL epTakePrintFromPreview();
