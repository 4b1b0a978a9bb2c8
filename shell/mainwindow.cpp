#include "shell/mainwindow.h"

#include "analysis/chisquare.h"
#include "analysis/datastore.h"
#include "analysis/numberonlyeditfield.h"
#include "printing/printcommands.h"
#include "shell/app.h"
#include "shell/menubar.h"
#include "shell/placewindow.h"
#include "shell/programmessage.h"
#include "shell/resultslistdelegate.h"
#include "shell/windowplacement.h"
#include "textreport/reporttext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <limits>

using namespace Module1;

QPointer<MainWindow> MainWindow::s_instance;

namespace
{

const QColor kWindowColour(255, 255, 204);
const QColor kHeadingColour(255, 0, 0);

// The layout is measured in pixels, one per point; the window's "12 point" fields
// therefore use a 12-pixel face, which fits their 22-pixel boxes.
QFont systemFont(bool bold = false)
{
    QFont font = QApplication::font();
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

constexpr QRect kDataBoxGeometry[10] = {
    {136, 68, 80, 22},  {266, 68, 80, 22},  {136, 107, 80, 22}, {266, 107, 80, 22},
    {136, 147, 80, 22}, {266, 147, 80, 22}, {136, 190, 80, 22}, {266, 190, 80, 22},
    {136, 233, 80, 22}, {266, 233, 80, 22},
};

// A label field: an edit field without border on the window's colour, so it reads as
// text yet can be clicked and renamed.
QLineEdit *makeLabelField(QWidget *parent, const QRect &geometry, const QString &text, bool bold)
{
    auto *field = new QLineEdit(text, parent);
    field->setMaxLength(std::numeric_limits<int>::max()); // no cut at Qt's 32767 characters
    field->setGeometry(geometry);
    field->setFrame(false);
    field->setFont(systemFont(bold));
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, kWindowColour);
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
    return field;
}

QLabel *makeHeading(QWidget *parent, const QRect &geometry, const QString &text)
{
    auto *heading = new QLabel(text, parent);
    heading->setGeometry(geometry);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    QPalette palette = heading->palette();
    palette.setColor(QPalette::WindowText, kHeadingColour);
    heading->setPalette(palette);
    heading->setTextInteractionFlags(Qt::NoTextInteraction);
    return heading;
}

} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    s_instance = this;
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(tr("ChiSquare test"));
    // No close, minimise or maximise button: the run ends through Quit.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    setMenuBar(MenuBar1::instance());
    AddMenuHandlers();
    // Save as text, Page Setup and Print become available with the first data set.
    connect(this, &MainWindow::dataSetAdded, MenuBar1::instance(), &MenuBar1::prepareMenus);

    auto *content = new QWidget(this);
    content->setFixedSize(460, 460);
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, kWindowColour);
    content->setPalette(palette);
    setCentralWidget(content);
    createControls(content);
    // The window keeps the size of its content area plus the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    PopupMenu1_Open();
    Event_Open();
    MenuBar1::instance()->prepareMenus(); // the open handler has just set gDataCount
}

MainWindow::~MainWindow()
{
    // The menu bar is shared and outlives the window that shows it.
    if (QMenuBar *bar = menuBar(); bar == MenuBar1::instance())
        bar->setParent(nullptr);
}

MainWindow *MainWindow::instance()
{
    return s_instance;
}

NumberOnlyEditField *MainWindow::DataBox(int index) const
{
    return m_dataBoxes.at(index);
}

