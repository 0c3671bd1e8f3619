#pragma once
// The nine enneagram types, the rule that picks a type from scores, and the texts of the analysis
// of a contact and of the self-test. Plain data: no database, no widgets.

#include <QString>
#include <array>

namespace Enneagram {

constexpr int TypeCount = 9;
constexpr int QuestionCount = 5;
constexpr int StatementCount = 108;

// Points per type; index 0 is unused so that index t is type t.
using Scores = std::array<int, TypeCount + 1>;

// The type with the most points; ties go to the lower type, no points at all give type 1.
int bestType(const Scores& scores);
// "完美主义者" ... "调停者" for 1..9, empty for any other number.
QString typeName(int type);

// Description of `type` (1..9) for `question` (1..5): eyes, dress, speech, problems, favourite words.
QString description(int question, int type);
// Advice on dealing with a person of `type` (1..9); 0 gives the hint to start an analysis.
QString advice(int type);

struct Statement
{
    int type;
    QString text;
};
// Self-test statement `index` (0..107).
Statement statement(int index);

} // namespace Enneagram
