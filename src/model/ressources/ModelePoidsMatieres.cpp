#include "model/ressources/ModelePoidsMatieres.h"

#include "core/Comparaisons.h"
#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/OutilDuree.h"
#include "model/calendrier/RequetesPeriodes.h"
#include "model/ecole/FicheGlobale.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/ParametresInfoPoidsZEF.h"
#include "model/ecole/WinClasse.h"
#include "model/ressources/ChargesPonderees.h"
#include "model/ressources/PoidsPedagogiques.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinRelationClasseMatiere.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

TModelePoidsMatieres* InstancePoidsMatieres = nullptr;

// The texts compared as the record tables compare their name keys.
int ComparerTextesPoidsMatieres(const QString& a, const QString& b) {
    return ComparerChaines(&a, &b, 0);
}

std::int64_t SecondesPoidsMatieres(TypeDuree d) {
    return std::llround(d.Valeur * 86400.0);
}

} // namespace

int PoidsMaximalDeMasque(std::uint16_t poids) {
    for (int p = 10; p >= 0; --p)
        if (poids & (1u << p)) return p;
    return -1;
}

std::vector<std::uint32_t> MatieresDeClasse(std::uint32_t classe) {
    std::vector<std::uint32_t> matieres;
    TNetRelationClasseMatiere* relations = RelationsClasseMatiereBaseCourante();
    if (relations == nullptr) return matieres;
    for (const std::uint32_t n : relations->RelationsDeClasse(classe)) matieres.push_back(relations->Article(n).Matiere);
    return matieres;
}

TModelePoidsMatieres::TModelePoidsMatieres() {
    InstancePoidsMatieres = this;
}

TModelePoidsMatieres::~TModelePoidsMatieres() {
    if (InstancePoidsMatieres == this) InstancePoidsMatieres = nullptr;
}

TModelePoidsMatieres* TModelePoidsMatieres::Instance() {
    return InstancePoidsMatieres;
}

void TModelePoidsMatieres::Entrer() {
    classes_.clear();
    durees_.clear();
    Actualiser(3);
}

void TModelePoidsMatieres::Actualiser(int genre) {
    ActualiserLignesClasses(genre);
    // The selection is kept for the classes that still have a row.
    std::vector<std::uint32_t> gardees;
    for (const std::uint32_t c : selection_)
        if (std::any_of(classes_.begin(), classes_.end(), [c](const auto& l) { return l.Classe == c; }))
            gardees.push_back(c);
    selection_ = std::move(gardees);
    RemplirLignesMatieres();
}

void TModelePoidsMatieres::ActualiserLignesClasses(int genre) {
    if (genre == 0) ClassesARafraichir.insert(selection_.begin(), selection_.end());
    TNetRelationClasseMatiere* relations = RelationsClasseMatiereBaseCourante();
    TNetClasse* classes = ClassesBaseCourante();
    std::vector<TypeLignePoidsClasse> lignes;
    if (relations != nullptr && classes != nullptr && relations->Handle() != nullptr) {
        std::set<std::uint32_t> vues;
        for (const std::uint32_t n : relations->Handle()->XiListerNumeros(2)) {
            const std::uint32_t classe = relations->Article(n).Classe;
            if (!vues.insert(classe).second) continue;
            const auto ancienne =
                std::find_if(classes_.begin(), classes_.end(), [classe](const auto& l) { return l.Classe == classe; });
            TypeLignePoidsClasse ligne;
            if (ancienne == classes_.end()) {
                ligne.Classe = classe;
                ligne.Nom = classes->Article(classe).Nom.VersChaine();
                const TypeChargePoids charge = ChargePondereeHebdomadaireDeClasse(classe, &durees_);
                ligne.Total = charge.Total;
                ligne.Depasse = charge.Depasse;
            } else {
                ligne = *ancienne;
                if (genre == 1) {
                    // The stored total stays; only the limit and its mark are computed again.
                    ligne.Depasse = LimitePondereeHebdomadaireDeClasse(classe) < std::int64_t(ligne.Total);
                } else if (genre == 3 || ClassesARafraichir.count(classe) != 0) {
                    const TypeChargePoids charge = ChargePondereeHebdomadaireDeClasse(classe, &durees_);
                    ligne.Total = charge.Total;
                    ligne.Depasse = charge.Depasse;
                }
            }
            lignes.push_back(ligne);
        }
    }
    std::sort(lignes.begin(), lignes.end(), [](const auto& a, const auto& b) {
        const int c = ComparerTextesPoidsMatieres(a.Nom, b.Nom);
        return c != 0 ? c < 0 : a.Classe < b.Classe;
    });
    classes_ = std::move(lignes);
    ClassesARafraichir.clear();
}

QString TModelePoidsMatieres::TexteTotalClasse(const TypeLignePoidsClasse& ligne) const {
    const std::uint32_t parHeure = PlacesParHeurePoids(InfosBaseCourante());
    return QString::number(parHeure == 0 ? 0 : ligne.Total / parHeure);
}

