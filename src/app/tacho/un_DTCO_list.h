#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

/**
 * A string list whose entries carry an object: the entry text is a key, the object is held
 * either owned (P = std::unique_ptr<T>) or referenced (P = T *). A sorted list keeps its
 * entries in the order of the key texts and ignores a second entry with the same text; an
 * unsorted list keeps the order of adding.
 *
 * A sorted list keeps the entries that come in ascending key order (the usual order of a
 * download) in a row, where each goes in at the end and is found by halving; an entry whose key
 * is below the last one in the row goes into an ordered tree beside it. Adding and finding thus
 * take logarithmic (sorted) or constant (unsorted) time whatever order the keys come in, so that
 * a file with hostile record order cannot make list building quadratic. Positional access is
 * served from the row, or, while the tree holds entries, from an index of both built on first
 * use after a change. A cleared list keeps its entries (key buffers included) and owned objects
 * for the next adds, so that rebuilding a list of the same size allocates nothing for its
 * entries; a kept object is freed when an add brings an object of its own, or with the list.
 */
template <typename T, typename P = T *> class TDTCOListe
{
public:
    explicit TDTCOListe(bool sortiert = false) : m_sortiert(sortiert) {}

    TDTCOListe(TDTCOListe &&) noexcept = default;
    TDTCOListe &operator=(TDTCOListe &&) noexcept = default;

    int Count() const { return m_sortiert ? int(m_belegt + m_map.size()) : int(m_liste.size()); }
    bool IsEmpty() const { return Count() == 0; }
    bool Sortiert() const { return m_sortiert; }

    const QString &Key(int index) const
    {
        if (!m_sortiert)
            return m_liste[std::size_t(index)].first;
        if (m_map.empty())
            return m_reihe[std::size_t(index)].first;
        Indizieren();
        return *m_index[std::size_t(index)].Key;
    }

    T *Object(int index) const
    {
        if (index < 0 || index >= Count())
            return nullptr;
        if (!m_sortiert)
            return Roh(m_liste[std::size_t(index)].second);
        if (m_map.empty())
            return Roh(m_reihe[std::size_t(index)].second);
        Indizieren();
        return Roh(*m_index[std::size_t(index)].Objekt);
    }

    /**
     * Adds an entry and returns its object; in a sorted list an existing key leaves the list
     * unchanged (an owned object passed in is then freed) and gives nullptr.
     */
    T *Add(const QString &key, P object)
    {
        T *roh = Roh(object);
        if (!m_sortiert) {
            if (!m_erste.contains(key)) // the first entry of a key is the one found
                m_erste.insert(key, int(m_liste.size()));
            m_liste.emplace_back(key, std::move(object));
            return roh;
        }
        return Einfuegen(key, [&](P &p) { p = std::move(object); }).second ? roh : nullptr;
    }

    /** The same with the key as a view: a sorted list copies it into a kept entry's buffer. */
    T *Add(QStringView key, P object)
    {
        if (!m_sortiert)
            return Add(key.toString(), std::move(object));
        T *roh = Roh(object);
        return Einfuegen(key, [&](P &p) { p = std::move(object); }).second ? roh : nullptr;
    }

    /**
     * Adds an entry to an owning list with an object kept from a cleared entry, after
     * reset(object), or with a new one, and returns it; in a sorted list an existing key
     * leaves the list unchanged and gives nullptr.
     */
    template <typename Reset>
    T *AddReused(QStringView key, Reset &&reset) requires(!std::is_pointer_v<P>)
    {
        const auto nehmen = [&](P &p) {
            if (p)
                reset(*p);
            else
                p = std::make_unique<T>();
        };
        if (m_sortiert) {
            const auto [platz, neu] = Einfuegen(key, nehmen);
            return neu ? Roh(*platz) : nullptr;
        }
        P object;
        if (!m_behalten.empty()) {
            object = std::move(m_behalten.back());
            m_behalten.pop_back();
        }
        nehmen(object);
        return Add(key.toString(), std::move(object));
    }

    /**
     * Adds an entry to a referencing sorted list, or gives an entry with the same key the
     * object instead (the later one wins).
     */
    void AddOrReplace(QStringView key, T *object) requires std::is_pointer_v<P>
    {
        const auto [platz, neu] = Einfuegen(key, [&](P &p) { p = object; });
        if (!neu)
            *platz = object;
    }

    /** The object of the (first) entry with the key, nullptr when none. */
    T *Find(const QString &key) const
    {
        if (m_sortiert)
            return Find(QStringView(key));
        const auto it = m_erste.constFind(key);
        return it == m_erste.cend() ? nullptr : Roh(m_liste[std::size_t(it.value())].second);
    }

    T *Find(QStringView key) const
    {
        if (m_sortiert) {
            const P *platz = Suchen(key);
            return platz ? Roh(*platz) : nullptr;
        }
        const auto it = m_erste.constFind(key.toString());
        return it == m_erste.cend() ? nullptr : Roh(m_liste[std::size_t(it.value())].second);
    }

    /** Index of the (first) entry with the key, -1 when none. */
    int IndexOf(const QString &key) const
    {
        if (!m_sortiert)
            return m_erste.value(key, -1);
        if (m_map.empty()) {
            const auto ende = m_reihe.begin() + qsizetype(m_belegt);
            const auto it = std::lower_bound(m_reihe.begin(), ende, key, EintragUnter{});
            return it != ende && !KeyLess{}(key, it->first) ? int(it - m_reihe.begin()) : -1;
        }
        Indizieren();
        const auto it = std::lower_bound(m_index.begin(), m_index.end(), key, EintragUnter{});
        return it != m_index.end() && !KeyLess{}(key, *it->Key) ? int(it - m_index.begin()) : -1;
    }

    /** Replaces the object of the entry with the key in a referencing sorted list. */
    bool Replace(QStringView key, T *object) requires std::is_pointer_v<P>
    {
        P *platz = const_cast<P *>(Suchen(key));
        if (!platz)
            return false;
        *platz = object;
        return true;
    }

    /**
     * Calls f(key, object) for the entries of a sorted list from the first key not below
     * `von`, in key order, while f returns true.
     */
    template <typename F> void Ab(const QString &von, F &&f) const
    {
        if (m_map.empty()) {
            const auto ende = m_reihe.begin() + qsizetype(m_belegt);
            for (auto it = std::lower_bound(m_reihe.begin(), ende, von, EintragUnter{}); it != ende;
                 ++it) {
                if (!f(it->first, Roh(it->second)))
                    return;
            }
            return;
        }
        Indizieren();
        for (auto it = std::lower_bound(m_index.begin(), m_index.end(), von, EintragUnter{});
             it != m_index.end(); ++it) {
            if (!f(*it->Key, Roh(*it->Objekt)))
                return;
        }
    }

    void Clear()
    {
        m_belegt = 0; // the row's entries stay for the next adds
        m_frei.reserve(m_frei.size() + m_map.size());
        while (!m_map.empty())
            m_frei.push_back(m_map.extract(m_map.begin()));
        m_index.clear();
        m_indexGueltig = true;
        // An unsorted list keeps the objects of its last filling only: a list that is filled
        // with new objects again and again does not grow.
        if constexpr (!std::is_pointer_v<P>) {
            if (!m_liste.empty()) {
                m_behalten.clear();
                for (auto &eintrag : m_liste)
                    m_behalten.push_back(std::move(eintrag.second));
            }
        }
        m_liste.clear();
        m_erste.clear();
    }

private:
    // Keys are short ASCII texts with long common prefixes: a plain code-unit comparison
    // gives the same order as QString's operator< at a fraction of its cost.
    struct KeyLess
    {
        using is_transparent = void;
        // Four code units are compared at a time; the first that differs decides.
        bool operator()(QStringView a, QStringView b) const
        {
            const char16_t *pa = a.utf16();
            const char16_t *pb = b.utf16();
            const qsizetype n = std::min(a.size(), b.size());
            qsizetype i = 0;
            if constexpr (std::endian::native == std::endian::little) {
                for (; i + 4 <= n; i += 4) {
                    std::uint64_t x;
                    std::uint64_t y;
                    std::memcpy(&x, pa + i, sizeof x);
                    std::memcpy(&y, pb + i, sizeof y);
                    if (x != y) {
                        i += std::countr_zero(x ^ y) / 16;
                        return pa[i] < pb[i];
                    }
                }
            }
            for (; i < n; ++i) {
                if (pa[i] != pb[i])
                    return pa[i] < pb[i];
            }
            return a.size() < b.size();
        }
    };
    using Map = std::map<QString, P, KeyLess>;
    using Eintrag = std::pair<QString, P>;

    /** An entry of the row or the tree, for positional access while the tree holds entries. */
    struct Platz
    {
        const QString *Key;
        const P *Objekt;
    };

    /** Entry (of the row or the index) below a key. */
    struct EintragUnter
    {
        bool operator()(const Eintrag &e, QStringView key) const { return KeyLess{}(e.first, key); }
        bool operator()(const Platz &p, QStringView key) const { return KeyLess{}(*p.Key, key); }
    };

    /** The object of the entry with the key, nullptr when there is none. */
    const P *Suchen(QStringView key) const
    {
        if (m_belegt == 0)
            return nullptr; // the tree holds entries only below the row's last key
        // Lists are mostly built in key order and asked for the entry added last.
        const Eintrag &letzter = m_reihe[m_belegt - 1];
        if (!KeyLess{}(key, letzter.first))
            return KeyLess{}(letzter.first, key) ? nullptr : &letzter.second;
        const auto ende = m_reihe.begin() + qsizetype(m_belegt);
        const auto it = std::lower_bound(m_reihe.begin(), ende, key, EintragUnter{});
        if (it != ende && !KeyLess{}(key, it->first))
            return &it->second;
        if (m_map.empty())
            return nullptr;
        const auto imBaum = m_map.find(key);
        return imBaum == m_map.end() ? nullptr : &imBaum->second;
    }

    /** k = key, in k's buffer when that is large enough. */
    template <typename K> static void SetzeKey(QString &k, const K &key)
    {
        if constexpr (std::is_same_v<K, QString>) {
            k = key;
        } else {
            if (k.size() != key.size())
                k.resize(key.size()); // keeps its buffer when that is large enough
            std::copy_n(key.data(), key.size(), k.data());
        }
    }

    /**
     * Puts the key into a sorted list and lets fill(object) set the new entry's object: at the
     * end of the row when it is above the row's last key, in a kept entry there when there is
     * one; otherwise, when it is in neither, into the tree, in a kept node when there is one (a
     * kept entry or node holds the object of its cleared entry, if owned). Gives the object
     * place of the key's entry and whether it is new; an entry there already is left as it is.
     */
    template <typename K, typename Fill> std::pair<P *, bool> Einfuegen(const K &key, Fill &&fill)
    {
        if (m_belegt == 0 || KeyLess{}(m_reihe[m_belegt - 1].first, key)) {
            m_indexGueltig = false;
            if (m_belegt == m_reihe.size()) {
                // Most lists hold a few entries (the activities of a day): room for them at
                // once instead of growing through one, two and four.
                if (m_reihe.capacity() == 0)
                    m_reihe.reserve(ErsteReihe);
                m_reihe.emplace_back();
            }
            Eintrag &e = m_reihe[m_belegt++];
            SetzeKey(e.first, key);
            fill(e.second);
            return {&e.second, true};
        }
        const auto ende = m_reihe.begin() + qsizetype(m_belegt);
        const auto it = std::lower_bound(m_reihe.begin(), ende, key, EintragUnter{});
        if (!KeyLess{}(key, it->first)) // it is valid: the last key is not below
            return {&it->second, false};
        auto stelle = m_map.lower_bound(key);
        if (stelle != m_map.end() && !KeyLess{}(key, stelle->first))
            return {&stelle->second, false};
        m_indexGueltig = false;
        if (m_frei.empty()) {
            QString k;
            SetzeKey(k, key);
            const auto neu = m_map.try_emplace(stelle, std::move(k), P{});
            fill(neu->second);
            return {&neu->second, true};
        }
        auto knoten = std::move(m_frei.back());
        m_frei.pop_back();
        SetzeKey(knoten.key(), key);
        fill(knoten.mapped());
        return {&m_map.insert(stelle, std::move(knoten))->second, true};
    }

    static T *Roh(const P &p)
    {
        if constexpr (std::is_pointer_v<P>)
            return p;
        else
            return p.get();
    }

    /** The index of the row's and the tree's entries in key order (keys differ in both). */
    void Indizieren() const
    {
        if (m_indexGueltig)
            return;
        m_index.clear();
        m_index.reserve(m_belegt + m_map.size());
        auto a = m_reihe.begin();
        const auto aEnde = a + qsizetype(m_belegt);
        auto b = m_map.begin();
        while (a != aEnde || b != m_map.end()) {
            if (b == m_map.end() || (a != aEnde && KeyLess{}(a->first, b->first))) {
                m_index.push_back({&a->first, &a->second});
                ++a;
            } else {
                m_index.push_back({&b->first, &b->second});
                ++b;
            }
        }
        m_indexGueltig = true;
    }

    static constexpr std::size_t ErsteReihe = 8;
    bool m_sortiert = false;
    std::vector<Eintrag> m_reihe; // ascending keys: [0, m_belegt) in use, the rest kept
    std::size_t m_belegt = 0;
    Map m_map; // entries whose key came below the row's last key
    mutable std::vector<Platz> m_index;
    mutable bool m_indexGueltig = true;
    std::vector<typename Map::node_type> m_frei; // nodes of cleared entries, for reuse
    std::vector<P> m_behalten;                   // owned objects of an unsorted list's clear
    std::vector<std::pair<QString, P>> m_liste;
    QHash<QString, int> m_erste;
};
