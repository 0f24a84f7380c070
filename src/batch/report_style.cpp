// The built-in style sheet of script reports: one style element that every page header takes unchanged.
#include "batch/html_report.h"

const QString& ReportStyleSheet()
{
    static const QString sheet = QStringLiteral(R"css(<style type="text/css">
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
.white table {
	border-color: #000000;
}
.white td {
	background-color: #ffffff;
	border-color: #000000;
	color: #000000;
}
.white tr:hover td {
	background-color: #ffffff;
}
.white th {
	background: -o-linear-gradient(bottom, #ededed 5%, #ededed 100%);
	background: -webkit-gradient(linear, left top, left bottom, color-stop(0.05, #ededed), color-stop(1, #ededed));
	background: -moz-linear-gradient(center top, #ededed 5%, #ededed 100%);
	filter: progid:DXImageTransform.Microsoft.gradient(startColorstr="#ededed", endColorstr="#ededed");
	background-color: #ededed;
	color: #000000;
	border-color: #000000;
}
.gray table {
	border-color: #000000;
}
.gray td {
	background-color: #e2e2e2;
	border-color: #000000;
	color: #000000;
}
.gray tr:hover td {
	background-color: #c9c9c9;
}
.gray th {
	background: -o-linear-gradient(bottom, #999999 5%, #999999 100%);
	background: -webkit-gradient(linear, left top, left bottom, color-stop(0.05, #999999), color-stop(1, #999999));
	background: -moz-linear-gradient(center top, #999999 5%, #999999 100%);
	filter: progid:DXImageTransform.Microsoft.gradient(startColorstr="#999999", endColorstr="#999999");
	background-color: #999999;
	color: #000000;
	border-color: #000000;
}
.green table {
	border-color: #3f7f00;
}
.green td {
	background-color: #d4ffaa;
	border-color: #3f7f00;
	color: #000000;
}
.green tr:hover td {
	background-color: #b1e27f;
}
.green th {
	background: -o-linear-gradient(bottom, #5fbf00 5%, #5fbf00 100%);
	background: -webkit-gradient(linear, left top, left bottom, color-stop(0.05, #5fbf00), color-stop(1, #5fbf00));
	background: -moz-linear-gradient(center top, #5fbf00 5%, #5fbf00 100%);
	filter: progid:DXImageTransform.Microsoft.gradient(startColorstr="#5fbf00", endColorstr="#5fbf00");
	background-color: #5fbf00;
	color: #ffffff;
	border-color: #3f7f00;
}
.blue table {
	border-color: #000000;
}
.blue td {
	background-color: #d1e5f9;
	border-color: #000000;
	color: #000000;
}
.blue tr:hover td {
	background-color: #a7cbef;
}
.blue th {
	background: -o-linear-gradient(bottom, #005fbf 5%, #005fbf 100%);
	background: -webkit-gradient(linear, left top, left bottom, color-stop(0.05, #005fbf), color-stop(1, #005fbf));
	background: -moz-linear-gradient(center top, #005fbf 5%, #005fbf 100%);
	filter: progid:DXImageTransform.Microsoft.gradient(startColorstr="#005fbf", endColorstr="#005fbf");
	background-color: #005fbf;
	color: #ffffff;
	border-color: #000000;
}
.red table {
	border-color: #000000;
}
.red td {
	background-color: #f4adad;
	border-color: #000000;
	color: #000000;
}
.red tr:hover td {
	background-color: #ed9090;
}
.red th {
	background: -o-linear-gradient(bottom, #fc2828 5%, #fc2828 100%);
	background: -webkit-gradient(linear, left top, left bottom, color-stop(0.05, #fc2828), color-stop(1, #fc2828));
	background: -moz-linear-gradient(center top, #fc2828 5%, #fc2828 100%);
	filter: progid:DXImageTransform.Microsoft.gradient(startColorstr="#fc2828", endColorstr="#fc2828");
	background-color: #fc2828;
	color: #ffffff;
	border-color: #000000;
}
.yellow table {
	border-color: #000000;
}
.yellow td {
	background-color: #ffffbc;
	border-color: #000000;
	color: #000000;
}
.yellow tr:hover td {
	background-color: #ffff7c;
}
.yellow th {
	background: -o-linear-gradient(bottom, #ffff00 5%, #ffff00 100%);
	background: -webkit-gradient(linear, left top, left bottom, color-stop(0.05, #ffff00), color-stop(1, #ffff00));
	background: -moz-linear-gradient(center top, #ffff00 5%, #ffff00 100%);
	filter: progid:DXImageTransform.Microsoft.gradient(startColorstr="#ffff00", endColorstr="#ffff00");
	background-color: #ffff00;
	color: #000000;
	border-color: #000000;
}
.brown table {
	border-color: #000000;
}
.brown td {
	background-color: #bc9c7e;
	border-color: #000000;
	color: #000000;
}
.brown tr:hover td {
	background-color: #b28860;
}
.brown th {
	background: -o-linear-gradient(bottom, #845d39 5%, #845d39 100%);
	background: -webkit-gradient(linear, left top, left bottom, color-stop(0.05, #845d39), color-stop(1, #845d39));
	background: -moz-linear-gradient(center top, #845d39 5%, #845d39 100%);
	filter: progid:DXImageTransform.Microsoft.gradient(startColorstr="#845d39", endColorstr="#845d39");
	background-color: #845d39;
	color: #ffffff;
	border-color: #000000;
}
.pink table {
	border-color: #000000;
}
.pink td {
	background-color: #ffbfff;
	border-color: #000000;
	color: #000000;
}
.pink tr:hover td {
	background-color: #ea9dea;
}
.pink th {
	background: -o-linear-gradient(bottom, #ed00ed 5%, #ed00ed 100%);
	background: -webkit-gradient(linear, left top, left bottom, color-stop(0.05, #ed00ed), color-stop(1, #ed00ed));
	background: -moz-linear-gradient(center top, #ed00ed 5%, #ed00ed 100%);
	filter: progid:DXImageTransform.Microsoft.gradient(startColorstr="#ed00ed", endColorstr="#ed00ed");
	background-color: #ed00ed;
	color: #ffffff;
	border-color: #000000;
}
.cyan table {
	border-color: #000000;
}
.cyan td {
	background-color: #aef9f9;
	border-color: #000000;
	color: #000000;
}
.cyan tr:hover td {
	background-color: #7ff4f4;
}
.cyan th {
	background: -o-linear-gradient(bottom, #02e5e5 5%, #02e5e5 100%);
	background: -webkit-gradient(linear, left top, left bottom, color-stop(0.05, #02e5e5), color-stop(1, #02e5e5));
	background: -moz-linear-gradient(center top, #02e5e5 5%, #02e5e5 100%);
	filter: progid:DXImageTransform.Microsoft.gradient(startColorstr="#02e5e5", endColorstr="#02e5e5");
	background-color: #02e5e5;
	color: #000000;
	border-color: #000000;
}
.orange table {
	border-color: #000000;
}
.orange td {
	background-color: #fcd1a9;
	border-color: #000000;
	color: #000000;
}
.orange tr:hover td {
	background-color: #efae70;
}
.orange th {
	background: -o-linear-gradient(bottom, #ff7f00 5%, #c96c16 100%);
	background: -webkit-gradient(linear, left top, left bottom, color-stop(0.05, #ff7f00), color-stop(1, #c96c16));
	background: -moz-linear-gradient(center top, #ff7f00 5%, #c96c16 100%);
	filter: progid:DXImageTransform.Microsoft.gradient(startColorstr="#ff7f00", endColorstr="#c96c16");
	background-color: #ff7f00;
	color: #ffffff;
	border-color: #000000;
}
.violet table {
	border-color: #000000;
}
.violet td {
	background-color: #aaaaff;
	border-color: #000000;
	color: #000000;
}
.violet tr:hover td {
	background-color: #9b9bff;
}
.violet th {
	background: -o-linear-gradient(bottom, #7f00ff 5%, #7f00ff 100%);
	background: -webkit-gradient(linear, left top, left bottom, color-stop(0.05, #7f00ff), color-stop(1, #7f00ff));
	background: -moz-linear-gradient(center top, #7f00ff 5%, #7f00ff 100%);
	filter: progid:DXImageTransform.Microsoft.gradient(startColorstr="#7f00ff", endColorstr="#7f00ff");
	background-color: #7f00ff;
	color: #ffffff;
	border-color: #000000;
}
.source td {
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
