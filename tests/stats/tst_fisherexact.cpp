/*
 * Checks Analysis::fisherExactTest on tables of two columns and any number of rows, each row a
 * pair of counts, and compares every p relatively through relativelyClose. Expected values come
 * from fixed data rows, from bruteForceTwoByTwo's exact 2 x 2 count in 128-bit integers, and from
 * FisherReference::enumeratedFisherP. Most checks pass kUnlimited, so the result must come back
 * Computed. The estimate checks pass a first option of 0, or default options with a number of
 * random tables, then check the Estimated status, the interval and that a rerun repeats the value.
 * QTest fills each _data slot's rows and runs the slot of the same name once per row, reading them
 * with QFETCH.
 */
#include "fisherenumeration.h"
#include "stats/exact/fisherexact.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

using Analysis::ExactTest;
using Analysis::ExactTestOptions;
using Table = std::vector<std::array<double, 2>>;

// Table must be a declared metatype to be a QTest data column; Status is declared alongside it.
Q_DECLARE_METATYPE(Table)
Q_DECLARE_METATYPE(ExactTest::Status)

namespace
{

// The allowed gap scales with |expected|: at tolerance 1e-9 and expected 0.5, a difference up to
// 5e-10 passes. When expected is 0, only an exact match passes.
bool relativelyClose(double actual, double expected, double tolerance)
{
    return std::fabs(actual - expected) <= tolerance * std::fabs(expected);
}

// Builds the coefficient one factor at a time. After step i the result is C(n - k + i, i), so each
// division by i is exact. For choose(5, 2): 1 * 4 / 1 = 4, then 4 * 5 / 2 = 10. Every caller keeps
// 0 <= k <= n.
unsigned __int128 choose(int n, int k)
{
    unsigned __int128 result = 1;
    for (int i = 1; i <= k; ++i)
        result = result * unsigned(n - k + i) / unsigned(i);
    return result;
}

// A 2 x 2 table the long way: every left column, exact integer weights, ties compared
// exactly.
double bruteForceTwoByTwo(int a, int b, int c, int d)
{
    // first and second are the row totals and left is the left-column total. With the margins
    // fixed, a table is set by x, the left cell of its first row.
    const int first = a + b, second = c + d, left = a + c;
    // A table's weight is proportional to its probability under the fixed margins. The common
    // divisor C(first + second, left) is applied once, at the end.
    const unsigned __int128 observed = choose(first, a) * choose(second, c);
    unsigned __int128 counted = 0;
    // x covers every value the margins allow. It is at least left - second, so the second row's
    // left cell fits, and at most min(first, left).
    for (int x = std::max(0, left - second); x <= std::min(first, left); ++x) {
        const unsigned __int128 weight = choose(first, x) * choose(second, left - x);
        // Integer weights make ties exact, so tables exactly as probable as the observed one are
        // counted. The observed table always counts itself, so the result is never 0. For 3 1 / 1
        // 3 the weights are 1, 16, 36, 16, 1 and observed is 16, giving 34 / 70 = 17 / 35.
        if (weight <= observed)
            counted += weight;
    }
    // The weights sum to C(first + second, left), at most C(60, 30), which is below 2^64, so no
    // weight or sum overflows. The quotient is formed in long double before rounding to double.
    return double((long double)counted / (long double)choose(first + second, left));
}

// An exact computation that never gives way to the estimate.
const ExactTestOptions kUnlimited{std::numeric_limits<std::int64_t>::max()};

} // namespace

// QTest runs these slots in declaration order. Each X_data slot fills the rows that X reads.
class FisherExactTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fisher_data();
    void fisher();
    void everyTwoByTwoUpToSixty();
    void againstEnumeration();
    void walkedTables_data();
    void walkedTables();
    void farFromTheModeAgainstEnumeration_data();
    void farFromTheModeAgainstEnumeration();
    void estimateWhenWorkRunsOut_data();
    void estimateWhenWorkRunsOut();
    void estimateIsReproducible();
    void moreRowsThanTheNetworkTakesAreEstimated();
    void refusedTwoByFiveIsImmediate();
};

