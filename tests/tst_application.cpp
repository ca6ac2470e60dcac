// The runtime's own behaviour, on a small project of its own: global
// instances, loading, modal show, unload, the end, and unhandled errors.
#include "runtime/application.h"
#include "runtime/errors.h"
#include "runtime/layout.h"
#include "runtime/testing/recording_backend.h"
#include "support.h"

#include <QTest>

using namespace orsavel::runtime;
using testing::RecordingBackend;
using testing::ScriptedGenerator;

namespace {

// What the probe forms' procedures did, in order.
std::vector<std::string> calls;
// What the next Click of Main.Fail raises.
std::function<void()> failure;

// Main's three buttons; the & marks each caption's access key.
constexpr Control mainControls[] = {
    {.name = "Open", .kind = ControlKind::Button, .caption = u"&Open", .tabIndex = 0},
    {.name = "Fail", .kind = ControlKind::Button, .caption = u"&Fail", .tabIndex = 1},
    {.name = "Quit", .kind = ControlKind::Button, .caption = u"&Quit", .tabIndex = 2},
};
// Done is the cancel button, and Info starts with a caption that Form_Load replaces.
constexpr Control dialogControls[] = {
    {.name = "Done", .kind = ControlKind::Button, .caption = u"Done", .isCancel = true, .tabIndex = 0},
    {.name = "Info", .kind = ControlKind::Label, .caption = u"before Load", .tabIndex = 1},
};
// Both layouts are 1500 by 1500 and centred; only the main form has minimize and taskbar flags,
// the dialog uses a fixed dialog border.
constexpr FormLayout mainLayout{.name = "Main",
                                .caption = u"Probe",
                                .backColour = 0,
                                .border = BorderStyle::FixedSingle,
                                .minButton = true,
                                .maxButton = false,
                                .showInTaskbar = true,
                                .clientWidth = 1500,
                                .clientHeight = 1500,
                                .centredOnScreen = true,
                                .controls = mainControls};
constexpr FormLayout dialogLayout{.name = "Dialog",
                                  .caption = u"Dialog",
                                  .backColour = 0,
                                  .border = BorderStyle::FixedDialog,
                                  .minButton = false,
                                  .maxButton = false,
                                  .showInTaskbar = false,
                                  .clientWidth = 1500,
                                  .clientHeight = 1500,
                                  .centredOnScreen = true,
                                  .controls = dialogControls};

// Each probe procedure appends its name to calls, so a test can check which code ran and in what
// order.
class Main final : public Form {
public:
    using Form::Form;
    void Open_Click()
    {
        calls.push_back("Main.Open_Click");
        // The modal show blocks until the dialog is unloaded, so the "returns" entry is logged
        // after everything the dialog did (see modalShowLoadsRunsAndUnloads).
        runtime().show(runtime().vbaNew2("Dialog"), vbModal);
        calls.push_back("Main.Open_Click returns");
    }
    void Quit_Click()
    {
        calls.push_back("Main.Quit_Click");
        runtime().vbaEnd();
    }
    // A nonzero cancel keeps the form; otherwise the handler ends the program itself, which is the
    // only quit in closingARunsItsUnloadAndMayBeCancelled.
    void Form_Unload(std::int16_t& cancel)
    {
        calls.push_back("Main.Form_Unload");
        cancel = cancelUnload;
        if (!cancelUnload)
            runtime().vbaEnd();
    }
    // Static so a test can set it before the close request; init resets it to 0 for every test.
    static inline std::int16_t cancelUnload = 0;
};

class Dialog final : public Form {
public:
    using Form::Form;
    void Form_Load()
    {
        calls.push_back("Dialog.Form_Load");
        // The index -1 passed here is the one captionOfAMissingControlRaises uses too; the
        // "loaded" text is what the modal test reads back to prove Form_Load ran.
        runtime().setCaption(*this, "Info", -1, u"loaded");
    }
    void Done_Click()
    {
        calls.push_back("Dialog.Done_Click");
        // Unloads the global Dialog instance, the same one Open showed, which ends the modal show
        // in Open_Click.
        runtime().unload(runtime().vbaNew2("Dialog"));
    }
};

// Each entry binds a control name and event to a trampoline that casts the Form to the concrete
// class; only the Unload entry passes the cancel flag on.
constexpr EventProcedure mainProcedures[] = {
    {"Open", Event::Click, [](Form& f, std::int16_t&) { static_cast<Main&>(f).Open_Click(); }},
    {"Fail", Event::Click, [](Form&, std::int16_t&) { failure(); }},
    {"Quit", Event::Click, [](Form& f, std::int16_t&) { static_cast<Main&>(f).Quit_Click(); }},
    {"Form", Event::Unload, [](Form& f, std::int16_t& c) { static_cast<Main&>(f).Form_Unload(c); }},
};
constexpr EventProcedure dialogProcedures[] = {
    {"Form", Event::Load, [](Form& f, std::int16_t&) { static_cast<Dialog&>(f).Form_Load(); }},
    {"Done", Event::Click, [](Form& f, std::int16_t&) { static_cast<Dialog&>(f).Done_Click(); }},
};
// Each form class pairs a layout and procedure table with a factory; Main is the form run creates
// and shows at start.
const FormClass probeForms[] = {
    {mainLayout, mainProcedures,
     [](Services& rt) -> std::unique_ptr<Form> { return std::make_unique<Main>(rt); }},
    {dialogLayout, dialogProcedures,
     [](Services& rt) -> std::unique_ptr<Form> { return std::make_unique<Dialog>(rt); }},
};
// The version 2.3.4 is what applicationObjectReportsTheVersion reads back.
const ProjectHeader probe{.title = u"Probe", .forms = probeForms, .version = {2, 3, 4}};

} // namespace

