#include "model/calendrier/OrdresZEF_PeriodesModele.h"

#include "core/Dictionnaire.h"
#include "database/NetBaseTrans.h"
#include "model/calendrier/DecoupageAnnee.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/DomainesCours.h"
#include "model/calendrier/OrdresZEF_Alternance.h"
#include "model/calendrier/OrdresZEF_Periode.h"
#include "model/calendrier/RequetesPeriodes.h"
#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinCalendrier.h"

#include <algorithm>

namespace {

// A course change refused by the guarded access ends the order with that failure.
void ChangerAlternanceCoursModele(INetBaseTables& base, std::uint32_t calendrier, const TDomaine& semaines,
                                  std::uint32_t ancienne, std::uint32_t nouvelle) {
    if (const IResultat r = ChangerAlternanceDesCours(base, calendrier, semaines, ancienne, nouvelle); EstEchec(r))
        throw TExceptionResultatParCode(r);
}

// The text of a key; without one, the key without its "WinPeriode" prefix, so that a base made without
// a dictionary still gets distinct labels.
QString TextePeriodeModele(const QString& cle) {
    const QString texte = Traduire(cle);
    return texte.isEmpty() ? cle.mid(10) : texte;
}

const TypeInfosBase* InfosPeriodesModele(INetBaseTables& base) {
    const int slot = base.NumeroSlot();
    return slot >= 0 && slot < NombreSlotsInfosBase ? &InfosBaseDeSlot(slot) : nullptr;
}

struct TCouleursSemainesModele {
    std::uint32_t A = 255;
    std::uint32_t B = 255;
};

TCouleursSemainesModele CouleursSemainesModele(INetBaseTables& base) {
    TCouleursSemainesModele c;
    if (const TypeInfosBase* i = InfosPeriodesModele(base)) {
        c.A = CouleurFrequence(*i, 2, 1);
        c.B = CouleurFrequence(*i, 2, 2);
    }
    return c;
}

TDomaine UnionPeriodesModele(const TDomaine& a, const TDomaine& b) {
    TDomaine u{};
    for (int i = 0; i < 8; ++i)
        u.Octets[i] = quint8(a.Octets[i] | b.Octets[i]);
    return u;
}

} // namespace

QString LibelleSemaineOuvreeGeneree(int semaine) {
    return QStringLiteral("Semaine %1").arg(semaine);
}

QString LibelleSemaineFerieeGeneree(int semaine) {
    return QStringLiteral("Semaine fériée %1").arg(semaine);
}

TOrdreCreerPeriodesPourCalendrier::TOrdreCreerPeriodesPourCalendrier(TNetPeriode& table, std::uint8_t modele,
                                                                     std::uint32_t calendrier, double debut,
                                                                     double fin,
                                                                     const TDomainesFrequencesModele& frequences,
                                                                     std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table), modele_(modele), calendrier_(calendrier), debut_(debut),
      fin_(fin), frequences_(frequences) {}

std::int32_t TOrdreCreerPeriodesPourCalendrier::ModuleErreurs() const {
    return ModulePeriode;
}

IResultat TOrdreCreerPeriodesPourCalendrier::Traiter() {
    return TraiterEntite(CodeCreationImpossible, -1, [this]() -> IResultat {
        // Every step is a sub-order that only reads in ModeVerifier, and each later one needs what the
        // earlier ones made: a check run stops here.
        if (GetMode() == ModeVerifier) return {};
        if (TableAlternance(table_.Base()) == nullptr ||
            TableRelationAlternancePeriodeCalendrier(table_.Base()) == nullptr)
            return {};
        TGardeTransactionOrdre transaction(table_.Base());
        if (modele_ == ModeleCalendrierTrimestres || modele_ == ModeleCalendrierSemestres)
            CreerParties(modele_ == ModeleCalendrierTrimestres);
        else if (modele_ == ModeleCalendrierSemaines)
            CreerSemaines();
        transaction.Valider();
        return {};
    });
}

