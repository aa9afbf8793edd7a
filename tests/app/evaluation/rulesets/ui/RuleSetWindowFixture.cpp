#include "RuleSetWindowFixture.h"

#include "tu_Texte.h"
#include "tu_UAKopf.h"
#include "tu_hcomplib_text.h"
#include "upAES.h"

void TRuleSetWindows::SetUp()
{
    SetKeyMaterial(QByteArray("0123456789abcdef01234567"), DefaultContainerPassword());
    Anlegen(
        {QStringLiteral("EINSTELLUNGEN"), QStringLiteral("LOGBUCH"), QStringLiteral("PROPERTIES")});
    // Constructing the table classes creates the tables with the delivered rows.
    tuUAKopfBez bez(&m_connection);
    tuUAKopf kopf(&m_connection);
    tuUAPosition pos(&m_connection);
    tuTexte texte(&m_connection);
    m_answers =
        std::make_unique<TestKit::MessageAnswers>(&TestKit::MessageAnswers::yesWhereOffered);
}

void TRuleSetWindows::TearDown()
{
    m_answers.reset();
    SetKeyMaterial({}, {});
    TTabellenTest::TearDown();
}

int TRuleSetWindows::Positionen(const QString &uaNr)
{
    return Anzahl(QStringLiteral("select count(*) from UAPOSITION where UANr = :n"), {uaNr});
}

int TRuleSetWindows::KopfID(const QString &uaNr)
{
    return Anzahl(QStringLiteral("select ID from UAKOPF where UANr = :n"), {uaNr});
}

WindowSession TRuleSetWindows::Anmelden(int stufe)
{
    WindowSession session;
    session.RecBenutzer.Benutzer = QStringLiteral("disponent");
    session.RecBenutzer.Stufe = stufe;
    session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
    return session;
}
