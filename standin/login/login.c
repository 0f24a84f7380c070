/* libumrodbc.so for the stand-in: libnetcomm's server side asks it whether a logon is valid. The one
   account is the stand-in's STANDIN_USER and STANDIN_PASSWORD; 0 means valid. */
#include <stdlib.h>
#include <string.h>

static int same(const char* a, const char* b)
{
    size_t la = strlen(a), lb = strlen(b);
    unsigned char diff = (unsigned char)(la != lb);
    for (size_t i = 0; i < la && i < lb; ++i)
        diff |= (unsigned char)(a[i] ^ b[i]);
    return diff == 0;
}

__attribute__((visibility("default"))) int ODBCCheckLogin(const char* db, const char* user, const char* password)
{
    const char* wanted_user = getenv("STANDIN_USER");
    const char* wanted_password = getenv("STANDIN_PASSWORD");
    (void)db;
    if (!wanted_user || !wanted_password || !user || !password || !*wanted_user)
        return 1;
    return same(user, wanted_user) && same(password, wanted_password) ? 0 : 1;
}
