#pragma once
// The effect chooser: picks an effect of the catalogue in the effect list and one of its
// options. Only the catalogue position, the kind and the option make its result; the callers
// merge the smooth start and end and the repeat count themselves.
#include <afxctrls.h>

#include <memory>

#include "app/slideshow/epeffectcatalog.h"
#include "app/slideshow/epeffectpreview.h"
#include "app/slideshow/epwndeffectlist.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_EFFECT = 1931;
constexpr int IDC_EFFECT_PLACE = 5710;
constexpr int IDC_EFFECT_PREVIEW = 5046;
constexpr int IDC_EFFECT_OPTION_LABEL = 5466;
constexpr int IDC_EFFECT_OPTION = 5013;

class epDlgEffect : public xDialog
{
public:
    explicit epDlgEffect(CWnd* parent);
    // With a target the pick plays live on it while the chooser is open (borrowed; it must
    // outlive the dialog).
    epDlgEffect(epPreviewTarget* preview, CWnd* parent);
    ~epDlgEffect() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The list's report of a pick: the kind shown and the code picked (-1 for none).
    void OnEffectPicked(int kind, int code);
    // The picked effect: kind, option (0 without an option list) and id; the gradient bit from
    // the id's bit 14; smooth start and end 0.
    void GetEffect(tag_ANIMAT_EFFECT* tag) const;

    int GetKind() const { return m_nKind; }
    int GetCode() const { return m_nCode; }
    int GetOptionList() const { return m_nList; }
    int GetOption() const { return m_nOption; }
    epWndEffectList& GetList() { return m_list; }
    EffectPreview* GetPreview() const { return m_pPreview.get(); }

    // The preview's pace: a frame every 30 ms.
    static constexpr UINT kPreviewTimer = 999;
    static constexpr UINT kPreviewPeriod = 30;

protected:
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateTag();
    void StopPreview();

    int m_nKind = -1;
    int m_nCode = -1;
    int m_nList = -1;
    int m_nOption = 0;
    BOOL m_bChanged = FALSE;
    tag_ANIMAT_EFFECT m_tag;
    epWndEffectList m_list;
    CComboBox m_option;
    std::unique_ptr<EffectPreview> m_pPreview;
};
