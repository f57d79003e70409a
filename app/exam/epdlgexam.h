#pragma once
// The exam style dialog: a general, a choice-box and a blank-box page over a copy of the exam
// style held by a small preview document of sample questions, redrawn after every change. OK
// copies the edited style into the target sheet; Cancel leaves it as it was. Opened by the
// document's exam style command and by the question export (a sheet of no document).
#include <windows.h>

#include "base/znocopy.h"
#include "document/doc/esminidoc.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xtab.h"

class esQuesStyle;
class xCboStrBox;
class esStyleSheet;
class epFrmExamGeneral;
class epFrmChoiceBox;
class epFrmBlankBox;

constexpr UINT IDD_EXAMSTYLE = 1994;
constexpr int IDC_EXAMSTYLE_TAB = 5154;
constexpr int IDC_EXAMSTYLE_DEFAULT = 5046;
constexpr int IDC_EXAMSTYLE_APPLY_ALL = 5048;
constexpr int IDC_EXAMSTYLE_REVERT = 820;
// Every page marks its preview's place with this hidden static.
constexpr int IDC_EXAMPAGE_PREVIEW = 5327;

class epDlgExam : public epModalDialog
{
public:
    // The sheet is borrowed; its exam style is written on OK. The sample questions come from
    // "ques.dt" of the data folder's "Prodata" (the folder given here instead, for tests).
    epDlgExam(esStyleSheet* target, CWnd* parent, const WCHAR* sampleFolder = nullptr);
    ~epDlgExam() override;
    Z_NO_COPY(epDlgExam);

    int IsSetDefault() const { return m_bSetDefault; }
    int IsApplyAll() const { return m_bApplyAll; }
    // Whether the sample file was read into the preview.
    BOOL HasSamples() const { return m_bSamples; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    esMiniDoc& GetPreview() { return m_preview; }
    esStyleSheet* GetTarget() const { return m_pTarget; }
    // The preview's exam style, which the pages edit.
    esQuesStyle* GetPreviewStyle();
    BOOL HasDocument() const;

    xTab m_tab;
    epFrmExamGeneral* m_pGeneral = nullptr;
    epFrmChoiceBox* m_pChoice = nullptr;
    epFrmBlankBox* m_pBlank = nullptr;

protected:
    afx_msg void OnRevert();
    afx_msg void OnOkClicked();
    afx_msg void OnCancelClicked();
    DECLARE_MESSAGE_MAP()

private:
    void LoadSamples(const WCHAR* folder);

    esStyleSheet* m_pTarget; // borrowed
    esMiniDoc m_preview;
    BOOL m_bSamples = FALSE;
    int m_bSetDefault = 0;
    int m_bApplyAll = 0;
};

// Declares in an exam style page the page's side: its start, the check of its edits, its
// controls' changes and its reload from the style.
#define EP_TAB_EXAM_OVERRIDES                                                                                \
    BOOL OnInitDialog() override;                                                                            \
    BOOL CheckDDX() override;                                                                                \
    BOOL OnChangeNotify(UINT id, long value) override;                                                       \
    void LoadFromStyle() override

// The part the three pages share: the dialog's preview, painted on the page and laid out again
// after each change, the bracket lists, and the font picker.
class epTabExam : public xDialog
{
public:
    epTabExam(UINT templateId, CWnd* parent);

    BOOL OnInitDialog() override;
    epDlgExam* GetExamDialog();
    esStyleSheet* GetPreviewSheet();
    esQuesStyle* GetStyle();
    // Lays the preview's objects out again by flags (0 only redraws), then paints the preview.
    void Refresh(DWORD flags);
    // The preview into dc over the page's preview place.
    void PaintPreview(CDC* dc);
    // The small font dialog over the preview sheet's font at index; TRUE when the index changed.
    BOOL PickFont(WORD& index);
    // Reloads the controls from the style (after the dialog's revert).
    virtual void LoadFromStyle() = 0;

protected:
    // The two bracket lists into the page's combo boxes, which notify kLeftBracket and
    // kRightBracket with the chosen entry.
    void FillBrackets(xCboStrBox& left, xCboStrBox& right);
    // A bracket list item chosen (pair: the choice box's or the blank box's strings): stored
    // trimmed and shown so, then the preview laid out again.
    void ChooseBracket(xCboStrBox& combo, int pair, int right, long index);
    // The combo's typed text stored as it stands, then the preview laid out again.
    void TypeBracket(xCboStrBox& combo, int pair, int right);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
