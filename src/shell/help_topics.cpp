#include "shell/help_topics.h"

#include <QDir>
#include <QFileInfo>

namespace help {

namespace {
const Topic kTopics[] = {
    {"hlp_details", 100},
    {"hlp_displays_barcharts", 102},
    {"hlp_displays_explorers", 103},
    {"hlp_displays_filters", 104},
    {"hlp_displays_netplans", 105},
    {"hlp_displays_tables", 106},
    {"hlp_legend_bar", 110},
    {"hlp_output_bar", 112},
    {"hlp_search", 113},
    {"hlp_search_result", 114},
    {"hlp_ui_ribbon_file_export", 122},
    {"hlp_ui_ribbon_file_print", 124},
    {"hlp_ui_ribbon_home_connect", 126},
    {"hlp_ui_ribbon_home_opt", 127},
    {"hlp_ui_ribbon_home_opt_bar_data", 129},
    {"hlp_ui_ribbon_home_opt_bar_styles", 130},
    {"hlp_ui_ribbon_home_opt_gen_basic", 132},
    {"hlp_ui_ribbon_home_opt_gen_netplan", 133},
    {"hlp_ui_ribbon_home_opt_net", 134},
    {"hlp_ui_ribbon_home_opt_net_graph", 135},
    {"hlp_ui_ribbon_home_opt_net_link", 136},
    {"hlp_ui_ribbon_home_opt_net_node", 137},
    {"hlp_ui_ribbon_table_fnc", 144},
    {"hlp_ui_ribbon_table_layout", 145},
    {"hlp_ui_workspace", 149},
    {"hlp_browse", 150},
    {"hlp_scripts_cmd", 153},
    {"hlp_ui_ribbon_script", 156},
    {"hlp_ui_ribbon_script_varset", 160},
    {"hlp_first_steps", 194},
    {"hlp_ui_ribbon_home_opt_gen_table", 196},
    {"hlp_charts_bar_bundles", 201},
    {"hlp_charts_bar_data", 202},
    {"hlp_charts_bar_multi", 203},
    {"hlp_charts_bar_options", 204},
    {"hlp_charts_bar_single", 205},
    {"hlp_charts_line_const", 207},
    {"hlp_charts_line_data", 208},
    {"hlp_charts_line_interline", 209},
    {"hlp_charts_line_multi", 210},
    {"hlp_charts_line_options", 211},
    {"hlp_charts_line_single", 212},
    {"hlp_charts_line_vertical", 213},
    {"hlp_charts_pie_data", 215},
    {"hlp_charts_pie_options", 216},
    {"hlp_charts_pie_segment", 217},
    {"hlp_displays_chart", 219},
    {"hlp_ui_ribbon_table_chart", 228},
};
}  // namespace

std::span<const Topic> AllTopics() { return kTopics; }

const Topic* FindTopic(const QString& name)
{
    for (const Topic& topic : kTopics)
        if (name == QLatin1String(topic.name))
            return &topic;
    return nullptr;
}

int ContextOf(const QString& name)
{
    const Topic* topic = FindTopic(name);
    return topic ? topic->context : 0;
}

Files ChooseFiles(const QString& helpFormat, const QString& programFolder)
{
    const QDir folder(programFolder);
    if (helpFormat == QLatin1String("PDF"))
        return {QStringLiteral("PDF"), folder.filePath(QStringLiteral("qorin.pdf"))};
    if (helpFormat == QLatin1String("HTML"))
        return {QStringLiteral("HTML"), folder.filePath(QStringLiteral("Html/index.html"))};
    return {QStringLiteral("CHM"), folder.filePath(QStringLiteral("qorin.chm"))};
}

QUrl Address(const Files& files, const QString& topic)
{
    QUrl url = QUrl::fromLocalFile(files.file);
    if (files.kind == QLatin1String("HTML") && !topic.isEmpty())
        url.setQuery(topic + QStringLiteral(".html"));
    return url;
}

QString PagePath(const Files& files, const QString& topic)
{
    if (files.kind == QLatin1String("HTML") && !topic.isEmpty()) {
        const QString page = QFileInfo(files.file).dir().filePath(topic + QStringLiteral(".html"));
        if (QFileInfo::exists(page))
            return QDir::toNativeSeparators(page);
    }
    return QDir::toNativeSeparators(files.file);
}

}  // namespace help
