#pragma once
// The style sheet of a document. This share holds the link to its document, the clone mode that
// is on while objects are copied between documents, and the image list of the fills.
#include <windows.h>

#include "document/style/esimagesheet.h"

class esBaseDoc;

class esStyleSheet
{
public:
    // The document is borrowed: it owns the sheet.
    explicit esStyleSheet(esBaseDoc* doc) : m_pDocument(doc), m_nCloneMode(0) {}
    esStyleSheet(const esStyleSheet&) = delete;
    esStyleSheet& operator=(const esStyleSheet&) = delete;
    virtual ~esStyleSheet() {}

    esBaseDoc* GetEpDocument() const { return m_pDocument; }
    // Switches clone mode on (nonzero) or off and returns the previous mode.
    int SetAsCloneMode(int mode);
    int IsCloneMode() const { return m_nCloneMode; }
    esImageSheet* GetImageSheet() { return &m_images; }

private:
    esBaseDoc* m_pDocument;
    int m_nCloneMode;
    esImageSheet m_images;
};
