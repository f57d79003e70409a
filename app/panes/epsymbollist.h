#pragma once
// One symbol group in memory: the symbols of one stream of a resource library file, the
// selected one, the view mode the group is shown in, the private style sheet the symbols'
// styles index, and the cells of the last layout. The list owns its symbols (a chain through
// epSbGrap::next) and its sheet.
//
// The list stream (the payload of a kind-6 item): BYTE 6, DWORD version, WORD count, WORD
// reserved, BYTE mode; when count > 0 the sheet, the reserved WORD again, then per symbol a
// BYTE kind (4 graphic, 5 text), its record and its extra block. A symbol data block (the
// clipboard's "YRK Graphics"/"YRK Text" and items of kind 4 and 5): BYTE kind (+0x40 named,
// +0x80 with an icon), DWORD version, the sheet, the symbol's data, the name, the icon.
//
// Libraries come from anywhere: every reader works on a bounded buffer, counts are capped by
// the bytes left, and a damaged stream or block gives an unavailable list or null, never a
// crash. User-interface thread only.
#include <unordered_map>
#include <vector>

#include <windows.h>

#include "app/panes/epsbgrap.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/style/esstylesheet.h"

class zArchive;
class zBaseBuffer;
class CDC;
class CWnd;
class CToolTipCtrl;

class epSymbolList
{
public:
    epSymbolList();
    virtual ~epSymbolList();
    Z_NO_COPY(epSymbolList);

    // Reads the list from its stream; unavailable (and empty) when anything fails.
    void Load();
    // Writes the list back into its existing stream; 0 when the file, folder or stream is missing.
    int Save();
    // The list stream after the kind byte and the version (loading), or whole (storing).
    void Serialize(zArchive& ar, DWORD version);
    void Clear();
    // The mode (0-5) in the mode byte's high four bits; the low four are kept.
    void SetViewMode(int mode);
    int GetViewMode() const { return modeByte >> 4; }
    // Before the symbol at position (0 first; -1 or past the end appends); the symbol is selected.
    void InsertAt(epSbGrap* symbol, int position);
    // Unlinks and deletes a member; nothing for a symbol of no list of this one.
    void Remove(epSbGrap* symbol);
    int GetSelIndex() const;
    int SelectAt(int position);
    epSbGrap* GetAt(int position) const;
    int IndexOf(const epSbGrap* symbol) const;
    void CollectStyles(esStyleSheet* into);

    // Storing: the data block of symbol; loading: one graphic symbol (a resource item of kind 4)
    // whose kind byte and version the caller has read. 0 only when loading failed.
    int SerializeSymbol(zArchive& ar, epSbGrap* symbol, DWORD version);
    // The symbol's data block in a movable global block the caller frees; null for a symbol
    // that is not this list's.
    HGLOBAL MakeSymbolData(epSbGrap* symbol);
    // A new, unlinked symbol whose styles index this list's sheet; null for an unknown kind or
    // a refused version (message 2597 shown).
    epSbGrap* ReadSymbolData(HGLOBAL block);
    // A new list holding the one symbol of a data block, selected and moved to the origin; null
    // when the block cannot be read.
    static epSymbolList* FromSymbolData(zBaseBuffer* buffer);
    static epSymbolList* FromBytes(const void* data, size_t size);
    // The clipboard's "YRK Graphics" data, else its "YRK Text" data, as FromSymbolData.
    static epSymbolList* FromClipboard(CWnd* owner);
    // The source's first symbol, named through the symbol name dialog (not for a text symbol in
    // mode 5), copied into this list at position and saved (message 2055 when saving fails).
    int AddSymbol(CWnd* wnd, epSymbolList* source, int position);
    int Paste(CWnd* wnd);
    // The clipboard's symbol in place of the one at position (-1: the selected one), after the
    // replace dialog's OK.
    int ReplaceFromClipboard(CWnd* wnd, int position);
    // The symbol name dialog in edit mode; on OK the list is saved.
    int EditSymbol(CWnd* wnd, epSbGrap* symbol);

