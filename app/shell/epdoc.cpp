// The program's document: construction, the host, the file adapter, new documents, opening any
// file the user chooses, the homework student's identification, paths and titles, and closing.
#include "app/shell/epdoc.h"

#include <ole2.h>

#include <algorithm>
#include <cstring>

#include "app/exam/epdlghomework.h"
#include "app/shell/epbackup.h"
#include "app/shell/epdocument.h"
#include "app/shell/epfiledialog.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epuifunc.h"
#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/zzip.h"
#include "document/core/eshelper.h"
#include "document/core/ephost.h"
#include "document/core/epinput.h"
#include "document/doc/eshomework.h"
#include "document/edit/estextui.h"
#include "document/import/docx/esoxmlreader.h"
#include "document/import/eszipdocreader.h"
#include "document/style/esstylesheet.h"

IMPLEMENT_DYNCREATE(epDoc, COleServerDoc)

int epDoc::m_nNewDocKind = 0;
BOOL epDoc::m_bSaving = FALSE;

namespace
{
// The messages of a failed read.
const WORD kIdsBadMagic = 2214;
const WORD kIdsReadFailed = 2031;
const WORD kIdsUntitled = 2203;
const WORD kIdsHomeworkSaveTitle = 2595;
// A file of no kind the program knows that is no text either (binary bytes), by its name.
const WORD kIdsNotText = 7041;
// The G pages after the one a document opens at that are laid out before its first paint: more
// than a screen holds at the usual zooms (a view that shows more asks for them).
const int kFirstScreenPages = 8;


// Everything a new or imported document takes from the default style sheet: paragraph templates,
// roles, exam style, automatic headings and fonts.
const DWORD kAllDefaults = 0x1F;

// A document file is at least this long before its magic is looked at.
const LONG kMinDocumentLength = 50;
// The homework copy's numbered names go up to this one.
const int kLastCopyNumber = 97;

// The file's name, without its folder, for a message that names it.
CString FileNameOf(LPCWSTR path)
{
    CString whole(path);
    return whole.Mid(epLastPathSeparator(whole) + 1);
}

// The text of that number with the file's name in it, through the host's message boxes: the user
// may have asked for several files at once. The number alone while the tables have no text.
void ShowNamedText(WORD id, LPCWSTR path, UINT type)
{
    eString format(id);
    zwstr text;
    if (!format.IsEmpty()) text.Format(format, (LPCWSTR)FileNameOf(path));
    if (text.IsEmpty())
        esMsgBox(id, type);
    else
        esMsgBox(text, type);
}

// The framework's text of that number after the file's name, through the host's message boxes.
void ShowFrameworkText(UINT id, LPCWSTR path, UINT type)
{
    CString text;
    text.LoadString(id);
    const CString name = FileNameOf(path);
    if (!name.IsEmpty()) text = name + u"\n" + text;
    esMsgBox((LPCWSTR)text, type);
}
} // namespace

int epLastPathSeparator(const CString& path)
{
    // Windows paths use '\\', paths of this system '/'.
    return std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
}

// ---------------------------------------------------------------- the host

CDocument* epOleDoc::GetDocument()
{
    return m_pDoc;
}

int epOleDoc::SetModified(int modified)
{
    if (!m_pDoc) return 0;
    BOOL was = m_pDoc->IsModified();
    m_pDoc->SetModifiedFlag(modified);
    return was ? 0 : 1;
}

void epOleDoc::NotifyChanged()
{
    if (m_pDoc) m_pDoc->NotifyAllItems(OLE_CHANGED, 1);
}

// ---------------------------------------------------------------- the file adapter

namespace
{
// The file's answer, or 0 when it throws a file exception (handled here).
template <class Call> auto ZeroOnFileError(Call call) -> decltype(call())
{
    try
    {
        return call();
    }
    catch (CFileException* e)
    {
        e->Delete();
        return 0;
    }
}
} // namespace

epFile::epFile(CFile* file, int rewind) : m_pFile(file)
{
    if (rewind) Seek(0, 0);
}

LONG epFile::GetLength() const
{
    return ZeroOnFileError([&] { return (LONG)m_pFile->GetLength(); });
}

LONG epFile::GetPosition() const
{
    return ZeroOnFileError([&] { return (LONG)m_pFile->GetPosition(); });
}

