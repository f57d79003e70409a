#pragma once
// The MathType equation an embedded object carries: its program hides the equation's MTEF bytes
// in the comments of the object's picture. The picture is asked for as a Windows metafile (the
// way a data object hands out CF_METAFILEPICT), whose comment escapes the MathType reader takes
// apart within their own lengths.
#include <windows.h>

class COleClientItem;
class mtEquation;

// A new equation (the caller's) of the item's picture; null without an item, an object or a
// picture, or when the picture carries no complete equation or an empty one.
mtEquation* epGetOleMathTypeEquation(const COleClientItem* item);
// The base line the MathType data of the item's picture records, in document units; -1 without
// an item, an object, a picture or a base-line comment in it.
int epGetOleMathTypeBaseLine(const COleClientItem* item);
// The same of an enhanced-metafile picture (borrowed).
mtEquation* epGetMathTypeEquationOfPicture(HENHMETAFILE picture);
