/* Stand-in key library libckvl-1: its version, the interface check and a key table of our own. Crypt mode 1
   encrypts under keys formed from this table, so only peers that load this library read what it writes. */

#include <stdint.h>

#define KVL_API __attribute__((visibility("default")))

enum { keytab_size = 256 };

static unsigned char keytab[keytab_size];
static int keytab_ready;

/* A fixed table from a fixed xorshift sequence: the same on every load. */
static void fill_keytab(void)
{
    uint32_t x = 0x6b766c31u;
    for (int i = 0; i < keytab_size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        keytab[i] = (unsigned char)(x >> 11);
    }
    keytab_ready = 1;
}

KVL_API const char* kvl_get_version(void) { return "1.0.0 (stand-in)"; }

KVL_API int kvl_version_check(int if_version) { return if_version == 1 ? 0 : 1; }

KVL_API int64_t kvl_get_keytab_size(void) { return keytab_size; }

KVL_API const void* kvl_get_keytab(void)
{
    if (!keytab_ready)
        fill_keytab();
    return keytab;
}
