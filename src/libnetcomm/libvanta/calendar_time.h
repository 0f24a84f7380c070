#pragma once
// Calendar time of second and millisecond resolution with carry and borrow arithmetic, and a span of days
// to milliseconds. The TLS wait builds its deadline from it; without the date flag only the time of day
// counts, so a time-of-day deadline would wrap at midnight.

#include <cstdint>
#include <functional>

class CTime {
public:
    struct Span {
        int32_t days = 0;
        int32_t hours = 0;
        int32_t minutes = 0;
        int32_t seconds = 0;
        int32_t milliseconds = 0;
    };

    explicit CTime(bool hasDate = true) : hasDate_(hasDate) { }
    virtual ~CTime() = default;

    // Local clock, or the clock function when one is set; millisecond 0 unless the clock gives one.
    void setNow();
    void set(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);

    void addDays(int n);
    void addHours(int n);
    void addMinutes(int n);
    void addSeconds(int n);
    void addMilliseconds(int n);
    void subDays(int n);
    void subHours(int n);
    void subMinutes(int n);
    void subSeconds(int n);
    void subMilliseconds(int n);

    CTime operator+(const Span& span) const;
    bool operator<(const CTime& other) const;

    static int daysInMonth(int year, int month);
    static Span spanFrom(int seconds, int milliseconds);

    bool hasDate() const { return hasDate_; }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    // Fills the fields in place of the local clock (tests).
    std::function<void(CTime&)> clock;

private:
    bool hasDate_;
};
