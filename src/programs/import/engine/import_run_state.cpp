#include "import_run_state.h"

namespace {

constexpr ImportGroup kGrid[] = {
    ImportGroup::Mandanten,        ImportGroup::Fahrer,       ImportGroup::Fahrzeuge,
    ImportGroup::SBTage,           ImportGroup::SBBitmaps,    ImportGroup::SBEvents,
    ImportGroup::SonstigeZeiten,   ImportGroup::ArchivFahrer, ImportGroup::CDateien,
    ImportGroup::ArchivFahrzeuge,  ImportGroup::MDateien,     ImportGroup::Tage,
    ImportGroup::EditDigitaleDaten};

void addUnique(QStringList &list, const QString &text)
{
    if (!list.contains(text))
        list << text;
}

QString figure(const char *label, int value)
{
    return QStringLiteral("  o %1: %2")
        .arg(QString::fromUtf8(label).leftJustified(31, u'.'))
        .arg(value);
}

QStringList liste(const char *titel, const QStringList &eintraege)
{
    QStringList out;
    if (eintraege.isEmpty())
        return out;
    out << QStringLiteral("%1: %2").arg(QString::fromUtf8(titel)).arg(eintraege.size());
    for (const QString &e : eintraege)
        out << QStringLiteral("  o %1").arg(e);
    out << QString();
    return out;
}

} // namespace

void ImportRunState::StartRun()
{
    *this = ImportRunState();
}

void ImportRunState::StartFile()
{
    m_counters = {};
    m_dateiOffen = true;
}

void ImportRunState::EndFile()
{
    // The figures stay for the grid until the next file starts.
    m_fehlerLauf += GesamtErr();
    m_letztesGesamt = Gesamt();
    m_dateiOffen = false;
    m_ids.clear();
}

int ImportRunState::GesamtNeu() const
{
    int n = 0;
    for (const ImportGroup g : kGrid)
        n += (*this)[g].Neu;
    return n;
}

int ImportRunState::GesamtUpd() const
{
    int n = 0;
    for (const ImportGroup g : kGrid)
        n += (*this)[g].Vorhanden;
    return n;
}

int ImportRunState::GesamtErr() const
{
    int n = 0;
    for (const ImportGroup g : kGrid)
        n += (*this)[g].Fehler;
    return n;
}

void ImportRunState::AddImportFehler(const QString &text)
{
    addUnique(m_fehler, text);
}

void ImportRunState::AddImportWarnung(const QString &text)
{
    addUnique(m_warnungen, text);
}

void ImportRunState::AddIDZuordnung(const QString &satzart, int quellId, int neueId, int mandant)
{
    // The first entry of a source ID wins, as a search from the front of the list would find.
    const std::pair<QString, int> key{satzart, quellId};
    if (!m_ids.contains(key))
        m_ids.insert(key, {neueId, mandant});
}

int ImportRunState::GetIDZuordnung(const QString &satzart, int quellId) const
{
    if (quellId <= 0)
        return quellId;
    const auto it = m_ids.constFind({satzart, quellId});
    return it == m_ids.constEnd() ? quellId : it->first;
}

int ImportRunState::GetIDMandant(const QString &satzart, int quellId) const
{
    const auto it = m_ids.constFind({satzart, quellId});
    return it == m_ids.constEnd() ? -1 : it->second;
}

void ImportRunState::AddImportierteDatei(const QString &pfad)
{
    addUnique(m_dateien, pfad);
}

QStringList ImportRunState::ProtokolliereStatistik() const
{
    struct Row
    {
        const char *heading;
        bool sub;
        int group; // -1: a heading without figures of its own
    };
    const Row rows[] = {
        {"Mandanten", false, int(ImportGroup::Mandanten)},
        {"Stammdaten", false, -1},
        {"Fahrer", true, int(ImportGroup::Fahrer)},
        {"Fahrer/Führerscheindetaildaten", true, int(ImportGroup::FSDetaildaten)},
        {"Fahrer/Fahrer-Information", true, int(ImportGroup::FahrerInfo)},
        {"Fahrzeuge", true, int(ImportGroup::Fahrzeuge)},
        {"Schaublattdaten", false, -1},
        {"Tage", true, int(ImportGroup::SBTage)},
        {"Bitmaps", true, int(ImportGroup::SBBitmaps)},
        {"Fahrertätigkeiten", true, int(ImportGroup::SBEvents)},
        {"Sonstige Zeiten", false, int(ImportGroup::SonstigeZeiten)},
        {"Archivdaten", false, -1},
        {"Fahrer", true, int(ImportGroup::ArchivFahrer)},
        {"C-Dateien", true, int(ImportGroup::CDateien)},
        {"Fahrzeuge", true, int(ImportGroup::ArchivFahrzeuge)},
        {"M-Dateien", true, int(ImportGroup::MDateien)},
        {"Tage", true, int(ImportGroup::Tage)},
        {"Manuell geänderte Digitale Daten", true, int(ImportGroup::EditDigitaleDaten)},
        {"Doppelte Datensätze (Indexfehler)", false, int(ImportGroup::Duplikate)},
    };
    QStringList out;
    for (const Row &r : rows) {
        const QString heading = QString::fromUtf8(r.heading);
        out << (r.sub ? QStringLiteral("- %1:").arg(heading) : QStringLiteral("%1:").arg(heading));
        if (r.group < 0)
            continue;
        const ImportCounter &c = m_counters[std::size_t(r.group)];
        if (r.group != int(ImportGroup::Duplikate))
            out << figure("Neu", c.Neu) << figure("Vorhanden", c.Vorhanden)
                << figure("Gesamt", c.Gesamt());
        out << figure("Fehler", c.Fehler);
    }
    out << QString();
    return out;
}

QStringList ImportRunState::ProtokolliereWarnungen() const
{
    return liste("Liste der aufgetretenen Warnungen", m_warnungen);
}

QStringList ImportRunState::ProtokolliereFehler() const
{
    return liste("Liste der aufgetretenen Fehler", m_fehler);
}
