#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

// Lets windows that closed themselves (deleteLater) be deleted now.
inline void processDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Answers Yes to the question a file dialog asks inside its own accept (replace the
// file?), and records its text in `question`. That question comes while the dialog's
// answer still runs and the watchdog's timer cannot fire, so a timer of its own answers.
inline void answerYesInside(QWidget *dialog, QString *question)
{
    auto *timer = new QTimer(dialog);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, question] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->button(QMessageBox::Yes))
            return;
        timer->stop();
        *question = box->text();
        box->button(QMessageBox::Yes)->click();
    });
    timer->start(20);
}

// Answers the modal dialogs a test expects and closes, and records, any it does not,
// so that a stray dialog fails the test instead of hanging it. A timer looks for the
// active modal widget; it also fires inside the dialog's own event loop.
class ModalDialogs : public QObject
{
public:
    using Answer = std::function<void(QWidget *)>;

    ModalDialogs()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }

    // The next modal dialog that appears is handed to `answer`, which must close it.
    void expect(Answer answer) { m_expected.push_back(std::move(answer)); }

    // Expects a message box, records its text and presses its default or only button.
    // The program's messages show their text as it is, never as markup.
    void expectMessage()
    {
        expect([this](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY2(box, "expected a message box");
            m_messages << box->text();
            m_details << box->detailedText();
            const Qt::TextFormat format = box->textFormat();
            QAbstractButton *button = box->defaultButton();
            if (!button && !box->buttons().isEmpty())
                button = box->buttons().constFirst();
            QVERIFY(button);
            button->click();
            QCOMPARE(format, Qt::PlainText);
        });
    }

    QStringList takeMessages() { return std::exchange(m_messages, {}); }
    // The detailed texts of the same message boxes, empty where a box had none.
    QStringList takeDetails() { return std::exchange(m_details, {}); }
    QStringList unexpected() const { return m_unexpected; }
    int pending() const { return int(m_expected.size()); }

    // Processes events until the expected dialogs have all been answered.
    bool waitAnswered(int timeoutMs = 5000)
    {
        return QTest::qWaitFor([this] { return m_expected.empty(); }, timeoutMs);
    }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_handling)
            return;
        m_handling = modal;
        if (!m_expected.empty()) {
            Answer answer = std::move(m_expected.front());
            m_expected.pop_front();
            answer(modal);
        } else {
            QString what = QString::fromLatin1(modal->metaObject()->className());
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                what += QStringLiteral(": ") + box->text();
            m_unexpected << what;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        }
        m_handling = nullptr;
    }

    QTimer m_timer;
    std::deque<Answer> m_expected;
    QStringList m_messages;
    QStringList m_details;
    QStringList m_unexpected;
    QPointer<QWidget> m_handling;
};