std::uint32_t TOrdreCreerPeriodesPourCalendrier::CreerOuActualiserAlternance(const QString& code,
                                                                             std::uint32_t existante,
                                                                             std::uint32_t numerateur,
                                                                             const TDomaine& domaine, bool paire) {
    TNetAlternance& alternances = *TableAlternance(table_.Base());
    TNetRelationAlternancePeriodeCalendrier& relations = *TableRelationAlternancePeriodeCalendrier(table_.Base());
    if (existante == 0)
        return ExecuterEtRetourner(
            OrdreCreerAlternance(alternances, code, numerateur, ChoixFrequenceHebdomadaire, domaine, GetMode()), false);
    ExecuterSurArticle(OrdreModifierChoixFrequenceAlternance(alternances, ChoixFrequenceHebdomadaire, GetMode()),
                       existante);
    if (!paire) return existante;
    ExecuterSurArticle(OrdreModifierDomaineAlternanceAlternance(alternances, domaine, GetMode()), existante);
    // A pair keeps only the relations whose period covers all its weeks as they now stand.
    for (const std::uint32_t r : relations.RelationsDAlternance(existante)) {
        TArticleRelationAlternancePeriodeCalendrier a{};
        if (!relations.LireArticle(r, a)) continue;
        const TDomaine calcule = relations.CalculerDomaineAlternance(existante);
        const TDomaine semaines = table_.DomaineDePeriode(a.Periode);
        if (TDomaine::Egaux(calcule, semaines)) continue;
        ExecuterSurArticle(
            std::make_unique<TOrdreSupprimerRelationAlternancePeriodeCalendrier>(relations, false, GetMode()), r);
        ChangerAlternanceCoursModele(table_.Base(), a.Calendrier, semaines, existante,
                                     alternances.NumeroAlternanceVide());
    }
    return existante;
}

std::uint32_t TOrdreCreerPeriodesPourCalendrier::CreerOuActualiserPeriode(const QString& libelle,
                                                                          const TDomaine& domaine,
                                                                          const QString& abreviation,
                                                                          std::uint32_t couleur,
                                                                          const QString& libelleRacine) {
    std::uint32_t periode = 0;
    const bool existe = table_.ChercherPeriode(domaine, libelle.left(25), periode);
    if (!existe)
        periode = ExecuterEtRetourner(OrdreCreerPeriode(table_, libelle, domaine, calendrier_, GetMode()), false);
    ExecuterSurArticle(OrdreModifierAbreviationPeriode(table_, abreviation, GetMode()), periode);
    ExecuterSurArticle(OrdreModifierCouleurPeriode(table_, couleur, GetMode()), periode);
    ExecuterSurArticle(OrdreModifierLibelleRacinePeriode(table_, libelleRacine, GetMode()), periode);
    if (!existe) ExecuterSurArticle(OrdreModifierEstClotureePeriode(table_, false, GetMode()), periode);
    return periode;
}

void TOrdreCreerPeriodesPourCalendrier::LierPeriode(std::uint32_t alternance, std::uint32_t periode) {
    TNetAlternance& alternances = *TableAlternance(table_.Base());
    TNetRelationAlternancePeriodeCalendrier& relations = *TableRelationAlternancePeriodeCalendrier(table_.Base());
    const std::uint32_t vide = alternances.NumeroAlternanceVide();
    if (!relations.ExisteRelation(vide, periode, calendrier_))
        ExecuterEtRetourner(
            OrdreCreerRelationAlternancePeriodeCalendrier(relations, vide, periode, calendrier_, GetMode()), false);
    ExecuterSurArticle(std::make_unique<TOrdreModifierAlternancePeriode>(table_, alternance, GetMode()), periode);
}

