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
    // A thumbprint picks that very entry; any other text the first whose subject contains it, ignoring case.
    const CardFolders::StoreEntry* find(const std::string& name) const
    {
        return CardFolders::find_in_store(entries_, name);
    }
    // "subject='...'; issuer='...'"
    static std::string describe(const CardFolders::StoreEntry& entry);

private:
    std::string name_;
    std::vector<CardFolders::StoreEntry> entries_;
};

}  // namespace Tvl
