#pragma once
// The process-wide translation between the PC code page and the server's host (EBCDIC) code pages: 37 named
// tables, one selected at a time, each a single-byte table per direction and, for the East Asian pages, a grid
// of byte pairs per direction for the text between shift-out and shift-in. Tables other than the default are
// built from ICU on first selection and kept; translation itself is a look-up per byte in place.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A translation grid for byte pairs; a pair of zero bytes is a pair without translation.
struct DbcsTable {
    int32_t rows = 0;
    int32_t columns = 0;
    int32_t first_lead = 0;
    int32_t first_trail = 0;
    uint8_t substitute = 0;
    std::vector<uint8_t> entries;  // rows x columns pairs, row-major
    std::vector<uint8_t> lead_flags;  // one per row, or empty: every row's byte is a lead byte

    const uint8_t* find(uint8_t lead, uint8_t trail) const;
    bool is_lead(uint8_t byte) const;
};

class CodePageList {
public:
    static constexpr int table_count = 37;
    static CodePageList& instance();

    // All names joined by ";", the default first.
    const char* get_table_list();
    const char* table_name(int index) const;
    // 0 the default, 1 to 36 an entry; -1 and no change for any other index.
    int set_table(int index);
    int selected() const { return selected_; }

    // Single-byte translation in place; the mode flag is kept for the callers and changes nothing.
    void to_host(void* buffer, int32_t length, int mode = 0) const;
    void from_host(void* buffer, int32_t length, int mode = 0) const;
    // With double-byte runs: 0, 8 (a lead byte cut off by the end) or 12 (a pair without translation).
    int to_host_dbcs(void* buffer, int32_t length) const;
    int from_host_dbcs(void* buffer, int32_t length) const;
    // Marks around double-byte runs of a zero-terminated PC text: 0, -1 too long, -2 bad text, -3 no memory.
    int add_shift_marks(char* text, int32_t buffer_size);
    int strip_shift_marks(char* text, int32_t buffer_size) const;

    // Through the default table, whatever is selected: the hand-over answer of a serving process.
    static void base_to_host(char* buffer, int32_t length);

    const uint8_t* host_to_pc_table() const { return host_to_pc_; }
    const uint8_t* pc_to_host_table() const { return pc_to_host_; }

private:
    CodePageList();
    int translate_dbcs(uint8_t* data, int32_t length, const uint8_t* table, const DbcsTable* grid, bool to_host) const;

    uint8_t host_to_pc_[256];
    uint8_t pc_to_host_[256];
    std::shared_ptr<const DbcsTable> grid_to_pc_;
    std::shared_ptr<const DbcsTable> grid_to_host_;
    std::vector<char> work_;
    std::string list_text_;
    int selected_ = 0;
};

namespace codepage {

struct Tables {
    uint8_t host_to_pc[256];
    uint8_t pc_to_host[256];
    std::shared_ptr<const DbcsTable> grid_to_pc;
    std::shared_ptr<const DbcsTable> grid_to_host;
};

const char* entry_name(int index);
const uint8_t* default_host_to_pc();
// The tables of entry 1 to 36, built on first request and kept for the process.
const Tables& entry_tables(int index);

}  // namespace codepage
