// The forms' event procedures over the recording runtime: what they ask of
// the runtime, with no toolkit in between.
#include "forms/about_box/form2.h"
#include "forms/main_window/form1.h"
#include "forms/project.h"
#include "runtime/application.h"
#include "runtime/testing/recording_backend.h"
#include "support.h"

#include <QTest>

using namespace orsavel;
using runtime::Application;
using runtime::testing::RecordingBackend;
using runtime::testing::ScriptedGenerator;

namespace {

// The farewell prompt that every exit path must show. The test compares it both as text and by its
// length in the runtime's string units, 57.
const QString farewell = QStringLiteral("Büyük ikramiyeyi kazanınca benide görürsünüz artık... :))");

} // namespace

class FormsTest : public QObject {
    Q_OBJECT

    RecordingBackend backend;

private slots:
    // A fresh RecordingBackend for each test, so logs, counters, answers and callbacks never carry
    // over from the previous test.
    void init() { backend = RecordingBackend(); }

    void drawFillsTheLabelArray()
    {
        // Six scripted values, one per label. Read from the expected captions, 0.5 shows as 25,
        // 0.0 as 1 and 0.99 as 49. The six reseeds counted afterwards come from this single click.
        ScriptedGenerator generator({0.5f, 0.0f, 0.99f, 0.25f, 0.75f, 0.1f});
        Application app(forms::project(), backend, generator);
        // whileRunning is called from inside app.run(), so the window exists here. All six
        // captions are empty before the first draw.
        backend.whileRunning = [&] {
            auto* window = backend.window("Form1");
            for (int i = 0; i < 6; ++i)
                QCOMPARE(q(window->caption("Label1", i)), QString());
            window->click("Command1");
            QStringList shown;
            for (int i = 0; i < 6; ++i)
                shown << q(window->caption("Label1", i));
            QCOMPARE(shown, QStringList({"25", "1", "49", "13", "37", "5"}));
        };
        app.run();
        QCOMPARE(generator.reseeds, 6);
        QVERIFY(!app.ended());
    }

    // The answer varies across rows, including vbCancel and 0, because the program must end
    // whatever the box returns.
    void farewellThenTheEnd_data()
    {
        QTest::addColumn<bool>("close");
        QTest::addColumn<int>("answer");
        QTest::newRow("Çıkış, OK") << false << runtime::vbOK;
        QTest::newRow("Çıkış, dismissed otherwise") << false << runtime::vbCancel;
        QTest::newRow("closing the window, OK") << true << runtime::vbOK;
        QTest::newRow("closing the window, dismissed otherwise") << true << 0;
    }
    void farewellThenTheEnd()
    {
        QFETCH(bool, close);
        QFETCH(int, answer);
        backend.messageBoxAnswer = answer;
        ScriptedGenerator generator;
        Application app(forms::project(), backend, generator);
        // After the first exit, a second Command2 click, a close request and a Command3 click are
        // sent. None may reach a procedure: there is one message box, one quit and no Form2.
        backend.whileRunning = [&] {
            if (close)
                backend.window("Form1")->requestClose();
            else
                backend.window("Form1")->click("Command2");
            // Whatever was queued behind the end reaches no procedure.
            backend.window("Form1")->click("Command2");
            backend.window("Form1")->requestClose();
            backend.window("Form1")->click("Command3");
        };
        QCOMPARE(app.run(), 0);
        QCOMPARE(backend.messageBoxes.size(), std::size_t(1));
        QCOMPARE(q(backend.messageBoxes[0].prompt), farewell);
        QCOMPARE(backend.messageBoxes[0].prompt.size(), std::size_t(57));
        QCOMPARE(backend.messageBoxes[0].buttons, 32);
        QCOMPARE(q(backend.messageBoxes[0].title), QStringLiteral("Orsavel"));
        QCOMPARE(backend.quitCount, 1);
        // The last log entry is the quit, so nothing ran after it.
        QCOMPARE(backend.log.back(), std::string("quit 0"));
        QVERIFY(!app.instance("Form2"));
    }

