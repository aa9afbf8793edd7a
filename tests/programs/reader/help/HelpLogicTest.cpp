// Page look-up, caption, template and editor command of the help system.
#include "fo_AbsHilfeSystem_logic.h"

#include "TestSupport.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The form exists for its class info alone. HilfeKlasse gets the meta object, not a window, so no
// instance is created. Q_OBJECT in a .cpp file needs the .moc include at the end, which supplies
// the meta objects.
class BasisForm : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("HelpControls", "bbClose,edName")
};

// Uses the same class info key as the base. A look-up by key on this meta object meets "bbStart"
// first, so "bbClose" can be found only by going on to the superclass.
class AbgeleiteteForm : public BasisForm
{
    Q_OBJECT
    Q_CLASSINFO("HelpControls", "bbStart")
};

// Writes a stub page. ASSERT_TRUE needs a void function and leaves just this helper when it fails;
// the calling test goes on.
void Seite(const QString &pfad)
{
    // QFile::open does not create missing folders.
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
}

} // namespace

// One folder fills up step by step, so each expectation depends on the pages written before it.
TEST(TfoAbsHilfeSystem, FindsThePagesInTheirOrder)
{
    QTemporaryDir dir;
    const QString h = dir.path();
    const QString p = QStringLiteral("drovana_vpn");
    const QString c = QStringLiteral("TfoX");
    EXPECT_TRUE(HilfeSeite(h, p, c, QStringLiteral("bbA")).isEmpty());
    EXPECT_TRUE(HilfeSeite(h, p, c, QStringLiteral("bbA"), true).isEmpty());
    Seite(h + QStringLiteral("/etc/msg/msg0000.htm"));
    // With the last argument true, the general message page stands in when the control has no page
    // of its own.
    EXPECT_EQ(HilfeSeite(h, p, c, QStringLiteral("bbA"), true),
              h + QStringLiteral("/etc/msg/msg0000.htm"));
    // Listed from the weakest place to the strongest. In the reverse order the first page would
    // hide the rest and the later steps would prove nothing.
    const struct
    {
        const char *datei;
    } stufen[] = {{"/drovana_vpn/TfoX/index.html"},
                  {"/etc/bbA.htm"},
                  {"/etc/TfoX/bbA.htm"},
                  {"/drovana_vpn/TfoX/bbA.html"}};
    // Each page found hides those of the later steps.
    for (const auto &s : stufen) {
        SCOPED_TRACE(s.datei);
        Seite(h + QLatin1String(s.datei));
        EXPECT_EQ(HilfeSeite(h, p, c, QStringLiteral("bbA")), h + QLatin1String(s.datei));
    }
    // ".htm" wins over ".html".
    Seite(h + QStringLiteral("/drovana_vpn/TfoX/bbA.htm"));
    EXPECT_EQ(HilfeSeite(h, p, c, QStringLiteral("bbA")),
              h + QStringLiteral("/drovana_vpn/TfoX/bbA.htm"));
    // Names that would leave the help folder find nothing.
    EXPECT_TRUE(HilfeSeite(h, p, QStringLiteral(".."), QStringLiteral("..")).isEmpty());
    // The control name "../x" would lead out of the class folder, so the result is empty instead
    // of a path.
    EXPECT_TRUE(HilfeNeueSeite(h, p, c, QStringLiteral("../x")).isEmpty());
}

TEST(TfoAbsHilfeSystem, InheritedControlsAreLookedUpUnderTheBaseForm)
{
    const QMetaObject *mo = &AbgeleiteteForm::staticMetaObject;
    EXPECT_EQ(HilfeKlasse(mo, QStringLiteral("bbClose")), QStringLiteral("BasisForm"));
    EXPECT_EQ(HilfeKlasse(mo, QStringLiteral("bbStart")), QStringLiteral("AbgeleiteteForm"));
    // A control that no class in the chain lists is looked up under the form itself.
    EXPECT_EQ(HilfeKlasse(mo, QStringLiteral("unbekannt")), QStringLiteral("AbgeleiteteForm"));
}

