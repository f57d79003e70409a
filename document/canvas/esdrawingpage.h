#pragma once
// The drawing page and the OLE page: pages whose content is their canvases (the OLE page's one
// canvas holds the embedded document's picture). The page list makes them through
// esDrawingBase::Make.
#include "document/doc/esdocpage.h"

class esCanvas;

class esGrapPage : public esDrawingBase
{
public:
    esGrapPage() : esDrawingBase(ES_TYPE_GRAPPAGE) {}
    static const WCHAR classid_esGrapPage[];
    static const WCHAR* ID() { return classid_esGrapPage; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    // Every canvas but the edited one, the esDocPage layers, then the edited canvas on top.
    void DrawPage(esRender* render, int mode, esMarkArray* marks) override;
    // The esDocPage parts, then every canvas.
    void LoadPage(elfPage* scene, elfSubject* subject) override;
    // The page canvas, made when the list has none (a new canvas's guide kind 6 becomes 0).
    esCanvas* GetFixedCanvas();
    void SerializeOldGuides(zArchive& ar, esStyleSheet* sheet) override;
    void ReadOldForamt(zArchive& ar, esStyleSheet* sheet) override;

protected:
    void SerializeKindPart(zArchive& ar, esStyleSheet* sheet) override;
};

class esOlePage : public esDrawingBase
{
public:
    esOlePage() : esDrawingBase(ES_TYPE_OLEPAGE) {}
    static const WCHAR classid_esOlePage[];
    static const WCHAR* ID() { return classid_esOlePage; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    // The class code and the canvas list: none of the page fields.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Only the canvases' styles.
    void CollectStyles(esStyleSheet* sheet) const override;
    // Its canvas only (nothing while it has none or the canvas is empty), grayed while one of
    // its objects is being edited.
    void DrawPage(esRender* render, int mode, esMarkArray* marks) override;
    // An embedded document plays as its picture, which the slideshow takes from elsewhere.
    void LoadPage(elfPage*, elfSubject*) override {}

protected:
    void SerializeKindPart(zArchive& ar, esStyleSheet* sheet) override;
};
