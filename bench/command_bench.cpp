// The three commands of the main window, from the click to the end of the
// repaint that shows its result, on a deck of 3 questions and on a full one
// of 1500. The window is a real Form1 with the real sound cues, shown on the
// offscreen platform.
//
// Two ways to end the clock, both run:
//  - "repaint": the click, then QWidget::repaint() of the whole window, which
//    paints every control at once, changed or not (an upper bound);
//  - "eventloop": the click, then the event loop runs until a control the
//    command changed has received its Paint event, as after a real click;
//  - "key": the same, from the command's key (N, R, A) instead of a click.
#include "generateddeck.h"
#include "latency.h"

#include "shell/programdirectory.h"
#include "sound/cueservice.h"
#include "window/form1.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <memory>

namespace {

// Counts the Paint events of every widget of the window.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
    long paints = 0;
};

struct ShownForm {
    PaintCounter counter; // outlives the window it watches
    bench::TemporaryDirectory directory;
    std::unique_ptr<CueService> cues;
    std::unique_ptr<Form1> form;

    explicit ShownForm(const std::function<void(const std::filesystem::path&)>& writeQuiz) {
        writeQuiz(directory.path());
        // The cues lie beside this program, as beside Pellucor.
        const std::filesystem::path directoryOfProgram = shell::programDirectory();
        cues = makeCueService(directoryOfProgram);
        form = std::make_unique<Form1>(screen::Screen::Settings{directoryOfProgram}, *cues);
        if (!form->start(directory.path())) {
            throw std::runtime_error("the quiz could not be read");
        }
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get())) {
            throw std::runtime_error("the window was never exposed");
        }
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            widget->installEventFilter(&counter);
        }
        // RESET and ANSWER are enabled by the first NEXT.
        button("Command1")->click();
        QCoreApplication::processEvents();
    }

    QPushButton* button(const char* name) const {
        auto* found = form->findChild<QPushButton*>(name);
        if (found == nullptr) {
            throw std::runtime_error(std::string("no button ") + name);
        }
        return found;
    }
};

std::map<std::string, std::unique_ptr<ShownForm>>& forms() {
    static std::map<std::string, std::unique_ptr<ShownForm>> shown;
    return shown;
}

ShownForm& formFor(const std::string& name,
                   const std::function<void(const std::filesystem::path&)>& writeQuiz) {
    auto& shown = forms()[name];
    if (!shown) {
        shown = std::make_unique<ShownForm>(writeQuiz);
    }
    return *shown;
}

ShownForm& formFor(int questions) {
    return formFor("deck/" + std::to_string(questions), [questions](const auto& directory) {
        bench::writeDeck(directory, questions, bench::FileEncoding::Utf8);
    });
}

// Two questions and their answers of `kib` KiB each: words, or one run of
// letters with no blank to break the line at.
ShownForm& longEntryForm(int kib, bool blanks) {
    const std::string name = "long/" + std::to_string(kib) + (blanks ? "/blanks" : "/noblanks");
    return formFor(name, [kib, blanks](const std::filesystem::path& directory) {
        std::string entry;
        while (entry.size() < static_cast<std::size_t>(kib) * 1024) {
            entry += blanks ? "lorem " : "loremipsum";
        }
        bench::writeFile(directory / "questions.txt", "A" + entry + "\nB" + entry + "\n");
        bench::writeFile(directory / "answers.txt", "A (" + entry + ")\nB (" + entry + ")\n");
    });
}

enum class Until { Repaint, EventLoop, KeyEventLoop };

void Command(benchmark::State& state, ShownForm& shown, const char* buttonName, Qt::Key key,
             Until until) {
    QPushButton* const target = shown.button(buttonName);
    shown.form->activateWindow(); // keys go to the active window
    if (!QTest::qWaitForWindowActive(shown.form.get())) {
        state.SkipWithError("the window never became active");
        return;
    }
    LatencySamples samples;
    for (auto _ : state) {
        const long paintsBefore = shown.counter.paints;
        const auto start = LatencySamples::Clock::now();
        if (until == Until::KeyEventLoop) {
            QTest::keyClick(shown.form.get(), key);
        } else {
            target->click();
        }
        if (until == Until::Repaint) {
            shown.form->repaint();
        } else {
            for (int round = 0; round < 1000 && shown.counter.paints == paintsBefore; ++round) {
                QCoreApplication::processEvents();
            }
        }
        const auto end = LatencySamples::Clock::now();
        if (shown.counter.paints == paintsBefore) {
            state.SkipWithError("the command painted nothing");
            break;
        }
        samples.add(state, start, end);
    }
    samples.report(state);
}

void registerCommands() {
    const struct {
        const char* name;
        const char* button;
        Qt::Key key;
    } commands[] = {{"Next", "Command1", Qt::Key_N},
                    {"Reset", "Command2", Qt::Key_R},
                    {"Answer", "Command3", Qt::Key_A}};
    for (const auto& command : commands) {
        for (const auto& [suffix, until] :
             {std::pair{"repaint", Until::Repaint}, std::pair{"eventloop", Until::EventLoop},
              std::pair{"key", Until::KeyEventLoop}}) {
            benchmark::RegisterBenchmark((std::string(command.name) + "/" + suffix).c_str(),
                                         [command, until = until](benchmark::State& state) {
                                             Command(state,
                                                     formFor(static_cast<int>(state.range(0))),
                                                     command.button, command.key, until);
                                         })
                ->Arg(3)
                ->Arg(1500)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
        }
    }
    // Entries longer than a box shows in full: NEXT and ANSWER on them.
    for (const auto& command : {commands[0], commands[2]}) {
        for (const bool blanks : {true, false}) {
            benchmark::RegisterBenchmark(
                (std::string("Long") + command.name + (blanks ? "/blanks" : "/noblanks")).c_str(),
                [command, blanks](benchmark::State& state) {
                    Command(state, longEntryForm(static_cast<int>(state.range(0)), blanks),
                            command.button, command.key, Until::EventLoop);
                })
                ->Arg(8)
                ->Arg(64)
                ->Arg(1024)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    registerCommands();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    forms().clear();
    return 0;
}
