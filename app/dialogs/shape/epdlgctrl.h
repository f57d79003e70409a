#pragma once
// The controller dialogs: how one object attached to a controller point follows it. Each edits
// the object's 16-bit controller word: Add ends with the word built from the boxes (an empty word
// is refused with a message), Remove ends with the word 0, which detaches the object.
//
// One dialog per kind of controller: moving (epDlgMoveCtr), scaling (epDlgCtrS), rotating
// (epDlgCtrRotate), drag rotation (epDlgScRotate) and interactive rotation (epDlgAnyRot).
#include <afxwin.h>

#include "ui/controls/xdialog.h"

constexpr UINT IDD_EPDLGMOVECTR = 379;
constexpr UINT IDD_EPDLGCTRS = 382;
constexpr UINT IDD_EPDLGCTRROTATE = 690;
constexpr UINT IDD_EPDLGSCROTATE = 1123;
constexpr UINT IDD_EPDLGANYROT = 1754;
constexpr int IDC_CTRL_ADD = 5181;
constexpr int IDC_CTRL_REMOVE = 5182;
constexpr int IDC_CTRL_HGROUP = 5183;
constexpr int IDC_CTRL_VGROUP = 5184;
// The first radio button of a dialog's radio group (5016 on).
constexpr int IDC_CTRL_RADIO = 5016;
constexpr int IDC_CTRL_EQUALSTEP = 5539;
constexpr int IDC_CTRL_DIRECTMOVE = 5540;
constexpr int IDC_CTRL_OVERALL = 5532;
// The rotation dialog's direct move.
constexpr int IDC_CTRLROT_DIRECTMOVE = 5544;
// The drag rotation's boxes.
constexpr int IDC_SCROT_ROPE = 5533;
constexpr int IDC_SCROT_DIFFUSION = 5535;
constexpr int IDC_SCROT_SCALING = 5531;
constexpr int IDC_SCROT_ALIGNMENT = 5545;
// Nothing chosen that gives a word.
constexpr UINT IDS_CTRL_EMPTY = 2394;

// What the five share: the incoming word, the rectangle the dialog goes into the corner of, Add
// and Remove, and the word returned.
class epDlgCtrlBase : public xDialog
{
public:
    epDlgCtrlBase(UINT templateId, CWnd* parent);

    WORD GetCtrlType() const { return m_wResult; }
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    BOOL IsChecked(int id) const;
    void Check(int id, BOOL on);
    // The radio group's chosen index (from IDC_CTRL_RADIO), -1 when none.
    int GetRadio(int count) const;
    void SetRadio(int index, int count);

protected:
    void SetPlace(int left, int top, int right, int bottom);
    // The boxes from m_wWord; called by OnInitDialog.
    virtual void LoadWord() = 0;
    // The word the boxes give.
    virtual WORD BuildWord() = 0;
    // After a click on the control: the boxes it clears, and the enabling.
    virtual void OnBoxClicked(int id) = 0;
    virtual void UpdateEnabling() = 0;

    WORD m_wWord = 0;
    WORD m_wResult = 0;
    RECT m_place{};
    BOOL m_bPlace = FALSE;
};

// Declares in each of the five dialogs its side of the word (the base's four steps above).
#define EP_CTRL_WORD_OVERRIDES                                                                               \
    void LoadWord() override;                                                                                \
    WORD BuildWord() override;                                                                               \
    void OnBoxClicked(int id) override;                                                                      \
    void UpdateEnabling() override

class epDlgMoveCtr : public epDlgCtrlBase
{
public:
    explicit epDlgMoveCtr(CWnd* parent);
    // Equal step is offered only for the codes 0x7102 and 0x710A to 0x710C.
    void Init(WORD word, int left, int top, int right, int bottom, WORD controllerCode, BOOL equalStepAllowed);

protected:
    EP_CTRL_WORD_OVERRIDES;

private:
    WORD m_wCode = 0x7102;
    BOOL m_bEqual = FALSE;
};

class epDlgCtrS : public epDlgCtrlBase
{
public:
    explicit epDlgCtrS(CWnd* parent);
    void Init(WORD word, int left, int top, int right, int bottom);

protected:
    EP_CTRL_WORD_OVERRIDES;
};

// The two rotation controllers' dialogs share what they are given.
class epDlgRotateCtrlBase : public epDlgCtrlBase
{
public:
    // singlePoint: one point of the object is attached, not the whole object.
    void Init(WORD word, int left, int top, int right, int bottom, BOOL singlePoint, BOOL equalStepAllowed);

protected:
    epDlgRotateCtrlBase(UINT templateId, CWnd* parent) : epDlgCtrlBase(templateId, parent) {}

    BOOL m_bSingle = FALSE;
    BOOL m_bEqual = FALSE;
};

class epDlgCtrRotate : public epDlgRotateCtrlBase
{
public:
    explicit epDlgCtrRotate(CWnd* parent);

protected:
    EP_CTRL_WORD_OVERRIDES;
};

class epDlgScRotate : public epDlgRotateCtrlBase
{
public:
    explicit epDlgScRotate(CWnd* parent);

protected:
    EP_CTRL_WORD_OVERRIDES;
};

class epDlgAnyRot : public epDlgCtrlBase
{
public:
    explicit epDlgAnyRot(CWnd* parent);
    void Init(WORD word, BOOL wholeObject);

protected:
    EP_CTRL_WORD_OVERRIDES;

private:
    BOOL m_bWhole = TRUE;
};
