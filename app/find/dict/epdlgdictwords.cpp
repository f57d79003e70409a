// The new-dictionary dialog and the word list editor.
#include "app/find/dict/epdlgdictwords.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/find/dict/epdicttext.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/core/eshelper.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "platform/user/include/user_dlgtext.h"
#include "winresource.h"

namespace
{
const int kMaxName = 50;
// Submit refuses longer lines, whatever CheckKey says of them.
const int kMaxWordChars = 30;

#include "app/find/dict/epdlgdictwords.dlg.h"

// Both constructors call this, so either dialog can be the first one opened.
void RegisterWordTemplates()
{
    epRegisterDialogTemplates({{IDD_DICT_NEW, kNewTemplate}, {IDD_DICT_WORDS, kWordsTemplate}});
}

// Plain ASCII only: an accented letter ends the word in ExtractWords.
bool IsAsciiLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The space, the no-break space and the ideographic space. Tabs need no test, since Submit drops
// characters below 0x20 before trimming.
bool IsTrimmed(char16_t c)
{
    return c == u' ' || c == 0x00A0 || c == 0x3000;
}

} // namespace

// ---------------------------------------------------------------- new dictionary

epDlgNewDirct::epDlgNewDirct(esDictManager* set, CWnd* parent) : epModalDialog(IDD_DICT_NEW, parent), m_pSet(set)
{
    RegisterWordTemplates();
}

void epDlgNewDirct::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_DICT_NEW_NAME, m_strName);
    // On saving, a longer name makes UpdateData fail, and OnOK then stops before its own checks.
    DDV_MaxChars(dx, m_strName, kMaxName);
    // The button's index is used directly as the dictionary type, so the buttons must stand in the
    // order of types 0 to 3.
    DDX_Radio(dx, IDC_DICT_NEW_TYPE, m_nType);
}

// A refusal keeps the dialog open and returns the focus to the name. An empty name is reported by
// message id alone, a taken one with the name in the text; without a set the second test is
// skipped.
void epDlgNewDirct::OnOK()
{
    if (!UpdateData(TRUE)) return;
    WORD refused = 0;
    zwstr text;
    if (m_strName.IsEmpty())
    {
        refused = 3008;
    }
    else if (m_pSet && m_pSet->Find(m_strName) >= 0)
    {
        refused = 3020;
        text = epDictNamedText(3020, (LPCWSTR)m_strName);
    }
    if (!refused)
    {
        EndDialog(IDOK);
        return;
    }
    if (text.IsEmpty())
        esMsgBox(refused, MB_ICONINFORMATION);
    else
        esMsgBox(text.GetString(), MB_ICONINFORMATION);
    if (CWnd* edit = GetDlgItem(IDC_DICT_NEW_NAME)) edit->SetFocus();
}

// ---------------------------------------------------------------- word list

epDlgDictWords::epDlgDictWords(esDict* copy, CWnd* parent) : epModalDialog(IDD_DICT_WORDS, parent), m_pDict(copy)
{
    RegisterWordTemplates();
}

void epDlgDictWords::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_DICT_WORDS_TEXT, m_strText);
}

std::u16string epDlgDictWords::ExtractWords(const std::u16string& text)
{
    std::u16string out, word;
    auto keep = [&]()
    {
        if (word.size() >= 3)
        {
            // "The" becomes "the", while "IBM" keeps its capitals and "Don't" stays as it is,
            // because the apostrophe is not in a-z. "is" is too short and is dropped.
            const bool capital =
                word[0] >= u'A' && word[0] <= u'Z' &&
                std::all_of(word.begin() + 1, word.end(), [](char16_t c) { return c >= u'a' && c <= u'z'; });
            if (capital) word[0] = (char16_t)(word[0] + (u'a' - u'A'));
            out += word;
            out += u"\r\n";
        }
        word.clear();
    };
    for (char16_t c : text)
    {
        if (IsAsciiLetter(c) || c == u'\'')
            word.push_back(c);
        else
            keep();
    }
    // Text that ends in a letter has no separator after it, so the last word is flushed here.
    keep();
    return out;
}

BOOL epDlgDictWords::OnInitDialog()
{
    xDialog::OnInitDialog();
    std::u16string list;
    for (int i = 0; m_pDict && i < m_pDict->GetCount(); ++i)
    {
        if (i) list += u"\r\n";
        list += m_pDict->GetKey(i).GetString();
    }
    m_strText = list.c_str();
    // Emptied only after the keys were read out. From here the edit holds the list, and a line the
    // user removes is simply not added again.
    if (m_pDict) m_pDict->Empty();
    m_bLoading = TRUE;
    UpdateData(FALSE);
    m_bLoading = FALSE;
    m_bModified = FALSE;
    return TRUE;
}