// One backend and generator for all tests, reset in init; the generator is never consulted by
// these probe forms.
class ApplicationTest : public QObject {
    Q_OBJECT

    RecordingBackend backend;
    ScriptedGenerator generator;

private slots:
    void init()
    {
        // A fresh RecordingBackend drops the previous test's log, hooks, message boxes and quit
        // count.
        backend = RecordingBackend();
        calls.clear();
        Main::cancelUnload = 0;
    }

    void startShowsOnlyTheStartupForm()
    {
        Application app(probe, backend, generator);
        // Called from run where the event loop would be, so the checks see the state after start.
        backend.whileRunning = [&] {
            QVERIFY(app.instance("Main"));
            QVERIFY(!app.instance("Dialog")); // created on first use only
        };
        app.run();
        // The Dialog never appears in the log because nothing used it.
        QCOMPARE(backend.log, (std::vector<std::string>{"create Main", "show Main", "event loop"}));
    }

    void modalShowLoadsRunsAndUnloads()
    {
        Application app(probe, backend, generator);
        int opened = 0;
        // Runs while a modal show is in progress; clicking Done unloads the dialog, which lets the
        // show return.
        backend.whileModal = [&](std::string_view form) {
            QCOMPARE(form, "Dialog");
            QCOMPARE(q(backend.window("Dialog")->caption("Info")), QStringLiteral("loaded"));
            ++opened;
            backend.window("Dialog")->click("Done");
        };
        backend.whileRunning = [&] {
            backend.window("Main")->click("Open");
            Form* dialog = app.instance("Dialog");
            QVERIFY(dialog);
            // After the modal show returns, the instance still exists but is unloaded.
            QVERIFY(!app.isLoaded(*dialog));
            // A second Open reuses the instance and runs Form_Load again, so the caption check in
            // whileModal passes twice.
            backend.window("Main")->click("Open"); // the same instance, loaded afresh
            QCOMPARE(app.instance("Dialog"), dialog);
        };
        app.run();
        QCOMPARE(opened, 2);
        const std::vector<std::string> once{"Main.Open_Click", "Dialog.Form_Load", "Dialog.Done_Click",
                                            "Main.Open_Click returns"};
        std::vector<std::string> twice = once;
        twice.insert(twice.end(), once.begin(), once.end());
        QCOMPARE(calls, twice);
        QVERIFY(!app.ended());
    }

    void closingARunsItsUnloadAndMayBeCancelled()
    {
        Application app(probe, backend, generator);
        Main::cancelUnload = 1;
        backend.whileRunning = [&] {
            // With cancelUnload set to 1 the first request runs Form_Unload but keeps the window.
            backend.window("Main")->requestClose();
            QVERIFY(backend.window("Main")); // cancelled: still there
            Main::cancelUnload = 0;
            backend.window("Main")->requestClose();
        };
        QCOMPARE(app.run(), 0);
        QCOMPARE(calls, (std::vector<std::string>{"Main.Form_Unload", "Main.Form_Unload"}));
        // One quit: only the second, uncancelled close ended the program.
        QCOMPARE(backend.quitCount, 1);
    }

