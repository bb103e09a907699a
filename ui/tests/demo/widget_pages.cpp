/*
 * Collects the rows and describers that DemoPageRegistration objects in other files add as they
 * are constructed, and prints the state lines, remembering the latest.
 */
#include "widget_pages.h"

#include <cstdio>
#include <string>

const char* const kDemoFolder = "/tmp/widgetsdemo";

// Built on the first call, so a registration in another file finds the list ready whatever order
// static initialisation takes.
std::vector<DemoPage>& demoPages() {
    static std::vector<DemoPage> pages;
    return pages;
}

std::vector<DemoDescriber>& demoDescribers() {
    static std::vector<DemoDescriber> describers;
    return describers;
}

DemoPageRegistration::DemoPageRegistration(const char* label, int order, Action* (*makeAction)()) {
    demoPages().push_back(DemoPage{label, order, makeAction});
}

DemoPageRegistration::DemoPageRegistration(DemoDescriber describer) { demoDescribers().push_back(describer); }

namespace {
std::string sLastAnnounced;
}

const std::string& lastAnnounced() { return sLastAnnounced; }

void announce(const std::string& state) {
    sLastAnnounced = state;
    printf("shown %s\n", state.c_str());
    fflush(stdout);
}
