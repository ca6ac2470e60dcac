/*
 * Checks the runtime's number and text helpers with no window involved. vbaR8IntI2 floors a double
 * into the 16-bit range and throws a RuntimeError with Overflow, number 6, when the floor falls
 * outside it. vbaStrI2 and vbaStrCat build strings, and unhandledErrorMessage turns an error into
 * its message text. The floating-point checks map raised C floating-point flags to runtime error
 * numbers. Each flag test clears the flags before and after it, so a flag left over from one row
 * cannot raise in the next.
 */
#include "runtime/errors.h"
#include "runtime/text.h"
#include "support.h"

#include <QTest>

#include <cfenv>
#include <cmath>
#include <limits>

using namespace orsavel::runtime;

class TextTest : public QObject {
    Q_OBJECT

private slots:
    // The rows test flooring, not truncation: -0.5 goes to -1 and -32767.5 to -32768. The two ends
    // of the range stay in it, so 32767.999 gives 32767 and -32768.0 gives -32768. A value a hair
    // under 50 still floors to 49.
    void floorToInt16_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("floor");
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("negative zero") << -0.0 << 0;
        QTest::newRow("just below one") << 0.9999999999 << 0;
        QTest::newRow("one and a half") << 1.5 << 1;
        QTest::newRow("minus a half goes down") << -0.5 << -1;
        QTest::newRow("forty-nine point nine") << 49.99999994039535 << 49;
        QTest::newRow("largest") << 32767.0 << 32767;
        QTest::newRow("just below the top") << 32767.999 << 32767;
        QTest::newRow("smallest") << -32768.0 << -32768;
        QTest::newRow("smallest with a fraction up") << -32767.5 << -32768;
    }
    void floorToInt16()
    {
        QFETCH(double, value);
        QFETCH(int, floor);
        QCOMPARE(int(vbaR8IntI2(value)), floor);
    }

    // Any value whose floor leaves -32768..32767 must raise. For example, -32768.001 floors to
    // -32769, one below the bottom. NaN and both infinities have no floor in range, so they raise
    // too.
    void floorOverflows_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("one past the top") << 32768.0;
        QTest::newRow("just below the bottom") << -32768.001;
        QTest::newRow("one past the bottom") << -32769.0;
        QTest::newRow("huge") << 1e300;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("plus infinity") << std::numeric_limits<double>::infinity();
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity();
    }
    // QFAIL is reached only when no exception came out. The caught error must carry both the
    // Overflow code and the number 6.
    void floorOverflows()
    {
        QFETCH(double, value);
        try {
            vbaR8IntI2(value);
            QFAIL("no error was raised");
        } catch (const RuntimeError& error) {
            QCOMPARE(error.code(), ErrorCode::Overflow);
            QCOMPARE(error.number(), 6);
        }
    }

    // Plain decimal text: a leading minus only for negatives, no padding, and the trailing zero of
    // 10 kept.
    void decimalText_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "0";
        QTest::newRow("one digit") << 7 << "7";
        QTest::newRow("two digits") << 42 << "42";
        QTest::newRow("ten, no dropped zero") << 10 << "10";
        QTest::newRow("largest") << 32767 << "32767";
        QTest::newRow("minus one") << -1 << "-1";
        QTest::newRow("smallest") << -32768 << "-32768";
    }
    void decimalText()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(q(vbaStrI2(std::int16_t(value))), text);
    }

    // Two empty halves give an empty string, and non-ASCII letters pass through unchanged.
    void concatenation()
    {
        QCOMPARE(q(vbaStrCat(u"Version ", u"1")), QStringLiteral("Version 1"));
        QCOMPARE(q(vbaStrCat(u"", u"")), QString());
        QCOMPARE(q(vbaStrCat(u"Çevir", u"ış")), QStringLiteral("Çevirış"));
    }

    // The message reads as a heading with the number in quotes, a blank line, then the error's
    // text, as shown for number 9. For 440 only the first 27 characters, the heading, are
    // compared.
    void unhandledErrorNamesNumberAndText()
    {
        const String message = unhandledErrorMessage(RuntimeError(ErrorCode::SubscriptOutOfRange));
        QCOMPARE(q(message), QStringLiteral("Çalışma zamanı hatası '9':\n\nAlt simge aralık dışında"));
        QCOMPARE(q(unhandledErrorMessage(RuntimeError(ErrorCode::ObjectCallFailed))).left(27),
                 QStringLiteral("Çalışma zamanı hatası '440'"));
    }

    // Each row pairs a C flag with the error number it must produce: invalid operation 5, division
    // by zero 11, overflow 6.
    void floatingPointFlags_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("number");
        QTest::newRow("invalid operation") << FE_INVALID << 5;
        QTest::newRow("division by zero") << FE_DIVBYZERO << 11;
        QTest::newRow("overflow") << FE_OVERFLOW << 6;
    }
    // The first check, on freshly cleared flags, must not throw. This proves the raise below comes
    // from the one flag set here.
    void floatingPointFlags()
    {
        QFETCH(int, flag);
        QFETCH(int, number);
        clearFloatingPointFlags();
        checkFloatingPointFlags(); // nothing set, nothing raised
        std::feraiseexcept(flag);
        try {
            checkFloatingPointFlags();
            QFAIL("no error was raised");
        } catch (const RuntimeError& error) {
            QCOMPARE(error.number(), number);
        }
        clearFloatingPointFlags();
    }

    // Inexact and underflow are set together, and the check must return normally.
    void inexactAndUnderflowAreNotFaults()
    {
        clearFloatingPointFlags();
        std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW);
        checkFloatingPointFlags();
        std::feclearexcept(FE_ALL_EXCEPT);
    }
};

QTEST_APPLESS_MAIN(TextTest)
#include "tst_text.moc"
