/*
 * Shows the system's Open and Save dialogs through COM and turns the item the user picks into a
 * file-system path. askForQuiz offers quiz files and all files, and adds a push button. While its
 * dialog runs it hooks a FolderButton held on its own stack, so that button can take the folder on
 * show. askWhereToSave offers the given name and its extension. For Save Quiz As it also offers
 * the forms the program writes, and maps the chosen form back into the returned path. Both give
 * none when COM fails, the user cancels, or the item has no file-system path.
 */
#include "opendialog.h"

#include "widetext.h"

#include "screen/look.h"
#include "screen/openwords.h"

#include <shobjidl.h>
#include <string>
#include <vector>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

namespace {

// The id of the added push button, which OnButtonClicked matches against.
constexpr DWORD OpenFolderButton = 1;

// The dialog's events: a button beside Open takes the folder on show as the
// quiz, since a quiz is a folder and Open only takes files. It lives on the
// stack of askForQuiz, which unhooks it before it goes, so its count of
// references frees nothing.
class FolderButton final : public IFileDialogEvents, public IFileDialogControlEvents {
public:
    const ComPtr<IShellItem>& chosen() const { return chosen_; }

    // Answers for IUnknown and for both event interfaces, so the dialog can reach the control
    // events through the object it is given in Advise.
    IFACEMETHODIMP QueryInterface(REFIID id, void** object) override {
        if (id == __uuidof(IUnknown) || id == __uuidof(IFileDialogEvents)) {
            *object = static_cast<IFileDialogEvents*>(this);
        } else if (id == __uuidof(IFileDialogControlEvents)) {
            *object = static_cast<IFileDialogControlEvents*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return S_OK;
    }
    IFACEMETHODIMP_(ULONG) AddRef() override { return 1; }
    IFACEMETHODIMP_(ULONG) Release() override { return 1; }

    // Asks the dialog behind `customize` for the folder it shows, then closes the dialog with S_OK
    // so that Show returns success with chosen_ set. If either step fails, the dialog stays open.
    // Every path returns S_OK.
    IFACEMETHODIMP OnButtonClicked(IFileDialogCustomize* customize, DWORD button) override {
        ComPtr<IFileDialog> dialog;
        if (button == OpenFolderButton &&
            SUCCEEDED(customize->QueryInterface(IID_PPV_ARGS(dialog.GetAddressOf()))) &&
            SUCCEEDED(dialog->GetFolder(chosen_.ReleaseAndGetAddressOf()))) {
            dialog->Close(S_OK);
        }
        return S_OK;
    }

    // Nothing else of the dialog concerns the program.
    IFACEMETHODIMP OnFileOk(IFileDialog*) override { return S_OK; }
    IFACEMETHODIMP OnFolderChanging(IFileDialog*, IShellItem*) override { return S_OK; }
    IFACEMETHODIMP OnFolderChange(IFileDialog*) override { return S_OK; }
    IFACEMETHODIMP OnSelectionChange(IFileDialog*) override { return S_OK; }
    IFACEMETHODIMP OnShareViolation(IFileDialog*, IShellItem*,
                                    FDE_SHAREVIOLATION_RESPONSE*) override {
        return S_OK;
    }
    IFACEMETHODIMP OnTypeChange(IFileDialog*) override { return S_OK; }
    IFACEMETHODIMP OnOverwrite(IFileDialog*, IShellItem*, FDE_OVERWRITE_RESPONSE*) override {
        return S_OK;
    }
    IFACEMETHODIMP OnItemSelected(IFileDialogCustomize*, DWORD, DWORD) override { return S_OK; }
    IFACEMETHODIMP OnCheckButtonToggled(IFileDialogCustomize*, DWORD, BOOL) override {
        return S_OK;
    }
    IFACEMETHODIMP OnControlActivating(IFileDialogCustomize*, DWORD) override { return S_OK; }

private:
    ComPtr<IShellItem> chosen_;
};

// The shell allocates the path text, so it is copied into a path before CoTaskMemFree frees it. An
// item with no file-system path gives none.
std::optional<std::filesystem::path> pathOf(IShellItem* item) {
    PWSTR path = nullptr;
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
        return std::nullopt;
    }
    std::filesystem::path result(path);
    CoTaskMemFree(path);
    return result;
}

} // namespace

