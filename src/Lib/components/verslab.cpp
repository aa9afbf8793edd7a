/*
 * Shows one value of a file's version block as the label's text, with an optional prefix in front.
 * The setters store their setting and call Refresh, which has VersionText read the block again, so
 * nothing read from the file is kept between calls. A failed read becomes a text in angle brackets
 * instead of an error to the caller.
 */
#include "verslab.h"

#include "VersionInfo.h"

#include <QCoreApplication>

namespace {

// The rows follow the order of TVersionResources, whose value is the index; a new value needs its
// row at the same position.
const struct
{
    const char *key;
    const char *prefix;
} Resources[] = {
    {"CompanyName", "Firmenname:"},         {"FileDescription", "Dateiinformationen:"},
    {"FileVersion", "Dateiversion:"},       {"InternalName", "Internername:"},
    {"LegalCopyright", "Legal Copyright:"}, {"OriginalFilename", "Original Dateiname:"},
    {"ProductName", "Produktname:"},        {"ProductVersion", "Produktversion:"},
    {"Comments", "Bemerkungen:"},           {"Flags", ""},
};

} // namespace

TVersionLabel::TVersionLabel(QWidget *parent)
    : QLabel(parent), m_file(QCoreApplication::applicationFilePath())
{
    SetVersionResource(vrFileVersion);
}

void TVersionLabel::SetVersionResource(TVersionResources value)
{
    m_resource = value;
    m_key = QString::fromLatin1(Resources[value].key);
    m_prefix = QString::fromUtf8(Resources[value].prefix);
    Refresh();
}

void TVersionLabel::SetVersionResourceKey(const QString &value)
{
    // An unchanged key returns early, which also keeps a prefix set through SetInfoPrefix; a new
    // key replaces the prefix with its own name.
    if (value == m_key)
        return;
    m_key = value;
    m_prefix = value;
    Refresh();
}

void TVersionLabel::SetInfoPrefix(const QString &value)
{
    m_prefix = value;
    Refresh();
}

void TVersionLabel::SetShowInfoPrefix(bool value)
{
    m_showPrefix = value;
    Refresh();
}

void TVersionLabel::SetLangCharset(const QString &value)
{
    m_langCharset = value;
    Refresh();
}

void TVersionLabel::SetVersionFile(const QString &fileName)
{
    m_file = fileName;
    Refresh();
}

QString TVersionLabel::VersionText() const
{
    TVersionResource resource;
    const int status = ReadVersionResource(m_file, resource);
    if (status == -2 || (status == 0 && resource.IsEmpty()))
        return QStringLiteral("< No Data Available >");
    if (status != 0)
        return QStringLiteral("< Error retrieving version info >");
    if (m_resource == vrFlags) {
        std::uint64_t flags = 0;
        if (!resource.Fixed(QStringLiteral("Flags"), flags))
            return QStringLiteral("< Error retrieving version info >");
        return VersionFlagsText(std::uint32_t(flags));
    }
    QString translation = m_langCharset;
    // "-1" takes the translation from the file itself, which must have at least 8 characters. Any
    // other setting goes into the query unchanged and unchecked.
    if (translation == QLatin1String("-1")) {
        translation = resource.Translation().toUpper();
        if (translation.size() < 8)
            return QStringLiteral("< Error retrieving translation info >");
    }
    QString value;
    if (!resource.Query(translation, m_key, value))
        return QStringLiteral("< Error retrieving version info >");
    // A value of a single character counts as no information, like an empty one.
    if (value.size() < 2)
        return QStringLiteral("< No Version Info >");
    return value;
}

void TVersionLabel::Refresh()
{
    setText((m_showPrefix ? m_prefix + QLatin1Char(' ') : QString()) + VersionText());
}
