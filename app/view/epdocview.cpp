// The document view: its run-time class, the message map, painting, the initial update, the
// window's end, scrolling for the caret, the key filter's entry and the handler anatomy.
#include "app/view/epdocview.h"

#include <algorithm>
#include <cstdint>

#include "app/shell/epcommandids.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/layout/esupdaterect.h"
#include "document/segments/essegaxis.h"
#include "document/shapes/esshapebase.h"
#include "document/tables/estable.h"

IMPLEMENT_DYNCREATE(epDocView, epView)

// The table's order is the lookup order: later command families go in at the place their
// family takes here, never at the end, so that first-match order holds.
BEGIN_MESSAGE_MAP(epDocView, epView)
    // ------------------------------------------------ window messages
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SETCURSOR()
    ON_WM_NCHITTEST()
    ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
    ON_WM_NCLBUTTONDBLCLK()
    ON_MESSAGE(WM_NCRBUTTONUP, OnNcRButtonUp)
    ON_MESSAGE(WM_NCRBUTTONDBLCLK, OnNcRButtonDblClk)
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    // The mouse (epdocview_mouse.cpp).
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(EPM_INSERTITEM, OnInsertItem)
    ON_MESSAGE(EPM_VIEWNOTIFY, OnViewNotify)
    ON_MESSAGE(EPM_FLUSHCHARS, OnFlushChars)
    ON_MESSAGE(EPM_INSERTSYMBOL, OnInsertSymbol)
    // ------------------------------------------------ slideshow, timeline and roles
    ON_COMMAND(EP_ID_ACTION_PROPERTIES, OnActionProperties)
    ON_UPDATE_COMMAND_UI(EP_ID_ACTION_PROPERTIES, OnUpdateActionProperties)
    // The object property dialog (epdocview_objprop.cpp).
    ON_COMMAND(epcmd::kObjectProperties, OnObjectProperties)
    ON_UPDATE_COMMAND_UI(epcmd::kObjectProperties, OnUpdateObjectProperties)
    ON_COMMAND(epcmd::kCanvasProperties, OnCanvasProperties)
    ON_UPDATE_COMMAND_UI(epcmd::kCanvasProperties, OnUpdateCanvasProperties)
    ON_COMMAND(epcmd::kFormulaBoxStyle, OnFormulaBoxStyle)
    // The frame's fill button (epdocview_fill.cpp).
    ON_COMMAND(epcmd::kFill, OnApplyBrushButton)
    ON_UPDATE_COMMAND_UI(epcmd::kFill, OnUpdateApplyBrushButton)
    ON_COMMAND_RANGE(33107, 33107, OnPenButton)
    ON_COMMAND_RANGE(33094, 33094, OnPenButton)
    ON_COMMAND_RANGE(33108, 33108, OnPenButton)
    ON_UPDATE_COMMAND_UI(33107, OnUpdatePenButton)
    ON_UPDATE_COMMAND_UI(33094, OnUpdatePenButton)
    ON_UPDATE_COMMAND_UI(33108, OnUpdatePenButton)
    ON_COMMAND(33312, OnDefaultLineEnds)
    ON_UPDATE_COMMAND_UI(33312, OnUpdatePenButton)
    ON_COMMAND(33311, OnLineEndsDialog)
    ON_UPDATE_COMMAND_UI(33311, OnUpdatePenButton)
    // The control list of the active controller (epdocview_agentcmd.cpp).
    ON_COMMAND(33389, OnEditControl)
    ON_UPDATE_COMMAND_UI(33389, OnUpdateEditControl)
    // The colouring through the agent; its two colour options are the view's (OnPictureOption).
    ON_COMMAND_RANGE(1089, 1089, OnPictureColourOption)
    ON_UPDATE_COMMAND_UI_RANGE(1089, 1089, OnUpdatePictureColourOption)
    ON_COMMAND_RANGE(34972, 34975, OnVertexCommand)
    ON_UPDATE_COMMAND_UI_RANGE(34972, 34975, OnUpdateVertexCommand)
    ON_COMMAND(611, OnLiquidProperties)
    ON_UPDATE_COMMAND_UI(611, OnUpdateLiquidProperties)
    ON_COMMAND(epcmd::kRegion, OnRegionTool)
    ON_UPDATE_COMMAND_UI(epcmd::kRegion, OnUpdateRegionTool)
    // Canvas and shape commands (epdocview_canvas*.cpp), arrange, group and path commands
    // (epdocview_arrange*.cpp).
    ON_COMMAND(epcmd::kLockCanvas, OnLockCanvas)
    ON_UPDATE_COMMAND_UI(epcmd::kLockCanvas, OnUpdateLockCanvas)
    // The cutting line over the selected paths and the outline tool of a canvas in text
    // (epdocview_polyline.cpp).
    ON_COMMAND(epcmd::kEditAsPolyline, OnCutPaths)
    ON_UPDATE_COMMAND_UI(epcmd::kEditAsPolyline, OnUpdateCutPaths)
    ON_COMMAND(epcmd::kCanvasMargin, OnDrawOutline)
    ON_UPDATE_COMMAND_UI(epcmd::kCanvasMargin, OnUpdateDrawOutline)
    ON_COMMAND(epcmd::kShrinkCanvasMargin, OnShrinkMargin)
    ON_UPDATE_COMMAND_UI(epcmd::kShrinkCanvasMargin, OnUpdateShrinkMargin)
    ON_COMMAND(epcmd::kBreakShapes, OnBreakShapes)
    ON_UPDATE_COMMAND_UI(epcmd::kBreakShapes, OnUpdateBreakShapes)
    ON_COMMAND(epcmd::k3DSpace, On3DSpace)
    ON_UPDATE_COMMAND_UI(epcmd::k3DSpace, OnUpdate3DSpace)
    ON_COMMAND(epcmd::kIsometric, OnIsometric)
    ON_UPDATE_COMMAND_UI(epcmd::kIsometric, OnUpdateIsometric)
    ON_COMMAND(EP_ID_DELETE_CONTROLS, OnDeleteControls)
    ON_UPDATE_COMMAND_UI(EP_ID_DELETE_CONTROLS, OnUpdateDeleteControls)
    ON_COMMAND_RANGE(EP_ID_GRID_ALIGN_FIRST, EP_ID_GRID_ALIGN_LAST, OnGridAlign)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_GRID_ALIGN_FIRST, EP_ID_GRID_ALIGN_LAST, OnUpdateGridAlign)
    // The figure layouts of the active canvas (epdocview_figure.cpp).
    ON_COMMAND_RANGE(EP_ID_FIGURE_LAYOUT_FIRST, EP_ID_FIGURE_LAYOUT_LAST, OnFigureLayout)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_FIGURE_LAYOUT_FIRST, EP_ID_FIGURE_LAYOUT_LAST, OnUpdateFigureLayout)
    ON_COMMAND_RANGE(EP_ID_ROTATE_FIRST, EP_ID_ROTATE_LAST, OnRotateSelection)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_ROTATE_FIRST, EP_ID_ROTATE_LAST, OnUpdateTransformSelection)
    // The rotation dialog, the canvas mode, detaching and attaching boxes.
    ON_COMMAND(epcmd::kRotateDialog, OnRotateByDialog)
    ON_UPDATE_COMMAND_UI(epcmd::kRotateDialog, OnUpdateTransformSelection)
    ON_COMMAND(epcmd::kCanvasMode, OnCanvasMode)
    ON_UPDATE_COMMAND_UI(epcmd::kCanvasMode, OnUpdateCanvasMode)
    ON_COMMAND(epcmd::kDetachCanvas, OnDetachCanvas)
    ON_UPDATE_COMMAND_UI(epcmd::kDetachCanvas, OnUpdateDetachCanvas)
    ON_COMMAND(epcmd::kAttachCanvas, OnAttachCanvas)
    ON_UPDATE_COMMAND_UI(epcmd::kAttachCanvas, OnUpdateAttachCanvas)
    ON_COMMAND_RANGE(EP_ID_TOP_FIRST, EP_ID_TOP_LAST, OnMoveToTop)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_TOP_FIRST, EP_ID_TOP_LAST, OnUpdateMoveToTop)
    ON_COMMAND_RANGE(EP_ID_BOTTOM_FIRST, EP_ID_BOTTOM_LAST, OnMoveToBottom)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_BOTTOM_FIRST, EP_ID_BOTTOM_LAST, OnUpdateMoveToBottom)
    ON_COMMAND_RANGE(epcmd::kGroup, epcmd::kGroupAs, OnGroup)
    ON_UPDATE_COMMAND_UI_RANGE(epcmd::kGroup, epcmd::kGroupAs, OnUpdateGroup)
    ON_COMMAND_RANGE(epcmd::kRegroup, epcmd::kRegroup, OnUngroup)
    ON_UPDATE_COMMAND_UI(epcmd::kRegroup, OnUpdateUngroup)
    ON_COMMAND_RANGE(epcmd::kUngroup, epcmd::kUngroup, OnUngroup)
    ON_UPDATE_COMMAND_UI(epcmd::kUngroup, OnUpdateUngroup)
    ON_COMMAND(epcmd::kSplitPaths, OnSplitPaths)
    ON_UPDATE_COMMAND_UI(epcmd::kSplitPaths, OnUpdateSplitPaths)
    ON_COMMAND(epcmd::kMergePaths, OnMergePaths)
    ON_UPDATE_COMMAND_UI(epcmd::kMergePaths, OnUpdateMergePaths)
    ON_COMMAND(epcmd::kClosePath, OnClosePaths)
    ON_UPDATE_COMMAND_UI(epcmd::kClosePath, OnUpdateClosePaths)
    ON_COMMAND_RANGE(epcmd::kFlipHorizontal, epcmd::kFlipVertical, OnMirror)
    ON_UPDATE_COMMAND_UI_RANGE(epcmd::kFlipHorizontal, epcmd::kFlipVertical, OnUpdateTransformSelection)
    ON_COMMAND(epcmd::kArrayCopy, OnArrayCopy)
    ON_UPDATE_COMMAND_UI(epcmd::kArrayCopy, OnUpdateTransformSelection)
    ON_COMMAND_RANGE(EP_ID_ALIGN_OBJECTS_FIRST, EP_ID_ALIGN_OBJECTS_LAST, OnAlignObjects)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_ALIGN_OBJECTS_FIRST, EP_ID_ALIGN_OBJECTS_LAST, OnUpdateAlignObjects)
    ON_COMMAND(epcmd::kViewTransform, OnViewTransform)
    ON_UPDATE_COMMAND_UI(epcmd::kViewTransform, OnUpdateTransformSelection)
    ON_COMMAND_RANGE(EP_ID_KEEPER_FIRST, EP_ID_KEEPER_LAST, OnKeeperCommand)
    // The default animations and the style shield (epdocview_defanim.cpp).
    ON_COMMAND(epcmd::kSlideAnimation, OnAnimatManager)
    ON_UPDATE_COMMAND_UI(epcmd::kSlideAnimation, OnUpdateAnimatManager)
    ON_COMMAND(EP_ID_DEFAULT_ROLE, OnDefaultRole)
    ON_UPDATE_COMMAND_UI(EP_ID_DEFAULT_ROLE, OnUpdateDefaultRole)
    ON_COMMAND(EP_ID_TEXT_ANIMATION, OnTextAnimation)
    ON_UPDATE_COMMAND_UI(EP_ID_TEXT_ANIMATION, OnUpdateTextAnimation)
    ON_COMMAND_RANGE(EP_ID_STYLE_SHIELD_FIRST, EP_ID_STYLE_SHIELD_LAST, OnStyleShield)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_STYLE_SHIELD_FIRST, EP_ID_STYLE_SHIELD_LAST, OnUpdateStyleShield)
    ON_COMMAND(epcmd::kSlideOptions, OnSlidePageOption)
    ON_UPDATE_COMMAND_UI(epcmd::kSlideOptions, OnUpdateSlidePageOption)
    ON_COMMAND(epcmd::kTransition, OnTransition)
    ON_UPDATE_COMMAND_UI(epcmd::kTransition, OnUpdateSlidePageOption)
    ON_COMMAND(epcmd::kPlayOptions, OnPlayOptions)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_KEEPER_FIRST, EP_ID_KEEPER_LAST, OnUpdateKeeperCommand)
    ON_COMMAND_RANGE(EP_ID_KEEPER_EXTRA_FIRST, EP_ID_KEEPER_EXTRA_LAST, OnKeeperExtra)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_KEEPER_EXTRA_FIRST, EP_ID_KEEPER_EXTRA_LAST, OnUpdateKeeperExtra)
    ON_COMMAND_RANGE(EP_ID_SHOW_STATE_FIRST, EP_ID_SHOW_STATE_LAST, OnShowState)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_SHOW_STATE_FIRST, EP_ID_SHOW_STATE_LAST, OnUpdateShowState)
    ON_COMMAND_RANGE(EP_ID_FILM_HOLD_FIRST, EP_ID_FILM_HOLD_LAST, OnFilmHold)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_FILM_HOLD_FIRST, EP_ID_FILM_HOLD_LAST, OnUpdateFilmHold)
    ON_COMMAND(EP_ID_PERFORM_UNIT, OnPerformUnit)
    ON_UPDATE_COMMAND_UI(EP_ID_PERFORM_UNIT, OnUpdatePerformUnit)
    ON_COMMAND(EP_ID_CANVAS_DEF_ANIMAT, OnCanvasDefAnimat)
    ON_UPDATE_COMMAND_UI(EP_ID_CANVAS_DEF_ANIMAT, OnUpdateCanvasDefAnimat)
    ON_COMMAND(EP_ID_ROLE_GROUP, OnRoleGroup)
    ON_UPDATE_COMMAND_UI(EP_ID_ROLE_GROUP, OnUpdateGroup)
    ON_COMMAND(EP_ID_LEAVE_XPAGE, OnLeaveXPage)
    ON_UPDATE_COMMAND_UI(EP_ID_LEAVE_XPAGE, OnUpdateLeaveXPage)
    ON_COMMAND(34827, OnDeleteActionPath)
    ON_UPDATE_COMMAND_UI(34827, OnUpdateDeleteActionPath)
    // ------------------------------------------------ shape tools
    ON_COMMAND_RANGE(EP_ID_TOOL_FIRST, EP_ID_TOOL_LAST, OnToolCommand)
    // Shape tools, eraser and the agent's object commands (epdocview_tools*.cpp, _eraser*, _agentcmd*).
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_TOOL_FIRST, EP_ID_TOOL_LAST, OnUpdateToolCommand)
    ON_COMMAND_RANGE(EP_ID_ERASER_STYLE_FIRST, EP_ID_ERASER_STYLE_LAST, OnEraserStyle)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_ERASER_STYLE_FIRST, EP_ID_ERASER_STYLE_LAST, OnUpdateEraserStyle)
    ON_COMMAND_RANGE(33313, 33313, OnSelectAgentTool)
    ON_COMMAND_RANGE(33320, 33320, OnSelectAgentTool)
    ON_COMMAND_RANGE(33372, 33372, OnSelectAgentTool)
    ON_COMMAND_RANGE(EP_ID_START_ERASER, EP_ID_START_ERASER, OnSelectAgentTool)
    ON_UPDATE_COMMAND_UI(33313, OnUpdateHandleTool)
    ON_UPDATE_COMMAND_UI(33320, OnUpdateHandleTool)
    ON_UPDATE_COMMAND_UI(33372, OnUpdatePathTool)
    ON_UPDATE_COMMAND_UI(EP_ID_START_ERASER, OnUpdatePathTool)
    // The Boolean operations of the selected paths with a clicked one (epdocview_pathtools.cpp).
    ON_COMMAND_RANGE(EP_ID_PATH_OPERATION_FIRST, EP_ID_PATH_OPERATION_LAST, OnPathOperation)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_PATH_OPERATION_FIRST, EP_ID_PATH_OPERATION_LAST, OnUpdatePathOperation)
    ON_UPDATE_COMMAND_UI(epcmd::kCombineShapes, OnUpdatePathOperation)
    ON_COMMAND_RANGE(epcmd::kCombineShapes, epcmd::kCombineShapes, OnPathOperation)
    ON_COMMAND_RANGE(1161, 1183, OnBondTool)
    ON_UPDATE_COMMAND_UI_RANGE(1161, 1183, OnUpdateToolCommand)
    ON_COMMAND(1474, OnChemFormulaTool)
    ON_UPDATE_COMMAND_UI(1474, OnUpdateToolCommand)
    ON_COMMAND_RANGE(33393, 33394, OnInsertPictureFile)
    ON_UPDATE_COMMAND_UI_RANGE(33393, 33394, OnUpdateInsertObject)
    ON_COMMAND(33395, OnInsertCanvasAtCaret)
    ON_UPDATE_COMMAND_UI(33395, OnUpdateInsertObject)
    ON_COMMAND_RANGE(33403, 33408, OnInsertMedia)
    ON_UPDATE_COMMAND_UI_RANGE(33403, 33408, OnUpdateInsertObject)
    ON_COMMAND(33486, OnFormatBrush)
    ON_UPDATE_COMMAND_UI(33486, OnUpdateFormatBrush)
    ON_COMMAND(32865, OnConvertMathType)
    ON_COMMAND(34936, OnBookmarks)
    ON_COMMAND(34753, OnInputCompletion)
    ON_UPDATE_COMMAND_UI(34753, OnUpdateInputCompletion)
    ON_UPDATE_COMMAND_UI(34936, OnUpdateBookmarks)
    ON_COMMAND(epcmd::kRotate, OnRotateMode)
    ON_UPDATE_COMMAND_UI(epcmd::kRotate, OnUpdateRotateMode)
    ON_COMMAND(34797, OnAnimationTimeline)
    ON_UPDATE_COMMAND_UI(34797, OnUpdateAnimationTimeline)
    // ------------------------------------------------ the Page tab (epdocview_page.cpp)
    ON_COMMAND_RANGE(EP_ID_PAGE_MODE_FIRST, EP_ID_PAGE_MODE_LAST, OnPageMode)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_PAGE_MODE_FIRST, EP_ID_PAGE_MODE_LAST, OnUpdatePageMode)
    ON_COMMAND(EP_ID_INVERT_VIEW, OnInvertView)
    ON_UPDATE_COMMAND_UI(EP_ID_INVERT_VIEW, OnUpdateInvertView)
    ON_COMMAND(EP_ID_CLEAR_INK, OnClearInk)
    ON_COMMAND(EP_ID_DELETE_CURRENT_PAGE, OnDeleteCurrentPage)
    ON_UPDATE_COMMAND_UI(EP_ID_DELETE_CURRENT_PAGE, OnUpdateDeleteCurrentPage)
    ON_COMMAND(EP_ID_PAGE_NOTHING, OnNothingOnPage)
    ON_UPDATE_COMMAND_UI(EP_ID_PAGE_NOTHING, OnUpdatePageDesign)
    ON_COMMAND(epcmd::kColourScheme, OnColourScheme)
    ON_UPDATE_COMMAND_UI(epcmd::kColourScheme, OnUpdatePageDesign)
    ON_COMMAND(epcmd::kPageBackground, OnPageBackground)
    ON_UPDATE_COMMAND_UI(epcmd::kPageBackground, OnUpdatePageBackground)
    ON_COMMAND(epcmd::kInsertDocument, OnInsertDocument)
    ON_UPDATE_COMMAND_UI(epcmd::kInsertDocument, OnUpdateInsertDocument)
    ON_COMMAND(EP_ID_SHEET_DISPLAY_FLAG, OnSheetDisplayFlag)
    ON_UPDATE_COMMAND_UI(EP_ID_SHEET_DISPLAY_FLAG, OnUpdateSheetDisplayFlag)
    ON_COMMAND_RANGE(EP_ID_PAGE_SHAPE_FIRST, EP_ID_PAGE_SHAPE_LAST, OnPageShapeTool)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_PAGE_SHAPE_FIRST, EP_ID_PAGE_SHAPE_LAST, OnUpdatePageShapeTool)
    // ------------------------------------------------ snaps, guides, reference line (epdocview_snap.cpp)
    ON_COMMAND(epcmd::kSnapPoints, OnSnapPoints)
    ON_COMMAND_RANGE(EP_ID_SNAP_FIRST, EP_ID_SNAP_LAST, OnSnapOption)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_SNAP_FIRST, EP_ID_SNAP_LAST, OnUpdateSnapOption)
    ON_COMMAND_RANGE(epcmd::kShowGuides, epcmd::kShowGuides, OnGuideFlag)
    ON_COMMAND_RANGE(epcmd::kLockGuides, epcmd::kLockGuides, OnGuideFlag)
    ON_UPDATE_COMMAND_UI(epcmd::kShowGuides, OnUpdateGuideFlag)
    ON_UPDATE_COMMAND_UI(epcmd::kLockGuides, OnUpdateGuideFlag)
    ON_UPDATE_COMMAND_UI(epcmd::kAddGuides, OnUpdateAddGuide)
    ON_COMMAND(epcmd::kClearGuides, OnClearGuides)
    ON_COMMAND(epcmd::kAddGuides, OnAddGuide)
    ON_COMMAND(epcmd::kGuideStyle, OnGuideStyle)
    ON_COMMAND(EP_ID_SHOW_ORIGIN, OnShowOrigin)
    ON_UPDATE_COMMAND_UI(EP_ID_SHOW_ORIGIN, OnUpdateShowOrigin)
    ON_COMMAND_RANGE(EP_ID_REFLINE_FIRST, EP_ID_REFLINE_LAST, OnRefLineKind)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_REFLINE_FIRST, EP_ID_REFLINE_LAST, OnUpdateRefLineKind)
    // ------------------------------------------------ the Picture tab (epdocview_picture.cpp)
    ON_COMMAND_RANGE(EP_ID_PICTURE_SLIDER_FIRST, EP_ID_PICTURE_SLIDER_LAST, OnPictureSlider)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_PICTURE_SLIDER_FIRST, EP_ID_PICTURE_SLIDER_LAST, OnUpdatePictureSlider)
    ON_COMMAND_RANGE(EP_ID_PICTURE_OPTION_FIRST, EP_ID_PICTURE_OPTION_LAST, OnPictureOption)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_PICTURE_OPTION_FIRST, EP_ID_PICTURE_OPTION_LAST, OnUpdatePictureOption)
    ON_COMMAND_RANGE(EP_ID_PICTURE_FILTER_FIRST, EP_ID_PICTURE_FILTER_LAST, OnPictureFilter)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_PICTURE_FILTER_FIRST, EP_ID_PICTURE_FILTER_LAST, OnUpdatePictureFilter)
    ON_COMMAND(epcmd::kCrop, OnCropPicture)
    ON_UPDATE_COMMAND_UI(epcmd::kCrop, OnUpdateCropPicture)
    ON_COMMAND_RANGE(EP_ID_SAVE_PICTURE_FIRST, EP_ID_SAVE_PICTURE_LAST, OnSavePicture)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_SAVE_PICTURE_FIRST, EP_ID_SAVE_PICTURE_LAST, OnUpdateSavePicture)
    ON_COMMAND(EP_ID_ICON_VIEW, OnIconView)
    ON_COMMAND(EP_ID_INSERT_PICKED_SYMBOL, OnInsertPickedSymbol)
    ON_UPDATE_COMMAND_UI(EP_ID_ICON_VIEW, OnUpdateSavePicture)
    // ------------------------------------------------ keyboard and characters
    ON_COMMAND(epcmd::kCancel, OnEscape)
    ON_UPDATE_COMMAND_UI(epcmd::kCancel, OnUpdateEscape)
    ON_COMMAND_RANGE(EP_ID_BLANK_GROW, EP_ID_BLANK_SHRINK, OnBlankSize)
    ON_COMMAND_RANGE(EP_ID_INSERT_SECTION_FIRST, EP_ID_INSERT_SECTION_LAST, OnInsertSection)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_INSERT_SECTION_FIRST, EP_ID_INSERT_SECTION_LAST, OnUpdateInsertSection)
    // The document properties and header and footer dialogs (epdocview_section.cpp).
    ON_COMMAND(EP_ID_DOC_PROPERTIES, OnDocProperties)
    ON_UPDATE_COMMAND_UI(EP_ID_DOC_PROPERTIES, OnUpdateDocProperties)
    ON_COMMAND(epcmd::kHeaderAndFooter, OnHeaderFooter)
    ON_UPDATE_COMMAND_UI(epcmd::kHeaderAndFooter, OnUpdateHeaderFooter)
    // The new-page dialog (epdocview_section.cpp).
    ON_COMMAND(epcmd::kSection, OnNewPage)
    ON_UPDATE_COMMAND_UI(epcmd::kSection, OnUpdateInsertSection)
    // Transform by points (epdocview_pointstransform.cpp).
    ON_COMMAND_RANGE(EP_ID_POINTS_TRANSFORM_FIRST, EP_ID_POINTS_TRANSFORM_LAST, OnPointsTransform)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_POINTS_TRANSFORM_FIRST, EP_ID_POINTS_TRANSFORM_LAST, OnUpdatePointsTransform)
    // ------------------------------------------------ paragraph commands (epdocview_para.cpp)
    ON_COMMAND_RANGE(EP_ID_PARA_KIND_FIRST, EP_ID_PARA_KIND_LAST, OnParaKind)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_PARA_KIND_FIRST, EP_ID_PARA_KIND_LAST, OnUpdateParaKind)
    ON_COMMAND_RANGE(EP_ID_EXAM_PART_FIRST, EP_ID_EXAM_PART_LAST, OnExamPart)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_EXAM_PART_FIRST, EP_ID_EXAM_PART_LAST, OnUpdateExamPart)
    // Exam mark-up (epdocview_exam.cpp).
    ON_COMMAND(epcmd::kMarkUpQuestions, OnMarkupExam)
    ON_UPDATE_COMMAND_UI(epcmd::kMarkUpQuestions, OnUpdateExamBreak)
    ON_COMMAND_RANGE(EP_ID_CHOICE_COLUMNS_FIRST, EP_ID_CHOICE_COLUMNS_SPREAD, OnChoiceColumns)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_CHOICE_COLUMNS_FIRST, EP_ID_CHOICE_COLUMNS_SPREAD, OnUpdateChoiceColumns)
    ON_COMMAND_RANGE(EP_ID_EXAM_VIEW_FIRST, EP_ID_EXAM_VIEW_LAST, OnExamView)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_EXAM_VIEW_FIRST, EP_ID_EXAM_VIEW_LAST, OnUpdateExamView)
    ON_COMMAND_RANGE(EP_ID_REMOVE_ADDITION_FIRST, EP_ID_REMOVE_ADDITION_LAST, OnRemoveAddition)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_REMOVE_ADDITION_FIRST, EP_ID_REMOVE_ADDITION_LAST, OnUpdateRemoveAddition)
    ON_COMMAND(epcmd::kRemoveBlanks, OnRemoveBlankBoxes)
    ON_UPDATE_COMMAND_UI(epcmd::kRemoveBlanks, OnUpdateRemoveBlankBoxes)
    ON_COMMAND(epcmd::kHideSimpleParagraphs, OnHideSimpleParas)
    ON_UPDATE_COMMAND_UI(epcmd::kHideSimpleParagraphs, OnUpdateHideSimpleParas)
    ON_COMMAND(epcmd::kHiddenParagraphs, OnHiddenParas)
    ON_COMMAND_RANGE(EP_ID_APPEND_BLANKS_FIRST, EP_ID_APPEND_BLANKS_LAST, OnAppendBlanks)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_APPEND_BLANKS_FIRST, EP_ID_APPEND_BLANKS_LAST, OnUpdateAppendBlanks)
    // Other programs' objects.
    ON_COMMAND(epcmd::kObject, OnInsertObject)
    ON_COMMAND_RANGE(EP_ID_INSERT_ACTIVE_OBJECT, EP_ID_INSERT_OBJECT_CLASS_LAST, OnInsertObjectClass)
    ON_COMMAND_RANGE(epcmd::kExamPaperService, epcmd::kQuestionService, OnServiceNotOffered)
    ON_UPDATE_COMMAND_UI_RANGE(epcmd::kExamPaperService, epcmd::kQuestionService, OnUpdateTextInput)
    ON_COMMAND_RANGE(epcmd::kOnlineResources, epcmd::kOnlineResources, OnServiceNotOffered)
    ON_UPDATE_COMMAND_UI(epcmd::kOnlineResources, OnUpdateTextInput)
    ON_COMMAND_RANGE(epcmd::kRevise, epcmd::kRevise, OnServiceNotOffered)
    // Compiled sections, the blank line and the exam style (epdocview_exam.cpp).
    ON_COMMAND(epcmd::kBlankLine, OnInsertBlankLine)
    ON_UPDATE_COMMAND_UI(epcmd::kBlankLine, OnUpdateTextInput)
    ON_COMMAND(epcmd::kContents, OnInsertContents)
    ON_UPDATE_COMMAND_UI(epcmd::kContents, OnUpdateTextInput)
    ON_COMMAND(epcmd::kAnswersAndExplanations, OnInsertAnswers)
    ON_UPDATE_COMMAND_UI(epcmd::kAnswersAndExplanations, OnUpdateTextInput)
    ON_COMMAND(epcmd::kExamStyle, OnExamStyle)
    ON_UPDATE_COMMAND_UI(epcmd::kExamStyle, OnUpdateExamStyle)
    ON_COMMAND(1741, OnExamInfo)
    ON_UPDATE_COMMAND_UI(1741, OnUpdateExamInfo)
    ON_COMMAND(2050, OnDefaultBlanks)
    ON_COMMAND(2051, OnAppendBlanksByDialog)
    ON_UPDATE_COMMAND_UI(2051, OnUpdateAppendBlanksByDialog)
    ON_COMMAND_RANGE(34976, 34977, OnNumberSeparator)
    ON_UPDATE_COMMAND_UI_RANGE(34976, 34977, OnUpdateNumberSeparator)
    ON_COMMAND(EP_ID_DELETE_SAME_IMAGES, OnDeleteSameImages)
    ON_COMMAND_RANGE(epcmd::kQuestionBreak, epcmd::kJoinQuestions, OnExamBreak)
    ON_UPDATE_COMMAND_UI_RANGE(epcmd::kQuestionBreak, epcmd::kJoinQuestions, OnUpdateExamBreak)
    ON_COMMAND_RANGE(kDeleteSame, kDeleteSame, OnReplaceSame)
    ON_UPDATE_COMMAND_UI(kDeleteSame, OnUpdateReplaceSame)
    ON_COMMAND_RANGE(kFormatSame, kFormatSame, OnReplaceSame)
    ON_UPDATE_COMMAND_UI(kFormatSame, OnUpdateReplaceSame)
    ON_COMMAND_RANGE(EP_ID_ALIGN_FIRST, EP_ID_ALIGN_LAST, OnHorzAlign)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_ALIGN_FIRST, EP_ID_ALIGN_LAST, OnUpdateHorzAlign)
    ON_COMMAND_RANGE(epcmd::kFirstLineIndent, epcmd::kFirstLineIndent, OnIndentToggle)
    ON_UPDATE_COMMAND_UI(epcmd::kFirstLineIndent, OnUpdateParaText)
    ON_COMMAND_RANGE(epcmd::kHangingIndent, epcmd::kHangingIndent, OnIndentToggle)
    ON_UPDATE_COMMAND_UI(epcmd::kHangingIndent, OnUpdateParaText)
    ON_COMMAND_RANGE(EP_ID_LINE_OFFSET_WIDER, EP_ID_LINE_OFFSET_WIDER, OnLineOffsetStep)
    ON_COMMAND_RANGE(EP_ID_LINE_OFFSET_TIGHTER, EP_ID_LINE_OFFSET_TIGHTER, OnLineOffsetStep)
    ON_UPDATE_COMMAND_UI(EP_ID_LINE_OFFSET_WIDER, OnUpdateLineOffset)
    ON_UPDATE_COMMAND_UI(EP_ID_LINE_OFFSET_TIGHTER, OnUpdateLineOffset)
    ON_COMMAND_RANGE(EP_ID_LINE_OFFSET_PRESET_FIRST, EP_ID_LINE_OFFSET_PRESET_LAST, OnLineOffsetPreset)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_LINE_OFFSET_PRESET_FIRST, EP_ID_LINE_OFFSET_PRESET_LAST, OnUpdateLineOffset)
    ON_COMMAND_RANGE(EP_ID_OTHER_TAB_FIRST, EP_ID_OTHER_TAB_LAST, OnOtherTab)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_OTHER_TAB_FIRST, EP_ID_OTHER_TAB_KIND_LAST, OnUpdateTabKind)
    ON_COMMAND(epcmd::kDropCap, OnDropcap)
    ON_UPDATE_COMMAND_UI(epcmd::kDropCap, OnUpdateParaMode)
    ON_COMMAND(epcmd::kTabs, OnTabs)
    ON_UPDATE_COMMAND_UI(epcmd::kTabs, OnUpdateParaText)
    ON_COMMAND_RANGE(epcmd::kBulletsAndNumbering, epcmd::kParagraphTag, OnBullet)
    ON_UPDATE_COMMAND_UI_RANGE(epcmd::kBulletsAndNumbering, epcmd::kParagraphTag, OnUpdateParaStyleTool)
    ON_COMMAND_RANGE(epcmd::kMoveUp, epcmd::kMoveDown, OnMoveParagraph)
    ON_UPDATE_COMMAND_UI_RANGE(epcmd::kMoveUp, epcmd::kMoveDown, OnUpdateMoveParagraph)
    ON_COMMAND_RANGE(EP_ID_LEVEL_LOWER, EP_ID_LEVEL_RAISE, OnParaLevel)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_LEVEL_LOWER, EP_ID_LEVEL_RAISE, OnUpdateParaLevel)
    ON_COMMAND_RANGE(EP_ID_OUTLINE_FIRST, EP_ID_OUTLINE_LAST, OnOutlineLevel)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_OUTLINE_FIRST, EP_ID_OUTLINE_LAST, OnUpdateOutlineLevel)
    ON_COMMAND(epcmd::kColumns, OnCellColumns)
    ON_UPDATE_COMMAND_UI(epcmd::kColumns, OnUpdateCellColumns)
    // The updates of the line feed and breaks, and of 34511, are the shared text rule's.
    ON_COMMAND_RANGE(epcmd::kLineFeed, EP_ID_SECTION_BREAK_LAST, OnParaBreak)
    ON_COMMAND_RANGE(epcmd::kParagraphStyles, epcmd::kParagraphStyles, OnParaStyleManager)
    ON_UPDATE_COMMAND_UI(epcmd::kParagraphStyles, OnUpdateParaStyleTool)
    ON_COMMAND_RANGE(EP_ID_NEW_PARA_STYLE, EP_ID_NEW_PARA_STYLE, OnParaStyleManager)
    ON_UPDATE_COMMAND_UI(EP_ID_NEW_PARA_STYLE, OnUpdateParaStyleTool)
    ON_COMMAND(epcmd::kUpdateParagraphStyles, OnRefreshParaStyles)
    ON_UPDATE_COMMAND_UI(epcmd::kUpdateParagraphStyles, OnUpdateParaStyleTool)
    ON_COMMAND(epcmd::kTextStyles, OnTextStyleSheet)
    ON_COMMAND(epcmd::kRegisterParagraphStyle, OnRegisterParaStyles)
    ON_UPDATE_COMMAND_UI(epcmd::kRegisterParagraphStyle, OnUpdateParaStyleTool)
    ON_COMMAND(epcmd::kApplyToSimilar, OnApplyToSimilar)
    ON_UPDATE_COMMAND_UI(epcmd::kApplyToSimilar, OnUpdateParaStyleTool)
    ON_COMMAND(EP_ID_CARET_OBJECT_PROPERTIES, OnCaretObjectProperties)
    ON_COMMAND(epcmd::kParagraph, OnFormatParagraph)
    ON_COMMAND(epcmd::kAxes, OnAxisCommand)
    ON_UPDATE_COMMAND_UI(epcmd::kParagraph, OnUpdateFormatParagraph)
    ON_COMMAND(epcmd::kFont, OnFormatFont)
    ON_UPDATE_COMMAND_UI(epcmd::kFont, OnUpdateFormatFont)
    // ------------------------------------------------ character formats (epdocview_char.cpp)
    ON_COMMAND_RANGE(epcmd::kBold, epcmd::kItalic, OnFontToggle)
    ON_COMMAND_RANGE(epcmd::kStrikethrough, epcmd::kStrikethrough, OnFontToggle)
    ON_COMMAND(epcmd::kUnderline, OnFontUnderline)
    ON_COMMAND(epcmd::kUnderlineColour, OnFontUnderlineColour)
    ON_UPDATE_COMMAND_UI_RANGE(epcmd::kBold, epcmd::kUnderline, OnUpdateFontStyle)
    ON_UPDATE_COMMAND_UI(epcmd::kStrikethrough, OnUpdateFontStyle)
    ON_COMMAND_RANGE(epcmd::kTableLineWidth, epcmd::kTableLineColour, OnBreakLineStyle)
    ON_UPDATE_COMMAND_UI_RANGE(epcmd::kTableLineWidth, epcmd::kTableLineColour, OnUpdateBreakLineStyle)
    ON_COMMAND(EP_ID_WIDTH_SCALE, OnWidthScaleToggle)
    ON_COMMAND_RANGE(EP_ID_WIDTH_PRESET_FIRST, EP_ID_WIDTH_PRESET_LAST, OnWidthScalePreset)
    ON_UPDATE_COMMAND_UI(EP_ID_WIDTH_SCALE, OnUpdateWidthScale)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_WIDTH_PRESET_FIRST, EP_ID_WIDTH_PRESET_LAST, OnUpdateWidthScale)
    ON_COMMAND_RANGE(EP_ID_STYLIZE_FIRST, EP_ID_STYLIZE_LAST, OnStylize)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_STYLIZE_FIRST, EP_ID_STYLIZE_LAST, OnUpdateStylize)
    ON_COMMAND(EP_ID_FONT_NAME, OnFontName)
    ON_CONTROL(CBN_SELENDOK, EP_ID_FONT_NAME, OnFontName)
    ON_COMMAND(EP_ID_FONT_SIZE, OnFontSize)
    ON_CONTROL(CBN_SELENDOK, EP_ID_FONT_SIZE, OnFontSize)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_FONT_NAME, EP_ID_FONT_SIZE, OnUpdateTextRule)
    ON_COMMAND_RANGE(epcmd::kSpacingWider, epcmd::kSpacingNarrower, OnCharSpacing)
    ON_UPDATE_COMMAND_UI_RANGE(epcmd::kSpacingWider, epcmd::kSpacingNarrower, OnUpdateCharSpacing)
    ON_COMMAND_RANGE(EP_ID_INPUT_MODE_FIRST, EP_ID_INPUT_MODE_LAST, OnInputMode)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_INPUT_MODE_FIRST, EP_ID_INPUT_MODE_LAST, OnUpdateInputMode)
    ON_UPDATE_COMMAND_UI(epcmd::kFontColour, OnUpdateTextRule)
    ON_UPDATE_COMMAND_UI(epcmd::kHighlight, OnUpdateTextRule)
    // ------------------------------------------------ text tools (epdocview_textcmd.cpp)
    ON_COMMAND_RANGE(EP_ID_PINYIN_FIRST, EP_ID_PINYIN_LAST, OnPinYin)
    ON_COMMAND(epcmd::kPinyin, OnPinYinSettings)
    ON_COMMAND(epcmd::kRemovePinyin, OnPinYinRemove)
    ON_COMMAND(EP_ID_COORDINATE_SYSTEM, OnCoordinateSystem)
    ON_COMMAND_RANGE(EP_ID_RULER_UNIT_FIRST, EP_ID_RULER_UNIT_LAST, OnRulerUnit)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_RULER_UNIT_FIRST, EP_ID_RULER_UNIT_LAST, OnUpdateRulerUnit)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_PINYIN_FIRST, epcmd::kRemovePinyin, OnUpdatePinYin)
    ON_COMMAND(epcmd::kFontColour, OnTextColour)
    ON_COMMAND(epcmd::kHighlight, OnSecondColour)
    ON_COMMAND(EP_ID_MEASUREMENT, OnConvertMeasurement)
    ON_UPDATE_COMMAND_UI(EP_ID_EDIT_FIND, OnUpdateFindCommand)
    ON_UPDATE_COMMAND_UI(EP_ID_EDIT_REPLACE, OnUpdateFindCommand)
    ON_UPDATE_COMMAND_UI(5069, OnUpdateFindCommand)
    ON_UPDATE_COMMAND_UI_RANGE(5071, 5072, OnUpdateFindCommand)
    ON_UPDATE_COMMAND_UI(5068, OnUpdateParaFilter)
    ON_UPDATE_COMMAND_UI(5070, OnUpdateParaFilter)
    ON_UPDATE_COMMAND_UI(epcmd::kInsertTable, OnUpdateTextInput)
    ON_COMMAND(epcmd::kSelectAll, OnSelectAll)
    ON_UPDATE_COMMAND_UI(epcmd::kSelectAll, OnUpdateSelectAll)
    ON_COMMAND(epcmd::kInsertTable, OnInsertTable)
    ON_COMMAND(EP_ID_DOC_PASSWORD, OnDocPassword)
    // The mini table.
    ON_COMMAND(epcmd::kMiniTable, OnInsertMiniTable)
    ON_UPDATE_COMMAND_UI(epcmd::kMiniTable, OnUpdateTextInput)
    ON_COMMAND(epcmd::kMergeCells, OnMergeCells)
    ON_UPDATE_COMMAND_UI(epcmd::kMergeCells, OnUpdateMergeCells)
    // The table commands (epdocview_tablecmd*.cpp).
    ON_COMMAND(epcmd::kSplitCells, OnSplitCells)
    ON_COMMAND(EP_ID_EQUAL_ROW_HEIGHTS, OnEqualRowHeights)
    ON_COMMAND(EP_ID_EQUAL_COLUMN_WIDTHS, OnEqualColumnWidths)
    ON_COMMAND(epcmd::kDeleteCells, OnDeleteCells)
    ON_COMMAND(epcmd::kDeleteRows, OnDeleteTableRows)
    ON_COMMAND(epcmd::kDeleteColumns, OnDeleteTableColumns)
    ON_COMMAND(epcmd::kDeleteTableParts, OnDeleteTable)
    ON_COMMAND(epcmd::kClearCells, OnClearCells)
    ON_COMMAND(epcmd::kCellFill, OnCellBkColor)
    ON_COMMAND(epcmd::kTableProperties, OnTableProperties)
    ON_UPDATE_COMMAND_UI(epcmd::kSplitCells, OnUpdateTableRule)
    ON_UPDATE_COMMAND_UI(EP_ID_EQUAL_ROW_HEIGHTS, OnUpdateTableRule)
    ON_UPDATE_COMMAND_UI(EP_ID_EQUAL_COLUMN_WIDTHS, OnUpdateTableRule)
    ON_UPDATE_COMMAND_UI(epcmd::kDeleteCells, OnUpdateTableRule)
    ON_UPDATE_COMMAND_UI(epcmd::kDeleteRows, OnUpdateTableRule)
    ON_UPDATE_COMMAND_UI(epcmd::kDeleteColumns, OnUpdateTableRule)
    ON_UPDATE_COMMAND_UI(epcmd::kDeleteTableParts, OnUpdateTableRule)
    ON_UPDATE_COMMAND_UI(epcmd::kClearCells, OnUpdateTableRule)
    ON_UPDATE_COMMAND_UI(epcmd::kCellFill, OnUpdateTableRule)
    ON_UPDATE_COMMAND_UI(epcmd::kTableProperties, OnUpdateTableProperties)
    // The table tools (epdocview_tabletool.cpp).
    ON_COMMAND(33237, OnTableSegmentTool)
    ON_UPDATE_COMMAND_UI(33237, OnUpdateToolCommand)
    ON_COMMAND(33238, OnTableTool)
    ON_UPDATE_COMMAND_UI(33238, OnUpdateTableRule)
    // The table eraser (epdocview_tabletool.cpp).
    ON_COMMAND(33264, OnTableEraser)
    ON_UPDATE_COMMAND_UI(33264, OnUpdateTableRule)
    ON_COMMAND(EP_ID_EDIT_FIND, OnEditFind)
    ON_COMMAND(EP_ID_EDIT_REPLACE, OnEditReplace)
    ON_COMMAND_RANGE(5068, 5072, OnSelectFilter)
    // The clipboard commands (epdocview_clip.cpp).
    ON_COMMAND(EP_ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(EP_ID_EDIT_CUT, OnEditCut)
    ON_UPDATE_COMMAND_UI(EP_ID_EDIT_COPY, OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(EP_ID_EDIT_CUT, OnUpdateEditCut)
    ON_COMMAND(EP_ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(EP_ID_EDIT_PASTE, OnUpdateEditPaste)
    // Paste Special, delete and the paragraph picture (epdocview_clip*.cpp).
    ON_COMMAND(32995, OnPasteText)
    ON_COMMAND(897, OnMarkupPaste)
    ON_UPDATE_COMMAND_UI(32995, OnUpdateEditPaste)
    ON_COMMAND(32996, OnPasteSpecial)
    ON_UPDATE_COMMAND_UI(32996, OnUpdatePasteSpecial)
    ON_COMMAND(32886, OnEditDelete)
    ON_COMMAND(33149, OnMakeItemTemplate)
    ON_COMMAND(34681, OnCopyParagraphAsPicture)
    ON_UPDATE_COMMAND_UI(34681, OnUpdateCopyParagraphAsPicture)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_BLANK_GROW, EP_ID_BLANK_SHRINK, OnUpdateBlankSize)
    // The formula correction (epdocview_correct.cpp).
    ON_COMMAND(epcmd::kCorrectFormulas, OnCorrectFormulas)
    ON_UPDATE_COMMAND_UI(epcmd::kCorrectFormulas, OnUpdateCorrectFormulas)
    // The text tools and insertions (epdocview_insert*.cpp).
    ON_COMMAND_RANGE(EP_ID_CLEANUP_FIRST, EP_ID_CLEANUP_LAST, OnCleanUp)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_CLEANUP_FIRST, EP_ID_CLEANUP_LAST, OnUpdateCleanUp)
    ON_COMMAND(epcmd::kCharacterCount, OnCharCount)
    ON_COMMAND(epcmd::kReviseContents, OnReviseContents)
    ON_UPDATE_COMMAND_UI(epcmd::kReviseContents, OnUpdateReviseContents)
    ON_COMMAND(epcmd::kNumber, OnInsertNumber)
    ON_UPDATE_COMMAND_UI(epcmd::kNumber, OnUpdateTextInput)
    ON_COMMAND(epcmd::kDate, OnInsertDate)
    ON_UPDATE_COMMAND_UI(epcmd::kDate, OnUpdateTextInput)
    // The value of the arithmetic at the caret (epdocview_insert_value.cpp).
    ON_COMMAND(epcmd::kInsertValue, OnInsertValue)
    ON_UPDATE_COMMAND_UI(epcmd::kInsertValue, OnUpdateInsertValue)
    // A function name from its dialog (epdocview_insert_obj.cpp).
    ON_COMMAND(epcmd::kFunction, OnInsertFunction)
    ON_UPDATE_COMMAND_UI(epcmd::kFunction, OnUpdateTextInput)
    ON_COMMAND(epcmd::kVerticalFormula, OnInsertArithmetic)
    ON_UPDATE_COMMAND_UI(epcmd::kVerticalFormula, OnUpdateTextInput)
    // The editing marks (epdocview_marks.cpp).
    ON_COMMAND(epcmd::kShowMarks, OnShowMarks)
    ON_UPDATE_COMMAND_UI(epcmd::kShowMarks, OnUpdateShowMarks)
    // ------------------------------------------------ formula templates
    ON_COMMAND_RANGE(EP_ID_TEMPLATE_FIRST, EP_ID_TEMPLATE_LAST, OnInsertTemplate)
    ON_COMMAND_RANGE(EP_ID_TEMPLATE2_FIRST, EP_ID_TEMPLATE2_LAST, OnInsertTemplate)
    ON_COMMAND_RANGE(EP_ID_TEMPLATE3_FIRST, EP_ID_TEMPLATE3_LAST, OnInsertTemplate)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_TEMPLATE_FIRST, EP_ID_TEMPLATE_LAST, OnUpdateTextInput)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_TEMPLATE2_FIRST, EP_ID_TEMPLATE2_LAST, OnUpdateTextInput)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_TEMPLATE3_FIRST, EP_ID_TEMPLATE3_LAST, OnUpdateTextInput)
    // Symbols, auto texts, the circled word, the grid and the dot map (epdocview_symbolcmd.cpp).
    ON_COMMAND_RANGE(EP_ID_SYMBOL_FIRST, EP_ID_SYMBOL_LAST, OnSymbolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_SYMBOL_FIRST, EP_ID_SYMBOL_LAST, OnUpdateTextInput)
    ON_COMMAND_RANGE(EP_ID_AUTOTEXT_FIRST, EP_ID_AUTOTEXT_LAST, OnInsertAutoText)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_AUTOTEXT_FIRST, EP_ID_AUTOTEXT_LAST, OnUpdateTextInput)
    ON_COMMAND(epcmd::kCircledWord, OnInsertCircleWord)
    ON_UPDATE_COMMAND_UI(epcmd::kCircledWord, OnUpdateInsertCircleWord)
    ON_COMMAND_RANGE(epcmd::kGridAutoHide, epcmd::kGridStyleDefault, OnGridCommand)
    ON_UPDATE_COMMAND_UI_RANGE(epcmd::kGridAutoHide, epcmd::kGridStyleDefault, OnUpdateGridCommand)
    ON_COMMAND(EP_ID_CREATE_DOTMAP, OnCreateDotmap)
    // Printing through the print dialog (epdocview_print.cpp), and the print preview
    // (epdocview_preview.cpp).
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnPrintPreview)
    // ------------------------------------------------ handlers beside the question code
    // Behind the tool range: never reached.
    ON_COMMAND_RANGE(EP_ID_EXAM_MARK_FIRST, EP_ID_EXAM_MARK_LAST, OnExamMark)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_EXAM_MARK_FIRST, EP_ID_EXAM_MARK_LAST, OnUpdateExamMark)
    // ------------------------------------------------ slideshows
    ON_COMMAND(34778, OnPlayFromFirst)
    ON_COMMAND(34779, OnPlayFromCurrent)
    ON_COMMAND(34901, OnPreviewPlay)
    ON_UPDATE_COMMAND_UI_RANGE(34778, 34779, OnUpdatePlay)
    ON_UPDATE_COMMAND_UI(34901, OnUpdatePlay)
    // ------------------------------------------------ table commands (epdocview_table*.cpp)
    ON_COMMAND_RANGE(epcmd::kInsertLeft, epcmd::kInsertBelow, OnInsertTableRC)
    ON_UPDATE_COMMAND_UI_RANGE(epcmd::kInsertLeft, epcmd::kInsertBelow, OnUpdateTableRule)
    ON_COMMAND_RANGE(EP_ID_TABLE_LINES_FIRST, epcmd::kNoBorders, OnTableLines)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_TABLE_LINES_FIRST, epcmd::kNoBorders, OnUpdateTableRule)
    ON_COMMAND_RANGE(EP_ID_CELL_ALIGN_FIRST, EP_ID_CELL_ALIGN_LAST, OnCellAlignment)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_CELL_ALIGN_FIRST, EP_ID_CELL_ALIGN_LAST, OnUpdateCellAlignment)
    ON_COMMAND(epcmd::kTableColour, OnTableColour)
    ON_UPDATE_COMMAND_UI(epcmd::kTableColour, OnUpdateTableRule)
    ON_COMMAND_RANGE(EP_ID_TABLE_PLACE_FIRST, epcmd::kAutomaticWidth, OnTableWidth)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_TABLE_PLACE_FIRST, epcmd::kAutomaticWidth, OnUpdateTableWidth)
    ON_COMMAND(epcmd::kTightenRows, OnTightenRows)
    ON_UPDATE_COMMAND_UI(epcmd::kTightenRows, OnUpdateTableRule)
    // A data table's default animation (epdocview_tableanimat.cpp).
    ON_COMMAND(EP_ID_TABLE_DEF_ANIMAT, OnTableDefAnimat)
    ON_UPDATE_COMMAND_UI(EP_ID_TABLE_DEF_ANIMAT, OnUpdateTableDefAnimat)
    // The phrase dictionaries (epdocview_dict.cpp).
    ON_COMMAND(EP_ID_ADD_TO_DICT, OnAddToDict)
    ON_UPDATE_COMMAND_UI(EP_ID_ADD_TO_DICT, OnUpdateAddToDict)
    ON_COMMAND(epcmd::kDictionaries, OnDictManager)
    END_MESSAGE_MAP()

    epDocView::epDocView()
    {
        RegisterKeyTables();
}

