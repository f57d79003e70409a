#pragma once
// The editors of one dictionary's entries (text blocks, format texts, formula templates): each
// shows the entries of a copy of the dictionary in the keyword list through its row model, and
// ends with IDOK only after a change, so that the manager keeps the copy only then.
#include <afxwin.h>

#include "app/find/dict/epdictitemdata.h"
#include "app/find/dict/epkeywordlistbox.h"
#include "app/shell/services/epmodaldialog.h"

class esDict;
class esFontManager;

class epDictEntriesDialog : public epModalDialog
{
public:
    epKeywordListbox& List() { return m_wndList; }
    void OnOK() override { EndDialog(m_bModified ? IDOK : IDCANCEL); }

protected:
    // The copy and the font table (which names the fonts of format-text rows) are borrowed; the
    // list's header band is headerHeight pixels high.
    epDictEntriesDialog(UINT id, esDict* copy, esFontManager* fonts, int headerHeight, CWnd* parent);

    // The selected row while it is one of the dictionary's entries, else -1.
    int SelectedEntry() const;
    // The dictionary's entries again in the model and the list.
    void Refresh();
    // The list's rows again from the model, once another dialog has given it the entries anew.
    void ShowRows();
    void SelectRow(int row);
    // Removes entry row once the user agrees (asked only with ask) and shows the entries again;
    // FALSE when the entry stays.
    BOOL DeleteEntry(int row, BOOL ask);

    esDict* m_pDict;
    epDictItemData m_model;
    epKeywordListbox m_wndList;
    BOOL m_bModified = FALSE;

private:
    int m_nHeaderHeight;
};