void TModelePoidsMatieres::SelectionnerClasses(const std::vector<std::uint32_t>& classes) {
    selection_.clear();
    TNetClasse* table = ClassesBaseCourante();
    INetBaseTables* base = NetBaseNumero(NumeroBaseCourante());
    for (const std::uint32_t c : classes) {
        if (table == nullptr || base == nullptr || !table->Handle()->XiExiste(c)) continue;
        // A class whose calendar does not hold the displayed period cannot stay selected.
        if (!ExistePeriodeDansCalendrier(*base, DomainesDerives().PeriodeAffichee, table->Article(c).Calendrier))
            continue;
        if (std::find(selection_.begin(), selection_.end(), c) == selection_.end()) selection_.push_back(c);
    }
    RemplirLignesMatieres();
}

QString TModelePoidsMatieres::TitreMatieres() const {
    const QString matieres = Traduire(QStringLiteral("FicPoidsMaMatieres"));
    if (selection_.empty()) return matieres;
    if (selection_.size() == 1) {
        TNetClasse* table = ClassesBaseCourante();
        const QString nom = table != nullptr ? table->Article(selection_.front()).Nom.VersChaine() : QString();
        return nom + QStringLiteral(" - ") + matieres;
    }
    return QStringLiteral("%1 %2 - %3").arg(selection_.size()).arg(Traduire(QStringLiteral("WinConstClassesMin")), matieres);
}

void TModelePoidsMatieres::RemplirLignesMatieres() {
    matieres_.clear();
    if (selection_.empty()) {
        matieresChoisies_.clear();
        return;
    }
    TNetMatiere* table = MatieresBaseCourante();
    TNetRelationClasseMatiere* relations = RelationsClasseMatiereBaseCourante();
    if (table == nullptr || relations == nullptr) return;
    for (const std::uint32_t classe : selection_) {
        for (const std::uint32_t m : MatieresDeClasse(classe)) {
            TypeDuree duree;
            std::int32_t poids = 0;
            DureeEtPoidsClasseMatiere(classe, m, duree, poids);
            poids = relations->PoidsRelationClasseMatiere(classe, m);
            auto ligne = std::find_if(matieres_.begin(), matieres_.end(), [m](const auto& l) { return l.Matiere == m; });
            if (ligne == matieres_.end()) {
                // A subject with no time in the selected classes has no row.
                if (duree.Valeur == 0) continue;
                TypeLignePoidsMatiere l;
                l.Matiere = m;
                l.Duree = duree;
                l.DureePonderee = TypeDuree(duree.Valeur * poids);
                if (poids >= 0 && poids <= 10) l.Poids = std::uint16_t(1u << poids);
                const TArticleMatiere a = table->Article(m);
                l.Code = a.Code.VersChaine();
                l.Libelle = a.Libelle.VersChaine();
                matieres_.push_back(l);
            } else {
                ligne->Duree.Ajouter(duree);
                ligne->DureePonderee.Ajouter(TypeDuree(duree.Valeur * poids));
                if (poids >= 0 && poids <= 10) ligne->Poids |= std::uint16_t(1u << poids);
            }
        }
    }
    CalculerClesTri();
    // A subject without a row leaves the selection.
    std::vector<std::uint32_t> gardees;
    for (const std::uint32_t m : matieresChoisies_)
        if (std::any_of(matieres_.begin(), matieres_.end(), [m](const auto& l) { return l.Matiere == m; }))
            gardees.push_back(m);
    matieresChoisies_ = std::move(gardees);
}

void TModelePoidsMatieres::Trier(int genre) {
    if (genre < TriPoidsCouleur || genre > TriPoidsTotal) return;
    tri_ = genre;
    CalculerClesTri();
}

void TModelePoidsMatieres::CalculerClesTri() {
    TNetMatiere* table = MatieresBaseCourante();
    for (TypeLignePoidsMatiere& l : matieres_) {
        switch (tri_) {
        case TriPoidsCouleur:
            l.CleTri = table != nullptr ? std::int64_t(table->Article(l.Matiere).CouleurMatiere) : 0;
            break;
        case TriPoidsCode:
            l.CleTri = table != nullptr ? std::int64_t(table->Handle()->XiPositionNumero(l.Matiere, 3)) : 0;
            break;
        case TriPoidsLibelle:
            l.CleTri = table != nullptr ? std::int64_t(table->Handle()->XiPositionNumero(l.Matiere, 2)) : 0;
            break;
        case TriPoidsPoids: {
            // Highest weight first: the bitwise not of the highest weight, -1 when none.
            const int p = PoidsMaximalDeMasque(l.Poids);
            l.CleTri = p >= 0 ? ~std::int64_t(p) : -1;
            break;
        }
        case TriPoidsDuree:
            l.CleTri = -SecondesPoidsMatieres(l.Duree);
            break;
        case TriPoidsTotal:
            l.CleTri = -SecondesPoidsMatieres(l.DureePonderee);
            break;
        }
    }
    std::stable_sort(matieres_.begin(), matieres_.end(), [](const auto& a, const auto& b) {
        if (a.CleTri != b.CleTri) return a.CleTri < b.CleTri;
        const int l = ComparerTextesPoidsMatieres(a.Libelle, b.Libelle);
        if (l != 0) return l < 0;
        return ComparerTextesPoidsMatieres(a.Code, b.Code) < 0;
    });
}

