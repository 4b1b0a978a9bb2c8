/*
 * Checks that detailsSheet turns a Table, its labels, an event column, a reference row and an
 * optional exact test into a DetailsSheet of titled tables. It also checks that detailsCopyText
 * flattens that sheet into tab-separated lines. Most cases look for one whole expected line in the
 * copy. Others read sheet fields such as choices, comparisons, tests and the chart texts. The
 * exact test is passed as std::optional and Fisher's comparison as TableDetails, so the sheet can
 * be checked both before and after those numbers arrive.
 */
#include "statstext/detailssheet.h"

#include <QTest>

using namespace Analysis;

// Both types are QTest column types and need registering as metatypes.
Q_DECLARE_METATYPE(Analysis::Table)
Q_DECLARE_METATYPE(std::optional<Analysis::ExactTest>)

// The texts of a data set's details window and its copy: each statistic lands in its
// table, named by its method, with its numbers written by the window's one rule. The
// values are R 4.2.2's (chisq.test, fisher.test, prop.trend.test, epitools), rounded by
// hand.
class DetailsSheetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesOfTheCopy_data();
    void linesOfTheCopy();
    void exactTestAsItArrives_data();
    void exactTestAsItArrives();
    void choicesRenameTheComparisons();
    void fisherComparisonAsItArrives();
    void namesAreIsolatedInSentences();
    void zeroCountSaysHalfAdded();
    void copyIsTabSeparatedAndComplete();
};

namespace
{

// Each pair is one row of the two columns, copied in order into table.counts. std::copy does no
// bounds check, so the list must not be longer than counts.
Table makeTable(std::initializer_list<std::array<double, 2>> rows)
{
    Table table;
    table.rows = int(rows.size());
    std::copy(rows.begin(), rows.end(), table.counts.begin());
    return table;
}

// Row and column labels share the names "Category 1" and "Category 2", which is why expected lines
// read «Category 1» in «Category 1».
TableLabels defaultLabels()
{
    TableLabels labels;
    for (int row = 0; row < 5; ++row)
        labels.rows[row] = QStringLiteral("Category %1").arg(row + 1);
    labels.columns = {QStringLiteral("Category 1"), QStringLiteral("Category 2")};
    return labels;
}

// Rows total 30 and 37, columns total 32 and 35, and N is 67.
const Table kTwoByTwo = makeTable({{20, 10}, {12, 25}});
// Every row totals 50 and the first column totals 94, so N is 250.
const Table kTrend = makeTable({{5, 45}, {10, 40}, {18, 32}, {26, 24}, {35, 15}});

// Always data set 1 with the default labels. The copy text is split on '\n', so a final line break
// leaves an empty last element.
QStringList copyLines(const Table &table, int eventColumn, int referenceRow,
                      const std::optional<ExactTest> &exact = std::nullopt)
{
    return detailsCopyText(
               detailsSheet(1, table, defaultLabels(), eventColumn, referenceRow, exact))
        .split(QLatin1Char('\n'));
}

} // namespace