void MainWindow::createControls(QWidget *content)
{
    static const char *const kCaptions[10] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    QList<QWidget *> tabOrder;

    for (int i = 0; i < 10; ++i) {
        auto *box = new NumberOnlyEditField(QString::fromLatin1(kCaptions[i]), content);
        box->setObjectName(QStringLiteral("DataBox%1").arg(i));
        box->setGeometry(kDataBoxGeometry[i]);
        box->setFont(systemFont());
        box->setVisible(i < 4);
        m_dataBoxes[i] = box;
        tabOrder << box;
    }

    ListBox1 = new QListWidget(content);
    ListBox1->setGeometry(105, 321, 266, 100);
    ListBox1->setFont(systemFont());
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setDragDropMode(QAbstractItemView::NoDragDrop);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setItemDelegate(new ResultsListDelegate(ListBox1));
    tabOrder << ListBox1;

    PushButton1 = new QPushButton(tr("Calculate"), content);
    PushButton1->setGeometry(192, 281, 91, 20);
    PushButton1->setFont(systemFont());
    PushButton1->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &MainWindow::PushButton1_Action);
    tabOrder << PushButton1;

    StaticText8 = makeHeading(content, {173, 433, 119, 20}, tr("ChiSquare results"));
    StaticText9 = makeHeading(content, {367, 255, 56, 20}, tr("2 X n"));

    PopupMenu1 = new QComboBox(content);
    PopupMenu1->setGeometry(360, 281, 63, 20);
    PopupMenu1->setFont(systemFont());
    PopupMenu1->addItem(QStringLiteral("2x2"));
    // Every pick by the user, also of the row already selected, applies the size.
    connect(PopupMenu1, &QComboBox::activated, this, &MainWindow::PopupMenu1_Change);
    tabOrder << PopupMenu1;

    EditField8 = makeLabelField(content, {203, 6, 80, 22}, tr("Variable 1"), true);
    EditField1 = makeLabelField(content, {136, 34, 80, 22}, tr("Category 1"), false);
    EditField2 = makeLabelField(content, {266, 34, 80, 22}, tr("Category 2"), false);
    EditField9 = makeLabelField(content, {44, 49, 80, 22}, tr("Variable 2"), true);
    EditField3 = makeLabelField(content, {42, 71, 80, 22}, tr("Category 1"), false);
    EditField4 = makeLabelField(content, {42, 105, 80, 22}, tr("Category 2"), false);
    EditField5 = makeLabelField(content, {42, 150, 80, 22}, tr("Category 3"), false);
    EditField6 = makeLabelField(content, {42, 193, 80, 22}, tr("Category 4"), false);
    EditField7 = makeLabelField(content, {42, 236, 80, 22}, tr("Category 5"), false);
    m_rowNames = {EditField3, EditField4, EditField5, EditField6, EditField7};
    const std::pair<QLineEdit *, const char *> labels[] = {
        {EditField8, "EditField8"}, {EditField1, "EditField1"}, {EditField2, "EditField2"},
        {EditField9, "EditField9"}, {EditField3, "EditField3"}, {EditField4, "EditField4"},
        {EditField5, "EditField5"}, {EditField6, "EditField6"}, {EditField7, "EditField7"},
    };
    for (const auto &[field, name] : labels) {
        field->setObjectName(QString::fromLatin1(name));
        tabOrder << field;
    }
    for (int row = 2; row < 5; ++row)
        m_rowNames[row]->setVisible(false);

    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    StaticText8->setObjectName(QStringLiteral("StaticText8"));
    StaticText9->setObjectName(QStringLiteral("StaticText9"));
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));

    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void MainWindow::AddMenuHandlers()
{
    m_handlers.add(QStringLiteral("FilePageSetUp"), [this] { return _FilePageSetUp_Action(); });
    m_handlers.add(QStringLiteral("FilePrint"), [this] { return _FilePrint_Action(); });
}

bool MainWindow::_FilePageSetUp_Action()
{
    runPageSetup(PageSetup, this);
    return false;
}

bool MainWindow::_FilePrint_Action()
{
    runPrint(PageSetup, reportText(printedReportStyle(), reportLabels(), resultsListTexts()), this);
    return false;
}

SaveReportResult MainWindow::SaveTextFile()
{
    return saveReportInteractively(this, reportLabels(), resultsListTexts());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // However the desktop closes the window, the run ends through Quit, so the offer to
    // save the report is never skipped.
    auto *app = qobject_cast<App *>(qApp);
    if (!app) {
        QMainWindow::closeEvent(event);
        return;
    }
    event->ignore();
    app->_FileQuit_Action();
}

