// The farewell on the real toolkit: the message box itself, and the end of
// the program from the button and from closing the window.
#include "program_fixture.h"
#include "runtime/generator.h"
#include "runtime/services.h"

#include <QMessageBox>

using namespace orsavel;

namespace {

// The four ways a user can dismiss the farewell box. Every one must produce the same answer.
enum class Dismissal { OkButton, Enter, Escape, CloseBox };

// Works on the modal widget that WhenModal passes in. A failing QVERIFY returns from this helper
// only, so a modal that is not a QMessageBox fails the test and is left undismissed.
void dismiss(QWidget* modal, Dismissal how)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    QVERIFY(box);
    switch (how) {
    case Dismissal::OkButton:
        box->button(QMessageBox::Ok)->click();
        break;
    case Dismissal::Enter:
        // Key clicks go to the box's window handle, so they arrive as keyboard input to that
        // window.
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        break;
    case Dismissal::Escape:
        QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        break;
    case Dismissal::CloseBox:
        box->close();
        break;
    }
}

} // namespace

class FarewellTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { checkNoWindowLeftOpen(); }

    // The checks run inside the modal loop, before messageBox returns. The OK click is what lets
    // the call return. Checking look.ran afterwards proves the checks ran at all.
    void messageBoxLooksAsAsked()
    {
        runtime::qt::QtBackend backend;
        WhenModal look([](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QCOMPARE(box->icon(), QMessageBox::Question);
            QCOMPARE(box->windowTitle(), QStringLiteral("Orsavel"));
            QCOMPARE(box->text(),
                     QStringLiteral("Büyük ikramiyeyi kazanınca benide görürsünüz artık... :))"));
            QCOMPARE(box->buttons().size(), 1);
            QVERIFY(box->button(QMessageBox::Ok));
            box->button(QMessageBox::Ok)->click();
        });
        const auto answer = backend.messageBox(u"Büyük ikramiyeyi kazanınca benide görürsünüz artık... :))",
                                               runtime::vbQuestion, u"Orsavel");
        QVERIFY(look.ran);
        QCOMPARE(answer, runtime::vbOK);
    }

    void everyDismissalAnswers_data()
    {
        QTest::addColumn<Dismissal>("how");
        QTest::newRow("OK") << Dismissal::OkButton;
        QTest::newRow("Enter") << Dismissal::Enter;
        QTest::newRow("Esc") << Dismissal::Escape;
        QTest::newRow("close box") << Dismissal::CloseBox;
    }
    // The box has only an OK button, so Enter, Esc and the close box must all come back as vbOK.
    void everyDismissalAnswers()
    {
        QFETCH(Dismissal, how);
        runtime::qt::QtBackend backend;
        WhenModal user([how](QWidget* modal) { dismiss(modal, how); });
        QCOMPARE(backend.messageBox(u"?", runtime::vbQuestion, u"Orsavel"), runtime::vbOK);
        QVERIFY(user.ran);
    }

    void everyWayOutEndsTheProgram_data()
    {
        QTest::addColumn<bool>("closeWindow");
        QTest::addColumn<Dismissal>("how");
        QTest::newRow("Çıkış, OK") << false << Dismissal::OkButton;
        QTest::newRow("Çıkış, Esc") << false << Dismissal::Escape;
        QTest::newRow("close box, Enter") << true << Dismissal::Enter;
        QTest::newRow("close box, close box") << true << Dismissal::CloseBox;
    }
    // Either the window's close box or a click on Command2 must show the farewell exactly once,
    // end the application and leave the backend quitting.
    void everyWayOutEndsTheProgram()
    {
        QFETCH(bool, closeWindow);
        QFETCH(Dismissal, how);
        runtime::SystemGenerator generator;
        ProgramFixture program(generator);
        QWidget* form = program.window("Form1");
        int farewells = 0;
        WhenModal user([&](QWidget* modal) {
            ++farewells;
            dismiss(modal, how);
        });
        if (closeWindow)
            QVERIFY(!form->close()); // the runtime takes the window away itself
        else
            program.control<QPushButton>("Form1", "Command2")->click();
        QVERIFY(user.ran);
        QVERIFY(program.app.ended());
        QVERIFY(program.backend.quitting());
        // A click already on its way finds the program ended: no draw, no second farewell.
        QMetaObject::invokeMethod(program.control<QPushButton>("Form1", "Command1"), "click",
                                  Qt::QueuedConnection);
        QMetaObject::invokeMethod(program.control<QPushButton>("Form1", "Command2"), "click",
                                  Qt::QueuedConnection);
        // Two queued clicks and a second close are delivered only by processEvents, after the end.
        // The labels must stay empty and the farewell count stay at 1.
        form->close();
        QCoreApplication::processEvents();
        QCOMPARE(program.numbers(), QStringList(6, QString()));
        QCOMPARE(farewells, 1);
        // After the end, running the event loop returns 0 at once.
        QCOMPARE(program.backend.runEventLoop(), 0); // the loop would not even start
    }
};

QTEST_MAIN(FarewellTest)
#include "tst_farewell.moc"
