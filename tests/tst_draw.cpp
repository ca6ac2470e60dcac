/*
 * Checks draw::drawTicket against scripted generator values and fake number boxes: how a value in
 * [0, 1) maps to a number from 1 to 49, that repeats are redrawn without limit, that every value
 * taken is preceded by a re-seed, and that out-of-range generator values or a failing box raise a
 * runtime error. The last tests run the system generator, checking its values lie on the 2^-24
 * grid and that many drawn tickets pass a chi-squared test for each number and each position,
 * using the helpers in statistics.h.
 */
#include "draw/draw.h"
#include "runtime/errors.h"
#include "runtime/testing/recording_backend.h"
#include "statistics.h"
#include "support.h"

#include <QTest>

#include <array>
#include <cfenv>
#include <cmath>
#include <limits>
#include <set>

using namespace orsavel;
using runtime::ErrorCode;
using runtime::RuntimeError;
using runtime::String;
using runtime::testing::ScriptedGenerator;

namespace {

// Six boxes that remember their texts and the order of the writes.
class Boxes final : public draw::NumberBoxes {
public:
    // at() rejects an index outside 0 to 5; writes keeps the order of box indexes the draw wrote.
    void setText(std::int16_t index, const String& text) override
    {
        texts.at(std::size_t(index)) = text;
        writes.push_back(index);
    }
    QStringList shown() const
    {
        QStringList list;
        for (const String& text : texts)
            list << q(text);
        return list;
    }

    std::array<String, 6> texts;
    std::vector<int> writes;
};

// The generator value in the middle of the band that gives this number.
float valueFor(int number)
{
    // The ends-of-range rows treat number n as the band [(n-1)/49, n/49); its middle, for example
    // 0.5/49 for 1 and 48.5/49 for 49, stays clear of float rounding at either edge.
    return float((number - 0.5) / 49);
}

std::deque<float> valuesFor(std::initializer_list<int> numbers)
{
    std::deque<float> values;
    for (int number : numbers)
        values.push_back(valueFor(number));
    return values;
}

// 1 - 2^-24 is the largest float below 1.0.
constexpr float largestBelowOne = 1.0f - 0x1.0p-24f;

} // namespace

