// The keyboard manager's tables and the shortcut texts of their entries.
#include "ui/frame/xbarsupport.h"

#include <string>

HACCEL xKeyboardManager::m_hAccel = nullptr;
ACCEL* xKeyboardManager::m_lpAccel = nullptr;
int xKeyboardManager::m_nAccelSize = 0;
HACCEL xKeyboardManager::m_hAccelDefault = nullptr;
ACCEL* xKeyboardManager::m_lpAccelDefault = nullptr;
int xKeyboardManager::m_nAccelDefaultSize = 0;
HACCEL xKeyboardManager::m_hAccelLoaded = nullptr;

void xKeyboardManager::CleanUp()
{
    // A handle the frame handed over is no resource of ours: only our own load is released.
    if (m_hAccelLoaded && m_hAccelLoaded == m_hAccel) ::DestroyAcceleratorTable(m_hAccelLoaded);
    m_hAccelLoaded = nullptr;
    delete[] m_lpAccel;
    m_lpAccel = nullptr;
    delete[] m_lpAccelDefault;
    m_lpAccelDefault = nullptr;
}

BOOL xKeyboardManager::LoadMainAccelTable(UINT nID)
{
    // The first main table wins. This overload reports FALSE when one is set, while the handle
    // overload reports TRUE, so the two results cannot be read alike.
    if (m_hAccel) return FALSE;
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEW(nID), RT_ACCELERATOR);
    if (!module) return FALSE;
    HACCEL table = ::LoadAcceleratorsW(module, MAKEINTRESOURCEW(nID));
    if (!table) return FALSE;
    SetAccelTable(m_lpAccel, m_hAccel, m_nAccelSize, table);
    // Marks the table as the manager's own, which is what allows CleanUp to destroy it.
    m_hAccelLoaded = table;
    return TRUE;
}

BOOL xKeyboardManager::LoadMainAccelTable(HACCEL accel)
{
    if (m_hAccel) return TRUE;
    if (!accel) return FALSE;
    SetAccelTable(m_lpAccel, m_hAccel, m_nAccelSize, accel);
    return TRUE;
}

void xKeyboardManager::SetAccelTable(ACCEL*& entries, HACCEL& handle, int& count, HACCEL source)
{
    // The handle serves as the key of the copy: repeated lookups for one table cost no new copy.
    if (source == handle) return;
    delete[] entries;
    entries = nullptr;
    // With a null buffer the call only returns the number of entries, which sizes the array for
    // the second call.
    count = source ? ::CopyAcceleratorTableW(source, nullptr, 0) : 0;
    if (count > 0)
    {
        entries = new ACCEL[(size_t)count];
        ::CopyAcceleratorTableW(source, entries, count);
    }
    else
        count = 0;
    handle = source;
}

BOOL xKeyboardManager::FindAccelerator(UINT cmd, zwstr& text, ACCEL* entries, int count)
{
    // CleanUp frees the entries but leaves the count, so this test keeps the loop away from a null
    // array.
    if (!entries) return FALSE;
    for (int i = 0; i < count; ++i)
        if (entries[i].cmd == cmd)
        {
            xKeyHelper(&entries[i]).Format(text);
            return TRUE;
        }
    return FALSE;
}

BOOL xKeyboardManager::FindAccelerator(UINT cmd, zwstr& text, CFrameWnd* frame)
{
    text.Empty();
    if (!frame) return FALSE;
    // An MDI main frame is replaced by its active child, whose document decides which table
    // applies.
    if (dynamic_cast<CMDIFrameWnd*>(frame)) frame = frame->GetActiveFrame();
    if (!frame) return FALSE;
    if (CDocument* doc = frame->GetActiveDocument())
    {
        if (HACCEL own = doc->GetDefaultAccelerator())
        {
            // One default copy serves all documents and frames, so it is replaced whenever the
            // lookup moves to another table.
            SetAccelTable(m_lpAccelDefault, m_hAccelDefault, m_nAccelDefaultSize, own);
            if (FindAccelerator(cmd, text, m_lpAccelDefault, m_nAccelDefaultSize)) return TRUE;
        }
        return FindAccelerator(cmd, text, m_lpAccel, m_nAccelSize);
    }
    // Without a document only the frame's own table is searched; the main table is not consulted.
    HACCEL table = frame->GetDefaultAccelerator();
    if (!table) return FALSE;
    SetAccelTable(m_lpAccelDefault, m_hAccelDefault, m_nAccelDefaultSize, table);
    return FindAccelerator(cmd, text, m_lpAccelDefault, m_nAccelDefaultSize);
}

void xKeyHelper::Format(zwstr& text) const
{
    text.Empty();
    if (!m_lpAccel) return;
    // The modifiers come in a fixed order, whatever the entry: control, shift and S give
    // "Ctrl+Shift+S" where the keyboard layout names the keys so.
    if (m_lpAccel->fVirt & FCONTROL) AddVirtKeyStr(text, VK_CONTROL, FALSE);
    if (m_lpAccel->fVirt & FSHIFT) AddVirtKeyStr(text, VK_SHIFT, FALSE);
    if (m_lpAccel->fVirt & FALT) AddVirtKeyStr(text, VK_MENU, FALSE);
    // Without FVIRTKEY the key is a character code. Code 27, the escape character, has no visible
    // form and adds nothing.
    if (m_lpAccel->fVirt & FVIRTKEY)
        AddVirtKeyStr(text, m_lpAccel->key, TRUE);
    else if (m_lpAccel->key != 27)
    {
        // The low byte as a character, zero-extended: codes above 127 stay characters.
        const WCHAR ch[2] = {(WCHAR)(BYTE)(m_lpAccel->key & 0xFF), 0};
        text += ch;
    }
}

void xKeyHelper::AddVirtKeyStr(zwstr& text, UINT vk, BOOL last) const
{
    const UINT scan = ::MapVirtualKeyExW(vk, MAPVK_VK_TO_VSC, ::GetKeyboardLayout(0));
    // Builds the value a key message would carry, as GetKeyNameText expects: the scan code from
    // bit 16 and a repeat count of 1. Scan code 0x1F gives 0x1F0001.
    LONG data = (LONG)(scan * 0x10000 + 1);
    // The extended-key bit; without it the lookup would name the numeric keypad's keys instead.
    if (vk >= VK_PRIOR && vk <= VK_HELP) data |= 0x01000000; // the navigation block's keys
    std::u16string name;
    if (vk == VK_PAUSE)
        name = u"Pause";
    else
    {
        WCHAR buffer[51] = {};
        ::GetKeyNameTextW(data, buffer, 50);
        name = buffer;
    }
    // Evens out the driver's spelling: all letters go to lower case, then the first one to upper,
    // so "PAGE DOWN" becomes "Page down". Only A to Z are touched.
    for (char16_t& c : name)
        if (c >= u'A' && c <= u'Z') c = (char16_t)(c + 0x20);
    for (char16_t& c : name)
        if (c >= u'a' && c <= u'z')
        {
            c = (char16_t)(c - 0x20);
            break;
        }
    // These three keys are shown by their shifted signs, whether or not the entry includes Shift.
    if (name == u",")
        name = u"<";
    else if (name == u".")
        name = u">";
    else if (name == u"/")
        name = u"?";
    text += name.c_str();
    if (!last) text += u"+";
}
