#pragma once
// What the exam style dialog's pages write into an exam style: the byte edits, the boxes, the
// column index, the bracket lists and texts, the true/false marks and the option labels' preview
// text, each with the refresh flags the preview document must lay out again by.
#include <windows.h>

#include "base/zstring.h"

class esQuesStyle;

namespace esExamPages
{
// The numeric edits of the three pages; each holds one byte of a settings word, in tenths.
enum eByte
{
    kQuestionDistance,  // general: word 1 bits 0-7
    kChoiceRightSpace,  // choice: word 1 bits 8-15
    kOptionDistance,    // choice: word 2 bits 16-23
    kOptionExtraSpace,  // choice: word 2 bits 24-31
    kChoiceBoxWidth,    // choice: word 1 bits 20-27
    kBlankDefaultWidth, // blank: word 3 bits 0-7
    kBlankAlignWidth,   // blank: word 3 bits 8-15
    kBlankMinMargin,    // blank: word 2 bits 0-7
    kBlankMinWidth,     // blank: word 2 bits 8-15
    kByteCount
};

// The edits' limits and the refresh their change sends.
struct ByteField
{
    int word;
    int shift;
    int minimum;
    int maximum;
    DWORD refresh;
};
const ByteField& GetByteField(eByte field);
int GetByte(const esQuesStyle& style, eByte field);
// A notified value is stored as value & 0xFF; the refresh flags.
DWORD SetByte(esQuesStyle& style, eByte field, long value);

// The pages' check boxes, each one bit of a settings word.
enum eBox
{
    kThickUnderline,      // general: word 3 bit 24
    kCompressBrackets,    // general: word 3 bit 26
    kLevel1InNavigation,  // general: word 1 bit 29 (at OK)
    kLevel2InNavigation,  // general: word 1 bit 30 (at OK)
    kLevel3InNavigation,  // general: word 1 bit 31 (at OK)
    kHideAnswersOnExport, // general without a document: word 3 bit 17 (at OK)
    kLargeMarks,          // choice: word 3 bit 25
    kChoiceUnderline,     // choice: word 3 bit 16
    kChoiceTriangle,      // choice: word 3 bit 23
    kBlankUnderline,      // blank: word 3 bit 21
    kBlankTriangle,       // blank: word 3 bit 22
    kHideWhenPlaying,     // blank: word 1 bit 28
    kOwnHiddenHeight,     // blank: word 3 bit 30
    kUniformHeight,       // blank: word 3 bit 29, shown inverted
    kBoxCount
};
// 1 when the box shows ticked.
int GetBox(const esQuesStyle& style, eBox box);
// Stores the box's state; the refresh flags.
DWORD SetBox(esQuesStyle& style, eBox box, int ticked);

// The default number of option columns: the combo index & 7 in word 4 bits 0-2; no refresh.
int GetColumns(const esQuesStyle& style);
void SetColumns(esQuesStyle& style, long index);

// The bracket combo boxes' lists.
int GetBracketCount();
const WCHAR* GetLeftBracket(int index);
const WCHAR* GetRightBracket(int index);
// Which pair of strings a page's brackets edit: the choice box's (1, 2) or the blank box's (5, 6).
enum eBrackets
{
    kChoiceBrackets,
    kBlankBrackets
};
// A list item chosen: its text trimmed at both ends becomes the string, returned for the edit.
zwstr ChooseBracket(esQuesStyle& style, eBrackets pair, int right, const WCHAR* item);
// Typed into the combo's edit: the text as it stands.
void TypeBracket(esQuesStyle& style, eBrackets pair, int right, const WCHAR* text);
// Refresh 1 for the choice page's brackets, 2 for the blank page's.
DWORD GetBracketRefresh(eBrackets pair);

// A character chosen for the true or false mark: below 32 ignored (0 returned), a space restores
// "T" or "F"; else it becomes the mark. 1 when the mark was written.
int SetMark(esQuesStyle& style, int trueMark, WCHAR chosen);

// The option labels' preview: prefix, label, suffix and a space per label from the first, ending
// as soon as the text is longer than 14 characters (at most eight labels).
zwstr BuildLabelPreview(const esQuesStyle& style);

// The general page without a document: the question distance is fixed at 2.0.
void FixDistanceWithoutDocument(esQuesStyle& style);
} // namespace esExamPages