QString TModelePoidsMatieres::TexteCellule(const TypeLignePoidsMatiere& ligne, int colonne) const {
    const bool uneClasse = selection_.size() == 1;
    switch (colonne) {
    case TriPoidsCode:
        return ligne.Code;
    case TriPoidsLibelle:
        return ligne.Libelle;
    case TriPoidsPoids: {
        const int p = PoidsMaximalDeMasque(ligne.Poids);
        if (p < 0) return {};
        return (ligne.Poids & (ligne.Poids - 1)) != 0 ? QStringLiteral("XXX") : QString::number(p);
    }
    case TriPoidsDuree: {
        if (!uneClasse) return {};
        QString texte;
        TOutilDuree::EnHeuresEtMinutes(ligne.Duree, texte);
        return texte;
    }
    case TriPoidsTotal: {
        if (!uneClasse) return {};
        if (!(ligne.Duree.Valeur > 0)) return QStringLiteral("XXX");
        const std::int64_t w = std::max(0, PoidsMaximalDeMasque(ligne.Poids));
        const std::int64_t minutes = std::llround(ligne.Duree.Valeur * 1440.0);
        return QString::number((w * minutes + 59) / 60);
    }
    default:
        return {};
    }
}

void TModelePoidsMatieres::SelectionnerMatieres(const std::vector<std::uint32_t>& matieres) {
    matieresChoisies_.clear();
    for (const std::uint32_t m : matieres)
        if (std::any_of(matieres_.begin(), matieres_.end(), [m](const auto& l) { return l.Matiere == m; }))
            matieresChoisies_.push_back(m);
}

bool TModelePoidsMatieres::ValiderChoixPoids(int valeur, IResultat* resultat) {
    if (valeur >= 0 && valeur <= 10) {
        IResultat r = AffecterPoidsMatieresClasses(valeur, selection_, matieresChoisies_);
        if (resultat != nullptr) *resultat = r;
    }
    bool fermer = true;
    if (matieresChoisies_.size() == 1) {
        const auto ligne = std::find_if(matieres_.begin(), matieres_.end(),
                                        [m = matieresChoisies_.front()](const auto& l) { return l.Matiere == m; });
        if (ligne != matieres_.end() && std::next(ligne) != matieres_.end()) {
            matieresChoisies_ = {std::next(ligne)->Matiere};
            fermer = false;
        }
    }
    if (fermer) matieresChoisies_.clear();
    const std::vector<std::uint32_t> choisies = matieresChoisies_;
    Actualiser(0);
    matieresChoisies_ = choisies;
    return fermer;
}

bool TModelePoidsMatieres::DureeEtPoidsClasseMatiere(std::uint32_t classe, std::uint32_t matiere, TypeDuree& duree,
                                                     std::int32_t& poids) const {
    bool connu = false;
    if (const auto it = durees_.find({classe, matiere}); it != durees_.end()) {
        duree = it->second;
        connu = true;
    }
    TNetRelationClasseMatiere* relations = RelationsClasseMatiereBaseCourante();
    if (relations != nullptr) {
        if (const std::uint32_t n = relations->NumeroRelationClasseMatiere(classe, matiere); n != 0) {
            poids = relations->Article(n).Poids;
            connu = true;
        }
    }
    return connu;
}

void TModelePoidsMatieres::ModifierLimite(int limite, std::int32_t valeur) {
    TypeInfoPoids& poids = InfosBaseCourante().InfoPoids;
    const TypeInfoPoids avant = poids;
    switch (limite) {
    case 0:
        AffecterPoidsMatin(poids, valeur);
        break;
    case 1:
        AffecterPoidsApMidi(poids, valeur);
        break;
    case 2:
        AffecterPoidsJournee(poids, valeur);
        break;
    default:
        return;
    }
    if (std::memcmp(&avant, &poids, sizeof avant) != 0) DebuterSessionDeTravail();
    Actualiser(1);
}

QStringList TModelePoidsMatieres::ValeursLimite(int limite) {
    QStringList valeurs{Traduire(QStringLiteral("FicPoidsMaAucune"))};
    const std::int32_t max = InfosBaseCourante().InfoPoids.PoidsMax * (limite == 2 ? 2 : 1);
    for (std::int32_t v = 1; v <= max; ++v) valeurs << QString::number(v);
    return valeurs;
}

QString TModelePoidsMatieres::TexteLimiteSemaine(bool court) {
    const std::uint32_t limite = LimiteHebdomadaireEtablissement();
    const QString titre =
        Traduire(court ? QStringLiteral("FicPoidsMaLimiteSemaineCourt") : QStringLiteral("FicPoidsMaLimiteSemaine"));
    return titre + (limite == 0 ? Traduire(QStringLiteral("FicPoidsMaAucune")) : QString::number(limite));
}
