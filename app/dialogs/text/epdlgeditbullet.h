#pragma once
// The bullets and numbering dialog over group 0x5100 of the caller's bag (the bullets of the
// selected paragraphs, or of a paragraph style): the kind of bullet, what it shows and its font,
// the hanging indent, its alignment and distance from the text, whether it takes part in
// paragraph animation, an item template around it and, for numbers, the numbering mode and the
// start number. Edits go into a working bullet and into the bag's items as they are made; OK
// hands the working bullet to the bag (item 0x5120), and registers its font and an owned
// template in the style sheet. Cancel leaves the caller to discard the bag.
#include <afxwin.h>

#include <memory>

#include "app/dialogs/controls/epwndprebox.h"
#include "app/shell/services/epmodaldialog.h"
#include "base/znocopy.h"
#include "document/style/esbultstyle.h"
#include "ui/controls/xcbostrbox.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esBulletsManager;
class esColorScheme;
class esEdgeStyle;
class esPropGroup;
class esPropManager;
class esStyleSheet;

constexpr UINT IDD_EDITBULLET = 2048;
constexpr int IDC_EDITBULLET_PREVIEW = 5634;
constexpr int IDC_EDITBULLET_TYPE = 5014;
constexpr int IDC_EDITBULLET_EDIT = 5457;
constexpr int IDC_EDITBULLET_HANGING = 5013;
constexpr int IDC_EDITBULLET_HANGING_BY = 5459;
constexpr int IDC_EDITBULLET_ALIGN = 5456;
constexpr int IDC_EDITBULLET_LEADING = 5664;
constexpr int IDC_EDITBULLET_NO_ANIMATION = 5046;
constexpr int IDC_EDITBULLET_TEMPLATE = 5810;
constexpr int IDC_EDITBULLET_FONT = 5778;
constexpr int IDC_EDITBULLET_REMOVE = 5721;
constexpr int IDC_EDITBULLET_COLLECT = 5761;
constexpr int IDC_EDITBULLET_SETUP = 820;
constexpr int IDC_EDITBULLET_NUMBER_GROUP = 5327;
constexpr int IDC_EDITBULLET_AUTOMATIC = 5016;
constexpr int IDC_EDITBULLET_SERIES = 5017;
constexpr int IDC_EDITBULLET_START_LABEL = 5632;
constexpr int IDC_EDITBULLET_START = 5734;
constexpr int IDC_EDITBULLET_MODE_LABEL = 5328;

// A default bullet style of type index n (1 symbol, 2 number, 3 multi-level number, 4 tag
// text) over font index font of the sheet, taking base's template; null for n 0 when base is
// no bullet. The caller owns the result, which is in no list.
esBultStyle* epMakeDefaultBulletStyle(int n, esStyleSheet* sheet, const esBultStyle* base, WORD font);

class epDlgEditBullet : public epModalDialog
{
public:
    // Everything is borrowed: it must outlive the dialog. showStart shows the start number.
    epDlgEditBullet(esPropManager* bag, esBulletsManager* bullets, esColorScheme* scheme, BOOL showStart,
                    CWnd* parent);
    ~epDlgEditBullet() override;
    Z_NO_COPY(epDlgEditBullet);

    BOOL OnInitDialog() override;
    BOOL OnChangeNotify(UINT id, long value) override;
    void OnOK() override;

    esPropManager* GetPropManager() const { return m_pBag; }
    esBulletsManager* GetBulletsManager() const { return m_pBullets; }
    // The state the controls show.
    int GetTypeIndex() const { return m_nType; }
    int GetHangIndex() const { return m_nHang; }
    const esBulletObj* GetWorkingBullet() const { return m_pBullet; }
    const esEdgeStyle* GetTemplate() const { return m_pTemplate; }
    epWndPreboxEx& GetTemplatePreview() { return m_preview; }
    // What the bullet preview draws: 0 the no-bullet text, 1 a symbol, 2 a number, 3 a tag.
    int GetPreviewKind() const;
    // The hanging indent code of a hang index with its custom values.
    static DWORD HangCode(int index, int relative, int absolute, BOOL keep);
    // Draws the bullet preview into the dialog's client coordinates.
    void DrawPreview(CDC* dc);

protected:
    afx_msg void OnPaint();
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    afx_msg void OnOkClicked() { OnOK(); }
    afx_msg void OnCancelClicked() { EndDialog(IDCANCEL); }
    afx_msg void OnEditBullet();
    afx_msg void OnNumberingMode();
    afx_msg void OnSetupTemplate();
    afx_msg void OnRemoveTemplate();
    afx_msg void OnCollectTemplate();
    afx_msg void OnNoAnimation();
    afx_msg void OnTypeChange();
    afx_msg void OnFont();
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

private:
    void LoadFromBag();
    void LoadSource(const esBultStyle* source);
    void LoadLayout();
    void LoadHang();
    void FormatCustomHang();
    void UpdateEnableState();
    void UpdateTemplatePreview();
    void PaintBulletPreview(HDC hdc, RECT area);
    void ShowType();
    void AfterChange();
    BOOL TakeTypeStyle(int n, esBultStyle* style);
    void ChooseOtherBullet();
    void ReleaseTemplate();
    void SetTagType();
    // Writes an item of the group (keeping a loaded item's kind) and marks it modified.
    void Write(WORD id, DWORD value);
    esPropItem* Find(WORD id) const;

    esPropManager* m_pBag;
    esBulletsManager* m_pBullets;
    esColorScheme* m_pScheme;
    esStyleSheet* m_pSheet = nullptr;
    esPropGroup* m_pGroup = nullptr;
    BOOL m_bShowStart;
    BOOL m_bKeep = FALSE;
    int m_nMode = 0;
    int m_nStart = 0;
    int m_nHang = -1;
    int m_nRelative = 150;
    int m_nAbsolute = 80;
    int m_nAlign = 1;
    int m_nLeading = 0;
    int m_nType = 0;
    BOOL m_bHeadEmpty = TRUE;
    BOOL m_bTemplateUniform = TRUE;
    BOOL m_bNumbering = FALSE;
    BOOL m_bReady = FALSE;
    // Owned until OK hands it to the bag.
    esBulletObj* m_pBullet;
    // Owned when it is in no list of the sheet (its index is 0xFFFF).
    esEdgeStyle* m_pTemplate = nullptr;
    xCboStrBox m_hangList;
    xCboStrBox m_alignList;
    xNumEdit m_hangBy;
    xNumEdit m_leading;
    xNumEdit m_start;
    epWndPreboxEx m_preview;
};
