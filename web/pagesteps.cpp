// The page's half of screen::Window: each verb the screen asks for becomes a
// step of the call's answer, in the screen's order.

#include "json.h"
#include "page.h"

#include "quiz/text.h"

namespace web {

namespace {

std::string controlJson(screen::Control control) {
    return jsonString(screen::controlName(control));
}

// A cell of the Check Quiz sheet: its runs, each a text or the name of a
// character that cannot be seen, and the way it reads, as HTML's dir names it.
std::string cellJson(const check::SheetCell& cell) {
    const auto runJson = [](const check::TextRun& run) {
        return JsonObject().text("text", run.text).flag("isName", run.isName).str();
    };
    const bool rightToLeft = cell.direction == quiz::Direction::RightToLeft;
    return JsonObject()
        .json("runs", jsonArrayOf(cell.runs, runJson))
        .text("dir", rightToLeft ? "rtl" : "ltr")
        .str();
}

// What the page draws a finding's icon by.
std::string_view severityKey(check::Severity severity) {
    switch (severity) {
    case check::Severity::Note:
        return "note";
    case check::Severity::Warning:
        return "warning";
    case check::Severity::Error:
        return "error";
    case check::Severity::Fatal:
        return "fatal";
    }
    return "error";
}

std::string findingJson(const check::FindingRow& row) {
    return JsonObject()
        .text("severity", severityKey(row.severity))
        .text("severityWord", row.severityWord)
        .text("place", row.place)
        .json("problem", cellJson(row.problem))
        .json("fix", cellJson(row.fix))
        .text("fixToCopy", row.fixToCopy)
        .number("pair", row.pair)
        .str();
}

std::string pairJson(const check::PairRow& row) {
    return JsonObject()
        .number("number", row.number)
        .json("cells",
              jsonArray({cellJson(row.question), cellJson(row.answer), cellJson(row.reference)}))
        .flag("outOfStep", row.outOfStep)
        .flag("neverShown", row.neverShown)
        .str();
}

// The sheet's headings and the words of its marks and buttons.
std::string checkWordsJson() {
    return JsonObject()
        .text("title", screen::look::dialogTitle(screen::look::Dialog::CheckQuiz))
        .json("findingHeadings", jsonArrayOf(check::FindingHeadings, jsonString))
        .json("pairHeadings", jsonArrayOf(check::PairHeadings, jsonString))
        .text("findingsTitle", check::FindingsTitle)
        .text("pairsTitle", check::PairsTitle)
        .text("copyFix", check::CopyFixLabel)
        .text("copyAll", check::CopyAllLabel)
        .text("outOfStep", check::OutOfStepMark)
        .text("neverShown", check::NeverShownMark)
        .text("close", check::CloseLabel)
        .str();
}

// Which way each box reads, by its control's name, as HTML's dir says it.
std::string directionsJson(const screen::View& view) {
    JsonObject directions;
    for (const screen::Control box : {screen::Control::Text1, screen::Control::Text2,
                                      screen::Control::Text3, screen::Control::Text4}) {
        directions.text(screen::controlName(box),
                        view.direction(box) == quiz::Direction::RightToLeft ? "rtl" : "ltr");
    }
    return directions.str();
}

} // namespace

// The screen's order: each verb becomes a step, its words as the screen gave them.
void Page::carryOut(const screen::Outcome& outcome) {
    screen_.carryOut(outcome, *this);
}

void Page::step(std::string_view verb, const std::string& json) {
    steps_.push_back(JsonObject().json(verb, json).str());
}

std::string Page::answer() {
    std::string steps = jsonArray(steps_);
    steps_.clear();
    return steps;
}

void Page::showReport(const screen::Report& report) {
    step("showReport", JsonObject()
                           .text("heading", report.heading)
                           .text("body", report.body)
                           .flag("closesProgram", report.closesProgram())
                           .str());
}

void Page::close() {
    closed_ = true;
    step("close", "true");
}

void Page::askForQuiz(const std::filesystem::path& /*folder*/) {
    askedAgain_ = false;
    step("askForQuiz", JsonObject().flag("again", false).str());
}

// The page is saved from the page's own text, which the script has; the
// quiz is saved as a table, a download of its own.
void Page::askWhereToSave(screen::look::Dialog dialog, const std::string& fileName) {
    if (dialog == screen::look::Dialog::SaveQuiz) {
        download(screen_.quizTable(), fileName);
    } else {
        step("askWhereToSave", jsonString(fileName));
    }
}

void Page::showText(screen::look::Dialog dialog, const std::string& text) {
    step("showText",
         JsonObject().text("title", screen::look::dialogTitle(dialog)).text("text", text).str());
}

void Page::showCheck(const check::CheckSheet& sheet) {
    step("showCheck", JsonObject()
                          .text("summary", sheet.summary)
                          .json("findings", jsonArrayOf(sheet.findings, findingJson))
                          .json("pairs", jsonArrayOf(sheet.pairs, pairJson))
                          .text("text", sheet.text)
                          .json("words", checkWordsJson())
                          .str());
}

// Each box's text and direction by its control's name.
void Page::showView(const screen::View& view) {
    step("showView", JsonObject()
                         .text("caption", view.caption)
                         .text("Text1", view.question)
                         .text("Text2", view.answerWords)
                         .text("Text3", view.reference)
                         .text("Text4", view.counter)
                         .text("counterDescription", view.counterDescription)
                         .flag("resetEnabled", view.resetEnabled)
                         .flag("answerEnabled", view.answerEnabled)
                         .json("directions", directionsJson(view))
                         .str());
}

void Page::showPressed(screen::Control button) {
    step("showPressed", controlJson(button));
}

void Page::focus(screen::Control control) {
    step("focus", controlJson(control));
}

void Page::announce(const std::string& words) {
    step("announce", jsonString(words));
}

} // namespace web
