#pragma once
// An edge style's drawing back on the canvas: the stored graphics (etShape, etGroup) rebuilt as
// canvas shapes, and the clipboard block of the canvas's own form that a teacher pastes to edit
// a template's drawing. They live with the canvas, whose classes they build, and not as members
// of the stored graphics, which stand on a floor below the canvas and are included by every
// style sheet.
class etGraph;
class esEdgeStyle;
class esShapeGroup;
class esStyleSheet;

// Appends graph to target: a shape as a path with its outline colour, dash, width, brightness
// and a copy of its fill (nothing when it has no figure); a group as a rectangle shape group of
// its children (nothing when none of them converts).
void LoadShape(etGraph* graph, esShapeGroup* target);

// The style's drawing as a moveable global block the caller owns, in the canvas's clipboard
// form: BYTE 4, then (when the sheet's write pass can begin) the sheet's version and styles, the
// drawing's rectangle, the shape count and the shapes: a rectangle shape group holding the
// drawing when any of it converts, and a formula box where the number goes, turned by the
// numbering matrix (left unturned when that matrix is singular or not finite), without
// background, its text in the number font at the style's size (kept to the heights a stored font
// reads back in). Null without a style or a sheet.
void* GetGraphicsData(const esEdgeStyle* style, esStyleSheet* sheet);
