#pragma once
// Command descriptions: every command that can stand on a menu, toolbar, tab or popup has one
// xBtnInfo with its ids, texts and image ids, and xBtnInfoList is the process-wide registry of
// them. Menus, bars and panels keep pointers to descriptions and never copy texts or images,
// so that one reload of the string table or of the image sets changes every place at once.
//
// The registry owns every description in its chain and every image set; the pointers others
// hold stay valid until CleanUp. Its maps are keyed by the low 16 bits of the ids: command ids
// that differ only above them are the same command here. Filled on the start-up thread before
// the frame exists, read on the user-interface thread; only the image list locks (sets may be
// registered from start-up workers).
#include <afxcoll.h>
#include <functional>
#include "base/znocopy.h"
#include "base/zstring.h"
#include "ui/frame/xbitmap.h"

class esTopTable;

// Text flags of a description, set by ResetText.
enum : WORD
{
    XBTN_TEXT_CAPTION = 0x1,
    XBTN_TEXT_SHORT = 0x2,
    XBTN_TEXT_COLUMN3 = 0x4,
    XBTN_TEXT_KEY = 0x8,
};

class xBtnInfo
{
public:
    xBtnInfo();
    xBtnInfo(UINT commandId, WORD contextId);
    // Every field is copied, the chain link included; the registry clears the link of what it
    // is given.
    xBtnInfo(const xBtnInfo&) = default;
    xBtnInfo& operator=(const xBtnInfo&) = default;
    virtual ~xBtnInfo() {}
    // Descriptions draw nothing of their own.
    virtual void Draw(CDC*, RECT*) {}

    // The large or the small image id: set index << 16 | position, -1 for none.
    int GetImageID(BOOL large) const { return large ? m_nLargeImage : m_nSmallImage; }
    void SetImageID(int id, BOOL large) { (large ? m_nLargeImage : m_nSmallImage) = id; }
    // Each negative image id takes the other's.
    void CheckImageInfo(xBtnInfo* other);
    // Loads the texts of the row that rows maps the context id to (rows 0 to 3 are headings):
    // columns 1 caption, 2 short caption, 3 only flag 4, 4 key text. A caption still empty
    // becomes the context id in the tooltip's edit mode; a short caption still empty becomes
    // the caption. Without rows or table only these fallbacks apply.
    void ResetText(CMapWordToPtr* rows, esTopTable* table);

    UINT m_nID;
    WORD m_context;
    WORD m_flags;
    // The option word popup panels read (bit 0x1); 0 at construction.
    DWORD m_reserved;
    // Column 1: the caption a toolbar button shows.
    zwstr m_tip;
    // Column 2, else the caption: the text of menu items, tabs and large buttons; a backslash
    // breaks it where two lines are drawn.
    zwstr m_short;
    // Column 4: appended to the command's accelerator text.
    zwstr m_extra;
    // Appends the key text to the accelerator text, after ", " when that holds a text; a key
    // text the accelerator already names (in any letter case) is not said twice.
    void AppendKeyText(zwstr& accel) const;
    int m_nSmallImage;
    int m_nLargeImage;
    // The registry's chain.
    xBtnInfo* m_pNext;
    // The button kind toolbars build for the command (101-103, 308); 0 at construction.
    WORD m_wButtonType;
};

// The registry. Its only instance is the static chain m_button_info; everything else is static.
class xBtnInfoList
{
public:
    xBtnInfoList() : m_pFirst(nullptr), m_pLast(nullptr) {}
    // Deletes every description of the chain.
    ~xBtnInfoList();
    Z_NO_COPY(xBtnInfoList);

    // Registers a description, which the registry owns from now on. A second description of a
    // registered command id is deleted and must not be used; registering the registered one
    // again changes nothing.
    static void AddInfo(xBtnInfo* info);
    // Null when the id's low 16 bits are not registered.
    static xBtnInfo* Find(UINT commandId);
    // The last registered description with the context id; null when none.
    static xBtnInfo* FindFromContextID(UINT contextId);
    // Takes ownership of the set; its index in the image list.
    static int AddImage(xBaseImage* image);
    // The set an image id names; null when none.
    static xBaseImage* GetImage(int imageId);
    // Drops every set's renderings, so that they follow the current visual style.
    static void ResetImages();
    // Calls fn for every description of the command map, in the map's order.
    static void Enum(std::function<void(xBtnInfo*)> fn);
    // Loads every description's texts, in registration order.
    static void map(CMapWordToPtr* rows, esTopTable* table);
    // Deletes all image sets and descriptions and empties both maps.
    static void CleanUp();

    static xBtnInfoList m_button_info;
    static CMapWordToPtr m_command_map;
    static CMapWordToPtr m_context_map;
    static xImageList m_images;

protected:
    void Add(xBtnInfo* info);
    void remove_all_items();

    xBtnInfo* m_pFirst;
    xBtnInfo* m_pLast;
};
