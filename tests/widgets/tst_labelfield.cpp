#include "widgets/labelfield.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

// A label is one line of the report and of the printed page, whose lines end in CR or
// LF: a line break or tab that reaches a label field becomes one space.
class LabelFieldTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void lineBreaksBecomeSpaces_data();
    void lineBreaksBecomeSpaces();
    void cursorStaysAfterThePaste();

private:
    LabelField *m_field = nullptr;
};

void LabelFieldTest::init()
{
    m_field = new LabelField(QStringLiteral("Category 1"));
    m_field->show();
    m_field->activateWindow();
    m_field->setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(m_field));
}

void LabelFieldTest::cleanup()
{
    delete m_field;
}

void LabelFieldTest::lineBreaksBecomeSpaces_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("label");

    QTest::newRow("one line") << "Heavy smoker"
                              << "Heavy smoker";
    QTest::newRow("LF") << "Heavy\nsmoker"
                        << "Heavy smoker";
    QTest::newRow("CR") << "Heavy\rsmoker"
                        << "Heavy smoker";
    QTest::newRow("CR LF is one break") << "Heavy\r\nsmoker"
                                        << "Heavy smoker";
    QTest::newRow("LF CR is two") << "Heavy\n\rsmoker"
                                  << "Heavy  smoker";
    QTest::newRow("tab") << "Heavy\tsmoker"
                         << "Heavy smoker";
    QTest::newRow("lines of a table") << "a\r\nb\r\n"
                                      << "a b ";
    QTest::newRow("Unicode line separator") << QString("Heavy") + QChar(0x2028) + "smoker"
                                            << "Heavy smoker";
}

void LabelFieldTest::lineBreaksBecomeSpaces()
{
    QFETCH(QString, pasted);
    QFETCH(QString, label);

    // Pasted with the keyboard, over the selected label.
    m_field->selectAll();
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_field->text(), label);

    // Dropped onto the field.
    m_field->clear();
    QMimeData data;
    data.setText(pasted);
    const QPoint middle = m_field->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_field, &enter);
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_field, &drop);
    QCOMPARE(m_field->text(), label);

    // Put in by the program.
    m_field->setText(pasted);
    QCOMPARE(m_field->text(), label);
}

void LabelFieldTest::cursorStaysAfterThePaste()
{
    m_field->setText(QStringLiteral("AB"));
    m_field->setCursorPosition(1);
    m_field->insert(QStringLiteral("x\r\ny"));
    QCOMPARE(m_field->text(), "Ax yB");
    QCOMPARE(m_field->cursorPosition(), 4);
}

QTEST_MAIN(LabelFieldTest)
#include "tst_labelfield.moc"
