/*
 * Builds a small information window whose content is fixed in the constructor: the logo text, the
 * program's file version and its compile date. The two accessors read the labels back, so they
 * return the formatted text on screen.
 */
#include "fo_InfoSK.h"

#include "CompInfo.h"
#include "VersionInfo.h"
#include "fo_DROVANA_SK_MainTy.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TfoInfoSK::TfoInfoSK(int edition, QWidget *parent) : TfoAbsCustom(parent)
{
    setObjectName(QStringLiteral("foInfoSK"));
    LoadPropertiesAktiv = false;
    SavePropertiesAktiv = false;
    setWindowTitle(ErsetzeEditionsname(edition, QStringLiteral("DRO|VANA-WebClient Info [06010]")));
    auto *l = new QGridLayout(paDaten);
    imLogo = new QLabel(QStringLiteral("DRO|VANA_VPN"), paDaten);
    imLogo->setObjectName(QStringLiteral("imLogo"));
    QFont gross = imLogo->font();
    gross.setPointSize(gross.pointSize() * 2);
    gross.setBold(true);
    imLogo->setFont(gross);
    l->addWidget(imLogo, 0, 0, 1, 2, Qt::AlignCenter);
    l->addWidget(new QLabel(TranslateText(QStringLiteral("Version")), paDaten), 1, 0);
    laVersion = new QLabel(GetOwnFileVersion(), paDaten);
    laVersion->setObjectName(QStringLiteral("laVersion"));
    l->addWidget(laVersion, 1, 1);
    l->addWidget(new QLabel(TranslateText(QStringLiteral("Erstellt am")), paDaten), 2, 0);
    // Converted because the formatting function takes a TDateTime; the pattern is the one
    // GetDatumZeitFormat supplies.
    const TDateTime erstellt = QDateTimeToDateTime(ciCompileInfo->szCompileDate());
    laErstellt = new QLabel(FormatDateTimePattern(GetDatumZeitFormat(), erstellt), paDaten);
    laErstellt->setObjectName(QStringLiteral("laErstellt"));
    l->addWidget(laErstellt, 2, 1);
    // Replaces the whole set of window flags. It is done before the first show, since changing the
    // flags of a visible widget hides it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

QString TfoInfoSK::Version() const
{
    return laVersion->text();
}

QString TfoInfoSK::Erstellt() const
{
    return laErstellt->text();
}
