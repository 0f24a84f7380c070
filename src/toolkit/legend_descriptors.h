#pragma once
// What a view hands the legend pane: one descriptor per kind of legend, each owning a copy of what it
// shows, so that the pane keeps clones and can tell an unchanged legend from a new one without drawing.

#include "config/bar_definitions.h"
#include "config/definition_records.h"

#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace legend {

// The kinds, which are also the legend pane's tab indices.
enum Kind : int { Text = 0, Nodes = 1, Links = 2, Bars = 3 };

class CLegendDescriptor {
public:
    virtual ~CLegendDescriptor() = default;
    virtual std::unique_ptr<CLegendDescriptor> Clone() const = 0;
    virtual int GetKind() const = 0;
    // The same kind with the same contents.
    virtual bool IsEqual(const CLegendDescriptor& other) const = 0;
};

using LegendList = std::vector<const CLegendDescriptor*>;
using FieldLabels = std::map<QString, QString>;  // field name -> label

// Clone, kind and the kind check of IsEqual, once for all descriptors; a descriptor says only what counts.
template <class Self, Kind kind> class DescriptorOf : public CLegendDescriptor {
public:
    std::unique_ptr<CLegendDescriptor> Clone() const override
    {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
    int GetKind() const override { return kind; }
    bool IsEqual(const CLegendDescriptor& other) const override
    {
        return other.GetKind() == kind && static_cast<const Self&>(*this).Same(static_cast<const Self&>(other));
    }
};

// A table's legend: (short text, long text) per column.
class CTextLegendDescriptor : public DescriptorOf<CTextLegendDescriptor, Text> {
public:
    std::vector<std::pair<QString, QString>> pairs;
    bool Same(const CTextLegendDescriptor& other) const { return pairs == other.pairs; }
};

class CNetNodeLegendDescriptor : public DescriptorOf<CNetNodeLegendDescriptor, Nodes> {
public:
    std::vector<CCfgTypes::_DEF::_NETPLAN::_NODE> nodes;
    CCfgTypes::_DEF::_COLUMNS columns;
    FieldLabels labels;
    bool Same(const CNetNodeLegendDescriptor& other) const
    {
        return nodes == other.nodes && columns == other.columns && labels == other.labels;
    }
};

class CNetLinkLegendDescriptor : public DescriptorOf<CNetLinkLegendDescriptor, Links> {
public:
    std::vector<CCfgTypes::_DEF::_NETPLAN::_LINK> links;
    CCfgTypes::_DEF::_COLUMNS columns;
    FieldLabels labels;
    bool Same(const CNetLinkLegendDescriptor& other) const
    {
        return links == other.links && columns == other.columns && labels == other.labels;
    }
};

class CBarAreaLegendDescriptor : public DescriptorOf<CBarAreaLegendDescriptor, Bars> {
public:
    std::map<QString, CCfgTypes::_DEF::_BARCHART::_AREA::_BAR_STYLE> styles;
    CCfgTypes::_DEF::_COLUMNS columns;
    int bar_height = 0;  // pixels; a new height alone is no reason to draw again
    bool Same(const CBarAreaLegendDescriptor& other) const
    {
        return styles == other.styles && columns == other.columns;
    }
};

// Indices into `positions` (legend_pos values) in legend order: 0 left out, negative positions after all
// others, equal positions in the order given.
std::vector<int> LegendOrder(const std::vector<int>& positions);

}  // namespace legend
