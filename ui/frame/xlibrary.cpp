// The library's load: its process-wide objects, built here in this order and destroyed in
// reverse at unload, then the entry point that joins the library to MFC's extension chain.
// Objects of classes that the library gains later take their place in this order.
#include "base/znocopy.h"
#include "ui/frame/xlibrary.h"
#include "base/zsystem.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xbuttonvalue.h"
#include "ui/frame/xcmdui.h"

#include <cstdlib>

// ---------------------------------------------------------------- the objects, in load order

// The names are registered exactly as spelt: a name does not always repeat its identifier.
const UINT WQM_CREATETOOLBAR = ::RegisterWindowMessageW(u"WQTOOLBAR_CREATE");
const UINT WQM_CUSTOMIZEHELP = ::RegisterWindowMessageW(u"WQTOOLBAR_CUSTOMIZEHELP");
const UINT WQM_CUSTOMIZETOOLBAR = ::RegisterWindowMessageW(u"WQTOOLBAR_CUSTOMIZE");
const UINT WQM_DELETETOOLBAR = ::RegisterWindowMessageW(u"WQTOOLBAR_DELETE");
const UINT WQM_GETDOCUMENTCOLORS = ::RegisterWindowMessageW(u"WQTOOLBAR__GETDOCUMENTCOLORS");
const UINT WQM_RESETCONTEXTMENU = ::RegisterWindowMessageW(u"WQTOOLBAR_RESETCONTEXTMENU");
const UINT WQM_RESETKEYBOARD = ::RegisterWindowMessageW(u"WQTOOLBAR_RESETKEYBAORD");
const UINT WQM_RESETMENU = ::RegisterWindowMessageW(u"WQTOOLBAR_RESETMENU");
const UINT WQM_RESETTOOLBAR = ::RegisterWindowMessageW(u"WQTOOLBAR_RESETTOOLBAR");
const UINT WQM_SHOWREGULARMENU = ::RegisterWindowMessageW(u"WQTOOLBAR_SHOWREGULARMENU");
const UINT WQM_TOOLBARMENU = ::RegisterWindowMessageW(u"WQTOOLBAR_POPUPMENU");

xBtnInfoList xBtnInfoList::m_button_info;
CMapWordToPtr xBtnInfoList::m_command_map(10);
CMapWordToPtr xBtnInfoList::m_context_map(10);
xImageList xBtnInfoList::m_images;

UINT xCommandParameters::m_nCmdID = 0;
int xCommandParameters::m_intParam = 0;
DWORD xCommandParameters::m_dwParam = 0;
CString xCommandParameters::m_strParam;

xHighlightManager xBaseControlPanel::m_hit_manager;

namespace xlibrary_detail
{
const UINT g_documentColorsMessage = ::RegisterWindowMessageW(u"WQTOOLBAR__GETDOCUMENTCOLORS");
} // namespace xlibrary_detail

CString xWinApp::m_strRegSection(u"Workspace");

xVisualManager* xVisualManager::m_pInstance = nullptr;

GLOBAL_DATA globalData;

CObList xVisualControl::m_CoolButtons;

// ---------------------------------------------------------------- the entry point

namespace xlibrary_detail
{
// Its address is the library's module handle.
const char g_moduleAnchor = 0;
AFX_EXTENSION_MODULE g_module;

// Stands in for the loader: the entry point runs once the objects above exist, and its detach
// runs before they are destroyed.
class LoadHook
{
public:
    LoadHook()
    {
        if (xWidgoraDllMain(xWidgoraInstance(), DLL_PROCESS_ATTACH, nullptr)) return;
        // A library that refuses to load takes the program with it, as the loader would.
        PlatformDiagnostic("widgora", "the library could not join the framework's extension chain");
        std::_Exit(EXIT_FAILURE);
    }
    ~LoadHook() { xWidgoraDllMain(xWidgoraInstance(), DLL_PROCESS_DETACH, nullptr); }
    Z_NO_COPY(LoadHook);
};
const LoadHook g_loadHook;
} // namespace xlibrary_detail

UINT xGetDocumentColorsMessage()
{
    return xlibrary_detail::g_documentColorsMessage;
}

HINSTANCE xWidgoraInstance()
{
    return reinterpret_cast<HINSTANCE>(const_cast<char*>(&xlibrary_detail::g_moduleAnchor));
}

AFX_EXTENSION_MODULE& xWidgoraModule()
{
    return xlibrary_detail::g_module;
}

BOOL xWidgoraDllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        if (!AfxInitExtensionModule(xlibrary_detail::g_module, instance)) return FALSE;
        // An application library, not a system one; the chain owns it until the detach.
        new CDynLinkLibrary(xlibrary_detail::g_module, FALSE);
    }
    else if (reason == DLL_PROCESS_DETACH)
        AfxTermExtensionModule(xlibrary_detail::g_module);
    return TRUE;
}

// ---------------------------------------------------------------- resources and lengths

xLocalResource::xLocalResource() : m_hOld(AfxGetResourceHandle())
{
    AfxSetResourceHandle(xWidgoraModule().hResource);
}

xLocalResource::~xLocalResource()
{
    AfxSetResourceHandle(m_hOld);
}

const xLengths& xGetLengths()
{
    static const xLengths lengths = []
    {
        xLengths l;
        l.tabMargin = zPixel(5);
        l.dockFreeCx = zPixel(100);
        l.dockFreeCy = zPixel(100);
        l.m_nMiniUnitSize = zPixel(30);
        l.unitWidth = zPixel(240);
        l.docTabTextInset = zPixel(9);
        l.docTabCloseWidth = zPixel(16);
        l.docTabLeftMargin = zPixel(25);
        l.docTabRightReserve = zPixel(50);
        l.m_cxOffset = zPixel(3);
        l.dockCaptionHeight = zPixel(16);
        l.statusZoomUnit = zPixel(4);
        l.statusIconGap = zPixel(2);
        l.db_boder = zPixel(5);
        l.db_page_hegith = zPixel(180);
        l.db_page_width = zPixel(180);
        l.buttonTextGap = zPixel(2);
        l.buttonLineHeight = zPixel(13);
        l.buttonSideInset = zPixel(3);
        l.m_nButtonSize = zPixel(22);
        l.containerIconGap = zPixel(3);
        l.containerTabInflate = zPixel(4);
        l.containerPopoutSpacing = zPixel(6);
        l.containerTabWidth = zPixel(80);
        l.containerTabWidthSmall = zPixel(55);
        l.containerTabWidthMin = zPixel(20);
        l.controlInset = zPixel(6);
        l.toolbarGap = zPixel(2);
        l.toolbarGapWide = zPixel(4);
        l.videoThumbRadius = zPixel(3);
        l.videoGrooveInset = zPixel(8);
        l.tipMargin = zPixel(6);
        l.tipGap = zPixel(3);
        l.splitterWidth = zPixel(3);
        l.splitterGap = zPixel(3);
        l.popupWidth = zPixel(122);
        l.popupHeight = zPixel(120);
        l.menuMinWidth = zPixel(50);
        l.smallImage = zPixel(16) < 16 ? 16 : zPixel(16);
        l.largeImage = zPixel(32);
        return l;
    }();
    return lengths;
}
