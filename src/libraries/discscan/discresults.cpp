/*
 * Words the question about shifting activity times by an offset, carries the offset settings to
 * and from the calibration info, and copies evaluated discs into the caller's buffers.
 * OffsetQuestion joins the period text with one GetStrOffsetSB text per disc, and ConfirmOffset
 * puts it to the user through a callback. Times are fractions of a day and dates count days, so
 * their sum is a moment. The offset only appears in the texts and settings here: WriteResults
 * stores the times unshifted.
 */
#include "discresults.h"

#include "DiscReader.h"
#include "tu_hcomplib_text.h"

#include <algorithm>
#include <cmath>

namespace DiscEval {

namespace {

QString Time(double value)
{
    return FormatDateTimePattern(GetZeitFormat(), value);
}

} // namespace

OffsetSettings OffsetFromInfo(const TRecCalibrateInfo &info)
{
    // Fills OffsetSettings by position, so the order here must follow the order of its fields.
    return {info.OffsetPanelVisible != 0, info.OffsetActive != 0, info.OffsetTime, info.OffsetFrom,
            info.OffsetTo};
}

QString OffsetPeriodText(const OffsetSettings &s)
{
    // One arg call takes all the texts, so a percent sign inside a translated text is not taken
    // for a placeholder.
    return QStringLiteral("%1: %2, %3: %4 %5 %6")
        .arg(TranslateText("Offset"), Time(s.Offset), TranslateText("Zeitraum"), Time(s.From),
             TranslateText("bis"), Time(s.To));
}

QString GetStrOffsetSB(int n, double discDate, const std::vector<Activity> &rows,
                       const OffsetSettings &s)
{
    if (rows.empty())
        return {};
    const QString begin = TranslateText("Beginn");
    const QString end = TranslateText("Ende");
    const QString date = FormatDateTimePattern(GetDatumFormat(), discDate);
    // A period that ends earlier than it starts runs into the next day: for day 45000, 18:00 to
    // 06:00 gives p0 = 45000.75 and p1 = 45001.25. Both bounds belong to the period.
    const double wrap = s.To < s.From ? 1.0 : 0.0;
    const double p0 = std::trunc(discDate) + s.From;
    const double p1 = std::trunc(discDate + wrap) + s.To;
    const auto inside = [&](double v) { return v >= p0 && v <= p1; };
    bool affected = false;
    double firstBegin = 0.0;
    double lastEnd = 0.0;
    for (const Activity &row : rows) {
        if (!(row.fldStartTime > 0.0))
            continue;
        if (inside(discDate + row.fldStartTime) || inside(discDate + row.fldEndTime)) {
            // The first match sets the begin and each later match overwrites the end, so the rows
            // must come in time order for these to be the outer bounds.
            if (!affected)
                firstBegin = row.fldStartTime;
            affected = true;
            lastEnd = row.fldEndTime;
        }
    }
    if (affected)
        return QStringLiteral("(%1) %2: %3 %4 => %5, %6: %7 => %8")
            .arg(n)
            .arg(begin, date, Time(firstBegin), Time(firstBegin + s.Offset), end, Time(lastEnd),
                 Time(lastEnd + s.Offset));
    // No row was affected: the same time stands on both sides of each arrow. The early return for
    // empty rows makes front and back valid here.
    const QString first = Time(rows.front().fldStartTime);
    const QString last = Time(rows.back().fldEndTime);
    return QStringLiteral("(%1) %2: %3 %4 => %5, %6: %7 => %8 %9")
        .arg(n)
        .arg(begin, date, first, first, end, last, last,
             TranslateText("Keine Änderung !").toUpper());
}

QString OffsetQuestion(const TRecCalibrateInfo &info, const OffsetSettings &s,
                       const std::vector<std::vector<Activity>> &discs)
{
    QString text = TranslateText("Schaublätter übernehmen und Offset berücksichtigen ?") +
                   QStringLiteral("\n\n") + OffsetPeriodText(s) + QStringLiteral("\n\n");
    // The text has three disc lines whatever the size of discs; a disc without rows leaves an
    // empty line.
    for (int n = 1; n <= 3; ++n) {
        const std::vector<Activity> none;
        // Both alternatives are const vectors that outlive the use, so the reference binds without
        // copying the rows.
        const std::vector<Activity> &rows = static_cast<std::size_t>(n) <= discs.size()
                                                ? discs[static_cast<std::size_t>(n - 1)]
                                                : none;
        text += GetStrOffsetSB(n, info.Discs[n - 1].Date, rows, s) + QLatin1Char('\n');
    }
    return text;
}

bool ConfirmOffset(TRecCalibrateInfo &info, const OffsetSettings &s,
                   const std::vector<std::vector<Activity>> &discs,
                   const std::function<bool(const QString &question)> &askYes)
{
    // Stays true when no question is due, and also when the callback is empty.
    bool goOn = true;
    if (s.Active && s.Offset > 0.0 && info.AskOffset != 0 && askYes)
        goOn = askYes(OffsetQuestion(info, s, discs));
    // Stored after the question and regardless of its answer, so a "no" keeps what the user
    // entered.
    info.OffsetPanelVisible = s.PanelVisible ? 1 : 0;
    info.OffsetActive = s.Active ? 1 : 0;
    info.OffsetTime = s.Offset;
    info.OffsetFrom = s.From;
    info.OffsetTo = s.To;
    return goOn;
}

QStringList WriteResults(TRecDiscResults &results, const TRecCalibrateInfo &info,
                         const std::vector<DiscResult> &discs, double now)
{
    QStringList messages;
    const int count = static_cast<int>(std::min<std::size_t>(discs.size(), 6));
    // Counts the discs given, up to 6, including one that is skipped below for lack of a buffer.
    results.DiscCount = static_cast<std::uint16_t>(count);
    for (int n = 1; n <= count; ++n) {
        TRecDiscResultBuffer *buffer = results.Buffers[n - 1];
        const DiscResult &disc = discs[static_cast<std::size_t>(n - 1)];
        if (!buffer) {
            messages << TranslateText("Schaublatt %1: kein Ergebnispuffer.").arg(n);
            continue;
        }
        const double date = info.Discs[n - 1].Date;
        // For a disc not evaluated only this flag and the speed peaks are written; the hand-back
        // time, the activities and their count keep their previous contents.
        buffer->Evaluated = disc.Evaluated ? 1 : 0;
        if (disc.Evaluated) {
            buffer->HandBack = now;
            const std::size_t k = std::min<std::size_t>(disc.Activities.size(), MaxResultEntries);
            for (std::size_t i = 0; i < k; ++i) {
                const Activity &a = disc.Activities[i];
                TRecDiscActivity &out = buffer->Activities[i];
                out.Code = static_cast<std::uint8_t>(ResultCode(a.fldType));
                // The row holds a time of day, the buffer a full moment: 0.25 on day 45000 becomes
                // 45000.25, which is 06:00.
                out.Begin = a.fldStartTime + date;
                out.End = a.fldEndTime + date;
                out.Km = static_cast<std::int16_t>(a.fldKM);
                out.Reserved = 0.0F;
            }
            buffer->ActivityCount = static_cast<std::uint16_t>(k);
            // With 1100 activities and the limit of 1024, the first 1024 are stored and the
            // message gives both numbers.
            if (disc.Activities.size() > k)
                messages << TranslateText("Schaublatt %1: nur die ersten %2 von %3 Ereignissen "
                                          "werden übernommen.")
                                .arg(n)
                                .arg(MaxResultEntries)
                                .arg(disc.Activities.size());
        }
        // Reads 0 while the entries are rewritten; the real count follows once they are filled.
        buffer->MaxSpeedCount = 0;
        const std::size_t k = std::min<std::size_t>(disc.SpeedPeaks.size(), MaxResultEntries);
        for (std::size_t i = 0; i < k; ++i) {
            const SpeedPeak &p = disc.SpeedPeaks[i];
            TRecDiscMaxSpeed &out = buffer->MaxSpeeds[i];
            out.Speed = static_cast<float>(p.speed);
            out.Time = p.time;
            out.Distance = static_cast<float>(p.pos);
        }
        buffer->MaxSpeedCount = static_cast<std::uint16_t>(k);
        if (disc.SpeedPeaks.size() > k)
            messages << TranslateText("Schaublatt %1: nur die ersten %2 von %3 "
                                      "Geschwindigkeitsspitzen werden übernommen.")
                            .arg(n)
                            .arg(MaxResultEntries)
                            .arg(disc.SpeedPeaks.size());
    }
    return messages;
}

} // namespace DiscEval
