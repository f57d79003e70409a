#pragma once
// The paragraph tag page: the tag text, its type, indent, distance, alignment, font and frame
// template, over group 0x5100 of the bag. It keeps a working tag style, font and template; OK
// (CheckData) validates, registers the working font and template in the sheet and writes the
// changed parts into the bag.
#include <memory>

#include "app/dialogs/controls/epwndprebox.h"
#include "base/znocopy.h"
#include "document/style/esbultstyle.h"
#include "ui/controls/xcbostrbox.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esColorScheme;
class esEdgeStyle;
class esFont;
class esPara;
class esPropManager;
class esStyleSheet;
struct ESHEADER;

constexpr UINT IDD_PARATAG_PAGE = 2127;
constexpr int IDC_TAG_CONTENT = 5000;
constexpr int IDC_TAG_DISTANCE = 5001;
constexpr int IDC_TAG_INDENT_MODE = 5013;
constexpr int IDC_TAG_FIXED = 5016;
constexpr int IDC_TAG_AUTO = 5017;
constexpr int IDC_TAG_HEADTEXT = 5018;
constexpr int IDC_TAG_PREDEFINE = 5046;
constexpr int IDC_TAG_UPDATE_ALL = 5047;
constexpr int IDC_TAG_NO_ANIMATION = 5048;
constexpr int IDC_TAG_INDENT_LABEL = 5329;
constexpr int IDC_TAG_ALIGN_LABEL = 5328;
constexpr int IDC_TAG_ALIGN = 5456;
constexpr int IDC_TAG_INDENT = 5459;
constexpr int IDC_TAG_CLEAR = 5487;
constexpr int IDC_TAG_COLLECT = 5761;
constexpr int IDC_TAG_FONT = 5775;
constexpr int IDC_TAG_PREVIEW = 5810;
constexpr int IDC_TAG_SET_TEMPLATE = 5814;
constexpr int IDC_TAG_CUSTOM = 5817;

// Change mask bits: which parts of the tag the user changed.
enum : DWORD
{
    EP_TAG_FONT = 0x1,
    EP_TAG_ALIGN = 0x100,
    EP_TAG_DISTANCE = 0x200,
    EP_TAG_TEMPLATE = 0x400,
    EP_TAG_TYPE = 0x8000,
    EP_TAG_TEXT = 0x10000,
    EP_TAG_CUSTOM = 0x20000,
    EP_TAG_ABSOLUTE = 0x40000,
    EP_TAG_INDENT = 0x80000,
    EP_TAG_NO_ANIMATION = 0x100000,
    // Everything a tag taken from a list writes.
    EP_TAG_ALL = 0x1F8F1F,
};

class epTabParaTag : public xDialog
{
public:
    // Everything is borrowed; the paragraph is null when several are selected.
    epTabParaTag(esPropManager* bag, esPara* paragraph, esColorScheme* scheme, CWnd* parent);
    ~epTabParaTag() override;
    Z_NO_COPY(epTabParaTag);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;
    // FALSE keeps the dialog open.
    BOOL CheckData();
    // The edits and the two option boxes, without validation.
    void TakeOptions();
    // A tag chosen on a list page; sheet is the list's.
    void LoadFromHeader(esStyleSheet* sheet, const ESHEADER& entry);

    const esBultStyle& GetWorkingStyle() const { return m_style; }
    esBultStyle* GetPredefinedCandidate();
    BOOL GetUpdateAll() const { return m_bUpdateAll; }
    DWORD GetChangeMask() const { return m_dwMask; }
    int GetTypeRadio() const { return m_nType; }
    int GetIndentIndex() const { return m_nIndentIndex; }
    int GetAvailability() const { return m_nAvail; }
    const esEdgeStyle* GetWorkingTemplate() const { return m_pTemplate.get(); }
    epWndPreboxEx& GetPreview() { return m_preview; }

protected:
    afx_msg void OnFont();
    afx_msg void OnContentChange();
    afx_msg void OnCustomIndent();
    afx_msg void OnSetTemplate();
    afx_msg void OnClearTemplate();
    afx_msg void OnCollectTemplate();
    afx_msg void OnTypeRadio();
    afx_msg void OnNoAnimation();
    DECLARE_MESSAGE_MAP()

private:
    void BuildWorkingStyle();
    void LoadFromBag();
    void LoadTaggedSelection();
    void SetRelativeIndex(int value);
    void ApplyIndentMode();
    void UpdateEnableState();
    void UpdatePreview();
    void Commit();
    void WriteTagBag();
    void WriteChangedItems();
    BOOL IsCustomChecked() const;

    esPropManager* m_pBag;
    esPara* m_pPara;
    esColorScheme* m_pScheme;
    esStyleSheet* m_pSheet;
    esBultStyle m_style;
    // Owned until Commit hands them to the sheet.
    std::unique_ptr<esFont> m_pFont;
    std::unique_ptr<esEdgeStyle> m_pTemplate;
    BOOL m_bUpdateAll = FALSE;
    BOOL m_bPredefine = FALSE;
    int m_nAbsolute = 0;
    int m_nRelative = 0;
    int m_nIndentIndex = 0;
    DWORD m_dwMask = 0;
    int m_nType = 0;
    int m_nAvail = 0;
    CString m_strContent;
    // Set while the controls are filled: their notifications are no user change.
    BOOL m_bLoading = FALSE;
    xNumEdit m_distance;
    xNumEdit m_indent;
    xCboStrBox m_align;
    xCboStrBox m_indentMode;
    epWndPreboxEx m_preview;
};
