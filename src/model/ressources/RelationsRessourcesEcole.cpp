#include "model/ressources/RelationsRessourcesEcole.h"

#include "database/BasesOuvertes.h"
#include "model/ecole/ParcoursClasses.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/ressources/WinRelationPartiesDeClasse.h"
#include "model/ressources/WinSalle.h"

#include <algorithm>
#include <cstring>

namespace {

// The class parts of a class in record-number order, read through the part table's declared "Classe"
// field.
std::vector<std::uint32_t> PartiesDeClasseRelationsRessourcesEcole(INetBaseTables& base,
                                                                   std::uint32_t classe) {
    std::vector<std::uint32_t> parties;
    auto* t = dynamic_cast<TNetXiZEF*>(base.TableXi(QStringLiteral("PARTIEDECLASSE")));
    if (t == nullptr || t->Handle() == nullptr || classe == 0) return parties;
    const int champ = t->Description().IndiceChamp(QStringLiteral("Classe"));
    if (champ < 0 || t->Description().Champs[std::size_t(champ)].Taille != 4) return parties;
    const std::uint32_t decalage = t->Description().Champs[std::size_t(champ)].Decalage;
    std::vector<unsigned char> a(t->Handle()->XiTailleArticle());
    for (std::uint32_t n : t->TousLesNumeros()) {
        std::uint32_t c = 0;
        if (t->Handle()->XiLireDans(n, a.data())) std::memcpy(&c, a.data() + decalage, 4);
        if (c == classe) parties.push_back(n);
    }
    std::sort(parties.begin(), parties.end());
    return parties;
}

} // namespace

bool TRelationsRessourcesEcole::GroupeAComposante(std::uint32_t groupe, TypeGenreRessource genre,
                                                  std::uint32_t numero) {
    return ExisteRelationGroupeComposante(groupe, genre, numero);
}

TGenreRessourceEtNumeroDynArray TRelationsRessourcesEcole::ComposantesDuGroupe(std::uint32_t groupe) {
    TNetRelationGroupeComposante* t = RelationsGroupeComposanteBaseCourante();
    if (t == nullptr) return {};
    TGenreRessourceEtNumeroDynArray liste = t->ComposantesDeGroupe(groupe);
    std::sort(liste.begin(), liste.end());
    return liste;
}

std::uint32_t TRelationsRessourcesEcole::ClasseDePartie(std::uint32_t partie) {
    return ClasseDePartieDeClasse(partie);
}

bool TRelationsRessourcesEcole::ExisteRelationPartiesDeClasse(std::uint32_t partie1, std::uint32_t partie2) {
    TNetRelationPartiesDeClasse* t = RelationsPartiesDeClasseBaseCourante();
    return t != nullptr && t->ExisteRelationPartiesDeClasse(partie1, partie2);
}

std::uint32_t TRelationsRessourcesEcole::GroupeDeSallesEnglobant(std::uint32_t salle) {
    TNetRelationSalles* t = TableDeSlot(HandlesRelationSalles, NumeroBaseCourante());
    return t != nullptr ? t->GroupeDeSallesDe(salle) : 0;
}

void GroupesDeClasse(INetBaseTables& base, std::uint32_t classe, bool avecParties, TCardinalDynArray& liste,
                     bool avecDoublons) {
    liste.clear();
    TNetRelationGroupeComposante* t = TableRelationGroupeComposante(base);
    if (t == nullptr) return;
    liste = t->GroupesDeComposante(TypeGenreRessource::Classe, classe);
    if (!avecParties) return;
    for (std::uint32_t partie : PartiesDeClasseRelationsRessourcesEcole(base, classe))
        for (std::uint32_t groupe : t->GroupesDeComposante(TypeGenreRessource::PartieDivision, partie))
            if (avecDoublons || std::find(liste.begin(), liste.end(), groupe) == liste.end())
                liste.push_back(groupe);
}

void GroupesDeClasse(std::uint32_t classe, bool avecParties, TCardinalDynArray& liste, bool avecDoublons) {
    liste.clear();
    TNetRelationGroupeComposante* t = RelationsGroupeComposanteBaseCourante();
    if (t != nullptr) GroupesDeClasse(t->Base(), classe, avecParties, liste, avecDoublons);
}

void EnregistrerRelationsRessourcesEcole() {
    EnregistrerRelationsRessources(std::make_shared<TRelationsRessourcesEcole>());
    TServicesParcoursClasses& s = ServicesParcoursClasses();
    s.GroupesDeClasse = [](INetBaseTables& base, std::uint32_t classe) {
        TCardinalDynArray groupes;
        GroupesDeClasse(base, classe, true, groupes, false);
        return std::vector<std::uint32_t>(groupes.begin(), groupes.end());
    };
    s.ClassesDuGroupe = [](INetBaseTables& base, std::uint32_t groupe) {
        TNetRelationGroupeComposante* t = TableRelationGroupeComposante(base);
        return t != nullptr ? t->ClassesDeGroupe(groupe) : std::vector<std::uint32_t>();
    };
    // Bit 12: the class is a component of groups.
    s.Utilisations[12] = [](INetBaseTables& base, std::uint32_t classe) {
        TNetRelationGroupeComposante* t = TableRelationGroupeComposante(base);
        return t != nullptr && t->EstComposanteDeGroupe(TypeGenreRessource::Classe, classe);
    };
}
