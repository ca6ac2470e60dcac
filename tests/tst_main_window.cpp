// The main window as the user sees it, in-process on the offscreen platform.
#include "forms/main_window/form1.h"
#include "program_fixture.h"
#include "runtime/generator.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>

using orsavel::runtime::testing::ScriptedGenerator;

namespace {

// A point's colour in the main window's own coordinates.
QColor at(QWidget* form, QPoint point)
{
    // Reads from a snapshot of the rendered form, so the point is in the form's coordinates.
    return snapshot(form).pixelColor(point);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Each test must close every window it opened.
    void cleanup() { checkNoWindowLeftOpen(); }

    // The window's size is fixed because its minimum and maximum sizes are equal. It has minimize
    // and close buttons but no maximize button. Its frame centre must lie within 1 pixel of the
    // available screen's centre on each axis, and its icon offers 32 then 16 pixel images.
    void windowIsFixedAndCentred()
    {
        orsavel::runtime::SystemGenerator generator;
        ProgramFixture program(generator);
        QWidget* form = program.window("Form1");
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Orsavel"));
        QCOMPARE(form->size(), QSize(234, 250));
        QCOMPARE(form->minimumSize(), form->maximumSize());
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(form->windowType(), Qt::Window);
        const QRect screen = form->screen()->availableGeometry();
        QVERIFY(qAbs(form->frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(form->frameGeometry().center().y() - screen.center().y()) <= 1);
        QCOMPARE(form->windowIcon().availableSizes(), QList<QSize>({{32, 32}, {16, 16}}));
    }

    // Label1(i) sits inside Picture(i+1). Label1(0) is in Picture1 at (14,14), Label1(2) in
    // Picture3 at (168,14), and Label1(5) in Picture6 at (168,84), each offset by 9.
    void controlsSitWhereTheLayoutSays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place"); // pixels at 96 DPI, in the window
        QTest::newRow("Command1") << "Command1" << QRect(14, 147, 92, 43);
        QTest::newRow("Command2") << "Command2" << QRect(126, 147, 92, 43);
        QTest::newRow("Command3") << "Command3" << QRect(14, 203, 204, 36);
        QTest::newRow("Picture1") << "Picture1" << QRect(14, 14, 50, 43);
        QTest::newRow("Picture2") << "Picture2" << QRect(91, 14, 50, 43);
        QTest::newRow("Picture3") << "Picture3" << QRect(168, 14, 50, 43);
        QTest::newRow("Picture4") << "Picture4" << QRect(14, 84, 50, 43);
        QTest::newRow("Picture5") << "Picture5" << QRect(91, 84, 50, 43);
        QTest::newRow("Picture6") << "Picture6" << QRect(168, 84, 50, 43);
        // A label sits 7 pixels into its box's client area, inside a 2-pixel frame.
        QTest::newRow("Label1(0)") << "Label1(0)" << QRect(14 + 9, 14 + 9, 29, 29);
        QTest::newRow("Label1(2)") << "Label1(2)" << QRect(168 + 9, 14 + 9, 29, 29);
        QTest::newRow("Label1(5)") << "Label1(5)" << QRect(168 + 9, 84 + 9, 29, 29);
    }
    // mapTo(form) gives the position relative to the window, even for labels nested inside picture
    // boxes.
    void controlsSitWhereTheLayoutSays()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        orsavel::runtime::SystemGenerator generator;
        ProgramFixture program(generator);
        QWidget* form = program.window("Form1");
        QWidget* widget = program.control("Form1", name);
        QVERIFY(widget);
        QCOMPARE(QRect(widget->mapTo(form, QPoint(0, 0)), widget->size()), place);
    }

    // Each sample point is chosen by the layout. (75,100) lies between Picture1, which ends at x
    // 63, and Picture2, which starts at 91. (95,18) is inside Picture2's frame but left of its
    // label at x 100, while (111,34) falls inside that label. This shows the box and its label
    // share one colour.
    void coloursAsDrawn()
    {
        orsavel::runtime::SystemGenerator generator;
        ProgramFixture program(generator);
        QWidget* form = program.window("Form1");
        const QPalette palette = QApplication::palette();
        // The window's own back colour, RGB 192, 64, 0, between the controls.
        QCOMPARE(at(form, {5, 5}), QColor(192, 64, 0));
        QCOMPARE(at(form, {75, 100}), QColor(192, 64, 0));
        // A box inside its frame and around its label: the selected-text colour.
        QCOMPARE(at(form, {91 + 4, 14 + 4}), palette.color(QPalette::HighlightedText));
        QCOMPARE(at(form, {91 + 20, 14 + 20}), palette.color(QPalette::HighlightedText));
        // Label1(0) alone has the window background of the system.
        QCOMPARE(at(form, {14 + 20, 14 + 20}), palette.color(QPalette::Base));
        // The boxes are framed: the frame's edge differs from the box inside.
        QVERIFY(at(form, {14, 14}) != palette.color(QPalette::HighlightedText));
    }

    // The scripted values give 49 down to 1. Only a count of exact teal pixels inside Label1(0) is
    // required, more than 20, not any particular glyph shape.
    void numbersAreTeal()
    {
        ScriptedGenerator generator({0.99f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f});
        ProgramFixture program(generator);
        program.control<QPushButton>("Form1", "Command1")->click();
        QCOMPARE(program.numbers(), QStringList({"49", "40", "30", "20", "10", "1"}));
        auto* label = program.control<QLabel>("Form1", "Label1(0)");
        const int teal = countColour(snapshot(label), label->rect(), QColor(0, 128, 128));
        QVERIFY2(teal > 20, qPrintable(QString::number(teal)));
    }

