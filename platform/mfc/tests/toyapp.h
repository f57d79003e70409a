#pragma once
// A small multiple-document program for the frame, document, view and printing tests: one
// template ("Toy" documents, *.toy) whose documents hold a line of text, MDI children with a
// plain view, and a main frame. Every class answers command 1001 (ON_COMMAND_EX, so that a
// handler may pass it on) and its update, while its entry in Route().enabled says so.
#include <afxwin.h>

#include <string>
#include <vector>

namespace toy
{

constexpr UINT kMainFrameId = 100;
constexpr UINT kTemplateId = 200;
constexpr UINT kRouteCommand = 1001;
constexpr UINT kStateCommand = 1002;

// Where command 1001 went, and which targets still take it.
enum Target
{
    kView,
    kDocument,
    kChildFrame,
    kApplication,
    kMainFrame,
    kTargets
};
struct RouteLog
{
    bool enabled[kTargets] = {true, true, true, true, true};
    std::vector<Target> commands;
    std::vector<Target> updates;
    int pagesPrinted = 0;      // pages any toy view printed
    int printedWhileShown = 0; // of those, pages printed while their frame was visible
};
RouteLog& Route();

class CToyDoc : public CDocument
{
    DECLARE_DYNCREATE(CToyDoc)
public:
    CString m_text;
    int m_state = 0; // what the update of command 1002 shows for this document
    int m_pages = 3;
    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;

protected:
    afx_msg BOOL OnRoute(UINT id);
    afx_msg void OnUpdateRoute(CCmdUI* ui);
    afx_msg void OnUpdateState(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()
};

class CToyView : public CView
{
    DECLARE_DYNCREATE(CToyView)
public:
    CToyDoc* GetDocument() const { return static_cast<CToyDoc*>(m_pDocument); }
    void OnDraw(CDC* dc) override;
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    std::vector<UINT> m_printed; // pages OnPrint drew, in order

protected:
    afx_msg BOOL OnRoute(UINT id);
    afx_msg void OnUpdateRoute(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()
};

class CToyChild : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CToyChild)
protected:
    afx_msg BOOL OnRoute(UINT id);
    afx_msg void OnUpdateRoute(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()
};

class CToyMain : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CToyMain)
public:
    std::vector<BOOL> m_previewModes; // OnSetPreviewMode's calls
    std::vector<UINT> m_messageIds;   // WM_SETMESSAGESTRING ids
    void OnSetPreviewMode(BOOL preview, CPrintPreviewState* state) override;

protected:
    afx_msg BOOL OnRoute(UINT id);
    afx_msg void OnUpdateRoute(CCmdUI* ui);
    afx_msg LRESULT OnMessageString(WPARAM id, LPARAM text);
    DECLARE_MESSAGE_MAP()
};

class CToyApp : public CWinApp
{
public:
    CToyApp() : CWinApp(u"Toy") {}
    BOOL InitInstance() override;
    CToyMain* Main() const { return static_cast<CToyMain*>(m_pMainWnd); }

protected:
    afx_msg BOOL OnRoute(UINT id);
    afx_msg void OnUpdateRoute(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()
};

// The program's strings and templates, registered once.
void RegisterResources();
// A copy of testdata/mfc/<name> in `folder`, its path.
std::u16string CopyTestData(const std::string& folder, const std::string& name);

} // namespace toy
