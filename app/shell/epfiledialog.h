#pragma once
// The program's file dialog: the framework's, with the typed name's extension kept in step with
// the chosen file type. Changing the type (in a save dialog) rewrites the name's extension, and
// leaving the name field does the same; a typed extension that belongs to another listed type
// selects that type when the name is accepted. An open dialog never rewrites the name.
//
// Each dialog lives for one call: built on the stack, run modally, destroyed.
#include <afxwin.h>
#include <afxdlgs.h>

#include <string>
#include <vector>

// The name field's hook: when the field loses the focus, the dialog puts the type's extension
// on the name. The dialog is borrowed (it owns the hook).
class epWndFileName : public CWnd
{
    DECLARE_DYNAMIC(epWndFileName)
public:
    CFileDialog* m_pDialog = nullptr;

protected:
    afx_msg void OnKillFocus(CWnd* next);
    DECLARE_MESSAGE_MAP()
};

class epFileDialog : public CFileDialog
{
    DECLARE_DYNAMIC(epFileDialog)
public:
    epFileDialog(BOOL open, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags, LPCWSTR filter, CWnd* parent);

    // The selected type's extension with its dot (3 or 4 characters after it); else, for a
    // custom filter or a pattern without one such extension, the default extension as given.
    CString FilterExtension() const;
    // The name in the field with its extension replaced by the type's; an empty name stays.
    CString TypeChangeName() const;
    // A save dialog puts TypeChangeName into the name field.
    void OnTypeChange() override;

    epWndFileName m_wndFileName;

protected:
    // Hooks the name field's edit.
    BOOL OnInitDialog() override;
    // Selects the type whose extension was typed; never refuses the name itself.
    BOOL OnFileNameOK() override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The patterns of the filter, in order.
    std::vector<std::u16string> Patterns() const;
};

// A save dialog for one file type, captioned as the framework's Save As, its first type chosen:
// FALSE when the user cancels, else the chosen path.
BOOL epAskSavePath(LPCWSTR defaultExtension, LPCWSTR proposal, LPCWSTR filter, CWnd* parent, CString& path);
