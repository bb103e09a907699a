// Which translated texts may stand in for a built-in one that callers use
// as a printf format.
#include "text_format.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFormat, TranslationsMustTakeTheBuiltInArguments) {
    struct Case {
        const char* builtIn;
        const char* translated;
        bool same;
    } cases[] = {
        {"Record %d/%d", "Partie %i/%i", false},  // another conversion letter
        {"%02d/%02d", "%d de %d", true},          // width and flags take no argument
        {"%d", "%'d", true},
        {"%d", "%*d", false},           // a star takes one more
        {"%d %d", "%2$d %1$d", false},  // positional arguments
        {"100%%", "cent pour cent", true},
        {"slot%d", "slot%ld", false},
        {"slot%d", "slot%", false},
        {"%d Games", "%s Spiele", false},
        {"Power off in %d seconds", "%d%% %d", false},
        {"load fail", "échec %n", false},  // %n writes through an argument
        {"OK", "100%", true},              // a text cut off at '%' converts nothing
        {"OK", "100%*", false},            // but its star still reads an argument
        {"Game", "Spiel", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_format::sameArguments(c.builtIn, c.translated), c.same) << c.builtIn << " / " << c.translated;
    }
}

TEST(TextFormat, SignatureListsWhatEachConversionReads) {
    EXPECT_EQ(text_format::signature("%-5.2lf and %*s, %zu%%"), "lf *s zu ");
    EXPECT_EQ(text_format::signature(nullptr), "");
}

}  // namespace