void DetailsSheetTest::linesOfTheCopy_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<int>("referenceRow");
    QTest::addColumn<QString>("line");
    // The row's two counts are followed by its total, 20 + 10 = 30.
    QTest::newRow("2x2 counts with totals") << kTwoByTwo << 1 << "Category 1\t20\t10\t30";
    // The column totals are 20 + 12 = 32 and 10 + 25 = 35, and N is 67.
    QTest::newRow("2x2 column totals") << kTwoByTwo << 1 << "Total\t32\t35\t67";
    // The fields are observed 20, expected 30 × 32 / 67 = 14.3, row percent 20 / 30 = 66.7,
    // contribution (20 − 14.33)² / 14.33 = 2.25, adjusted residual 2.79, its p and the mark. 2.79²
    // ≈ 7.78 is Pearson's chi-square, hence the same p = 0.00528.
    QTest::newRow("2x2 cell")
        << kTwoByTwo << 1
        << "Category 1\tCategory 1\t20\t14.3\t66.7\t2.25\t2.79\tp = 0.00528\tyes (marked)";
    // Sharing 5 % over 2 rows leaves 0.025 two-sided, whose normal quantile is 2.24. Over 5 rows
    // it leaves 0.01, which gives 2.58.
    QTest::newRow("2x2 Bonferroni")
        << kTwoByTwo << 1
        << "Cells with |adjusted residual| > 1.96 are marked (5 %, one cell at a time). Taking "
           "the 2 rows together (Bonferroni), the critical value is 2.24.";
    // The empty note still ends with a tab, so the row keeps the header's five fields.
    QTest::newRow("Pearson") << kTwoByTwo << 1
                             << "Pearson chi-square, without continuity correction\t7.78\t1\tp = "
                                "0.00528\t";
    QTest::newRow("Yates") << kTwoByTwo << 1
                           << "Pearson chi-square with Yates' continuity correction\t6.47\t1\tp = "
                              "0.011\tas the results list shows it";
    // The note on zero cells only where there is one.
    QTest::newRow("G2") << kTwoByTwo << 1
                        << "Likelihood-ratio chi-square (G²)\t7.93\t1\tp = 0.00486\t";
    // The first cell is zero, and its term in G² is taken as 0, as the note says.
    QTest::newRow("G2 with a zero cell")
        << makeTable({{0, 25}, {12, 13}}) << 1
        << "Likelihood-ratio chi-square (G²)\t20.5\t1\tp = 5.99e-06\ta zero cell contributes 0";
    // One-sided rows leave statistic and d.f. empty, three tabs in a row. The note names the odds
    // ratio whose direction is tested.
    QTest::newRow("one-sided below")
        << kTwoByTwo << 1
        << "Fisher's exact test, one-sided: odds ratio below 1\t\t\tp = 0.999\todds of "
           "«\u2068Category "
           "1\u2069» in «\u2068Category 1\u2069» against «\u2068Category 2\u2069»";
    QTest::newRow("one-sided above")
        << kTwoByTwo << 1
        << "Fisher's exact test, one-sided: odds ratio above 1\t\t\tp "
           "= 0.00523\todds of «\u2068Category 1\u2069» in «\u2068Category 1\u2069» against "
           "«\u2068Category 2\u2069»";
    QTest::newRow("mid-p") << kTwoByTwo << 1
                           << "Fisher's exact test, mid-p, two-sided\t\t\tp = 0.00632\ttwice the "
                              "smaller one-sided mid-p";
    // √(7.78 / 67) = 0.341.
    QTest::newRow("Cramér's V") << kTwoByTwo << 1
                                << "Cramér's V\t0.341\t\t√(Pearson chi-square without correction "
                                   "/ N)\t";
    // 20 / 30 = 0.667, with its Wilson interval.
    QTest::newRow("Wilson")
        << kTwoByTwo << 1
        << "Proportion of «\u2068Category 1\u2069» in «\u2068Category 1\u2069»\t0.667\t0.488 to "
           "0.808\tWilson score interval\t";
    // 32 / 67 = 0.478. Interval, method and note are all empty.
    QTest::newRow("overall") << kTwoByTwo << 1
                             << "Proportion of «\u2068Category 1\u2069» overall\t0.478\t\t\t";
    // 20 × 25 / (10 × 12) = 4.17, the reference row being Category 2.
    QTest::newRow("Woolf")
        << kTwoByTwo << 1
        << "Odds of «\u2068Category 1\u2069» in «\u2068Category 1\u2069» against «\u2068Category "
           "2\u2069»\t4.17\t1.50 to 11.6\todds ratio, Woolf's logit interval\t";
    // (20 / 30) / (12 / 37) = 2.06.
    QTest::newRow("Katz") << kTwoByTwo << 1
                          << "Risk of «\u2068Category 1\u2069» in «\u2068Category 1\u2069» against "
                             "«\u2068Category 2\u2069»\t2.06\t1.21 "
                             "to 3.49\trisk ratio, Katz's log interval\t";
    // 0.667 − 0.324 = 0.342.
    QTest::newRow("Newcombe")
        << kTwoByTwo << 1
        << "Proportion of «\u2068Category 1\u2069» in «\u2068Category 1\u2069» minus in "
           "«\u2068Category "
           "2\u2069»\t0.342\t0.102 to 0.533\trisk difference, Newcombe's hybrid "
           "score interval\t";
    // The conditional estimate, 4.07, differs from Woolf's sample odds ratio of 4.17.
    QTest::newRow("conditional MLE")
        << kTwoByTwo << 1
        << "Odds of «\u2068Category 1\u2069» in «\u2068Category 1\u2069» against «\u2068Category "
           "2\u2069»\t4.07\t1.34 to "
           "13.2\tconditional maximum-likelihood odds ratio, exact interval\tas R's fisher.test";
    // The same Wilson intervals as the rows above, written as percentages. The overall 32 / 67 is
    // also given.
    QTest::newRow("chart") << kTwoByTwo << 1
                           << "«\u2068Category 1\u2069»: 66.7 % (95 % interval 48.8 % to 80.8 %); "
                              "«\u2068Category 2\u2069»: 32.4 % (95 % "
                              "interval 19.6 % to 48.5 %); overall (dashed line): 47.8 %.";
    // (5 − 1) × (2 − 1) = 4 d.f.
    QTest::newRow("2x5 Pearson") << kTrend << 0
                                 << "Pearson chi-square, without continuity correction\t49.7\t4\tp "
                                    "= 4.21e-10\t";
    QTest::newRow("2x5 trend") << kTrend << 0
                               << "Cochran-Armitage test for trend\t49.2\t1\tp = 2.27e-12\tscores "
                                  "1 to 5 in the order of the rows, as R's prop.trend.test";
    // The difference of the unrounded Pearson and trend chi-squares, on 4 − 1 = 3 d.f.
    QTest::newRow("2x5 departure") << kTrend << 0
                                   << "Departure from trend\t0.443\t3\tp = 0.931\tPearson "
                                      "chi-square minus the trend chi-square";
    QTest::newRow("2x5 Bonferroni")
        << kTrend << 0
        << "Cells with |adjusted residual| > 1.96 are marked (5 %, one cell at a time). Taking "
           "the 5 rows together (Bonferroni), the critical value is 2.58.";
    // Row 3 has expected 50 × 94 / 250 = 18.8, 18 / 50 = 36.0 % and contribution 0.8² / 18.8 =
    // 0.0340. |−0.261| is below 1.96, so the cell is not marked.
    QTest::newRow("2x5 unmarked cell")
        << kTrend << 0 << "Category 3\tCategory 1\t18\t18.8\t36.0\t0.0340\t-0.261\tp = 0.794\tno";
    // referenceRow 0 makes Category 1 the reference: (35 / 15) / (5 / 45) = 21.0.
    QTest::newRow("2x5 against row 1")
        << kTrend << 0
        << "Odds of «\u2068Category 1\u2069» in «\u2068Category 5\u2069» against «\u2068Category "
           "1\u2069»\t21.0\t6.96 to "
           "63.4\todds ratio, Woolf's logit interval\t";
    // The results list's chi-square and phi, named as such below Cramér's V. SciPy 1.10,
    // chi2_contingency(correction=True): 6.4705 for the 2 x 2, √(6.4705 / 67) = 0.3108;
    // correction=False: 49.679 for the 2 x 5, √(49.679 / 250) = 0.4458.
    QTest::newRow("2x2 as in the results list")
        << kTwoByTwo << 1
        << "As in the results list: Yates' chi-square 6.47 and phi 0.311, which is √(Yates' "
           "chi-square / N). Cramér's V above is from Pearson's chi-square, without the "
           "correction.";
    QTest::newRow("2x5 as in the results list")
        << kTrend << 0
        << "As in the results list: Pearson's chi-square 49.7 and phi 0.446, which is "
           "√(chi-square / N), for a 2 x n table the same as Cramér's V.";
}

