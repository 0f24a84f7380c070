#pragma once
// The crypt modes a server accepts, in the order its INI file lists them; only 1, 3 and 4 are kept.

#include <string>
#include <vector>

class CryptModeChecker {
public:
    explicit CryptModeChecker(const char* list);
    bool accepts(int mode) const;
    void print() const;
    const std::vector<int>& modes() const { return modes_; }

private:
    std::vector<int> modes_;
};
