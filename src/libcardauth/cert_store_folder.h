#pragma once
// A named certificate store over a store folder (card_folders.h), opened for one scan or one engine call.

#include "libcardauth/card_folders.h"

#include <string>
#include <vector>

namespace Tvl {

class FolderCertStore {
public:
    // Fails with SysError when the store does not exist.
    explicit FolderCertStore(std::string name);
    ~FolderCertStore();
    FolderCertStore(const FolderCertStore&) = delete;
    FolderCertStore& operator=(const FolderCertStore&) = delete;

    const std::vector<CardFolders::StoreEntry>& entries() const { return entries_; }
    // First certificate whose subject contains the text, ignoring case; null when none does.
    const CardFolders::StoreEntry* find_by_subject(const std::string& text) const
    {
        return CardFolders::find_by_subject(entries_, text);
    }
    // "subject='...'; issuer='...'"
    static std::string describe(const CardFolders::StoreEntry& entry);

private:
    std::string name_;
    std::vector<CardFolders::StoreEntry> entries_;
};

}  // namespace Tvl
