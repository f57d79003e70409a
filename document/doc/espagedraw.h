#pragma once
// Drawing one paper of the layout, layer by layer: the fills, the master's background page, the
// format page with its page number, the pages' own content with headers, footers and page-break
// labels, the twin division line and the page edge. The same layering serves the views, the
// thumbnails, printing and the picture exports (esPageList::CreateBitmap, SaveAsMetaFile).
#include <windows.h>

class esColorScheme;

// One drawing request.
class esPageDrawInfo
{
public:
    // The scheme is borrowed; null picks the paper's own.
    esPageDrawInfo(int paper, esColorScheme* scheme) : m_pColorScheme(scheme), m_nPaper(paper) {}

    esColorScheme* m_pColorScheme;
    // Clip every layer to the paper rectangle.
    int m_bClip = 1;
    // The page mode to draw in; -1 takes the page list's.
    int m_nPageMode = 0;
    int m_nPaper;
    // Opacity of the base under the first background layer: 255 opaque, 0 transparent.
    int m_nBaseOpacity = 255;
};

// The fill-code bits of esDocPage::GetFillCode.
enum : WORD
{
    ES_FILL_BACKGROUND = 1,
    ES_FILL_FMTPAGE = 2,
    ES_FILL_OWN = 4,
};
