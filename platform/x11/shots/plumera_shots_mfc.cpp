// The screenshot program's framework windows: a small multiple-document application (main frame
// over its MDI client, two child frames with painting views) and a modeless dialog from a
// template, each shown on the X server and shot.
#include "platform/x11/shots/plumera_shots.h"

#include <afxwin.h>

#include <string>

namespace shots
{

constexpr UINT kMainFrameId = 100;
constexpr UINT kTemplateId = 200;
constexpr UINT kDialogId = 300;
constexpr int kEditId = 301, kCheckId = 302;

// The plain caption bar the window layer draws under a captioned window's text.
const COLORREF kCaptionBar = RGB(153, 180, 209);

// Each new sheet gets the next of these, so that the two children differ on the picture.
const COLORREF kSheetColours[] = {RGB(0x2B, 0x57, 0x9A), RGB(0xC0, 0x50, 0x20)};

class CShotDoc : public CDocument
{
    DECLARE_DYNCREATE(CShotDoc)
public:
    int m_number = 0;
    BOOL OnNewDocument() override
    {
        static int made = 0;
        if (!CDocument::OnNewDocument()) return FALSE;
        m_number = made++;
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CShotDoc, CDocument)

// A page on a grey desk: a coloured heading band, a line of text and a circle.
class CShotView : public CView
{
    DECLARE_DYNCREATE(CShotView)
public:
    void OnDraw(CDC* dc) override
    {
        const int n = static_cast<CShotDoc*>(m_pDocument)->m_number;
        const COLORREF colour = kSheetColours[n % 2];
        CRect client;
        GetClientRect(client);
        dc->FillSolidRect(client, RGB(0xD8, 0xDC, 0xE2));
        CRect page(12, 12, client.right - 12, client.bottom - 12);
        dc->FillSolidRect(page, RGB(0xFF, 0xFF, 0xFF));
        dc->FillSolidRect(CRect(page.left, page.top, page.right, page.top + 24), colour);
        HDC hdc = dc->GetSafeHdc();
        ::SetBkMode(hdc, TRANSPARENT);
        ::SetTextColor(hdc, RGB(0x20, 0x20, 0x20));
        const std::u16string text = n % 2 ? u"Question 2: draw the circle" : u"Question 1: x\u00B2 + 1 = 5";
        ::TextOutW(hdc, page.left + 8, page.top + 32, text.c_str(), (int)text.size());
        CBrush fill(colour);
        HGDIOBJ old = dc->SelectObject(&fill);
        CRect circle(page.left + 16, page.top + 60, page.left + 96, page.top + 140);
        dc->Ellipse(circle);
        dc->SelectObject(old);
    }
};
IMPLEMENT_DYNCREATE(CShotView, CView)

class CShotChild : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CShotChild)
};
IMPLEMENT_DYNCREATE(CShotChild, CMDIChildWnd)

class CShotMain : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CShotMain)
};
IMPLEMENT_DYNCREATE(CShotMain, CMDIFrameWnd)

class CShotApp : public CWinApp
{
public:
    CShotApp() : CWinApp(u"plumera-shots") {}
    BOOL InitInstance() override
    {
        AddDocTemplate(new CMultiDocTemplate(kTemplateId, RUNTIME_CLASS(CShotDoc), RUNTIME_CLASS(CShotChild),
                                             RUNTIME_CLASS(CShotView)));
        auto* main = new CShotMain;
        if (!main->LoadFrame(kMainFrameId)) return FALSE;
        m_pMainWnd = main;
        main->MoveWindow(100, 80, 800, 600);
        main->ShowWindow(SW_SHOW);
        return TRUE;
    }
    using CWinApp::OnFileNew;
};

namespace
{

#include "platform/x11/shots/plumera_shots_mfc.dlg.h"

void RegisterResources()
{
    static const PlatformString strings[] = {
        {kMainFrameId, u"Plumera"},
        {kTemplateId, u"\nSheet\nSheet\n\n\nPlumera.Sheet\nSheet"},
    };
    PlatformRegisterStrings(nullptr, LANGID_ENGLISH_US, strings, 2);
    static const PlatformResource resources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(kDialogId), &kDialog, sizeof kDialog},
    };
    PlatformRegisterResources(nullptr, resources, 1);
}

bool ShootMdiFrame(CShotApp& app, const std::string& out, bool check)
{
    if (!app.InitInstance())
    {
        fprintf(stderr, "plumera-shots: the main frame did not load\n");
        return false;
    }
    app.OnFileNew();
    app.OnFileNew();
    auto* main = static_cast<CMDIFrameWnd*>(app.m_pMainWnd);
    main->MDITile();
    main->UpdateWindow();
    // Both sheets' colours: both children's views painted; the caption bars are there too.
    bool ok = Shoot(main->m_hWnd, out, "mdi-frame", check, {kSheetColours[0], kSheetColours[1], kCaptionBar});
    app.CloseAllDocuments(FALSE);
    main->DestroyWindow();
    app.m_pMainWnd = nullptr;
    return ok;
}

bool ShootDialog(const std::string& out, bool check)
{
    CDialog dialog(kDialogId);
    if (!dialog.Create(kDialogId))
    {
        fprintf(stderr, "plumera-shots: the dialog template did not make a dialog\n");
        return false;
    }
    dialog.CheckDlgButton(kCheckId, BST_CHECKED);
    dialog.ShowWindow(SW_SHOW);
    dialog.UpdateWindow();
    // The edit's white field on the dialog's face, under its caption bar.
    bool ok = Shoot(dialog.m_hWnd, out, "dialog", check, {RGB(0xFF, 0xFF, 0xFF), kCaptionBar});
    dialog.DestroyWindow();
    return ok;
}

} // namespace

bool ShootFramework(const std::string& out, bool check)
{
    RegisterResources();
    CShotApp app;
    bool ok = ShootMdiFrame(app, out, check);
    ok = ShootDialog(out, check) && ok;
    // The temporary window objects made meanwhile go before the application.
    CWnd::DeleteTempMap();
    return ok;
}

} // namespace shots
