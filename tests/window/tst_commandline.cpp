/*
 * Checks what parseCommandLine makes of various argument lists, and checks the helpers that map a
 * given path to its quiz folder, decide whether a folder is the program's own quiz, and build the
 * window caption. argumentForms builds a C-style argv from each data row, with "pellucor" as the
 * program name, and compares the exit status, quiz path, shuffle flag and captured output.
 * pathStandsForItsQuizFolder changes the current directory so that relative paths resolve inside a
 * temporary folder.
 */
#include "commandline.h"
#include "quizerror.h"
#include "quizfolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <sstream>

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void argumentForms_data();
    void argumentForms();
    void pathStandsForItsQuizFolder();
};

void TestCommandLine::argumentForms_data() {
    QTest::addColumn<QStringList>("arguments");
    // An exit status of -1 in a row means parsing returned none.
    QTest::addColumn<int>("exitStatus"); // -1: goes on to the window
    QTest::addColumn<QString>("quiz");
    QTest::addColumn<bool>("shuffle");
    QTest::addColumn<QString>("printed");

    QTest::newRow("nothing") << QStringList{} << -1 << "" << false << "";
    QTest::newRow("folder") << QStringList{"rivers"} << -1 << "rivers" << false << "";
    QTest::newRow("shuffled file")
        << QStringList{"--shuffle", "q/answers.txt"} << -1 << "q/answers.txt" << true << "";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "" << false << "--shuffle";
    QTest::newRow("version") << QStringList{"-v"} << 0 << "" << false << "pellucor 1.";
    QTest::newRow("two quizzes") << QStringList{"a", "b"} << 2 << "" << false << "one quiz";
    QTest::newRow("unknown option") << QStringList{"--loud"} << 2 << "" << false << "loud";
}

void TestCommandLine::argumentForms() {
    QFETCH(QStringList, arguments);
    // storage owns the strings and argv holds pointers into them, so storage must not grow or be
    // destroyed while argv is in use.
    std::vector<std::string> storage = {"pellucor"};
    for (const QString& argument : arguments) {
        storage.push_back(argument.toStdString());
    }
    std::vector<char*> argv;
    for (std::string& argument : storage) {
        argv.push_back(argument.data());
    }
    std::ostringstream out;
    std::ostringstream err;
    const ParsedCommandLine parsed = parseCommandLine(argv, out, err);

    QTEST(parsed.exitStatus.value_or(-1), "exitStatus");
    QTEST(QString::fromStdString(parsed.commandLine.quiz.value_or("").string()), "quiz");
    QTEST(parsed.commandLine.shuffle, "shuffle");
    QFETCH(QString, printed);
    // An empty expected text is contained in any output, so rows with "" do not check what was
    // printed.
    QVERIFY(QString::fromStdString(out.str() + err.str()).contains(printed));
}

void TestCommandLine::pathStandsForItsQuizFolder() {
    const QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("rivers"));
    std::ofstream(dir.filePath("rivers/questions.txt").toStdString()) << "Longest?\n";
    const std::filesystem::path rivers = dir.filePath("rivers").toStdString();
    QDir::setCurrent(dir.path());
    // A file maps to the folder holding it and a folder maps to itself. Relative forms resolve
    // against the current directory set above, and ".." after a missing name still lands on
    // rivers.
    const std::pair<std::filesystem::path, std::filesystem::path> cases[] = {
        {rivers, rivers},
        {rivers / "questions.txt", rivers},
        {rivers / "answers.txt.missing" / "..", rivers},
        {"rivers/", rivers},
        {"rivers/questions.txt", rivers},
    };
    for (const auto& [given, folder] : cases) {
        QCOMPARE(quizFolderOf(given), folder);
    }
    QVERIFY(!isProgramsOwnQuiz(rivers, dir.path().toStdString()));
    // The second path "rivers" is relative and resolves to the same folder from the current
    // directory, which is why this one counts as the program's own quiz.
    QVERIFY(isProgramsOwnQuiz(rivers, "rivers"));
    QCOMPARE(quizCaption(rivers, false), QString::fromUtf8("rivers \u2014 Pellucor"));
    // The caption for the program's own quiz is the bare program name.
    QCOMPARE(quizCaption(rivers, true), "Pellucor");
    try {
        (void)quizFolderOf("lakes");
        QFAIL("no QuizError for a path that does not exist");
    } catch (const quiz::QuizError& error) {
        QVERIFY2(QString(error.what()).contains(dir.filePath("lakes")), error.what());
    }
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