// Each row pairs a table, one entry per row of two counts, with its expected two-sided p. A p of 0
// marks a table whose p is only bounded, which fisher() checks by status instead of by value.
void FisherExactTest::fisher_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<double>("p");

    // Two published values; up to "2x5 larger" from exact rational enumeration, the large
    // ones from scripts/fisher_reference.py (mpmath, 50 digits).
    QTest::newRow("tasting tea, 17/35") << Table{{3, 1}, {1, 3}} << 17.0 / 35;
    QTest::newRow("dieting by sex") << Table{{1, 9}, {11, 3}} << 0.0027594561852200836;
    QTest::newRow("2x2 symmetric, ties count") << Table{{2, 3}, {3, 2}} << 1.0;
    QTest::newRow("2x2 zero margin") << Table{{7, 12}, {0, 5}} << 0.272068511198946;
    QTest::newRow("2x2 total of a million")
        << Table{{3, 1}, {500000, 499990}} << 0.6249992501016267;
    QTest::newRow("2x2 large, one cell 0")
        << Table{{4, 0}, {200000, 300000}} << 0.025600768003455975;
    QTest::newRow("2x2 unbalanced") << Table{{2, 9}, {400, 3000}} << 0.37842504151371575;
    QTest::newRow("2x3") << Table{{2, 8}, {7, 3}, {5, 5}} << 0.10612000501297339;
    QTest::newRow("2x3 row of zeros") << Table{{10, 2}, {3, 1}, {0, 4}} << 0.01692466460268318;
    QTest::newRow("2x4") << Table{{3, 0}, {1, 4}, {2, 2}, {0, 5}} << 0.022301228183581125;
    QTest::newRow("2x5") << Table{{1, 4}, {2, 3}, {0, 5}, {4, 1}, {3, 3}} << 0.11441365203648149;
    QTest::newRow("2x5 larger") << Table{{4, 1}, {12, 9}, {10, 11}, {2, 8}, {0, 3}}
                                << 0.07390200615329896;
    // Empty rows or columns must leave p unchanged. The 2 x 5 with three empty rows gives the
    // tea-tasting 17/35, and tables with nothing to vary give 1.
    QTest::newRow("empty row") << Table{{0, 0}, {3, 2}} << 1.0;
    QTest::newRow("empty rows in a 2x5")
        << Table{{0, 0}, {3, 1}, {0, 0}, {1, 3}, {0, 0}} << 17.0 / 35;
    QTest::newRow("empty column") << Table{{3, 0}, {4, 0}} << 1.0;
    QTest::newRow("all zero") << Table{{0, 0}, {0, 0}, {0, 0}} << 1.0;
    QTest::newRow("9.4 million tables")
        << Table{{30, 32}, {32, 30}, {31, 31}, {31, 31}, {33, 29}} << 0.992549272363561;
    QTest::newRow("at the mode of 10.7 million tables")
        << Table{{32, 32}, {32, 32}, {32, 32}, {32, 32}, {32, 32}} << 1.0;
    QTest::newRow("R is wrong in the 8th digit")
        << Table{{4412, 39441}, {2, 1}, {4159, 37571}} << 0.033052469941717171;
    QTest::newRow("2x2 above the old limit")
        << Table{{3, 1}, {600000, 600000}} << 0.62499937500286458;
    QTest::newRow("2x2 total 1e6")
        << Table{{500300, 499700}, {499700, 500300}} << 0.39693163041155762;
    QTest::newRow("2x2 total 1e9")
        << Table{{250012000, 249988000}, {249988000, 250012000}} << 0.12905725222920898;
    QTest::newRow("2x2 one tiny row, 1e9")
        << Table{{3, 1}, {499990000, 500010000}} << 0.374990000549954;
    QTest::newRow("2x3 tiny row, 1e6")
        << Table{{1, 3}, {250400, 249600}, {249600, 250400}} << 0.20490486642337728;
    QTest::newRow("2x4 two tiny rows, 1e5")
        << Table{{0, 4}, {5, 1}, {25100, 24900}, {24900, 25100}} << 0.034257073999991025;
    QTest::newRow("2x5 three tiny rows, 1e4")
        << Table{{2, 0}, {0, 3}, {1, 1}, {2600, 2400}, {2400, 2600}} << 3.4799307474837713e-5;
    QTest::newRow("2x5 balanced 1e4 near the mode")
        << Table{{1001, 999}, {999, 1001}, {1000, 1000}, {1000, 1000}, {1000, 1000}}
        << 0.99999977357484167;
    QTest::newRow("2x5 balanced 1e5 near the mode")
        << Table{{10002, 9998}, {9999, 10001}, {10000, 10000}, {9999, 10001}, {10000, 10000}}
        << 0.99999988449703437;
    QTest::newRow("2x5 balanced 1e6 near the mode") << Table{{100001, 99999},
                                                             {99999, 100001},
                                                             {100000, 100000},
                                                             {100001, 99999},
                                                             {100000, 100000}}
                                                    << 0.99999999988672106;
    // Balanced tables, the first two rows moved 1 to 3 standard deviations apart, from
    // scripts/fisher_reference.py's complement_p (the tables more probable than the observed
    // one met in the middle; 1e-12 or better).
    QTest::newRow("2x5 balanced 1e4, 1 sd")
        << Table{{1022, 978}, {978, 1022}, {1000, 1000}, {1000, 1000}, {1000, 1000}}
        << 0.74763465038967263;
    QTest::newRow("2x5 balanced 1e4, 2 sd")
        << Table{{1044, 956}, {956, 1044}, {1000, 1000}, {1000, 1000}, {1000, 1000}}
        << 0.10141023953975291;
    QTest::newRow("2x5 balanced 1e4, 3 sd")
        << Table{{1067, 933}, {933, 1067}, {1000, 1000}, {1000, 1000}, {1000, 1000}}
        << 0.0012544888913571864;
    QTest::newRow("2x3 balanced 1e6, 1 sd")
        << Table{{166954, 166379}, {166378, 166955}, {166666, 166667}} << 0.36966660778419518;
    QTest::newRow("2x3 balanced 1e6, 2 sd")
        << Table{{167243, 166090}, {166089, 167244}, {166666, 166667}} << 0.018405250029733407;
    QTest::newRow("2x3 balanced 1e6, 3 sd")
        << Table{{167532, 165801}, {165800, 167533}, {166666, 166667}} << 0.00012352276918921205;
    QTest::newRow("2x4 balanced 1e6, 1 sd")
        << Table{{125250, 124750}, {124750, 125250}, {125000, 125000}, {125000, 125000}}
        << 0.57241120229537825;
    QTest::newRow("2x4 balanced 1e6, 2 sd")
        << Table{{125500, 124500}, {124500, 125500}, {125000, 125000}, {125000, 125000}}
        << 0.04601240471336097;
    QTest::newRow("2x4 balanced 1e6, 3 sd")
        << Table{{125750, 124250}, {124250, 125750}, {125000, 125000}, {125000, 125000}}
        << 0.00043983202205314733;
    QTest::newRow("2x5 balanced 1e5, 1 sd")
        << Table{{10070, 9930}, {9930, 10070}, {10000, 10000}, {10000, 10000}, {10000, 10000}}
        << 0.74310425477152693;
    QTest::newRow("2x5 balanced 1e5, 2 sd")
        << Table{{10141, 9859}, {9859, 10141}, {10000, 10000}, {10000, 10000}, {10000, 10000}}
        << 0.093337802169332199;
    QTest::newRow("2x5 balanced 1e5, 3 sd")
        << Table{{10212, 9788}, {9788, 10212}, {10000, 10000}, {10000, 10000}, {10000, 10000}}
        << 0.0012461555732516593;
    // Far beyond anything that counts: p is known to lie below 1e-300 ("p < 1e-300").
    QTest::newRow("2x5 at a corner")
        << Table{{500, 0}, {500, 0}, {0, 500}, {0, 500}, {0, 500}} << 0.0;
}

