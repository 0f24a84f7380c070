#include "foundation/xml.h"

#include "foundation/basekit/safe_file.h"
#include "foundation/text_file.h"

CXmlElement* CXmlElement::GetNextSibling() const
{
    if (!m_level)
        return nullptr;
    for (size_t i = m_index + 1; i < m_level->size(); ++i)
        if ((*m_level)[i]->GetType() == GetType())
            return (*m_level)[i].get();
    return nullptr;
}

bool CXmlTag::GetAttribute(const QString& name, QString& value, bool raw) const
{
    for (const auto& [key, stored] : m_attributes) {
        if (key != name)
            continue;
        value = stored;
        if (!raw) {
            QChar quote = stored.size() >= 2 ? stored.front() : QChar();
            value = stored.size() >= 2 ? stored.mid(1, stored.size() - 2) : QString();
            if ((quote == u'"' || quote == u'\'') && stored.back() == quote)
                value.replace(QString(2, quote), QString(quote));
        }
        return true;
    }
    value.clear();
    return false;
}

std::unique_ptr<CXmlElement> CXmlSection::Clone() const
{
    auto copy = std::make_unique<CXmlSection>(m_name);
    copy->m_attributes = m_attributes;
    for (const auto& child : m_children)
        copy->AddChild(child->Clone());
    return copy;
}

std::unique_ptr<CXmlElement> CXmlHeader::Clone() const
{
    auto copy = std::make_unique<CXmlHeader>(m_name);
    copy->m_attributes = m_attributes;
    return copy;
}

CXmlElement* CXmlSection::AddChild(std::unique_ptr<CXmlElement> element)
{
    element->m_parent = this;
    element->m_level = &m_children;
    element->m_index = m_children.size();
    m_children.push_back(std::move(element));
    return m_children.back().get();
}

CXmlSection* CXmlSection::GetFirstSection() const
{
    for (const auto& child : m_children)
        if (child->GetType() == Section)
            return static_cast<CXmlSection*>(child.get());
    return nullptr;
}

CXmlSection* CXmlSection::GetNextSection(const QString& name) const
{
    for (CXmlElement* next = GetNextSibling(); next; next = next->GetNextSibling())
        if (static_cast<CXmlSection*>(next)->GetName() == name)
            return static_cast<CXmlSection*>(next);
    return nullptr;
}

CXmlSection* CXmlSection::FindSection(const CXmlElements& level, const QString& name)
{
    for (const auto& element : level)
        if (element->GetType() == Section && static_cast<CXmlSection*>(element.get())->GetName() == name)
            return static_cast<CXmlSection*>(element.get());
    return nullptr;
}

QString CXmlSection::PopPathPart(QString& path)
{
    qsizetype start = 0;
    while (start < path.size() && path[start].isSpace())
        ++start;
    qsizetype end = start;
    while (end < path.size() && !path[end].isSpace())
        ++end;
    QString part = path.mid(start, end - start);
    path = path.mid(end);
    if (path.trimmed().isEmpty())
        path.clear();
    return part;
}

CXmlSection* CXmlSection::GetSection(const QString& path) const
{
    QString rest = path;
    const CXmlElements* level = &m_children;
    CXmlSection* found = nullptr;
    do {
        QString name = PopPathPart(rest);
        if (name.isEmpty())
            return nullptr;
        found = FindSection(*level, name);
        if (!found)
            return nullptr;
        level = &found->m_children;
    } while (!rest.isEmpty());
    return found;
}

void CXmlDoc::Clear()
{
    m_folder.clear();
    m_progress = 0;
    m_error.clear();
    m_errorKind = NoError;
    m_failed = false;
    m_elements.clear();
}

CXmlSection* CXmlDoc::GetRoot() const
{
    for (const auto& element : m_elements)
        if (element->GetType() == CXmlElement::Section)
            return static_cast<CXmlSection*>(element.get());
    return nullptr;
}

CXmlSection* CXmlDoc::GetSection(const QString& path) const
{
    QString rest = path;
    CXmlSection* top = CXmlSection::FindSection(m_elements, CXmlSection::PopPathPart(rest));
    if (!top || rest.isEmpty())
        return top;
    return top->GetSection(rest);
}

void CXmlDoc::SetElements(CXmlElements elements)
{
    m_elements = std::move(elements);
    for (size_t i = 0; i < m_elements.size(); ++i) {
        m_elements[i]->m_parent = nullptr;
        m_elements[i]->m_level = &m_elements;
        m_elements[i]->m_index = i;
    }
}

namespace {

void write_attributes(QString& out, const CXmlTag& tag)
{
    for (const auto& [name, value] : tag.Attributes())
        out += u' ' + name + u'=' + value;
}

void write_element(QString& out, const CXmlElement& element, int indent)
{
    QString blanks(indent, u' ');
    switch (element.GetType()) {
    case CXmlElement::Section: {
        const auto& section = static_cast<const CXmlSection&>(element);
        out += blanks + u'<' + section.GetName();
        write_attributes(out, section);
        if (section.Children().empty()) {
            out += QLatin1String("/>");
            return;
        }
        out += u'>';
        bool afterText = false;
        for (const auto& child : section.Children()) {
            if (child->GetType() == CXmlElement::Text) {
                out += static_cast<const CXmlText&>(*child).m_text;
                afterText = true;
                continue;
            }
            if (afterText) {
                write_element(out, *child, 0);
            } else {
                out += u'\n';
                write_element(out, *child, indent + 2);
            }
            afterText = false;
        }
        if (!afterText)
            out += u'\n' + blanks;
        out += QLatin1String("</") + section.GetName() + u'>';
        return;
    }
    case CXmlElement::Header: {
        const auto& header = static_cast<const CXmlHeader&>(element);
        out += blanks + QLatin1String("<?") + header.GetName();
        write_attributes(out, header);
        out += QLatin1String("?>");
        return;
    }
    case CXmlElement::Comment:
        out += blanks + QLatin1String("<!--") + static_cast<const CXmlComment&>(element).m_text + QLatin1String("-->");
        return;
    case CXmlElement::CData:
        out += blanks + QLatin1String("<![CDATA[") + static_cast<const CXmlCData&>(element).m_lines.join(u'\n') +
            QLatin1String("]]>");
        return;
    default:
        return;
    }
}

}  // namespace

QString CXmlDoc::ToText() const
{
    QString out;
    for (const auto& element : m_elements) {
        if (element->GetType() == CXmlElement::Text)
            continue;
        write_element(out, *element, 0);
        if (element->GetType() != CXmlElement::Section)
            out += u'\n';
    }
    return out;
}

bool CXmlDoc::Save(const QString& path) const
{
    QString text = ToText();
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    bool ok = false;
    QByteArray bytes = CStdioFileEx::ToNarrow(text, -1, &ok);
    return ok && Tvl::SafeFile::write_all(path.toStdString(), std::string_view(bytes.constData(), bytes.size()));
}