void DetailsSheetTest::linesOfTheCopy()
{
    QFETCH(Table, table);
    QFETCH(int, referenceRow);
    QFETCH(QString, line);
    // The first column is the event column in every row of the data.
    const QStringList lines = copyLines(table, 0, referenceRow);
    // On failure the whole copy is printed, so the nearest line can be seen.
    QVERIFY2(lines.contains(line), qPrintable(lines.join(QLatin1Char('\n'))));
}

void DetailsSheetTest::exactTestAsItArrives_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<std::optional<ExactTest>>("exact");
    QTest::addColumn<QString>("line");
    // No exact result yet puts the pending text in the p field.
    QTest::newRow("pending") << kTwoByTwo << std::optional<ExactTest>()
                             << "Fisher's exact test, two-sided\t\t\tcomputing…\t";
    ExactTest fisher;
    fisher.p = 0.007111441804;
    // A two-row table names Fisher's test, and the five-row table in the next row names
    // Fisher-Freeman-Halton.
    QTest::newRow("2x2") << kTwoByTwo << std::optional(fisher)
                         << "Fisher's exact test, two-sided\t\t\tp = 0.00711\tnetwork algorithm, "
                            "exact";
    fisher.p = 1.308756587e-10;
    QTest::newRow("2x5") << kTrend << std::optional(fisher)
                         << "Fisher-Freeman-Halton exact test, two-sided\t\t\tp = "
                            "1.31e-10\tnetwork algorithm, exact";
    ExactTest estimate;
    estimate.status = ExactTest::Status::Estimated;
    estimate.p = 0.0123;
    estimate.randomTables = 1'000'000;
    estimate.lower = 0.0120;
    estimate.upper = 0.0126;
    // An estimate states how many random tables it used, with thousands separators, and its 99 %
    // interval.
    QTest::newRow("estimated")
        << kTrend << std::optional(estimate)
        << "Fisher-Freeman-Halton exact test, two-sided\t\t\tp = 0.0123\testimated from "
           "1,000,000 random tables; 99 % interval 0.0120 to 0.0126";
    estimate.p = 2.83384e-99;
    estimate.randomTables = 300'000;
    estimate.lower = 2.547e-99;
    estimate.upper = 3.121e-99;
    QTest::newRow("estimated far in the tail")
        << kTrend << std::optional(estimate)
        << "Fisher-Freeman-Halton exact test, two-sided\t\t\tp = 2.83e-99\testimated from "
           "300,000 random tables; 99 % interval 2.55e-99 to 3.12e-99";
    ExactTest bound;
    bound.status = ExactTest::Status::Below;
    bound.p = 4.6051595e-06;
    bound.randomTables = 1'000'000;
    bound.upper = bound.p;
    // With none as extreme, p is shown as a bound, rounded up from 4.6051595e-06 to 4.7e-06 so
    // that it still bounds p.
    QTest::newRow("none as extreme")
        << kTrend << std::optional(bound)
        << "Fisher-Freeman-Halton exact test, two-sided\t\t\tp < 4.7e-06\tnone of 1,000,000 "
           "random tables as extreme; one-sided 99 % interval 0 to "
           "4.7e-06";
    // With no random tables, the Below status gives a bound known exactly, not one drawn from
    // sampling.
    bound.p = 1e-300;
    bound.randomTables = 0;
    QTest::newRow("below 1e-300")
        << kTrend << std::optional(bound)
        << "Fisher-Freeman-Halton exact test, two-sided\t\t\tp < 1e-300\texact: below 1e-300 "
           "for certain";
}

