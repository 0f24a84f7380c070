#pragma once
// The texts the chart wizards show, as the users know them.

#include <QString>

namespace WizardText {
// The sheet and the list pages.
inline QString Back() { return QStringLiteral("Back"); }
inline QString Next() { return QStringLiteral("Next"); }
inline QString Finish() { return QStringLiteral("Finish"); }
inline QString Cancel() { return QStringLiteral("Cancel"); }
inline QString Automatic() { return QStringLiteral("Automatic"); }
inline QString Add() { return QStringLiteral("Add"); }
inline QString Update() { return QStringLiteral("Update"); }
inline QString Delete() { return QStringLiteral("Delete"); }
inline QString Up() { return QStringLiteral("Up"); }
inline QString Down() { return QStringLiteral("Down"); }
inline QString Value() { return QStringLiteral("Value"); }
inline QString Description() { return QStringLiteral("Description"); }
inline QString Color() { return QStringLiteral("Color"); }

// Page titles.
inline QString SelectDataFields() { return QStringLiteral("Select data fields"); }
inline QString DefineSegments() { return QStringLiteral("Define segments"); }
inline QString AdditionalOptions() { return QStringLiteral("Set additional options"); }
inline QString DefineBundles() { return QStringLiteral("Define bundles"); }
inline QString DefineSeveralSeries() { return QStringLiteral("Define one or more series"); }
inline QString DefineSeries() { return QStringLiteral("Define series"); }

// Faults shared by the pages.
inline QString NoValue() { return QStringLiteral("The value is not specified."); }
inline QString NoDescription() { return QStringLiteral("The description is not specified."); }
inline QString NoColour() { return QStringLiteral("The color is not specified."); }
inline QString NoLegendPosition() { return QStringLiteral("The legend position is not selected."); }
inline QString NoFontSize() { return QStringLiteral("The font size is not selected."); }
inline QString EmptyEditedName()
{
    return QStringLiteral("The name can't be empty when you are editing an existing chart. Please enter it.");
}

// The pie wizard.
inline QString NoSumField() { return QStringLiteral("No field is selected."); }
inline QString NoSegmentField() { return QStringLiteral("No segment field is selected."); }
inline QString NoSegmentAssignment() { return QStringLiteral("The segment assignment method is not selected."); }
inline QString NoExplosion() { return QStringLiteral("The explosion level is not specified."); }
inline QString SegmentValueRefused()
{
    return QStringLiteral("You have entered a value that is not compatible with the format of the segment data "
                          "field. The requested format is:");
}
inline QString SegmentTwice()
{
    return QStringLiteral("There already exists a segment with the same value or description.");
}
inline QString NoSegments() { return QStringLiteral("Please add at least one segment."); }

// The bar wizard.
inline QString NoBarSumField() { return QStringLiteral("No sum field is selected."); }
inline QString NoBundleField() { return QStringLiteral("No bundle field is selecetd."); }
inline QString NoBundleAssignment() { return QStringLiteral("No bundle assignment is selected."); }
inline QString NoSeriesField() { return QStringLiteral("No series field is selected."); }
inline QString NoBundleFormat() { return QStringLiteral("The format of the bundle field is not selected."); }
inline QString BundleValueRefused()
{
    return QStringLiteral("You have entered a value that is not compatible with the format of the bundle data "
                          "field. The requested format is:");
}
inline QString BundleTwice()
{
    return QStringLiteral("There already exists a bundle with the same value or description.");
}
inline QString NoBundles() { return QStringLiteral("Please add at least one bundle."); }
inline QString SeriesValueRefused()
{
    return QStringLiteral("You have entered a value that is not compatible with the format of the series data "
                          "field. The requested format is:");
}
inline QString SeriesTwice()
{
    return QStringLiteral("There already exists series with the same value or description.");
}
inline QString NoSeries() { return QStringLiteral("Please add at least one series."); }
inline QString ValueAndLegendTogether()
{
    return QStringLiteral("Both the value and the legend must be specified or both of them must be empty.");
}
inline QString AllValuesOrNone()
{
    return QStringLiteral("All values must be entered or all of them must be empty. It is not allowed to specify "
                          "only values for some series.");
}
inline QString NoSeriesColour() { return QStringLiteral("No color is selected."); }
}  // namespace WizardText
