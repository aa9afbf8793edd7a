#pragma once

// The window of the release notes: the about box shows those installed beside the program, the
// program download those it fetched.

#include "fo_AbsBasis.h"

class QTextBrowser;

/** Window "DRO|VANA Updateinformationen [06011]": a rich-text file, read-only. */
class TfoUpdateInformationen : public TfoAbsCustomSub
{
    Q_OBJECT

public:
    /** The window of the file `datei`; empty: the release notes beside the program. */
    explicit TfoUpdateInformationen(const WindowSession &session, const QString &datei = QString(),
                                    QWidget *parent = nullptr);

    /** The release notes beside the program: its file name with ".rtf". */
    static QString ProgrammHinweise();

    /** Loads the file into the view (Execute does it first); false when it cannot be read. */
    bool loadData();
    int Execute() override;

private:
    const QString m_datei;

    QTextBrowser *reInfo = nullptr;
};
