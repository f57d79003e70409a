// The Picture tab's commands of the view on the pictures selected on the active canvas: the
// brightness, contrast and transparency sliders, the two colour options, the filters and tone
// revisions, and cropping.
#include "app/view/epdocview.h"

#include <afxcmdui.h>

#include <functional>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/page/epdlgimagesaveoption.h"
#include "app/panes/epdlgiconview.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/style/esstylesheet.h"
#include "app/shell/epfiledialog.h"
#include "document/core/epfilename.h"
#include "document/core/ephost.h"
#include "document/core/eshelper.h"
#include "document/doc/espagelist.h"
#include "graphics/render/egimageaide.h"
#include "graphics/render/egmetafile.h"
#include "ui/controls/xprofile.h"
#include "document/brushes/esimagemodifiers.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esdocument.h"
#include "document/segments/essegimage.h"
#include "document/shapes/esshapebase.h"
#include "ui/frame/xcmdui.h"
#include "ui/frame/xtunebutton.h"

namespace
{
// The undo steps of the sliders (brightness, contrast, transparency, hue, saturation), the two
// colour options and the filters.
constexpr int kSliderSteps[] = {103, 105, 104, 107, 108};
constexpr int kStepOption1 = 967;
constexpr int kStepOption2 = 968;
constexpr int kStepFilter = 963;
// The agent's crop mode.
constexpr DWORD kCropMode = 4;
// The two colour options of a picture's option word.
constexpr int kColourOptions = 3;

// The drag number of the last slider change that recorded a step, one for the program.
int g_lastSliderDrag = -1;

int ReadAttribute(const esImageModifiers& m, int slot)
{
    switch (slot)
    {
    case 0: return m.GetBright();
    case 1: return m.GetContrast();
    case 2: return m.GetTransparency();
    case 3: return m.GetHue();
    default: return m.GetSaturation();
    }
}

int WriteAttribute(esImageModifiers& m, int slot, int value)
{
    switch (slot)
    {
    case 0: return m.SetBright(value);
    case 1: return m.SetContrast(value);
    case 2: return m.SetTransparency(value);
    case 3: return m.SetHue(value);
    default: return m.SetSaturation(value);
    }
}

// Every selected child of the canvas, in child order.
void ForSelected(esCanvas* canvas, const std::function<void(esShapeBase*)>& fn)
{
    if (!canvas) return;
    canvas->EnumSelectedItem([&fn](esShapeBase* shape) {
        fn(shape);
        return 0;
    });
}

// The single selected child holding a picture segment, or null.
esShapeBase* SinglePictureHolder(esCanvas* canvas)
{
    esShapeBase* only = nullptr;
    int count = 0;
    ForSelected(canvas, [&](esShapeBase* shape) {
        ++count;
        only = shape;
    });
    return count == 1 && dynamic_cast<esSegImage*>(only->GetSeg()) ? only : nullptr;
}
} // namespace

int epDocView::ApplyPictureSlider(UINT id, int value, int drag)
{
    const int slot = (int)(id - EP_ID_PICTURE_SLIDER_FIRST);
    if (slot < 0 || slot > 4) return 0;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas) return 0;
    epViewModify step(&m_agent, kSliderSteps[slot]);
    if (!step) return 0;
    ForSelected(canvas, [&](esShapeBase* shape) {
        esImageModifiers m(shape);
        if (m.IsValid()) WriteAttribute(m, slot, value);
    });
    // A change that goes on with the drag of the last one joins its step.
    const int recorded = step.End(0, drag == g_lastSliderDrag ? 1 : 0);
    if (recorded)
    {
        g_lastSliderDrag = drag;
        m_agent.RedrawNow();
    }
    return recorded;
}

void epDocView::OnPictureSlider(UINT id)
{
    xToolbarButton* active = xToolbarButton::GetActiveButton();
    if (!active || !active->isKindOf(xToolbarTuneButton::ID())) return;
    auto* tune = static_cast<xToolbarTuneButton*>(active);
    ApplyPictureSlider(id, tune->GetValue(), xToolbarTuneButton::GetNumberOfMoveing());
}

