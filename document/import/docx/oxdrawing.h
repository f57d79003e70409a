#pragma once
// Pictures of .docx runs (oxDrawing): a DrawingML w:drawing (wp:inline or wp:anchor around a
// pic:pic) or the VML preview of a w:object, read into one description (picture, size, margins,
// wrap, alignment, position) and put into the text inline (an embedder) or floating (a canvas
// anchor); an OLE equation becomes a formula instead.
//
// Lengths arrive in EMU (914400 an inch) and become document units (10160 an inch) by integer
// division by 90, in 64 bits and kept within the int range.
#include <windows.h>
#include <memory>
#include "base/zgeometry.h"
#include "base/zstring.h"
#include "document/import/docx/esoxmlreader.h"

class esCanvas;
class esShapeGroup;
class esText;
class mtEquation;
class oxObject;
class oxRunStyle;
class zXmlElement;

// Canvas flags a drawing sets.
enum : DWORD
{
    OX_CANVAS_WRAP_MASK = 0x0007,
    OX_CANVAS_ALIGN_MASK = 0x0300,
    OX_CANVAS_LOCKED = 0x0800,
    OX_CANVAS_ANCHORED = 0x1008,
};

class oxDrawing : public oxReader
{
public:
    ZOBJECT_IDENTITY_DECL(oxDrawing);

    // The run style (may be null) gives the baseline shift.
    oxDrawing(oxRunStyle* style, oxBase* parent);
    ~oxDrawing() override;

    // The children of a w:object: the OLE object, the preview shape's size and picture, a
    // v:rect; 1 unless the walk was stopped.
    BOOL ReadObject(const zXmlElement* element, oxContext* context);
    // Each wp:inline and wp:anchor; 1.
    int ReadDrawing(const zXmlElement* element, oxContext* context);
    // Puts the drawing into the text: an equation or a canvas inline, or a floating canvas.
    void Insert(esText* target, oxContext* context);
    // A new canvas of the picture, or of the VML shapes read; null without either.
    esCanvas* MakeCanvas(oxContext* context);
    // The equation of the preview metafile, else of the OLE object; owned by the caller.
    mtEquation* GetEquation(oxContext* context);
    mtEquation* ReadMetafileEquation(oxContext* context);

    zwstr name;
    zwstr pictureRelId;
    BOOL inlineFlag = 1;
    DWORD canvasFlags = 0;
    std::unique_ptr<oxObject> object;
    // VML shapes of a v:rect; owned.
    esShapeGroup* group;
    int baselineShift = 0;
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    int pictureLeft = 0, pictureTop = 0;
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
    zRect crop;

private:
    void ReadInline(const zXmlElement* e);
    void ReadAnchor(const zXmlElement* e);
    void ReadDistances(const zXmlElement* e);
    void ReadExtent(const zXmlElement* e);
    void ReadGraphic(const zXmlElement* e);
    void ReadPosition(const zXmlElement* e, bool horizontal);
    void ReadWrapSquare(const zXmlElement* e);
};

// EMU to document units: value / 90 in 64 bits, kept within the int range; 0 without a number.
int oxEmuToUnits(const WCHAR* text);
