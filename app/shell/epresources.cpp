// The program's resource table.
#include "app/shell/epresources.h"
#include "app/shell/epcommandids.h"
#include "app/shell/ephelper.h"
#include "app/shell/eplanguage.h"
#include "app/shell/epmainframe.h"
#include "app/shell/epstartpage.h"
#include "app/view/epdocview.h"
#include "app/shell/services/epkeytable.h"
#include "app/view/epview.h"

namespace
{
// The frame's default keys. The commands still given by number (34778, 34779, 34797, 34837,
// 34839, 34936) get their names with the view parts that handle them.
constexpr epKeyRow kFrameRows[] = {
    {VK_ESCAPE, 0, epcmd::kCancel},
    {'N', FCONTROL, EP_ID_FILEPANEL_NEW},
    {'O', FCONTROL, EP_ID_FILEPANEL_OPEN},
    {'P', FCONTROL, ID_FILE_PRINT},
    {'I', FCONTROL | FALT, ID_FILE_PRINT_PREVIEW},
    {'S', FCONTROL, ID_FILE_SAVE},
    {'S', FCONTROL | FSHIFT, ID_FILE_SAVE_AS},
    {VK_F10, FCONTROL, 34797},
    {VK_F6, FSHIFT, 34839},
    {VK_F7, FSHIFT, 34837},
    {VK_F5, 0, 34778},
    {VK_F5, FSHIFT, 34779},
    {'Q', FCONTROL, epcmd::kCaptureNow},
    {'Q', FCONTROL | FSHIFT, epcmd::kCaptureAfterRest},
    {'Y', FCONTROL, EP_ID_EDIT_REDO_STEP},
    {'Z', FCONTROL, EP_ID_EDIT_UNDO_STEP},
    {VK_F4, 0, EP_ID_COMPACT_MODE},
    {VK_F11, FCONTROL, EP_ID_ABOUT_DOC_TAB},
    {VK_F2, 0, 34936},
    {'W', FCONTROL, EP_ID_CLOSE_WINDOW},
    {VK_F1, 0, epcmd::kHelp},
};
constexpr auto kFrameKeys = epStoredKeys(kFrameRows);

// The splash (2072), About (330) and placeholder (1962) pictures, drawn by this project.
#include "app/shell/eppictures.inc"

const PlatformResource kResources[] = {
    {RT_ACCELERATOR, MAKEINTRESOURCEW(IDR_MAINFRAME), kFrameKeys.data(), sizeof(kFrameKeys)},
    {u"PNG", MAKEINTRESOURCEW(2072), kSplashPng, sizeof(kSplashPng)},
    {u"PNG", MAKEINTRESOURCEW(330), kAboutPng, sizeof(kAboutPng)},
    {u"PNG", MAKEINTRESOURCEW(1962), kPlaceholderPng, sizeof(kPlaceholderPng)},
};

// The document strings: window title, document name, file-new name, filter name, filter
// extension, file type id, file type name.
// The application's title (AFX_IDS_APP_TITLE) is the product's name in every language: the
// framework's message boxes carry it, as the program's own do.
const PlatformString kEnglish[] = {
    {IDR_MAINFRAME, u"Varnica"},
    {AFX_IDS_APP_TITLE, u"Varnica"},
    {104, u"\nDocument\nPlumera\nVarnica Document(*.qrd)\n.qrd\nPlumera\nVarnica Document"},
    {105, u"\nDocument\nPlumera\nVarnica Graphics\n\nPlumera.Graphics\nVarnica Graphics"},
};
const PlatformString kChinese[] = {
    {IDR_MAINFRAME, u"Varnica"},
    {AFX_IDS_APP_TITLE, u"Varnica"},
    {104, u"\n新建文档\nPlumera\nVarnica 文档(*.qrd)\n.qrd\nPlumera\nVarnica 文档"},
    {105, u"\n新建文档\nPlumera\nVarnica Graphics\n\nPlumera.Graphics\nVarnica 图形"},
};
const PlatformString kKorean[] = {
    {IDR_MAINFRAME, u"Varnica"},
    {AFX_IDS_APP_TITLE, u"Varnica"},
    {104, u"\n새 문서\nPlumera\nVarnica 문서(*.qrd)\n.qrd\nPlumera\nVarnica 문서"},
    {105, u"\n새 문서\nPlumera\nVarnica Graphics\n\nPlumera.Graphics\nVarnica 그래픽"},
};
} // namespace

void epRegisterResources()
{
    PlatformRegisterResources(nullptr, kResources, (int)(sizeof kResources / sizeof kResources[0]));
    PlatformRegisterStrings(nullptr, LANGID_ENGLISH_US, kEnglish, (int)(sizeof kEnglish / sizeof kEnglish[0]));
    PlatformRegisterStrings(nullptr, LANGID_CHINESE_SIMPLIFIED, kChinese, (int)(sizeof kChinese / sizeof kChinese[0]));
    PlatformRegisterStrings(nullptr, LANGID_KOREAN, kKorean, (int)(sizeof kKorean / sizeof kKorean[0]));
    epRegisterDialogTexts();
    epRegisterMarkBitmaps();
}