void epDocView::OnUpdatePictureSlider(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    const int slot = (int)(cmdUI->m_nID - EP_ID_PICTURE_SLIDER_FIRST);
    int found = 0, common = 0, same = 1;
    bool ended = false;
    ForSelected(m_agent.GetActiveCanvas(), [&](esShapeBase* shape) {
        if (ended) return;
        esImageModifiers m(shape);
        // A selected object without a picture ends the scan with none found.
        if (!m.IsValid())
        {
            ended = true;
            found = 0;
            return;
        }
        const int value = ReadAttribute(m, slot);
        if (found && value != common) same = 0;
        if (!found) common = value;
        ++found;
    });
    cmdUI->Enable(found > 0);
    cmdUI->SetCheck(!found || same ? 1 : 0);
    if (!found) return;
    xCmdUI* element = cmdUI->m_nIndex == xCmdUI::kMarker ? xCmdUI::cast_ptr(cmdUI) : nullptr;
    if (!element) return;
    if (element->m_pButton && element->m_pButton->isKindOf(xToolbarTuneButton::ID()))
        static_cast<xToolbarTuneButton*>(element->m_pButton)->SetValue(same ? common : 0);
    else
        cmdUI->Enable(FALSE);
}

// ---------------------------------------------------------------- the colour options

void epDocView::OnPictureOption(UINT id)
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas) return;
    const int option = id == EP_ID_PICTURE_OPTION_FIRST ? 1 : 2;
    epViewModify step(&m_agent, option == 1 ? kStepOption1 : kStepOption2);
    if (!step) return;
    ForSelected(canvas, [&](esShapeBase* shape) {
        esImageModifiers m(shape);
        if (!m.IsValid()) return;
        const int word = m.GetImageOptions();
        // A toggle that also clears the other option.
        const int next = (word & ~kColourOptions) | ((word & option) ? 0 : option);
        m.SetImageOptions(next);
    });
    if (step.End(0, 0)) m_agent.Invalidate();
}

void epDocView::OnUpdatePictureOption(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    const int option = cmdUI->m_nID == EP_ID_PICTURE_OPTION_FIRST ? 1 : 2;
    int pictures = 0, with = 0;
    ForSelected(m_agent.GetActiveCanvas(), [&](esShapeBase* shape) {
        esImageModifiers m(shape);
        if (!m.IsValid()) return;
        ++pictures;
        if (m.GetImageOptions() & option) ++with;
    });
    cmdUI->Enable(pictures > 0);
    cmdUI->SetCheck(!with ? 0 : with == pictures ? 1 : 2);
}

// ---------------------------------------------------------------- filters and revisions

void epDocView::OnPictureFilter(UINT id)
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas || !canvas->GetShapeCount()) return;
    epViewModify step(&m_agent, kStepFilter);
    if (!step) return;
    esStyleSheet* sheet = m_agent.GetStyleSheet();
    ForSelected(canvas, [&](esShapeBase* shape) {
        esImageModifiers m(shape);
        if (!m.IsValid()) return;
        switch (id - EP_ID_PICTURE_FILTER_FIRST)
        {
        case 7: m.Revise(sheet, 0.25, 1); break;
        case 8: m.Revise(sheet, 0.5, 0); break;
        case 9: m.Revise(sheet, 0.5, 1); break;
        case 10: m.Revise(sheet, 0.2, 0); break;
        default: m.SetFilterIndex((int)(id - EP_ID_PICTURE_FILTER_FIRST)); break;
        }
    });
    if (step.End(0, 0)) m_agent.Invalidate();
}

void epDocView::OnUpdatePictureFilter(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    int pictures = 0, common = -1;
    ForSelected(m_agent.GetActiveCanvas(), [&](esShapeBase* shape) {
        esImageModifiers m(shape);
        if (!m.IsValid()) return;
        const int index = m.GetFilterIndex();
        common = !pictures ? index : common == index ? common : -2;
        ++pictures;
    });
    cmdUI->Enable(pictures > 0);
    const UINT offset = cmdUI->m_nID - EP_ID_PICTURE_FILTER_FIRST;
    if (offset <= 6) cmdUI->SetCheck(pictures && common == (int)offset ? 1 : 0);
}

// ---------------------------------------------------------------- cropping

void epDocView::OnCropPicture()
{
    esDocument* doc = m_agent.GetDocument();
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (doc && !doc->IsProjectMode() && !m_agent.GetEditMode(kCropMode) && SinglePictureHolder(canvas))
    {
        m_agent.SetEditMode(kCropMode);
        m_agent.Invalidate();
        return;
    }
    const bool busy = m_agent.GetActiveTool() || m_agent.GetEditMode(kCropMode);
    m_agent.CancelTool();
    if (m_agent.GetEditMode(kCropMode)) m_agent.SetEditMode(EP_EDIT_NORMAL);
    if (busy) RefreshView();
}