void FisherExactTest::fisher()
{
    QFETCH(Table, table);
    QFETCH(double, p);

#ifdef VELDRAN_SANITIZED
    // Seconds of arithmetic in a release build and minutes under the sanitizers; the
    // same code runs, on smaller tables, in every other row.
    if (QByteArrayView(QTest::currentDataTag()).startsWith("2x5 balanced 1e5, ") &&
        !QByteArrayView(QTest::currentDataTag()).endsWith("1 sd"))
        QSKIP("too slow under the sanitizers");
#endif
    // kUnlimited means an Estimated status fails every row, not only the large ones.
    const ExactTest test = Analysis::fisherExactTest(table, kUnlimited);
    // An expected 0 stands for the Below case. The result must report that status and 1e-300 as
    // its p.
    if (p == 0) {
        QCOMPARE(test.status, ExactTest::Status::Below);
        QCOMPARE(test.p, 1e-300);
        return;
    }
    QCOMPARE(test.status, ExactTest::Status::Computed);
    double total = 0;
    for (const auto &row : table)
        total += row[0] + row[1];
    // The tolerance loosens only for totals above a million. The "total of a million" row sums to
    // 999994 and is held to 1e-9, while the 1e9 rows get 1e-7.
    const double tolerance = total > 1e6 ? 1e-7 : 1e-9;
    // On failure the message prints the computed p to 17 significant digits.
    QVERIFY2(relativelyClose(test.p, p, tolerance), qPrintable(QString::number(test.p, 'g', 17)));
}

