#pragma once
// The benzene ring dialog: one of eight ring glyphs (standing on a corner or lying on a side;
// plain, with either set of double bonds, or with an inner circle), substituent bonds at the
// six corners, labelled bonds that get a box for their group, and the level of the drawing on
// the text baseline. Without labels OK gives a private-character code for the formula
// insertion; with labels a kind word and a data word for the chemistry template.
#include "app/dialogs/function/epareaclickdialog.h"
#include "app/dialogs/function/epcharbuttondrawer.h"
#include "app/dialogs/function/epwndbuttons.h"

constexpr UINT IDD_BENZENE = 1777;
constexpr int IDC_BEN_AREA = 5606;
constexpr int IDC_BEN_TYPE = 5607; // the ring-type grid: two columns, four rows

class epDlgBen : public epAreaClickDialog
{
public:
    explicit epDlgBen(CWnd* parent);

    static const int kTypes = 8, kCorners = 6;
    static const WORD kGlyphs[kTypes];

    // The geometry of an area of that size (the dialog's own area once it is made).
    void SetAreaSize(int width, int height);
    // A click at a point of the area (its own coordinates): a label toggled at a stub's end, a
    // stub set or cleared, or a baseline chosen; 1 when something changed.
    int ClickAt(POINT p);
    void SelectType(int index);
    WCHAR GetGlyph() const { return (WCHAR)m_dwCode; }
    bool HasBond(int corner) const { return m_bonds[corner]; }
    bool HasLabel(int corner) const { return m_labels[corner]; }
    int GetBaseline(bool familyB) const { return familyB ? m_nBaseB : m_nBaseA; }
    bool IsAvailable(int candidate) const { return m_available[candidate]; }
    // The stub's outer end of a corner and the y of a baseline candidate, in the current family.
    POINT End(int corner) const { return m_ends[IsFamilyB()][corner]; }
    POINT CornerPoint(int corner) const { return m_corners[IsFamilyB()][corner]; }
    int CandidateY(int candidate) const { return m_candidateY[candidate]; }
    // The result: the formula code (no labels) or the data word (low 16 bits) and kind word.
    void Build();
    DWORD GetCode() const { return m_dwCode; }
    WORD GetKind() const { return m_wCode; }
    int ButtonSide() const { return m_nSide; }
    const epWndButtons& Grid() const { return m_grid; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnPaint();
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnType();
    DECLARE_MESSAGE_MAP()

private:
    bool IsFamilyB() const { return m_dwCode > 0xF074; }
    void UpdateAvailable();
    void AreaClick(CPoint point, int step) override;

    DWORD m_dwCode = 0xF072;
    WORD m_wCode = 0;
    bool m_bonds[kCorners] = {}, m_labels[kCorners] = {};
    bool m_available[kTypes] = {true, true, true, false, false, true, false, false};
    int m_nBaseA = 0, m_nBaseB = 5;
    int m_nSide = 20;
    POINT m_centre{};
    int m_nRadius = 0;
    POINT m_corners[2][kCorners] = {}, m_inner[2][kCorners] = {}, m_ends[2][kCorners] = {};
    int m_candidateY[kTypes] = {};
    RECT m_area{};
    epWndButtons m_grid;
    epCharButtonDrawer m_drawer;
};
