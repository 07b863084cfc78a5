// The quiz-file reader: a whole deck, files of growing field counts, and
// single long fields, on files made up at start in a temporary directory.
#include "generateddeck.h"

#include "quiz/quizdeck.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

using bench::FileEncoding;

class Files {
public:
    static Files& get() {
        static Files files;
        return files;
    }

    // A full deck, 1500 questions and 1500 answers.
    const std::filesystem::path& fullDeck(FileEncoding encoding) {
        auto& directory = decks_[encoding];
        if (directory.empty()) {
            directory = root_.path() / (encoding == FileEncoding::Utf8 ? "utf8" : "windows1252");
            bench::writeDeck(directory, quiz::DeckCapacity, encoding);
        }
        return directory;
    }

    // A file of `count` question fields in UTF-8.
    const std::filesystem::path& questions(int count) {
        auto& path = counted_[count];
        if (path.empty()) {
            path = root_.path() / ("questions-" + std::to_string(count) + ".txt");
            bench::writeFile(path, bench::quizFileText(count, FileEncoding::Utf8, false));
        }
        return path;
    }

    // A file of one field of `bytes` bytes: quoted (with commas and a line
    // break every hundred bytes or so) or plain (words and blanks only).
    const std::filesystem::path& longField(std::size_t bytes, bool quoted) {
        auto& path = (quoted ? quoted_ : plain_)[bytes];
        if (path.empty()) {
            // Whole words up to some 200 bytes short of the size, then ASCII
            // filler, so that a cut never splits a character.
            std::mt19937 random(3);
            const std::size_t body = quoted ? bytes - 2 : bytes;
            std::string text;
            while (text.size() + 200 < body) {
                text += bench::fieldText(random, FileEncoding::Utf8, 96, quoted);
                text += quoted ? "\r\n" : " ";
            }
            text.append(body - text.size(), 'x');
            if (quoted) {
                text = '"' + text + '"';
            }
            path = root_.path() / ((quoted ? "quoted-" : "plain-") + std::to_string(bytes));
            bench::writeFile(path, text);
        }
        return path;
    }

private:
    bench::TemporaryDirectory root_;
    std::map<FileEncoding, std::filesystem::path> decks_;
    std::map<int, std::filesystem::path> counted_;
    std::map<std::size_t, std::filesystem::path> quoted_;
    std::map<std::size_t, std::filesystem::path> plain_;
};

void LoadDeck(benchmark::State& state, FileEncoding encoding) {
    const std::filesystem::path& directory = Files::get().fullDeck(encoding);
    const std::uintmax_t bytes = std::filesystem::file_size(directory / "questions.txt") +
                                 std::filesystem::file_size(directory / "answers.txt");
    for (auto _ : state) {
        quiz::QuizDeck deck = quiz::loadDeck(directory);
        benchmark::DoNotOptimize(deck.questionCount);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK_CAPTURE(LoadDeck, utf8, FileEncoding::Utf8)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadDeck, windows1252, FileEncoding::Windows1252)->Unit(benchmark::kMicrosecond);

void ReadFieldFile(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const std::filesystem::path& path = Files::get().questions(count);
    auto slots = std::make_unique<quiz::SlotList>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(quiz::readFieldFile(path, *slots));
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ReadFieldFile)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(1500)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void LongField(benchmark::State& state, bool quoted) {
    const auto bytes = static_cast<std::size_t>(state.range(0));
    const std::filesystem::path& path = Files::get().longField(bytes, quoted);
    auto slots = std::make_unique<quiz::SlotList>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(quiz::readFieldFile(path, *slots));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK_CAPTURE(LongField, quoted, true)
    ->Arg(1 << 10)
    ->Arg(1 << 16)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LongField, plain, false)
    ->Arg(1 << 10)
    ->Arg(1 << 16)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMicrosecond);

} // namespace
