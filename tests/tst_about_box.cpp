// The About box on the real toolkit: its layout, and every way of closing it
// with the program going on.
#include "program_fixture.h"
#include "runtime/generator.h"

#include <QFontInfo>
#include <QWindow>

using namespace orsavel;

namespace {

// The five ways the data-driven test below closes the About box; each data row picks one, and the
// switch in everyWayOfClosingKeepsTheProgram turns it into a click, a key press or a close call.
enum class Closing { OkButton, Enter, Escape, AltT, CloseBox };

// Opens the About box through the main window's button and runs the action
// on it while it is up; returns whether it was up.
bool whileAboutBoxOpen(const std::function<void(QWidget*)>& action)
{
    // Armed before the click because showing the About box blocks inside its own event loop; the 5
    // ms timer fires within that loop, hands the action the active modal widget and stops. If the
    // click returns without a modal ever appearing, ran stays false and the caller's QVERIFY
    // fails.
    WhenModal user(action);
    ProgramFixture::control<QPushButton>("Form1", "Command3")->click();
    return user.ran;
}

} // namespace

// Each test builds its own ProgramFixture with the system generator; the fixture's destructor
// flushes deferred deletes when the test function ends, before cleanup runs.
class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function, so a box or window a test failed to close is reported
    // against that test.
    void cleanup() { checkNoWindowLeftOpen(); }

    void windowIsAModalDialogOffTheTaskbar()
    {
        runtime::SystemGenerator generator;
        ProgramFixture program(generator);
        QVERIFY(whileAboutBoxOpen([&](QWidget* about) {
            QCOMPARE(about->objectName(), QStringLiteral("Form2"));
            QCOMPARE(about->windowTitle(), QStringLiteral("Hakkında"));
            // Equal minimum and maximum sizes mean the dialog cannot be resized, so its size stays
            // fixed at 388 by 185.
            QCOMPARE(about->size(), QSize(388, 185));
            QCOMPARE(about->minimumSize(), about->maximumSize());
            QCOMPARE(about->windowType(), Qt::Dialog);
            QVERIFY(about->windowFlags() & Qt::WindowCloseButtonHint);
            QVERIFY(!(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            QCOMPARE(about->windowModality(), Qt::ApplicationModal);
            // Owned by the main window, which keeps it off the taskbar.
            QCOMPARE(about->windowHandle()->transientParent(), program.window("Form1")->windowHandle());
            QCOMPARE(about->windowIcon().availableSizes(), QList<QSize>({{32, 32}, {16, 16}}));
            const QRect screen = about->screen()->availableGeometry();
            // Centring is checked on the frame, decorations included, with one pixel of slack for
            // halving an odd width or height.
            QVERIFY(qAbs(about->frameGeometry().center().x() - screen.center().x()) <= 1);
            QVERIFY(qAbs(about->frameGeometry().center().y() - screen.center().y()) <= 1);
            // cmdOK holds focus on opening, which is what lets the Enter and Escape rows of the
            // closing test send their keys to the focus widget.
            QCOMPARE(QApplication::focusWidget(), program.control("Form2", "cmdOK"));
            // The action must close the box itself, or the blocking click in whileAboutBoxOpen
            // never returns.
            program.control<QPushButton>("Form2", "cmdOK")->click();
        }));
    }

    void controlsSitWhereTheLayoutSays()
    {
        runtime::SystemGenerator generator;
        ProgramFixture program(generator);
        QVERIFY(whileAboutBoxOpen([&](QWidget* about) {
            // Expected geometry in pixels within the dialog and font size in points, one row per
            // control.
            const struct {
                const char* name;
                QRect place;
                double points;
            } table[] = {
                {"cmdOK", {273, 147, 91, 30}, 15.75},  {"lblTitle", {28, 16, 259, 25}, 12},
                {"lblVersion", {28, 56, 259, 22}, 12}, {"Label1", {28, 77, 330, 22}, 12},
                {"Label2", {28, 98, 218, 22}, 12},
            };
            for (const auto& row : table) {
                QWidget* widget = program.control("Form2", row.name);
                QVERIFY2(widget, row.name);
                QCOMPARE(widget->geometry(), row.place);
                QCOMPARE(widget->font().pointSizeF(), row.points);
                QCOMPARE(widget->font().weight(), QFont::Bold);
                // QFontInfo reports the font actually resolved, so this catches a bold weight that
                // was asked for but not available.
                QVERIFY(QFontInfo(widget->font()).bold());
            }
            // Grabbed pixels are relative to the dialog, in the same coordinates as the control
            // geometries above.
            const QImage image = snapshot(about);
            const QColor back(192, 64, 0), white(255, 255, 255);
            QCOMPARE(image.pixelColor(3, 3), back);
            // The rule: white, two pixels, from x 7 to 377 on rows 132 and 133.
            for (int x : {7, 100, 377}) {
                QCOMPARE(image.pixelColor(x, 131), back);
                QCOMPARE(image.pixelColor(x, 132), white);
                QCOMPARE(image.pixelColor(x, 133), white);
                QCOMPARE(image.pixelColor(x, 134), back);
            }
            // One pixel past each end is background, so the rule spans exactly x 7 to 377.
            QCOMPARE(image.pixelColor(6, 132), back);
            QCOMPARE(image.pixelColor(378, 132), back);
            // Cyan letters on the dialog's own colour: the labels are transparent.
            for (const char* name : {"lblTitle", "lblVersion", "Label1", "Label2"}) {
                const QRect place = program.control("Form2", name)->geometry();
                // More than 20 cyan pixels inside a label's rectangle shows its text was drawn in
                // cyan; the background colour at its bottom-right corner shows the label paints no
                // background of its own.
                const int cyan = countColour(image, place, QColor(0, 255, 255));
                QVERIFY2(cyan > 20, name);
                QCOMPARE(image.pixelColor(place.bottomRight()), back);
            }
            program.control<QPushButton>("Form2", "cmdOK")->click();
        }));
    }

    void everyWayOfClosingKeepsTheProgram_data()
    {
        QTest::addColumn<Closing>("how");
        QTest::newRow("OK") << Closing::OkButton;
        QTest::newRow("Enter") << Closing::Enter;
        QTest::newRow("Esc") << Closing::Escape;
        QTest::newRow("Alt+T") << Closing::AltT;
        QTest::newRow("close box") << Closing::CloseBox;
    }
    void everyWayOfClosingKeepsTheProgram()
    {
        QFETCH(Closing, how);
        runtime::SystemGenerator generator;
        ProgramFixture program(generator);
        QWidget* main = program.window("Form1");
        // The main window must be active first, so that the About box becoming active afterwards
        // is a real change of focus.
        QVERIFY(QTest::qWaitForWindowActive(main));
        QVERIFY(whileAboutBoxOpen([&](QWidget* about) {
            QVERIFY(QTest::qWaitForWindowActive(about));
            // While it is open the main window takes no input.
            QTest::keyClick(main, Qt::Key_E, Qt::AltModifier);
            QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {},
                              program.control("Form1", "Command1")->geometry().center());
            // Delivers any input that got through before the box is closed, so blocked input
            // cannot arrive late and look as if it worked.
            QCoreApplication::processEvents();
            switch (how) {
            case Closing::OkButton:
                program.control<QPushButton>("Form2", "cmdOK")->click();
                break;
            case Closing::Enter:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                break;
            case Closing::Escape:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                break;
            case Closing::AltT:
                QTest::keyClick(about, Qt::Key_T, Qt::AltModifier);
                break;
            case Closing::CloseBox:
                about->close();
                break;
            }
        }));
        QVERIFY(!program.app.ended());
        QVERIFY(!program.window("Form2"));
        // Six empty texts: neither the Alt+E nor the Command1 click sent while the box was open
        // reached the main window.
        QCOMPARE(program.numbers(), QStringList(6, QString()));
        // The main window takes input again.
        QTRY_COMPARE(QApplication::activeWindow(), main);
        QTest::keyClick(main, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(!program.label(5).isEmpty());
    }

    void everyOpeningLoadsAfresh()
    {
        runtime::SystemGenerator generator;
        ProgramFixture program(generator);
        QList<QStringList> seen;
        QList<QWidget*> windows;
        // Two openings in a row: the first overwrites a label, the second must show the original
        // texts again.
        for (int opening = 0; opening < 2; ++opening)
            QVERIFY(whileAboutBoxOpen([&](QWidget* about) {
                QStringList texts;
                for (const char* name : {"lblTitle", "lblVersion", "Label1", "Label2"})
                    texts << program.control<QLabel>("Form2", name)->text();
                seen << texts;
                windows << about;
                // Written over here, built anew at the next opening.
                program.control<QLabel>("Form2", "lblVersion")->setText("Version");
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }));
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0], seen[1]);
        QCOMPARE(seen[0][1], QStringLiteral("Version 1.0.0"));
        QVERIFY(seen[0][0].startsWith("Programmed by "));
    }
};

// QTEST_MAIN creates a QApplication, which the real widgets and window handles need.
QTEST_MAIN(AboutBoxTest)
#include "tst_about_box.moc"
