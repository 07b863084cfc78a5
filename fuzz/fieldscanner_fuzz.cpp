// Feeds arbitrary bytes through everything a quiz file goes through: decoding,
// field splitting and answer splitting, and checks what must always hold.
#include "fieldscanner.h"
#include "quizstate.h"
#include "textcodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const quiz::DecodedText text = quiz::decodeQuizText(bytes);
    require(quiz::isValidUtf8(text.utf8));

    quiz::QuizDeck deck;
    quiz::FieldScanner scanner(text.utf8);
    int count = 0;
    while (!scanner.atEnd() && count < quiz::DeckCapacity) {
        const std::string field = scanner.next();
        ++count;
        require(quiz::isValidUtf8(field));
        require(field.size() <= text.utf8.size());
        deck.answers.set(count, field);
    }
    require(count <= static_cast<int>(text.utf8.size()) + 1);

    deck.questionCount = static_cast<std::int16_t>(count);
    quiz::QuizState state(deck);
    for (int i = 0; i < count; ++i) {
        state.stepNext();
        const std::string& answer = deck.answers.at(state.position());
        const quiz::AnswerParts parts = state.splitAnswer();
        require(quiz::isValidUtf8(parts.answerText) && quiz::isValidUtf8(parts.referenceText));
        require(parts.answerText.size() + parts.referenceText.size() <= answer.size());
        require(parts.referenceText.empty() || parts.referenceText.front() == '(' ||
                answer.find('(') == std::string::npos);
    }
    return 0;
}
