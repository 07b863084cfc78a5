/*
 * Tests CanberraCues and locateCue by listening to what the cues really play. Each sound test
 * starts a Recording, which runs parec against the monitor of the sink named "test" and waits
 * until bytes arrive. It then plays cues, waits, and stops the recording to get one loudness level
 * per 10 ms. soundingSeconds and loudest reduce those levels to the two figures the checks compare
 * against. Every test except the last expects a reachable sound server with that sink; the last
 * runs only when PELLUCOR_NO_SOUND_SERVER is set.
 */
#include "canberracues.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <cmath>
#include <fstream>

namespace {

const std::filesystem::path Sounds = PELLUCOR_SOUNDS_DIR;

// Records what reaches the test server's null sink, from the moment the
// recording is known to flow.
class Recording {
public:
    Recording() {
        QVERIFY(file_.open());
        recorder_.setStandardOutputFile(file_.fileName());
        recorder_.start("parec", {"-d", "test.monitor", "--raw", "--format=s16le", "--rate=44100",
                                  "--channels=1", "--latency-msec=20"});
        QVERIFY(recorder_.waitForStarted());
        // A non-empty file means parec is already capturing, so a cue played right after
        // construction is not lost to the recorder's start-up.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(file_.fileName()).size() > 0, 5000);
    }

    // Loudness of each 10 ms of the recording, 0 to 1.
    std::vector<double> stop() {
        recorder_.terminate();
        recorder_.waitForFinished();
        QFile file(file_.fileName());
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        // Raw s16le mono is two bytes per sample; an odd trailing byte is dropped by the halving
        // below.
        const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.constData());
        const qsizetype count = bytes.size() / 2;
        std::vector<double> levels;
        // At 44100 Hz, 441 samples are 10 ms. Each level is that window's RMS divided by full
        // scale, 32768, and a trailing partial window is dropped. For example, 1 s of recording is
        // 44100 samples, which gives 100 levels.
        constexpr qsizetype Window = 441;
        for (qsizetype start = 0; start + Window <= count; start += Window) {
            double sum = 0;
            for (qsizetype i = start; i < start + Window; ++i) {
                sum += double(samples[i]) * samples[i];
            }
            levels.push_back(std::sqrt(sum / Window) / 32768.0);
        }
        return levels;
    }

private:
    QTemporaryFile file_{QDir::tempPath() + "/pellucor-recording-XXXXXX.raw"};
    QProcess recorder_;
};

// How many seconds of the recording carry sound.
double soundingSeconds(const std::vector<double>& levels) {
    // Each level above 0.002 counts as 10 ms of sound, so 45 such windows give 0.45 s.
    return 0.01 * double(std::count_if(levels.begin(), levels.end(),
                                       [](double level) { return level > 0.002; }));
}

double loudest(const std::vector<double>& levels) {
    // An empty recording gives 0, so the loudness checks fail instead of reading past the end.
    return levels.empty() ? 0.0 : *std::max_element(levels.begin(), levels.end());
}

} // namespace

class TestCanberraCues : public QObject {
    Q_OBJECT

private slots:
    void locatesCuesHereThenBesideTheProgram();
    void eachShippedCueIsHeard_data();
    void eachShippedCueIsHeard();
    void aNewCueCutsOffTheOneBefore();
    void aMissingCuePlaysTheDefaultSound();
    void withoutASoundServerCuesReturnQuietly();
};