    void unloadLeavesCancelAsItCame_data()
    {
        QTest::addColumn<int>("cancel");
        QTest::newRow("zero") << 0;
        QTest::newRow("set") << -1;
    }
    // Form_Unload is called directly on a Form1 created by vbaNew2. Cancel must come back as it
    // went in, 0 or -1, and quit is requested once either way.
    void unloadLeavesCancelAsItCame()
    {
        QFETCH(int, cancel);
        ScriptedGenerator generator;
        Application app(forms::project(), backend, generator);
        auto& form = static_cast<forms::Form1&>(app.vbaNew2("Form1"));
        std::int16_t value = std::int16_t(cancel);
        form.Form_Unload(value);
        QCOMPARE(int(value), cancel);
        QCOMPARE(backend.quitCount, 1);
    }

    // Each Command3 click creates a new Form2 and shows it modally. whileModal reads the version
    // line and presses cmdOK, which closes the form. By the time the click returns, no Form2
    // window is left, and the log shows two creations.
    void aboutBoxOpensModallyAndClosesWithOK()
    {
        ScriptedGenerator generator;
        Application app(forms::project(), backend, generator);
        QStringList versions;
        backend.whileModal = [&](std::string_view form) {
            QCOMPARE(form, "Form2");
            versions << q(backend.window("Form2")->caption("lblVersion"));
            backend.window("Form2")->click("cmdOK");
        };
        backend.whileRunning = [&] {
            backend.window("Form1")->click("Command3");
            QVERIFY(!backend.window("Form2"));
            backend.window("Form1")->click("Command3");
        };
        app.run();
        QCOMPARE(versions, QStringList({"Version 1.0.0", "Version 1.0.0"}));
        QVERIFY(!app.ended());
        QCOMPARE(std::count(backend.log.begin(), backend.log.end(), "create Form2"), 2);
    }

    void versionLine_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("line");
        QTest::newRow("this build") << 1 << 0 << 0 << "Version 1.0.0";
        QTest::newRow("the line grows") << 12 << 3 << 405 << "Version 12.3.405";
        QTest::newRow("no leading zeros") << 2 << 10 << 7 << "Version 2.10.7";
        QTest::newRow("largest") << 32767 << 32767 << 32767 << "Version 32767.32767.32767";
    }
    // The version line is built from the project header's three 16-bit fields, without leading
    // zeros. The last row uses the largest value each field can hold.
    void versionLine()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        QFETCH(QString, line);
        runtime::ProjectHeader header = forms::project();
        header.version = {std::int16_t(major), std::int16_t(minor), std::int16_t(revision)};
        ScriptedGenerator generator;
        Application app(header, backend, generator);
        bool shown = false;
        backend.whileModal = [&](std::string_view) {
            QCOMPARE(q(backend.window("Form2")->caption("lblVersion")), line);
            shown = true;
        };
        backend.whileRunning = [&] { backend.window("Form1")->click("Command3"); };
        app.run();
        QVERIFY(shown);
    }

    // Only the fixed prefixes and the reserved domain endings are checked, not the full captions.
    void aboutBoxTexts()
    {
        ScriptedGenerator generator;
        Application app(forms::project(), backend, generator);
        backend.whileModal = [&](std::string_view) {
            auto* about = backend.window("Form2");
            QVERIFY(q(about->caption("lblTitle")).startsWith("Programmed by "));
            QVERIFY(q(about->caption("Label1")).startsWith("Web Adres: "));
            QVERIFY(q(about->caption("Label2")).startsWith("E-mail: "));
            // Addresses under a reserved example domain only.
            QVERIFY(q(about->caption("Label1")).endsWith(".example"));
            QVERIFY(q(about->caption("Label2")).endsWith(".example"));
            QCOMPARE(q(about->caption("cmdOK")), QStringLiteral("&Tamam"));
        };
        backend.whileRunning = [&] { backend.window("Form1")->click("Command3"); };
        app.run();
    }
};

QTEST_APPLESS_MAIN(FormsTest)
#include "tst_forms.moc"
