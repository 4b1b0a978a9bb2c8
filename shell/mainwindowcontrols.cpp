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

// The number of a control named like "DataBox3" or "EditField7".
int numberIn(const char *name)
{
    return QByteArray(name).right(1).toInt();
}

} // namespace

void MainWindow::createControls(QWidget *content)
{
    QList<QLineEdit *> names;
    for (const Control &control : kControls) {
        QWidget *widget = createControl(control, content);
        widget->setObjectName(QString::fromLatin1(control.name));
        widget->setGeometry(control.geometry);
        if (!control.visible)
            widget->setVisible(false);
        if (control.accessibleName)
            widget->setAccessibleName(tr(control.accessibleName));
        if (control.accessibleDescription)
            widget->setAccessibleDescription(tr(control.accessibleDescription));
        if (control.kind == Kind::LabelField || control.kind == Kind::BoldLabelField)
            names << static_cast<QLineEdit *>(widget);
    }
    m_rowNames = {EditField3, EditField4, EditField5, EditField6, EditField7};

    // The keyboard walks the table first, then what acts on it, then the names.
    QList<QWidget *> tabOrder(m_dataBoxes.begin(), m_dataBoxes.end());
    tabOrder << PushButton1 << PopupMenu1 << ListBox1;
    for (QLineEdit *field : names)
        tabOrder << field;
    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Every field keeps its selection for the Edit menu. The count boxes are named by the
    // labels of their row and column, which the user may change at any time.
    for (QLineEdit *box : m_dataBoxes)
        keepSelectionForMenus(box);
    for (QLineEdit *field : names) {
        keepSelectionForMenus(field);
        connect(field, &QLineEdit::textChanged, this, &MainWindow::updateCountBoxNames);
        connect(field, &QLineEdit::textChanged, this, &MainWindow::labelsChanged);
    }
    updateCountBoxNames();
}

void MainWindow::updateCountBoxNames()
{
    for (int letter = 0; letter < int(m_dataBoxes.size()); ++letter) {
        const QLineEdit *column = letter % 2 ? EditField2 : EditField1;
        m_dataBoxes[letter]->setAccessibleName(
            tr("Count for %1 %2, %3 %4 (box %5)")
                .arg(isolatedName(EditField9->text()), isolatedName(m_rowNames[letter / 2]->text()),
                     isolatedName(EditField8->text()), isolatedName(column->text()),
                     QString(QLatin1Char(char('A' + letter)))));
    }
}

QWidget *MainWindow::createControl(const Control &control, QWidget *content)
{
    const QString text = tr(control.text);
    switch (control.kind) {
    case Kind::EntryBox: {
        auto *box = new NumberOnlyEditField(QString::fromLatin1(control.text), content);
        box->setFont(systemFont());
        m_dataBoxes[numberIn(control.name)] = box;
        return box;
    }
    case Kind::ResultsList:
        ListBox1 = new ResultsList(
            [this](qint64 dataSet) {
                return Analysis::exactTailNote(m_dataSets.evaluation(dataSet));
            },
            content);
        ListBox1->setFont(systemFont());
        ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
        ListBox1->setDragDropMode(QAbstractItemView::NoDragDrop);
        ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return ListBox1;
    case Kind::Button:
        PushButton1 = new FocusButton(text, content);
        PushButton1->setFont(systemFont());
        PushButton1->setDefault(true);
        connect(PushButton1, &QPushButton::clicked, this, &MainWindow::PushButton1_Action);
        return PushButton1;
    case Kind::Heading:
        return (control.name == QByteArrayView("StaticText8") ? StaticText8 : StaticText9) =
                   makeHeading(content, text);
    case Kind::PopUp:
        presentComboBoxesByName(); // "Table size", not "2x2"
        PopupMenu1 = new QComboBox(content);
        PopupMenu1->setFont(systemFont());
        PopupMenu1->addItem(QString::fromLatin1(control.text));
        // Every pick by the user, also of the row already selected, applies the size.
        connect(PopupMenu1, &QComboBox::activated, this, &MainWindow::PopupMenu1_Change);
        return PopupMenu1;
    case Kind::LabelField:
    case Kind::BoldLabelField:
        break;
    }
    return labelField(numberIn(control.name)) =
               makeLabelField(content, text, control.kind == Kind::BoldLabelField);
}

QLineEdit *&MainWindow::labelField(int number)
{
    std::array<QLineEdit **, 9> fields = {&EditField1, &EditField2, &EditField3,
                                          &EditField4, &EditField5, &EditField6,
                                          &EditField7, &EditField8, &EditField9};
    return *fields.at(number - 1);
}
