#include "canberracues.h"

#include "canberraplayer.h"

#include <dlfcn.h>
#include <system_error>
#include <utility>

namespace {

// The libcanberra module beside the program, loaded for as long as this
// lives; no player when it cannot be loaded. It stays in memory once loaded
// (the sound libraries behind it keep threads of their own).
class CanberraModule {
public:
    CanberraModule() {
        const std::filesystem::path path = modulePath();
        if (!path.empty()) {
            handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        }
        if (handle_ != nullptr) {
            if (auto* entry = reinterpret_cast<const CanberraPlayer* (*)()>(
                    dlsym(handle_, CanberraPlayerSymbol))) {
                player_ = entry();
            }
        }
    }
    ~CanberraModule() {
        if (handle_ != nullptr) {
            dlclose(handle_);
        }
    }
    CanberraModule(const CanberraModule&) = delete;
    CanberraModule& operator=(const CanberraModule&) = delete;

    const CanberraPlayer* player() const { return player_; }

private:
    // Beside the running program, with every link resolved; nothing when the
    // system cannot say. (The cues' own places are the caller's.)
    static std::filesystem::path modulePath() {
        std::error_code error;
        const std::filesystem::path program =
            std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::filesystem::path() : program.parent_path() / CanberraModuleName;
    }

    void* handle_ = nullptr;
    const CanberraPlayer* player_ = nullptr;
};

// A sound context of the module's, closed at the end.
class Context {
public:
    explicit Context(const CanberraPlayer* player)
        : player_(player), context_(player != nullptr ? player->open() : nullptr) {}
    ~Context() {
        if (context_ != nullptr) {
            player_->close(context_);
        }
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    void play(const std::optional<std::filesystem::path>& file) const {
        if (context_ != nullptr) {
            player_->play(context_, file ? file->c_str() : nullptr);
        }
    }

private:
    const CanberraPlayer* player_;
    void* context_;
};

} // namespace

CanberraCues::CanberraCues(std::filesystem::path programDirectory)
    : PlacedCues(std::move(programDirectory)) {
}

void CanberraCues::playCue(std::string_view name) {
    {
        const std::lock_guard lock(mutex_);
        pending_ = std::string(name); // replaces a cue not yet started
    }
    if (!player_.joinable()) {
        player_ = std::jthread([this](const std::stop_token& stop) { play(stop); });
    }
    wake_.notify_one();
}

void CanberraCues::setQuizFolder(std::filesystem::path folder) {
    const std::lock_guard lock(mutex_);
    PlacedCues::setQuizFolder(std::move(folder));
}

// Loads libcanberra with the first cue, then plays each cue in turn.
void CanberraCues::play(const std::stop_token& stop) {
    const CanberraModule module;
    const Context context(module.player());
    while (const std::optional<Cue> cue = nextCue(stop)) {
        context.play(locateCue(cue->name, cue->places));
    }
}

// Waits for a cue, and takes it with the places to look for it; nothing once
// the program is closing.
std::optional<CanberraCues::Cue> CanberraCues::nextCue(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    if (!wake_.wait(lock, stop, [this] { return pending_.has_value(); })) {
        return std::nullopt;
    }
    return Cue{*std::exchange(pending_, std::nullopt), places()};
}