TEST(TfoAbsHilfeSystem, CaptionTemplateAndEditor)
{
    EXPECT_EQ(HilfeCaption(QStringLiteral("DRO|VANA Hilfe"), QStringLiteral("/h/a.htm")),
              QStringLiteral("DRO|VANA Hilfe (/h/a.htm)"));
    const QString lang =
        QStringLiteral("/opt/drovana/hlp/drovana_vpn/TfoDROVANA_VPN_Main/bbClose.htm");
    // The path has 60 characters, so the full caption would need 77. The limit of 60 leaves 40 for
    // the end of the path: 14 for the title, 2 for " (", 3 for the dots and 1 for ")".
    const QString c = HilfeCaption(QStringLiteral("DRO|VANA Hilfe"), lang);
    EXPECT_EQ(c.size(), 60);
    EXPECT_TRUE(c.startsWith(QStringLiteral("DRO|VANA Hilfe (...")));
    EXPECT_TRUE(c.endsWith(QStringLiteral("bbClose.htm)")));

    // Without a caption the title is the control name less its two-letter prefix. A caption is
    // taken unchanged, with its "&".
    EXPECT_EQ(HilfeTitel(QString(), QStringLiteral("bbKarteAuslesen")),
              QStringLiteral("KarteAuslesen"));
    EXPECT_EQ(HilfeTitel(QStringLiteral("&Einlesen"), QStringLiteral("bbX")),
              QStringLiteral("&Einlesen"));
    EXPECT_EQ(HilfeKontrolle(QString(), QString(), QStringLiteral("bbClose")),
              QStringLiteral("Close"));
    // The second name goes before the third and loses its two-letter prefix: "xyName" gives
    // "Name".
    EXPECT_EQ(HilfeKontrolle(QString(), QStringLiteral("xyName"), QStringLiteral("bb")),
              QStringLiteral("Name"));
    EXPECT_EQ(HilfeKontrolle(QStringLiteral("ab"), QString(), QString()), QStringLiteral("ab"));

    const QByteArray v = HilfeVorlage(EncodeDateTime(2024, 3, 5), QStringLiteral("Titel"),
                                      QStringLiteral("Fenster"), QStringLiteral("Knopf"));
    // Splitting at LF leaves the CR at the end of each line, hence the "\r" in the expected lines.
    const QList<QByteArray> zeilen = v.split('\n');
    EXPECT_EQ(zeilen.size(), 13); // 12 lines and the empty rest after the last CR LF
    EXPECT_EQ(zeilen[3], QByteArray("    <meta name=\"DATE\" content=\"05.03.24\">\r"));
    EXPECT_EQ(zeilen[4], QByteArray("    <title>Titel</title>\r"));
    EXPECT_TRUE(zeilen[7].contains("Fenster:"));
    EXPECT_TRUE(zeilen[8].contains("Knopf:"));

    // Blanks and a semicolon in the path must not split it: it replaces %d as one list entry.
    const QString pfad = QStringLiteral("/h/mit Leer zeichen; rm -rf/x.htm");
    EXPECT_EQ(HilfeEditorBefehl(QStringLiteral("NOTEPAD.EXE %d"), pfad),
              (QStringList{QStringLiteral("NOTEPAD.EXE"), pfad}));
    // Quotes hold the program name together and are dropped, %D works like %d, and the unknown %x
    // loses its percent sign.
    EXPECT_EQ(HilfeEditorBefehl(QStringLiteral("\"/usr/bin/my editor\" -n %D %x"), pfad),
              (QStringList{QStringLiteral("/usr/bin/my editor"), QStringLiteral("-n"), pfad,
                           QStringLiteral("x")}));
    EXPECT_TRUE(HilfeEditorBefehl(QString(), pfad).isEmpty());
}

#include "HelpLogicTest.moc"