std::optional<std::filesystem::path> askForQuiz(HWND owner, const std::filesystem::path& folder) {
    ComPtr<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(dialog.GetAddressOf())))) {
        return std::nullopt;
    }
    // The filter texts are kept in named strings because COMDLG_FILTERSPEC only points at them,
    // and the pointers must still be valid when SetFileTypes reads them.
    const std::wstring quizFiles = wideText(screen::openwords::quizFilesType(", "));
    const std::wstring allFiles = wideText(screen::openwords::AllFiles);
    const std::wstring patterns = wideText(screen::openwords::QuizPatterns);
    const COMDLG_FILTERSPEC types[] = {{quizFiles.c_str(), patterns.c_str()},
                                       {allFiles.c_str(), L"*.*"}};
    dialog->SetFileTypes(ARRAYSIZE(types), types);
    // Its Open button says what the title says.
    const std::wstring title = wideText(screen::look::dialogTitle(screen::look::Dialog::OpenQuiz));
    dialog->SetTitle(title.c_str());
    dialog->SetOkButtonLabel(title.c_str());
    // Keeps whatever options are already set, adding only a file-system result and a file that
    // must exist.
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_FORCEFILESYSTEM | FOS_FILEMUSTEXIST);
    ComPtr<IShellItem> start;
    // When the shell cannot parse the start folder, it is passed over and the dialog opens
    // wherever it would by itself.
    if (SUCCEEDED(SHCreateItemFromParsingName(folder.c_str(), nullptr,
                                              IID_PPV_ARGS(start.GetAddressOf())))) {
        dialog->SetFolder(start.Get());
    }

    FolderButton events;
    ComPtr<IFileDialogCustomize> customize;
    // Without the customize interface the dialog still opens, only without the folder button.
    if (SUCCEEDED(dialog.As(&customize))) {
        customize->AddPushButton(OpenFolderButton,
                                 wideText(screen::openwords::OpenThisFolder).c_str());
    }
    DWORD cookie = 0;
    const bool hooked = SUCCEEDED(dialog->Advise(&events, &cookie));
    // Show blocks until the dialog closes. The events fill chosen_ only when the folder button
    // closed it.
    const HRESULT shown = dialog->Show(owner);
    ComPtr<IShellItem> chosen = events.chosen();
    if (hooked) {
        // Unhooked before `events` leaves the stack, so the dialog keeps no pointer to it.
        dialog->Unadvise(cookie);
    }
    // A folder taken by the button is returned as it is; otherwise the file picked with Open is
    // fetched. Cancelling makes Show fail, which gives none.
    if (FAILED(shown) || (!chosen && FAILED(dialog->GetResult(chosen.ReleaseAndGetAddressOf())))) {
        return std::nullopt;
    }
    return pathOf(chosen.Get());
}

namespace {

// The forms Save Quiz As offers, as the dialog's file types, in their order.
void offerQuizForms(IFileSaveDialog& dialog) {
    // All the wide strings are built first, so their c_str pointers are taken only once the
    // vectors have stopped growing and can no longer move them.
    std::vector<std::wstring> words;
    std::vector<std::wstring> patterns;
    for (const screen::openwords::SavedType& type : screen::openwords::SavedTypes) {
        words.push_back(wideText(type.words));
        patterns.push_back(wideText(type.pattern));
    }
    std::vector<COMDLG_FILTERSPEC> types;
    for (std::size_t i = 0; i < words.size(); ++i) {
        types.push_back({words[i].c_str(), patterns[i].c_str()});
    }
    // This order sets the dialog's file type index, counted from 1, which askWhereToSave maps back
    // into SavedTypes.
    dialog.SetFileTypes(static_cast<UINT>(types.size()), types.data());
}

} // namespace

std::optional<std::filesystem::path> askWhereToSave(HWND owner, screen::look::Dialog dialog,
                                                    const std::string& fileName) {
    ComPtr<IFileSaveDialog> saveDialog;
    if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(saveDialog.GetAddressOf())))) {
        return std::nullopt;
    }
    const std::wstring title = wideText(screen::look::dialogTitle(dialog));
    // Only Save Quiz As offers file types; every other save relies on the default extension alone.
    if (dialog == screen::look::Dialog::SaveQuiz) {
        offerQuizForms(*saveDialog.Get());
    }
    saveDialog->SetTitle(title.c_str());
    saveDialog->SetFileName(wideText(fileName).c_str());
    // For "quiz.html" the extension is ".html", so the default extension becomes "html". A name
    // with no extension gives an empty default.
    std::wstring extension = std::filesystem::path(wideText(fileName)).extension().wstring();
    if (!extension.empty()) {
        extension.erase(0, 1); // without its dot
    }
    saveDialog->SetDefaultExtension(extension.c_str());
    FILEOPENDIALOGOPTIONS options = 0;
    saveDialog->GetOptions(&options);
    // FOS_OVERWRITEPROMPT makes the dialog ask before it replaces an existing file.
    saveDialog->SetOptions(options | FOS_FORCEFILESYSTEM | FOS_OVERWRITEPROMPT);
    ComPtr<IShellItem> chosen;
    if (FAILED(saveDialog->Show(owner)) || FAILED(saveDialog->GetResult(chosen.GetAddressOf()))) {
        return std::nullopt;
    }
    const std::optional<std::filesystem::path> path = pathOf(chosen.Get());
    UINT type = 0; // from 1
    // The path is returned as it was chosen unless this is Save Quiz As and the index reads back
    // within 1..SavedTypes.size(). In that case, for example, index 2 passes SavedTypes.at(1) to
    // savedPath along with the path.
    if (!path || dialog != screen::look::Dialog::SaveQuiz ||
        FAILED(saveDialog->GetFileTypeIndex(&type)) || type < 1 ||
        type > screen::openwords::SavedTypes.size()) {
        return path;
    }
    return screen::openwords::savedPath(*path, screen::openwords::SavedTypes.at(type - 1));
}
