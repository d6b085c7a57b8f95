#include "model/ressources/ChargesPonderees.h"
#include "model/ressources/WinRelationClasseMatiere.h"
#include "model/ressources/OrdresZEF_RelationClasseMatiere.h"
#include "model/calendrier/OutilDuree.h"

#include "core/Arithmetique.h"
#include "database/BasesOuvertes.h"
#include "model/calendrier/ConversionsBases.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/RequetesDisponibilites.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/DemiPensionMidi.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/ressources/PoidsPedagogiques.h"
#include "model/ressources/WinPartieDeClasse.h"

#include <algorithm>
#include <vector>

namespace {

TDomaine SemainesAfficheesCharges() {
    TDomaine w{};
    TDomaine::Intersection(DomainesDerives().DomaineAffiche, MasqueDomaine, w);
    return w;
}

std::uint32_t ClasseDeRessourceCharges(TypeGenreRessource genre, std::uint32_t ressource) {
    if (genre == TypeGenreRessource::Classe) return ressource;
    if (genre == TypeGenreRessource::PartieDivision) return ClasseDePartieDeClasse(ressource);
    return 0;
}

void AjouterSurSemainesCharges(TValeursChargeHebdomadaire& valeurs, const TDomaine& semaines,
                               std::int32_t valeur) {
    if (valeur == 0) return;
    for (int s = 1; s <= 52; ++s)
        if (TDomaine::Contient(s, semaines))
            TMethodesMathematique::AjouterBorne(valeurs[std::size_t(s - 1)], valeur);
}

// The absolute place of a placed course: a child's place counts from its parent's.
std::uint32_t PlaceAbsolueCharges(TNetCours& cours, const TArticleCours& c) {
    if (c.Parente != TypeParenteCours::CoursFils) return c.Place;
    TArticleCours pere{};
    if (c.CoursPere == 0 || !cours.LireArticle(c.CoursPere, pere)) return c.Place;
    return pere.Place + c.Place;
}

// The relations of ordinary courses of the class and of its parts on the weeks.
std::vector<std::uint32_t> RelationsOrdinairesDeClasseCharges(std::uint32_t classe,
                                                              const TDomaine& semaines) {
    std::vector<std::uint32_t> relations;
    TNetCours* cours = CoursBaseCourante();
    TNetRelationCoursRessource* table = RelationsCoursRessourceBaseCourante();
    if (cours == nullptr || table == nullptr) return relations;
    TGenreRessourceEtNumeroDynArray liees;
    ListerRessourcesLiees(TypeGenreRessource::Classe, classe, true, false, false, false, liees);
    TCardinalDynArray liste;
    for (const TGenreRessourceEtNumero& r : liees) {
        const auto genre = TypeGenreRessource(r.Genre);
        if (genre != TypeGenreRessource::Classe && genre != TypeGenreRessource::PartieDivision) continue;
        liste.clear();
        ListeRelationsDeRessourceSurDomaine(genre, r.Numero, semaines, liste);
        for (const std::uint32_t n : liste) {
            TArticleRelationCoursRessource rel{};
            TArticleCours c{};
            if (table->LireArticle(n, rel) && cours->LireArticle(rel.Cours, c) &&
                c.StatutCours == TypeStatutCours::EnseignementNormal)
                relations.push_back(n);
        }
    }
    return relations;
}

std::int32_t ValeurMaxCharges(const TValeursChargeHebdomadaire& valeurs, const TDomaine& semaines) {
    std::int32_t plusGrand = 0;
    for (int s = 1; s <= 52; ++s)
        if (TDomaine::Contient(s, semaines)) plusGrand = std::max(plusGrand, valeurs[std::size_t(s - 1)]);
    return plusGrand;
}

bool JourOuvertCharges(int jour) {
    const TypeInfosBase& infos = InfosBaseCourante();
    return jour >= 0 && std::uint32_t(jour) <= infos.DernierJour &&
           JourDeRangOuvre(NumeroBaseCourante(), jour) >= 0;
}

TDomaine FrequenceCharges(const TypeInfosBase& infos, std::uint8_t periodicite) {
    const int frequence = periodicite == std::uint8_t(TypePeriodeCours::SemaineA)   ? 1
                          : periodicite == std::uint8_t(TypePeriodeCours::SemaineB) ? 2
                                                                                    : 0;
    TDomaine d{};
    DomaineFrequence(infos, frequence, d);
    return d;
}

} // namespace

