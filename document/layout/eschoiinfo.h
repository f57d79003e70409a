#pragma once
// The choice arrangement of a choice paragraph: the options of a multiple-choice question, each
// introduced by a choice label, stand in cells that share common column positions.
//
// The arrangement cuts the choice area into cells (a label starts one, a column tab or a
// paragraph end closes one), then looks for the largest number of columns per line (4, 3, 2 or
// 1) for which every line fits its width: a cell other than the last of its line takes whole
// column units of (width + minimum offset), the last one must end within the requested columns
// (it may reach into the right space). The composer (esConner) owns it for one paragraph pass,
// composes each cell as one run and at the paragraph's end shifts the cells onto the columns.
#include <windows.h>
#include <vector>
#include "base/znocopy.h"

class esPara;
class esParaRow;
class esStyleSheet;

// One cell of the arrangement.
struct ESCHOI
{
    enum : DWORD
    {
        COLUMN_MASK = 0xF,
        LINE_END = 0x10,
        LABEL = 0x20,
        TAB_END = 0x40,
        TAB_SIZE = 0x80,
    };
    int nStart = 0;
    // Inclusive; the text length for the last cell.
    int nEnd = 0;
    // Bits 0-3 the 1-based column once arranged, bits 4-7 above, bits 8-31 the cell's width.
    DWORD dwPacked = 0;
    // The row holding the cell's start, once the paragraph is finished. Borrowed.
    esParaRow* pRow = nullptr;

    int Column() const { return (int)(dwPacked & COLUMN_MASK); }
    void SetColumn(int column) { dwPacked = (dwPacked & ~(DWORD)COLUMN_MASK) | ((DWORD)column & COLUMN_MASK); }
    int Width() const { return (int)(dwPacked >> 8); }
    void SetWidth(int width) { dwPacked = (dwPacked & 0xFF) | ((DWORD)(width < 0 ? 0 : width) << 8); }
    int Is(DWORD bit) const { return (dwPacked & bit) ? 1 : 0; }
};

class esChoiInfo
{
public:
    // requested 0 stands for 4 columns.
    esChoiInfo(int firstOffset, int firstLabel, int areaStart, int requested, int areaWidth, int rightSpace,
               int minOffset);
    Z_NO_COPY(esChoiInfo);

    // Cuts the cells from the first label to the end of the text; tabs get their kinds on the way
    // (block 3, column 2 in a columned paragraph, else 0).
    void Build(esPara* para, esStyleSheet* sheet);
    // 1 when every line of cells fits with the columns now in use; the cells are numbered into
    // their columns on the way. One column always fits (its cells are dropped).
    int Fits();
    // Fewer columns: 5 and more become 4, 4 become 3 (2 with at most four cells), 3 become 2,
    // 2 and 1 become 1.
    void Reduce();
    // The cell holding the index, null when none does (the first cell starting after it stops).
    ESCHOI* FindCell(int index);

    // The character at index loses its extra offset and the characters after it move back: a
    // measured tab through the text model, any other character by itself.
    static void RemoveOffset(esPara* para, int index);
    // Tabs of a columned paragraph are column tabs: paragraph flag 0x40, or choice columns set
    // with paragraph flag 0x10 or 0x20.
    static int IsColumned(const esPara* para);
    // Bits 27-28 of the character's record.
    static void SetTabKind(esPara* para, int index, int kind);
    static int GetTabKind(const esPara* para, int index);

    int GetRequested() const { return m_byRequested ? m_byRequested : 4; }
    int GetUnit() const { return m_nUnit; }
    int GetCellCount() const { return (int)m_cells.size(); }
    ESCHOI& GetCell(int i) { return m_cells[(size_t)i]; }

    int m_nFirstOffset;
    int m_nFirstLabel;
    int m_nAreaStart;
    int m_nUnit = 0;
    int m_nAreaWidth;
    int m_nRightSpace;
    int m_nMinOffset;
    int m_nLabelWidth = 0;
    WORD m_wLineCount = 0;
    BYTE m_byColumns = 1;
    BYTE m_byRequested;
    std::vector<ESCHOI> m_cells;
};
