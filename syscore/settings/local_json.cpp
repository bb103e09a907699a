/*
 * Looks up JSON members with a preference for the current language: for "title" under "en.lang" it
 * tries "title.en.lang" first and then "title". Detaching, deleting and testing for a member go
 * through the same lookup, so they act on the member that a read would return. The language is
 * asked for on each lookup, so a change takes effect at once.
 */
#include "local_json.h"

#include <cctype>
#include <cstdio>

#include "lang.h"

namespace {

const size_t kLocalKeySize = 64;

// Writes key.<language> into out; false when it does not fit, so that no
// truncated key can match some other member.
bool composeLocalKey(const char* key, char* out, size_t size) {
    int length = snprintf(out, size, "%s.%s", key, getSystemLanguage());
    // snprintf returns the length the whole text needs, without the terminator, so a result equal
    // to size is already cut.
    if (length < 0 || static_cast<size_t>(length) >= size) {
        out[0] = '\0';
        return false;
    }
    return true;
}

bool namesMatch(const char* name, const char* key) {
    for (;; ++name, ++key) {
        // When one name is shorter, its terminator differs from the other's letter and ends the
        // loop, so neither is read past its end.
        if (tolower(static_cast<unsigned char>(*name)) != tolower(static_cast<unsigned char>(*key))) return false;
        if (*name == '\0') return true;
    }
}

cJSON* findMember(const cJSON* object, const char* key) {
    for (cJSON* member = object->child; member; member = member->next) {
        if (member->string && namesMatch(member->string, key)) return member;
    }
    return nullptr;
}

}  // namespace

const char* getLocalKey(const char* key) {
    // The buffer is shared by all calls: the next one overwrites the text, so copy it to keep it.
    // A key that does not fit gives an empty text.
    static char keyLocal[kLocalKeySize];
    composeLocalKey(key ? key : "", keyLocal, sizeof keyLocal);
    return keyLocal;
}

ZORVIK_LOCAL_JSON_API cJSON* cJSON_GetObjectItem(const cJSON* const object, const char* const string) {
    if (!object || !string) return nullptr;
    char localKey[kLocalKeySize];
    // A key too long for the buffer skips the language step but is still looked up as it stands.
    if (composeLocalKey(string, localKey, sizeof localKey)) {
        if (cJSON* member = findMember(object, localKey)) return member;
    }
    return findMember(object, string);
}

ZORVIK_LOCAL_JSON_API cJSON* cJSON_DetachItemFromObject(cJSON* object, const char* string) {
    // Takes out one member at most: with both "title.en.lang" and "title" present, the first call
    // removes the language's own and a second call the plain one.
    cJSON* member = cJSON_GetObjectItem(object, string);
    return member ? cJSON_DetachItemViaPointer(object, member) : nullptr;
}

ZORVIK_LOCAL_JSON_API void cJSON_DeleteItemFromObject(cJSON* object, const char* string) {
    // Deleting a member that is not there does nothing, since cJSON_Delete accepts null.
    cJSON_Delete(cJSON_DetachItemFromObject(object, string));
}

ZORVIK_LOCAL_JSON_API cJSON_bool cJSON_HasObjectItem(const cJSON* object, const char* string) {
    return cJSON_GetObjectItem(object, string) ? 1 : 0;
}