void FisherExactTest::everyTwoByTwoUpToSixty()
{
    double worst = 0;
    // Covers every 2 x 2 table with a + b + c + d <= 60, C(64, 4) = 635376 of them, including the
    // all-zero one, whose expected p is 1.
    for (int a = 0; a <= 60; ++a) {
        for (int b = 0; a + b <= 60; ++b) {
            for (int c = 0; a + b + c <= 60; ++c) {
                for (int d = 0; a + b + c + d <= 60; ++d) {
                    const Table table{{double(a), double(b)}, {double(c), double(d)}};
                    const double expected = bruteForceTwoByTwo(a, b, c, d);
                    const double p = Analysis::fisherExactTest(table, kUnlimited).p;
                    // expected is always positive, because the observed table counts itself, so
                    // the ratio is defined. worst is only reported, never checked.
                    worst = std::max(worst, std::fabs(p - expected) / expected);
                    // Fails at the first table off by more than 1e-12 relative, naming its four
                    // cells and both values.
                    if (!relativelyClose(p, expected, 1e-12)) {
                        QFAIL(qPrintable(QStringLiteral("%1 %2 / %3 %4: %5 against %6")
                                             .arg(a)
                                             .arg(b)
                                             .arg(c)
                                             .arg(d)
                                             .arg(p, 0, 'g', 17)
                                             .arg(expected, 0, 'g', 17)));
                    }
                }
            }
        }
    }
    // Printed once after every table has passed.
    qInfo("largest relative error: %.3g", worst);
}

void FisherExactTest::againstEnumeration()
{
    // 2 x 3 to 2 x 5 tables from a fixed pseudo-random sequence, some with small counts,
    // some with larger ones, against the enumeration of every table.
    unsigned state = 12345;
    // With a fixed seed the same 600 tables are drawn on every run, so a failing index always
    // names the same table. The shifted state goes through % bound, giving 0 to bound - 1.
    // Reordering any call changes every later table.
    const auto next = [&state](int bound) {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % unsigned(bound));
    };
    for (int i = 0; i < 600; ++i) {
        // Tables cycle through 3, 4 and 5 rows as i rises.
        Table table(3 + i % 3);
        // The cell bound is drawn before the cells. Cells reach at most 19 with five rows, 39 with
        // four and 299 with three. A bound of 1 makes every cell 0.
        const int bound = 1 + next(table.size() == 5 ? 20 : table.size() == 4 ? 40 : 300);
        for (auto &row : table)
            row = {double(next(bound)), double(next(bound))};
        const double expected = FisherReference::enumeratedFisherP(table);
        const ExactTest test = Analysis::fisherExactTest(table, kUnlimited);
        // Unlimited work means the exact path must finish for every drawn table.
        QCOMPARE(test.status, ExactTest::Status::Computed);
        QVERIFY2(relativelyClose(test.p, expected, 1e-11),
                 qPrintable(QStringLiteral("table %1: %2 against %3")
                                .arg(i)
                                .arg(test.p, 0, 'g', 17)
                                .arg(expected, 0, 'g', 17)));
    }
}

