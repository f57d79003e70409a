// Random bytes pasted into the question-bank pane as one of the three transfer formats (a single
// question, several questions, a bank item's tree path), the way the pane takes a clipboard block
// or a drop: the first byte chooses the format and whether the target is a folder or a question.
// Whatever the bytes, the paste ends, never a crash, a hang or a leak; what a block manages to
// insert is deleted again, so that the scratch bank does not grow from input to input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <afxwin.h>

#include "app/exam/epbanktree.h"
#include "app/exam/epwndbankview.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "document/core/ephost.h"
#include "document/exam/esdialog.h"
#include "fuzz_corpus.h"
#include "fuzz_window.h"
#include "fuzz_entry.h"
#include "fuzz_question.h"

namespace
{
// A scratch bank, "Scratch": subject S with folder F holding question Q, in a pane.
struct Pane
{
    Pane()
    {
        const zwstr folder = epGetDataPath(u"QBank", 1);
        if (folder.IsEmpty()) std::abort();
        zwstr path = folder;
        path << u"scratch.qdb";
        {
            esQBank bank(path);
            if (!bank.Create(0, u"Scratch")) std::abort();
            esQSubject s;
            s.m_strName = u"S";
            esQItem subject, f, q;
            if (!bank.InsertSubject(&subject, s)) std::abort();
            f.m_nPID = subject.m_nID;
            f.m_strTitle = u"F";
            if (!bank.InsertFolder(&f)) std::abort();
            esQExam exam;
            exam.m_strPlain = u"Q";
            exam.m_body.WriteString(u"Q");
            exam.Initialize();
            q.m_nPID = f.m_nID;
            q.m_nSerial = 1;
            q.m_strTitle = exam.MakeTitle();
            if (!bank.InsertExam(&q, exam)) std::abort();
        }
        epSourceList list(u"QBank", u"$local.qdb");
        list.Add(new epSourceFile(path));
        if (!list.Save()) std::abort();
        host.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 400),
                      nullptr, 0);
        view.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 260, 360), &host,
                      epWndBankView::kControlId);
        view.FillTree();
        xTreeView& tree = view.GetBankTree();
        xTreeItem* root = nullptr;
        for (int i = 0; i < tree.GetRootCount() && !root; ++i)
            if (GetBankRoot(tree.GetRootAt(i))) root = tree.GetRootAt(i);
        if (!root) std::abort();
        tree.Expand(root);
        tree.Expand(root->GetChild(0));
        folderItem = root->GetChild(0)->GetChild(0);
        tree.Expand(folderItem);
        if (!folderItem || folderItem->GetChildCount() != 1) std::abort();
        Pump();
    }
    ~Pane()
    {
        view.DestroyWindow();
        host.DestroyWindow();
        Pump();
    }
    Z_NO_COPY(Pane);

    CWnd host;
    epWndBankView view;
    xTreeItem* folderItem = nullptr;
};

void Seed(const std::string& corpus)
{
    // Two questions of one stem paragraph each, as single and as multiple data.
    zMemory m;
    zArchive ar(&m, 0);
    ar.WriteDWord(0x4D415845);
    ar.WriteWord(2);
    for (int i = 0; i < 2; ++i)
        WriteOneParagraphQuestion(ar);
    ar.Flush();
    for (char choice : {'\0', '\1'})
    {
        std::string bytes(1, choice);
        bytes.append((const char*)m.GetData(), (size_t)m.GetLength());
        WriteWholeFile(corpus + "/questions" + std::to_string((int)choice), bytes.data(), bytes.size());
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    unsetenv("DISPLAY");
    MakeFuzzDataFolder("bank_transfer_fuzz");
    epResetDataPathForTest();
    static QuietDialogs dialogs(IDYES);
    esDialog::Initialize(&dialogs);
    return SeedEmptyCorpus(argc, argv, Seed);
}

FUZZ_INPUT_OF(1, 1u << 20)
{
    Pane* pane = OneForTheRun<Pane>();
    const UINT formats[] = {epWndBankView::GetSingleFormat(), epWndBankView::GetMultipleFormat(),
                            epWndBankView::GetItemFormat()};
    const UINT format = formats[(data[0] & 0x7F) % 3];
    xTreeItem* target = (data[0] & 0x80) ? pane->folderItem->GetChild(0) : pane->folderItem;
    zSharedMemory memory((void*)(data + 1), (unsigned)(size - 1));
    pane->view.PasteQuestionData(target, memory, format);
    // Whatever went in goes again; the first question stays.
    while (pane->folderItem->GetChildCount() > 1)
        if (!pane->view.DeleteBankItem(pane->folderItem->GetChild(pane->folderItem->GetChildCount() - 1))) std::abort();
    Pump();
    return 0;
}
