// Built twice: linked against the probe library before libcjson, and
// loading it privately with dlopen after libcjson.
#include <cjson/cJSON.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace {

typedef const char* (*ProbeLookup)(const cJSON*, const char*);

const char kDocument[] = R"({"title":"plain","title.en.lang":"english"})";

std::string hostLookup(const cJSON* object) {
    const cJSON* member = cJSON_GetObjectItem(object, "title");
    return cJSON_IsString(member) ? member->valuestring : "null";
}

TEST(LocalJsonLibraryTest, LibraryKeepsItsLocalisedLookup) {
    cJSON* document = cJSON_Parse(kDocument);
    ASSERT_NE(document, nullptr);
    void* handle = dlopen(PROBE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto probeLookup = reinterpret_cast<ProbeLookup>(dlsym(handle, "probeLookup"));
    ASSERT_NE(probeLookup, nullptr);

    EXPECT_STREQ(probeLookup(document, "title"), "english");
#ifdef PROBE_LINKED
    // A program linked against the library gets the localised lookup too.
    EXPECT_EQ(hostLookup(document), "english");
#else
    // A program that only loads it keeps libcjson's plain lookup.
    EXPECT_EQ(hostLookup(document), "plain");
#endif
    dlclose(handle);
    cJSON_Delete(document);
}

}  // namespace
