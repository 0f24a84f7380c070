// layout-bench NET: lays out a net of `node ID [CLUSTER]` and `link FROM TO` lines, nodes 100 x 43, left to
// right with straight links, and prints `node ID x y w h` (top left) and `link FROM TO x y x y ...`.
// With --time it prints only the seconds the layout took, the crossings it counted and the peak memory in KiB.

#include "netkit/net_layout.h"

#include <sys/resource.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// The next word of `line` from `at` on, empty at its end.
std::string_view word(std::string_view line, size_t& at)
{
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
        ++at;
    const size_t from = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r')
        ++at;
    return line.substr(from, at - from);
}

// " %.1f" for each value, as printf writes it, without printf's cost on nets of thousands of links.
void appendFixed(std::string& out, double value)
{
    char buffer[64];
    buffer[0] = ' ';
    const auto end = std::to_chars(buffer + 1, buffer + sizeof buffer, value, std::chars_format::fixed, 1).ptr;
    out.append(buffer, end);
}

}  // namespace

int main(int argc, char** argv)
{
    bool timeOnly = false;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--time") == 0)
            timeOnly = true;
        else
            path = argv[i];
    }
    if (!path) {
        std::cerr << "usage: layout-bench [--time] NET\n";
        return 2;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "layout-bench: cannot open " << path << "\n";
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    netkit::LayoutInput input;
    input.options.nodeGap = 30;
    input.options.layerGap = 60;
    input.options.clusterPad = 10;
    input.options.trackGap = 8;
    input.options.margin = 10;
    std::unordered_map<std::string, int> nodeIds, clusterIds;
    std::vector<std::string> names;
    std::vector<std::pair<std::string, std::string>> linkNames;
    auto nodeOf = [&](std::string_view id) {
        const auto [it, fresh] = nodeIds.try_emplace(std::string(id), int(input.nodes.size()));
        if (fresh) {
            input.nodes.push_back({QSizeF(100, 43)});
            names.emplace_back(id);
        }
        return it->second;
    };
    int lineNo = 0;
    for (size_t from = 0; from < text.size();) {
        const size_t end = std::min(text.find('\n', from), text.size());
        const std::string_view line(text.data() + from, end - from);
        from = end + 1;
        ++lineNo;
        size_t at = 0;
        const std::string_view kind = word(line, at);
        if (kind.empty() || kind[0] == '#')
            continue;
        const std::string_view a = word(line, at), b = word(line, at);
        if (kind == "node" && !a.empty()) {
            int cluster = -1;
            if (!b.empty()) {
                auto [it, fresh] = clusterIds.try_emplace(std::string(b), int(input.clusters.size()));
                if (fresh)
                    input.clusters.push_back({-1, QSizeF(60, 14)});
                cluster = it->second;
            }
            if (nodeIds.try_emplace(std::string(a), int(input.nodes.size())).second) {
                input.nodes.push_back({QSizeF(100, 43), netkit::NodeShape::Rectangle, cluster});
                names.emplace_back(a);
            }
        } else if (kind == "link" && !b.empty()) {
            const int from = nodeOf(a), to = nodeOf(b);
            input.links.push_back({from, to});
            linkNames.push_back({std::string(a), std::string(b)});
        } else {
            std::cerr << "layout-bench: line " << lineNo << " is neither a node nor a link\n";
            return 1;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    const auto result = netkit::layoutNet(input);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (timeOnly) {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%.3f %lld %ld\n", seconds, (long long)result.crossings, long(usage.ru_maxrss));
        return 0;
    }
    std::string out;
    for (size_t i = 0; i < result.nodes.size(); ++i) {
        const QRectF& r = result.nodes[i];
        out += "node " + names[i];
        for (const double value : {r.x(), r.y(), r.width(), r.height()})
            appendFixed(out, value);
        out += "\n";
    }
    for (size_t i = 0; i < result.links.size(); ++i) {
        out += "link " + linkNames[i].first + " " + linkNames[i].second;
        for (const QPointF& p : result.links[i].points) {
            appendFixed(out, p.x());
            appendFixed(out, p.y());
        }
        out += "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fprintf(stderr, "layout %.3f s, %lld crossings\n", seconds, (long long)result.crossings);
    return 0;
}
