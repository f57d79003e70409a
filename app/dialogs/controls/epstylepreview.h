#pragma once
// The sample painter of the style dialogs: one short paragraph laid out with the style being
// edited in a text box of its own and drawn scaled to the width of a small box. It keeps no
// window; windows (epWndPrebox) and owner-drawn lists hold one each.
#include <afxwin.h>

#include "base/znocopy.h"
#include "document/tables/estextbox.h"

class esBultStyle;
class esParaLine;
class esStyleSheet;

class epStylePreview
{
public:
    // The sheet is borrowed; margin is in 96-DPI pixels on every side.
    epStylePreview(esStyleSheet* sheet, int margin);
    ~epStylePreview() = default;
    Z_NO_COPY(epStylePreview);

    // Lays out text (null: the default sample text) in the model's style and font, as wide as
    // area less the margins; without a model or a sheet the painter has no sample.
    void SetSample(const esParaLine* model, const RECT* area, const WCHAR* text, int layoutFlag);
    // The sample text at 10.5 points headed by a copy of tag, whose indexes are translated from
    // source into this painter's sheet; no sample without a tag or a sheet.
    void ShowTagSample(const RECT* area, const esBultStyle* tag, const esStyleSheet* source);
    // Double-buffered into area of dc: the background, and the sample scaled to the area's width
    // and centred in its height; guides add the two vertical lines at the sample's edges.
    void Draw(CDC* dc, const RECT* area, BOOL guides);
    // The sample alone, straight onto dc over the background the caller has filled (a list row
    // that fills its own sample area); the same placement as Draw.
    void DrawInPlace(CDC* dc, const RECT* area);

    // The vertical alignment divisor of the layout (2 centres the sample in the box's height).
    void SetMode(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }
    esStyleSheet* GetStyleSheet() const { return m_pSheet; }
    void SetStyleSheet(esStyleSheet* sheet) { m_pSheet = m_pHeadSheet = sheet; }
    BOOL HasSample() const { return m_bHasSample; }
    // Drops the sample (before the sheet it uses goes).
    void Clear()
    {
        m_box.RemoveAllItems();
        m_bHasSample = FALSE;
    }
    const esTextBox& GetTextBox() const { return m_box; }

private:
    // The sample (and guides) into r of hdc, the area's margins included.
    void DrawContent(HDC hdc, RECT r, BOOL guides);

    BOOL m_bHasSample = FALSE;
    int m_nMargin;
    int m_nMode = 2;
    esTextBox m_box;
    esStyleSheet* m_pSheet;
    esStyleSheet* m_pHeadSheet;
};
