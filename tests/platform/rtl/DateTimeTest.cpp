#include <gtest/gtest.h>

#include "rtl/DateTime.h"
#include "rtl/Exception.h"

using namespace rtl;

namespace {

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override { FixClock(EncodeDateTime(2025, 3, 14, 15, 9, 26, 535)); }
    void TearDown() override { SetClock({}); }
};

}  // namespace

TEST_F(DateTimeTest, SerialsAndCalendar) {
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_DOUBLE_EQ(EncodeDate(2000, 1, 1), 36526);
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    int y, m, d, h, n, s, z;
    DecodeDateTime(EncodeDateTime(2024, 2, 29, 23, 59, 59, 999), y, m, d, h, n, s, z);
    EXPECT_EQ((std::vector<int>{y, m, d, h, n, s, z}), (std::vector<int>{2024, 2, 29, 23, 59, 59, 999}));
    // A negative date counts its time forward from midnight.
    DecodeDateTime(-1.25, y, m, d, h, n, s, z);
    EXPECT_EQ((std::vector<int>{y, m, d, h}), (std::vector<int>{1899, 12, 29, 6}));
    EXPECT_EQ(DayOfWeek(EncodeDate(2025, 3, 14)), 6);  // Friday
    EXPECT_EQ(DayOfWeek(EncodeDate(2025, 3, 16)), 1);  // Sunday
    EXPECT_EQ(DayOfWeek(0), 7);
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
}

TEST_F(DateTimeTest, ClockIsReplaceable) {
    EXPECT_DOUBLE_EQ(Date(), EncodeDate(2025, 3, 14));
    EXPECT_EQ(HourOf(Time()), 15);
    EXPECT_EQ(SecondOf(Now()), 26);
    SetClock([] { return TDateTime(EncodeDate(2001, 1, 1)); });
    EXPECT_EQ(YearOf(Now()), 2001);
    SetClock({});
    EXPECT_GT(YearOf(Now()), 2020);
}

TEST_F(DateTimeTest, Arithmetic) {
    const TDateTime jan31 = EncodeDateTime(2024, 1, 31, 10, 0, 0, 0);
    EXPECT_DOUBLE_EQ(IncMonth(jan31), EncodeDateTime(2024, 2, 29, 10, 0, 0, 0));
    EXPECT_DOUBLE_EQ(IncMonth(jan31, -2), EncodeDateTime(2023, 11, 30, 10, 0, 0, 0));
    EXPECT_DOUBLE_EQ(IncMonth(jan31, 13), EncodeDateTime(2025, 2, 28, 10, 0, 0, 0));
    EXPECT_DOUBLE_EQ(IncYear(EncodeDate(2024, 2, 29)), EncodeDate(2025, 2, 28));
    EXPECT_DOUBLE_EQ(IncDay(jan31, 1), EncodeDateTime(2024, 2, 1, 10, 0, 0, 0));
    EXPECT_DOUBLE_EQ(IncHour(jan31, 15), EncodeDateTime(2024, 2, 1, 1, 0, 0, 0));
    EXPECT_DOUBLE_EQ(IncMinute(jan31, -61), EncodeDateTime(2024, 1, 31, 8, 59, 0, 0));
    EXPECT_DOUBLE_EQ(IncSecond(jan31, 86400), EncodeDateTime(2024, 2, 1, 10, 0, 0, 0));
    EXPECT_EQ(DaysBetween(EncodeDate(2024, 1, 1), EncodeDateTime(2024, 1, 3, 23, 0, 0, 0)), 2);
    EXPECT_EQ(DaysBetween(EncodeDate(2024, 1, 3), EncodeDate(2024, 1, 1)), 2);
    EXPECT_EQ(MinutesBetween(jan31, IncMinute(jan31, 90)), 90);
    EXPECT_EQ(SecondsBetween(jan31, IncSecond(jan31, -5)), 5);
    EXPECT_DOUBLE_EQ(StartOfTheMonth(jan31), EncodeDate(2024, 1, 1));
    EXPECT_DOUBLE_EQ(EndOfTheMonth(EncodeDate(2024, 2, 10)), EncodeDateTime(2024, 2, 29, 23, 59, 59, 999));
    EXPECT_DOUBLE_EQ(StartOfTheYear(jan31), EncodeDate(2024, 1, 1));
    EXPECT_DOUBLE_EQ(EndOfTheYear(jan31), EncodeDateTime(2024, 12, 31, 23, 59, 59, 999));
    EXPECT_DOUBLE_EQ(DateOf(jan31), EncodeDate(2024, 1, 31));
    EXPECT_DOUBLE_EQ(TimeOf(jan31), EncodeTime(10, 0, 0, 0));
}

