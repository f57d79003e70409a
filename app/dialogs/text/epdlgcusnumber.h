#pragma once
// The custom numbering dialog: the number format, the texts before and after the number, its
// font and, for multi-level numbering, which levels make the number and how many it shows. It
// edits its own copy of the caller's entry, which the caller reads after IDOK; the document is
// never touched. A preview draws the number for the value 1 while the user edits.
#include <afxwin.h>

#include <memory>

#include "app/shell/services/epmodaldialog.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/style/esbultstyle.h"
#include "ui/controls/xcbostrbox.h"
#include "ui/controls/xdialog.h"

class esBullet;

constexpr UINT IDD_CUSNUMBER = 988;
constexpr int IDC_CUSNUMBER_FONT = 5461;
constexpr int IDC_CUSNUMBER_TYPE = 5464;
constexpr int IDC_CUSNUMBER_PREFIX = 5462;
constexpr int IDC_CUSNUMBER_SUFFIX = 5463;
constexpr int IDC_CUSNUMBER_LEVEL_LABEL = 5328;
constexpr int IDC_CUSNUMBER_PARENT = 5046;
constexpr int IDC_CUSNUMBER_CHILD = 5047;
constexpr int IDC_CUSNUMBER_FORMAT_LABEL = 5327;
constexpr int IDC_CUSNUMBER_LEVEL_FORMAT = 5013;
constexpr int IDC_CUSNUMBER_PREVIEW = 5634;
// The four level formats, and the caption the exam style page gives the dialog.
constexpr UINT IDS_CUSNUMBER_LEVEL_FORMATS = 9514;
constexpr UINT IDS_CUSNUMBER_EXAM_CAPTION = 9515;
// Edits take at most this many characters.
constexpr int kCusNumberTextMax = 10;

class epDlgCusNumber : public epModalDialog
{
public:
    // source is copied (it may be null: a fresh entry); with hideLevels the multi-level controls
    // are hidden and the flags pass through.
    epDlgCusNumber(const esBulletObj* source, BOOL hideLevels, CWnd* parent);
    ~epDlgCusNumber() override;
    Z_NO_COPY(epDlgCusNumber);

    void SetCaption(const zwstr& caption) { m_strCaption = caption; }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;
    void OnOK() override { EndDialog(IDOK); }

    // The result: valid after IDOK, until the dialog object goes.
    const esBulletObj& GetBullet() const { return m_bullet; }
    // The text the preview shows.
    const zwstr& GetPreviewText() const;
    // The number's text for the value 1 as the entry's format, levels and texts make it.
    static zwstr BuildNumberText(const esBulletObj& bullet);
    // Draws the preview into rect of dc (double-buffered when dc is a window's).
    void DrawPreview(CDC* dc);

protected:
    afx_msg void OnPaint();
    afx_msg void OnFont();
    afx_msg void OnPrefixChange();
    afx_msg void OnSuffixChange();
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    afx_msg void OnLevelCheck();
    afx_msg void OnLevelFormatChange();
    afx_msg void OnOkClicked() { EndDialog(IDOK); }
    afx_msg void OnCancelClicked() { EndDialog(IDCANCEL); }
    DECLARE_MESSAGE_MAP()

private:
    void RebuildNumberText(BOOL repaint);
    void EnableLevelFormat();
    void InitLevels();
    void SetFlagsCode(WORD code);
    void DrawCentredBullet(class esRender* render, const RECT& rect);

    esBulletObj m_bullet;
    esBultStyle m_previewStyle{32};
    std::unique_ptr<esBullet> m_pPreview;
    xCboStrBox m_format;
    CString m_strPrefix;
    CString m_strSuffix;
    zwstr m_strCaption;
    BOOL m_bHideLevels;
    BOOL m_bReady = FALSE;
};