void FisherExactTest::walkedTables_data()
{
    // Tables of a genetic screen, as PLINK 1.9 counts them in simulated genotypes of 1,000
    // cases and 1,000 controls: alleles (2 x 2) and genotypes (2 x 3), p from 0.96 to 0.001.
    // The 2 x 2 tables are walked whole (about 1e-15); the 2 x 3 tables of p from 0.01 up by
    // the complement (about 1e-12), below that by the network. The p are exact fractions
    // rounded, from tests/reference/walkedtables.py.
    QTest::addColumn<Table>("table");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("tolerance");
    // Row names come from the table itself, as in "2x2 973 993 961 985", which keeps each name
    // distinct.
    const auto add = [](const Table &table, double p, double tolerance) {
        QString name = QStringLiteral("2x%1").arg(table.size());
        for (const auto &row : table)
            name += QStringLiteral(" %1 %2").arg(row[0]).arg(row[1]);
        QTest::newRow(qPrintable(name)) << table << p << tolerance;
    };
    add({{973, 993}, {961, 985}}, 0.94902539489271287, 1e-14);
    add({{966, 1008}, {968, 966}}, 0.50164887324911012, 1e-14);
    add({{939, 1027}, {969, 953}}, 0.10181233644882663, 1e-14);
    add({{1020, 958}, {936, 1010}}, 0.029982159293953935, 1e-14);
    add({{1019, 961}, {915, 1017}}, 0.010525250095050901, 1e-14);
    add({{936, 1034}, {1008, 942}}, 0.0096570106858042144, 1e-14);
    add({{922, 1050}, {1013, 933}}, 0.00099470489931629451, 1e-14);
    add({{236, 234}, {511, 504}, {242, 232}}, 0.96145346865752568, 2e-12);
    add({{256, 228}, {481, 487}, {256, 255}}, 0.50232946347061203, 2e-12);
    add({{245, 256}, {463, 482}, {278, 232}}, 0.098607380421517926, 2e-12);
    add({{256, 234}, {506, 455}, {234, 278}}, 0.029839317398472349, 2e-12);
    add({{272, 210}, {477, 495}, {238, 261}}, 0.01029407993345496, 2e-12);
    add({{263, 203}, {492, 505}, {236, 264}}, 0.0096617723255432216, 1e-13);
    add({{288, 212}, {456, 499}, {246, 262}}, 0.00098242729624897687, 1e-13);
}

void FisherExactTest::walkedTables()
{
    QFETCH(Table, table);
    QFETCH(double, p);
    QFETCH(double, tolerance);
    // Default options, not kUnlimited: these tables must come back Computed within the default
    // limits.
    const ExactTest test = Analysis::fisherExactTest(table);
    QCOMPARE(test.status, ExactTest::Status::Computed);
    QVERIFY2(
        relativelyClose(test.p, p, tolerance),
        qPrintable(QStringLiteral("%1 against %2").arg(test.p, 0, 'g', 17).arg(p, 0, 'g', 17)));
}

void FisherExactTest::farFromTheModeAgainstEnumeration_data()
{
    // Observed tables 1e20 to 1e60 times less probable than the most probable one: the
    // lines that count lie deep in their tails.
    QTest::addColumn<Table>("table");
    QTest::newRow("2x3 corner") << Table{{100, 0}, {0, 100}, {50, 50}};
    QTest::newRow("2x4 corner") << Table{{50, 0}, {0, 50}, {50, 0}, {0, 50}};
    QTest::newRow("2x4 strong") << Table{{40, 10}, {10, 40}, {45, 5}, {5, 45}};
    QTest::newRow("2x5 corner") << Table{{30, 0}, {0, 30}, {30, 0}, {0, 30}, {15, 15}};
    QTest::newRow("2x5 strong") << Table{{25, 5}, {5, 25}, {22, 8}, {8, 22}, {15, 15}};
}

void FisherExactTest::farFromTheModeAgainstEnumeration()
{
    QFETCH(Table, table);
    // The reference enumerates every table, and kUnlimited rules out the estimate, so the
    // deep-tail sum itself is compared to 1e-11.
    const double expected = FisherReference::enumeratedFisherP(table);
    const ExactTest test = Analysis::fisherExactTest(table, kUnlimited);
    QCOMPARE(test.status, ExactTest::Status::Computed);
    QVERIFY2(
        relativelyClose(test.p, expected, 1e-11),
        qPrintable(
            QStringLiteral("%1 against %2").arg(test.p, 0, 'g', 17).arg(expected, 0, 'g', 17)));
}