TEST_F(DateTimeTest, FormatTokens) {
    const TDateTime dt = EncodeDateTime(2025, 3, 4, 15, 7, 9, 45);
    struct Case {
        const char* fmt;
        const char* want;
    } cases[] = {
        {"d/m/yy", "4/3/25"},
        {"dd/mm/yyyy", "04/03/2025"},
        {"ddd dddd", "ter terça-feira"},
        {"ddddd", "04/03/2025"},
        {"dddddd", "terça-feira, 4 de março de 2025"},
        {"mmm mmmm", "mar março"},
        {"h:n:s", "15:7:9"},
        {"hh:nn:ss.zzz", "15:07:09.045"},
        {"hh:mm", "15:07"},
        {"z", "45"},
        {"h:nn am/pm", "3:07 pm"},
        {"hh AM/PM", "03 PM"},
        {"h a/p", "3 p"},
        {"hh ampm", "03 PM"},
        {"c", "04/03/2025 15:07:09"},
        {"t|tt", "15:07|15:07:09"},
        {"yyyymmdd", "20250304"},
        {"'dia' d \"de\" mmmm", "dia 4 de março"},
        {"DD/MM/YYYY HH:NN", "04/03/2025 15:07"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.fmt, dt), c.want) << c.fmt;
    EXPECT_EQ(FormatDateTime("hh am/pm", EncodeTime(0, 30, 0, 0)), "12 am");
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2025, 3, 4)), "04/03/2025");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", dt, InvariantFormatSettings()), "04/03/2025");
    TFormatSettings dash;
    dash.DateSeparator = '-';
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", dt, dash), "04-03-2025");
    EXPECT_EQ(DateToStr(dt), "04/03/2025");
    EXPECT_EQ(TimeToStr(dt), "15:07:09");
    EXPECT_EQ(DateTimeToStr(dt), "04/03/2025 15:07:09");
    EXPECT_EQ(DateToISO8601(dt), "2025-03-04T15:07:09");
}

TEST_F(DateTimeTest, ParseWithTheShortDateFormat) {
    struct Case {
        const char* text;
        int y, m, d;
    } cases[] = {
        {"25/12/2020", 2020, 12, 25}, {"1/2/2021", 2021, 2, 1}, {" 05/06/2021 ", 2021, 6, 5},
        {"5/6/21", 2021, 6, 5},       {"5/6/74", 2074, 6, 5},   {"5/6/75", 1975, 6, 5},
        {"5/6/99", 1999, 6, 5},       {"5/6", 2025, 6, 5},      {"29/02/2024", 2024, 2, 29},
        {"01/01/0030", 30, 1, 1},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(StrToDate(c.text), EncodeDate(c.y, c.m, c.d)) << c.text;
    TFormatSettings us;
    us.ShortDateFormat = "mm/dd/yyyy";
    EXPECT_DOUBLE_EQ(StrToDate("12/25/2020", us), EncodeDate(2020, 12, 25));
    TFormatSettings iso;
    iso.ShortDateFormat = "yyyy-mm-dd";
    iso.DateSeparator = '-';
    EXPECT_DOUBLE_EQ(StrToDate("2020-12-25", iso), EncodeDate(2020, 12, 25));

    for (const char* bad : {"32/13/2020", "29/02/2023", "", "abc", "12/2020x", "1//2020", "10/10/2020 10:00"}) {
        TDateTime out;
        EXPECT_FALSE(TryStrToDate(bad, out)) << bad;
    }
    try {
        StrToDate("32/13/2020");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'32/13/2020' não é uma data válida");
    }
    EXPECT_DOUBLE_EQ(StrToDateDef("x", 7), 7);
}

TEST_F(DateTimeTest, ParseDateTimeAndTime) {
    EXPECT_DOUBLE_EQ(StrToDateTime("25/12/2020 14:30:15"), EncodeDateTime(2020, 12, 25, 14, 30, 15, 0));
    EXPECT_DOUBLE_EQ(StrToDateTime("25/12/2020 14:30"), EncodeDateTime(2020, 12, 25, 14, 30, 0, 0));
    EXPECT_DOUBLE_EQ(StrToDateTime("25/12/2020"), EncodeDate(2020, 12, 25));
    EXPECT_DOUBLE_EQ(StrToDateTime("10:15"), EncodeTime(10, 15, 0, 0));
    EXPECT_DOUBLE_EQ(StrToTime("02:05:07 PM"), EncodeTime(14, 5, 7, 0));
    EXPECT_DOUBLE_EQ(StrToTime("12:00 am"), EncodeTime(0, 0, 0, 0));
    EXPECT_DOUBLE_EQ(StrToTime("10:00:00,250"), EncodeTime(10, 0, 0, 250));
    EXPECT_THROW(StrToTime("25:00"), EConvertError);
    TDateTime out;
    EXPECT_FALSE(TryStrToDateTime("25/12/2020 99:00", out));
    try {
        StrToDateTime("x");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'x' não é uma data e hora válida");
    }
}