    void theEndHappensOnceAndNothingRunsAfterIt()
    {
        Application app(probe, backend, generator);
        backend.whileRunning = [&] {
            // The first Quit ends the program; the clicks, the close request and the second vbaEnd
            // that follow run no procedure and add no quit.
            backend.window("Main")->click("Quit");
            // Input already queued behind the end reaches no procedure.
            backend.window("Main")->click("Quit");
            backend.window("Main")->click("Open");
            backend.window("Main")->requestClose();
            app.vbaEnd();
        };
        QCOMPARE(app.run(), 0);
        QCOMPARE(calls, std::vector<std::string>{"Main.Quit_Click"});
        QCOMPARE(backend.quitCount, 1);
        QVERIFY(app.ended());
    }

    void unhandledErrorIsShownThenEnds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        // The kind column picks what the Fail click throws; the message is the Turkish
        // runtime-error text, with the error number in quotes, that the user is shown.
        QTest::newRow("overflow") << 0 << "Çalışma zamanı hatası '6':\n\nTaşma";
        QTest::newRow("subscript") << 1 << "Çalışma zamanı hatası '9':\n\nAlt simge aralık dışında";
        QTest::newRow("failed object call")
            << 2 << "Çalışma zamanı hatası '440':\n\nNesne çağrısı başarısız oldu";
        QTest::newRow("out of memory") << 3 << "Çalışma zamanı hatası '7':\n\nYetersiz bellek";
        QTest::newRow("anything else") << 4 << "Çalışma zamanı hatası '51':\n\nİç hata";
    }
    void unhandledErrorIsShownThenEnds()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        // Set before the application exists; Main's Fail procedure calls this global on each
        // click.
        failure = [kind] {
            calls.push_back("Main.Fail_Click");
            switch (kind) {
            case 0:
                throw RuntimeError(ErrorCode::Overflow);
            case 1:
                throw RuntimeError(ErrorCode::SubscriptOutOfRange);
            case 2:
                throw RuntimeError(ErrorCode::ObjectCallFailed);
            case 3:
                throw std::bad_alloc();
            default:
                throw 42;
            }
        };
        Application app(probe, backend, generator);
        backend.whileRunning = [&] {
            // The second click comes after the error and must do nothing: calls ends up with a
            // single entry.
            backend.window("Main")->click("Fail");
            backend.window("Main")->click("Fail");
        };
        // run returns 1 after an unhandled error, against 0 for a normal end.
        QCOMPARE(app.run(), 1);
        QCOMPARE(calls, std::vector<std::string>{"Main.Fail_Click"});
        QCOMPARE(backend.messageBoxes.size(), std::size_t(1));
        QCOMPARE(q(backend.messageBoxes[0].prompt), message);
        QCOMPARE(backend.messageBoxes[0].buttons, vbCritical);
        // The message box title is the project title.
        QCOMPARE(q(backend.messageBoxes[0].title), QStringLiteral("Probe"));
        QCOMPARE(backend.quitCount, 1);
    }

    void errorInsideAModalFormEndsTheProgram()
    {
        failure = [] { throw RuntimeError(ErrorCode::Overflow); };
        Application app(probe, backend, generator);
        // The error is raised from inside the dialog's modal show, and still ends the whole
        // program with one message and one quit.
        backend.whileModal = [&](std::string_view) { backend.window("Main")->click("Fail"); };
        backend.whileRunning = [&] { backend.window("Main")->click("Open"); };
        QCOMPARE(app.run(), 1);
        QCOMPARE(backend.messageBoxes.size(), std::size_t(1));
        QCOMPARE(backend.quitCount, 1);
    }

    void captionOfAMissingControlRaises()
    {
        Application app(probe, backend, generator);
        backend.whileRunning = [&] {
            Form& main = app.vbaNew2("Main");
            // Main has no control named Nothing, so setting its caption raises.
            QVERIFY_THROWS_EXCEPTION(RuntimeError, app.setCaption(main, "Nothing", -1, u"x"));
            // Info does exist on Dialog; here the instance got through vbaNew2 has not been loaded
            // by a show, and the call raises.
            QVERIFY_THROWS_EXCEPTION(RuntimeError, app.setCaption(app.vbaNew2("Dialog"), "Info", -1, u"x"));
        };
        app.run();
    }

    void applicationObjectReportsTheVersion()
    {
        Application app(probe, backend, generator);
        const AppVersion version = app.appVersion();
        QCOMPARE(version.major, 2);
        QCOMPARE(version.minor, 3);
        QCOMPARE(version.revision, 4);
    }
};

// No QApplication is created: the recording backend needs no widgets.
QTEST_APPLESS_MAIN(ApplicationTest)
#include "tst_application.moc"
