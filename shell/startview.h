#pragma once

#include "quiz/quizsource.h"
#include "screen/screen.h"

#include <string>
#include <string_view>

// The web page's window in its start state, written into the page itself,
// ahead of the program: every browser paints it as the page's first bytes
// arrive, and the page's script takes over the same elements once the
// program is ready. Made from the look and the screen alone, as the window
// is drawn, so the two are the same picture.
namespace shell {

// What the screen shows when it starts on `quiz`: the start texts, the
// counter and the caption.
screen::View startViewOf(const quiz::QuizSource& quiz);

// The window showing `view`, as HTML: its style sheet, its controls with
// their words for a screen reader, NEXT focused. `emblemSource` is the URL
// the emblem is drawn from.
std::string startViewMarkup(const screen::View& view, std::string_view emblemSource);

// Text as HTML writes it, in an element or an attribute's quotes.
std::string htmlText(std::string_view text);

} // namespace shell