std::uint32_t PlacesParHeurePoids(const TypeInfosBase& infos) {
    return infos.PlacesParSequence != 0 ? infos.PlacesParSequence : 2u;
}

void BornesDemiJourneesDeClasse(int jour, std::uint32_t classe, std::int32_t& finMatin,
                                std::int32_t& debutApresMidi) {
    const TypeInfosBase& infos = InfosBaseCourante();
    TMidiParJour midi{};
    if (infos.DemiPension.Active) {
        std::vector<TCoursMidi> placesCours;
        TNetCours* cours = CoursBaseCourante();
        TNetRelationCoursRessource* table = RelationsCoursRessourceBaseCourante();
        if (cours != nullptr && table != nullptr) {
            TCardinalDynArray liste;
            ListeRelationsDeRessource(TypeGenreRessource::Classe, classe, liste);
            std::vector<std::uint32_t> vus;
            for (const std::uint32_t n : liste) {
                TArticleRelationCoursRessource rel{};
                TArticleCours c{};
                if (!table->LireArticle(n, rel) || !cours->LireArticle(rel.Cours, c)) continue;
                if (std::find(vus.begin(), vus.end(), rel.Cours) != vus.end()) continue;
                vus.push_back(rel.Cours);
                if (!EtatCoursPlace(c.Etat) || c.Parente == TypeParenteCours::CoursPere) continue;
                placesCours.push_back(TCoursMidi{PlaceAbsolueCharges(*cours, c), c.Duree,
                                                 std::uint8_t(c.Etat), std::uint8_t(c.Periode), false});
            }
        }
        CalculerMidiParJour(infos, placesCours, midi);
    }
    LimitesMidiDuJour(infos, midi, jour, finMatin, debutApresMidi);
}

