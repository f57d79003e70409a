#pragma once
// The question-bank pane's windows: epWndTreeView, a scroll window that shows a tree control
// and routes mouse, keys, painting and the two timers to it; epWndBankView, the pane's client,
// which owns the two bank lists and the bank tree control, answers the tree's events and runs
// the pane's commands on the selected item. Command ids 650 to 680.
#include <afxwin.h>
#include <memory>
#include <vector>
#include "app/exam/epbanktree.h"
#include "app/exam/epwndexamview.h"
#include "app/shell/services/epoledroptarget.h"
#include "ui/controls/xscrollwnd.h"
#include "ui/controls/xtreeview.h"

class epWndTreeView;
class zq_base;

// Whether a bank item is being dragged or pasted (the transfer item is set).
int IsBankTransferActive();

// A tree control shown by a host window.
class epTreeView : public xTreeView
{
public:
    epTreeView(xTree* tree, epWndTreeView* host) : xTreeView(tree), m_pHost(host) {}
    void RedrawView(const RECT* rect) override;
    void InvalidateView(const RECT* rect) override;
    void CaptureMouse() override;
    void ReleaseMouse() override;
    void OnContentSizeChanged() override;
    void GetViewRect(RECT* rect) override;
    int OnEvent(const zqTreeMsg& msg) override;

protected:
    CWnd* Host() const;
    epWndTreeView* m_pHost;
};

// The control over the process-wide bank tree.
class epBnkTreeView : public epTreeView
{
public:
    explicit epBnkTreeView(epWndTreeView* host) : epTreeView(&epGetBankTree(), host) {}
};

// Draws the application's images 13 to 25 of the bank tree: small glyphs of the item kinds.
class epResourceIconPainter : public esIconPainter
{
public:
    void DrawIcon(HDC dc, RECT* rect, int image, int enabled) override;
};

class epWndTreeView : public xScrollWnd
{
    DECLARE_DYNAMIC(epWndTreeView)

public:
    enum : UINT
    {
        kTimerSpinner = 123,
        kTimerDropExpand = 124,
        // The upload queue's worker asks this window's thread (wParam the call, lParam the mail).
        WM_DATA_MAIL = 4770,
    };
    epWndTreeView();
    ~epWndTreeView() override;

    xTreeView* GetTreeCtrl() const { return m_pTree; }
    // Nonzero when a posted request for the item is finished (the upload queue's answer).
    virtual int OnDataPosted(xTreeItem* item, zq_base* request, LPARAM parameter);
    virtual int OnTreeEvent(const zqTreeMsg& msg);

    void SetBusyItem(xTreeItem* item);
    int SelectItem(xTreeItem* item);
    void SetDropHighlight(xTreeItem* item);
    void UpdateScrollSizes();
    // Paints the spinner's square at once.
    virtual void PaintCyclone(xTreeItem* item);
    void OnDraw(CDC* dc, zRect clip) override;
    using xScrollWnd::OnDraw;

    // The process-wide item being dragged or pasted (null when none).
    static xTreeItem* GetTransferItem();
    static void SetTransferItem(xTreeItem* item);

protected:
    POINT ToTree(CPoint client);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint p);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint p);
    afx_msg void OnRButtonDown(UINT flags, CPoint p);
    afx_msg void OnRButtonUp(UINT flags, CPoint p);
    afx_msg void OnMouseMove(UINT flags, CPoint p);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnDataMail(WPARAM call, LPARAM mail);
    DECLARE_MESSAGE_MAP()

    xTreeView* m_pTree = nullptr;
    xTreeItem* m_pLastDropTarget = nullptr;
};

class epWndBankView : public epWndTreeView
{
    DECLARE_DYNAMIC(epWndBankView)

public:
    enum : UINT
    {
        ID_BANK_NEW = 650,
        ID_BANK_NEW_SUBJECT = 651,
        ID_BANK_NEW_FOLDER = 652,
        ID_BANK_TYPED_FOLDER_FIRST = 655,
        ID_BANK_TYPED_FOLDER_LAST = 662,
        ID_BANK_DELETE = 663,
        ID_BANK_REPLACE = 664,
        ID_BANK_REFRESH = 665,
        ID_BANK_RENUMBER_TITLE = 666,
        ID_BANK_COPY = 667,
        ID_BANK_CUT = 668,
        ID_BANK_PASTE = 669,
        ID_BANK_ROOT_ENTRY = 670,
        ID_BANK_QUESTION_ENTRY = 671,
        ID_BANK_OPEN = 673,
        ID_BANK_RENAME = 674,
        ID_BANK_SUBJECT_PROPS = 675,
        ID_BANK_RENUMBER_ORDER = 676,
        ID_BANK_MOVE_DOWN = 677,
        ID_BANK_MOVE_UP = 678,
        ID_BANK_SHOW_FILE = 679,
        ID_BANK_EXPORT = 680,
        kControlId = 1146,
        // Asks the pane to preview the question under the cursor.
        WM_BANK_HOVER_PREVIEW = 4760,
    };
    epWndBankView();
    ~epWndBankView() override;

