// Saving documents: the save codes, the writer, what follows a save of each kind, DoSave with
// its proposed name, the plain-text export, the Save and Save As commands and SaveModified.
//
// The writer never touches the target until the new file is complete: the document is written
// whole into memory, then the platform's atomic save puts it into an exclusive temporary file
// beside the resolved target (links followed, permissions kept), flushes it and renames it over
// the target. A failure anywhere leaves the old file byte for byte and no temporary file.
#include "app/shell/epdoc.h"

#include <afxdlgs.h>
#include <ole2.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/shell/epbackup.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/epfiledialog.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epuifunc.h"
#include "base/zarchive.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/core/eshelper.h"
#include "platform/win32/include/winsave.h"
#include "ui/controls/wqhelpers.h"
#include "ui/controls/xwinapp.h"

BEGIN_MESSAGE_MAP(epDoc, COleServerDoc)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdatePasteMenu)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_LINK, OnUpdatePasteLinkMenu)
ON_UPDATE_COMMAND_UI(ID_OLE_EDIT_CONVERT, OnUpdateObjectVerbMenu)
ON_COMMAND(ID_OLE_EDIT_CONVERT, OnEditConvert)
ON_UPDATE_COMMAND_UI(ID_OLE_EDIT_LINKS, OnUpdateEditLinksMenu)
ON_COMMAND(ID_OLE_EDIT_LINKS, OnEditLinks)
ON_UPDATE_COMMAND_UI_RANGE(ID_OLE_VERB_FIRST, ID_OLE_VERB_LAST, OnUpdateObjectVerbMenu)
ON_UPDATE_COMMAND_UI(epcmd::kPageSetup, OnUpdatePageProperties)
ON_COMMAND(epcmd::kPageSetup, OnPageProperties)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateFileSaveAs)
ON_UPDATE_COMMAND_UI(EP_ID_SAVE_TEMPLATE, OnUpdateSaveTemplates)
ON_COMMAND(EP_ID_SAVE_TEMPLATE, OnSaveAsTemplate)
ON_UPDATE_COMMAND_UI(EP_ID_SAVE_HOMEWORK_TEMPLATE, OnUpdateSaveTemplates)
ON_COMMAND(EP_ID_SAVE_HOMEWORK_TEMPLATE, OnSaveHomeworkTemplate)
ON_COMMAND(EP_ID_TABLE_VERTLINE, OnTableVertLine)
ON_UPDATE_COMMAND_UI(EP_ID_TABLE_VERTLINE, OnUpdateTableVertLine)
ON_UPDATE_COMMAND_UI(EP_ID_EXPORT_PDF, OnUpdateExportPdf)
ON_COMMAND(EP_ID_EXPORT_PDF, OnExportPdf)
ON_UPDATE_COMMAND_UI(EP_ID_DOC_NAME, OnUpdateDocName)
ON_COMMAND(EP_ID_DOC_NAME, OnDocName)
ON_COMMAND(EP_ID_SHOW_IN_FOLDER, OnShowInFolder)
ON_COMMAND(EP_ID_COPY_PATH, OnCopyPath)
END_MESSAGE_MAP()

namespace
{
// Save codes.
const int kSaveNormal = 1;
const int kSaveBackup = 4;

const WORD kIdsAskExportText = 2361;
const WORD kIdsFilterDocument = 2077;
const WORD kIdsFilterGraphics = 2433;
const WORD kIdsBackupFailed = 7003;
// The longest proposed name taken from the document's text.
const int kProposalLength = 50;
} // namespace

// ---------------------------------------------------------------- the writer

BOOL epDoc::SaveWithCode(LPCWSTR path, int code)
{
    CWaitCursor wait;
    if (!m_pDocument->SetSaveCode(code)) return FALSE;
    BOOL result = FALSE;
    try
    {
        result = WriteDocumentFile(path);
    }
    catch (...)
    {
        m_pDocument->SetSaveCode(0);
        throw;
    }
    m_pDocument->SetSaveCode(0);
    return result;
}

BOOL epDoc::OnSaveDocument(LPCWSTR path)
{
    return SaveWithCode(path, kSaveNormal);
}

