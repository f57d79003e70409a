// The double click on an OLE object on a canvas: an open embedded object closes and the caller's
// own handling goes on; a press that is not inside it, or an object that is not embedded, is
// taken with nothing done.
#include "app/tests/canvasview.h"

#include "app/view/epdocview.h"
#include "document/canvas/esoleobject.h"
#include "document/core/esoleimple.h"
#include "document/geometry/eshittest.h"
#include "document/segments/esseg.h"
#include "document/shapes/esshapeole.h"

namespace
{
// The host's side of the objects: an item that is open until closed, of a settable type.
class FakeOleHost : public esOleImple
{
public:
    int GetBaseLine(void*) override { return -1; }
    int GetType(void*) override { return type; }
    void DeleteItem(void*) override {}
    int IsOpen(void*) override { return open; }
    void CloseItem(void*) override
    {
        open = 0;
        ++closed;
    }
    int QueryItem(void*) override { return 0; }
    void GetExtent(SIZE* out, void*) override { *out = SIZE{4000, 3000}; }
    void* CreateFromStorage(esOleObject*, IStorage*, esImageSheetrmation*, zOleDoc*) override { return nullptr; }
    void SaveItem(void*, zArchive&) override {}
    void* LoadItem(esOleObject*, zArchive&) override { return nullptr; }
    Gdiplus::Metafile* GetMetafile(void*, DWORD*) override { return nullptr; }
    BYTE* GetData(void*, int* size) override
    {
        *size = 0;
        return nullptr;
    }
    esOleObject* CloneItem(esOleObject*, zOleDoc*) override { return nullptr; }

    int type = 2;
    int open = 1;
    int closed = 0;
};

class OleDoubleClick : public viewtest::CanvasView
{
protected:
    OleDoubleClick() : old(esOleObject::GetOleImple())
    {
        esOleObject::SetOleImple(&host);
        shape = new esShapeOle(zPoint(1000, 1000), new esOleObject(&item));
        Canvas()->AddItem(shape, 1);
        shape->RecalcLayout();
    }
    ~OleDoubleClick() override
    {
        Canvas()->CancelAllSelect();
        shape->DeleteOleItem();
        esOleObject::SetOleImple(old);
    }
    // The hit test at a point of the canvas, as the double click makes it.
    void HitAt(esHitTest& test, POINT at)
    {
        test.Initialize(at, agent->GetActiveGPage(), 100, 0);
        shape->HitTestObjClick(&test, 0);
    }

    FakeOleHost host;
    esOleImple* old;
    int item = 0;
    esShapeOle* shape = nullptr;
};
} // namespace

TEST_F(OleDoubleClick, AnOpenObjectClosesAndTheCallerGoesOn)
{
    esHitTest test;
    HitAt(test, POINT{3000, 2500});
    ASSERT_EQ(test.GetSelType(), ES_HIT_INSIDE) << "the press lies inside the object";
    ASSERT_NE(test.GetSelObj(), nullptr);
    EXPECT_EQ(view->EditObjectByHit(shape, &test), 0);
    EXPECT_EQ(host.closed, 1);
    EXPECT_EQ(host.open, 0);
}

TEST_F(OleDoubleClick, AnObjectOfAnotherTypeOrAPressNotInsideIsTakenUntouched)
{
    esHitTest test;
    HitAt(test, POINT{3000, 2500});
    host.type = 1;
    EXPECT_EQ(view->EditObjectByHit(shape, &test), 1);
    EXPECT_EQ(host.closed, 0) << "a linked object stays as it is";
    host.type = 2;
    test.SetSelInfo(ES_HIT_INSIDE + 1, test.GetSelObj(), test.GetSelValue());
    EXPECT_EQ(view->EditObjectByHit(shape, &test), 1);
    EXPECT_EQ(host.closed, 0) << "only a press inside acts";
}
