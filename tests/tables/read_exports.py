#!/usr/bin/env python3
"""Reads an export with a parser of Python's library and prints its table as JSON: {"rows": [[cell, ...], ...]}.

Usage: read_exports.py FORMAT FILE [SEPARATOR]. CSV is read as Windows-1252 bytes, HTML and XML as they declare
(the HTML by its meta charset, as a browser, else as Windows-1252), JSON as UTF-8, XLSX with openpyxl. XML gives the rows whole, as the file holds them; XLSX gives
numbers as numbers. FORMAT "declared" reads an XML or HTML file with Python's codec of the name it declares, strictly, and
gives {"text": ...} with CDATA marks dropped and references resolved.
"""
import csv
import html
import html.parser
import json
import re
import sys
import xml.etree.ElementTree as ET


def read_csv(path, separator):
    with open(path, encoding="cp1252", newline="") as f:
        return [row for row in csv.reader(f, delimiter=separator)]


class Cells(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows, self.cell = [], None

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th"):
            self.cell = ""

    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            text = self.cell.replace("\xa0", " ")
            self.rows[-1].append("" if text == " " else text)
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def read_html(path):
    with open(path, "rb") as f:
        data = f.read()
    declared = re.search(rb'<meta charset="([^"]+)">', data[:1024])
    parser = Cells()
    parser.feed(data.decode(declared.group(1).decode("ascii") if declared else "cp1252"))
    return parser.rows


def read_xml(path):
    root = ET.parse(path).getroot()
    assert root.tag == "qorin", root.tag
    rows = []
    for table in root.findall("table"):
        rows.append([table.get("id"), table.get("title")])
        rows.append([c.get("id") + ":" + c.get("pos") + ":" + c.get("len") + ":" + c.get("format")
                     for c in table.find("structure").findall("col")])
        text = table.find("data").text
        head, tail = "\n    \n", "\n    "
        assert text.startswith(head) and text.endswith(tail), repr(text)
        body = text[len(head):len(text) - len(tail)]
        rows.extend([line] for line in body.split("\n")[:-1])
    return rows


def read_json(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    rows = []
    for index, key in enumerate(data):
        assert key == str(index), key
        if not rows:
            rows.append(list(data[key].keys()))
        rows.append(list(data[key].values()))
    return rows


def read_xlsx(path):
    import openpyxl
    sheet = openpyxl.load_workbook(path).active
    return [[cell for cell in row] for row in sheet.iter_rows(values_only=True)]


def read_declared(path):
    with open(path, "rb") as f:
        data = f.read()
    declared = re.search(rb'<\?xml version="1.0" encoding="([^"]+)"|<meta charset="([^"]+)">', data[:1024])
    name = (declared.group(1) or declared.group(2)).decode("ascii")
    text = data.decode(name)
    return html.unescape(text.replace("<![CDATA[", "").replace("]]>", ""))


def main():
    if sys.argv[1] == "declared":
        print(json.dumps({"text": read_declared(sys.argv[2])}))
        return
    fmt, path = sys.argv[1], sys.argv[2]
    readers = {"csv": lambda: read_csv(path, sys.argv[3] if len(sys.argv) > 3 else ";"), "html": lambda: read_html(path),
               "xml": lambda: read_xml(path), "json": lambda: read_json(path), "xlsx": lambda: read_xlsx(path)}
    print(json.dumps({"rows": readers[fmt]()}))


if __name__ == "__main__":
    main()
