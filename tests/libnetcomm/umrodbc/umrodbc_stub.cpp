// The outside login-check library of a serving process, for tests only: it accepts the password "pw-" followed
// by the user id, and writes which of its two forms was called, with what, to the file UMRODBC_STUB_TRACE names.

#include <cstdio>
#include <cstdlib>
#include <string>

#define UMRODBC_API __attribute__((visibility("default")))

namespace {

int check(const char* form, const char* tns, const char* db, const char* user, const char* password)
{
    if (const char* path = std::getenv("UMRODBC_STUB_TRACE")) {
        if (std::FILE* file = std::fopen(path, "a")) {
            std::fprintf(file, "%s tns=%s db=%s user=%s\n", form, tns, db, user);
            std::fclose(file);
        }
    }
    return password && user && std::string(password) == std::string("pw-") + user ? 0 : 1;
}

}  // namespace

UMRODBC_API int ODBCCheckLogin(const char* db, const char* user, const char* password)
{
    return check("three", "", db, user, password);
}

UMRODBC_API int ODBCCheckLogin(const char* tns, const char* db, const char* user, const char* password)
{
    return check("four", tns, db, user, password);
}
