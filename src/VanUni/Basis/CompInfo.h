#pragma once

// The version and compile-date holder every base form carries. Its values come from the
// build: CMake writes the project's version, build number and the time of configuration.

#include <QDateTime>
#include <QObject>
#include <QString>

#include <cstdint>

/** Date patterns of TCompileInfo. */
enum TDateTimeFormat : int { tfDefault, tfShortDate, tfLongDate, tfAbbreviated, tfFullName };

/**
 * Holder of the company name, version, build number and compile date of the program; the
 * compile date reads as a text in the chosen pattern.
 */
class TCompileInfo final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString CompanyName READ CompanyName WRITE SetCompanyName)
    Q_PROPERTY(QString Version READ Version WRITE SetVersion)
    Q_PROPERTY(quint32 Build READ Build WRITE SetBuild)
    Q_PROPERTY(QString CompileDate READ CompileDate)
    Q_PROPERTY(QDateTime szCompileDate READ szCompileDate)
    Q_PROPERTY(bool DateOnly READ DateOnly WRITE SetDateOnly)
public:
    /** Takes the values of this build. */
    explicit TCompileInfo(QObject *owner = nullptr);

    QString CompanyName() const { return m_company; }
    void SetCompanyName(const QString &name) { m_company = name; }
    QString Version() const { return m_version; }
    void SetVersion(const QString &version) { m_version = version; }
    quint32 Build() const { return m_build; }
    void SetBuild(quint32 build) { m_build = build; }
    /** The compile date as a text in the pattern of Format (and DateOnly). */
    QString CompileDate() const { return m_text; }
    QDateTime szCompileDate() const { return m_date; }
    bool DateOnly() const { return m_dateOnly; }
    void SetDateOnly(bool on);
    TDateTimeFormat Format() const { return m_format; }
    /** Chooses the date pattern and formats the compile date anew. */
    void SetFormat(TDateTimeFormat format);
    /** Replaces the compile date (a build made elsewhere, tests). */
    void SetCompileDate(const QDateTime &date);

    /** The pattern of a format for the system's date formatter (QLocale). */
    static QString Pattern(TDateTimeFormat format, bool dateOnly);

private:
    void Refresh();

    QString m_company;
    QString m_version;
    quint32 m_build = 1;
    QDateTime m_date;
    QString m_text;
    bool m_dateOnly = false;
    TDateTimeFormat m_format = tfDefault;
};
