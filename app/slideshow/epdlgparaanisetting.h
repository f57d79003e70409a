#pragma once
// The paragraph animation dialog: for the selected paragraphs, whether their default animations
// may load (the paragraph's own, the fill-in boxes', the text boxes'), and how the paragraph
// plays (whole, by line, by sentence, by item). It works on the bag's group 0x5100; a box left
// in its third state keeps the paragraphs' mixed settings. Only a change ends it with IDOK.
#include "ui/controls/xdialog.h"

class esPropManager;

constexpr UINT IDD_PARAANISETTING = 2212;
constexpr int IDC_PARAANI_ALLOW = 5046;
constexpr int IDC_PARAANI_BLANKS = 5047;
constexpr int IDC_PARAANI_TEXTBOXES = 5048;
constexpr int IDC_PARAANI_UNDERLINES = 5049;
// Four radio buttons: whole paragraph, line by line, sentence by sentence, item by item.
constexpr int IDC_PARAANI_MODE = 5016;
// What the dialog ends with when nothing is to be applied.
constexpr int kParaAniUnchanged = 32967;

class epDlgParaAniSetting : public xDialog
{
public:
    // The bag is borrowed and must outlive the dialog.
    epDlgParaAniSetting(esPropManager* bag, CWnd* parent);

    int IsChanged() const { return m_bChanged; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(kParaAniUnchanged); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnCheck(int control);
    void OnMode();
    void EnableModes();

    esPropManager* m_pBag;
    int m_nMode = -1;
    int m_bChanged = 0;
};
