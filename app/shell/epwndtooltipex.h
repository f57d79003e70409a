#pragma once
// The main frame's tooltip for toolbar buttons: the base tip's text line, and below it, for a
// command whose description has rich content (the third text column of the language table), a
// small formatted document drawn from that content.
#include <afxwin.h>

#include <memory>

#include "base/zgeometry.h"
#include "ui/controls/xwndtooltip.h"

class esMiniDoc;

class epWndToolTipEx : public xWndToolTip
{
public:
    epWndToolTipEx();
    ~epWndToolTipEx() override;

    // The base size, with the tip document (loaded again for the present command) below it.
    zSize CalcContentSize() override;
    // The tip document, zPixel(10) below the content's top.
    void DrawContent(CDC* dc, zRect area) override;

    esMiniDoc* GetTipDocument() const { return m_pDoc.get(); }
    zSize GetPreviewSize() const { return m_preview; }

private:
    // The command's rich content as a laid-out document; null without one or when refused.
    void LoadTipDocument();

    zSize m_preview{0, 0};
    std::unique_ptr<esMiniDoc> m_pDoc;
};
