#pragma once
// The question export dialog of the bank pane, run on the questions under one bank subject,
// folder or question: it names the item and its number of questions, loads its export style
// file ("export.dat") and exports the questions to a zip package under a name chosen in a save
// dialog; its style can be saved, saved under another name and imported. The current question
// is shown as its picture (the parts ticked, scrolled by the wheel), stepped through by number;
// the layout width, the background, the picture format, the exam style and the text formats
// change the pictures. (The paragraph-style and colour-scheme buttons stay disabled until their
// dialogs are built.)
#include "document/exam/esexportstyle.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

#include <functional>
#include <memory>
#include <vector>

class eqStem;
class esMiniDoc;
class esStyleSheet;
class xTreePath;
namespace Gdiplus
{
class Image;
}

constexpr UINT IDD_QUES_EXPORT = 2217;
constexpr int IDC_QUES_EXPORT_PATH = 5034;
constexpr int IDC_QUES_EXPORT_NUMBER = 5028;
constexpr int IDC_QUES_EXPORT_SAVE_STYLE = 826;
constexpr int IDC_QUES_EXPORT_SAVE_STYLE_AS = 825;
constexpr int IDC_QUES_EXPORT_IMPORT_STYLE = 5699;
constexpr int IDC_QUES_EXPORT_AUTOSAVE = 5834;
constexpr int IDC_QUES_EXPORT_FORMAT = 5632;
constexpr int IDC_QUES_EXPORT_PREVIEW = 5827;
constexpr int IDC_QUES_EXPORT_SHOW_STEM = 5088;
constexpr int IDC_QUES_EXPORT_SHOW_ANSWER = 5089;
constexpr int IDC_QUES_EXPORT_SHOW_EXPLAIN = 5050;
constexpr int IDC_QUES_EXPORT_SHOW_BLANK = 5051;
constexpr int IDC_QUES_EXPORT_BACKGROUND = 5705;
constexpr int IDC_QUES_EXPORT_WIDTH = 5055;
constexpr int IDC_QUES_EXPORT_PICTURE_FORMAT = 823;
constexpr int IDC_QUES_EXPORT_OUT_ANSWER = 5046;
constexpr int IDC_QUES_EXPORT_OUT_EXPLAIN = 5047;
constexpr int IDC_QUES_EXPORT_OUT_TEXT = 5049;
constexpr int IDC_QUES_EXPORT_OUT_BLANK = 5048;
constexpr int IDC_QUES_EXPORT_QUESTION_STYLE = 5144;
constexpr int IDC_QUES_EXPORT_PARAGRAPH_STYLE = 820;
constexpr int IDC_QUES_EXPORT_TEXT_FORMAT = 5700;
constexpr int IDC_QUES_EXPORT_COLOR_SCHEME = 5701;
constexpr int IDC_QUES_EXPORT_PREVIOUS = 821;
constexpr int IDC_QUES_EXPORT_NEXT = 822;
constexpr int IDC_QUES_EXPORT_GO = 5143;

class epDlgQuesExport : public xDialog
{
public:
    // The path is borrowed: it must outlive the dialog.
    epDlgQuesExport(const xTreePath* path, int count, CWnd* parent);
    ~epDlgQuesExport() override;

    BOOL OnInitDialog() override;
    // Closing: with automatic saving on, the style goes to "export.dat" first (7226 and the
    // dialog stays when that fails); the choice is kept in the profile.
    void OnCancel() override;
    // The export button: the zip's name chosen, then the export run; the dialog stays open.
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The width edit (5055, the width x 10) and the background button (5705): the preview again.
    BOOL OnChangeNotify(UINT id, long value) override;

    // ---- the preview
    // The current question's picture of the ticked parts, its path, the navigation's states.
    void RefreshPreview();
    void OnPrevious();
    void OnNext();
    void OnGo();
    void OnPreviewPart();
    void OnQuestionStyle();
    void OnParagraphStyles();
    void OnTextFormat();
    // The chosen scheme edited; OK makes the edited one (entered into the sheet) the chosen one.
    void OnColorScheme();
    void OnPictureFormat();
    // The output boxes into the options (before every export, save and close).
    void ReadOutputOptions();
    int GetCurrent() const { return m_nCurrent; }
    WORD GetPreviewMask() const;
    int GetScroll() const { return m_nScroll; }
    int GetScrollLimit() const { return m_nScrollLimit; }
    BOOL HasPreviewPicture() const { return m_pPicture != nullptr; }
    RECT GetPreviewRect();
    // The style buttons: save to "export.dat" (7225 done, 7226 failed), save under a chosen
    // ".qzt" name (7221 failed), load a chosen file (nothing said when it does not load).
    void OnSaveStyle();
    void OnSaveStyleAs();
    void OnImportStyle();

    int GetCount() const { return m_nCount; }

    // ---- the export package
    // The questions to export, in list order (borrowed: they must outlive the dialog's use).
    void SetQuestions(std::vector<eqStem*> stems) { m_stems = std::move(stems); }
    esExportSetting& GetSetting() { return m_setting; }
    esStyleSheet* GetExportSheet() { return m_pStyle.get(); }
    // One question laid out under the export sheet; 0 when it has no readable question record
    // (a version too new leaves its message pending).
    int LoadQuestion(esMiniDoc& doc, eqStem* stem);
    // The visible parts of mask as a picture in the chosen format (the caller owns it), or null
    // when none of them has a visible paragraph. frame outlines the question (the preview's).
    Gdiplus::Image* MakePicture(esMiniDoc& doc, WORD mask, int frame);
    // The picture of mask encoded and handed to writer; writer's answer, or 0 without a picture.
    int WritePartPicture(esMiniDoc& doc, WORD mask, const std::function<int(const void*, int)>& writer);
    // Writes the package to target: pictures, texts and data of every question that loads,
    // numbered from 1, then "profile.xml". The package is made in a temporary file of its own
    // and replaces target only when complete; 1 when written.
    int ExportToFile(const WCHAR* target);
    const zwstr& GetPendingMessage() const { return m_strPending; }

    // ---- the export style file
    int SaveStyle(const WCHAR* path) { return esSaveExportStyle(path, m_setting, *m_pStyle); }
    int LoadStyle(const WCHAR* path) { return esLoadExportStyle(path, m_setting, *m_pStyle); }
    const zwstr& GetStylePath() const { return m_strStylePath; }
    // The zip's proposed name from the exported item's title: leading digits and one "." after
    // them dropped (a title of digits only stays whole); "Export" for a question or no title.
    static zwstr ProposedFileName(const zwstr& title, int isQuestion);
    // The picture format's label, with " DPI:" and the resolution for the bitmap formats.
    static zwstr FormatLabel(const esExportSetting& setting);
    void UpdateFormatLabel();

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    int AddQuestion(class zipArchive& zip, esMiniDoc& doc, int number, const WCHAR* ext);
    void SetupPreviewControls();

    int m_nCount;
    const xTreePath* m_pPath;
    esExportSetting m_setting;
    std::unique_ptr<esStyleSheet> m_pStyle;
    std::vector<eqStem*> m_stems;
    // Owns the stems read from the bank at initialisation.
    std::unique_ptr<class eqTreeList> m_pTree;
    zwstr m_strPending;
    zwstr m_strStylePath;
    xNumEdit m_number;
    xNumEdit m_width;
    xColorButtonEx m_background;
    std::unique_ptr<Gdiplus::Image> m_pPicture;
    int m_nScroll = 0;
    int m_nScrollLimit = 0;
    int m_nCurrent = 1;
};
