#pragma once

#include "checkfile.h"

#include <vector>

namespace check {

// How the questions and the answers stand to each other, and the findings
// that only the two files together show.
struct PairFindings {
    std::vector<Diagnostic> findings;
    Pairing pairing = Pairing::InStep;
    int outOfStepFrom = 0;
};

// Pair k is in step when question k and answer k stand in the same place of
// their files as their author laid them out (see Place): a line that holds
// two entries, or a quote that takes in the lines after it, puts the pairs
// after it out of step, and findings of their own name those. A blank line
// is an entry in its place and puts nothing out of step. Settles, with the
// other file's help, what a line that holds nothing but a quote was meant as.
PairFindings comparePair(const CheckedFile& questions, FileFindings& questionFindings,
                         const CheckedFile& answers, FileFindings& answerFindings);

} // namespace check
