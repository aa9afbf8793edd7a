/*
 * Supplies the default answers of a window host and the list of windows the areas register. A
 * request by name climbs from the opening window to its nearest host, which runs the entry with
 * the preset. The registry only stores and finds entries; calling their openers is left to the
 * host.
 */
#include "window_registry.h"

#include "fo_AbsBasis.h"
#include "fo_AbsUebersichtBasis.h"

#include <algorithm>

TfoAbsBasis &WindowHost::OpenerOf(const WindowPreset *preset)
{
    return preset && preset->Opener ? *preset->Opener : Opener();
}

WindowSession WindowHost::Session()
{
    return Opener().session();
}

void WindowHost::OpenOverview(TfoAbsUebersichtBasis &window)
{
    window.RenewSession(Session());
    window.SetUebernahme(false);
    window.LoadFormState(true);
    window.Execute();
}

std::optional<int> WindowHost::RunWindow(const QString &name, const WindowPreset &preset)
{
    // The window's own result is not available this way, so each window that ran counts as 0.
    if (!OpenWindow(name, preset))
        return std::nullopt;
    return 0;
}

void WindowHost::ShowStatus(const QString &, int) {}

bool WindowHost::OtherWindowShown()
{
    return false;
}

QWidget *WindowHost::keptChild(const QString &objectName)
{
    return Opener().findChild<QWidget *>(objectName, Qt::FindDirectChildrenOnly);
}

WindowHost *HostOf(QWidget *window)
{
    // WindowHost is no QObject, so a dynamic_cast has to test each widget.
    for (QWidget *w = window; w; w = w->parentWidget())
        if (auto *host = dynamic_cast<WindowHost *>(w))
            return host;
    return nullptr;
}

std::optional<int> RunWindowOver(TfoAbsBasis &opener, const QString &name, WindowPreset preset)
{
    WindowHost *host = HostOf(&opener);
    if (!host)
        return std::nullopt;
    // Replaces an opener already in the preset; the caller's copy is unaffected.
    preset.Opener = &opener;
    return host->RunWindow(name, preset);
}

void WindowRegistry::add(const QString &action, const QString &windowClass,
                         const QString &busyButton, WindowOpener open, bool menuEntry)
{
    // Checked in debug builds only; otherwise a duplicate is appended and Find keeps returning the
    // earlier entry.
    Q_ASSERT(!Find(action));
    Q_ASSERT(open);
    m_entries.push_back({action, windowClass, busyButton, std::move(open), menuEntry});
}

void WindowRegistry::AddWindow(const QString &name, const QString &windowClass, WindowOpener open)
{
    add(name, windowClass, {}, std::move(open), false);
}

void WindowRegistry::AddStartPageLine(StartPageLineMaker make)
{
    Q_ASSERT(make);
    m_lines.push_back(std::move(make));
}

const WindowEntry *WindowRegistry::Find(const QString &action) const
{
    const auto it = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                 [&action](const WindowEntry &e) { return e.Action == action; });
    // Points into the vector, so a later registration can invalidate it; do not keep it across
    // one.
    return it == m_entries.cend() ? nullptr : &*it;
}

QStringList WindowRegistry::Actions() const
{
    QStringList actions;
    for (const WindowEntry &e : m_entries)
        if (e.MenuEntry)
            actions << e.Action;
    return actions;
}
