/*
 * Builds the main window's widgets from the kControls table. createControls walks the table in
 * order, createControl makes each kind of widget and stores it in its member, and nameField picks
 * the member slot of a name field by its object name. Once every control exists, the tab order is
 * chained and each name field is connected, so that its edits renew the count boxes' accessible
 * names and announce labelsChanged.
 */
#include "shell/mainwindowcontrols.h"
#include "shell/mainwindow.h"
#include "statstext/exactnotes.h"
#include "statstext/isolatedname.h"

#include "widgets/comboboxname.h"
#include "widgets/focusbutton.h"
#include "widgets/labelfield.h"
#include "widgets/menuselection.h"
#include "widgets/numberonlyeditfield.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace MainWindowControls;
using Analysis::isolatedName;

namespace
{

// The layout is measured in pixels, one per point; the window's "12 point" fields
// therefore use a 12-pixel face, which fits their 22-pixel boxes.
QFont systemFont(bool bold = false)
{
    // Keeps the application font's family but fixes its size in pixels, so the system's point size
    // does not stretch the fixed layout.
    QFont font = QApplication::font();
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

// A label field on the window's colour.
QLineEdit *makeLabelField(QWidget *parent, const QString &text, bool bold)
{
    auto *field = new LabelField(text, parent);
    field->setFont(systemFont(bold));
    QPalette palette = field->palette();
    // Base is a line edit's background; giving it the window colour makes the editable name look
    // like a plain label.
    palette.setColor(QPalette::Base, QColor(kWindowColour));
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
    return field;
}

QLabel *makeHeading(QWidget *parent, const QString &text)
{
    auto *heading = new QLabel(text, parent);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    QPalette palette = heading->palette();
    palette.setColor(QPalette::WindowText, QColor(kHeadingColour));
    heading->setPalette(palette);
    heading->setTextInteractionFlags(Qt::NoTextInteraction);
    return heading;
}

// The number of a control named like "countBox3" or "rowName4".
int numberIn(const char *name)
{
    // Only the last character is read, so indices run 0 to 9: "rowName4" gives 4, and a name
    // ending in a non-digit gives 0.
    return QByteArray(name).right(1).toInt();
}

} // namespace

void MainWindow::createControls(QWidget *content)
{
    // The name fields are gathered in table order, so they can follow the other controls in the
    // tab order and be connected after the loop.
    QList<QLineEdit *> names;
    for (const Control &control : kControls) {
        QWidget *widget = createControl(control, content);
        widget->setObjectName(QString::fromLatin1(control.name));
        widget->setGeometry(control.geometry);
        // The boxes and row names of rows 3 to 5 start hidden, matching the 2x2 table the pop-up
        // first shows.
        if (!control.visible)
            widget->setVisible(false);
        if (control.accessibleName)
            widget->setAccessibleName(tr(control.accessibleName));
        if (control.accessibleDescription)
            widget->setAccessibleDescription(tr(control.accessibleDescription));
        // The cast holds because createControl returns the field made by makeLabelField for both
        // label kinds.
        if (control.kind == Kind::LabelField || control.kind == Kind::BoldLabelField)
            names << static_cast<QLineEdit *>(widget);
    }
    // The keyboard walks the table first, then what acts on it, then the names.
    QList<QWidget *> tabOrder(m_countBoxes.begin(), m_countBoxes.end());
    tabOrder << m_calculateButton << m_tableSizeBox << m_resultsList;
    for (QLineEdit *field : names)
        tabOrder << field;
    // Each call links one widget to the next, giving the chain A to J, Calculate, the pop-up, the
    // list, then the names in table order.
    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Every field keeps its selection for the Edit menu. The count boxes are named by the
    // labels of their row and column, which the user may change at any time.
    for (QLineEdit *box : m_countBoxes)
        keepSelectionForMenus(box);
    for (QLineEdit *field : names) {
        keepSelectionForMenus(field);
        connect(field, &QLineEdit::textChanged, this, &MainWindow::updateCountBoxNames);
        connect(field, &QLineEdit::textChanged, this, &MainWindow::labelsChanged);
    }
    // Called once here to set the first names; it needs every count box and name field, which the
    // loop has created by now.
    updateCountBoxNames();
}

void MainWindow::updateCountBoxNames()
{
    for (int letter = 0; letter < int(m_countBoxes.size()); ++letter) {
        // The grid runs across, then down: box `letter` sits in column letter % 2 and row letter /
        // 2, so box F (5) is column 1 with rowName2.
        const QLineEdit *column = m_columnNames[letter % 2];
        m_countBoxes[letter]->setAccessibleName(
            tr("Count for %1 %2, %3 %4 (box %5)")
                .arg(isolatedName(m_rowVariable->text()),
                     isolatedName(m_rowNames[letter / 2]->text()),
                     isolatedName(m_columnVariable->text()), isolatedName(column->text()),
                     QString(QLatin1Char(char('A' + letter)))));
    }
}

QWidget *MainWindow::createControl(const Control &control, QWidget *content)
{
    // Translated for every kind, but the count boxes and the pop-up's first item use the
    // untranslated control.text instead.
    const QString text = tr(control.text);
    switch (control.kind) {
    case Kind::EntryBox: {
        auto *box = new NumberOnlyEditField(QString::fromLatin1(control.text), content);
        box->setFont(systemFont());
        // numberIn("countBox3") is 3, so each box lands in its own slot whatever its place in the
        // table.
        m_countBoxes[numberIn(control.name)] = box;
        return box;
    }
    case Kind::ResultsList:
        m_resultsList = new ResultsList(
            [this](qint64 dataSet) {
                return Analysis::exactTailNote(m_dataSets.evaluation(dataSet));
            },
            content);
        m_resultsList->setFont(systemFont());
        m_resultsList->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_resultsList->setDragDropMode(QAbstractItemView::NoDragDrop);
        m_resultsList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_resultsList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return m_resultsList;
    case Kind::Button:
        m_calculateButton = new FocusButton(text, content);
        m_calculateButton->setFont(systemFont());
        m_calculateButton->setDefault(true);
        connect(m_calculateButton, &QPushButton::clicked, this, &MainWindow::calculate);
        return m_calculateButton;
    case Kind::Heading:
        // The new heading is stored through whichever member the name selects; any name other than
        // "resultsHeading" lands in m_tableShapeHeading.
        return (control.name == QByteArrayView("resultsHeading") ? m_resultsHeading
                                                                 : m_tableShapeHeading) =
                   makeHeading(content, text);
    case Kind::PopUp:
        presentComboBoxesByName(); // "Table size", not "2x2"
        m_tableSizeBox = new QComboBox(content);
        m_tableSizeBox->setFont(systemFont());
        m_tableSizeBox->addItems({QString::fromLatin1(control.text), QStringLiteral("2x3"),
                                  QStringLiteral("2x4"), QStringLiteral("2x5")});
        // Every pick by the user, also of the row already selected, applies the size.
        connect(m_tableSizeBox, &QComboBox::activated, this, &MainWindow::applyTableSize);
        return m_tableSizeBox;
    case Kind::LabelField:
    case Kind::BoldLabelField:
        break;
    }
    // Both label kinds leave the switch and end here; the new field is stored through the
    // reference that nameField returns.
    return nameField(control.name) =
               makeLabelField(content, text, control.kind == Kind::BoldLabelField);
}

QLineEdit *&MainWindow::nameField(const char *objectName)
{
    const QByteArrayView name(objectName);
    if (name == "columnVariable")
        return m_columnVariable;
    if (name == "rowVariable")
        return m_rowVariable;
    if (name.startsWith("columnName"))
        return m_columnNames.at(numberIn(objectName));
    // Any name that is neither a variable nor starts with "columnName" is taken as a row name;
    // at() throws std::out_of_range beyond index 4.
    return m_rowNames.at(numberIn(objectName));
}
