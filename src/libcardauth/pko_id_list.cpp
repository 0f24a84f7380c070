#include "libcardauth/pko_id_list.h"

#include "foundation/basekit/error.h"
#include "foundation/basekit/logger.h"

namespace Tvl {

const char* PkoId::type_to_str(uint32_t type)
{
    switch (type) {
    case private_key:
        return "private_key";
    case public_key:
        return "public_key";
    case certificate:
        return "certificate";
    default:
        return "unknown";
    }
}

std::string PkoId::description() const
{
    return display_name + " [type=" + type_to_str(type) + ", key_type=" + std::to_string(key_type) + ", name=" + name +
        ", cluster_name=" + cluster_name + "]\n";
}

PkoIdScanner::PkoIdScanner(std::unique_ptr<CertKeyUsageFilter> filter)
    : filter(filter ? std::move(filter) : std::make_unique<CertKeyUsageFilter>())
{
    TVL_LOG(trace_trace) << "created PkoIdScanner object" << std::endl;
}

PkoIdScanner::~PkoIdScanner() { TVL_LOG(trace_trace) << "destroyed PkoIdScanner object" << std::endl; }

void PkoIdScanner::begin_scan(const char* start_line, const char* location)
{
    TVL_LOG(trace_info) << start_line << std::endl;
    if (!list)
        throw Error(ErrorCode(null_pointer), "no PkoIdList registered", location);
}

PkoIdList::PkoIdList() { TVL_LOG(trace_trace) << "created PkoIdList object" << std::endl; }

PkoIdList::~PkoIdList()
{
    objects_.clear();
    scanner_.reset();
    TVL_LOG(trace_trace) << "destroyed PkoIdList object" << std::endl;
}

void PkoIdList::scan(const std::string& pin)
{
    if (!scanner_)
        throw Error(
            ErrorCode(not_registered), "no scanner registered", TVL_LOCATION("pko_id_list", "Tvl::PkoIdList::scan"));
    clear();
    scanner_->list = this;
    scanner_->scan(pin);
}

std::unique_ptr<PkoId> PkoIdList::create(uint32_t type, uint32_t key_type, const std::string& name,
    const std::string& cluster_name, const std::string& display_name, std::unique_ptr<CertKeyUsage> key_usage)
{
    return std::make_unique<PkoId>(type, key_type, name, cluster_name, display_name, std::move(key_usage));
}

PkoId* PkoIdList::add(uint32_t type, uint32_t key_type, const std::string& name, const std::string& cluster_name,
    const std::string& display_name, std::unique_ptr<CertKeyUsage> key_usage)
{
    return append(create(type, key_type, name, cluster_name, display_name, std::move(key_usage)));
}

PkoId* PkoIdList::append(std::unique_ptr<PkoId> object)
{
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

PkoId* PkoIdList::find(uint32_t type, uint32_t key_type, const std::string& cluster_name) const
{
    for (const auto& object : objects_)
        if (object->type == type && object->key_type == key_type && object->cluster_name == cluster_name)
            return object.get();
    return nullptr;
}

PkoId* PkoIdList::find_first(uint32_t type) const { return find_next(type, nullptr); }

PkoId* PkoIdList::find_next(uint32_t type, const PkoId* after) const
{
    auto it = objects_.begin();
    if (after) {
        while (it != objects_.end() && it->get() != after)
            ++it;
        if (it == objects_.end())
            return nullptr;
        ++it;
    }
    for (; it != objects_.end(); ++it)
        if ((*it)->type == type)
            return it->get();
    return nullptr;
}

std::ostream& PkoIdList::print(std::ostream& out) const
{
    for (const auto& object : objects_)
        out << object->description();
    return out;
}

}  // namespace Tvl