epDocView::~epDocView() = default;

// ---------------------------------------------------------------- painting and set-up

void epDocView::OnDraw(CDC* dc)
{
    m_agent.Draw(dc);
}

void epDocView::OnInitialUpdate()
{
    epView::OnInitialUpdate();
    // A child frame shown before its first update has had its first erase with no document
    // attached: the step that erase takes for a document is taken now.
    if (m_agent.IsFirstErased() && m_agent.GetPageList() && m_agent.GetPageList()->GetLaidOutPaperCount() > 0)
    {
        m_agent.ScrollPageIntoView(1);
        Invalidate(FALSE);
    }
    PlaceFirstCaret();
}

void epDocView::PlaceFirstCaret()
{
    // A document made or opened in a view is ready for typing: while nothing holds the caret,
    // it goes to the start of the first page's body text (a click moves it later).
    esDocument* doc = m_agent.GetDocument();
    esTextUI* ui = doc ? doc->GetTextUI() : nullptr;
    esPageList* list = doc ? doc->get_ppl() : nullptr;
    if (!ui || ui->IsValid() || !list) return;
    // The page list puts the editor on the text the focus belongs to (the active page's body
    // while its page canvas is focused); otherwise the page shows as a drawing being edited.
    if (!list->CheckSetTextUI(1) || ui->GetOwnerType() != ES_TYPE_TOPTABLE) return;
    auto* page = dynamic_cast<esTextPage*>(list->GetPage(-1));
    esTopTable* body = page ? page->GetTopTable() : nullptr;
    esCell* cell = body ? body->GetFirstCell() : nullptr;
    esTextLine* first = cell ? cell->GetFirst() : nullptr;
    if (first) ui->CancelSel(ePos(first, 0, ES_TRIM_NORMAL));
}

