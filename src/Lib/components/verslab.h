#pragma once

// The label that shows a value of the program's version block.

#include <QLabel>

/** Which value of the version block a version label shows. */
enum TVersionResources : int {
    vrCompanyName = 0,
    vrFileDescription,
    vrFileVersion,
    vrInternalName,
    vrLegalCopyright,
    vrOriginalFilename,
    vrProductName,
    vrProductVersion,
    vrComments,
    vrFlags,
};

/** A label with a value of the running program's version block (made by the build). */
class TVersionLabel final : public QLabel
{
    Q_OBJECT
public:
    explicit TVersionLabel(QWidget *parent = nullptr);

    TVersionResources VersionResource() const { return m_resource; }
    void SetVersionResource(TVersionResources value);
    const QString &VersionResourceKey() const { return m_key; }
    void SetVersionResourceKey(const QString &value);
    const QString &InfoPrefix() const { return m_prefix; }
    void SetInfoPrefix(const QString &value);
    bool ShowInfoPrefix() const { return m_showPrefix; }
    void SetShowInfoPrefix(bool value);
    const QString &LangCharset() const { return m_langCharset; }
    void SetLangCharset(const QString &value);
    /** The file whose version block is read (default: the running program). */
    void SetVersionFile(const QString &fileName);
    /** The value itself, or one of the texts "< ... >" that stand for a failure. */
    QString VersionText() const;

private:
    void Refresh();
    TVersionResources m_resource = vrFileVersion;
    QString m_key;
    QString m_prefix;
    bool m_showPrefix = true;
    QString m_langCharset = QStringLiteral("-1");
    QString m_file;
};
