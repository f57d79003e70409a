#pragma once
// The "Asian Typography" page of the paragraph dialog (template 845). It edits the Asian
// typography switches and the line-breaking rule set of group 0x5400; each change is written at
// once (state 0) and shown in a preview whose every paragraph takes it. The preview is a mini
// document loaded from "preview\unitb_cn.dt" beside the program; without the file it stays
// empty and the page works as ever.
#include <afxwin.h>

#include <memory>

#include "app/dialogs/text/epminipreview.h"
#include "ui/controls/xdialog.h"

class esPropManager;
class esPropGroup;
class esPropItem;
class esMiniDoc;

constexpr UINT IDD_PARA_ASIAN = 845;
constexpr int IDC_ASIAN_WRAP_LATIN = 5048;
constexpr int IDC_ASIAN_HANGING = 5047;
constexpr int IDC_ASIAN_NUMBERS = 5049;
constexpr int IDC_ASIAN_LATIN = 5088;
constexpr int IDC_ASIAN_FORMULA = 5089;
constexpr int IDC_ASIAN_TYPES = 5046;
constexpr int IDC_ASIAN_FORMULA_SPACING = 5050;
constexpr int IDC_ASIAN_KINSOKU = 5673;
constexpr int IDC_ASIAN_ADVANCED = 820;
constexpr int IDC_ASIAN_PREVIEW = 5634;

class epTabAsianLayout : public epMiniPreviewPage
{
public:
    explicit epTabAsianLayout(CWnd* parent);
    ~epTabAsianLayout() override;

    // Shows the single-valued items of group 0x5400 (indeterminate boxes and no rule set where
    // the paragraphs differ); nothing happens without the group.
    void LoadAsianGroup(esPropManager* manager);

    BOOL OnInitDialog() override;
    // A click on one of the seven switches: the item written from the box (an indeterminate box
    // turns off).
    virtual void OnCheckItem(WORD item, UINT button);

    // Every preview paragraph takes the item, even one whose value still differs.
    void PushItemToAllPreview(esPropItem* item);
    RECT GetPreviewRect() override;

protected:
    afx_msg void OnSwitch(UINT id);
    afx_msg void OnSelchangeKinsoku();
    DECLARE_MESSAGE_MAP()

private:
    esPropGroup* m_pGroup = nullptr; // borrowed from the dialog's bag
};
