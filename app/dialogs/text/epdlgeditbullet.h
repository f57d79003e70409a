#pragma once
// The bullets and numbering dialog over the bag the caller loaded (the bullet family of the
// selected paragraphs, with the caret line's font); OK leaves the bag for the caller to save.
#include "ui/controls/xdialog.h"

class esPropManager;
class esBulletsManager;
class esColorScheme;

constexpr UINT IDD_EDITBULLET = 2302;

class epDlgEditBullet : public xDialog
{
public:
    // Everything is borrowed: it must outlive the dialog.
    epDlgEditBullet(esPropManager* bag, esBulletsManager* bullets, esColorScheme* scheme, int mode, CWnd* parent);
    void OnOK() override { EndDialog(IDOK); }
    void OnCancel() override { EndDialog(IDCANCEL); }
    esPropManager* GetPropManager() const { return m_pBag; }
    esBulletsManager* GetBulletsManager() const { return m_pBullets; }

private:
    esPropManager* m_pBag;
    esBulletsManager* m_pBullets;
    esColorScheme* m_pScheme;
    int m_nMode;
};
