#include "batch/columns.h"

#include "stats/table.h"

#include <algorithm>

namespace Batch
{

namespace
{

constexpr std::string_view kGroupNames[kGroupCount] = {"counts", "chi-square", "tests",
                                                       "fisher", "odds-ratio", "exact-odds-ratio",
                                                       "risks",  "q-values"};

} // namespace

Columns::Columns()
{
    std::fill(std::begin(m_groups), std::end(m_groups), true);
}

std::vector<std::string_view> Columns::groupNames()
{
    return {std::begin(kGroupNames), std::end(kGroupNames)};
}

std::optional<Columns> Columns::fromList(std::string_view list, std::string &error)
{
    Columns columns;
    std::fill(std::begin(columns.m_groups), std::end(columns.m_groups), false);
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name == "all") {
            columns = Columns();
        } else {
            const auto found = std::find(std::begin(kGroupNames), std::end(kGroupNames), name);
            if (found == std::end(kGroupNames)) {
                error.assign(1, '\'').append(name).append("' is not a group of columns");
                return std::nullopt;
            }
            columns.m_groups[found - std::begin(kGroupNames)] = true;
        }
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return columns;
}

std::vector<std::string> Columns::heading() const
{
    std::vector<std::string> names{"Line", "Name", "Error"};
    const auto add = [&names](std::initializer_list<const char *> more) {
        names.insert(names.end(), more.begin(), more.end());
    };
    if (has(Group::Counts)) {
        names.push_back("Rows");
        for (int letter = 0; letter < Analysis::kLetterCount; ++letter)
            names.push_back(std::string(1, char('A' + letter)));
        names.push_back("Total");
    }
    if (has(Group::ChiSquare))
        add({"Chi-square (Yates for 2 x 2)", "d.f.", "Phi (Yates for 2 x 2)",
             "Exact p of chi-square"});
    if (has(Group::Tests))
        add({"Pearson chi-square", "Pearson p", "G-square", "G-square p", "Trend chi-square",
             "Trend p"});
    if (has(Group::ChiSquare) || has(Group::Tests))
        add({"Chi-square note"});
    if (has(Group::Fisher))
        add({"Fisher p (two-sided)", "Fisher p is"});
    if (has(Group::OddsRatio))
        add({"Odds ratio", "Odds ratio lower", "Odds ratio upper", "Odds ratio 0.5 added"});
    if (has(Group::ExactOddsRatio))
        add({"Conditional MLE odds ratio", "Conditional MLE odds ratio lower",
             "Conditional MLE odds ratio upper"});
    if (has(Group::Risks))
        add({"Risk ratio", "Risk ratio lower", "Risk ratio upper", "Risk ratio 0.5 added",
             "Risk difference", "Risk difference lower", "Risk difference upper"});
    return names;
}

std::vector<std::string> Columns::qValueHeading() const
{
    std::vector<std::string> names;
    if (!has(Group::QValues))
        return names;
    if (has(Group::Fisher))
        names.push_back("Fisher q (Benjamini-Hochberg)");
    if (has(Group::ChiSquare))
        names.push_back("Chi-square q (Benjamini-Hochberg)");
    return names;
}

} // namespace Batch