void TOrdreCreerPeriodesPourCalendrier::CreerParties(bool trimestres) {
    INetBaseTables& base = table_.Base();
    TNetAlternance& alternances = *TableAlternance(base);
    TNetRelationAlternancePeriodeCalendrier& relations = *TableRelationAlternancePeriodeCalendrier(base);
    const int semaines = std::min(NombreSemainesAnneeScolaire(debut_, fin_), 52);
    const std::uint32_t numerateurAnnee = NombreSemainesAnneeDeBase(base);
    const TDomaine feriees = SemainesFerieesDeBase(base);
    const TDecoupageAnnee d = trimestres ? DecouperAnneeEnTrimestres(semaines, feriees, numerateurAnnee)
                                         : DecouperAnneeEnSemestres(semaines, feriees, numerateurAnnee);
    struct TPartie {
        TypeAlternanceNommee Role;
        const char* Libelle;
        const char* Abreviation;
        int Couleur;
    };
    static const TPartie termes[] = {
        {TypeAlternanceNommee::T1, "WinPeriodeTrimestre1", "WinPeriodeT1", 2},
        {TypeAlternanceNommee::T2, "WinPeriodeTrimestre2", "WinPeriodeT2", 3},
        {TypeAlternanceNommee::T3, "WinPeriodeTrimestre3", "WinPeriodeT3", 4}};
    static const TPartie semestres[] = {{TypeAlternanceNommee::S1, "WinPeriodeSemestre1", "WinPeriodeS1", 0},
                                        {TypeAlternanceNommee::S2, "WinPeriodeSemestre2", "WinPeriodeS2", 1}};
    const TPartie* parties = trimestres ? termes : semestres;
    std::vector<std::uint32_t> periodes;
    for (std::size_t k = 0; k < d.Periodes.size(); ++k) {
        const TPartie& p = parties[k];
        const std::uint32_t alternance =
            CreerOuActualiserAlternance(CodeAlternanceNommee(p.Role), alternances.NumeroAlternanceNommee(p.Role),
                                        d.Numerateurs[k], d.Periodes[k], false);
        const QString libelle = TextePeriodeModele(QString::fromLatin1(p.Libelle)).left(25);
        const std::uint32_t periode =
            CreerOuActualiserPeriode(libelle, d.Periodes[k], TextePeriodeModele(QString::fromLatin1(p.Abreviation)),
                                     PaletteCouleursPeriodes()[std::size_t(p.Couleur)], libelle);
        LierPeriode(alternance, periode);
        periodes.push_back(periode);
    }
    if (!trimestres) return;
    static const struct {
        TypeAlternanceNommee Role;
        std::size_t Premiere, Seconde;
    } paires[] = {{TypeAlternanceNommee::T12, 0, 1}, {TypeAlternanceNommee::T13, 0, 2}, {TypeAlternanceNommee::T23, 1, 2}};
    for (const auto& paire : paires) {
        const std::uint32_t alternance = CreerOuActualiserAlternance(
            CodeAlternanceNommee(paire.Role), alternances.NumeroAlternanceNommee(paire.Role),
            d.Numerateurs[paire.Premiere] + d.Numerateurs[paire.Seconde],
            UnionPeriodesModele(d.Periodes[paire.Premiere], d.Periodes[paire.Seconde]), true);
        // A relation the pair already has is kept, not created twice (which would fail the whole order).
        for (const std::size_t k : {paire.Premiere, paire.Seconde})
            if (!relations.ExisteRelation(alternance, periodes[k], calendrier_))
                ExecuterEtRetourner(OrdreCreerRelationAlternancePeriodeCalendrier(relations, alternance, periodes[k],
                                                                                  calendrier_, GetMode()),
                                    false);
    }
}

void TOrdreCreerPeriodesPourCalendrier::CreerSemaines() {
    TNetAlternance& alternances = *TableAlternance(table_.Base());
    const TCouleursSemainesModele couleurs = CouleursSemainesModele(table_.Base());
    const int semaines = std::min(NombreSemainesAnneeScolaire(debut_, fin_), 52);
    for (int i = 1; i <= semaines; ++i) {
        TDomaine domaine{};
        TDomaine::Inclure(domaine, i);
        const QString numero = QString::number(i);
        std::uint32_t alternance = 0, periode = 0;
        if (TDomaine::Contient(i, frequences_[0])) {
            std::uint32_t couleur = 255;
            if (TDomaine::Contient(i, frequences_[1]))
                couleur = couleurs.A;
            else if (TDomaine::Contient(i, frequences_[2]))
                couleur = couleurs.B;
            alternance = CreerOuActualiserAlternance(numero, alternances.NumeroAlternanceParCode(numero), 1, domaine,
                                                     false);
            periode = CreerOuActualiserPeriode(LibelleSemaineOuvreeGeneree(i), domaine, numero, couleur, numero);
        } else {
            const QString code = QStringLiteral("F%1").arg(i);
            alternance =
                CreerOuActualiserAlternance(code, alternances.NumeroAlternanceParCode(code), 0, domaine, false);
            periode = CreerOuActualiserPeriode(LibelleSemaineFerieeGeneree(i), domaine, QStringLiteral("F"), 255,
                                               QStringLiteral("F"));
        }
        LierPeriode(alternance, periode);
    }
}