int epDocView::OnCreate(LPCREATESTRUCT cs)
{
    if (epView::OnCreate(cs) == -1) return -1;
    RegisterDropTarget();
    return 0;
}

void epDocView::OnDestroy()
{
    // No item of another program is ever active in place here (foreign objects keep their
    // stored picture), so there is nothing to deactivate before the window goes.
    RevokeDropTarget();
    epView::OnDestroy();
}

// ---------------------------------------------------------------- handlers of later families
// The rulers in the non-client strip keep the editor view's behaviour until the view's own
// versions replace them.


LRESULT epDocView::OnNcRButtonDblClk(WPARAM, LPARAM)
{
    return Default();
}


// The resource pane's items and its notifications arrive before their insertion code exists:
// they are taken and nothing changes.

// The undo step a symbol insertion is, like typing.
constexpr int kViewCmdSymbol = 501;

// A character of the symbol window or the favourites (wParam) in its font (lParam), as one
// typing step. A surrogate pair comes as two messages: the high half waits for the low one and
// both go in as one step; a lone half never reaches the text. The answer is always 1.
LRESULT epDocView::OnInsertSymbol(WPARAM wParam, LPARAM lParam)
{
    const WCHAR ch = (WCHAR)(wParam & 0xFFFF);
    const WORD font = (WORD)(lParam & 0xFFFF);
    const WCHAR high = m_wSymbolHigh;
    m_wSymbolHigh = 0;
    if (ch >= 0xD800 && ch <= 0xDBFF)
    {
        m_wSymbolHigh = ch;
        return 1;
    }
    const bool low = ch >= 0xDC00 && ch <= 0xDFFF;
    if (low && !high) return 1;
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui || !m_agent.OnBeginModify(kViewCmdSymbol)) return 1;
    esUpdateRect rect(m_agent.GetActiveGPage(), m_agent.GetZoom());
    if (low) ui->InsertSymbolChar(high, font, &rect);
    ui->InsertSymbolChar(ch, font, &rect);
    const int result = m_agent.OnEndModify(0, 0);
    m_agent.Update(&rect, result);
    return 1;
}

