#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The columns of the output, in groups that can be left out (--columns). Line, Name and
// Error are always written; the others in a fixed order, whatever order the groups are named
// in:
//   counts            Rows, A to J, Total
//   chi-square        Chi-square (Yates for 2 x 2), d.f., Phi (Yates for 2 x 2),
//                     Exact p of chi-square: the results list's, as the export names them
//   tests             Pearson chi-square, Pearson p, G-square, G-square p, Trend chi-square,
//                     Trend p
//                     Chi-square note, with chi-square or tests
//   fisher            Fisher p (two-sided), Fisher p is
//   odds-ratio        Odds ratio, Odds ratio lower, Odds ratio upper, Odds ratio 0.5 added
//   exact-odds-ratio  Conditional MLE odds ratio, ... lower, ... upper
//   risks             Risk ratio, lower, upper, Risk ratio 0.5 added, Risk difference, lower,
//                     upper
//   q-values          Fisher q (Benjamini-Hochberg) with fisher, Chi-square q
//                     (Benjamini-Hochberg) with chi-square, last
namespace Batch
{

enum class Group {
    Counts,
    ChiSquare,
    Tests,
    Fisher,
    OddsRatio,
    ExactOddsRatio,
    Risks,
    QValues,
};
inline constexpr int kGroupCount = 8;

class Columns
{
public:
    // Every group.
    Columns();

    bool has(Group group) const { return m_groups[int(group)]; }
    // Whether a row's values go through a second pass for their q-values.
    bool hasQValues() const
    {
        return has(Group::QValues) && (has(Group::Fisher) || has(Group::ChiSquare));
    }

    // The names of the columns but the q-values, and of those.
    std::vector<std::string> heading() const;
    std::vector<std::string> qValueHeading() const;

    // The groups of a comma-separated list of their names (or "all"); nothing, with the
    // reason in `error`, where a name is not a group's.
    static std::optional<Columns> fromList(std::string_view list, std::string &error);
    // The names of the groups, in order, as --columns takes them.
    static std::vector<std::string_view> groupNames();

private:
    bool m_groups[kGroupCount];
};

} // namespace Batch