int epFile::Seek(LONG offset, z_seek origin)
{
    UINT from;
    switch (origin)
    {
    case 0:
        from = CFile::begin;
        break;
    case 1:
        from = CFile::current;
        break;
    case 2:
        from = CFile::end;
        break;
    default:
        return 0;
    }
    return ZeroOnFileError(
        [&]
        {
            m_pFile->Seek(offset, from);
            return 1;
        });
}

int epFile::Read(void* data, unsigned count)
{
    return ZeroOnFileError([&] { return m_pFile->Read(data, count) == count ? 1 : 0; });
}

int epFile::Write(const void* data, unsigned count)
{
    return ZeroOnFileError(
        [&]
        {
            m_pFile->Write(data, count);
            return 1;
        });
}

// ---------------------------------------------------------------- the file kind

int epGetFileKind(const WCHAR* path)
{
    zFile file;
    if (!path || !file.Open(path, zFile::modeRead, 1)) return -1;
    int kind = -1;
    LONG length = file.GetLength();
    if (length == 0)
    {
        kind = 0;
    }
    else if (length > kMinDocumentLength)
    {
        BYTE magic[sizeof esBaseDoc::kMagic];
        if (file.Read(magic, sizeof magic) == 1 && std::memcmp(magic, esBaseDoc::kMagic, sizeof magic) == 0)
            kind = 1;
    }
    file.Close();
    return kind;
}

// ---------------------------------------------------------------- life

epDoc::epDoc() : m_oleHost(this)
{
    AfxOleLockApp();
    try
    {
        m_pDocument = new epDocument(&m_oleHost);
    }
    catch (...)
    {
        AfxOleUnlockApp();
        throw;
    }
    m_pDocument->AddRef();
}

epDoc::~epDoc()
{
    SetModifiedFlag(FALSE);
    AfxOleUnlockApp();
    if (m_pDocument) m_pDocument->Release();
}

void epDoc::SetModifiedFlag(BOOL modified)
{
    if (modified) m_dwState &= ~1u;
    CDocument::SetModifiedFlag(modified);
}

BOOL epDoc::CanCloseFrame(CFrameWnd* frame)
{
    return CDocument::CanCloseFrame(frame);
}

CDocObjectServer* epDoc::GetDocObjectServer(LPOLEDOCUMENTSITE site)
{
    return new CDocObjectServer(this, site);
}

void epDoc::OnSetItemRects(LPCRECT position, LPCRECT clip)
{
    COleServerDoc::OnSetItemRects(position, clip);
}

void epDoc::ReportSaveLoadException(LPCWSTR path, CException* e, BOOL, UINT defaultPromptId)
{
    CString prompt = PlatformSaveLoadPrompt(path, e, defaultPromptId);
    if (!prompt.IsEmpty()) esMsgBox((LPCWSTR)prompt, MB_ICONEXCLAMATION);
}

void epDoc::Serialize(CArchive& ar)
{
    // Saving to the framework's storage belongs to the embedded document.
    if (ar.IsStoring()) return;
    epFile buffer(ar.GetFile(), 1);
    zArchive in(&buffer, 1);
    SerializeDocument(in);
    in.Close();
}

// ---------------------------------------------------------------- the frame

epMainFrame* epDoc::GetMainFrame() const
{
    if (m_viewList.empty()) return nullptr;
    for (CFrameWnd* frame = m_viewList.front()->GetParentFrame(); frame; frame = frame->GetParentFrame())
        if (auto* main = dynamic_cast<epMainFrame*>(frame)) return main;
    return nullptr;
}

CString epDoc::GetDocPath() const
{
    return m_strPathName.IsEmpty() ? CString((LPCWSTR)m_strOpenedPath) : m_strPathName;
}

// ---------------------------------------------------------------- new documents

BOOL epDoc::OnNewDocument()
{
    if (epMainFrame* frame = GetMainFrame())
    {
        frame->CancelCloseAllDialogs();
        epDoEvent(-1);
    }
    WORD kind = ES_KIND_WRITING;
    if (IsEmbedded())
        kind = ES_KIND_OLE;
    else if (m_nNewDocKind == 1)
        kind = ES_KIND_TABULAR;
    else if (m_nNewDocKind == 2)
        kind = ES_KIND_DRAWING;
    m_pDocument->GetStyleSheet()->LoadDefault(kAllDefaults);
    m_pDocument->InitFirstPage(kind);
    const zwstr& title = m_pDocument->GetDocText(ES_DOC_TITLE);
    if (!title.IsEmpty()) SetTitle(title);
    m_pDocument->ConstructLocker();
    m_pDocument->UpdateAutoTexts();
    m_pDocument->AdjustLayoutPages(1);
    return COleLinkingDoc::OnNewDocument();
}

