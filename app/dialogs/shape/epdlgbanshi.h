#pragma once
// The pages of the object property dialog for a canvas that stands in running text, and the
// dialog that asks how a new group is built.
//
// epDlgBanShi (template 486, group 0x0100): how the text wraps around the canvas, picked from
// seven pictures, whether the canvas follows its text, may overlap others or keeps its anchor,
// and its horizontal alignment. The four options mean nothing for a canvas in line with the
// text, so they are disabled in that mode.
//
// epDlgBoxBorder (template 882, group 0x0200): the container type with its margins, the
// baseline of a canvas anchored in a line (an alignment or a custom descent) and the
// background colour. The type is locked for a canvas without children, which reports none.
//
// epDlgGroupType (template 1124): the kind of group and its spacings; the caller builds it.
#include <afxwin.h>

#include <vector>

#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"
#include "ui/controls/xtransbutton.h"

class esPropGroup;

constexpr UINT IDD_EPDLGBANSHI = 486;
constexpr int IDC_BANSHI_FOLLOW = 5298;
constexpr int IDC_BANSHI_OVERLAP = 5046;
constexpr int IDC_BANSHI_LOCK = 5047;
constexpr int IDC_BANSHI_NONE = 5299; // to 5302: none, left, centre, right
constexpr int IDC_BANSHI_XOFFSET = 5768;
constexpr int IDC_BANSHI_YOFFSET = 5769;

class epDlgBanShi : public xDialog
{
public:
    static constexpr int kModes = 7;
    // The cell statics of the wrap modes, in mode order.
    static const UINT kCells[kModes];

    explicit epDlgBanShi(CWnd* parent);
    ~epDlgBanShi() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void LoadGroup(esPropGroup* group);

    int GetMode() const { return m_nMode; }
    int GetPosition() const { return m_nPosition; }
    BOOL GetFollow() const { return m_bFollow; }
    // The picture cell of a mode in client coordinates; FALSE before the page is made.
    BOOL GetCell(int mode, RECT* cell) const;
    // The picture of wrap mode (0 to 6), 44 pixels square, with its top-left at (x, y).
    static void DrawModePicture(HDC dc, int x, int y, int mode);

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnFollowClicked();
    afx_msg void OnOverlapClicked();
    afx_msg void OnLockClicked();
    afx_msg void OnPositionClicked(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    // Takes the controls into the members and the changed value into its item.
    void ApplyItem(WORD id);
    void UpdateEnable();

    int m_nMode = 0;
    int m_nPosition = 0;
    BOOL m_bFollow = 0;
    BOOL m_bOverlap = 0;
    BOOL m_bLock = 0;
    xNumEdit m_xOffset;
    xNumEdit m_yOffset;
    RECT* m_pCells = nullptr; // owned: the seven cells, made by OnInitDialog
    esPropGroup* m_pGroup = nullptr; // borrowed
};

constexpr UINT IDD_EPDLGBOXBORDER = 882;
constexpr int IDC_BORDER_LEFT = 5001;
constexpr int IDC_BORDER_RIGHT = 5002;
constexpr int IDC_BORDER_TOP = 5003;
constexpr int IDC_BORDER_BOTTOM = 5004;
constexpr int IDC_BORDER_DESCENT = 5005;
constexpr int IDC_BORDER_ALIGN = 5013;
constexpr int IDC_BORDER_TYPE = 5016; // to 5018: illustration, canvas, customized
constexpr int IDC_BORDER_COLOR = 5616;
constexpr int IDC_BORDER_TRANS = 5617;
constexpr int IDC_BORDER_ALIGN_LABEL = 5307;
constexpr int IDC_BORDER_DESCENT_LABEL = 5306;

class epDlgBoxBorder : public xDialog
{
public:
    explicit epDlgBoxBorder(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void LoadGroup(esPropGroup* group);
    BOOL OnChangeNotify(UINT id, long value) override;

    int GetType() const { return m_nType; }
    int GetAlign() const { return m_nAlign; }
    BOOL IsTypeLocked() const { return m_bLocked; }

protected:
    afx_msg void OnTypeClicked(UINT id);
    afx_msg void OnAlignChange();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateEnable();

    xNumEdit m_margins[4]; // left, right, top, bottom
    xNumEdit m_descent;
    xColorButton m_color;
    xTransButton m_trans;
    int m_nType = 1;
    int m_nAlign = 0;
    BOOL m_bLocked = TRUE;
    esPropGroup* m_pGroup = nullptr; // borrowed
};

constexpr UINT IDD_EPDLGGROUPTYPE = 1124;
constexpr int IDC_GROUPTYPE_FIRST = 5016; // to 5020
constexpr int IDC_GROUPTYPE_HSPACE = 5000;
constexpr int IDC_GROUPTYPE_VSPACE = 5001;
constexpr int IDC_GROUPTYPE_HANDLE = 5620;
constexpr int IDC_GROUPTYPE_LOCK = 5621;
constexpr int IDC_GROUPTYPE_OK = 5063;
constexpr int IDC_GROUPTYPE_CANCEL = 5064;

class epDlgGroupType : public xDialog
{
public:
    explicit epDlgGroupType(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // After OK: the type flags (0x8000 controllable, 0x1000 / 0x2000 / 0x3000 tiles, 0x7000
    // border); before it the radio index.
    int GetType() const { return m_nType; }
    short GetHSpacing() const { return m_nHSpacing; }
    short GetVSpacing() const { return m_nVSpacing; }
    int GetHandleType() const { return m_nHandleType; }
    BOOL GetLock() const { return m_bLock; }

protected:
    afx_msg void OnTypeClicked(UINT id);
    afx_msg void OnOkClicked();
    afx_msg void OnCancelClicked();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateEnable();

    int m_nType = 0;
    int m_nHandleType = 0;
    BOOL m_bLock = 0;
    xNumEdit m_hSpace;
    xNumEdit m_vSpace;
    short m_nHSpacing = 0;
    short m_nVSpacing = 0;
};