    epSourceList& GetPrivateList() { return m_private; }
    epSourceList& GetLocalList() { return m_local; }
    epBnkTreeView& GetBankTree() { return m_tree; }
    // Fills the tree from the two lists (the bar does this when it makes its controls).
    void FillTree() { FillBankTree(&m_tree, m_private, m_local); }

    int OnTreeEvent(const zqTreeMsg& msg) override;

    epWndExamView& GetPreview() { return m_preview; }
    // Previews the question under the cursor on the item (or, fromKey, the selected question
    // wherever the cursor is); 1 when the hover is handled (also when the preview shows it
    // already), 0 when it is no question or the moment is wrong.
    int ShowExamPreview(xTreeItem* item, int fromKey = 0);
    // Hides the preview (at once with immediately); 0 before it was ever made.
    int ClosePreview(int immediately);

    // The context menu of the selection, 0 for a separator; empty for no menu.
    std::vector<UINT> GetContextCommands();
    // The toolbar's buttons, 0 for a separator.
    static std::vector<UINT> GetToolbarCommands();
    BOOL IsCommandEnabled(UINT id);
    // Runs a command of the pane on the selection; FALSE when it is not the pane's or has no
    // handler yet.
    BOOL RunCommand(UINT id);
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    // ---- the handlers
    void OnNewBank();
    void OnNewSubject();
    void OnSubjectProperties();
    void OnNewFolder();
    void OnNewTypedFolder(UINT id);
    void OnDelete();
    int RemoveLocalBank(xTreeItem* item);
    int DeleteBankItem(xTreeItem* item);
    // Moves the file to the trash; 0 (message 3820 unless missing) when it stays.
    int RecycleBankFile(const zwstr& path);
    void OnRefresh();
    void Renumber(int byTitle);
    // 677 with the next sibling, 678 with the previous one; checkOnly answers the enabling rule.
    int MoveItem(xTreeItem* item, xTreeItem* sibling, int checkOnly);
    void OnShowInExplorer();
    void OnRename();
    // Adds an existing bank file to the local list and the tree (the Open dialog's result).
    int OpenBankFile(const zwstr& path);
    void OnOpenBank();
    // Runs the question export dialog on the questions under the selected subject, folder or
    // question, or says there are none.
    void OnExportQuestions();
    void RefreshTree();
    // Drags a subject, folder or question out of the tree as its tree path ("Varnica Question
    // Item"), copy or move; anything else starts nothing.
    void StartDrag(xTreeItem* item);
    // The cut mark follows the clipboard: it stays only while the clipboard holds the path of
    // a cut bank item.
    void RefreshCutMark();
    static UINT GetItemFormat();
    static UINT GetSingleFormat();
    static UINT GetMultipleFormat();

    // ---- the transfer of questions
    // Whether source may be pasted under target: a subject onto a bank root, a folder or a
    // question onto a subject or a folder.
    static int CanPlaceItem(xTreeItem* target, xTreeItem* source);
    // The same, refusing source's parent and source's own subtree (drops).
    static int CanDropItem(xTreeItem* target, xTreeItem* source);
    // Copy (667) and cut (668): the selection's tree path on the clipboard, marked.
    int PutItemOnClipboard(int cut);
    BOOL CanPaste();
    BOOL CanReplace();
    void OnPaste();
    void OnReplaceQuestion();
    // The one question of the list as the target question's new content; 1 when replaced.
    int ReplaceQuestion(esExamList& list, xTreeItem* target);
    // The item a Question Item block names in this tree (the drop's, or the clipboard's when
    // data is null); null when it names none.
    xTreeItem* GetTransferSourceItem(COleDataObject* data);
    DROPEFFECT GetDropEffect(xTreeItem* target, COleDataObject* data);
    // Pastes a block of one of the three formats under target; 1 when it ran to its end.
    int PasteQuestionData(xTreeItem* target, zBaseMemory& memory, UINT format);
    int CopyBankItem(xTreeItem* target, xTreeItem* source);
    int MoveBankItem(xTreeItem* target, xTreeItem* source);

protected:
    epSourceList m_private;
    epSourceList m_local;
    epBnkTreeView m_tree;
    epWndExamView m_preview;
    epOleDropTarget m_dropTarget;

    // -1 when it stopped before the end (the drop highlight stays).
    int AskReplace(esExamList& list, xTreeItem* target);
    int InsertQuestions(esExamList& list, xTreeItem* target);
    void AutoScroll(POINT client);
    afx_msg LRESULT OnDragEnterMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnDragOverMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnDropExMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnDragLeaveMessage(WPARAM, LPARAM);
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint p);
    afx_msg LRESULT OnHoverPreview(WPARAM, LPARAM);
    afx_msg void OnRButtonUp(UINT flags, CPoint p);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