// ---------------------------------------------------------------- opening

BOOL epDoc::OpenFileByKind(LPCWSTR path)
{
    epMainFrame* frame = GetMainFrame();
    if (!frame || !path) return FALSE;
    ::SetForegroundWindow(frame->GetSafeHwnd());
    epDoEvent(-1);
    CWaitCursor wait;
    frame->PostMessage(EPM_FRAMEPING, 0, 0);
    m_strOpenedPath = path;

    BOOL result = FALSE;
    switch (epGetFileKind(path))
    {
    case 1:
        result = OnOpenDocument(path);
        break;
    case 0:
    {
        m_nNewDocKind = 0;
        OnNewDocument();
        m_strPathName = path;
        WCHAR title[MAX_PATH];
        if (AfxGetFileTitle(path, title, MAX_PATH) == 0)
        {
            CString name(title);
            int dot = name.ReverseFind(u'.');
            SetTitle(dot > 0 ? name.Left(dot) : name);
        }
        result = TRUE;
        break;
    }
    default:
    {
        m_nNewDocKind = 0;
        COleLinkingDoc::OnNewDocument(); // the readers set the model up
        zipArchive zip(path);
        if (zip.Open())
        {
            result = ReadZipPackage(&zip);
            zip.Discard(); // read only: the user's file is never rewritten
        }
        else if (StgIsStorageFile(path) == S_OK)
        {
            esEnMsgBox(u"不再支持 .doc 格式。 请转换为 docx 格式后再打开。", MB_ICONINFORMATION);
            result = FALSE;
        }
        else
        {
            result = ImportPlainText(path);
        }
        // Saved under a new name, never over the file it came from.
        m_strPathName.Empty();
        break;
    }
    }

    if (!result)
    {
        if (m_nOpenState != EP_OPEN_GIVEN_UP)
            ShowFrameworkText(AFX_IDP_FAILED_TO_OPEN_DOC, path, MB_ICONINFORMATION);
        m_nOpenState = EP_OPEN_GIVEN_UP;
    }
    else if (m_pDocument->GetViewType() == 0)
    {
        m_pDocument->SetViewType(ES_HDR_ENTIRE_PAGE);
    }
    return result;
}

BOOL epDoc::ReadZipPackage(zipArchive* archive)
{
    DeleteContents();
    SetModifiedFlag(TRUE);
    int read = esZipDocReader(*m_pDocument, &m_oleHost).ReadDocument(archive);
    if (read > 0)
    {
        FinishLoad(archive->GetFileName(), FALSE);
        return TRUE;
    }
    if (read < 0) return FALSE;
    esOxmlReader docx(*m_pDocument);
    if (!docx.ReadDocument(archive)) return FALSE;
    FinishLoad(archive->GetFileName(), FALSE);
    // A package keeps its own styles; an imported .docx brings none of the program's.
    m_pDocument->GetStyleSheet()->LoadDefault(kAllDefaults);
    return TRUE;
}

BOOL epDoc::ImportPlainText(LPCWSTR path)
{
    DeleteContents();
    SetModifiedFlag(TRUE);
    if (!m_pDocument->ReadTextFile(path))
    {
        // A file that reads but is no text (binary bytes, or damaged) is named to the user, once;
        // one that cannot be read at all gets the framework's cannot-open text.
        zFile file;
        if (file.Open(path, zFile::modeRead, 1))
        {
            file.Close();
            ShowNamedText(eString(kIdsNotText).IsEmpty() ? kIdsReadFailed : kIdsNotText, path,
                          MB_ICONINFORMATION);
            m_nOpenState = EP_OPEN_GIVEN_UP;
        }
        return FALSE;
    }
    m_pDocument->GetStyleSheet()->LoadDefault(kAllDefaults);
    FinishLoad(path, FALSE);
    return TRUE;
}

