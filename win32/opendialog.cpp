#include "opendialog.h"

#include <shobjidl.h>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

std::optional<std::filesystem::path> askForQuiz(HWND owner, const std::filesystem::path& folder) {
    ComPtr<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(dialog.GetAddressOf())))) {
        return std::nullopt;
    }
    const COMDLG_FILTERSPEC types[] = {{L"Quiz files (questions.txt, answers.txt)", L"*.txt"},
                                       {L"All files", L"*.*"}};
    dialog->SetFileTypes(ARRAYSIZE(types), types);
    dialog->SetTitle(L"Open Quiz");
    dialog->SetOkButtonLabel(L"Open Quiz");
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_FORCEFILESYSTEM | FOS_FILEMUSTEXIST);
    ComPtr<IShellItem> start;
    if (SUCCEEDED(SHCreateItemFromParsingName(folder.c_str(), nullptr,
                                              IID_PPV_ARGS(start.GetAddressOf())))) {
        dialog->SetFolder(start.Get());
    }
    ComPtr<IShellItem> chosen;
    if (FAILED(dialog->Show(owner)) || FAILED(dialog->GetResult(chosen.GetAddressOf()))) {
        return std::nullopt;
    }
    PWSTR path = nullptr;
    if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
        return std::nullopt;
    }
    std::filesystem::path result(path);
    CoTaskMemFree(path);
    return result;
}
