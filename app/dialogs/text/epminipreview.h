#pragma once
// The preview the paragraph tabs share: their mini document drawn on a box body.
#include <afxwin.h>

#include <memory>

#include "ui/controls/xdialog.h"

class esMiniDoc;

// The page's preview: its placeholder item hidden (the static only lends its rectangle, the page
// paints there itself) and a mini document of that size on the colour-set value `back`, read from
// the file under the program's folder.
std::unique_ptr<esMiniDoc> epOpenMiniPreview(CWnd* page, int frameId, DWORD back, int width, int height,
                                             const WCHAR* file);

// Lays the preview out again and draws it into the area of the DC, on a box body filled with the
// colour-set value `back`, through a memory DC; nothing for an empty area.
void epPaintMiniPreview(CDC* dc, esMiniDoc* preview, RECT area, DWORD back);

// A paragraph page that paints its mini document over the rectangle its placeholder lends.
class epMiniPreviewPage : public xDialog
{
public:
    ~epMiniPreviewPage() override;

    // The preview laid out again and drawn over GetPreviewRect() on dc (page coordinates);
    // nothing before it is open.
    virtual void DrawPreview(CDC* dc);
    // Where the preview stands, in page coordinates.
    virtual RECT GetPreviewRect() = 0;
    // The preview document; null before the page is made. Owned.
    esMiniDoc* GetPreview() const { return m_pPreview.get(); }

protected:
    // `back`: the colour-set value the preview stands on.
    epMiniPreviewPage(UINT templateId, CWnd* parent, DWORD back);
    // From OnInitDialog: the preview opened (see epOpenMiniPreview).
    void OpenPreview(int frameId, int width, int height, const WCHAR* file);
    // Drawn again at once while the page has a window.
    void Redraw();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    std::unique_ptr<esMiniDoc> m_pPreview;

private:
    DWORD m_dwBack;
};