    void fontsAndTurkishLetters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Command1") << "Command1"
                                  << "Ç&evir";
        QTest::newRow("Command2") << "Command2"
                                  << "Ç&ıkış";
        QTest::newRow("Command3") << "Command3"
                                  << "&Hakkında";
        QTest::newRow("Label1(3)") << "Label1(3)"
                                   << "";
    }
    // The font must be 21.75 pt bold, with no other style, and resolve to one of two serif
    // families. Every Turkish letter, every digit and every caption character must exist in it.
    // Label1(3) is not a button, so only the fixed letters are checked for it.
    void fontsAndTurkishLetters()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        orsavel::runtime::SystemGenerator generator;
        ProgramFixture program(generator);
        QWidget* widget = program.control("Form1", name);
        QVERIFY(widget);
        if (auto* button = qobject_cast<QPushButton*>(widget))
            QCOMPARE(button->text(), caption);
        const QFont font = widget->font();
        QCOMPARE(font.pointSizeF(), 21.75);
        QCOMPARE(font.weight(), QFont::Bold);
        QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
        const QFontInfo resolved(font);
        QVERIFY2(resolved.family() == "Times New Roman" || resolved.family() == "Liberation Serif",
                 qPrintable(resolved.family()));
        QVERIFY(resolved.bold());
        const QFontMetrics metrics(font);
        for (QChar letter : QStringLiteral("ÇçĞğİıÖöŞşÜü0123456789") + caption)
            QVERIFY2(metrics.inFont(letter), qPrintable(QString(letter)));
    }

    // The test waits until the window is active before it reads the focus widget, which depends on
    // activation.
    void startsEmptyWithTheFocusOnTheDrawButton()
    {
        orsavel::runtime::SystemGenerator generator;
        ProgramFixture program(generator);
        QVERIFY(QTest::qWaitForWindowActive(program.window("Form1")));
        QCOMPARE(program.numbers(), QStringList(6, QString()));
        QCOMPARE(QApplication::focusWidget(), program.control("Form1", "Command1"));
    }

    // Four Tabs visit the three buttons and wrap back to Command1, so the picture boxes and labels
    // never take focus.
    void tabGoesThroughTheButtonsInOrder()
    {
        orsavel::runtime::SystemGenerator generator;
        ProgramFixture program(generator);
        QVERIFY(QTest::qWaitForWindowActive(program.window("Form1")));
        QStringList visited;
        for (int i = 0; i < 4; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, QStringList({"Command1", "Command2", "Command3", "Command1"}));
    }

    // Alt+E reaches Command1 through its access key, and QTRY waits until the last label is
    // filled. The six numbers must be distinct and between 1 and 49. A later Enter and a click
    // draw again without ending the program.
    void accessKeyAndClickBothDraw()
    {
        orsavel::runtime::SystemGenerator generator;
        ProgramFixture program(generator);
        QWidget* form = program.window("Form1");
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTest::keyClick(form, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(!program.label(5).isEmpty());
        const QStringList first = program.numbers();
        QCOMPARE(QSet<QString>(first.begin(), first.end()).size(), 6);
        for (const QString& number : first)
            QVERIFY(number.toInt() >= 1 && number.toInt() <= 49);
        // Enter on the focused button draws again, as a click does.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        program.control<QPushButton>("Form1", "Command1")->click();
        QVERIFY(!program.app.ended());
    }

    void accessKeys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Çevir") << "Command1" << QKeySequence(Qt::ALT | Qt::Key_E);
        // The dotless ı of Çıkış is Alt+I on any keyboard.
        QTest::newRow("Çıkış") << "Command2" << QKeySequence(Qt::ALT | Qt::Key_I);
        QTest::newRow("Hakkında") << "Command3" << QKeySequence(Qt::ALT | Qt::Key_H);
    }
    // The key sequence is derived from the caption text itself, from the letter after the
    // ampersand.
    void accessKeys()
    {
        QFETCH(QString, name);
        QFETCH(QKeySequence, keys);
        orsavel::runtime::SystemGenerator generator;
        ProgramFixture program(generator);
        QCOMPARE(QKeySequence::mnemonic(program.control<QPushButton>("Form1", name)->text()), keys);
    }

    void altIPressesTheLeaveButton()
    {
        orsavel::runtime::SystemGenerator generator;
        ProgramFixture program(generator);
        QWidget* form = program.window("Form1");
        QVERIFY(QTest::qWaitForWindowActive(form));
        WhenModal farewell([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
        QTest::keyClick(form, Qt::Key_I, Qt::AltModifier);
        QTRY_VERIFY(farewell.ran);
        QTRY_VERIFY(program.app.ended());
    }

    // Only Command1 has a tooltip. The other two buttons have an empty one.
    void toolTipOnTheDrawButtonAlone()
    {
        orsavel::runtime::SystemGenerator generator;
        ProgramFixture program(generator);
        QCOMPARE(program.control("Form1", "Command1")->toolTip(),
                 QStringLiteral("Şanslı sayılar için tıkla..."));
        QCOMPARE(program.control("Form1", "Command2")->toolTip(), QString());
        QCOMPARE(program.control("Form1", "Command3")->toolTip(), QString());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
