"""What the program should show and write for a few tables, worked out here on its own from
the chi-square formulas and the report layout, not taken from the program."""

import math

START_LABELS = {
    "column variable": "Variable 1",
    "left column": "Category 1",
    "right column": "Category 2",
    "row variable": "Variable 2",
    "rows": ["Category 1", "Category 2", "Category 3", "Category 4", "Category 5"],
}

# Per number of rows: the probability thresholds and the estimate's coefficients c3, c2,
# c1, c0 (the estimate is c3 x^3 + c2 x^2 - c1 x + c0 with x = ln chi-square).
THRESHOLDS = {2: (2.7, 10.83), 3: (4.6, 13.82), 4: (6.25, 16.27), 5: (7.77, 18.47)}
COEFFICIENTS = {
    2: (-0.0198989, 0.164221, 0.446434, 0.401619),
    3: (-0.0533518, 0.438928, 1.20436, 1.10735),
    4: (-0.0897029, 0.764223, 2.17794, 2.07681),
    5: (-0.129456, 1.1413, 3.3639, 3.3155),
}


def number_text(value):
    """A number as the program writes it: whole numbers without a decimal point,
    others as the shortest text that reads back to the same double (the values used
    here are far from where either form would switch to an exponent)."""
    if value == int(value):
        return str(int(value))
    return repr(value)


def chi_square(table):
    """Chi-square of a 2 x n table given row by row, with Yates' correction for 2 x 2."""
    rows = [table[i:i + 2] for i in range(0, len(table), 2)]
    total = sum(table)
    columns = [sum(row[j] for row in rows) for j in range(2)]
    chi = 0.0
    for row in rows:
        for j in range(2):
            expected = sum(row) * columns[j] / total
            difference = abs(row[j] - expected)
            if len(rows) == 2:
                difference -= 0.5
            chi += difference * difference / expected
    return chi


def result_rows(table):
    """The chi-square, phi and probability rows of the results list for a table."""
    n = len(table) // 2
    chi = chi_square(table)
    phi = math.sqrt(chi / sum(table))
    lower, upper = THRESHOLDS[n]
    if chi < lower:
        probability = "Probability > 0.1"
    elif chi > upper:
        probability = "Probability < 0.001"
    else:
        c3, c2, c1, c0 = COEFFICIENTS[n]
        x = math.log(chi)
        p = c3 * x ** 3 + c2 * x ** 2 - c1 * x + c0
        probability = "Probability = " + number_text(p)[:5]
    return [f"Chi-Square = {number_text(chi)[:4]} (with {n - 1} d.f.)",
            f"Phi        = {number_text(phi)[:4]}",
            probability]


def report_lines(tables, labels, separator):
    """The lines of one data set after another, under the labels, with `separator`
    between a cell line's parts: a tab in the file, ten spaces on the printed page."""
    lines = []
    for number, table in enumerate(tables, start=1):
        lines.append(f"Data set {number}")
        for r in range(len(table) // 2):
            lines.append(f"{labels['row variable']} {labels['rows'][r]}:")
            lines.append(f"{separator}{labels['column variable']}: {labels['left column']} = "
                         f"{number_text(table[2 * r])}{separator}{labels['right column']} = "
                         f"{number_text(table[2 * r + 1])}")
        lines += result_rows(table)
        lines.append("")
    return lines


def text_file(tables, labels=START_LABELS):
    """The saved report, byte for byte: its title line ends with a line feed, every other
    line with a carriage return alone."""
    body = "".join(line + "\r" for line in report_lines(tables, labels, "\t"))
    return ("ChiSquare analysis\n" + body).encode()


def printed_lines(tables, labels=START_LABELS):
    return ["Chi-Square analysis"] + report_lines(tables, labels, " " * 10)