void AjouterChargeDuCours(std::uint32_t relation, const TDomaine& semaines,
                          TValeursChargeHebdomadaire& valeurs, TDureesClasseMatiere* durees) {
    TNetCours* cours = CoursBaseCourante();
    TNetRelationCoursRessource* table = RelationsCoursRessourceBaseCourante();
    TArticleRelationCoursRessource rel{};
    TArticleCours c{};
    if (cours == nullptr || table == nullptr || !table->LireArticle(relation, rel) ||
        !cours->LireArticle(rel.Cours, c) || c.Parente == TypeParenteCours::CoursPere)
        return;
    TDomaine s{};
    TDomaine::Intersection(rel.DomaineRelation, semaines, s);
    TDomaine::Intersection(s, MasqueDomaine, s);
    const std::uint32_t classe = ClasseDeRessourceCharges(rel.GenreRessource, rel.Composante);
    const std::vector<std::uint32_t> matieres =
        classe == 0 ? std::vector<std::uint32_t>{}
                    : MatieresDuCoursPourRessource(rel.Cours, rel.GenreRessource, rel.Composante, false);
    const std::uint32_t poids = classe == 0 ? 0u : PoidsDesMatieresPourClasse(classe, matieres);
    if (durees != nullptr && classe != 0) {
        // The share of the displayed weeks the relation covers, halved for a fortnight course.
        const int surS = TDomaine::NombreSemaines(s), surW = [&] {
            TDomaine w{};
            TDomaine::Intersection(semaines, MasqueDomaine, w);
            return TDomaine::NombreSemaines(w);
        }();
        double r = surS == 0 || surW == 0 ? 0.0 : double(surS) / double(surW);
        if (c.Periode != TypePeriodeCours::SemaineAB) r /= 2;
        const TypeDuree duree = TOutilDuree::DeNombreDePlaces(double(c.Duree));
        TNetRelationClasseMatiere* relations = RelationsClasseMatiereBaseCourante();
        for (const std::uint32_t m : matieres)
            if (relations != nullptr && relations->NumeroRelationClasseMatiere(classe, m) != 0)
                (*durees)[{classe, m}].Ajouter(TypeDuree(duree.Valeur * r));
    }
    if (poids == 0) return;
    const std::int32_t duree = std::int32_t(c.Duree);
    const std::int32_t o = std::int32_t(poids);
    const TypeInfosBase& infos = InfosBaseCourante();
    TDomaine d{};
    if (EtatCoursPlace(c.Etat)) {
        TDomaine::Intersection(s, c.DomaineCours, d);
        AjouterSurSemainesCharges(valeurs, d, TMethodesMathematique::MultiplierBorne(duree, o));
    } else if (c.Periode == TypePeriodeCours::SemaineAB) {
        TDomaine::Intersection(s, FrequenceCharges(infos, std::uint8_t(TypePeriodeCours::SemaineAB)), d);
        AjouterSurSemainesCharges(valeurs, d, TMethodesMathematique::MultiplierBorne(duree, o));
    } else {
        // Not placed yet on one half of the fortnight: half its time on each.
        TDomaine::Intersection(s, FrequenceCharges(infos, std::uint8_t(TypePeriodeCours::SemaineA)), d);
        AjouterSurSemainesCharges(valeurs, d, TMethodesMathematique::MultiplierBorne(duree / 2, o));
        TDomaine::Intersection(s, FrequenceCharges(infos, std::uint8_t(TypePeriodeCours::SemaineB)), d);
        AjouterSurSemainesCharges(valeurs, d, TMethodesMathematique::MultiplierBorne(duree - duree / 2, o));
    }
}

TypeChargePoids ChargePondereeHebdomadaireDeClasse(std::uint32_t classe, TDureesClasseMatiere* durees) {
    TypeChargePoids resultat;
    const TDomaine w = SemainesAfficheesCharges();
    TValeursChargeHebdomadaire valeurs{};
    if (durees != nullptr)
        for (auto it = durees->lower_bound({classe, 0}); it != durees->end() && it->first.first == classe;)
            it = durees->erase(it);
    for (const std::uint32_t n : RelationsOrdinairesDeClasseCharges(classe, w))
        AjouterChargeDuCours(n, w, valeurs, durees);
    resultat.Total = std::uint32_t(std::max(0, ValeurMaxCharges(valeurs, w)));
    resultat.Depasse = LimitePondereeHebdomadaireDeClasse(classe) < std::int64_t(resultat.Total);
    return resultat;
}

std::int64_t LimitePondereeHebdomadaireDeClasse(std::uint32_t classe) {
    const TDomaine w = SemainesAfficheesCharges();
    const TypeInfosBase& infos = InfosBaseCourante();
    TNetDisponibilite* dispos = DisponibilitesBaseCourante();
    std::int64_t matins = 0, apresMidis = 0, jours = 0;
    for (int rang = 0; std::uint32_t(rang) <= infos.DernierJour; ++rang) {
        if (!JourOuvertCharges(rang)) continue;
        std::int32_t finMatin = 0, debutApresMidi = 0;
        BornesDemiJourneesDeClasse(rang, classe, finMatin, debutApresMidi);
        bool matin = false, apresMidi = false, jour = false;
        for (std::uint32_t p = 0; p < infos.PlacesParJour; ++p) {
            const std::uint32_t place = std::uint32_t(rang) * infos.PlacesParJour + p;
            if (dispos != nullptr &&
                RessourceIndisponibleEnPlace(*dispos, TypeGenreRessource::Classe, classe, w, false, place))
                continue;
            jour = true;
            if (std::int32_t(p) < finMatin) matin = true;
            if (std::int32_t(p) >= debutApresMidi) apresMidi = true;
        }
        matins += matin;
        apresMidis += apresMidi;
        jours += jour;
    }
    const TypeInfoPoids& limites = infos.InfoPoids;
    const std::int64_t parHeure = PlacesParHeurePoids(infos);
    const std::int64_t limiteMatin = limites.PoidsMatin != 0 ? limites.PoidsMatin : limites.PoidsMax;
    const std::int64_t limiteApresMidi = limites.PoidsApMidi != 0 ? limites.PoidsApMidi : limites.PoidsMax;
    std::int64_t limite = parHeure * (matins * limiteMatin + apresMidis * limiteApresMidi);
    if (limites.PoidsJournee > 0)
        limite = std::min(limite, parHeure * jours * limites.PoidsJournee);
    else
        limite = std::min(limite, 2 * parHeure * jours * limites.PoidsMax);
    return limite;
}

