#pragma once
// The chemical structure dialog: a chain of atoms in one row joined by single, double or triple
// bonds. Its request and data words feed esTextUI::AddChemObj; the user types the atoms into the
// diagram's boxes afterwards.
#include <vector>

#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

constexpr UINT IDD_CHEMSTRUCTURE = 1748;
constexpr int IDC_CHEM_ATOMS = 5821;
// Bond radios: single, double, triple.
constexpr int IDC_CHEM_BOND = 5822;

class epDlgHxx : public xDialog
{
public:
    explicit epDlgHxx(CWnd* parent);

    static const int kMaxAtoms = 8;
    int GetAtoms() const { return m_nAtoms; }
    int GetBond() const { return m_nBond; }
    // The grid's head word (rows bits 12-15, columns 8-11, cell count 0-7), then the cells in row
    // order: atoms at even columns, the bonds between them.
    std::vector<WORD> GetData() const;
    // The row that carries the baseline.
    WORD GetCount() const { return 0; }

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

private:
    int m_nAtoms = 3;
    int m_nBond = 1;
    xNumEdit m_atoms;
};
