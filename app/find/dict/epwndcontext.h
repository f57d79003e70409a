#pragma once
// The completion pop-up of matching input: a borderless tool window of the main frame with an
// input box (shown only when opened by command) and the keyword list over the mapped built-in
// dictionary's records. It never takes the activation: shown at the caret it keeps the focus in
// the document, whose agent forwards the keys. The agent that showed it is reached through
// epDictEntryTarget, which the agents implement.
//
// The pop-up also holds the agents' one-shot wait before a lookup (the typing pause), as a
// timer of its own window on the program clock.
#include <afxwin.h>

#include "app/find/dict/epdictitemdata.h"
#include "app/find/dict/epkeywordeditbox.h"
#include "app/find/dict/epkeywordlistbox.h"
#include "base/zstring.h"
#include "document/exam/esdictmanager.h"

class CView;
class esTextLine;

// What the pop-up needs of the agent it was shown for.
class epDictEntryTarget
{
public:
    virtual ~epDictEntryTarget() = default;
    // The picked record (size bytes; null: type a backslash) in place of the text from position
    // to the caret (-1: nothing replaced). 1 when inserted.
    virtual int OnPopupChoice(const BYTE* entry, size_t size, int position) = 0;
    // The typing pause for the key ended: look the word up now.
    virtual void RunCompletion(UINT key) = 0;
};

class epWndContext : public CWnd
{
    DECLARE_DYNAMIC(epWndContext)
public:
    static constexpr UINT kInputBoxId = 5081;
    static constexpr UINT kListId = 5304;
    static constexpr UINT kPauseTimer = 1;

    epWndContext();
    ~epWndContext() override;

    // Makes the hidden pop-up window owned by the parent; FALSE while the built-in dictionary
    // is paused or when it was not made.
    BOOL CreatePopup(CWnd* parent);

    // The start of the longest tail of the word (of at least two characters) that a key
    // matches, as a text position from start; -1 when none or paused.
    int LookupWord(esTextLine* text, int start, const WCHAR* word);
    // The record of the matched word, with position set to the match; null when none.
    const BYTE* FindEntry(esTextLine* text, const WCHAR* word, int& position);
    // Places and shows the pop-up at the caret (screen coordinates) for the target.
    void ShowAtCaret(epDictEntryTarget* target, const RECT* caret, BOOL manual);
    // Hides the pop-up and hands the selected record on when the character allows it (0 a
    // click, 13 Enter with option 0x40, 32 Space with option 0x80); 1 when handed on.
    int AcceptSelection(int ch);
    // Hides the pop-up and forgets the target; a focus the input box took goes back.
    void HidePopup();
    // Forgets every record and hides (the mapping goes).
    void ResetContent();
    BOOL HasFocus() const;
    BOOL OnNavigateKey(UINT key);
    void OnInputChanged(const WCHAR* text);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

    // The typing pause: after delay ms without a Cancel, the target's RunCompletion(key).
    void ScheduleLookup(epDictEntryTarget* target, UINT key, UINT delay);
    void CancelLookup();
    // Drops every reference to a target that goes away, in every pop-up.
    static void ForgetTarget(epDictEntryTarget* target);

    BOOL IsManual() const { return m_bManual; }
    int GetMatchPosition() const { return m_nMatchPos; }
    const zwstr& GetMatchedText() const { return m_strMatched; }
    epDictEntryTarget* GetTarget() const { return m_pTarget; }
    epKeywordListbox* GetList() { return &m_list; }
    CEdit* GetInputBox() { return &m_input; }
    epDictItemData* GetEntries() { return &m_entries; }
    esFontManager* GetFonts() { return &m_fonts; }
    BOOL IsLoaded() const { return m_bLoaded; }

    // Remembers the view's frame as the one the pop-up belongs to (null: none).
    void SetOwnerFrame(CFrameWnd* frame) { m_pOwnerFrame = frame; }
    CFrameWnd* GetOwnerFrame() const { return m_pOwnerFrame; }
    // Moves a shown pop-up of the view's frame so that its top-right corner meets the top-right
    // corner of the view's client area; non-zero when moved.
    int Reanchor(CView* view);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    BOOL EnsureLoaded();
    // Hides the window; a focus the input box took goes back where it was.
    void Conceal();
    void PlaceChildren(BOOL manual, BOOL above, const CRect& list, const CRect& input);

    int m_nMatchPos = 0;
    BOOL m_bManual = TRUE;
    esTextLine* m_pText = nullptr;
    zwstr m_strMatched;
    epKeywordListbox m_list;
    epKeywordInputBox m_input;
    esFontManager m_fonts;
    epDictItemData m_entries;
    epDictEntryTarget* m_pTarget = nullptr;
    BOOL m_bLoaded = FALSE;
    CFrameWnd* m_pOwnerFrame = nullptr;
    epDictEntryTarget* m_pPending = nullptr;
    UINT m_nPendingKey = 0;
    // The window that had the focus before the input box took it.
    HWND m_hFocusBefore = nullptr;
};