void DetailsSheetTest::exactTestAsItArrives()
{
    QFETCH(Table, table);
    QFETCH(std::optional<ExactTest>, exact);
    QFETCH(QString, line);
    // These lines do not name the reference row, so the default for the row count is enough.
    const QStringList lines = copyLines(table, 0, defaultReferenceRow(table.rows), exact);
    QVERIFY2(lines.contains(line), qPrintable(lines.join(QLatin1Char('\n'))));
}

void DetailsSheetTest::choicesRenameTheComparisons()
{
    TableLabels labels = defaultLabels();
    labels.rows[0] = QStringLiteral("Exposed");
    labels.rows[1] = QStringLiteral("Unexposed");
    labels.columns = {QStringLiteral("Ill"), QStringLiteral("Well")};
    // Data set 4, with event column 1 (Well) and reference row 0 (Exposed).
    const DetailsSheet sheet = detailsSheet(4, kTwoByTwo, labels, 1, 0, std::nullopt);
    QCOMPARE(sheet.title, "Data set 4");
    QCOMPARE(sheet.choices, QStringList({"Event column: «\u2068Well\u2069»",
                                         "Reference row: «\u2068Exposed\u2069»"}));
    QCOMPARE(sheet.comparisons.title, "Each row against the reference row «\u2068Exposed\u2069»");
    // The right column as event, row 1 as reference: R's riskratio gives 2.03 (1.17, 3.52).
    QCOMPARE(
        sheet.comparisons.rows[1],
        QStringList(
            {"Risk of «\u2068Well\u2069» in «\u2068Unexposed\u2069» against «\u2068Exposed\u2069»",
             "2.03", "1.17 to 3.52", "risk ratio, Katz's log interval", ""}));
    // Header cells hold the names alone, without isolates.
    QCOMPARE(sheet.observed.header, QStringList({"Row", "Ill", "Well", "Total"}));
}

