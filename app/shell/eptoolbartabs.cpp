// The main toolbar's tabs as tables, one per tab in the order of its groups, every command by
// its name (epcommandids.h, <afxres.h>).
#include "app/shell/eptoolbartabs.h"

#include <afxres.h>

#include "app/shell/epcommandids.h"

namespace eptabs
{
namespace
{
using epbars::ColorOptions;
using namespace epcmd;

// The style words' bits.
constexpr DWORD kLarge = 0x2, kArrow = 0x40, kCaption = 0x80, kRow = 0x100, kColumn = 0x200, kMother = 0x800;
// Goes with the recent entry in `b`: kEmphasis, the one menu that sets this bit, passes
// kLastEmphasis as its recent command and also lists it as an item.
constexpr DWORD kRunsRecent = 0x10000;  // a click runs the menu's last choice
// The button starts out under its own command, so each menu with this bit lists that command again
// among its items; kExamMarks, for example, is both the button and the first item. Without that
// repeat, the first face could not be picked again from the pop-up.
constexpr DWORD kShowsRecent = 0x20000; // the button takes the face of the menu's last choice
// Kept apart from kArrow: menus without this bit, such as ID_EDIT_PASTE, have a command of their
// own to send from the button, while the fields, formula and shape-set buttons serve just to open
// their lists.
constexpr DWORD kWholePopup = 0x40000;  // the whole button opens the pop-up
// Combined by OR with a placement bit like the other style words: kPercent | kRow is 0x4000100.
constexpr DWORD kPercent = 0x4000000;   // a tune button over a range around zero
// 0x2 | 0x80 = 0x82, the usual style of a full-height button. It carries no kRow or kColumn.
constexpr DWORD kBig = kLarge | kCaption;
// 0x800 | 0x82 = 0x882. The entries after a heading belong under it by position alone, up to the
// next heading, large button or group, so a small button moved past one of those changes its
// owner.
constexpr DWORD kHeading = kMother | kBig; // a mother button heading the small buttons after it

// The framework's find and replace commands, which its resource header leaves out.
constexpr UINT kEditFind = 0xE124, kEditReplace = 0xE129;
// The commands of the font item's face and size boxes.
constexpr UINT kFontFaceBox = 33111, kFontSizeBox = 33112;

// The group captions, tab by tab.
constexpr UINT kGroupClipboard = 9840, kGroupEditing = 9841, kGroupInputMode = 9842, kGroupFont = 9843,
               kGroupParagraph = 9844, kGroupFormat = 9845, kGroupTools = 9846;
// kGroupInputAids is numbered with the Insert captions, but it heads the last group of kPages.
// Changing it alters the page tab, not the Insert tab.
constexpr UINT kGroupInsertDocument = 9850, kGroupBreaks = 9851, kGroupInsertTable = 9852,
               kGroupInsertFormula = 9853, kGroupInputAids = 9854, kGroupMedia = 9855, kGroupAnswerBoxes = 9856,
               kGroupBookmarks = 9857;
// kGroupTableStyles heads no group: it is the pop-up caption of the kAllBorders menu in the lines
// group.
constexpr UINT kGroupNewTable = 9861, kGroupLines = 9862, kGroupCells = 9863, kGroupCellAlignment = 9864,
               kGroupRowsColumns = 9865, kGroupTableSize = 9866, kGroupTableStyles = 9867;
// The caption of the table tab's placement menu.
constexpr UINT kGroupTablePlacement = 9868;
// The first five head groups of kDrawing. kGroupRotateAlign heads the shared canvas group, and
// kGroupAlign and kGroupMoveRotate caption two of the pop-ups inside it, so these three show on
// the slideshow tab as well.
constexpr UINT kGroupPage = 9871, kGroupCanvas = 9872, kGroupShapes = 9873, kGroupLineFill = 9874,
               kGroupArrange = 9875, kGroupRotateAlign = 9876, kGroupAlign = 9877, kGroupMoveRotate = 9878;
// These four head groups of kGraphics; its fifth group takes kGroupDisplay from the page tab's run
// of numbers.
constexpr UINT kGroupPicture = 9881, kGroupGeometric = 9882, kGroupChemistry = 9883, kGroupControls = 9884;
// The run skips 9894, so a caption's number can't be worked out from a group's position.
constexpr UINT kGroupPlay = 9891, kGroupSlides = 9892, kGroupSlideAnimation = 9893, kGroupPreview = 9895;
// kGroupDisplay is the exception in this run: it heads the full-start group at the end of
// kGraphics and is not used by kPages.
constexpr UINT kGroupPageMode = 9901, kGroupPageSetup = 9902, kGroupStructure = 9903, kGroupNumbering = 9904,
               kGroupExamMarks = 9905, kGroupStyles = 9906, kGroupDisplay = 9907;
// Numbers don't give the order on the tab: kView puts the texture group (9919) before the icons
// group (9918). The order of the entries in the table decides.
constexpr UINT kGroupShowMode = 9911, kGroupShow = 9912, kGroupZoom = 9913, kGroupGridSnap = 9914,
               kGroupWindow = 9915, kGroupVisualStyle = 9916, kGroupIcons = 9918, kGroupTexture = 9919;
// Distinct from kGroupInsertFormula, which heads the Insert tab's own formula group.
constexpr UINT kGroupStructures = 9921, kGroupOperators = 9922, kGroupDecorations = 9923,
               kGroupFormulaChemistry = 9924, kGroupFormulaTools = 9925;
// These lie in the 9630s, away from the 98xx and 99xx numbers of the other captions, so a range
// check on the captions would miss them.
constexpr UINT kGroupSymbols1 = 9631, kGroupSymbols2 = 9632, kGroupSymbols3 = 9633;

// The texts of the pickers' entries.
constexpr UINT kAutomatic = 2447, kNoColour = 2448, kNoFill = 2010, kNoLine = 2002, kOtherEffects = 2445;

// The fields left out take Entry's defaults: style, `a` and `b` are 0 and `when` is kAlways. A
// group has no closing entry; it runs until the next group entry.
constexpr Entry Group(UINT caption) { return {Op::Group, caption}; }
// A single command without a menu, so no End follows it. Use CornerMenu where items are to follow.
constexpr Entry Corner(UINT id) { return {Op::Corner, id}; }
// Opens a run of items just as Menu does, and needs an End in the same way; otherwise the group's
// first buttons would be read as items of the corner menu.
constexpr Entry CornerMenu(UINT id) { return {Op::CornerMenu, id}; }
// With style 0 the button is small, has no caption and carries on the current row. kRow or kColumn
// has to be given on the button that starts a new row or column.
constexpr Entry B(UINT id, DWORD style = 0) { return {Op::Button, id, style}; }
// The 0 fills `style`, so that the last command lands in `a`. Both ends are included, and every id
// between them gets a button, so the commands must be numbered without gaps and in the order
// shown. As no style can be given, a button that starts a row is written apart: B(kJustify, kRow),
// then Bs(kAlignLeft, kDistribute).
constexpr Entry Bs(UINT first, UINT last) { return {Op::Buttons, first, 0, last}; }
// The caption goes to `a` and the recent command to `b`; 0 in either means there is none. The
// items are not held here: they are the entries that follow, up to End, and menus do not nest in
// these tables.
constexpr Entry Menu(UINT id, DWORD style, UINT caption = 0, UINT recent = 0)
{
    return {Op::Menu, id, style, caption, recent};
}
// A lone command becomes a range of one: I(kFont) stores kFont in both `id` and `a`, so single
// items and runs such as I(kOffset1, kOffset6) can be read by the same loop from `id` to `a`. Ids
// in a run must be consecutive, and 0 can't serve as a real last command.
constexpr Entry I(UINT first, UINT last = 0) { return {Op::Item, first, 0, last ? last : first}; }
// Belongs between a menu's opening entry and its End. It is a constant rather than a function,
// since it has nothing to set, and is written without parentheses.
constexpr Entry S{Op::Separator};
// Closes the nearest menu, corner menu or numbering menu before it. Each of those needs exactly
// one; an EmptyMenu or a picker takes none, because no items follow them.
constexpr Entry End{Op::End};
constexpr Entry Range(UINT first, UINT count, UINT perRow) { return {Op::Range, first, 0, count, perRow}; }
// The second argument is the last command, included, not a count. The row length is fixed at
// three, so `b` stays 0.
constexpr Entry Threes(UINT first, UINT last) { return {Op::Threes, first, 0, last}; }
// Style has no default for check boxes, radio boxes and tune buttons, so every use has to state
// its row or column.
constexpr Entry Check(UINT id, DWORD style) { return {Op::Check, id, style}; }
// The table holds no link between radio boxes that exclude each other; kVisualStyle1 to
// kVisualStyle3 are three separate entries that merely stand together.
constexpr Entry Radio(UINT id, DWORD style) { return {Op::Radio, id, style}; }
// Only the command and the style are given here; the limits of the range are not part of the
// entry.
constexpr Entry Tune(UINT id, DWORD style) { return {Op::Tune, id, style}; }
constexpr Entry Color(UINT id, DWORD style, UINT value, ColorOptions colour)
{
    // `b` and `when` are spelled out because `colour` is the last member of Entry and the list is
    // filled by position. Full can still change `when` afterwards, as it does for kTableColour.
    return {Op::Color, id, style, value, 0, kAlways, colour};
}
// The count comes before the value: LinePicker(kTableLineStyle, ..., 6, 13) has six entries and
// shows value 13. Both are plain UINTs, so swapping them compiles and would give thirteen entries
// showing value 6, which is the highlight's.
constexpr Entry LinePicker(UINT id, DWORD style, UINT count, UINT value)
{
    return {Op::LinePicker, id, style, count, value};
}
// Works on a copy and changes nothing but `when`. The mark covers this one entry: a full-start
// group needs it on each of its buttons too, or they would fall into the group before. The items
// of a marked menu stay kAlways, so whoever leaves the menu out must also pass over them up to its
// End.
constexpr Entry Full(Entry entry)
{
    // Assigned, not combined: Full around WithGuides would leave kFullStart alone and lose the
    // other condition.
    entry.when = kFullStart;
    return entry;
}
// Has a meaning just in kCanvasGroup, where the CanvasGroup entry that brought the group in says
// through its `a` whether the guides are offered.
constexpr Entry WithGuides(Entry entry)
{
    entry.when = kWithGuides;
    return entry;
}

// The clipboard group comes first and the full-start tools group last; in that one the group and
// both its buttons are each marked. Op::InputModes opens a group itself, so the corner menu and
// the style-shield menu after it land there without a Group entry. FontBoxes carries two commands,
// the face box in `id` and the size box in `a`. The highlight and font colour pickers differ in
// `noneText`: a font colour can't be set to none.
const Entry kHome[] = {
    Group(kGroupClipboard),
    Menu(ID_EDIT_PASTE, kBig), I(kPasteText), I(kPasteSpecial), I(kMarkUpPaste), End,
    B(ID_EDIT_CUT, kCaption), B(ID_EDIT_COPY, kRow | kCaption), B(kFormatPainter, kRow | kCaption),

    Group(kGroupEditing),
    CornerMenu(kSelect), I(kProjectApproval), S, I(kTextStyleFilter), I(kParagraphFilter), I(kQuestionFilter),
    I(kHeadAndTailSelection), End,
    Full(Menu(kRevise, kBig)), I(kCheckFormulas), I(kVectorConversion), S, I(kUpdateParagraphStyles), S,
    I(kCorrectFormulas), I(kReviseContents),
    // The value of the arithmetic at the caret, beside the other text tools (the Insert tab's
    // button lies beyond the right edge of a narrow window).
    I(kInsertValue),
    S, I(kRemoveLineBreaks), I(kRemoveAllLineBreaks), End,
    Menu(kDelete, kBig), I(kDeleteEmptyLines), I(kDeleteAllEmptyLines), S, I(kRemoveAllSpaces),
    I(kRemoveHalfWidthSpaces, kRemoveTrailingSpaces), S, I(kReplaceSame), I(kReplaceSameFormat), End,
    B(kEditFind, kRow | kCaption), B(kEditReplace, kRow | kCaption),
    Menu(kSelectAll, kRow | kCaption), I(kCancel), End,

    {Op::InputModes, kGroupInputMode},
    CornerMenu(kTextOptions), I(kTextStyles), S, I(kAsianTypography), I(kAllowWordWrap), I(kSpaceBeforeNumbers), S,
    I(kSpaceBeforeLatin), End,
    Menu(kStyleShield, kBig), I(kStyleShieldDialog), I(kStyleShield), S, I(kShieldFont, kShieldSpacing), S,
    I(kShieldScript), I(kShieldParagraph), I(kShieldStyle), End,

    Group(kGroupFont),
    CornerMenu(kFontOptions), I(kFont), I(kFormatSame), S, I(kGrowFontStep), I(kShrinkFontStep), S, I(kUpright),
    I(kItalicLetters), I(kAutomaticUpright), End,
    {Op::FontBoxes, kFontFaceBox, 0, kFontSizeBox},
    B(kGrowFont), B(kShrinkFont), B(kBold, kRow), B(kItalic),
    {Op::UnderlinePicker, kUnderline, 0, kUnderlineColour},
    B(kStrikethrough),
    Color(kHighlight, 0, 6, {.autoText = kAutomatic, .noneText = kNoColour, .other = true, .documentColors = true}),
    Color(kFontColour, 0, 5, {.autoText = kAutomatic, .other = true, .documentColors = true}),
    Menu(kEmphasis, kRunsRecent, 0, kLastEmphasis), I(kSuperscript), I(kSubscript), S, I(kLastEmphasis), S,
    I(kDotBelow, kShading), End,
    Bs(kSpacingWider, kSpacingNarrower), B(kKeepTogether),

    Group(kGroupParagraph),
    CornerMenu(kParagraphOptions), I(kParagraph), S, I(kParagraphStyles), I(kRegisterParagraphStyle),
    I(kApplyToSimilar), S, I(kParagraphTag), I(kBulletsAndNumbering), S, I(kHideSimpleParagraphs), I(kHiddenParagraphs),
    End,
    Bs(kBullets, kLetterNumbering), B(kQuestionNumbering), B(kFirstLineIndent), B(kHangingIndent), B(kPromote),
    Menu(kDemote, kArrow), I(kLevel1, kBodyText), End,
    Bs(kMoveUp, kMoveDown), B(kJustify, kRow), Bs(kAlignLeft, kDistribute), B(kDropCap), B(kRaiseLine),
    Menu(kLineOffset, kArrow), I(kOffset1, kOffset6), End,
    B(kShowMarks),

    Group(kGroupFormat),
    B(kTabs, kBig),
    Menu(kExamMarks, kShowsRecent | kBig), I(kExamMarks), S, I(kMarkQuestion, kMarkComment), S, I(kClearMarks), End,
    Full(B(kColumns, kBig)),
    Full(Menu(kCanvasProperties, kBig)), I(kShrinkCanvasMargin), I(kCanvasMargin), I(kLeaveEditing), S, I(kBoxBorder),
    I(kLockCanvas), I(kBoxInformation), S, I(kLayout1, kLayout4), End,

    Full(Group(kGroupTools)),
    Full(B(kCharacterCount, kBig)),
    Full(Menu(kHelp, kBig)), I(kRegister), I(kUnregister), End,
};

// Nothing here is marked Full, so the tab is the same in every start. Groups follow the order of
// the table, not of their captions: the bookmarks group (9857) stands third. kScript1, kScript3
// and kScript2 are separate items because a run from `id` to `a` could not show them in that
// order.
const Entry kInsert[] = {
    Group(kGroupInsertDocument),
    Corner(kSection),
    B(kTextSection, kRow | kCaption),
    B(kTableSection, kRow | kCaption),
    B(kDrawingSection, kRow | kCaption),
    B(kInsertDocument, kBig),

    Group(kGroupBreaks),
    CornerMenu(kFontOptions),
    I(kLineFeed),
    S,
    I(kNextPageBreak),
    I(kOddPageBreak),
    I(kEvenPageBreak),
    End,
    B(kPageBreak, kRow | kCaption),
    B(kColumnBreak, kRow | kCaption),
    B(kSectionBreak, kRow | kCaption),
    Menu(kSpecialTab, kBig),
    I(kSpecialTab1, kSpecialTab6),
    S,
    I(kSpecialTab7),
    I(kSpecialTab8),
    End,

    Group(kGroupBookmarks),
    B(kBookmarks, kBig),
    Menu(kFields, kWholePopup | kBig),
    I(kPageNumber),
    I(kNextPageNumber),
    I(kSecondCounter),
    S,
    I(kAuthor, kSubject),
    S,
    I(kStudentName),
    I(kGradeAndClass),
    I(kStudentNumber),
    End,
    B(kOnlineResources, kBig),
    B(kExamPaperService, kBig),
    B(kQuestionService, kRow | kCaption),
    B(kContents, kRow | kCaption),
    B(kAnswersAndExplanations, kRow | kCaption),

    Group(kGroupInsertTable),
    Menu(kInsertPicture, kBig),
    I(kCaptureNow),
    I(kCaptureAfterRest),
    End,
    B(kCanvas, kBig),
    {Op::TablePicker, kMiniTable, kBig},
    Menu(kObject, kBig),
    I(kEmbeddedObjects),
    End,

    Group(kGroupMedia),
    B(kVideo, kBig),
    B(kAudio, kBig),
    Menu(kPhoto, kBig),
    I(kCameraSetup),
    End,

    Group(kGroupInsertFormula),
    Corner(kTextStyles),
    Menu(kFormula, kWholePopup | kBig),
    I(kSymbolMultiplicationSign),
    I(kSymbolBulletOperator),
    I(kSymbolDivisionSign),
    I(kSymbolInvertedLazyS),
    I(kSymbolAllEqualTo),
    I(kSymbolBecause),
    I(kSymbolTherefore),
    S,
    I(kPrimeAndDegree1, kPrimeAndDegree4),
    S,
    I(kScript1),
    I(kScript3),
    I(kScript2),
    S,
    I(kRadical1),
    I(kRadical2),
    I(kFraction2),
    I(kVector9),
    End,
    B(kMarkUpPaste, kBig),
    B(kNumber, kBig),
    B(kInsertValue, kBig),
    B(kSymbols, kBig),
    B(kOtherCharacters, kBig),
    B(kDate, kBig),

    Group(kGroupAnswerBoxes),
    Corner(kExamStyle),
    B(kChoiceBox, kBig),
    B(kAnswerBox, kBig),
    Menu(kBlank, kBig),
    I(kBlankLine),
    I(kRemoveBlanks),
    End,
};

// Every entry of the first group is marked Full, so in any other start the tab begins with the
// lines group. The placement items after kInlineAtOffset belong to a marked menu and go with it.
// Range(kTopLeft, 9, 3) lays the nine alignments out as a square of three by three, which relies
// on their ids running row by row from the top left.
const Entry kTable[] = {
    Full(Group(kGroupNewTable)),
    Full(Corner(kTableProperties)),
    Full({Op::TablePicker, kInsertTable, kBig}),
    Full(Color(kTableColour, kBig, 11, {.autoText = kAutomatic, .noneText = kNoFill, .other = true})),
    Full(Menu(kInlineAtOffset, kShowsRecent | kBig, kGroupTablePlacement)),
    I(kInlineAtOffset),
    I(kInlineLeft),
    I(kInlineCentred),
    I(kInlineRight),
    S,
    I(kWrappedAtOffset),
    I(kWrappedLeft),
    I(kWrappedCentred),
    I(kWrappedRight),
    End,

    Group(kGroupLines),
    B(kDrawTable, kBig),
    B(kEraser, kBig),
    Color(kTableLineColour, kBig, 12, {.autoText = kAutomatic, .other = true}),
    LinePicker(kTableLineStyle, kWholePopup | kRow, 6, 13),
    LinePicker(kTableLineWidth, kWholePopup | kRow, 10, 14),
    Menu(kAllBorders, kShowsRecent | kBig, kGroupTableStyles),
    I(kAllBorders, kNoBorders),
    End,

    Group(kGroupCells),
    {Op::CellColor, kCellFill},
    B(kMergeCells, kBig),
    B(kSplitCells, kBig),

    Group(kGroupCellAlignment),
    Range(kTopLeft, 9, 3),

    Group(kGroupRowsColumns),
    Menu(kDeleteTableParts, kBig),
    I(kDeleteColumns),
    I(kDeleteRows),
    I(kDeleteCells),
    End,
    B(kClearCells, kBig),
    B(kInsertAbove, kBig),
    B(kInsertBelow, kBig),
    B(kInsertLeft, kBig),
    B(kInsertRight, kBig),

    Group(kGroupTableSize),
    Full(B(kAutomaticWidth, kBig)),
    B(kRowHeight, kColumn | kCaption),
    B(kColumnWidth, kRow | kCaption),
    B(kDistributeRows, kColumn | kCaption),
    B(kDistributeColumns, kRow | kCaption),
    B(kTightenRows, kBig),
};

// The small buttons after kLinesAndShapes form rows: kPoint opens the column, then kBezierCurve
// and kCircle each start a row with kRow, with six buttons in each of the first two. Putting a
// button in without moving the kRow marks makes its row longer than the rest. The closing
// CanvasGroup entry has 1 in `a`, which brings in the guides entry. BrushButton's `a` is the
// gradient command added to the fill picker.
const Entry kDrawing[] = {
    Group(kGroupPage),
    Menu(kReferenceLines, kShowsRecent | kWholePopup | kBig), I(kReferenceLines), I(kReferenceLines1),
    I(kReferenceLines2), S, I(kReferenceLines3), I(kReferenceLines4), I(kReferenceLines5),
    I(kReferenceLines6), S, I(kViewTransform), End,
    Full(Menu(kCanvasMode, kBig)), I(kDetachCanvas), I(kAttachCanvas), S, I(kLockCanvas), End,
    Menu(kBringToFront, kRow | kCaption), I(kBringAboveText), I(kBringForward), End,
    Menu(kSendToBack, kRow | kCaption), I(kSendBackward), I(kSendBelowText), End,
    Full(Check(kLockCanvas, kRow)),

    Group(kGroupCanvas),
    Menu(kGroup, kBig), I(kGroupAs), I(kRegroup), S, Full(I(kGroupOptions)), End,
    B(kUngroup, kBig),

    // Lines, shapes and curves in rows of small buttons, then the menus of further shapes.
    Group(kGroupShapes),
    Corner(kObjectProperties),
    B(kLinesAndShapes, kHeading),
    B(kPoint, kColumn), B(kLine), B(kRightAngleLine), B(kPolyline), B(kCurve), B(kSmoothLine),
    B(kBezierCurve, kRow), B(kJoinedArc), B(kOpenArc), B(kRectangle), B(kRoundedRectangle), B(kQuarterArc),
    B(kCircle, kRow), B(kArc), B(kEllipse), Bs(kRegularPolygon, kFunctionCurve),
    B(kMoreShapes, kHeading),
    Menu(kShapeSet1, kWholePopup | kColumn), I(kShape11, kShape13), End,
    Menu(kShapeSet2, kWholePopup), I(kShape21, kShape23), End,
    Menu(kShapeSet3, kWholePopup | kRow), I(kShape31, kShape33), S, I(kShape34, kShape35), S, I(kShape36, kShape37), S,
    I(kShape38, kShape312), End,
    Menu(kShapeSet4, kWholePopup), I(kShape41), I(kShape42), I(kShape43), I(kShape44), S, I(kShape45), S, I(kShape46),
    I(kShape47), I(kShape48),
    I(kShape49), I(kShape410), End,
    B(kLabelsAndBoxes, kHeading), B(kLabel, kColumn),
    Menu(kFormulaBox, kCaption), I(kFormulaBoxTool), S, I(kFormulaBoxStyle), End,
    B(kTableBox, kRow), B(kTextBox), B(kText), B(kGraphicText),
    Full({Op::EmptyMenu, kDynamicMode, kBig}),

    Group(kGroupLineFill),
    Corner(kObjectProperties),
    Color(kLineColour, kBig, 1,
          {.autoText = kAutomatic, .noneText = kNoLine, .other = true, .transparent = true, .documentColors = true}),
    {Op::BrushButton, kFill, kBig, kGradient, 0, kAlways,
     {.autoText = kAutomatic, .noneText = kNoFill, .other = true, .effectText = kOtherEffects, .transparent = true}},
    LinePicker(kLineStyle, kRow, 15, 3),
    LinePicker(kLineWidth, kRow, 15, 2),
    Menu(kLineEnds, kBig), I(kLineEndsDialog), End,
    B(kShapeProperties, kBig),

    // Order, alignment, grouping and rotation of what is drawn.
    Group(kGroupArrange),
    B(kClip), B(kEditAsPolyline), B(kRegion), B(kMergePaths, kRow), B(kSplitPaths), B(kClosePath),
    B(kBreakShapes, kRow), B(kAddPoint), B(kEditHandles),
    // Select all, the margin, the 3-D space.
    B(kSelectAll, kRow), B(kShrinkCanvasMargin), B(k3DSpace), B(kIsometric),
    Menu(kCombineShapes, kBig), I(kIntersect, kDivide), End,
    Menu(kClassLines, kBig), I(kClassLine1, kClassLine3), S, I(kClassLine4, kClassLine5), End,

    {Op::CanvasGroup, 0, 0, 1},
};

// Small buttons mostly stand in columns of three: one with kColumn, then two with kRow, as for
// kCoordinateAxes, kNumberLine and kSectionLine. Removing one leaves a short column rather than
// moving the others up. The filters are listed singly because their order on the menu (1, 5, 3, 4,
// 2, 6) is not that of their ids. The last group is marked Full entry by entry.
const Entry kGraphics[] = {
    Group(kGroupPicture),
    Menu(kPicture, kBig), I(kCaptureNow), I(kCaptureAfterRest), End,
    B(kCrop, kBig),
    Menu(kPictureEffects, kWholePopup | kBig), I(kNoFilter), I(kFilter1), I(kFilter5), I(kFilter3), I(kFilter4),
    I(kFilter2), I(kFilter6), S, I(kLighten),
    I(kSharpen), I(kSoften), I(kDarken), End,
    B(kAdjust, kHeading),
    Color(kRecolour, kColumn | kCaption, 7,
          {.autoText = kAutomatic, .noneText = kNoColour, .other = true, .documentColors = true}),
    Radio(kColourMode1, kRow), Radio(kColourMode2, kRow),
    Tune(kBrightness, kColumn), Tune(kContrast, kRow), Tune(kTransparency, kPercent | kRow),

    Group(kGroupGeometric),
    B(kAxes, kBig), B(kTeachingTools, kHeading),
    B(kCoordinateAxes, kColumn), B(kNumberLine, kRow), B(kSectionLine, kRow), B(kProtractor, kColumn), B(kRuler, kRow),
    B(kAxisArrow, kRow),
    B(kRulerLabel, kColumn), B(kRulerLabel2, kRow), B(kDrawGrid, kRow), B(kSurface, kColumn), B(kPolygonFace, kRow),
    B(kArcFace, kRow),
    B(kSpring, kColumn), B(kCompressedSpring, kRow), B(kCoil, kRow), B(kRays, kColumn), B(kConcentricCircles, kRow),
    B(kEllipseFace, kRow),
    B(kWall, kColumn), B(kPipe, kRow), B(kStickFigure, kRow),
    B(kConnectors, kHeading), Threes(kLinkLine, kRightAngleDoubleArrow),
    B(kEngineeringSymbols, kHeading),
    B(kHorizontalDimension, kColumn), Bs(kAlignedDimension, kDimensionLabel), B(kDiameter), B(kRadius),
    B(kFixedAngleLeader, kRow), B(kLeaderNote), B(kLeaderNote2), B(kCircledLeaderLabel), B(kDatumSymbol),
    B(kSymbolDialog1),
    B(kCuttingLine, kRow), B(kSymbolDialog2), B(kSymbolDialog3), B(kBraceLabel), B(kLeaderLine), B(kRightAngleLeader),

    Group(kGroupChemistry),
    B(kRings, kHeading), Range(kRing1, 5, 1),
    B(kBonds, kHeading), Range(kBond1, 18, 9),
    B(kFormulaBoxTool, kBig),

    Group(kGroupControls),
    B(kEditControl, kBig), B(kControlPoints, kHeading),
    B(kLinkPoint, kColumn), Bs(kDotControl, kLineMove3),
    B(kGroupMove, kRow), B(kMoveControl), B(kFreePoint), Bs(kScaleControl, kFreeRotate),

    Full(Group(kGroupDisplay)),
    Full(B(kPageShape1, kRow | kCaption)), Full(B(kPageShape2, kRow | kCaption)), Full(B(kPageShape3, kRow | kCaption)),
    Full(B(kPageShape4, kColumn | kCaption)), Full(B(kPageShape5, kRow | kCaption)),
};

// The closing CanvasGroup entry has 0 in `a`, so the same canvas group appears here without the
// array copy and its separator, unlike on the drawing tab.
const Entry kSlideshow[] = {
    Group(kGroupPlay), B(kPlay, kBig), B(kPlayFromHere, kBig), B(kPlayOptions, kBig),
    Group(kGroupSlides), B(kSlideOptions, kBig), B(kTransition, kBig), B(kSlideAnimation, kBig),
    Group(kGroupSlideAnimation), B(kAnimationTimeline, kBig),
    Group(kGroupPreview), B(kPreviousPage, kBig), B(kPause, kBig), B(kPreviewPlay, kBig), B(kClosePreview, kBig),
    B(kNextPage, kBig),
    {Op::CanvasGroup, 0, 0, 0},
};

// NumberingMenu is read like a menu, with one addition: `a` names a sub-menu, kNumberSeparator,
// that comes before the listed items. Its items run to End as usual. kHeading1 shows the last
// level chosen, so I(kHeading1, kHeading3) has to include the button's own command.
const Entry kPages[] = {
    Group(kGroupPageMode),
    B(kSinglePage, kBig),
    B(kContinuousPages, kBig),
    B(kPageView, kBig),

    Group(kGroupPageSetup),
    B(kPageSetup, kBig),
    B(kPageBackground, kBig),
    B(kColourScheme, kBig),
    B(kHeaderAndFooter, kBig),
    B(kPageNumbers, kBig),

    Group(kGroupStructure),
    Corner(kStructureStyles),
    B(kTitle, kBig),
    B(kPaperInformation, kBig),
    Menu(kHeading1, kShowsRecent | kBig),
    I(kHeading1, kHeading3),
    End,
    B(kSubtitle, kBig),
    B(kNotes, kBig),

    Group(kGroupNumbering),
    Corner(kTextStyles),
    B(kBody, kBig),
    B(kQuestionText, kBig),
    {Op::NumberingMenu, kBulletsAndNumbering, kBig, kNumberSeparator},
    I(kBullets, kLetterNumbering),
    I(kQuestionNumbering),
    S,
    I(kNoBullet),
    I(kParagraphTag),
    End,

    Group(kGroupExamMarks),
    Corner(kExamStyle),
    Menu(kQuestion, kBig),
    I(kSingleChoice, kFillInTheBlank),
    S,
    I(kQuestionBreak),
    I(kJoinQuestions),
    S,
    I(kMarkUpQuestions),
    S,
    I(kQuestionProperties),
    End,
    Menu(kAnswer, kBig),
    I(kShowAnswers, kHideAnswers),
    S,
    I(kRemoveAnswers),
    End,
    Menu(kAnalysis, kBig),
    I(kShowAnalysis, kHideAnalysis),
    S,
    I(kRemoveAnalysis),
    End,
    // The blanks: their answers' display and removal, answer space with a scheme.
    Menu(kBlankSpace, kBig),
    I(kDefaultBlanks),
    S,
    I(kShowBlankAnswers, kHideBlankAnswers),
    S,
    I(kRemoveBlankAnswers),
    S,
    I(kNoBlank, kBlanks19),
    End,

    Group(kGroupStyles),
    B(kTextStyles, kBig),
    B(kDimensionStyles, kBig),

    Group(kGroupInputAids),
    B(kInputCompletion, kBig),
    B(kDictionaries, kBig),
};

// In a start that is not full, the show-mode and window groups drop out whole, and the show and
// zoom groups lose just their marked buttons. The zoom menu sets 100 apart between two separators,
// so the runs on either side stop at kZoom90 and start again at kZoom125. The check boxes go in
// columns of three, each opened by kColumn.
const Entry kView[] = {
    Full(Group(kGroupShowMode)), Full(B(kSinglePageMode, kBig)), Full(B(kEntirePageMode, kBig)),

    Group(kGroupShow),
    Full(B(kShowMode, kBig)),
    Menu(kGrid, kBig), I(kGridAutoHide), S, I(kGridNone, kGridStyle3), S, I(kGridStyleDefault), End,
    Check(kRulers, kColumn), Check(kShowReferenceLines, kRow), Check(kLockGuides, kRow),
    Check(kStatusBar, kColumn), Check(kFineHit, kRow), Check(kDisplayMarks, kRow),

    Group(kGroupZoom),
    Full(B(kFitWindow, kBig)), Full(B(kFitWidth, kBig)),
    Menu(kZoom100, kBig), I(kZoom25, kZoom90), S, I(kZoom100), S, I(kZoom125, kZoom500), End,
    B(kZoomDrag, kCaption), B(kZoomIn, kRow | kCaption), B(kPan, kRow | kCaption),

    Group(kGroupGridSnap),
    Corner(kSnapPoints),
    Menu(kGuides, kBig), I(kAddGuides, kClearGuides), S, I(kLockGuides), I(kShowGuides), I(kGuideStyle), End,
    B(kSnap, kBig),
    Check(kPointSnapping, kColumn), Check(kLineSnapping, kRow), Check(kGridSnapping, kRow),
    B(kSnapKinds, kHeading), Range(kPointKind1, 14, 7),

    Full(Group(kGroupWindow)), Full(B(ID_WINDOW_NEW, kBig)),

    Group(kGroupVisualStyle),
    Radio(kVisualStyle1, kColumn | kCaption), Radio(kVisualStyle2, kRow | kCaption),
    Radio(kVisualStyle3, kRow | kCaption),

    Group(kGroupTexture),
    Radio(kTexture1, kColumn | kCaption), Radio(kTexture2, kRow | kCaption), Radio(kTexture3, kRow | kCaption),

    Group(kGroupIcons),
    Check(kIconOption1, kColumn | kCaption), Check(kIconOption2, kRow | kCaption), Check(kIconOption3, kRow | kCaption),
};

// The brackets are written one by one because their order is not that of their ids. They make
// three rows of fourteen, starting at kBrackets7, kBrackets5 and kBrackets9, so a bracket added to
// one row leaves the rows uneven. One heading can own several ranges: kScripts takes 9 + 18 + 3 =
// 30 buttons, in rows of one.
const Entry kFormula[] = {
    Group(kGroupStructures),
    B(kBrackets, kHeading),
    B(kBrackets7, kColumn), B(kBrackets4), B(kBrackets8), B(kBrackets11), B(kBrackets3), B(kBrackets12), B(kBrackets29),
    B(kBrackets21), B(kBrackets31), B(kBrackets35),
    B(kBrackets33), B(kBrackets36), B(kBrackets19), B(kBrackets20),
    B(kBrackets5, kRow), B(kBrackets1), B(kBrackets6), B(kBrackets15), B(kBrackets13), B(kBrackets16), B(kBrackets30),
    B(kBrackets22), B(kBrackets32), B(kBrackets37),
    B(kBrackets34), B(kBrackets38), B(kBrackets39), B(kBrackets40),
    B(kBrackets9, kRow), B(kBrackets2), B(kBrackets10), B(kBrackets17), B(kBrackets14), B(kBrackets18), B(kBrackets27),
    B(kBrackets26), B(kBrackets28), B(kBrackets23),
    B(kBrackets25), B(kBrackets24), B(kHorizontalBrace1), B(kHorizontalBrace2),
    B(kRadicals, kHeading), Range(kRadical1, 2, 1),
    B(kFractions, kHeading),
    B(kFraction2, kColumn), B(kFraction3, kRow), B(kFraction4, kRow),
    B(kFraction1, kColumn), B(kFraction7, kRow), B(kFraction6, kRow),
    B(kFraction5, kColumn), B(kFraction9, kRow), B(kFraction8, kRow),
    B(kVerticalArithmetic1, kColumn), B(kVerticalArithmetic2, kRow), B(kVerticalArithmetic3, kRow),
    B(kVerticalArithmetic4, kColumn), B(kVerticalArithmetic6, kRow), B(kVerticalArithmetic5, kRow),
    B(kScripts, kHeading), Range(kPrimeAndDegree1, 9, 1), Range(kScript1, 18, 1), Range(kScript19, 3, 1),

    Group(kGroupOperators),
    B(kLargeOperators, kHeading), Range(kLargeOperator1, 25, 5),
    B(kOperatorsWithLimits, kHeading), Range(kLargeOperator26, 27, 1),
    B(kMatrices, kHeading), Range(kMatrix1, 12, 1),

    Group(kGroupDecorations),
    B(kVectors, kHeading), Range(kVector1, 24, 8),
    B(kSpecialCharacters, kHeading),
    B(kSpecialCharacter1, kColumn), B(kSpecialCharacter2, kRow), B(kSpecialCharacter6, kRow),
    B(kSpecialCharacter3, kColumn), B(kSpecialCharacter4, kRow), B(kSpecialCharacter5, kRow),
    B(kSpecialCharacter7, kColumn), B(kSpecialCharacter8, kRow), B(kSpecialCharacter9, kRow),
    Range(kArrowWithText1, 42, 1),
    B(kAccents, kHeading), Range(kAccent1, 15, 1),
    B(kBoxes, kHeading),
    B(kVector25, kColumn), Bs(kVector26, kVector28), B(kCircledWord),
    B(kBox1, kRow), Bs(kBox2, kBox4),
    B(kBox5, kRow), B(kBox6), Bs(kBox7, kBox8),

    Group(kGroupFormulaChemistry),
    B(kTreeDiagrams, kHeading), Range(kTreeDiagram1, 18, 1),
    B(kChemistry, kHeading), Range(kChemicalStructure, 6, 1),

    Group(kGroupFormulaTools),
    B(kFunction, kBig), B(kVerticalFormula, kBig),
    Menu(kPinyin, kBig), I(kPinyinDialog), S, I(kPinyinForm1), I(kPinyinForm2), I(kPinyinForm3), S, I(kPinyinForm4),
    I(kPinyinForm5), I(kPinyinForm6), I(kPinyinForm7), S,
    I(kPinyinForm8), I(kPinyinForm9), I(kPinyinForm10), S, I(kRemovePinyin), End,
    B(kDivisionLayout, kBig),
};

// There are no menus here, hence no End. The first symbols after several headings come from Bs and
// so carry no kColumn; position alone puts them under their heading. The Greek letters break into
// rows at iota and rho. Joining neighbouring letters into one Bs is right only if their ids run on
// without a gap, since every id between the ends gets a button.
const Entry kSymbol[] = {
    Group(kGroupSymbols1),
    B(kRelations, kHeading), Bs(kSymbolNotIdenticalTo, kSymbolLessThanOverEqualTo),
    B(kSymbolGreaterThanOverEqualTo, kRow), Bs(kSymbolNotLessThan, kSymbolMuchGreaterThan),
    Bs(kSymbolCircledPlus, kSymbolBulletOperator),
    B(kSymbolRingOperator, kRow), Bs(kSymbolMultiplicationSign, kSymbolDoesNotDivide),
    B(kGeometrySymbols, kHeading), Range(kSymbolWhiteUpPointingTriangle, 14, 7),
    B(kSetSymbols, kHeading), Range(kSymbolElementOf, 18, 9),
    B(kLogicSymbols, kHeading), Range(kSymbolTherefore, 8, 4),

    Group(kGroupSymbols2),
    B(kSmallGreek, kHeading), Bs(kSymbolGreekSmallLetterAlpha, kSymbolGreekSmallLetterBeta),
    B(kSymbolGreekSmallLetterGamma), Bs(kSymbolGreekSmallLetterDelta, kSymbolGreekSmallLetterEpsilon),
    B(kSymbolGreekSmallLetterZeta), B(kSymbolGreekSmallLetterEta), B(kSymbolGreekSmallLetterTheta),
    B(kSymbolGreekSmallLetterIota, kRow), Bs(kSymbolGreekSmallLetterKappa, kSymbolGreekSmallLetterNu),
    B(kSymbolGreekSmallLetterXi), Bs(kSymbolGreekSmallLetterOmicron, kSymbolGreekSmallLetterPi),
    B(kSymbolGreekSmallLetterRho, kRow), Bs(kSymbolGreekSmallLetterSigma, kSymbolGreekSmallLetterUpsilon),
    B(kSymbolGreekSmallLetterPhi), B(kSymbolGreekSmallLetterChi), B(kSymbolGreekSmallLetterPsi),
    B(kSymbolGreekSmallLetterOmega),
    B(kCapitalGreek, kHeading), Bs(kSymbolGreekCapitalLetterAlpha, kSymbolGreekCapitalLetterBeta),
    B(kSymbolGreekCapitalLetterGamma), Bs(kSymbolGreekCapitalLetterDelta, kSymbolGreekCapitalLetterEpsilon),
    B(kSymbolGreekCapitalLetterZeta), B(kSymbolGreekCapitalLetterEta), B(kSymbolGreekCapitalLetterTheta),
    B(kSymbolGreekCapitalLetterIota, kRow), Bs(kSymbolGreekCapitalLetterKappa, kSymbolGreekCapitalLetterNu),
    B(kSymbolGreekCapitalLetterXi), Bs(kSymbolGreekCapitalLetterOmicron, kSymbolGreekCapitalLetterPi),
    B(kSymbolGreekCapitalLetterRho, kRow), Bs(kSymbolGreekCapitalLetterSigma, kSymbolGreekCapitalLetterUpsilon),
    B(kSymbolGreekCapitalLetterPhi), B(kSymbolGreekCapitalLetterChi), B(kSymbolGreekCapitalLetterPsi),
    B(kSymbolGreekCapitalLetterOmega),

    Group(kGroupSymbols3),
    B(kDots, kHeading), Range(kSymbolHorizontalEllipsis, 5, 3),
    B(kArrows, kHeading), Range(kSymbolLeftwardsArrow, 21, 1),
    B(kOtherSymbols, kHeading), Bs(kSymbolDegreeSign, kSymbolPerMilleSign), B(kSymbolGreekPhiSymbol),
    B(kSymbolGreekPiSymbol), B(kSymbolGreekSmallLetterFinalSigma),
    Bs(kSymbolPartialDifferential, kSymbolPlanckConstantOverTwoPi),
    B(kSymbolGreekThetaSymbol, kRow), Bs(kSymbolAlefSymbol, kSymbolNabla),
    B(kSymbolDoubleStruckCapitalR, kRow), Bs(kSymbolDoubleStruckCapitalZ, kSymbolDoubleStruckCapitalN),
    Bs(kSymbolBlackClubSuit, kSymbolBlackDiamondSuit),
};

// Held once and brought into the drawing and slideshow tabs by their CanvasGroup entries, so a
// change here shows on both. The array copy and the separator after it are marked together:
// without them, one separator is left between kRotateDialog and kFlipHorizontal, whereas marking
// the item alone would leave two in a row.
const Entry kCanvasGroup[] = {
    Group(kGroupRotateAlign),
    Menu(kRotate, kBig), I(kRotateRight90), I(kRotateLeft90), I(kRotate180), I(kRotateDialog), S,
    WithGuides(I(kArrayCopy)), WithGuides(S), I(kFlipHorizontal),
    I(kFlipVertical), S, I(kViewTransform), End,
    Menu(kAlignObjectsLeft, kShowsRecent | kBig, kGroupAlign), I(kAlignObjectsLeft), I(kAlignRight), I(kAlignTop),
    I(kAlignBottom), S, I(kCenterVertically, kAlignInside), S,
    I(kSameWidth), I(kSameHeight), I(kSameSize), S, I(kLeftToGrid, kBottomToGrid), End,
    Menu(kMoveAndRotate, kShowsRecent | kBig, kGroupMoveRotate), I(kMove), I(kCopyMove), I(kTurn), I(kMoveAndRotate),
    I(kScale), I(kSkew), End,
};

// Ties a caption to its table. Rows are built from the arrays above, so the tables have to be
// declared before kTabs.
struct Tab
{
    // The key of the search in ToolbarTab; it must be unique, as the first match wins.
    UINT caption;
    // A view, not a copy: it takes its length from the array, so adding entries to a table needs
    // no change here.
    std::span<const Entry> entries;
};

// One row for each of the ten captions in the header. The search goes by caption, so the order of
// the rows has no effect on the result. A new tab needs a row here as well as a caption; without
// it ToolbarTab gives back nothing. kCanvasGroup is absent because it is a group within tabs and
// has no tab caption.
const Tab kTabs[] = {
    {kTabHome, kHome},         {kTabInsert, kInsert},       {kTabTable, kTable},   {kTabDrawing, kDrawing},
    {kTabGraphics, kGraphics}, {kTabSlideshow, kSlideshow}, {kTabPage, kPages},    {kTabView, kView},
    {kTabFormula, kFormula},   {kTabSymbol, kSymbol},
};
} // namespace

// The span points into a constant table that lives as long as the program, so the caller may keep
// it and has nothing to free.
std::span<const Entry> ToolbarTab(UINT caption)
{
    // A plain walk is enough for ten rows: 9823 (kTabTable) matches the third row and gives
    // kTable.
    for (const Tab& tab : kTabs)
        if (tab.caption == caption) return tab.entries;
    // A caption without a row, such as 9830, gets a span of length 0, so a loop over the result
    // simply makes nothing and no null check is needed.
    return {};
}

// Kept apart from ToolbarTab because this group is asked for on meeting a CanvasGroup entry, not
// by caption. The result still holds the entries marked kWithGuides; the caller has to drop them
// when that entry's `a` is 0.
std::span<const Entry> CanvasGroup()
{
    // The array turns into a span with its full length, valid for the whole run of the program.
    return kCanvasGroup;
}
} // namespace eptabs