void ChargePondereeDeClasseSurPlages(std::uint32_t classe, std::int32_t debut, std::int32_t fin, int jour,
                                     std::span<const std::uint32_t> exclus,
                                     TValeursChargeHebdomadaire& valeurs) {
    TNetCours* cours = CoursBaseCourante();
    TNetRelationCoursRessource* table = RelationsCoursRessourceBaseCourante();
    if (cours == nullptr || table == nullptr) return;
    const TypeInfosBase& infos = InfosBaseCourante();
    const TDomaine w = SemainesAfficheesCharges();
    const std::int64_t d = std::int64_t(infos.PlacesParJour) * jour;
    for (const std::uint32_t n : RelationsOrdinairesDeClasseCharges(classe, w)) {
        const TArticleRelationCoursRessource rel = table->Article(n);
        if (std::find(exclus.begin(), exclus.end(), rel.Cours) != exclus.end()) continue;
        const TArticleCours c = cours->Article(rel.Cours);
        if (!EtatCoursPlace(c.Etat) || c.Parente == TypeParenteCours::CoursPere || c.Duree == 0) continue;
        const std::int64_t a = PlaceAbsolueCharges(*cours, c);
        if (a < d || a > d + std::int64_t(infos.DernierePlaceJour)) continue;
        const std::int64_t h =
            std::min({d + fin - a, a + std::int64_t(c.Duree) - d - debut, std::int64_t(c.Duree)});
        if (h <= 0) continue;
        TValeursChargeHebdomadaire duCours{};
        AjouterChargeDuCours(n, w, duCours);
        for (std::size_t s = 0; s < valeurs.size(); ++s)
            if (duCours[s] != 0)
                TMethodesMathematique::AjouterBorne(
                    valeurs[s], TMethodesMathematique::MultiplierBorne(std::int32_t(h),
                                                                       duCours[s] / std::int32_t(c.Duree)));
    }
}

void ChargePondereeDeClasse(std::uint32_t classe, int jour, int genre, std::span<const std::uint32_t> exclus,
                            TValeursChargeHebdomadaire& valeurs) {
    valeurs.fill(0);
    if (genre == 0) {
        const TDomaine w = SemainesAfficheesCharges();
        for (const std::uint32_t n : RelationsOrdinairesDeClasseCharges(classe, w))
            AjouterChargeDuCours(n, w, valeurs);
        return;
    }
    if (genre < 1 || genre > 3 || !JourOuvertCharges(jour)) return;
    std::int32_t finMatin = 0, debutApresMidi = 0;
    BornesDemiJourneesDeClasse(jour, classe, finMatin, debutApresMidi);
    const std::int32_t placesParJour = std::int32_t(InfosBaseCourante().PlacesParJour);
    const std::int32_t debut = genre == 2 ? debutApresMidi : 0;
    const std::int32_t fin = genre == 1 ? finMatin : placesParJour;
    ChargePondereeDeClasseSurPlages(classe, debut, fin, jour, exclus, valeurs);
}

