#pragma once

#include <QRect>
#include <QRgb>
#include <QSize>

#include <array>

// The main window's controls as a table: what each one is, where it sits and what it
// shows at start, in the order they are created (which is also their tab order).
// Geometry is in pixels of the content area, one per point.
namespace MainWindowControls
{

inline constexpr QSize kContentSize(460, 460);
inline constexpr QRgb kWindowColour = qRgb(255, 255, 204); // pale yellow
inline constexpr QRgb kHeadingColour = qRgb(255, 0, 0);

enum class Kind {
    EntryBox,       // an integer-only entry box of the grid, one of DataBox(0) ... DataBox(9)
    ResultsList,    // ListBox1
    Button,         // PushButton1, the default button
    Heading,        // red bold caption
    PopUp,          // PopupMenu1, the table size
    LabelField,     // editable name without border on the window's colour
    BoldLabelField, // the same, bold: the two variable names
};

struct Control {
    const char *name;
    Kind kind;
    QRect geometry;
    const char *text; // initial text; translated for everything but the cell captions
    bool visible;
};

inline constexpr std::array<Control, 24> kControls = {{
    {"DataBox0", Kind::EntryBox, {136, 68, 80, 22}, "A", true},
    {"DataBox1", Kind::EntryBox, {266, 68, 80, 22}, "B", true},
    {"DataBox2", Kind::EntryBox, {136, 107, 80, 22}, "C", true},
    {"DataBox3", Kind::EntryBox, {266, 107, 80, 22}, "D", true},
    {"DataBox4", Kind::EntryBox, {136, 147, 80, 22}, "E", false},
    {"DataBox5", Kind::EntryBox, {266, 147, 80, 22}, "F", false},
    {"DataBox6", Kind::EntryBox, {136, 190, 80, 22}, "G", false},
    {"DataBox7", Kind::EntryBox, {266, 190, 80, 22}, "H", false},
    {"DataBox8", Kind::EntryBox, {136, 233, 80, 22}, "I", false},
    {"DataBox9", Kind::EntryBox, {266, 233, 80, 22}, "J", false},
    {"ListBox1", Kind::ResultsList, {105, 321, 266, 100}, "", true},
    {"PushButton1", Kind::Button, {192, 281, 91, 20}, "Calculate", true},
    {"StaticText8", Kind::Heading, {173, 433, 119, 20}, "ChiSquare results", true},
    {"StaticText9", Kind::Heading, {367, 255, 56, 20}, "2 X n", true},
    {"PopupMenu1", Kind::PopUp, {360, 281, 63, 20}, "2x2", true},
    {"EditField8", Kind::BoldLabelField, {203, 6, 80, 22}, "Variable 1", true},
    {"EditField1", Kind::LabelField, {136, 34, 80, 22}, "Category 1", true},
    {"EditField2", Kind::LabelField, {266, 34, 80, 22}, "Category 2", true},
    {"EditField9", Kind::BoldLabelField, {44, 49, 80, 22}, "Variable 2", true},
    {"EditField3", Kind::LabelField, {42, 71, 80, 22}, "Category 1", true},
    {"EditField4", Kind::LabelField, {42, 105, 80, 22}, "Category 2", true},
    {"EditField5", Kind::LabelField, {42, 150, 80, 22}, "Category 3", false},
    {"EditField6", Kind::LabelField, {42, 193, 80, 22}, "Category 4", false},
    {"EditField7", Kind::LabelField, {42, 236, 80, 22}, "Category 5", false},
}};

} // namespace MainWindowControls
