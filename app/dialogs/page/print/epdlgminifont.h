#pragma once
// The small font dialog: the face, the size in points, bold and italic of one character format.
// It works on a copy of the caller's format and copies the result back only on OK, so Cancel
// leaves the caller's format as it was. The three options of the constructor are kept for the
// callers that pass them; this dialog shows the same controls for every combination.
#include <afxwin.h>

#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esFont;

constexpr UINT IDD_MINIFONT = 1836;
constexpr int IDC_MINIFONT_FACE = 5013;
constexpr int IDC_MINIFONT_SIZE = 5000;
constexpr int IDC_MINIFONT_BOLD = 5046;
constexpr int IDC_MINIFONT_ITALIC = 5047;

class epDlgMiniFont : public xDialog
{
public:
    // The format is borrowed: it receives the choice after IDOK.
    epDlgMiniFont(esFont* font, int option1, int option2, int option3, CWnd* parent);
    ~epDlgMiniFont() override;
    epDlgMiniFont(const epDlgMiniFont&) = delete;
    epDlgMiniFont& operator=(const epDlgMiniFont&) = delete;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The copy being edited.
    const esFont* GetWorkFont() const { return m_pWork; }

protected:
    afx_msg void OnOk();
    afx_msg void OnCancelClicked();
    DECLARE_MESSAGE_MAP()

private:
    esFont* m_pFont; // borrowed
    esFont* m_pWork; // owned
    int m_nOptions[3];
    xNumEdit m_size;
    CComboBox m_faces;
};