void MainWindow::Event_Open()
{
    placeOnPrimaryScreen(this, Placement::kMainWindowA, Placement::kMainWindowB);
    gNFlag = 2;
    gDataCount = 0;
    focusBoxWithSelection(0);
}

void MainWindow::focusBoxWithSelection(int index)
{
    NumberOnlyEditField *box = DataBox(index);
    box->setFocus();
    box->setSelection(0, std::min<qsizetype>(2, box->text().size()));
}

QStringList MainWindow::boxTexts() const
{
    QStringList texts;
    for (const NumberOnlyEditField *box : m_dataBoxes)
        texts << box->text();
    return texts;
}

bool MainWindow::checkDataFieldsFilled(qint64 count) const
{
    return Analysis::dataFieldsFilled(boxTexts(), count);
}

void MainWindow::PushButton1_Action()
{
    if (!checkDataFieldsFilled(gNFlag)) {
        showProgramMessage(this, Analysis::kNotAllEnteredMessage);
        return;
    }
    const Analysis::Outcome captured = Analysis::captureTable(boxTexts());
    if (!captured.accepted) {
        if (captured.beep)
            QApplication::beep();
        showProgramMessage(this, captured.message);
        return;
    }
    chiCalc();
}

void MainWindow::chiCalc()
{
    const Analysis::Outcome outcome = Analysis::evaluateChi();
    if (!outcome.accepted) {
        if (outcome.beep)
            QApplication::beep();
        showProgramMessage(this, outcome.message);
        return;
    }
    ListBox1->addItems(outcome.rows);
    ListBox1->scrollToBottom();
    Q_EMIT dataSetAdded();
}

double MainWindow::ProbCalc() const
{
    return Analysis::probCalc(gChi, gNFlag);
}

void MainWindow::PopupMenu1_Open()
{
    PopupMenu1->addItems({QStringLiteral("2x3"), QStringLiteral("2x4"), QStringLiteral("2x5")});
}

void MainWindow::setTableRowVisible(int row, bool visible)
{
    m_rowNames[row]->setVisible(visible);
    m_dataBoxes[2 * row]->setVisible(visible);
    m_dataBoxes[2 * row + 1]->setVisible(visible);
}

void MainWindow::PopupMenu1_Change()
{
    gNFlag = PopupMenu1->currentIndex() + 2;
    // Cumulative steps: each larger size shows one more row and moves the focus into it.
    if (gNFlag > 1) {
        setTableRowVisible(0, true);
        setTableRowVisible(1, true);
        for (int row = 2; row < 5; ++row)
            setTableRowVisible(row, false);
        focusBoxWithSelection(0);
    }
    for (int row = 2; row < 5; ++row) {
        if (gNFlag > row) {
            setTableRowVisible(row, true);
            for (int hidden = row + 1; hidden < 5; ++hidden)
                setTableRowVisible(hidden, false);
            focusBoxWithSelection(2 * row);
        }
    }
}

bool MainWindow::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab into a field select its whole text, so typing replaces it. Qt's
    // line edit does so on its own only when the field has no selection left over.
    const bool moved = QMainWindow::focusNextPrevChild(next);
    if (auto *edit = qobject_cast<QLineEdit *>(focusWidget()))
        edit->selectAll();
    return moved;
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Calculate is the window's default button: Return in any of its fields presses it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        PushButton1->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

ReportLabels MainWindow::reportLabels() const
{
    ReportLabels labels;
    labels.columnVariable = EditField8->text();
    labels.leftColumn = EditField1->text();
    labels.rightColumn = EditField2->text();
    labels.rowVariable = EditField9->text();
    for (int row = 0; row < 5; ++row)
        labels.rows[row] = m_rowNames[row]->text();
    return labels;
}

QStringList MainWindow::resultsListTexts() const
{
    QStringList texts;
    for (int row = 0; row < ListBox1->count(); ++row)
        texts << ListBox1->item(row)->text();
    return texts;
}
