// The widget demo's pages. Each source file widget_pages_<name>.cpp of this
// folder registers its rows on the home page and says how its windows are
// announced; the build takes every such file, so a new page (the on-screen
// keyboard's, for one) changes nothing here.
#pragma once

#include <string>
#include <vector>

class Action;
class ZorvisWindow;

struct DemoPage {
    std::string label;        // the row on the home page
    int order;                // rows go in ascending order
    Action* (*makeAction)();  // the row's action, owned by the row
};

// How a window of a page is announced ("shown <state>"); "" when the window
// is not one of the page's.
using DemoDescriber = std::string (*)(ZorvisWindow* window);

struct DemoPageRegistration {
    DemoPageRegistration(const char* label, int order, Action* (*makeAction)());
    explicit DemoPageRegistration(DemoDescriber describer);
};

std::vector<DemoPage>& demoPages();
std::vector<DemoDescriber>& demoDescribers();

// Writes "shown <state>" and flushes: the test waits for these lines.
void announce(const std::string& state);
// The state announced last, by whichever page.
const std::string& lastAnnounced();
// Files the test drives the demo with live under here.
extern const char* const kDemoFolder;
