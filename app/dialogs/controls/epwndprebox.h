#pragma once
// The preview box of the style dialogs: a child window that shows one sample painter and frames
// it. epWndPreboxEx is the same box over a style sheet of its own, a scratch sheet that every
// sample adds its cloned styles and fonts to.
#include <afxwin.h>

#include <memory>

#include "app/dialogs/controls/epstylepreview.h"
#include "base/znocopy.h"
#include "document/style/esfont.h"

class esBultStyle;
class esEdgeStyle;
class esParaLine;
class esStyleSheet;

// The id the dialogs give the box.
constexpr UINT IDC_PREBOX = 5186;
// The sample text of the bullet and head samples.
extern const WCHAR kPreboxSampleText[];

class epWndPrebox : public CWnd
{
    DECLARE_DYNAMIC(epWndPrebox)
public:
    // The sheet is borrowed.
    explicit epWndPrebox(esStyleSheet* sheet);
    Z_NO_COPY(epWndPrebox);

    // A visible child window at rect of the parent.
    BOOL Create(CWnd* parent, const RECT& rect, UINT id);

    // Lays the paragraph out over the client rectangle and repaints; null shows nothing.
    void ShowParaSample(const esParaLine* para, const WCHAR* text, int layoutFlag);
    // "正文内容" headed by a clone of the bullet (or a blank head) and framed by the item
    // template, in the sample font, the template's fonts when given; styles of source are
    // converted into the box's sheet. Nothing without a sheet.
    void ShowBulletSample(const esStyleSheet* source, const esBultStyle* bullet, const esEdgeStyle* tmpl,
                          const esFont* bulletFont, const esFont* font0, const esFont* font1);
    // A copy of the font at 14 points.
    void SetSampleFont(const esFont* font);
    const esFont& GetSampleFont() const { return m_sampleFont; }
    void SetPreviewMode(int mode) { m_preview.SetMode(mode); }
    esStyleSheet* GetStyleSheet() const { return m_preview.GetStyleSheet(); }
    const epStylePreview& GetPreview() const { return m_preview; }
    // What WM_PAINT draws: the sample with guides, then the one-pixel frame.
    void PaintTo(CDC* dc);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    void SetSheet(esStyleSheet* sheet) { m_preview.SetStyleSheet(sheet); }
    void ClearSample() { m_preview.Clear(); }

private:
    esFont m_sampleFont;
    epStylePreview m_preview;
};

class epWndPreboxEx : public epWndPrebox
{
    DECLARE_DYNAMIC(epWndPreboxEx)
public:
    epWndPreboxEx();
    ~epWndPreboxEx() override;

private:
    std::unique_ptr<esStyleSheet> m_pOwnSheet;
};
