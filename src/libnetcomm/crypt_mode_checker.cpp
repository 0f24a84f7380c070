#include "libnetcomm/crypt_mode_checker.h"

#include "libnetcomm/karvex.h"
#include "libnetcomm/libvanta/logger.h"

#include <algorithm>
#include <cstdlib>

CryptModeChecker::CryptModeChecker(const char* list)
{
    std::string text = list ? list : "";
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string piece = text.substr(start, end - start);
        const bool digits = !piece.empty() && piece.size() < 10 &&
            std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digits) {
            const int mode = std::atoi(piece.c_str());
            if (mode == 1 || mode == 3 || mode == 4)
                modes_.push_back(mode);
            else
                KV_WARN("CryptModeChecker::CryptModeChecker", "specified crypt mode %d is not supported\n", mode);
        }
        start = end + 1;
    }
}

bool CryptModeChecker::accepts(int mode) const { return std::find(modes_.begin(), modes_.end(), mode) != modes_.end(); }

void CryptModeChecker::print() const
{
    std::string text;
    for (int mode : modes_)
        text += (text.empty() ? "" : ",") + std::to_string(mode);
    KV_INFO("CryptModeChecker::print", "supported crypt modes: %s\n", text.c_str());
}
