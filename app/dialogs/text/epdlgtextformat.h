#pragma once
// The text style dialog over a private copy of a font sheet's text styles. After OK the caller
// reads the change mask and the edited copy (valid while the dialog lives) and takes them over;
// Cancel leaves the caller's sheet as it was.
#include <memory>

#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xtab.h"

class esFontSheet;
class epTabWriteFormat;
class epTabFormulaSize;
class epTabFormulaStyle;
class epTabAsianTypography;

constexpr UINT IDD_TEXT_FORMAT = 931;
constexpr int IDC_TEXT_FORMAT_TAB = 5154;

class epDlgTextFormat : public epModalDialog
{
public:
    // The sheet is only read, at construction.
    epDlgTextFormat(esFontSheet* sheet, CWnd* parent);
    ~epDlgTextFormat() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    DWORD GetChangeMask() const { return m_dwMask; }
    esFontSheet* GetFontSheet() const { return m_pSheet.get(); }
    epTabWriteFormat* GetWriteFormatPage() const { return m_pWriteFormat; }
    epTabFormulaSize* GetFormulaSizePage() const { return m_pFormulaSize; }
    epTabFormulaStyle* GetFormulaStylePage() const { return m_pFormulaStyle; }
    epTabAsianTypography* GetAsianPage() const { return m_pAsian; }
    xTab& GetTab() { return m_tab; }

private:
    DWORD m_dwMask = 0;
    std::unique_ptr<esFontSheet> m_pSheet;
    xTab m_tab;
    // Owned by the tab once added.
    epTabWriteFormat* m_pWriteFormat = nullptr;
    epTabFormulaSize* m_pFormulaSize = nullptr;
    epTabFormulaStyle* m_pFormulaStyle = nullptr;
    epTabAsianTypography* m_pAsian = nullptr;
};