void epDocView::OnUpdateCropPicture(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    const bool one = SinglePictureHolder(m_agent.GetActiveCanvas()) != nullptr;
    cmdUI->Enable(one);
    cmdUI->SetCheck(one && m_agent.GetEditMode(kCropMode) ? 1 : 0);
}

// ---------------------------------------------------------------- the page saved as a picture

namespace
{
// The save dialog's file types: filter index i (1 to 9) is format i - 1.
const WCHAR kPictureFilter[] = u" Enhanced Metafile Plus Dual (emf)|*.emf| Enhanced Metafile Plus Only (emf)|*.emf|"
                               u" Enhanced Metafile (emf)|*.emf| Windows Metafile (wmf)|*.wmf|"
                               u" Windows or OS/2 Bitmap (bmp)|*.bmp| JPEG-Compliant (jpg)|*.jpg|"
                               u" CompServe Graphics Interchange (gif)|*.gif| Portable Network Graphics (png)|*.png|"
                               u" Tagged Image File Format (tif)|*.tif|";
const WCHAR* const kPictureMimes[] = {u"image/bmp", u"image/jpeg", u"image/gif", u"image/png", u"image/tiff"};
const WCHAR kSettings[] = u"Settings";
const WCHAR kFilterKey[] = u"ImgFilterIndex";
constexpr int kFirstRaster = 4;
constexpr int kJpegFormat = 5;
constexpr int kTiffFormat = 8;
// The messages: a failed save and a failed encoding, each with the path, and the framework's title.
constexpr WORD kIdsSaveFailed = 2301;
constexpr WORD kIdsEncodeFailed = 2302;
constexpr UINT kIdsSaveTitle = 61441;
const WCHAR kInvalidParameter[] = u"Save faild. Invalid parameter.";

// The name of the last picture saved, one for the program.
zwstr& RememberedPictureName()
{
    static zwstr name(u"Image");
    return name;
}
} // namespace

zwstr epDocView::NextPictureName()
{
    return GetNextFileName(RememberedPictureName());
}

void epDocView::RememberPictureName(const WCHAR* path)
{
    std::u16string name(path ? path : u"");
    const size_t slash = name.find_last_of(u"\\:/");
    if (slash != std::u16string::npos) name.erase(0, slash + 1);
    const size_t dot = name.find(u'.');
    if (dot != std::u16string::npos) name.erase(dot);
    RememberedPictureName() = zwstr(name.c_str());
}

int epDocView::SavedPictureFilter()
{
    xProfile profile;
    const int index = (int)profile.GetInt(kSettings, kFilterKey, 0);
    return index >= 0 && index <= 9 ? index : 0;
}

int epDocView::EncodePicture(Gdiplus::Bitmap* bitmap, const WCHAR* path, int format, int quality)
{
    CLSID clsid{};
    if (format < kFirstRaster || format > kTiffFormat) return Gdiplus::InvalidParameter;
    if (eg_gi::ImageAide::GetCodecClsid(kPictureMimes[format - kFirstRaster], &clsid) < 0) return Gdiplus::FileNotFound;
    Gdiplus::EncoderParameters params{};
    ULONG value = (ULONG)quality;
    params.Count = 1;
    params.Parameter[0].Guid = Gdiplus::EncoderQuality;
    params.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
    params.Parameter[0].NumberOfValues = 1;
    params.Parameter[0].Value = &value;
    const Gdiplus::Status status = bitmap->Save(path, &clsid, format == kFirstRaster ? nullptr : &params);
    if (status == Gdiplus::InvalidParameter)
        esMsgBox(kInvalidParameter, MB_ICONINFORMATION);
    else if (status != Gdiplus::Ok)
    {
        const eString format2302(kIdsEncodeFailed);
        zwstr text;
        text.Format(format2302.GetString(), path);
        esMsgBox(text, MB_ICONINFORMATION);
    }
    return status;
}

