// The six rows of the Set Date page: each steps one field of gEditedTime
// with LEFT and RIGHT, wrapping at its ends; fields do not carry over (a
// second wrapping to 0 leaves the minute, a month change leaves the day).
#pragma once

#include "setting_handlers.h"

#include <ctime>

// Days of month (0..11) in year (years since 1900), leap years included.
int daysInMonth(int month, int yearSince1900);

class DateFieldHandler : public ValueHandler {
public:
    // Writes mCurrent into its field after every key, also other keys; 1.
    int changeValue(int key) override;
    // mCurrent plus the shown offset, "%d".
    const char* getShowValue() override;

    int mCurrent;

protected:
    DateFieldHandler(int tm::*field, int shownOffset);
    virtual int lowest() const = 0;
    virtual int highest() const = 0;

private:
    int tm::*mField;
    int mShownOffset;
    char mDispBuf[32];
};

// 0..1100 years since 1900: 1900 to 3000.
class SetYearHandler : public DateFieldHandler {
public:
    SetYearHandler() : DateFieldHandler(&tm::tm_year, 1900) {}
    int lowest() const override { return 0; }
    int highest() const override { return 1100; }
};

class SetMonthHandler : public DateFieldHandler {
public:
    SetMonthHandler() : DateFieldHandler(&tm::tm_mon, 1) {}
    int lowest() const override { return 0; }
    int highest() const override { return 11; }
};

// 1 to the length of the edited month.
class SetDayHandler : public DateFieldHandler {
public:
    SetDayHandler() : DateFieldHandler(&tm::tm_mday, 0) {}
    int lowest() const override { return 1; }
    int highest() const override;
};

class SetHourHandler : public DateFieldHandler {
public:
    SetHourHandler() : DateFieldHandler(&tm::tm_hour, 0) {}
    int lowest() const override { return 0; }
    int highest() const override { return 23; }
};

class SetMinuteHandler : public DateFieldHandler {
public:
    SetMinuteHandler() : DateFieldHandler(&tm::tm_min, 0) {}
    int lowest() const override { return 0; }
    int highest() const override { return 59; }
};

class SetSecondHandler : public DateFieldHandler {
public:
    SetSecondHandler() : DateFieldHandler(&tm::tm_sec, 0) {}
    int lowest() const override { return 0; }
    int highest() const override { return 59; }
};
