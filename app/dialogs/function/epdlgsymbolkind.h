#pragma once
// The engineering-symbol dialogs that choose the kind of symbol a tool then places with the
// mouse: surface roughness (one of three common symbols from a grid, a texture direction, the
// limit values and notes, the equal-requirement mark, a leader; previewed as it is set) and the
// part-number balloon (horizontal or vertical, with or without a circle). Their choices last
// while the program runs (the roughness texts and direction in the symbol's class-wide
// creation strings); OK gives the 16-bit creation code.
#include <memory>

#include "app/dialogs/function/epwndbuttons.h"
#include "base/zstring.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esSegNumberBZ;
class esSegRough;
class esStyleSheet;

constexpr UINT IDD_ROUGHNESS = 1765;
constexpr UINT IDB_ROUGHNESS_SYMBOLS = 1766, IDB_TEXTURE_DIRECTIONS = 1767;
constexpr int IDC_ROUGHNESS_SYMBOL = 5593;  // the common symbols' grid
constexpr int IDC_ROUGHNESS_TEXTURE = 5594; // the texture directions' grid
constexpr int IDC_ROUGHNESS_PREVIEW = 5423;
constexpr int IDC_ROUGHNESS_UPPER_LIMIT = 5596, IDC_ROUGHNESS_LOWER_LIMIT = 5597;
constexpr int IDC_ROUGHNESS_UPPER_TEXT = 5598, IDC_ROUGHNESS_LOWER_TEXT = 5599;
constexpr int IDC_ROUGHNESS_EQUAL = 5046;
constexpr int IDC_ROUGHNESS_LEADER = 5047;

constexpr UINT IDD_PARTNUMBER = 1773;
constexpr int IDC_PARTNUMBER_STYLE = 5016; // four radio buttons from here
constexpr int IDC_PARTNUMBER_START = 5000;
constexpr int IDC_PARTNUMBER_PREVIEW = 5423;

class epDlgCCD : public epModalDialog
{
public:
    explicit epDlgCCD(CWnd* parent);
    ~epDlgCCD() override;

    static const WORD kCodeBase = 0x8A00, kEqual = 4, kLeader = 8;
    static const int kSymbols = 3, kTextures = 8;
    // The code of a choice: the symbol index (0-2) with the two marks.
    static WORD MakeCode(int symbol, BOOL equal, BOOL leader);
    WORD GetCode() const { return m_wCode; }
    const epWndButtons& SymbolGrid() const { return m_symbols; }
    const epWndButtons& TextureGrid() const { return m_textures; }
    // The symbol the preview shows; null before the dialog is made.
    esSegRough* GetPreview() const { return m_pPreview.get(); }
    RECT PreviewArea() const { return m_rcPreview; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnTexts();
    afx_msg void OnGrid();
    afx_msg void OnEqual();
    afx_msg void OnLeader();
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

private:
    void ReadControls();
    void BuildPreview();

    epWndButtons m_symbols, m_textures;
    zwstr m_strTop, m_strBottom, m_strUp, m_strDown;
    // The symbol index and the equal mark of the last preview.
    WORD m_wBuilt = 0;
    WORD m_wCode = 0;
    bool m_bLoading = false;
    std::unique_ptr<esStyleSheet> m_pSheet;
    std::unique_ptr<esSegRough> m_pPreview;
    RECT m_rcPreview{};
};

class epDlgBzNum : public epModalDialog
{
public:
    explicit epDlgBzNum(CWnd* parent);
    ~epDlgBzNum() override;

    static const WORD kCodeBase = 0x8B00;
    static const int kStyles = 4;
    WORD GetCode() const { return m_wCode; }
    // The balloon the preview shows; null before the dialog is made.
    esSegNumberBZ* GetPreview() const { return m_pPreview.get(); }
    RECT PreviewArea() const { return m_rcPreview; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    // The start number's edit (notification 1): the next balloon's number at once.
    BOOL OnChangeNotify(UINT id, long value) override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnStyle(UINT id);
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

private:
    void BuildPreview();

    xNumEdit m_number;
    WORD m_wCode = 0;
    std::unique_ptr<esStyleSheet> m_pSheet;
    std::unique_ptr<esSegNumberBZ> m_pPreview;
    RECT m_rcPreview{};
};
