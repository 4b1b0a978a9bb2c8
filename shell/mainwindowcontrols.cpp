#include "shell/mainwindowcontrols.h"
#include "shell/mainwindow.h"

#include "widgets/numberonlyeditfield.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace MainWindowControls;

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

// A label field: an edit field without border on the window's colour, so it reads as
// text yet can be clicked and renamed.
QLineEdit *makeLabelField(QWidget *parent, const QString &text, bool bold)
{
    auto *field = new QLineEdit(text, parent);
    field->setFrame(false);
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
    QList<QWidget *> tabOrder;
    for (const Control &control : kControls) {
        QWidget *widget = createControl(control, content);
        widget->setObjectName(QString::fromLatin1(control.name));
        widget->setGeometry(control.geometry);
        if (!control.visible)
            widget->setVisible(false);
        if (widget->focusPolicy() != Qt::NoFocus)
            tabOrder << widget;
    }
    m_rowNames = {EditField3, EditField4, EditField5, EditField6, EditField7};
    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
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
        ListBox1 = new ResultsList(content);
        ListBox1->setFont(systemFont());
        ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
        ListBox1->setDragDropMode(QAbstractItemView::NoDragDrop);
        ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return ListBox1;
    case Kind::Button:
        PushButton1 = new QPushButton(text, content);
        PushButton1->setFont(systemFont());
        PushButton1->setDefault(true);
        connect(PushButton1, &QPushButton::clicked, this, &MainWindow::PushButton1_Action);
        return PushButton1;
    case Kind::Heading:
        return (control.name == QByteArrayView("StaticText8") ? StaticText8 : StaticText9) =
                   makeHeading(content, text);
    case Kind::PopUp:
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