// ---------------------------------------------------------------- scrolling for the caret

int epDocView::ScrollByLimited(int dx, int dy, int doScroll)
{
    m_agent.DisableIme();
    return ScrollWithinLimits(dx, dy, doScroll);
}

int epDocView::ScrollByPixels(int dx, int dy)
{
    return ScrollWithinLimits(dx, dy, 1);
}

void epDocView::GetUsableClientRect(RECT* rect)
{
    if (rect) GetClientRect(rect);
}

int epDocView::ScrollWithinLimits(int dx, int dy, int doScroll)
{
    // A direction without a usable bar does not scroll: a splitter's bar that is disabled, or
    // without one, a window without the bar's style. A splitter's bar holds the position.
    CScrollBar* hbar = GetScrollBarCtrl(SB_HORZ);
    CScrollBar* vbar = GetScrollBarCtrl(SB_VERT);
    if (hbar ? !hbar->IsWindowEnabled() : !(GetStyle() & WS_HSCROLL)) dx = 0;
    if (vbar ? !vbar->IsWindowEnabled() : !(GetStyle() & WS_VSCROLL)) dy = 0;
    const auto position = [this](CScrollBar* bar, int which) {
        return bar ? bar->GetScrollPos() : GetScrollPos(which);
    };
    const auto limit = [this](CScrollBar* bar, int which) {
        return bar ? bar->GetScrollLimit() : GetScrollLimit(which);
    };
    // The sum in 64 bits: a delta near the integer's limits must clamp, not wrap.
    const auto clampTo = [](int pos, int delta, int max) {
        return (int)std::clamp<int64_t>((int64_t)pos + delta, 0, std::max(max, 0));
    };

    const int x0 = position(hbar, SB_HORZ), y0 = position(vbar, SB_VERT);
    const int x = clampTo(x0, dx, limit(hbar, SB_HORZ));
    const int y = clampTo(y0, dy, limit(vbar, SB_VERT));
    if (x == x0 && y == y0) return 0;
    if (!doScroll) return 1;
    ScrollWindow(x0 - x, y0 - y);
    if (x != x0) hbar ? (void)hbar->SetScrollPos(x, TRUE) : (void)SetScrollPos(SB_HORZ, x, TRUE);
    if (y != y0) vbar ? (void)vbar->SetScrollPos(y, TRUE) : (void)SetScrollPos(SB_VERT, y, TRUE);
    return 1;
}

