#pragma once
// The object property dialog (template 619): one tab per property group that the edited
// object filled its bag with. For drawing objects (the active canvas loading its selected
// shapes) the graphic, label, text box, behaviour, touch, media and private pages; in canvas mode, for
// a canvas in running text, its wrapping page (only while it stands in text) and its box page.
//
// The dialog owns the bag and the tab owns the pages. The caller runs the dialog and, after IDOK,
// writes the changes back with SaveProperties inside one undo step, before the dialog (and with
// it the bag) goes.
#include <afxwin.h>

#include <memory>

#include "ui/controls/xdialog.h"
#include "ui/controls/xtab.h"

class esObject;
class esPropManager;
class esStyleSheet;
class epTabGrapProp;

constexpr UINT IDD_EPDLGOBJPROPERTY = 619;
constexpr int IDC_OBJPROP_TAB = 5154;

class epDlgObjProperty : public xDialog
{
public:
    // The load and save masks: every group but the touch-suppressing bit and the dimension
    // styles.
    static constexpr DWORD kLoadMask = 0xF7FFFDFF;
    static constexpr DWORD kSaveMask = 0xF7FFFDBF;

    epDlgObjProperty(esStyleSheet* sheet, CWnd* parent);
    ~epDlgObjProperty() override;

    // Borrowed: the object must outlive the dialog.
    void SetObject(esObject* object) { m_pObject = object; }
    void SetCanvasMode(BOOL on) { m_bCanvasMode = on; }
    esPropManager* GetPropManager() const { return m_pManager.get(); }
    // The object writes the changed items back.
    void SaveProperties();
    // What the graphic page stored as defaults at OK; 0 before.
    WORD GetDefaultFlags() const { return m_wDefaultFlags; }
    epTabGrapProp* GetGraphicPage() const { return m_pGraphic; }
    xTab& GetTab() { return m_tab; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    afx_msg void OnBnClickedOk();
    afx_msg void OnBnClickedCancel();
    DECLARE_MESSAGE_MAP()

private:
    void AddPages();

    esObject* m_pObject = nullptr; // borrowed
    std::unique_ptr<esPropManager> m_pManager;
    BOOL m_bCanvasMode = FALSE;
    WORD m_wDefaultFlags = 0;
    epTabGrapProp* m_pGraphic = nullptr; // owned by the tab
    xTab m_tab;
};
