// The three commands of the main window, from the click to the end of the
// repaint that shows its result, on a deck of 3 questions and on a full one
// of 1500. The window is a real Form1 with the real sound cues, shown on the
// offscreen platform.
//
// Two ways to end the clock, both run:
//  - "repaint": the click, then QWidget::repaint() of the whole window, which
//    paints every control at once, changed or not (an upper bound);
//  - "eventloop": the click, then the event loop runs until a control the
//    command changed has received its Paint event, as after a real click.
#include "cueservice.h"
#include "form1.h"
#include "generateddeck.h"
#include "latency.h"
#include "programdirectory.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>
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

    explicit ShownForm(int questions) {
        bench::writeDeck(directory.path(), questions, bench::FileEncoding::Utf8);
        // The cues lie beside this program, as beside Pellucor.
        cues = makeCueService(programDirectory());
        form = std::make_unique<Form1>(directory.path(), *cues);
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

std::map<int, std::unique_ptr<ShownForm>>& forms() {
    static std::map<int, std::unique_ptr<ShownForm>> shown;
    return shown;
}

ShownForm& formFor(int questions) {
    auto& shown = forms()[questions];
    if (!shown) {
        shown = std::make_unique<ShownForm>(questions);
    }
    return *shown;
}

enum class Until { Repaint, EventLoop };

void Command(benchmark::State& state, const char* buttonName, Until until) {
    ShownForm& shown = formFor(static_cast<int>(state.range(0)));
    QPushButton* const target = shown.button(buttonName);
    QCoreApplication::processEvents();
    LatencySamples samples;
    for (auto _ : state) {
        const long paintsBefore = shown.counter.paints;
        const auto start = LatencySamples::Clock::now();
        target->click();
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
    } commands[] = {{"Next", "Command1"}, {"Reset", "Command2"}, {"Answer", "Command3"}};
    for (const auto& command : commands) {
        for (const auto& [suffix, until] :
             {std::pair{"repaint", Until::Repaint}, std::pair{"eventloop", Until::EventLoop}}) {
            benchmark::RegisterBenchmark(
                (std::string(command.name) + "/" + suffix).c_str(),
                [button = command.button, until = until](benchmark::State& state) {
                    Command(state, button, until);
                })
                ->Arg(3)
                ->Arg(1500)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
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