// ---------------------------------------------------------------- the key filter's entry

void epDocView::ForwardHookKey(UINT message, const KBDLLHOOKSTRUCT* key)
{
    if (!key) return;
    const UINT flags = (UINT)((key->flags << 8) | (key->scanCode & 0x0F));
    if (message == WM_KEYDOWN)
        OnKeyDown(key->vkCode, 0, flags);
    else if (message == WM_KEYUP)
        OnKeyUp(key->vkCode, 0, flags);
}

// ---------------------------------------------------------------- the handler anatomy

int epDocView::RefuseEdit(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return 1;
    esDocument* doc = m_agent.GetDocument();
    if (doc && doc->IsPlaying())
    {
        if (cmdUI) cmdUI->Enable(FALSE);
        return 1;
    }
    return 0;
}

esTextUI* epDocView::GetTextTarget(UINT mask, CCmdUI* cmdUI)
{
    esTextUI* ui = m_agent.GetTUI(mask);
    if (!ui && cmdUI) cmdUI->Enable(FALSE);
    return ui;
}

esObject* epDocView::GetCanvasTarget(int graphic, CCmdUI* cmdUI)
{
    esObject* canvas = graphic ? m_agent.GetEditCanvas() : m_agent.GetActiveCanvas();
    if (!canvas && cmdUI) cmdUI->Enable(FALSE);
    return canvas;
}

epViewModify::epViewModify(epUIAgent* agent, int command)
    : m_pAgent(agent), m_pUndo(agent ? agent->OnBeginModify(command) : nullptr)
{
}

epViewModify::~epViewModify()
{
    End(1, 0);
}

int epViewModify::End(int refresh, int link)
{
    if (!m_pUndo) return 0;
    m_pUndo = nullptr;
    return m_pAgent->OnEndModify(refresh, link);
}

void epViewModify::Cancel()
{
    if (m_pUndo) m_pAgent->CancelUndoSave();
}

// ---------------------------------------------------------------- timeline and tool families
// Their work needs the presentation page's keeper, the animation timeline and the shape kinds;
// until those exist there is nothing to act on, so the commands do nothing and their updates
// disable them, as for any handler whose target is missing.

void epDocView::OnAxisCommand()
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    esShapeBase* active = canvas ? canvas->GetActive() : nullptr;
    if (active && active->GetSeg() && active->GetSeg()->isKindOf(esSegAxis::ID()))
    {
        m_agent.CreateAxisByFitting(POINT{0, 0}, active);
        return;
    }
    m_agent.BeginCreateShape(ES_SEG_AXIS);
    m_agent.SetCreationCommand(0);
}
