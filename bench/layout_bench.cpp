// layout-bench NET: lays out a net of `node ID [CLUSTER]` and `link FROM TO` lines, nodes 100 x 43, left to
// right with straight links, and prints `node ID x y w h` (top left) and `link FROM TO x y x y ...`.
// With --time it prints only the seconds the layout took, the crossings it counted and the peak memory in KiB.

#include "netkit/net_layout.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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
    std::ifstream file(path);
    if (!file) {
        std::cerr << "layout-bench: cannot open " << path << "\n";
        return 1;
    }
    netkit::LayoutInput input;
    input.options.nodeGap = 30;
    input.options.layerGap = 60;
    input.options.clusterPad = 10;
    input.options.trackGap = 8;
    input.options.margin = 10;
    std::map<std::string, int> nodeIds, clusterIds;
    std::vector<std::string> names;
    std::vector<std::pair<std::string, std::string>> linkNames;
    std::string line;
    int lineNo = 0;
    while (std::getline(file, line)) {
        ++lineNo;
        std::istringstream in(line);
        std::string kind, a, b;
        if (!(in >> kind) || kind[0] == '#')
            continue;
        if (kind == "node" && in >> a) {
            netkit::LayoutNode node;
            node.size = QSizeF(100, 43);
            if (in >> b) {
                auto [it, fresh] = clusterIds.try_emplace(b, int(input.clusters.size()));
                if (fresh)
                    input.clusters.push_back({-1, QSizeF(60, 14)});
                node.cluster = it->second;
            }
            if (nodeIds.try_emplace(a, int(input.nodes.size())).second) {
                input.nodes.push_back(node);
                names.push_back(a);
            }
        } else if (kind == "link" && in >> a >> b) {
            for (const auto& id : {a, b})
                if (nodeIds.try_emplace(id, int(input.nodes.size())).second) {
                    input.nodes.push_back({QSizeF(100, 43)});
                    names.push_back(id);
                }
            input.links.push_back({nodeIds[a], nodeIds[b]});
            linkNames.push_back({a, b});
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
    char buffer[128];
    for (size_t i = 0; i < result.nodes.size(); ++i) {
        const QRectF& r = result.nodes[i];
        std::snprintf(buffer, sizeof buffer, " %.1f %.1f %.1f %.1f\n", r.x(), r.y(), r.width(), r.height());
        out += "node " + names[i] + buffer;
    }
    for (size_t i = 0; i < result.links.size(); ++i) {
        out += "link " + linkNames[i].first + " " + linkNames[i].second;
        for (const QPointF& p : result.links[i].points) {
            std::snprintf(buffer, sizeof buffer, " %.1f %.1f", p.x(), p.y());
            out += buffer;
        }
        out += "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fprintf(stderr, "layout %.3f s, %lld crossings\n", seconds, (long long)result.crossings);
    return 0;
}
