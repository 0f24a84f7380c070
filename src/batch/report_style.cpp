// The built-in style sheet of script reports: one style element that every page header takes unchanged.
#include "batch/html_report.h"

namespace {

// One colour class of the report tables: table and cell border, cell background, background under the
// pointer, header background (a flat colour, and for old engines a gradient from it to `gradientEnd`) and
// header text. Cell text is black in every class.
struct ColourClass {
    const char* name;
    const char* border;
    const char* cell;
    const char* hover;
    const char* header;
    const char* gradientEnd;
    const char* headerText;
};

constexpr ColourClass kColourClasses[] = {
    {"white", "#000000", "#ffffff", "#ffffff", "#ededed", "#ededed", "#000000"},
    {"gray", "#000000", "#e2e2e2", "#c9c9c9", "#999999", "#999999", "#000000"},
    {"green", "#3f7f00", "#d4ffaa", "#b1e27f", "#5fbf00", "#5fbf00", "#ffffff"},
    {"blue", "#000000", "#d1e5f9", "#a7cbef", "#005fbf", "#005fbf", "#ffffff"},
    {"red", "#000000", "#f4adad", "#ed9090", "#fc2828", "#fc2828", "#ffffff"},
    {"yellow", "#000000", "#ffffbc", "#ffff7c", "#ffff00", "#ffff00", "#000000"},
    {"brown", "#000000", "#bc9c7e", "#b28860", "#845d39", "#845d39", "#ffffff"},
    {"pink", "#000000", "#ffbfff", "#ea9dea", "#ed00ed", "#ed00ed", "#ffffff"},
    {"cyan", "#000000", "#aef9f9", "#7ff4f4", "#02e5e5", "#02e5e5", "#000000"},
    {"orange", "#000000", "#fcd1a9", "#efae70", "#ff7f00", "#c96c16", "#ffffff"},
    {"violet", "#000000", "#aaaaff", "#9b9bff", "#7f00ff", "#7f00ff", "#ffffff"},
};

QString ColourRules(const ColourClass& c)
{
    return QStringLiteral(R"css(.%1 table {
	border-color: %2;
}
.%1 td {
	background-color: %3;
	border-color: %2;
	color: #000000;
}
.%1 tr:hover td {
	background-color: %4;
}
.%1 th {
	background: -o-linear-gradient(bottom, %5 5%, %6 100%);
	background: -webkit-gradient(linear, left top, left bottom, color-stop(0.05, %5), color-stop(1, %6));
	background: -moz-linear-gradient(center top, %5 5%, %6 100%);
	filter: progid:DXImageTransform.Microsoft.gradient(startColorstr="%5", endColorstr="%6");
	background-color: %5;
	color: %7;
	border-color: %2;
}
)css")
        .arg(QLatin1String(c.name), QLatin1String(c.border), QLatin1String(c.cell), QLatin1String(c.hover),
            QLatin1String(c.header), QLatin1String(c.gradientEnd), QLatin1String(c.headerText));
}

QString BuildSheet()
{
    QString sheet = QStringLiteral(R"css(<style type="text/css">
.table table {
	font-family: Arial;
	white-space: nowrap;
	border-collapse: separate;
	border-spacing: 0;
	height: 100%;
	margin: 0px;
	padding: 0px;
	-moz-box-shadow: 5px 5px 5px #AAA;
	-webkit-box-shadow: 5px 5px 5px #AAA;
	box-shadow: 5px 5px 5px #AAA;
	border: 1px solid;
	-moz-border-radius-bottomleft: 0px;
	-webkit-border-bottom-left-radius: 0px;
	border-bottom-left-radius: 0px;
	-moz-border-radius-bottomright: 0px;
	-webkit-border-bottom-right-radius: 0px;
	border-bottom-right-radius: 0px;
	-moz-border-radius-topright: 0px;
	-webkit-border-top-right-radius: 0px;
	border-top-right-radius: 0px;
	-moz-border-radius-topleft: 0px;
	-webkit-border-top-left-radius: 0px;
	border-top-left-radius: 0px;
}
.table td {
	vertical-align: middle;
	border: 1px solid;
	border-width: 0px 1px 1px 0px;
	text-align: left;
	padding: 3px 5px;
	font-size: 12px;
	font-weight: normal;
}
.table td.right, .table th.right {
	text-align: right;
}
.table th {
	border-width: 0px 1px 1px 0px;
	text-align: left;
	font-size: 14px;
	font-weight: bold;
	padding: 5px;
}
.table tr:last-child td {
	border-width: 0px 1px 0px 0px;
}
.table tr td:last-child {
	border-width: 0px 0px 1px 0px;
}
.table tr:last-child td:last-child {
	border-width: 0px;
}
.table tr:first-child th:first-child {
	border-width: 0px 1px 1px 0px;
}
.table tr:first-child th:last-child {
	border-width: 0px 0px 1px 0px;
}
.table tr:last-child th:first-child {
	border-width: 0px 1px 0px 0px;
}
.table tr:first-child th:first-child {
	-moz-border-radius-topleft: 0px;
	-webkit-border-top-left-radius: 0px;
	border-top-left-radius: 0px;
}
.table tr:first-child th:last-child {
	-moz-border-radius-topright: 0px;
	-webkit-border-top-right-radius: 0px;
	border-top-right-radius: 0px;
}
.table tr:last-child td:first-child {
	-moz-border-radius-bottomleft: 0px;
	-webkit-border-bottom-left-radius: 0px;
	border-bottom-left-radius: 0px;
}
.table tr:last-child td:last-child {
	-moz-border-radius-bottomright: 0px;
	-webkit-border-bottom-right-radius: 0px;
	border-bottom-right-radius: 0px;
}
)css");
    for (const ColourClass& colour : kColourClasses)
        sheet += ColourRules(colour);
    sheet += QStringLiteral(R"css(.source td {
	font-family: courier new;
	border-spacing: 0px 5px;
	border-width: 0px;
}
.source tr td:first-child {
	border-color: #bbb;
	border-width: 0px 1px 0px 0px;
}
.source tr td:last-child {
	border-width: 0px;
}
p {
	font-size: 11pt;
	font-weight: bold;
}
.imgnet {
	background-color: #ffffff;
	-moz-box-shadow: 5px 5px 5px #AAA;
	-webkit-box-shadow: 5px 5px 5px #AAA;
	box-shadow: 5px 5px 5px #AAA;
	border: 1px solid;
	display: inline-block;
	padding: 30px;
}
.imgbar {
	background-color: #ffffff;
	-moz-box-shadow: 5px 5px 5px #AAA;
	-webkit-box-shadow: 5px 5px 5px #AAA;
	box-shadow: 5px 5px 5px #AAA;
	border: 1px solid;
	display: inline-block;
	padding: 0px;
}
</style>)css");
    return sheet;
}

}  // namespace

const QString& ReportStyleSheet()
{
    static const QString sheet = BuildSheet();
    return sheet;
}
