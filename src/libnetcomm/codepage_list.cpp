#include "libnetcomm/codepage_list.h"

#include <cstring>

const uint8_t* DbcsTable::find(uint8_t lead, uint8_t trail) const
{
    int r = lead - first_lead;
    int c = trail - first_trail;
    if (r < 0 || c < 0 || r >= rows || c >= columns)
        return nullptr;
    return &entries[static_cast<size_t>((r * columns + c) * 2)];
}

bool DbcsTable::is_lead(uint8_t byte) const
{
    int r = byte - first_lead;
    if (r < 0 || r >= rows)
        return false;
    return lead_flags.empty() || lead_flags[static_cast<size_t>(r)] != 0;
}

CodePageList& CodePageList::instance()
{
    static CodePageList list;
    return list;
}

CodePageList::CodePageList() { set_table(0); }

const char* CodePageList::get_table_list()
{
    list_text_.clear();
    for (int i = 0; i < table_count; ++i) {
        if (i)
            list_text_ += ';';
        list_text_ += codepage::entry_name(i);
    }
    return list_text_.c_str();
}

const char* CodePageList::table_name(int index) const { return codepage::entry_name(index); }

int CodePageList::set_table(int index)
{
    if (index < 0 || index >= table_count)
        return -1;
    if (index == 0) {
        std::vector<char>().swap(work_);
        std::memcpy(host_to_pc_, codepage::default_host_to_pc(), 256);
        std::memset(pc_to_host_, 0, 256);
        for (int h = 0; h < 256; ++h)
            pc_to_host_[host_to_pc_[h]] = static_cast<uint8_t>(h);
        grid_to_pc_.reset();
        grid_to_host_.reset();
    } else {
        const codepage::Tables& t = codepage::entry_tables(index);
        std::memcpy(host_to_pc_, t.host_to_pc, 256);
        std::memcpy(pc_to_host_, t.pc_to_host, 256);
        grid_to_pc_ = t.grid_to_pc;
        grid_to_host_ = t.grid_to_host;
    }
    selected_ = index;
    return 0;
}

void CodePageList::to_host(void* buffer, int32_t length, int) const
{
    auto* p = static_cast<uint8_t*>(buffer);
    for (int32_t i = 0; i < length; ++i)
        p[i] = pc_to_host_[p[i]];
}

void CodePageList::from_host(void* buffer, int32_t length, int) const
{
    auto* p = static_cast<uint8_t*>(buffer);
    for (int32_t i = 0; i < length; ++i)
        p[i] = host_to_pc_[p[i]];
}

int CodePageList::translate_dbcs(
    uint8_t* p, int32_t length, const uint8_t* table, const DbcsTable* grid, bool to_host) const
{
    if (!grid) {
        for (int32_t i = 0; i < length; ++i)
            p[i] = table[p[i]];
        return 0;
    }
    const uint8_t shift_in = to_host ? 0x1E : 0x0E;
    const uint8_t shift_out = to_host ? 0x1F : 0x0F;
    int result = 0;
    bool run = false;
    for (int32_t i = 0; i < length; ++i) {
        uint8_t b = p[i];
        if (b == shift_in) {
            p[i] = to_host ? 0x0E : 0x1E;
            run = true;
        } else if (b == shift_out) {
            p[i] = to_host ? 0x0F : 0x1F;
            run = false;
        } else if (!run) {
            p[i] = table[b];
        } else {
            if (i + 1 >= length)
                return 8;
            const uint8_t* e = grid->find(p[i], p[i + 1]);
            uint8_t first = e ? e[0] : (to_host ? 0 : grid->substitute);
            uint8_t second = e ? e[1] : (to_host ? 0 : grid->substitute);
            if (first == 0 && second == 0) {
                first = second = 0xFF;
                result = 12;
            }
            p[i] = first;
            p[i + 1] = second;
            ++i;
        }
    }
    return result;
}

int CodePageList::to_host_dbcs(void* buffer, int32_t length) const
{
    return translate_dbcs(static_cast<uint8_t*>(buffer), length, pc_to_host_, grid_to_host_.get(), true);
}

int CodePageList::from_host_dbcs(void* buffer, int32_t length) const
{
    return translate_dbcs(static_cast<uint8_t*>(buffer), length, host_to_pc_, grid_to_pc_.get(), false);
}

int CodePageList::add_shift_marks(char* text, int32_t buffer_size)
{
    const DbcsTable* grid = grid_to_host_.get();
    if (!grid)
        return 0;
    auto* p = reinterpret_cast<const uint8_t*>(text);
    int32_t length = static_cast<int32_t>(strnlen(text, static_cast<size_t>(buffer_size)));
    if (length >= buffer_size)
        return -2;
    // First pass: the size of the marked text.
    int32_t size = 0;
    bool run = false;
    for (int32_t i = 0; i < length; ++i) {
        if (p[i] == 0x1E || p[i] == 0x1F)
            continue;
        if (grid->is_lead(p[i])) {
            if (i + 1 >= length)
                return -2;
            size += run ? 2 : 3;
            run = true;
            ++i;
        } else {
            size += run ? 2 : 1;
            run = false;
        }
    }
    size += run ? 1 : 0;
    if (size + 1 > buffer_size)
        return -1;
    try {
        if (static_cast<int32_t>(work_.size()) < size + 1)
            work_.resize(static_cast<size_t>(size + 1));
    } catch (const std::bad_alloc&) {
        return -3;
    }
    char* out = work_.data();
    int32_t n = 0;
    run = false;
    for (int32_t i = 0; i < length; ++i) {
        if (p[i] == 0x1E || p[i] == 0x1F)
            continue;
        if (grid->is_lead(p[i])) {
            if (!run)
                out[n++] = 0x1E;
            run = true;
            out[n++] = text[i];
            out[n++] = text[++i];
        } else {
            if (run)
                out[n++] = 0x1F;
            run = false;
            out[n++] = text[i];
        }
    }
    if (run)
        out[n++] = 0x1F;
    out[n] = 0;
    std::memcpy(text, out, static_cast<size_t>(n + 1));
    return 0;
}

int CodePageList::strip_shift_marks(char* text, int32_t buffer_size) const
{
    const DbcsTable* grid = grid_to_host_.get();
    if (!grid || buffer_size < 1)
        return 0;
    auto* p = reinterpret_cast<uint8_t*>(text);
    // A lead byte starts or continues a run whether marked or not, so the marks themselves carry nothing.
    int32_t out = 0;
    for (int32_t i = 0; i < buffer_size - 1 && p[i] != 0; ++i) {
        if (p[i] == 0x1E || p[i] == 0x1F)
            continue;
        if (grid->is_lead(p[i]) && i + 1 < buffer_size - 1 && p[i + 1] != 0) {
            p[out++] = p[i];
            p[out++] = p[++i];
            continue;
        }
        p[out++] = p[i];
    }
    if (out < buffer_size)
        p[out] = 0;
    return 0;
}

void CodePageList::base_to_host(char* buffer, int32_t length)
{
    uint8_t inverse[256];
    const uint8_t* table = codepage::default_host_to_pc();
    for (int h = 0; h < 256; ++h)
        inverse[table[h]] = static_cast<uint8_t>(h);
    for (int32_t i = 0; i < length; ++i)
        buffer[i] = static_cast<char>(inverse[static_cast<uint8_t>(buffer[i])]);
}
