// A small base for the tests of the reference tables (civilities, statuses, disciplines, subjects,
// levels, pre-term teachers) and of the default teachers: the real tables, made as a base makes them,
// with the texts of a language pack registered as compiled-in messages.
#pragma once
#include "BaseTablesRessourcesTest.h"

#include "core/Dictionnaire.h"
#include "core/ResultatParCode.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinGenreEtablissement.h"
#include "model/eleves/WinCivilite.h"
#include "model/gep/WinProfesseurGEP.h"
#include "model/personnel/WinStatut.h"
#include "model/previsionnel/WinNiveau.h"
#include "model/ressources/WinDiscipline.h"
#include "model/ressources/WinMatiere.h"

#include <QtCore/QBuffer>
#include <gtest/gtest.h>

constexpr TypeModule ModuleTextesReferentiels = 9302;
inline const TMessageCompile TextesReferentiels[] = {
    {1, "WinCivilite/DefautM", "M."},
    {2, "WinCivilite/DefautMlle", "Mlle"},
    {3, "WinCivilite/DefautMme", "Mme"},
    {4, "WinCivilite/DefautMEtMme", "M. et Mme"},
    {5, "WinStatutDefinitif", "Titulaire"},
    {6, "WinStatutProvisoire", "Contractuel"},
    {7, "WinRessoLibelleNiveau1", "6ème"},
    {8, "WinRessoLibelleNiveau2", "5ème"},
    {9, "WinRessoLibelleNiveau3", "4ème"},
    {10, "WinRessoLibelleNiveau4", "3ème"},
    {11, "WinRessoLibelleNiveau5", "2nde"},
    {12, "WinRessoLibelleNiveau6", "1ère"},
    {13, "WinRessoLibelleNiveau7", "Terminale"},
    {14, "WinProfesseur/NomProfNonDesigné", "Non désigné"},
    {15, "WinConst/Vrai", "Vrai"},
    {16, "WinConst/Faux", "Faux"},
};

// Installs `textes` as the language in use (empty: no pack at all).
inline void ChangerLangueTest(std::span<const TMessageCompile> textes) {
    EnregistrerMessagesCompiles(ModuleTextesReferentiels, textes);
    FinaliserDictionnaire();
}

// The base: tables registered by name; each made ready for `version` with PreparerTable.
class BaseReferentiels : public INetBaseTables {
public:
    std::set<int> etats;
    int slot = -1;
    std::vector<std::unique_ptr<TNetXi>> tables;

    bool EstDansEtat(int etat) const override { return etats.count(etat) != 0; }
    TPublisherStd* PublisherTables() override { return nullptr; }
    int NumeroSlot() const override { return slot; }
    TNetXi* TableXi(const QString& nom) override {
        for (auto& t : tables)
            if (t->Nom() == nom) return t.get();
        return nullptr;
    }
    template <class T> T& Ajouter(std::unique_ptr<T> table) {
        T& t = *table;
        tables.push_back(std::move(table));
        return t;
    }
    // Replaces the table of that name (a reread under another version).
    template <class T> T& Remplacer(std::unique_ptr<T> table) {
        for (auto& t : tables)
            if (t->Nom() == table->Nom()) {
                T& r = *table;
                t = std::move(table);
                return r;
            }
        return Ajouter(std::move(table));
    }
    void CreerArticlesParDefaut() {
        for (auto& t : tables)
            t->CreerArticlesParDefaut();
    }
};

// The bytes of a table's DATA section.
inline QByteArray SectionDe(TNetXi& table) {
    TBinaryFormatter f;
    table.Ecrire(f);
    return static_cast<QBuffer*>(f.GetFlux())->data();
}

// The module and code of an order's answer (0, 0 for a success).
inline std::pair<std::int32_t, std::int32_t> ModuleEtCode(const IResultat& r) {
    const auto c = std::dynamic_pointer_cast<TResultatParCode>(r);
    return c ? std::make_pair(c->GetModule(), c->GetCode()) : std::make_pair(0, 0);
}

inline std::uint16_t LireU16Test(const QByteArray& o, int decalage) {
    return qFromLittleEndian<std::uint16_t>(o.constData() + decalage);
}
// The text of a UTF-16 short string stored at `decalage`.
inline QString LireChaineTest(const QByteArray& o, int decalage) {
    const int n = LireU16Test(o, decalage);
    return QString(reinterpret_cast<const QChar*>(o.constData() + decalage + 2), n);
}
