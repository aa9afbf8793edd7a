#pragma once

#include <QString>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

/**
 * A string list whose entries carry an object: the entry text is a key, the object is held
 * either owned (P = std::unique_ptr<T>) or referenced (P = T *). A sorted list keeps its
 * entries in the order of the key texts and ignores a second entry with the same text; an
 * unsorted list keeps the order of adding.
 */
template <typename T, typename P = T *>
class TDTCOListe
{
public:
    explicit TDTCOListe(bool sortiert = false) : m_sortiert(sortiert) {}

    int Count() const { return int(m_eintraege.size()); }
    bool IsEmpty() const { return m_eintraege.empty(); }
    bool Sortiert() const { return m_sortiert; }

    const QString &Key(int index) const { return m_eintraege[std::size_t(index)].first; }

    T *Object(int index) const
    {
        if (index < 0 || index >= Count())
            return nullptr;
        if constexpr (std::is_pointer_v<P>)
            return m_eintraege[std::size_t(index)].second;
        else
            return m_eintraege[std::size_t(index)].second.get();
    }

    /**
     * Adds an entry and returns its index; in a sorted list an existing key leaves the list
     * unchanged (an owned object passed in is then freed) and gives -1.
     */
    int Add(const QString &key, P object)
    {
        if (!m_sortiert) {
            m_eintraege.emplace_back(key, std::move(object));
            return Count() - 1;
        }
        const auto pos = LowerBound(key);
        if (pos != m_eintraege.end() && pos->first == key)
            return -1;
        const auto it = m_eintraege.emplace(pos, key, std::move(object));
        return int(it - m_eintraege.begin());
    }

    /** Index of the entry with the key, -1 when none (binary search in a sorted list). */
    int IndexOf(const QString &key) const
    {
        if (m_sortiert) {
            const auto pos = LowerBound(key);
            if (pos != m_eintraege.end() && pos->first == key)
                return int(pos - m_eintraege.begin());
            return -1;
        }
        for (int i = 0; i < Count(); ++i) {
            if (m_eintraege[std::size_t(i)].first == key)
                return i;
        }
        return -1;
    }

    /** Replaces the object of an entry of a referencing list. */
    void SetObject(int index, T *object)
        requires std::is_pointer_v<P>
    {
        m_eintraege[std::size_t(index)].second = object;
    }

    void Clear() { m_eintraege.clear(); }
    void Reserve(int n) { m_eintraege.reserve(std::size_t(n)); }

private:
    using Eintrag = std::pair<QString, P>;

    auto LowerBound(const QString &key) const
    {
        // Entries come mostly in key order: look at the end first.
        if (!m_eintraege.empty() && m_eintraege.back().first < key)
            return m_eintraege.end();
        return std::lower_bound(m_eintraege.begin(), m_eintraege.end(), key,
                                [](const Eintrag &e, const QString &k) { return e.first < k; });
    }
    auto LowerBound(const QString &key)
    {
        if (!m_eintraege.empty() && m_eintraege.back().first < key)
            return m_eintraege.end();
        return std::lower_bound(m_eintraege.begin(), m_eintraege.end(), key,
                                [](const Eintrag &e, const QString &k) { return e.first < k; });
    }

    bool m_sortiert = false;
    std::vector<Eintrag> m_eintraege;
};