void epDlgDictWords::UpdateStatus()
{
    const zwstr text =
        epDictNumberedText(3062, u"Current status: %d words", m_pDict ? m_pDict->GetCount() : 0);
    SetDlgItemText(IDC_DICT_WORDS_STATUS, text.GetString());
}

BOOL epDlgDictWords::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_DICT_WORDS_TEXT && code == EN_CHANGE)
    {
        if (!m_bLoading) m_bModified = TRUE;
        return TRUE;
    }
    if (code != BN_CLICKED) return xDialog::OnCommand(wParam, lParam);
    CWnd* edit = GetDlgItem(IDC_DICT_WORDS_TEXT);
    switch (id)
    {
    case IDC_DICT_WORDS_EMPTY:
        // Clears the text alone; words already submitted stay in the copy, as the status count
        // shows.
        m_strText.Empty();
        UpdateData(FALSE);
        UpdateStatus();
        if (edit) edit->SetFocus();
        return TRUE;
    case IDC_DICT_WORDS_EXTRACT:
        if (!UpdateData(TRUE)) return TRUE;
        m_strText = ExtractWords(std::u16string(m_strText.GetString())).c_str();
        UpdateData(FALSE);
        return TRUE;
    case IDC_DICT_WORDS_SUBMIT:
        // Not strict: refused lines are left in the edit and the dialog goes on.
        Submit(FALSE);
        UpdateStatus();
        if (edit) edit->SetFocus();
        return TRUE;
    default:
        return xDialog::OnCommand(wParam, lParam);
    }
}

BOOL epDlgDictWords::Submit(BOOL strict)
{
    if (!UpdateData(TRUE) || !m_pDict) return FALSE;
    // The added line end makes the loop handle the last line like the others.
    const std::u16string text = std::u16string(m_strText.GetString()) + u"\n";
    std::vector<std::u16string> words;
    std::u16string refusedText, line;
    int existing = 0, refused = 0;
    for (char16_t c : text)
    {
        if (c != u'\n')
        {
            // Drops the CR of each CR LF, along with tabs and other control characters.
            if (c >= 0x20) line.push_back(c);
            continue;
        }
        size_t from = 0, to = line.size();
        while (from < to && IsTrimmed(line[from]))
            ++from;
        while (to > from && IsTrimmed(line[to - 1]))
            --to;
        const std::u16string word = line.substr(from, to - from);
        line.clear();
        if (word.empty()) continue;
        if (word.size() <= (size_t)kMaxWordChars && esDict::CheckKey(word.c_str()))
        {
            if (m_pDict->Find(word.c_str()) < 0)
                words.push_back(word);
            else
                ++existing;
            continue;
        }
        // The count before the increment is zero for the first refused word, so the separator goes
        // only between words.
        if (refused++) refusedText += u"\r\n";
        refusedText += word;
    }
    m_strText = refusedText.c_str();
    UpdateData(FALSE);
    std::sort(words.begin(), words.end(), [](const std::u16string& a, const std::u16string& b)
              { return esDict::CompareKeyString(a.c_str(), b.c_str()) < 0; });
    // These pointers lead into the strings of words, which must not change until AddWords returns.
    std::vector<const WCHAR*> keys;
    for (const std::u16string& w : words)
        keys.push_back(w.c_str());
    const int added = keys.empty() ? 0 : m_pDict->AddWords(keys.data(), (int)keys.size());
    // A word repeated in the text passes Find each time, since nothing is added until the end.
    // With three keys and two added, the third counts as already there.
    existing += (int)keys.size() - added;
    if (added + existing + refused > 0)
        esMsgBox(
            epDictNumberedText(3022, u"%d added, %d already there, %d refused.", added, existing, refused)
                .GetString(),
            MB_ICONINFORMATION);
    // Even when this is FALSE the accepted words are in the copy; only the refused lines remain to
    // be corrected.
    return strict ? refused == 0 : TRUE;
}

void epDlgDictWords::OnOK()
{
    // OnInitDialog emptied the copy, so keeping it unedited would lose the words. IDCANCEL makes
    // the manager discard the copy and keep the original.
    if (!m_bModified)
    {
        EndDialog(IDCANCEL);
        return;
    }
    if (Submit(TRUE)) EndDialog(IDOK);
}
