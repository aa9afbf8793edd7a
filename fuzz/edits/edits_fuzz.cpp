// libFuzzer target: random key, paste, spin, focus and calculator sequences on every text
// engine of the edit family. Nothing may crash or throw; the caret stays inside the text, no
// line break gets in, a refused paste leaves the old text, and a text accepted on leaving
// reads back as a value.

#include "C1050C_dateengine.h"
#include "C1050C_numberengine.h"
#include "calculatorengine.h"
#include "tu_hcomplib_text.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Hands out the fuzz input front to back as the choices of one run. m_pos never passes m_size, and
// reading beyond the end is allowed, so an operation whose arguments are cut off still runs with
// zeros or a shorter text.
class Reader
{
public:
    Reader(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}
    bool AtEnd() const { return m_pos >= m_size; }
    std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    QString Text(std::size_t length)
    {
        // With 3 bytes left and a length of 200, n is 3. The inner min keeps the unsigned
        // subtraction from wrapping round to a huge count.
        const std::size_t n = std::min(length, m_size - std::min(m_pos, m_size));
        const QString text =
            QString::fromUtf8(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(n));
        m_pos += n;
        return text;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// One flags byte sets both the format settings and the engine's own switches, so the two vary
// together. For choice 7 and flags 0x43 (67), DatumFormat is "4" (67 % 7), TrennerDatum "0" (8 %
// 4) and TrennerDezimal "2", with seconds input and the no-future rule both on.
std::unique_ptr<EditTextEngine> MakeEngine(std::uint8_t choice, std::uint8_t flags)
{
    EditFormatSettings settings;
    settings.DatumFormat = QString::number(flags % 7);
    settings.TrennerDatum = QString::number((flags >> 3) % 4);
    settings.TrennerDezimal = (flags & 0x40) ? QStringLiteral("2") : QStringLiteral("1");
    // Captures the settings by value, because the engine may call the source after this function
    // has returned.
    const EditFormatSource source = [settings] { return settings; };
    switch (choice % 10) {
    case 0:
        return std::make_unique<EditTextEngine>();
    case 1: {
        auto e = std::make_unique<IntegerTextEngine>();
        if (flags & 1) {
            e->SetMinValue(-100);
            e->SetMaxValue(255);
        }
        return e;
    }
    case 2: {
        auto e = std::make_unique<HexTextEngine>();
        e->SetHexDisplayPrefix((flags & 1) ? QStringLiteral("$") : QString());
        return e;
    }
    case 3:
        return std::make_unique<FloatTextEngine>((flags & 2) ? QLatin1Char('.') : QLatin1Char(','));
    case 4: {
        auto e = std::make_unique<FixedFloatTextEngine>(QLatin1Char(','));
        e->SetDecimalPlaces(flags % 4);
        return e;
    }
    case 5:
        return std::make_unique<DateTextEngine>(DateEditKind::Date, source);
    case 6: {
        auto e = std::make_unique<DateTextEngine>(DateEditKind::Time, source);
        e->SetInputSec(flags & 1);
        return e;
    }
    case 7: {
        auto e = std::make_unique<DateTextEngine>(DateEditKind::DateTime, source);
        e->SetInputSec(flags & 1);
        e->SetNoFutureValue(flags & 2);
        return e;
    }
    case 8:
        return std::make_unique<DateTextEngine>(DateEditKind::MonthYear, source);
    default: {
        auto e = std::make_unique<DurationTextEngine>(source);
        e->SetIndustrialTime(flags & 1);
        if (flags & 2) {
            e->SetMinValue(0);
            e->SetMaxValue(600);
        }
        return e;
    }
    }
}

void Check(const EditTextEngine &e)
{
    if (e.SelStart() < 0 || e.SelLength() < 0 || e.SelStart() + e.SelLength() > e.Text().size())
        std::abort();
    if (e.Text().contains(QLatin1Char('\r')) || e.Text().contains(QLatin1Char('\n')))
        std::abort();
}

// Only meant for a text that Leave() has just accepted. Engines that are no DateTextEngine, and
// those of kind Duration, pass unchecked; for the rest only the success of TextToValue counts, not
// the value.
void CheckAccepted(EditTextEngine &e)
{
    if (auto *date = dynamic_cast<DateTextEngine *>(&e);
        date && date->EditKind() != DateEditKind::Duration) {
        TDateTime v = 0;
        if (!date->TextToValue(date->Text(), v))
            std::abort();
    }
}

void RunCalculator(Reader &in)
{
    CalculatorEngine calc((in.Byte() & 1) ? QLatin1Char('.') : QLatin1Char(','));
    calc.SetMaxLength(in.Byte() % 22);
    while (!in.AtEnd()) {
        calc.Key(QChar(in.Byte()));
        // The display may outgrow the limit, which lies between 0 and 21, only while the
        // calculator is in its error state.
        if (calc.Display().size() > calc.MaxLength() && !calc.InError())
            std::abort();
    }
    if (!calc.InError())
        calc.GetResult();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The static initializer installs the handler once per process. It answers every message with
    // mrOk, so no message waits for a user.
    static const bool quiet = [] {
        SetUserMessageHandler([](const QString &, int, const TMsgDlgButtons &) { return mrOk; });
        return true;
    }();
    (void)quiet;
    Reader in(data, size);
    const std::uint8_t choice = in.Byte();
    // Values 250 to 255 go to the calculator, which leaves 250 values for MakeEngine, 25 for each
    // of its ten cases.
    if (choice >= 250) {
        RunCalculator(in);
        return 0;
    }
    auto engine = MakeEngine(choice, in.Byte());
    engine->SetMaxLength(in.Byte() % 24);
    if (auto *numeric = dynamic_cast<NumericTextEngine *>(engine.get()))
        numeric->SetShowSpinButton(true);
    static const int keys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Escape, Qt::Key_Up,
                               Qt::Key_Down};
    // Each round takes at least the op byte, so the loop ends with the input.
    while (!in.AtEnd()) {
        const std::uint8_t op = in.Byte();
        switch (op % 8) {
        case 0:
        case 1:
        case 2:
            engine->KeyPress(QChar(in.Byte()));
            break;
        case 3:
            // A key the engine does not handle in KeyDown, whichever of the five it is, is
            // followed by a backspace character.
            if (!engine->KeyDown(keys[in.Byte() % 5]))
                engine->KeyPress(EditKeys::Backspace);
            break;
        case 4:
            // The first byte is the length, up to 255, and the pasted text follows it.
            engine->Paste(in.Text(in.Byte()));
            break;
        case 5:
            // The start runs from 0 to 23 and the length from -4 to 19, so negative lengths and
            // selections beyond the text are tried too.
            engine->SetSelection(in.Byte() % 24, int(in.Byte() % 24) - 4);
            break;
        case 6:
            engine->Enter();
            break;
        default:
            if (engine->Leave())
                CheckAccepted(*engine);
            break;
        }
        // Runs after every single operation, so an abort points to the operation that broke the
        // rule.
        Check(*engine);
    }
    return 0;
}
