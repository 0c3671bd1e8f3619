// Writes ui/LunarTable.inc: the lunar years 2021 to 2100 of the lunar year table in ui/Lunar.cpp,
// in the same encoding, from ICU's Chinese calendar.
//
// Encoding of one year: the low bits are its months in order, a set bit for a month of 30 days; a 12-month
// year uses bits 11..0 (and stays below 0xFFF), a 13-month year bits 12..0 with the number of the month that
// the leap month repeats in bits 16 and up.
//
// Usage: quorvel_lunargen [output file]   (stdout without an argument)
//
// ICU finds new moons with a short lunar theory that is a few minutes off. Where a new moon falls within
// minutes of midnight in Beijing, ICU can start a month one day early or late; the published calendar (and a
// full new-moon computation) decides those months, listed in kCorrections below.

#include <unicode/ucal.h>
#include <unicode/utypes.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kFirstYear = 2021; // the first lunar year after the years kept in ui/Lunar.cpp
constexpr int kLastYear = 2100;

// Days since 1970-01-01 of a proleptic Gregorian date.
long daysFromCivil(long y, int m, int d)
{
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::string civilText(long z)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    const long m = mp < 10 ? mp + 3 : mp - 9;
    const long y = yoe + era * 400 + (m <= 2);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04ld-%02ld-%02ld", y, m, d);
    return buf;
}

struct Correction
{
    int icuYear, icuMonth, icuDay;    // where ICU starts the month
    int trueYear, trueMonth, trueDay; // where it starts
    const char* why;
};

// Months that ICU starts on the wrong side of midnight in Beijing (UTC+8). Each one agrees with the
// Hong Kong Observatory's published calendar and with the new-moon time shown.
const Correction kCorrections[] = {
    {2027, 2, 7, 2027, 2, 6, "new moon 2027-02-06 23:56 Beijing time: new year 2027 is 02-06"},
    {2030, 2, 2, 2030, 2, 3, "new moon 2030-02-03 00:07 Beijing time: new year 2030 is 02-03"},
    {2070, 3, 13, 2070, 3, 12, "new moon 2070-03-12 23:52 Beijing time: second month of 2070 starts 03-12"},
};

struct Month
{
    long start; // days since 1970-01-01
    int number; // 1..12
    bool leap;
};

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "quorvel_lunargen: %s\n", what.c_str());
    std::exit(1);
}

void check(UErrorCode status, const char* what)
{
    if (U_FAILURE(status))
        fail(std::string(what) + ": " + u_errorName(status));
}

} // namespace

int main(int argc, char** argv)
{
    UErrorCode status = U_ZERO_ERROR;
    const UChar utc[] = {u'U', u'T', u'C', 0};
    UCalendar* cal = ucal_open(utc, -1, "en@calendar=chinese", UCAL_DEFAULT, &status);
    check(status, "ucal_open");

    // Every month start from the first day after the kept years up to the new year after kLastYear.
    // ICU reads the day at noon UTC: the calendar's zone is UTC, its astronomy runs on Beijing time.
    const long firstDay = daysFromCivil(2021, 2, 12);
    std::vector<Month> months;
    int years = 0;
    for (long z = firstDay;; ++z) {
        ucal_setMillis(cal, (z * 86400.0 + 43200.0) * 1000.0, &status);
        const int month = ucal_get(cal, UCAL_MONTH, &status) + 1;
        const bool leap = ucal_get(cal, UCAL_IS_LEAP_MONTH, &status) != 0;
        const int day = ucal_get(cal, UCAL_DATE, &status);
        check(status, "ucal_get");
        if (z == firstDay && (month != 1 || leap || day != 1))
            fail("ICU does not start a lunar year on " + civilText(z));
        if (day != 1)
            continue;
        if (month == 1 && !leap && ++years > kLastYear - kFirstYear + 1) {
            months.push_back({z, 1, false}); // the end mark
            break;
        }
        months.push_back({z, month, leap});
    }
    ucal_close(cal);

    for (const Correction& c : kCorrections) {
        const long icuStart = daysFromCivil(c.icuYear, c.icuMonth, c.icuDay);
        const long trueStart = daysFromCivil(c.trueYear, c.trueMonth, c.trueDay);
        bool done = false;
        for (Month& m : months) {
            if (m.start == trueStart) {
                std::fprintf(stderr, "note: ICU already agrees: %s\n", c.why);
                done = true;
            } else if (m.start == icuStart) {
                m.start = trueStart;
                std::fprintf(stderr, "corrected: %s\n", c.why);
                done = true;
            }
        }
        if (!done)
            fail(std::string("no month starts near the correction: ") + c.why);
    }

    // Group into years and encode.
    std::vector<uint32_t> entries;
    std::string summary;
    for (size_t i = 0; i + 1 < months.size();) {
        const size_t first = i;
        uint32_t bits = 0;
        uint32_t leapAfter = 0;
        do {
            const long length = months[i + 1].start - months[i].start;
            if (length != 29 && length != 30)
                fail("month of " + std::to_string(length) + " days from " + civilText(months[i].start));
            if (months[i].leap) {
                if (leapAfter != 0 || i == first || months[i - 1].number != months[i].number)
                    fail("leap month out of place at " + civilText(months[i].start));
                leapAfter = static_cast<uint32_t>(months[i].number);
            } else if (months[i].number != static_cast<int>(i - first + 1 - (leapAfter ? 1 : 0))) {
                fail("months out of order at " + civilText(months[i].start));
            }
            bits = bits << 1 | (length == 30 ? 1u : 0u);
            ++i;
        } while (i + 1 < months.size() && !(months[i].number == 1 && !months[i].leap));
        const size_t count = i - first;
        if (count != (leapAfter ? 13u : 12u))
            fail("a lunar year of " + std::to_string(count) + " months from " +
                 civilText(months[first].start));
        if (!leapAfter && bits >= 0xFFF)
            fail("a 12-month year that reads as 13 months: " + civilText(months[first].start));
        entries.push_back(leapAfter << 16 | bits);
        const int year = kFirstYear + static_cast<int>(entries.size()) - 1;
        summary += std::to_string(year) + " from " + civilText(months[first].start) +
                   (leapAfter ? ", leap month after " + std::to_string(leapAfter) : std::string()) + "\n";
    }
    if (entries.size() != static_cast<size_t>(kLastYear - kFirstYear + 1))
        fail("wrong number of years");

    FILE* out = stdout;
    if (argc > 1) {
        out = std::fopen(argv[1], "w");
        if (!out)
            fail(std::string("cannot write ") + argv[1]);
    }
    std::fprintf(out, "// Generated by data/lunargen/lunargen.cpp from ICU %s; do not edit.\n",
                 U_ICU_VERSION);
    std::fprintf(out, "// Lunar years %d to %d, last day %s.\n", kFirstYear, kLastYear,
                 civilText(months.back().start - 1).c_str());
    for (size_t k = 0; k < entries.size(); ++k) {
        if (k % 10 == 0)
            std::fprintf(out, "/* %d */", kFirstYear + static_cast<int>(k));
        std::fprintf(out, " 0x%X,", static_cast<unsigned>(entries[k]));
        if (k % 10 == 9 || k + 1 == entries.size())
            std::fprintf(out, "\n");
    }
    if (out != stdout)
        std::fclose(out);
    std::fputs(summary.c_str(), stderr);
    return 0;
}