void FisherExactTest::estimateWhenWorkRunsOut_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<double>("p"); // the exact value, from the rows of fisher()
    QTest::newRow("2x2") << Table{{1, 9}, {11, 3}} << 0.0027594561852200836;
    QTest::newRow("2x3 tiny row, 1e6")
        << Table{{1, 3}, {250400, 249600}, {249600, 250400}} << 0.20490486642337728;
    QTest::newRow("2x5") << Table{{4, 1}, {12, 9}, {10, 11}, {2, 8}, {0, 3}} << 0.07390200615329896;
    // Large rows: every count drawn by ratio of uniforms, from both ends of its range.
    QTest::newRow("2x4 balanced 1e6, 2 sd")
        << Table{{125500, 124500}, {124500, 125500}, {125000, 125000}, {125000, 125000}}
        << 0.04601240471336097;
    QTest::newRow("2x5 equal rows 1e5, left column 5 %, 2 sd") // complement_p
        << Table{{1062, 18938}, {938, 19062}, {1000, 19000}, {1000, 19000}, {1000, 19000}}
        << 0.08812642135270353;
}

void FisherExactTest::estimateWhenWorkRunsOut()
{
    QFETCH(Table, table);
    QFETCH(double, p);
    // The first option, which kUnlimited sets to its maximum, is 0 here, so even the 2 x 2 must be
    // estimated. The 200000 random tables must be reported back in randomTables.
    const ExactTestOptions noWork{0, 200000};
    const ExactTest test = Analysis::fisherExactTest(table, noWork);
    QCOMPARE(test.status, ExactTest::Status::Estimated);
    QCOMPARE(test.randomTables, 200000);
    // The point estimate must lie strictly inside its own interval.
    QVERIFY(test.lower < test.p && test.p < test.upper);
    // A 99 % interval: seeded from the counts, this holds or fails for good, and it holds.
    QVERIFY2(
        test.lower <= p && p <= test.upper,
        qPrintable(QStringLiteral("%1 (%2 to %3)").arg(test.p).arg(test.lower).arg(test.upper)));
}

void FisherExactTest::estimateIsReproducible()
{
    const Table table{{4, 1}, {12, 9}, {10, 11}, {2, 8}, {0, 3}};
    const ExactTestOptions noWork{0, 10000};
    // Exact double equality: the same table and options must draw the same random tables on both
    // runs.
    QCOMPARE(Analysis::fisherExactTest(table, noWork).p,
             Analysis::fisherExactTest(table, noWork).p);
}

void FisherExactTest::moreRowsThanTheNetworkTakesAreEstimated()
{
    const Table table{{4, 1}, {2, 6}, {5, 5}, {1, 7}, {6, 2}, {3, 3}};
    const double p = FisherReference::enumeratedFisherP(table);
    // Only the number of random tables is changed; every other option keeps its default.
    ExactTestOptions options; // work enough for any network
    options.randomTables = 200000;
    const ExactTest test = Analysis::fisherExactTest(table, options);
    // Six rows, one more than any other table here: even with default work the result is
    // Estimated, and the enumerated p must lie within its interval.
    QCOMPARE(test.status, ExactTest::Status::Estimated);
    QVERIFY2(
        test.lower <= p && p <= test.upper,
        qPrintable(QStringLiteral("%1 (%2 to %3)").arg(test.p).arg(test.lower).arg(test.upper)));
}

void FisherExactTest::refusedTwoByFiveIsImmediate()
{
    // Refused for a small expected frequency (row 4), and far beyond the earlier limit of
    // ten million tables; the value is the enumeration's, run once.
    const Table table{{67, 105}, {34, 74}, {88, 129}, {3, 8}, {24, 54}};
    // Default options: the result must be Computed, not Estimated, and match the stored value to
    // 1e-11.
    const ExactTest test = Analysis::fisherExactTest(table);
    QCOMPARE(test.status, ExactTest::Status::Computed);
    QVERIFY(relativelyClose(test.p, 0.34344566682902061, 1e-11));
}

// Generates main() without a GUI application. The .moc include supplies the meta-object code for
// the Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(FisherExactTest)
#include "tst_fisherexact.moc"