void TestCanberraCues::locatesCuesHereThenBesideTheProgram() {
    QTemporaryDir here;
    QTemporaryDir program;
    const std::filesystem::path programDir = program.path().toStdString();
    const std::filesystem::path hereDir = here.path().toStdString();
    const QString before = QDir::currentPath();
    QDir::setCurrent(here.path());

    // The cue is first missing everywhere, then present only beside the program, then present in
    // both places; the copy in the current directory must win.
    QCOMPARE(locateCue("LASER.WAV", programDir), std::nullopt);
    std::ofstream(programDir / "LASER.WAV") << "x";
    QCOMPARE(locateCue("LASER.WAV", programDir), programDir / "LASER.WAV");
    std::ofstream(hereDir / "LASER.WAV") << "x";
    QCOMPARE(locateCue("LASER.WAV", programDir)->filename(), "LASER.WAV");
    QCOMPARE(locateCue("LASER.WAV", programDir)->parent_path(), std::filesystem::current_path());
    std::filesystem::create_directory(programDir / "CHIMES.WAV");
    QCOMPARE(locateCue("CHIMES.WAV", programDir), std::nullopt); // a directory is no cue

    QDir::setCurrent(before);
}

void TestCanberraCues::eachShippedCueIsHeard_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("seconds");
    QTest::newRow("laser") << "LASER.WAV" << 0.45;
    QTest::newRow("drumroll") << "DRUMROLL.WAV" << 1.9;
    QTest::newRow("chimes") << "CHIMES.WAV" << 1.4;
}

void TestCanberraCues::eachShippedCueIsHeard() {
    QFETCH(QString, name);
    QFETCH(double, seconds);
    CanberraCues cues(Sounds);
    Recording recording;
    cues.playCue(name.toStdString());
    // This waits the cue's nominal length plus half a second; for the laser that is 450 + 500 =
    // 950 ms.
    QTest::qWait(int(seconds * 1000) + 500);
    const std::vector<double> levels = recording.stop();
    QVERIFY2(loudest(levels) > 0.05, qPrintable(QString("loudest %1").arg(loudest(levels))));
    // The check passes when at least half the nominal seconds register above the threshold; for
    // the drumroll that means more than 0.95 s.
    QVERIFY2(soundingSeconds(levels) > seconds / 2,
             qPrintable(QString("sounding %1 s").arg(soundingSeconds(levels))));
}

void TestCanberraCues::aNewCueCutsOffTheOneBefore() {
    CanberraCues cues(Sounds);
    Recording alone;
    cues.playCue("DRUMROLL.WAV");
    // This first recording is the baseline, the drumroll played alone, which must sound for more
    // than 1.5 s.
    QTest::qWait(2500);
    const double rollSeconds = soundingSeconds(alone.stop());

    Recording cut;
    cues.playCue("DRUMROLL.WAV");
    QTest::qWait(200);
    // The laser starts 200 ms into a second drumroll. If the roll went on, its roughly 1.9 s would
    // push the total over 1.0 s.
    cues.playCue("LASER.WAV");
    QTest::qWait(2300);
    const double cutSeconds = soundingSeconds(cut.stop());

    QVERIFY2(rollSeconds > 1.5, qPrintable(QString("roll alone %1 s").arg(rollSeconds)));
    QVERIFY2(cutSeconds < 1.0, qPrintable(QString("roll cut off after %1 s").arg(cutSeconds)));
}

void TestCanberraCues::aMissingCuePlaysTheDefaultSound() {
    // There is neither a sounds folder nor a cue of that name, yet some sound must still be heard,
    // against a lower threshold of 0.01.
    CanberraCues cues("/nonexistent");
    Recording recording;
    cues.playCue("NO-SUCH-CUE.WAV");
    QTest::qWait(1000);
    QVERIFY(loudest(recording.stop()) > 0.01);
}

// Run on its own, with no server: a cue changes nothing and says nothing.
void TestCanberraCues::withoutASoundServerCuesReturnQuietly() {
    // Where no server is reachable, the test passes as long as each playCue call returns.
    if (!qEnvironmentVariableIsSet("PELLUCOR_NO_SOUND_SERVER")) {
        QSKIP("runs only where no sound server is reachable");
    }
    CanberraCues cues(Sounds);
    for (const char* name : {"LASER.WAV", "NO-SUCH-CUE.WAV", "CHIMES.WAV"}) {
        cues.playCue(name);
    }
}

QTEST_GUILESS_MAIN(TestCanberraCues)
#include "tst_canberracues.moc"
