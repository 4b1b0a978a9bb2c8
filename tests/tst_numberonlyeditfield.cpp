#include "modaldialogs.h"
#include "widgets/numberonlyeditfield.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

class NumberOnlyEditFieldTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void typedCharacters_data();
    void typedCharacters();
    void pastedTextEndingInDigitStays();
    void longPasteIsKeptWhole_data();
    void longPasteIsKeptWhole();
    void captionIsNotChecked();
    void carriageReturnAtEndIsNotExamined();
    void deletingToEmptyIsQuiet();
    void mouseEnterShowsIBeam();

private:
    NumberOnlyEditField *m_field = nullptr;
    ModalDialogs *m_dialogs = nullptr;
};

void NumberOnlyEditFieldTest::init()
{
    m_dialogs = new ModalDialogs;
    m_field = new NumberOnlyEditField(QStringLiteral("A"));
    m_field->show();
    m_field->activateWindow();
    m_field->setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(m_field));
}

void NumberOnlyEditFieldTest::cleanup()
{
    QVERIFY2(m_dialogs->unexpected().isEmpty(), qPrintable(m_dialogs->unexpected().join("; ")));
    QCOMPARE(m_dialogs->pending(), 0);
    delete m_field;
    delete m_dialogs;
}

void NumberOnlyEditFieldTest::typedCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("messages");

    QTest::newRow("digits") << "120"
                            << "120" << 0;
    QTest::newRow("letter after digits empties the box") << "12x"
                                                         << "" << 1;
    QTest::newRow("minus sign at the end") << "12-"
                                           << "" << 1;
    QTest::newRow("decimal point at the end") << "12."
                                              << "" << 1;
    QTest::newRow("space at the end") << "7 "
                                      << "" << 1;
    QTest::newRow("typing again after a refusal") << "1x5"
                                                  << "5" << 1;
    QTest::newRow("two refusals") << "a1b"
                                  << "" << 2;
}

void NumberOnlyEditFieldTest::typedCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, messages);

    m_field->clear();
    for (int i = 0; i < messages; ++i)
        m_dialogs->expectMessage();
    QTest::keyClicks(m_field, typed);

    QCOMPARE(m_field->text(), text);
    const QStringList shown = m_dialogs->takeMessages();
    QCOMPARE(shown.size(), messages);
    for (const QString &message : shown)
        QCOMPARE(message, "Integers only please!");
}

void NumberOnlyEditFieldTest::pastedTextEndingInDigitStays()
{
    m_field->clear();
    QApplication::clipboard()->setText(QStringLiteral("12a3"));
    QTest::keySequence(m_field, QKeySequence::Paste);
    if (m_field->text().isEmpty()) // no clipboard on this platform: paste by hand
        m_field->insert(QStringLiteral("12a3"));
    QCOMPARE(m_field->text(), "12a3");
}

void NumberOnlyEditFieldTest::longPasteIsKeptWhole_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");

    const QString digits(999999, QLatin1Char('7'));
    QTest::newRow("digits, then a letter") << digits + "x"
                                           << "";
    QTest::newRow("digits only") << digits + "1" << digits + "1";
}

// The box has no length limit of its own: a long paste is kept whole, so its real last
// character is the one checked.
void NumberOnlyEditFieldTest::longPasteIsKeptWhole()
{
    QFETCH(QString, pasted);
    QFETCH(QString, text);

    m_field->clear();
    if (text.isEmpty())
        m_dialogs->expectMessage();
    QApplication::clipboard()->setText(pasted);
    QTest::keySequence(m_field, QKeySequence::Paste);
    QStringList messages = m_dialogs->takeMessages();
    if (m_field->text().isEmpty() && messages.isEmpty()) {
        m_field->insert(pasted); // no clipboard on this platform: paste by hand
        messages = m_dialogs->takeMessages();
    }

    QCOMPARE(m_field->text().size(), text.size());
    QVERIFY(m_field->text() == text);
    QCOMPARE(messages, text.isEmpty() ? QStringList{"Integers only please!"} : QStringList{});
}

void NumberOnlyEditFieldTest::captionIsNotChecked()
{
    QCOMPARE(m_field->text(), "A");
    // A digit typed after the caption ends the text in a digit: accepted here.
    m_field->end(false);
    QTest::keyClick(m_field, Qt::Key_5);
    QCOMPARE(m_field->text(), "A5");
}

void NumberOnlyEditFieldTest::carriageReturnAtEndIsNotExamined()
{
    m_field->setText(QStringLiteral("12\r"));
    QCOMPARE(m_field->text(), "12\r");
}

void NumberOnlyEditFieldTest::deletingToEmptyIsQuiet()
{
    m_field->setText(QStringLiteral("4"));
    m_field->end(false);
    QTest::keyClick(m_field, Qt::Key_Backspace);
    QCOMPARE(m_field->text(), "");
}

void NumberOnlyEditFieldTest::mouseEnterShowsIBeam()
{
    m_field->setCursor(Qt::ArrowCursor);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(m_field, &enter);
    QCOMPARE(m_field->cursor().shape(), Qt::IBeamCursor);
}

QTEST_MAIN(NumberOnlyEditFieldTest)
#include "tst_numberonlyeditfield.moc"
