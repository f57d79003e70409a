// The program's resource table.
#include "app/shell/epresources.h"
#include "app/shell/epmainframe.h"

namespace
{
constexpr WORD kCtrl = FVIRTKEY | FCONTROL;
constexpr WORD kShift = FVIRTKEY | FSHIFT;
constexpr WORD kLast = 0x80;

// The frame's default keys.
const ACCELTABLEENTRY kFrameKeys[] = {
    {FVIRTKEY, VK_ESCAPE, 923, 0},
    {kCtrl, 'N', 1857, 0},
    {kCtrl, 'O', 1858, 0},
    {kCtrl, 'P', 57607, 0},
    {kCtrl | FALT, 'I', 57609, 0},
    {kCtrl, 'S', 57603, 0},
    {kCtrl | FSHIFT, 'S', 57604, 0},
    {kCtrl, VK_F10, 34797, 0},
    {kShift, VK_F6, 34839, 0},
    {kShift, VK_F7, 34837, 0},
    {FVIRTKEY, VK_F5, 34778, 0},
    {kShift, VK_F5, 34779, 0},
    {kCtrl, 'Q', 33384, 0},
    {kCtrl | FSHIFT, 'Q', 33385, 0},
    {kCtrl, 'Y', 33031, 0},
    {kCtrl, 'Z', 33029, 0},
    {FVIRTKEY, VK_F4, 34830, 0},
    {kCtrl, VK_F11, 34831, 0},
    {FVIRTKEY, VK_F2, 34936, 0},
    {kCtrl, 'W', 5323, 0},
    {FVIRTKEY | kLast, VK_F1, 33004, 0},
};

// The splash (2072) and About (330) pictures, drawn by this project.
#include "app/shell/eppictures.inc"

const PlatformResource kResources[] = {
    {RT_ACCELERATOR, MAKEINTRESOURCEW(IDR_MAINFRAME), kFrameKeys, sizeof(kFrameKeys)},
    {u"PNG", MAKEINTRESOURCEW(2072), kSplashPng, sizeof(kSplashPng)},
    {u"PNG", MAKEINTRESOURCEW(330), kAboutPng, sizeof(kAboutPng)},
};

// The document strings: window title, document name, file-new name, filter name, filter
// extension, file type id, file type name.
const PlatformString kEnglish[] = {
    {IDR_MAINFRAME, u"Varnica"},
    {104, u"\nDocument\nPlumera\nVarnica Document(*.qrd)\n.qrd\nPlumera\nVarnica Document"},
    {105, u"\nDocument\nPlumera\nVarnica Graphics\n\nPlumera.Graphics\nVarnica Graphics"},
};
const PlatformString kChinese[] = {
    {IDR_MAINFRAME, u"Varnica"},
    {104, u"\n新建文档\nPlumera\nVarnica Document(*.qrd)\n.qrd\nPlumera\nVarnica 文档"},
    {105, u"\n新建文档\nPlumera\nVarnica Graphics\n\nPlumera.Graphics\nVarnica 图形"},
};
} // namespace

void epRegisterResources()
{
    PlatformRegisterResources(nullptr, kResources, (int)(sizeof kResources / sizeof kResources[0]));
    PlatformRegisterStrings(nullptr, LANGID_ENGLISH_US, kEnglish, (int)(sizeof kEnglish / sizeof kEnglish[0]));
    PlatformRegisterStrings(nullptr, LANGID_CHINESE_SIMPLIFIED, kChinese, (int)(sizeof kChinese / sizeof kChinese[0]));
}
