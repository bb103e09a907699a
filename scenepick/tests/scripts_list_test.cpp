// Rows from scripts.json: labels per language through the localised
// lookup, and which elements make a row.
#include "scripts_list.h"
#include "lang.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// names and launches run in parallel, one entry per expected row. Elements that make no row have
// no entry, so the vectors can be shorter than the JSON list.
struct ListCase {
    const char* what;
    const char* language;  // null: none set
    const char* json;
    std::vector<std::string> names, launches;
};

class ScriptRows : public ::testing::TestWithParam<ListCase> {};

TEST_P(ScriptRows, LabelsAndScripts) {
    const ListCase& c = GetParam();
    // The language is state shared by the whole process, since parseScripts is not given one. A
    // case with a null language therefore runs as en.lang; without this call it would inherit
    // whatever the case before it had set.
    setSystemLanguage(c.language ? c.language : "en.lang");
    std::vector<MenuItem> items;
    // The rows alone are judged: input that cannot be read has to show itself as an empty list.
    parseScripts(c.json, items);
    std::vector<std::string> names, launches;
    for (const MenuItem& item : items) {
        names.push_back(item.name);
        launches.push_back(item.launch);
        EXPECT_FALSE(item.selected);
    }
    // Comparing whole vectors checks the number and order of the rows as well as their text.
    EXPECT_EQ(names, c.names) << c.what;
    EXPECT_EQ(launches, c.launches) << c.what;
}

// Keys match in any letter case, and each field falls back to its plain key by itself. In the last
// case the name has no ch.lang form and stays Wifi, while launch takes wifi-cn.sh.
INSTANTIATE_TEST_SUITE_P(
    Languages, ScriptRows,
    ::testing::Values(
        ListCase{"ch.lang takes the label under NAME.CH.LANG",
                 "ch.lang",
                 R"([{"name":"Wifi","NAME.CH.LANG":"无线","launch":"wifi.sh"}])",
                 {"无线"},
                 {"wifi.sh"}},
        ListCase{"en.lang keeps the plain name beside a Chinese one",
                 "en.lang",
                 R"([{"name":"Wifi","name.ch.lang":"无线","launch":"wifi.sh"}])",
                 {"Wifi"},
                 {"wifi.sh"}},
        ListCase{"en.lang takes name.en.lang when there is one",
                 "en.lang",
                 R"([{"name":"Wifi","Name.En.Lang":"Wireless","launch":"wifi.sh"}])",
                 {"Wireless"},
                 {"wifi.sh"}},
        ListCase{
            "a plain key in any case", "ch.lang", R"([{"NAME":"Wifi","Launch":"wifi.sh"}])", {"Wifi"}, {"wifi.sh"}},
        ListCase{"the script name is looked up per language too",
                 "ch.lang",
                 R"([{"name":"Wifi","launch":"wifi.sh","launch.ch.lang":"wifi-cn.sh"}])",
                 {"Wifi"},
                 {"wifi-cn.sh"}}));

// A bad element costs its own row and not the list: of the eight elements in the skipping case,
// seven fail and Ok still appears. Strings are needed for both fields, so 7 as launch or 3 as name
// drops the element, whereas an empty string counts as present.
INSTANTIATE_TEST_SUITE_P(
    Elements, ScriptRows,
    ::testing::Values(
        ListCase{"rows in file order",
                 nullptr,
                 R"([{"name":"B","launch":"b.sh"},{"name":"A","launch":"a.sh"}])",
                 {"B", "A"},
                 {"b.sh", "a.sh"}},
        ListCase{"an object is no list", nullptr, R"({"name":"Wifi","launch":"wifi.sh"})", {}, {}},
        ListCase{"an empty object", nullptr, "{}", {}, {}}, ListCase{"not JSON at all", nullptr, "[{\"name\":", {}, {}},
        ListCase{"elements without both strings are skipped",
                 nullptr,
                 R"([{"name":"NoLaunch"},{"name":"Number","launch":7},{"launch":"x.sh"},"text",[1],null,)"
                 R"({"name":3,"launch":"n.sh"},{"name":"Ok","launch":"ok.sh"}])",
                 {"Ok"},
                 {"ok.sh"}},
        ListCase{"odd names are kept as rows; installing checks them",
                 nullptr,
                 R"([{"name":"Bad","launch":"../x.sh"},{"name":"Dot","launch":".."},{"name":"Empty","launch":""}])",
                 {"Bad", "Dot", "Empty"},
                 {"../x.sh", "..", ""}}));

}  // namespace