BOOL epDoc::WriteDocumentFile(LPCWSTR path)
{
    if (!path) AfxThrowInvalidArgException();
    const int code = m_pDocument->GetSaveCode();
    // Written as one flat file, never into the storage it may have come from.
    m_bCompoundFile = FALSE;
    if (m_lpRootStg)
    {
        m_lpRootStg->Release();
        m_lpRootStg = nullptr;
    }
    // A backup never tells the user about a read-only target.
    if (wqFileExist(path, FALSE) && wqFileReadOnly(path, code != kSaveBackup)) return FALSE;

    try
    {
        zMemory block;
        int result;
        {
            CWaitCursor wait;
            zArchive ar(&block, 0);
            result = SerializeDocument(ar);
            ar.Close();
        }
        if (result != ES_DOC_OK)
        {
            esEnMsgBox(u"未知原因，保存文档失败，请稍后再试。", MB_ICONERROR);
            return FALSE;
        }
        if (!PlatformAtomicSaveFile(path, block.GetData(), (size_t)block.GetLength()))
        {
            ReportWriteFailure(path);
            return FALSE;
        }
    }
    catch (CException* e)
    {
        ReportSaveLoadException(path, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    catch (int)
    {
        // The library's memory exception; only a backup tells, so a timer never stays silent
        // about lost work while the user saves in front of it.
        if (code == kSaveBackup)
        {
            eString format(kIdsBackupFailed);
            if (!format.IsEmpty())
            {
                zwstr text;
                text.Format(format, (LPCWSTR)m_strTitle);
                esMsgBox(text, MB_ICONINFORMATION);
            }
        }
        return FALSE;
    }

    switch (code)
    {
    case kSaveNormal:
        DeleteBackupFile();
        m_pDocument->SetSavePoint(1);
        m_pDocument->SetSavePoint(0);
        SetDocPath(path);
        SetModifiedFlag(FALSE);
        break;
    case kSaveBackup:
        m_pDocument->SetSavePoint(0);
        break;
    default:
        break;
    }
    return TRUE;
}

// ---------------------------------------------------------------- DoSave

CString epDoc::ProposeSaveName()
{
    // The text the user has selected names the document best.
    CString selected;
    if (esTextUI* ui = m_pDocument->GetTUI(ES_TUI_ANY)) selected = (LPCWSTR)ui->GetSngleSelString();
    selected = selected.Left(kProposalLength);

    // The folder and the name of the file the document came from.
    CString opened((LPCWSTR)m_strOpenedPath);
    CString folder;
    int separator = epLastPathSeparator(opened);
    if (separator > 0) folder = opened.Left(separator + 1);
    CString name = opened.Mid(separator + 1);

    if (!selected.IsEmpty())
    {
        name = selected;
    }
    else if (name.IsEmpty())
    {
        const zwstr& own = m_pDocument->GetDocText(ES_DOC_TITLE);
        if (!own.IsEmpty())
        {
            name = (LPCWSTR)own;
        }
        else
        {
            // The start of the first paragraph, else the window's title.
            m_pDocument->EnumParagraphs(
                [&name](esPara* para) {
                    name = (LPCWSTR)para->GetSelString(0, std::min(para->length(), kProposalLength));
                    return 1;
                },
                2);
            if (name.IsEmpty()) name = m_strTitle;
        }
    }
    name = ReplaceExtension(name, u".qrd");
    return folder + name;
}

BOOL epDoc::DoSave(LPCWSTR path, BOOL replace)
{
    if (m_pDocument->GetStyleSheet()->IsLocked()) return FALSE;
    const DWORD kindBits = m_pDocument->GetHeaderFlags() & 0xF;

    // Save passes the path; Save As and the copy pass none and always ask, starting from the
    // document's own file when it has one.
    CString name(path ? path : u"");
    DWORD filterIndex = 1;
    if (name.IsEmpty())
    {
        CString proposal = m_strPathName.IsEmpty() ? ProposeSaveName() : m_strPathName;
        eString filter(kindBits ? kIdsFilterGraphics : kIdsFilterDocument);
        epFileDialog dialog(FALSE, u".qrd", proposal, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                           filter, GetMainFrame());
        CString title;
        title.LoadString(replace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY);
        dialog.m_ofn.lpstrTitle = title;
        dialog.m_ofn.nFilterIndex = 1;
        if (RunModalDialog(&dialog) != IDOK) return FALSE;
        name = dialog.GetPathName();
        filterIndex = dialog.m_ofn.nFilterIndex;
    }

    try
    {
        CWaitCursor wait;
        if (wqFileExist(name, FALSE) && wqFileReadOnly(name, TRUE)) return FALSE;
        if (filterIndex == 2) return ExportPlainText(name);
        if (!OnSaveDocument(name)) return FALSE;
        if (wqFileExist(name, FALSE))
            if (auto* app = dynamic_cast<xWinApp*>(AfxGetApp())) app->AddToRecentFileList(name);
        return TRUE;
    }
    catch (CException* e)
    {
        WCHAR text[255] = {};
        e->GetErrorMessage(text, 255);
        esEnMsgBox(text, MB_ICONERROR);
        e->Delete();
        return FALSE;
    }
}

// ---------------------------------------------------------------- plain text

BOOL epDoc::ExportPlainText(LPCWSTR path)
{
    if (esMsgBox(kIdsAskExportText, MB_YESNO | MB_ICONQUESTION) != IDYES) return FALSE;
    if (!path) return FALSE;
    CWaitCursor wait;
    zMemory block(4096);
    {
        zArchive ar(&block, 0);
        m_pDocument->GetText(ar);
        ar.Close();
    }
    const int units = (int)(block.GetLength() / 2);
    std::u16string text(units, u'\0');
    if (units > 0) std::memcpy(text.data(), block.GetData(), (size_t)units * 2);
    std::string ansi;
    int bytes = units > 0 ? WideCharToMultiByte(CP_ACP, 0, text.data(), units, nullptr, 0, nullptr, nullptr) : 0;
    if (bytes > 0)
    {
        ansi.resize((size_t)bytes);
        WideCharToMultiByte(CP_ACP, 0, text.data(), units, ansi.data(), bytes, nullptr, nullptr);
    }
    // No byte-order mark or header: the text alone, replacing the file only when complete.
    if (!PlatformAtomicSaveFile(path, ansi.data(), ansi.size()))
    {
        ReportWriteFailure(path);
        return FALSE;
    }
    return TRUE;
}

void epDoc::ReportWriteFailure(LPCWSTR path)
{
    // As a file exception of the write would: the framework's report with the cause.
    DWORD error = GetLastError();
    CFileException fe(CFileException::OsErrorToException((LONG)error), (LONG)error, path);
    ReportSaveLoadException(path, &fe, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
}

// ---------------------------------------------------------------- commands

void epDoc::OnFileSave()
{
    if (m_bSaving || IsEmbedded()) return;
    if (epMainFrame* frame = GetMainFrame()) frame->CheckRecoverShowMode();
    m_bSaving = TRUE;
    try
    {
        // An object still open for editing writes its changes back first.
        if (m_pDocument) m_pDocument->CheckOleClose();
        COleServerDoc::OnFileSave();
    }
    catch (...)
    {
        m_bSaving = FALSE;
        throw;
    }
    m_bSaving = FALSE;
}

void epDoc::OnFileSaveAs()
{
    if (IsEmbedded()) return;
    if (epMainFrame* frame = GetMainFrame()) frame->CheckRecoverShowMode();
    if (m_pDocument) m_pDocument->CheckOleClose();
    COleServerDoc::OnFileSaveAs();
}

void epDoc::OnUpdateFileSave(CCmdUI* ui)
{
    if (IsEmbedded())
    {
        ui->Enable(FALSE);
        return;
    }
    epMainFrame* frame = GetMainFrame();
    if (frame && frame->GetShowMode() == SHOWMODE_FILEPANEL)
    {
        ui->Enable(TRUE);
        return;
    }
    ui->Enable(m_strPathName.IsEmpty() || m_pDocument->IsChanged(0));
}

void epDoc::OnUpdateFileSaveAs(CCmdUI* ui)
{
    ui->Enable(!IsEmbedded());
}

BOOL epDoc::SaveModified()
{
    if (!IsEmbedded())
    {
        if (!m_pDocument->IsChanged(0)) return TRUE;
        SetModifiedFlag(TRUE);
    }
    return COleServerDoc::SaveModified();
}