// ---- A generated weekly period brought up to date ----

TOrdreMettreAJourPeriodeHebdoSelonFrequence::TOrdreMettreAJourPeriodeHebdoSelonFrequence(TNetPeriode& table,
                                                                                         std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table) {}

std::int32_t TOrdreMettreAJourPeriodeHebdoSelonFrequence::ModuleErreurs() const {
    return ModulePeriode;
}

IResultat TOrdreMettreAJourPeriodeHebdoSelonFrequence::Traiter() {
    const std::uint32_t numero = GetArticle();
    return TraiterEntite(CodeModificationImpossible, std::int32_t(numero), [this, numero]() -> IResultat {
        LireArticleCible();
        TArticlePeriode p = table_.Courant();
        if (EstPeriodeAnneeComplete(p)) DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(numero));
        INetBaseTables& base = table_.Base();
        auto* calendriers = TableCalendrier(base);
        std::uint32_t hebdo = 0;
        if (calendriers == nullptr || !calendriers->SeulDeModele(ModeleCalendrierSemaines, hebdo))
            DeclencherErreurParCode(CodeModificationImpossible, std::int32_t(numero));
        if (GetMode() == ModeVerifier) return {};
        TNetAlternance* alternances = TableAlternance(base);
        TNetRelationAlternancePeriodeCalendrier* relations = TableRelationAlternancePeriodeCalendrier(base);
        if (alternances == nullptr || relations == nullptr) return {};
        if (!ExistePeriodeDansCalendrier(base, numero, hebdo) || TDomaine::NombreSemaines(p.DomainePeriode) != 1)
            return {};
        const int s = TDomaine::PremiereSemaine(p.DomainePeriode);
        const QString numeroSemaine = QString::number(s);
        const TCouleursSemainesModele couleurs = CouleursSemainesModele(base);
        const QString libelle = p.Libelle.VersChaine();
        const QString abreviation = p.Abreviation.VersChaine();
        const bool libelleGenere = libelle == LibelleSemaineFerieeGeneree(s) || libelle == LibelleSemaineOuvreeGeneree(s);
        const bool abreviationGeneree = abreviation == QStringLiteral("F") || abreviation == numeroSemaine.left(2);
        const bool couleurGeneree = p.Couleur == 255 || p.Couleur == couleurs.A || p.Couleur == couleurs.B;

        const bool feriee = TDomaine::Contient(s, SemainesFerieesDeBase(base));
        TDomaine frequenceA{}, frequenceB{};
        if (const TypeInfosBase* i = InfosPeriodesModele(base)) {
            frequenceA = i->DomainesFrequences[1];
            frequenceB = i->DomainesFrequences[2];
        }
        std::uint32_t couleur = 255;
        if (!feriee && TDomaine::Contient(s, frequenceA))
            couleur = couleurs.A;
        else if (!feriee && TDomaine::Contient(s, frequenceB))
            couleur = couleurs.B;
        const QString nouveauLibelle = feriee ? LibelleSemaineFerieeGeneree(s) : LibelleSemaineOuvreeGeneree(s);
        const QString nouvelleAbreviation = feriee ? QStringLiteral("F") : numeroSemaine;
        const QString nouveauCode = feriee ? QStringLiteral("F%1").arg(s) : numeroSemaine;
        const std::uint32_t nouveauNumerateur = feriee ? 0 : 1;

        TGardeTransactionOrdre transaction(base);
        bool change = false;
        if (libelleGenere && libelle != nouveauLibelle) {
            p.Libelle = TypeChaineCourte25(nouveauLibelle.left(25));
            change = true;
        }
        if (abreviationGeneree && abreviation != nouvelleAbreviation.left(2)) {
            p.Abreviation = decltype(p.Abreviation)(nouvelleAbreviation.left(2));
            p.LibelleRacine = TypeChaineCourte25(nouvelleAbreviation.left(25));
            change = true;
        }
        if (couleurGeneree && p.Couleur != couleur) {
            p.Couleur = couleur;
            change = true;
        }
        if (change && EstEchec(table_.ModifierArticle(numero, p)))
            DeclencherErreurParCode(CodeModificationImpossible, std::int32_t(numero));

        // The alternation follows only while it is the generated one of that week.
        const std::uint32_t ancienne = AlternanceDePeriode(base, numero, hebdo);
        const bool ancienneExiste = ancienne != AucuneAlternance && alternances->AlternanceExiste(ancienne);
        const QString codeAncien = ancienneExiste ? alternances->CodeDAlternance(ancienne) : QString();
        const std::uint32_t numerateurAncien = ancienneExiste ? alternances->NumerateurDAlternance(ancienne) : 0;
        const bool genereeAncienne = ancienneExiste && ((numerateurAncien == 1 && codeAncien == numeroSemaine) ||
                                                        (numerateurAncien == 0 && codeAncien == QStringLiteral("F%1").arg(s)));
        if (genereeAncienne) {
            const std::uint32_t vide = alternances->NumeroAlternanceVide();
            const std::uint32_t x = alternances->NumeroAlternanceParCode(nouveauCode);
            // The period's alternation in the weekly calendar becomes `cible` (the blank one: none).
            const auto donner = [&](std::uint32_t cible) {
                if (relations->ExisteRelation(ancienne, numero, hebdo))
                    ExecuterSurArticle(std::make_unique<TOrdreSupprimerRelationAlternancePeriodeCalendrier>(
                                           *relations, false, ModeFaire),
                                       relations->NumeroRelation(ancienne, numero, hebdo));
                if (!relations->ExisteRelation(vide, numero, hebdo))
                    ExecuterEtRetourner(
                        OrdreCreerRelationAlternancePeriodeCalendrier(*relations, vide, numero, hebdo, ModeFaire), false);
                if (cible != vide && !relations->ExisteRelation(cible, numero, hebdo))
                    ExecuterEtRetourner(
                        OrdreCreerRelationAlternancePeriodeCalendrier(*relations, cible, numero, hebdo, ModeFaire),
                        false);
            };
            if (x != 0) {
                const bool sansRelation = relations->RelationsDAlternance(x).empty();
                bool horsHebdo = true;
                for (const std::uint32_t r : relations->RelationsDAlternance(x))
                    if (relations->Article(r).Calendrier == hebdo) horsHebdo = false;
                if (sansRelation ||
                    (horsHebdo && TDomaine::Egaux(alternances->DomaineDAlternance(x), p.DomainePeriode))) {
                    ExecuterSurArticle(
                        OrdreModifierChoixFrequenceAlternance(*alternances, ChoixFrequenceHebdomadaire, ModeFaire), x);
                    donner(x);
                } else if (x != ancienne) {
                    donner(vide);
                }
            } else if (nouveauNumerateur != numerateurAncien) {
                if (relations->RelationsDAlternance(ancienne).size() == 1) {
                    ExecuterSurArticle(OrdreModifierCodeAlternance(*alternances, nouveauCode, ModeFaire), ancienne);
                    ExecuterSurArticle(OrdreModifierNumerateurAlternance(*alternances, nouveauNumerateur, ModeFaire),
                                       ancienne);
                    ExecuterSurArticle(
                        OrdreModifierDomaineAlternanceAlternance(*alternances, p.DomainePeriode, ModeFaire), ancienne);
                } else {
                    donner(vide);
                }
            }
        }
        transaction.Valider();
        return {};
    });
}