TypeInfoPoids ChargesPondereesDuJour(TypeGenreRessource genre, std::uint32_t ressource, int jour,
                                     const TDomaine& domaine, std::uint8_t periodicite, std::uint32_t place,
                                     std::span<const std::uint32_t> exclus) {
    TypeInfoPoids resultat{};
    const std::uint32_t classe = ClasseDeRessourceCharges(genre, ressource);
    TNetCours* cours = CoursBaseCourante();
    if (classe == 0 || exclus.size() > 1 || cours == nullptr) return resultat;
    const TypeInfosBase& infos = InfosBaseCourante();
    std::int32_t finMatin = 0, debutApresMidi = 0;
    BornesDemiJourneesDeClasse(jour, classe, finMatin, debutApresMidi);

    std::array<TValeursChargeHebdomadaire, 3> charges{}; // morning, afternoon, day
    const auto ajouterCoursSurJour = [&](std::uint32_t numero, std::int64_t p, std::uint8_t periode) {
        TArticleCours c{};
        if (!cours->LireArticle(numero, c)) return;
        const std::int32_t poids = std::int32_t(PoidsDesMatieresPourClasse(
            classe, MatieresDuCoursPourRessource(numero, genre, ressource, false)));
        if (poids == 0) return;
        TDomaine semaines{};
        TDomaine::Intersection(c.DomainePotentiel, FrequenceCharges(infos, periode), semaines);
        const std::int64_t duree = c.Duree;
        const std::int64_t matin = p < finMatin ? std::min<std::int64_t>(duree, finMatin - p) : 0;
        const std::int64_t apresMidi =
            std::max<std::int64_t>(0, p + duree - std::max<std::int64_t>(p, debutApresMidi));
        AjouterSurSemainesCharges(charges[0], semaines, std::int32_t(matin) * poids);
        AjouterSurSemainesCharges(charges[1], semaines, std::int32_t(std::min(apresMidi, duree)) * poids);
        AjouterSurSemainesCharges(charges[2], semaines, std::int32_t(duree) * poids);
    };
    if (exclus.size() == 1) {
        TArticleCours essai{};
        if (cours->LireArticle(exclus[0], essai)) {
            if (essai.Parente == TypeParenteCours::CoursPere) {
                for (const std::uint32_t fils : CoursFilsSelonLiens(cours->Base(), exclus[0])) {
                    TArticleCours f{};
                    if (!cours->LireArticle(fils, f)) continue;
                    const std::uint8_t periode = periodicite == std::uint8_t(TypePeriodeCours::SemaineAB)
                                                     ? std::uint8_t(f.Periode)
                                                     : periodicite;
                    ajouterCoursSurJour(fils, std::int64_t(place) + f.Place, periode);
                }
            } else {
                ajouterCoursSurJour(exclus[0], place, periodicite);
            }
        }
    }
    for (int genreCharge = 1; genreCharge <= 3; ++genreCharge) {
        TValeursChargeHebdomadaire propres{};
        ChargePondereeDeClasse(classe, jour, genreCharge, exclus, propres);
        for (std::size_t s = 0; s < propres.size(); ++s)
            TMethodesMathematique::AjouterBorne(charges[std::size_t(genreCharge - 1)][s], propres[s]);
    }
    const std::int64_t parHeure = PlacesParHeurePoids(infos);
    const auto enHeures = [&](const TValeursChargeHebdomadaire& v) {
        const std::int64_t plusGrand = std::max(0, ValeurMaxCharges(v, domaine));
        return std::int32_t((plusGrand + parHeure - 1) / parHeure);
    };
    resultat.PoidsMatin = enHeures(charges[0]);
    resultat.PoidsApMidi = enHeures(charges[1]);
    resultat.PoidsJournee = enHeures(charges[2]);
    return resultat;
}
