#pragma once

#include <QRect>
#include <QRgb>
#include <QSize>

#include <array>

// The main window's controls as a table: what each one is, where it sits, what it shows
// at start and what it is called for assistive technology, in the order they are
// created. Geometry is in pixels of the content area, one per point. The keyboard walks
// the count boxes, then the button, the pop-up, the list and the names.
namespace MainWindowControls
{

inline constexpr QSize kContentSize(460, 460);
inline constexpr QRgb kWindowColour = qRgb(255, 255, 204); // pale yellow
inline constexpr QRgb kHeadingColour = qRgb(255, 0, 0);

enum class Kind {
    EntryBox,       // an integer-only count box of the grid, countBox0 ... countBox9
    ResultsList,    // the results list
    Button,         // Calculate, the default button
    Heading,        // red bold caption
    PopUp,          // the table size
    LabelField,     // editable name without border on the window's colour
    BoldLabelField, // the same, bold: the two variable names
};

struct Control {
    const char *name;
    Kind kind;
    QRect geometry;
    const char *text; // initial text; translated for everything but the cell captions
    bool visible;
    // What assistive technology reads. The count boxes are named by the labels above and
    // beside them instead (MainWindow::updateCountBoxNames).
    const char *accessibleName;
    const char *accessibleDescription;
};

inline constexpr const char *kCountBoxDescription =
    "The number of cases in this cell, a whole number. Calculate needs every box of the "
    "table filled.";
inline constexpr const char *kLabelDescription =
    "Editable. The saved and printed reports use this name.";
inline constexpr const char *kResultsDescription =
    "Five rows for each data set: its number, chi-square, phi and the probability. Each "
    "row's description gives the exact probability of its data set.";
inline constexpr const char *kCalculateDescription =
    "Analyses the table and adds its results to the list. Return does the same.";
inline constexpr const char *kTableSizeDescription =
    "The number of rows of the table, from 2x2 to 2x5.";

// clang-format off
inline constexpr std::array<Control, 24> kControls = {{
    {"countBox0",           Kind::EntryBox,       {136, 68, 80, 22},    "A",                 true,  nullptr,                       kCountBoxDescription},
    {"countBox1",           Kind::EntryBox,       {266, 68, 80, 22},    "B",                 true,  nullptr,                       kCountBoxDescription},
    {"countBox2",           Kind::EntryBox,       {136, 107, 80, 22},   "C",                 true,  nullptr,                       kCountBoxDescription},
    {"countBox3",           Kind::EntryBox,       {266, 107, 80, 22},   "D",                 true,  nullptr,                       kCountBoxDescription},
    {"countBox4",           Kind::EntryBox,       {136, 147, 80, 22},   "E",                 false, nullptr,                       kCountBoxDescription},
    {"countBox5",           Kind::EntryBox,       {266, 147, 80, 22},   "F",                 false, nullptr,                       kCountBoxDescription},
    {"countBox6",           Kind::EntryBox,       {136, 190, 80, 22},   "G",                 false, nullptr,                       kCountBoxDescription},
    {"countBox7",           Kind::EntryBox,       {266, 190, 80, 22},   "H",                 false, nullptr,                       kCountBoxDescription},
    {"countBox8",           Kind::EntryBox,       {136, 233, 80, 22},   "I",                 false, nullptr,                       kCountBoxDescription},
    {"countBox9",           Kind::EntryBox,       {266, 233, 80, 22},   "J",                 false, nullptr,                       kCountBoxDescription},
    {"resultsList",         Kind::ResultsList,    {105, 321, 266, 100}, "",                  true,  "ChiSquare results",           kResultsDescription},
    {"calculateButton",     Kind::Button,         {192, 281, 91, 20},   "Calculate",         true,  "Calculate",                   kCalculateDescription},
    {"resultsHeading",      Kind::Heading,        {173, 433, 119, 20},  "ChiSquare results", true,  "ChiSquare results",           nullptr},
    {"tableShapeHeading",   Kind::Heading,        {367, 255, 56, 20},   "2 X n",             true,  "2 X n",                       nullptr},
    {"tableSizeBox",        Kind::PopUp,          {360, 281, 63, 20},   "2x2",               true,  "Table size",                  kTableSizeDescription},
    {"columnVariable",      Kind::BoldLabelField, {203, 6, 80, 22},     "Variable 1",        true,  "Name of the column variable", kLabelDescription},
    {"columnName0",         Kind::LabelField,     {136, 34, 80, 22},    "Category 1",        true,  "Name of column 1",            kLabelDescription},
    {"columnName1",         Kind::LabelField,     {266, 34, 80, 22},    "Category 2",        true,  "Name of column 2",            kLabelDescription},
    {"rowVariable",         Kind::BoldLabelField, {44, 49, 80, 22},     "Variable 2",        true,  "Name of the row variable",    kLabelDescription},
    {"rowName0",            Kind::LabelField,     {42, 71, 80, 22},     "Category 1",        true,  "Name of row 1",               kLabelDescription},
    {"rowName1",            Kind::LabelField,     {42, 105, 80, 22},    "Category 2",        true,  "Name of row 2",               kLabelDescription},
    {"rowName2",            Kind::LabelField,     {42, 150, 80, 22},    "Category 3",        false, "Name of row 3",               kLabelDescription},
    {"rowName3",            Kind::LabelField,     {42, 193, 80, 22},    "Category 4",        false, "Name of row 4",               kLabelDescription},
    {"rowName4",            Kind::LabelField,     {42, 236, 80, 22},    "Category 5",        false, "Name of row 5",               kLabelDescription},
}};
// clang-format on

} // namespace MainWindowControls