int epDocView::SavePictureAs(const WCHAR* path, int format, esCanvas* canvas)
{
    esPageList* pages = m_agent.GetPageList();
    if (!pages) return 0;
    if (format < kFirstRaster)
    {
        HDC context = eg_gui::CreateOleContext(nullptr);
        if (!context) return 0;
        const int done = canvas ? canvas->SaveAsMetafile(path, format, context, m_agent.GetStyleSheet())
                                : pages->SaveAsMetaFile(-1, path, format, context);
        ::DeleteDC(context);
        return done;
    }
    epDlgImageSaveOption options((CWnd*)m_agent.GetMainFrame());
    options.SetFormat(format);
    options.EnableMargins(canvas != nullptr);
    if (m_agent.DoModal(&options, FALSE) != IDOK) return -1;
    Gdiplus::Bitmap* bitmap = nullptr;
    if (canvas)
    {
        zRect margins;
        options.GetMarginRect(margins);
        bitmap = canvas->CreateBitmap(m_agent.GetStyleSheet(), options.m_nDpi, &margins, options.GetAlpha(),
                                      options.GetAntiAlias());
    }
    else
        bitmap = pages->CreateBitmap(-1, options.m_nDpi, options.GetAlpha());
    if (!bitmap) return 0;
    if ((format == kJpegFormat || format == kTiffFormat) && options.GetCMYK())
        if (Gdiplus::Bitmap* cmyk = eg_gi::ImageAide::GetCMYKBitmapFrom(bitmap))
        {
            delete bitmap;
            bitmap = cmyk;
        }
    EncodePicture(bitmap, path, format, options.m_nQuality);
    delete bitmap;
    // A rendered picture counts as saved whatever the encoder answered: it said why itself.
    return 1;
}

esCanvas* epDocView::PictureCanvas(int& usable)
{
    esPageList* pages = m_agent.GetPageList();
    esCanvas* canvas = pages ? pages->GetActiveCanvas(1) : nullptr;
    const bool whole = !canvas || (canvas->IsFixed() && !canvas->GetActive());
    usable = !pages || !pages->GetPageMode() || !whole;
    return whole ? nullptr : canvas;
}

void epDocView::OnSavePicture(UINT)
{
    int usable = 0;
    esCanvas* canvas = PictureCanvas(usable);
    if (!usable) return;
    const zwstr proposal = NextPictureName();
    epFileDialog dialog(FALSE, u".emf", proposal.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kPictureFilter,
                        (CWnd*)m_agent.GetMainFrame());
    dialog.m_ofn.nFilterIndex = (DWORD)SavedPictureFilter();
    dialog.m_ofn.Flags |= OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    CString title;
    if (title.LoadString(kIdsSaveTitle)) dialog.m_ofn.lpstrTitle = title;
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    const CString path = dialog.GetPathName();
    if (path.IsEmpty() || epFileReadOnly(zwstr((const WCHAR*)path), 1)) return;
    const DWORD chosen = dialog.m_ofn.nFilterIndex;
    const int index = chosen >= 1 && chosen <= 9 ? (int)chosen : 1;
    const int result = SavePictureAs(path, index - 1, canvas);
    if (result < 0) return;
    if (!result)
    {
        // Named, as a failed save of the document is.
        const eString format(kIdsSaveFailed);
        zwstr text;
        text.Format(format.GetString(), (const WCHAR*)path);
        esMsgBox(text, MB_ICONINFORMATION);
        return;
    }
    xProfile().WriteInt(kSettings, kFilterKey, index);
    RememberPictureName(path);
}

void epDocView::OnIconView()
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    esStyleSheet* sheet = m_agent.GetStyleSheet();
    if (!canvas || !sheet) return;
    zSharedMemory buffer(4096);
    if (!sheet->BeginSerilize(1, esStyleSheet::kCurrentVersion)) return;
    try
    {
        zArchive ar(&buffer, 0);
        canvas->CollectStyles(sheet);
        ar.WriteDWord(sheet->version());
        CWaitCursor wait;
        sheet->Serialize(ar, 0xFFFF);
        // The canvas writes its type code first; the dialog reads it before the canvas.
        canvas->Serialize(ar, sheet, 0);
        ar.Close();
    }
    catch (...)
    {
        // What was written stands: the dialog reads as far as it can.
    }
    sheet->EndSerilize();
    int width = 0, height = 0;
    esPageList* pages = m_agent.GetPageList();
    esDocPage* page = pages ? pages->GetActivePage() : nullptr;
    if (esMstPage* master = page ? page->GetMstPage() : nullptr)
    {
        width = (int)master->GetPaperSize().cx;
        height = (int)master->GetPaperSize().cy;
    }
    buffer.Seek(0, 0);
    epDlgIconView dialog((CWnd*)m_agent.GetMainFrame());
    dialog.SetCanvasData(&buffer, width, height);
    m_agent.DoModal(&dialog, FALSE);
}

void epDocView::OnUpdateSavePicture(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    int usable = 0;
    PictureCanvas(usable);
    cmdUI->Enable(usable);
}
