#include "tables/table_texts.h"

QString TableString(TableText id)
{
    switch (id) {
    case TableText::OpenFailed:
        return QStringLiteral("Failed to open the document. It can't be read or its format is invalid.");
    case TableText::SaveFailed:
        return QStringLiteral("Failed to save the document. Please check the file name.");
    case TableText::FileCantBeOpened:
        return QStringLiteral("The file can't be opened.");
    case TableText::XlsxRowLimit:
        return QStringLiteral(
            "The table contains more rows than the limit of XLSX data format. Only 1048576  rows are created.");
    case TableText::OneDbidOnly:
        return QStringLiteral("Only one DBID is allowed. More DBID values in the same chart have no sense.");
    case TableText::SettingNotFound:
        return QStringLiteral("The setting of this graphical display was not found. Please make sure that you are "
                              "using the latest version of the application.");
    case TableText::TabularDiffers:
        return QStringLiteral("The tabular display differs from expected format. Extended functionality is disabled.");
    case TableText::TooManyGenerated:
        return QStringLiteral("Too many records have been generated. The resulting table is incomplete.");
    case TableText::Export:
        return QStringLiteral("Export");
    case TableText::HtmlFile:
        return QStringLiteral("HTML File");
    case TableText::CsvFile:
        return QStringLiteral("CSV File");
    case TableText::TxtFile:
        return QStringLiteral("TXT file");
    case TableText::JsonFile:
        return QStringLiteral("JSON file");
    case TableText::XmlFile:
        return QStringLiteral("XML file");
    case TableText::XlsxFile:
        return QStringLiteral("XLSX - Excel Workbook");
    case TableText::Subtable:
        return QStringLiteral("Subtable");
    case TableText::Expanded:
        return QStringLiteral("Expanded");
    case TableText::Grouped:
        return QStringLiteral("Grouped");
    case TableText::FieldFailed:
        return QStringLiteral("Failed to get a field value. It is corrupted or contains unsupported data type.");
    }
    return {};
}