// The numbers of Fisher's comparison may come later than the others: until then its rows
// say so, and every other number is there.
void DetailsSheetTest::fisherComparisonAsItArrives()
{
    // Only the closed-form numbers, for event column 0 and reference row 1. fisher is not yet set.
    const TableDetails quick = closedFormDetails(kTwoByTwo.usedRows(), 0, 1);
    const DetailsSheet pending =
        detailsSheet(1, kTwoByTwo, quick, defaultLabels(), 0, 1, std::nullopt);
    QCOMPARE(pending.tests.rows[3].value(3), "computing…"); // the two-sided test
    // Rows 4 to 6, the one-sided and mid-p tests, wait for the comparison as well.
    for (int row = 4; row <= 6; ++row)
        QCOMPARE(pending.tests.rows[row].value(3), "computing…");
    QCOMPARE(pending.comparisons.rows[3].value(0),
             "Odds of «\u2068Category 1\u2069» in «\u2068Category 1\u2069» against "
             "«\u2068Category 2\u2069»");
    QCOMPARE(pending.comparisons.rows[3].value(1), "computing…");
    QCOMPARE(pending.comparisons.rows[0].value(1), "4.17"); // Woolf's, there at once
    // The same sheet once the comparison has arrived: R's fisher.test gives 4.07 (1.34,
    // 13.2) and one-sided p-values 0.999 and 0.00523.
    TableDetails complete = quick;
    // A copy of quick keeps every closed-form number. Only the comparison is added.
    complete.fisher = twoByTwoFisher(kTwoByTwo.usedRows(), 0, 1);
    const DetailsSheet arrived =
        detailsSheet(1, kTwoByTwo, complete, defaultLabels(), 0, 1, std::nullopt);
    QCOMPARE(arrived.tests.rows[4].value(3), "p = 0.999");
    QCOMPARE(arrived.tests.rows[5].value(3), "p = 0.00523");
    // The estimate and its interval, the fields after the name.
    QCOMPARE(arrived.comparisons.rows[3].mid(1, 2), QStringList({"4.07", "1.34 to 13.2"}));
}