    // ---- view modes, layout and drawing (epsymbollist_draw.cpp)
    // The preview tip's cell of the list's mode.
    SIZE GetCellSize() const;
    // The tool box's cell for the cell width w.
    SIZE GetItemSize(int w) const;
    static int GetGap(int mode, int across);
    // The tool box's cell width of a mode (the whole width in mode 5).
    static int GetItemWidth(int mode);
    // The tool box's layout for the content width; the rows hidden below the visible height.
    int Layout(int width, int clientHeight, int needed);
    // The preview tip's grid of at most five columns; its size.
    SIZE LayoutGrid();
    epSbGrap* HitTest(int firstRow, POINT point, RECT* cellOut) const;
    int HitTestGrid(POINT point, const RECT& rect) const;
    void DrawItem(CDC* dc, epSbGrap* symbol, const RECT& cell, int mode, int highlighted);
    void Draw(CDC* dc, const RECT& clip, int firstRow, int showSelection);
    void DrawGrid(CDC* dc, const RECT& rect, int key, int hotIndex, int pressed);
    void SetTooltips(CWnd* window, CToolTipCtrl* tooltip);

    static constexpr BYTE kListKind = 6;
    static constexpr DWORD kListVersion = 0x02000837;
    static constexpr BYTE kGraphicKind = 4;
    static constexpr BYTE kTextKind = 5;
    static constexpr BYTE kNamedBit = 0x40;
    static constexpr BYTE kIconBit = 0x80;

    epSbGrap* selected = nullptr; // a member or null
    epSbGrap* first = nullptr;    // owned chain
    int visibleHeight = 0;
    zwstr filePath;
    zwstr folderPath;
    zwstr streamName;
    int rowPitch = 0;
    int laidOut = 0;
    int unavailable = 1;
    BYTE modeByte = 0x41;
    WORD reserved = 1;
    WORD count = 0;
    int columns = 1;
    int rows = 1;
    esStyleSheet sheet;

    // What the tool box drawing of each symbol left in its cell, kept so that the next full
    // drawing copies the pixels instead of drawing the shapes again. Any change of the list,
    // its mode or its symbols forgets them all.
    // The pixels the drawing changed, as runs of a row: cell row, first column, length, and
    // where the run's pixels start in pixels.
    struct PictureRun
    {
        int y, x, length;
        size_t at;
    };
    struct Picture
    {
        int width = 0, height = 0, mode = -1, selected = 0;
        DWORD background = 0;
        std::vector<PictureRun> runs;
        std::vector<DWORD> pixels;
    };
    std::unordered_map<const epSbGrap*, Picture> pictures;
    void ForgetPictures() { pictures.clear(); }
    // Keeps what drawing the symbol changed in its cell; drawn is the cell's first pixel, stride
    // the bytes between rows, before the cell's pixels before the drawing.
    void KeepPicture(const epSbGrap* symbol, const RECT& cell, const DWORD* drawn, long stride,
                     const std::vector<DWORD>& before, int mode, int isSelected, DWORD background);

private:
    // Reads the data block's sheet and the symbol's data into this list's sheet.
    void ReadBlockBody(zArchive& ar, epSbGrap* symbol, DWORD version);
    // Moves the symbol so that its content starts at the origin.
    static void MoveToOrigin(epSbGrap* symbol);
    void ReadBody(zArchive& ar, DWORD version);
    void WriteBody(zArchive& ar);
};

// The list file "Symbols.lst" of the symbol tool box's groups: captions, library paths (upper
// case, relative to the data folder from its backslash) and folder paths.
struct epSymbolGroupEntry
{
    zwstr caption;
    zwstr filePath;
    zwstr folderPath;
};

class epSymbolListFile
{
public:
    // The data folder's "Symbols.lst".
    static zwstr GetPath();
    // The stored form of a library path and back.
    static zwstr StorePath(const zwstr& path, const zwstr& dataFolder);
    static zwstr LoadPath(const zwstr& stored, const zwstr& dataFolder);
    // Reads the groups (none for a missing or damaged file: what was read before the damage stays).
    static int Read(const zwstr& path, std::vector<epSymbolGroupEntry>& groups);
    // Writes through the platform's atomic save; 0 on failure (the old file stays).
    static int Write(const zwstr& path, const std::vector<epSymbolGroupEntry>& groups);
};