void epDoc::FinishLoad(LPCWSTR path, BOOL keepTitle)
{
    if (!keepTitle)
    {
        CString whole(path);
        SetTitle(whole.Mid(epLastPathSeparator(whole) + 1));
    }
    m_pDocument->ConstructLocker();
    m_pDocument->UpdateAutoTexts();
    // The pages up to the one the document opens at, and a screen's worth after it, now; the
    // rest in the program's idle time (epApp::OnIdle), or as soon as anything asks for it.
    const int opensAt = std::max(m_pDocument->get_ppl()->SetActiveGPage(-1, 1), 0);
    m_pDocument->AdjustLayoutFirstPages(opensAt + kFirstScreenPages);
    SetModifiedFlag(FALSE);
}

BOOL epDoc::OnOpenDocument(LPCWSTR path)
{
    m_strPathName = path;
    try
    {
        if (ReadDocumentFile(path))
        {
            AfterOpen(path);
            return TRUE;
        }
    }
    catch (CException* e)
    {
        e->Delete();
    }
    // The reader (or the library) has told the user why already; a refusal tells nobody.
    m_nOpenState = EP_OPEN_GIVEN_UP;
    return FALSE;
}

BOOL epDoc::ReadDocumentFile(LPCWSTR path)
{
    if (!path) AfxThrowInvalidArgException();
    int code = ES_DOC_FAILED;
    CFile file;
    if (file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
    {
        try
        {
            DeleteContents();
            SetModifiedFlag(TRUE);
            const ULONGLONG length = file.GetLength();
            auto read = [&](zBaseBuffer* source) {
                CWaitCursor wait;
                zArchive ar(source, 1);
                code = SerializeDocument(ar);
                ar.Close();
            };
            if (length != 0 && length <= 0x7FFFFFFF)
            {
                // The file in one read: the archive asks for a few bytes at a time, and a system
                // call for each made reading a long document slower than laying it out.
                zMemory block;
                unsigned char* bytes = block.GetBuffer((unsigned)length);
                file.SeekToBegin();
                UINT got = 0;
                while (got < (UINT)length)
                {
                    const UINT n = file.Read(bytes + got, (UINT)length - got);
                    if (n == 0) break;
                    got += n;
                }
                if (got == (UINT)length) read(&block);
            }
            else if (length != 0)
            {
                epFile buffer(&file, 1);
                read(&buffer);
            }
            file.Close();
        }
        catch (CException* e)
        {
            file.Abort();
            DeleteContents();
            e->Delete();
        }
        catch (int)
        {
            // The library's memory exception: damaged data that escaped its reader.
            file.Abort();
            DeleteContents();
        }
    }

    if (code == ES_DOC_OK)
    {
        FinishLoad(path, TRUE);
        return TRUE;
    }
    switch (code)
    {
    case ES_DOC_BAD_MAGIC:
        esMsgBox(kIdsBadMagic, MB_OK);
        m_nOpenState = code | EP_OPEN_FAILED;
        break;
    case ES_DOC_REFUSED_VERSION:
        // The library has shown why.
        m_nOpenState = code | EP_OPEN_FAILED;
        break;
    case ES_DOC_PASSWORD:
        m_nOpenState = code | EP_OPEN_REFUSED;
        break;
    default:
        ShowNamedText(kIdsReadFailed, path, MB_ICONINFORMATION);
        m_nOpenState = code | EP_OPEN_FAILED;
        break;
    }
    return FALSE;
}

int epDoc::SerializeDocument(zArchive& ar)
{
    int code = m_pDocument->Serialize(ar);
    if (code != ES_DOC_OK) return code;
    if (ar.IsStoring()) return ES_DOC_OK;
    m_dwState &= ~1u;
    if (m_pDocument->IsHomewordTemplate())
    {
        // The student names himself; the filled-in copy is saved under a new name.
        esHomework record(1);
        epDlgHomework dialog(&record, GetMainFrame());
        if (RunModalDialog(&dialog) != IDOK || record.m_strName.IsEmpty()) return ES_DOC_PASSWORD;
        m_pDocument->OnBeginHomework(&record);
        m_strPathName.Empty();
        SetModifiedFlag(TRUE);
    }
    else
    {
        SetModifiedFlag(FALSE);
    }
    m_nOpenState = 0;
    return ES_DOC_OK;
}

void epDoc::AfterOpen(LPCWSTR path)
{
    esHomework* homework = m_pDocument->GetHomeWorkInfo();
    if (!m_strPathName.IsEmpty() || !homework)
    {
        SetDocPath(path);
        return;
    }
    CString student((LPCWSTR)homework->m_strName);
    if (student.IsEmpty()) return;

    // The copy is proposed beside the template, named after the student and the template's
    // name without its extension.
    CString whole(path);
    int separator = epLastPathSeparator(whole);
    CString folder = whole.Left(separator + 1);
    CString name = whole.Mid(separator + 1);
    int dot = name.ReverseFind(u'.');
    if (dot > 0) name = name.Left(dot);
    CString base = name.Find(student) >= 0 ? name : CString(u"(") + student + u")" + name;
    if (m_pDocument->GetDocText(ES_DOC_TITLE).IsEmpty()) m_pDocument->SetTitle(base);
    UpdateDocTitle();

    CString candidate = folder + base + u".qrd";
    int number = 1;
    while (epFileExist(candidate, 0))
    {
        if (number > kLastCopyNumber) return;
        candidate.Format(u"%s%s%d.qrd", (LPCWSTR)folder, (LPCWSTR)base, number);
        number += 2;
    }
    epFileDialog dialog(FALSE, u".qrd", candidate, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                       u"Varnica File(*.qrd)|*.qrd|", GetMainFrame());
    CString titleText(eString(kIdsHomeworkSaveTitle).GetString());
    dialog.m_ofn.lpstrTitle = titleText;
    dialog.m_ofn.nFilterIndex = 0;
    if (RunModalDialog(&dialog) == IDOK) OnSaveDocument(dialog.GetPathName());
}

// ---------------------------------------------------------------- path and title

void epDoc::SetDocPath(LPCWSTR path)
{
    if (!path || !*path)
    {
        m_strPathName.Empty();
    }
    else
    {
        std::vector<WCHAR> full(AFX_MAX_FULLPATH);
        if (std::char_traits<WCHAR>::length(path) >= AFX_MAX_FULLPATH || !AfxFullPath(full.data(), path))
            AfxThrowFileException(CFileException::badPath, -1, path);
        m_strPathName = full.data();
    }
    m_bEmbedded = FALSE;
    // The title first, so that every object placed in the document learns the container's new
    // names rather than the ones the path replaced.
    UpdateDocTitle();
    for (CDocItem* item : m_docItemList)
    {
        auto* client = dynamic_cast<COleClientItem*>(item);
        if (client && client->m_lpObject) client->m_lpObject->SetHostNames(AfxGetAppName(), m_strTitle);
    }
}

void epDoc::UpdateDocTitle()
{
    const zwstr& own = m_pDocument->GetDocText(ES_DOC_TITLE);
    if (!own.IsEmpty())
    {
        m_strTitle = (LPCWSTR)own;
    }
    else if (m_strPathName.IsEmpty())
    {
        m_strTitle = (LPCWSTR)eString(kIdsUntitled);
    }
    else
    {
        WCHAR title[256];
        if (AfxGetFileTitle(m_strPathName, title, 256) == 0) m_strTitle = title;
    }
    UpdateFrameCounts();
    if (epMainFrame* frame = GetMainFrame()) frame->UpdateDocTabs();
}

void epDoc::GetCaptionText(zwstr& text) const
{
    text = (LPCWSTR)m_strTitle;
    esHomework* homework = m_pDocument ? m_pDocument->GetHomeWorkInfo() : nullptr;
    if (!homework) return;
    zwstr id;
    homework->GetGUID(id);
    text += u" (ID: ";
    text += id;
    text += u" )";
}

// ---------------------------------------------------------------- closing

void epDoc::OnCloseDocument()
{
    m_pDocument->OnCloseDocument();
    if (auto* frame = dynamic_cast<epMainFrame*>(AfxGetMainWnd())) frame->OnDocumentClosed(m_pDocument);
    if (!m_pDocument->IsEmpty() && m_nOpenState != EP_OPEN_GIVEN_UP)
    {
        // A controller editing anything but the body (a floating text box on a canvas) lets
        // go before the pages it points into go away.
        if (esTextUI* ui = m_pDocument->GetTUI(ES_TUI_ANY))
        {
            esObject* table = ui->BodyTable();
            if (!table || !table->Is(ES_UI_BODY)) m_pDocument->SetFloatTextboxUI(nullptr);
        }
        if (IsEmbedded() && m_pDocument->IsChanged(0)) NotifyChanged();
    }
    m_nOpenState = 0;
    while (!m_docItemList.empty())
        delete m_docItemList.back(); // each leaves the list as it goes
    DeleteBackupFile();
    COleServerDoc::OnCloseDocument();
}