// A name is set between FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE wherever a
// sentence holds it, so that a right-to-left override in it ends with the name. Where a
// cell or a header holds the name alone, it stays as typed.
void DetailsSheetTest::namesAreIsolatedInSentences()
{
    TableLabels labels = defaultLabels();
    labels.rows[0] = QStringLiteral("Treated");
    labels.rows[1] = QStringLiteral("\u202EControl");
    labels.columns[0] = QStringLiteral("ill \u05D7\u05D5\u05DC\u05D4"); // ends in Hebrew
    // Event column 0, the Hebrew-ending name, against reference row 1, the override name.
    const DetailsSheet sheet = detailsSheet(1, kTwoByTwo, labels, 0, 1, std::nullopt);
    const QString control = "«\u2068\u202EControl\u2069»";
    const QString ill = "«\u2068ill \u05D7\u05D5\u05DC\u05D4\u2069»";
    QCOMPARE(sheet.comparisons.title, "Each row against the reference row " + control);
    QCOMPARE(sheet.comparisons.rows[0].value(0),
             "Odds of " + ill + " in «\u2068Treated\u2069» against " + control);
    QCOMPARE(sheet.chartTitle, "Proportion of " + ill + " per row, with Wilson 95 % intervals");
    QVERIFY(sheet.chartDescription.startsWith("«\u2068Treated\u2069»: 66.7 % (95 %"));
    QVERIFY(sheet.chartDescription.contains("; " + control + ": 32.4 % (95 %"));
    QCOMPARE(sheet.choices, QStringList({"Event column: " + ill, "Reference row: " + control}));
    // The observed table's cells keep the name exactly as typed.
    QCOMPARE(sheet.observed.rows[1].value(0), "\u202EControl");
    QCOMPARE(sheet.observed.header.value(1), "ill \u05D7\u05D5\u05DC\u05D4");
}

void DetailsSheetTest::zeroCountSaysHalfAdded()
{
    // A zero in the first cell makes every ratio comparison add 0.5.
    const DetailsSheet sheet =
        detailsSheet(1, makeTable({{0, 25}, {12, 13}}), defaultLabels(), 0, 1, std::nullopt);
    const QString halfAdded = "0.5 added to each cell of this comparison (a zero count)";
    // Woolf's odds ratio and Katz's risk ratio with 0.5 added: 0.0212 and 0.0400.
    QCOMPARE(sheet.comparisons.rows[0].value(1), "0.0212");
    QCOMPARE(sheet.comparisons.rows[0].value(4), halfAdded);
    QCOMPARE(sheet.comparisons.rows[1].value(1), "0.0400");
    QCOMPARE(sheet.comparisons.rows[1].value(4), halfAdded);
    // Row 2 is the risk difference.
    QCOMPARE(sheet.comparisons.rows[2].value(4), QString()); // Newcombe needs none
}

void DetailsSheetTest::copyIsTabSeparatedAndComplete()
{
    // The title comes first, then the two choices on one line separated by a tab.
    const QStringList lines = copyLines(kTwoByTwo, 0, 1);
    QCOMPARE(
        lines.mid(0, 2),
        QStringList(
            {"Data set 1",
             "Event column: «\u2068Category 1\u2069»\tReference row: «\u2068Category 2\u2069»"}));
    // Each section title stands on a line of its own.
    for (const QString title :
         {"Observed counts", "Cells", "Tests of association",
          "Strength of association and proportions",
          "Each row against the reference row «\u2068Category 2\u2069»",
          "Proportion of «\u2068Category 1\u2069» per row, with Wilson 95 % intervals"})
        QVERIFY2(lines.contains(title), qPrintable(title));
    // Every row of a table has as many fields as its header.
    const int header = int(lines.indexOf("Test\tStatistic\td.f.\tp\tNote"));
    // Index 0 is the data set title and −1 means the header is missing, so either case fails.
    QVERIFY(header > 0);
    // The table ends at the first empty line. Four tabs mean five fields, as in the header.
    for (int line = header + 1; !lines[line].isEmpty(); ++line)
        QCOMPARE(lines[line].count(QLatin1Char('\t')), 4);
    QVERIFY(lines.last().isEmpty()); // the text ends with a line break
}

QTEST_GUILESS_MAIN(DetailsSheetTest)
#include "tst_detailssheet.moc"