class DrawTest : public QObject {
    Q_OBJECT

private slots:
    void endsOfTheRange_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("number");
        QTest::newRow("zero gives 1") << 0.0f << "1";
        QTest::newRow("smallest positive gives 1") << std::numeric_limits<float>::denorm_min() << "1";
        // One float step below 1/49 is still in the band of 1.
        QTest::newRow("just below 1/49 gives 1") << std::nextafter(float(1.0 / 49), 0.0f) << "1";
        // In [0.5, 1) one float step is 2^-24, so adding it puts the value at or above 48/49 even
        // if the float rounding of 48/49 fell just below it.
        QTest::newRow("48/49 gives 49") << float(48.0 / 49) + 0x1.0p-24f << "49";
        QTest::newRow("largest below one gives 49") << largestBelowOne << "49";
    }
    void endsOfTheRange()
    {
        QFETCH(float, value);
        QFETCH(QString, number);
        ScriptedGenerator generator({value});
        // Five further distinct values, 10 to 14, let the draw fill the other five boxes after the
        // value under test.
        generator.values.insert(generator.values.end(),
                                {valueFor(10), valueFor(11), valueFor(12), valueFor(13), valueFor(14)});
        Boxes boxes;
        draw::drawTicket(generator, boxes);
        QCOMPARE(boxes.shown().first(), number);
    }

    void numbersLandInDrawOrder()
    {
        ScriptedGenerator generator(valuesFor({49, 1, 25, 7, 42, 13}));
        Boxes boxes;
        draw::drawTicket(generator, boxes);
        QCOMPARE(boxes.shown(), QStringList({"49", "1", "25", "7", "42", "13"}));
        QCOMPARE(boxes.writes, std::vector<int>({0, 1, 2, 3, 4, 5}));
        // One re-seed per value, six values for six boxes.
        QCOMPARE(generator.reseeds, 6);
    }

    void repeatsNeverShow()
    {
        // Ten values give six new numbers and four repeats (the second and third 7, the second 25
        // and the second 3), so ten values are taken.
        ScriptedGenerator generator(valuesFor({7, 7, 25, 7, 25, 3, 19, 3, 40, 49}));
        Boxes boxes;
        draw::drawTicket(generator, boxes);
        QCOMPARE(boxes.shown(), QStringList({"7", "25", "3", "19", "40", "49"}));
        QCOMPARE(boxes.writes.size(), std::size_t(6));
        // One re-seed for every value taken, redraws included.
        QCOMPARE(generator.taken, 10);
        QCOMPARE(generator.reseeds, 10);
    }

    void longRunOfOneValueStillEnds()
    {
        // The 100,000 zeros all map to 1, already drawn; the count of 100,006 re-seeds (1 +
        // 100,000 + 5) shows there is no cap on retries.
        ScriptedGenerator generator(valuesFor({1}));
        generator.values.insert(generator.values.end(), 100'000, 0.0f);
        generator.values.insert(generator.values.end(),
                                {valueFor(2), valueFor(3), valueFor(4), valueFor(5), valueFor(6)});
        Boxes boxes;
        draw::drawTicket(generator, boxes);
        QCOMPARE(boxes.shown(), QStringList({"1", "2", "3", "4", "5", "6"}));
        QCOMPARE(generator.reseeds, 100'006);
    }

    void secondDrawReplacesEveryText()
    {
        Boxes boxes;
        ScriptedGenerator first(valuesFor({1, 2, 3, 4, 5, 6}));
        draw::drawTicket(first, boxes);
        // Nothing is excluded across draws: 6 may come again.
        ScriptedGenerator second(valuesFor({6, 44, 45, 46, 47, 48}));
        draw::drawTicket(second, boxes);
        QCOMPARE(boxes.shown(), QStringList({"6", "44", "45", "46", "47", "48"}));
        // Twelve writes, six per draw: the second draw overwrote every box.
        QCOMPARE(boxes.writes.size(), std::size_t(12));
    }

    void flagsLeftSetByOtherCodeDoNotFailADraw()
    {
        // Sets sticky floating-point flags before the draw, which must still succeed with them
        // already raised.
        std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
        ScriptedGenerator generator(valuesFor({1, 2, 3, 4, 5, 6}));
        Boxes boxes;
        draw::drawTicket(generator, boxes);
        QCOMPARE(boxes.shown(), QStringList({"1", "2", "3", "4", "5", "6"}));
    }

    void brokenGeneratorRaises_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("number");
        const float infinity = std::numeric_limits<float>::infinity();
        // number is the error number expected; the signalling NaN row expects a different number
        // from the others.
        QTest::newRow("negative") << -0.5f << 6;
        QTest::newRow("hugely negative") << -1e30f << 6;
        QTest::newRow("one") << 1.0f << 6;
        QTest::newRow("huge") << 3e38f << 6;
        QTest::newRow("quiet NaN") << std::numeric_limits<float>::quiet_NaN() << 6;
        QTest::newRow("signalling NaN") << std::numeric_limits<float>::signaling_NaN() << 5;
        QTest::newRow("plus infinity") << infinity << 6;
        QTest::newRow("minus infinity") << -infinity << 6;
    }
    void brokenGeneratorRaises()
    {
        QFETCH(float, value);
        QFETCH(int, number);
        // Three good values first, so the bad one is taken for the fourth box.
        ScriptedGenerator generator(valuesFor({11, 22, 33}));
        generator.values.push_back(value);
        Boxes boxes;
        try {
            draw::drawTicket(generator, boxes);
            QFAIL("no error was raised");
        } catch (const RuntimeError& error) {
            QCOMPARE(error.number(), number);
        }
        // The boxes already written keep their numbers; the rest stay as they were.
        QCOMPARE(boxes.shown(), QStringList({"11", "22", "33", "", "", ""}));
        // Clears flags this test may have raised, so they do not carry into later tests.
        std::feclearexcept(FE_ALL_EXCEPT);
    }

    void missingBoxRaises()
    {
        // Writing to index 4 or 5 raises, so the fifth write fails.
        class FourBoxes final : public draw::NumberBoxes {
        public:
            void setText(std::int16_t index, const String&) override
            {
                if (index > 3)
                    throw RuntimeError(ErrorCode::ObjectCallFailed);
            }
        } boxes;
        ScriptedGenerator generator(valuesFor({1, 2, 3, 4, 5, 6}));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, draw::drawTicket(generator, boxes));
        // Five values taken: the fifth number is drawn before its write to box 4 raises, and no
        // sixth is asked for.
        QCOMPARE(generator.taken, 5);
    }

    void systemGeneratorValues()
    {
        runtime::SystemGenerator generator;
        std::set<float> seen;
        const int count = 10'000;
        for (int i = 0; i < count; ++i) {
            generator.reseed();
            const float r = generator.next();
            QVERIFY(r >= 0.0f && r < 1.0f);
            // Scaling by 2^24 gives a whole number only when r is a multiple of 2^-24.
            QCOMPARE(std::ldexp(r, 24), std::floor(std::ldexp(r, 24))); // on the 2^-24 grid
            seen.insert(r);
        }
        // Re-seeding before every value does not repeat it: among 10,000 values
        // from 2^24 a handful of chance collisions at most.
        QVERIFY2(seen.size() > count - 30, qPrintable(QString::number(seen.size())));
    }

    void realDrawIsFair()
    {
        constexpr long tickets = 300'000;
        runtime::SystemGenerator generator;
        // Indexed by number, so cell 0 is never used; subspan(1) leaves the 49 cells 1 to 49 and
        // 48 degrees of freedom.
        std::array<long, 50> overall{};
        std::array<std::array<long, 50>, 6> byPosition{};
        class Counting final : public draw::NumberBoxes {
        public:
            void setText(std::int16_t index, const String& text) override
            {
                // The box text is digits only, so narrowing each UTF-16 unit to char keeps it
                // intact for stoi.
                numbers.at(std::size_t(index)) = std::stoi(std::string(text.begin(), text.end()));
            }
            std::array<int, 6> numbers{};
        } boxes;
        for (long t = 0; t < tickets; ++t) {
            draw::drawTicket(generator, boxes);
            std::set<int> distinct(boxes.numbers.begin(), boxes.numbers.end());
            if (distinct.size() != 6 || *distinct.begin() < 1 || *distinct.rbegin() > 49)
                QFAIL("a ticket with a repeat or a number outside 1 to 49");
            for (std::size_t k = 0; k < 6; ++k) {
                ++overall[std::size_t(boxes.numbers[k])];
                ++byPosition[k][std::size_t(boxes.numbers[k])];
            }
        }
        // Strict enough that a correct program practically never fails.
        constexpr double significance = 1e-6;
        const auto check = [&](std::span<const long> counts, double expected, const char* what) {
            const double p = chiSquaredUpperTail(chiSquared(counts, expected), 48);
            QVERIFY2(p > significance, qPrintable(QStringLiteral("%1: p = %2").arg(what).arg(p)));
        };
        // Each ticket holds six numbers, so every number is expected 300,000 * 6 / 49, about
        // 36,735 times; a single position holds one, so about 6,122.
        check(std::span(overall).subspan(1), tickets * 6.0 / 49, "every number");
        for (std::size_t k = 0; k < 6; ++k)
            check(std::span(byPosition[k]).subspan(1), tickets / 49.0, "one position");
    }

    void chiSquaredTailIsRight_data()
    {
        QTest::addColumn<double>("statistic");
        QTest::addColumn<int>("df");
        QTest::addColumn<double>("tail");
        // Known quantiles of the chi-squared distribution.
        QTest::newRow("df 1 at 3.841") << 3.841459 << 1 << 0.05;
        QTest::newRow("df 48 median") << 47.33494 << 48 << 0.5;
        QTest::newRow("df 48 at 65.171") << 65.17076 << 48 << 0.05;
        // 109.65897 is the df-48 statistic whose tail equals the 1e-6 significance used in
        // realDrawIsFair; a 2% relative error is accepted.
        QTest::newRow("df 48 at 1e-6") << 109.65897 << 48 << 1e-6;
    }
    void chiSquaredTailIsRight()
    {
        QFETCH(double, statistic);
        QFETCH(int, df);
        QFETCH(double, tail);
        const double got = chiSquaredUpperTail(statistic, df);
        QVERIFY2(std::fabs(got - tail) / tail < 0.02, qPrintable(QString::number(got)));
    }
};

// No QApplication is needed for these tests.
QTEST_APPLESS_MAIN(DrawTest)
#include "tst_draw.moc"
