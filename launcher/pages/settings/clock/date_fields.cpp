/*
 * Steps single fields of gEditedTime. A handler copies its field when built, steps that copy and
 * writes it back, so gEditedTime must hold its reading before the handlers are made.
 */
#include "date_fields.h"

#include "edited_time.h"
#include "zorvik_event.h"

#include <cstdio>

int daysInMonth(int month, int yearSince1900) {
    const int year = yearSince1900 + 1900;
    // Months count from 0, so 3, 5, 8 and 10 are April, June, September and November.
    switch (month) {
        case 3:
        case 5:
        case 8:
        case 10:
            return 30;
        case 1:
            return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
        default:
            return 31;
    }
}

DateFieldHandler::DateFieldHandler(int tm::*field, int shownOffset)
    : mCurrent(gEditedTime.info.*field), mField(field), mShownOffset(shownOffset), mDispBuf() {}

int DateFieldHandler::changeValue(int key) {
    const int low = lowest(), high = highest();
    if (key == KEY_LEFT) {
        mCurrent = mCurrent <= low ? high : mCurrent - 1;
        gEditedTime.edited = true;
    } else if (key == KEY_RIGHT) {
        // The >= also catches a day left over from a longer month: 31 in April steps to 1.
        mCurrent = mCurrent >= high ? low : mCurrent + 1;
        gEditedTime.edited = true;
    }
    gEditedTime.info.*mField = mCurrent;
    return 1;
}

const char* DateFieldHandler::getShowValue() {
    snprintf(mDispBuf, sizeof mDispBuf, "%d", mCurrent + mShownOffset);
    return mDispBuf;
}

int SetDayHandler::highest() const { return daysInMonth(gEditedTime.info.tm_mon, gEditedTime.info.tm_year); }
